#include "document/DtdFiles.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "foundation/Files/dtditem.h"

namespace {
std::mutex folderMutex;
std::string dtdFolder;
}  // namespace

void SetDtdFolder(const std::string& programFolder) {
  std::lock_guard<std::mutex> lock(folderMutex);
  dtdFolder = programFolder.empty() ? std::string() : programFolder + "DTD/";
}

std::string GetDtdFolder() {
  std::lock_guard<std::mutex> lock(folderMutex);
  return dtdFolder;
}

bool WriteDtdFile(const std::string& fileName, TDTDItem* grammar) {
  if (grammar == nullptr) return false;
  return WriteDtdText(fileName, grammar->GetDTDText());
}

bool WriteWholeDtdFile(const std::string& fileName, TDTDItem* grammar) {
  if (grammar == nullptr) return false;
  grammar->ClearWritten();
  return WriteDtdFile(fileName, grammar);
}

bool WriteDtdText(const std::string& fileName, const std::string& text) {
  const std::string folder = GetDtdFolder();
  if (folder.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + fileName;
  const std::string temp = path + "." + std::to_string(getpid()) + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(temp.c_str());
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
