#include "foundation/Files/xmlwriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/Files/xmlitem.h"

std::string XMLFileText(TXMLComplexElement* root, const std::string& suffix) {
  const std::string doctype = root->GetElement() + suffix;
  std::string file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
  file += "<!DOCTYPE " + doctype + " SYSTEM \"" + doctype + ".dtd\">\r\n";
  file += "\r\n";
  root->WriteXML(file, 0);
  return file;
}

namespace {

const char* const cannotOpen = "Operating System cannot open file for writing, maybe the file is readonly.";

// Creates a new file beside fileName that no one else uses; null when none can be made.
std::FILE* CreateTemporary(const std::string& fileName, std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = fileName + ".~tmp" + std::to_string(attempt);
    if (std::FILE* f = std::fopen(tempName.c_str(), "wbx")) return f;
    std::error_code ec;
    if (!std::filesystem::exists(tempName, ec)) return nullptr;  // the folder refuses new files
  }
  return nullptr;
}

}  // namespace

bool WriteXMLFile(TXMLComplexElement* root, const std::string& fileName, std::string& error,
                  const std::string& suffix) {
  // An existing file that may not be written keeps its old meaning: refused.
  std::error_code ec;
  const bool replacing = std::filesystem::exists(fileName, ec);
  if (replacing) {
    std::FILE* probe = std::fopen(fileName.c_str(), "ab");  // opens without emptying it
    if (!probe) {
      error = cannotOpen;
      return false;
    }
    std::fclose(probe);
  }
  std::string tempName;
  std::FILE* f = CreateTemporary(fileName, tempName);
  if (!f) {
    error = cannotOpen;
    return false;
  }
  const std::string text = XMLFileText(root, suffix);
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::filesystem::remove(tempName, ec);
    error = "Operating System cannot write the file, maybe the disk is full.";
    return false;
  }
  if (replacing) {  // the new file keeps the access rights of the old one
    const auto rights = std::filesystem::status(fileName, ec).permissions();
    if (!ec) std::filesystem::permissions(tempName, rights, ec);
  }
  std::filesystem::rename(tempName, fileName, ec);
  if (ec) {
    std::filesystem::remove(tempName, ec);
    error = cannotOpen;
    return false;
  }
  return true;
}
