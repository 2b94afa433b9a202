// The windows' sources (the frame, the shared widgets, the platform layer and
// every ui folder), for the tests that hold that a rule has one owner: the
// places where one of the words stands outside that owner's files.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

// Each "file:line" of a window's source, relative to root, that holds one of
// the words; the files of owners are left out.
inline std::vector<std::string> WindowSourceLinesWith(const std::filesystem::path& root,
                                                      const std::vector<std::string>& words,
                                                      const std::set<std::string>& owners) {
  namespace fs = std::filesystem;
  std::vector<fs::path> folders = {root / "app", root / "widgets", root / "platform"};
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    if (top.is_directory() && fs::is_directory(top.path() / "ui")) folders.push_back(top.path() / "ui");
  }
  std::vector<std::string> found;
  for (const fs::path& folder : folders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      const std::string relative = fs::relative(entry.path(), root).generic_string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || owners.count(relative) != 0) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        for (const std::string& word : words) {
          if (line.find(word) == std::string::npos) continue;
          found.push_back(relative + ":" + std::to_string(number));
          break;
        }
      }
    }
  }
  // Every folder was there to look at.
  if (folders.size() <= 6) found.push_back("fewer folders than the windows have");
  return found;
}
