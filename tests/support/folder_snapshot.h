// Every regular file under a folder with its contents, to see that nothing
// in it changed.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The same without the lock files of the projects a program has open
// ("<folder of copies>/ProjectLock"): what a save or recovery changed.
inline std::map<std::string, std::string> SnapshotWithoutLocks(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files = Snapshot(folder);
  for (auto it = files.begin(); it != files.end();)
    it = std::filesystem::path(it->first).filename() == "ProjectLock" ? files.erase(it) : std::next(it);
  return files;
}
