// A folder seen through a path where nothing can be changed: as root (who may
// write whatever the rights say) a read-only bind mount of it, else the folder
// itself with the write rights of its folders and files taken away. Entries
// named as kept stay as they are through the view (as root bound anew over
// it), so that only the folder itself and its other entries cannot be
// changed. The path is empty when neither works here.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class ReadOnlyView {
 public:
  ReadOnlyView(const std::filesystem::path& folder, const std::filesystem::path& mountPoint,
               std::vector<std::string> kept = {})
      : folder(folder), mountPoint(mountPoint) {
    if (::geteuid() != 0) {
      for (auto entry = std::filesystem::recursive_directory_iterator(folder);
           entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        if (entry.depth() == 0 &&
            std::find(kept.begin(), kept.end(), entry->path().filename().string()) != kept.end()) {
          entry.disable_recursion_pending();
          continue;
        }
        ::chmod(entry->path().c_str(), entry->is_directory() ? 0555 : 0444);
      }
      ::chmod(folder.c_str(), 0555);
      path = folder;
      return;
    }
    std::filesystem::create_directories(mountPoint);
    if (::mount(folder.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    mounted = true;
    if (::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return;
    for (const std::string& name : kept) {
      const std::filesystem::path over = mountPoint / name;
      if (::mount((folder / name).c_str(), over.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
      keptMounts.push_back(over);
    }
    path = mountPoint;
  }
  ~ReadOnlyView() {
    for (auto over = keptMounts.rbegin(); over != keptMounts.rend(); ++over) ::umount2(over->c_str(), MNT_DETACH);
    if (mounted) ::umount2(mountPoint.c_str(), MNT_DETACH);
    if (::geteuid() == 0) {
      std::filesystem::remove(mountPoint);
      return;
    }
    ::chmod(folder.c_str(), 0755);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
  }
  ReadOnlyView(const ReadOnlyView&) = delete;
  ReadOnlyView& operator=(const ReadOnlyView&) = delete;
  std::filesystem::path path;

 private:
  std::filesystem::path folder;
  std::filesystem::path mountPoint;
  bool mounted = false;
  std::vector<std::filesystem::path> keptMounts;
};
