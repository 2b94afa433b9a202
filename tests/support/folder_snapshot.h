// Every regular file under a folder with its contents, to see that nothing
// in it changed.
#pragma once

#include <unistd.h>

#include <algorithm>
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

// Every name under a folder, folders, links and other kinds among them (a
// link is not followed), with what stands there: the state of a folder name
// for name and byte for byte, which can be laid down again elsewhere.
struct FolderEntryImage {
  char kind = 'f';    // 'f' a regular file, 'd' a folder, 'l' a symbolic link, 'o' anything else
  std::string bytes;  // of a file; the target of a link
  bool operator==(const FolderEntryImage& other) const { return kind == other.kind && bytes == other.bytes; }
  bool operator<(const FolderEntryImage& other) const {
    return kind != other.kind ? kind < other.kind : bytes < other.bytes;
  }
};
// By paths relative to the folder; a folder's own path stands before the paths in it.
using FolderImage = std::map<std::string, FolderEntryImage>;

inline FolderImage ImageOf(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  FolderImage image;
  if (!fs::is_directory(fs::symlink_status(folder))) return image;
  // A folder that may not be read shows as a folder, without what it holds.
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::file_status status = it->symlink_status();
    FolderEntryImage entry;
    if (fs::is_symlink(status)) {
      entry = {'l', fs::read_symlink(it->path()).string()};
    } else if (fs::is_directory(status)) {
      entry.kind = 'd';
    } else if (fs::is_regular_file(status)) {
      std::ifstream in(it->path(), std::ios::binary | std::ios::ate);
      entry.bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
      in.seekg(0);
      in.read(entry.bytes.data(), static_cast<std::streamsize>(entry.bytes.size()));
      entry.bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    } else {
      entry.kind = 'o';
    }
    image[fs::relative(it->path(), folder).string()] = entry;
  }
  return image;
}

// The folder made anew as the image says (files, folders and links; nothing
// of another kind).
inline void LayDown(const FolderImage& image, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [path, entry] : image) {
    const fs::path at = folder / path;
    if (entry.kind == 'd') {
      fs::create_directory(at);
    } else if (entry.kind == 'l') {
      fs::create_symlink(entry.bytes, at);
    } else if (entry.kind == 'f') {
      std::ofstream(at, std::ios::binary) << entry.bytes;
    }
  }
}

// The image without the lock files of projects a program has open.
inline FolderImage WithoutLocks(FolderImage image) {
  for (auto it = image.begin(); it != image.end();)
    it = std::filesystem::path(it->first).filename() == "ProjectLock" ? image.erase(it) : std::next(it);
  return image;
}

// Where tests that lay down many folders make them: in memory where the
// system offers a folder there (flushes cost nothing), else the folder for
// temporary files.
inline std::filesystem::path ScratchRoot() {
  std::error_code error;
  const std::filesystem::path memory = "/dev/shm";
  if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK | X_OK) == 0) return memory;
  return std::filesystem::temp_directory_path();
}
