/*
 * Keeps one folder path behind a mutex and writes grammar texts into that folder. SetDtdFolder has
 * to come first: while the path is empty, writing returns false and the clean-up does nothing. The
 * writers build on each other: WriteWholeDtdFile clears the grammar's flags, WriteDtdFile turns
 * the grammar into text, and WriteDtdText makes the folder and replaces the file.
 */
#include "document/DtdFiles.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "foundation/Files/ReplaceFile.h"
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
  // The error code only keeps this from throwing; the caller's answer comes from the replacement
  // below.
  std::filesystem::create_directories(folder, ec);
  std::string error;
  return ReplaceFileContents(folder + fileName, text.data(), text.size(), "", error);
}

namespace {

// What older versions' writers left when a start was killed: "<name>.dtd.<pid>.tmp".
bool IsOlderDtdTemporary(const std::string& name) {
  static const std::string suffix = ".tmp";
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  const std::string rest = name.substr(0, name.size() - suffix.size());
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string::npos || dot + 1 == rest.size()) return false;
  // For "a.dtd.12.tmp" the rest is "a.dtd.12", the part after its last dot is all digits and
  // ".dtd" stands before that dot, so it matches. "a.dtd.tmp" fails here on "dtd".
  for (std::size_t i = dot + 1; i < rest.size(); ++i)
    if (rest[i] < '0' || rest[i] > '9') return false;
  return dot >= 4 && rest.compare(dot - 4, 4, ".dtd") == 0;
}

}  // namespace

void RemoveDtdLeftovers() {
  const std::string folder = GetDtdFolder();
  if (folder.empty()) return;
  std::error_code ec;
  std::vector<std::string> leftovers;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::string target;
    const bool ours = IsTempFileBesideName(name, target) ? target.size() > 4 &&
                                                               target.compare(target.size() - 4, 4, ".dtd") == 0
                                                         : IsOlderDtdTemporary(name);
    if (ours && it->is_regular_file(ec)) leftovers.push_back(it->path().string());
  }
  // Removal waits until the walk is over, so the folder does not change under the iterator.
  for (const std::string& path : leftovers) ::unlink(path.c_str());
}
