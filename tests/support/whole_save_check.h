// The rule every open of a project keeps, whatever an earlier save, a kill,
// a power loss or other hands left in its folder: it opens as one whole save
// (the project file and every copy byte for byte those of one save, and
// nothing of another left but a file under the name of the project's text
// that stays as it stood), or it refuses and changes nothing, name for name
// and byte for byte; a second open gives the same; and no box claims what
// was not done (a save taken back, the project as the save before left it,
// nothing changed). Opened as the program opens a project: whether one is
// there, then the recovery under the project's lock, then the read.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Files/ContentChecksum.h"
#include "project/ProjectManager.h"
#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"

struct ProjectOpen {
  bool read = false;               // the project was read
  std::string error;               // why not
  std::vector<std::string> boxes;  // every box the open showed, the error among them
  std::string contents;            // the documents read (FakeProjectFrame::Contents)
};

// The box of an open refused for error.
inline std::string RefusedOpenBox(const std::string& projectFile, const std::string& error) {
  return "Cannot read the file: \"" + projectFile + "\": " + error;
}

// whileTheBoxIsUp (where given) is called with the box of a refused open
// while it is up, as the program shows it: before the open's project is let go.
inline ProjectOpen OpenAsTheProgramDoes(const std::string& projectFile,
                                        const std::function<void(const std::string& box)>& whileTheBoxIsUp = {}) {
  ProjectOpen open;
  RecordingSink sink;
  FakeProjectFrame frame;
  {
    TProjectManager manager(nullptr);
    manager.SetFrame(&frame);
    if (!manager.HasProject(projectFile)) {
      open.error = "there is no file of that name.";
    } else if (manager.RecoverForOpen(projectFile, open.error)) {
      open.read = manager.Read(projectFile, open.error) == 1;
    }
    if (!open.read && whileTheBoxIsUp) whileTheBoxIsUp(RefusedOpenBox(projectFile, open.error));
  }
  open.boxes = sink.boxes();
  if (!open.read) open.boxes.push_back(RefusedOpenBox(projectFile, open.error));
  if (open.read) open.contents = frame.Contents();
  return open;
}

// A save whole on the disk: the project's folder as it stood after it, and
// the documents it opens as (empty: whatever they are).
struct WholeSave {
  std::string name;  // "the save before", "the save traced"
  FolderImage image;
  std::string contents;
};

// What an open of a state came to: the name of the whole save it opened as,
// or "refused"; fault says how it broke the rule (empty where it kept it).
struct OpenVerdict {
  std::string outcome;
  std::string fault;
  std::vector<std::string> boxes;  // of the first open
};

// Where two images differ, in a few words.
inline std::string ImageDifference(const FolderImage& was, const FolderImage& now) {
  std::string text;
  int told = 0;
  const auto tell = [&](const std::string& what) {
    if (told++ < 8) text += (text.empty() ? "" : ", ") + what;
  };
  for (const auto& [path, entry] : was) {
    const auto there = now.find(path);
    if (there == now.end()) {
      tell(path + " gone");
    } else if (!(there->second == entry)) {
      tell(path + " changed");
    }
  }
  for (const auto& [path, entry] : now)
    if (was.count(path) == 0) tell(path + " made");
  if (told > 8) text += " and " + std::to_string(told - 8) + " more";
  return text.empty() ? "nothing" : text;
}

// The image without the record of the version in place: a whole save is
// told by its files, and that record on its own (VersionRecordFault).
inline FolderImage WithoutVersionRecord(FolderImage image) {
  for (auto it = image.begin(); it != image.end();)
    it = std::filesystem::path(it->first).filename() == versionRecordName ? image.erase(it) : std::next(it);
  return image;
}

// Where an open left a record of the version in place that did not stand
// so before it, what that record tells otherwise than the version that
// stands: the project file's text and each copy it names under its saved
// name, byte for byte. Empty where it tells that version.
inline std::string VersionRecordFault(const FolderImage& was, const FolderImage& now, const std::string& projectName) {
  for (const auto& [path, entry] : now) {
    if (std::filesystem::path(path).filename() != versionRecordName) continue;
    const auto stood = was.find(path);
    if (stood != was.end() && stood->second == entry) return "";
    TCommitRecord version;
    if (entry.kind != 'f' || !version.Read(entry.bytes))
      return "the record of the version \"" + path + "\" does not read";
    const auto holds = [&](const std::string& file, std::uint64_t size, std::uint64_t checksum) {
      const auto there = now.find(file);
      return there != now.end() && there->second.kind == 'f' && there->second.bytes.size() == size &&
             ContentChecksumOf(there->second.bytes, version.Sums()) == checksum;
    };
    if (!holds(projectName, version.textSize, version.textChecksum))
      return "the record of the version \"" + path + "\" does not tell the project file's text";
    const std::string copies = std::filesystem::path(path).parent_path().string() + "/";
    for (const TRecordedCopy& copy : version.copies)
      if (!holds(copies + SavedName(copy.name), copy.size, copy.checksum))
        return "the record of the version \"" + path + "\" does not tell the copy \"" + SavedName(copy.name) + "\"";
  }
  return "";
}

// What the record of the version in the copies' folder of the project file
// tells otherwise than the version that stands there (empty where it tells
// that version, or where there is none).
inline std::string VersionRecordFaultOf(const std::filesystem::path& projectFile) {
  return VersionRecordFault({}, ImageOf(projectFile.parent_path()), projectFile.filename().string());
}

// Whether the folder now is the whole save, where it may keep what stood
// under the name of the project's text as it stood, and saved copies that
// the save does not have (no project file names them, and the next save's
// finish removes them).
inline bool IsWholeSave(const FolderImage& nowWith, const FolderImage& was, const WholeSave& save,
                        const std::string& textName) {
  FolderImage now = WithoutVersionRecord(nowWith);
  const FolderImage image = WithoutVersionRecord(save.image);
  for (auto it = now.begin(); it != now.end();)
    it = image.count(it->first) == 0 &&
                 IsCopyName(std::filesystem::path(it->first).filename().string(), savedCopyPrefix)
             ? now.erase(it)
             : std::next(it);
  if (now == image) return true;
  const auto text = now.find(textName);
  const auto stood = was.find(textName);
  if (text == now.end() || stood == was.end() || !(text->second == stood->second) || image.count(textName) != 0)
    return false;
  FolderImage without = now;
  without.erase(textName);
  return without == image;
}

// Judges one open of the project file named projectName in folder, which
// stood as was before it; the first of saves is the save before.
inline OpenVerdict JudgeOpen(const FolderImage& was, const FolderImage& now, const ProjectOpen& open,
                             const std::vector<WholeSave>& saves, const std::string& projectName) {
  OpenVerdict verdict;
  verdict.boxes = open.boxes;
  if (open.read) {
    for (const WholeSave& save : saves)
      if (verdict.outcome.empty() && IsWholeSave(now, was, save, projectName + ".saving") &&
          (save.contents.empty() || open.contents == save.contents))
        verdict.outcome = save.name;
    if (verdict.outcome.empty()) {
      verdict.outcome = "a mix";
      verdict.fault = "it opened, as no whole save (" + open.contents +
                      "); against the state it opened: " + ImageDifference(was, now);
      for (const WholeSave& save : saves)
        verdict.fault += "; against " + save.name + ": " + ImageDifference(save.image, now);
    }
    const std::string version = VersionRecordFault(was, now, projectName);
    if (!version.empty()) verdict.fault += (verdict.fault.empty() ? "" : "; ") + version;
  } else {
    verdict.outcome = "refused";
    if (now != was) verdict.fault = "it refused, but changed the folder: " + ImageDifference(was, now);
    if (open.error.empty()) verdict.fault += (verdict.fault.empty() ? "" : "; ") + std::string("it refused unsaid");
  }
  for (const std::string& box : open.boxes) {
    const bool takenBack =
        box.find("taken back") != std::string::npos || box.find("as the save before it left it") != std::string::npos;
    if (takenBack && (saves.empty() || verdict.outcome != saves.front().name))
      verdict.fault += (verdict.fault.empty() ? "" : "; ") + ("a box says a save was taken back, but the project is " +
                                                              verdict.outcome + ": \"" + box + "\"");
    if (box.find("Nothing was changed") != std::string::npos && now != was)
      verdict.fault += (verdict.fault.empty() ? "" : "; ") +
                       ("a box says nothing was changed, but " + ImageDifference(was, now) + ": \"" + box + "\"");
  }
  return verdict;
}

// Opens the project file named projectName in folder, which stands as was,
// twice in a row, as the program does, and judges both: the second gives
// what the first gave and changes nothing more.
inline OpenVerdict OpenTwiceAndJudge(const std::filesystem::path& folder, const std::string& projectName,
                                     const std::vector<WholeSave>& saves, const FolderImage& was) {
  const std::string project = (folder / projectName).string();
  const ProjectOpen first = OpenAsTheProgramDoes(project);
  const FolderImage now = WithoutLocks(ImageOf(folder));
  OpenVerdict verdict = JudgeOpen(was, now, first, saves, projectName);
  const ProjectOpen second = OpenAsTheProgramDoes(project);
  const FolderImage then = WithoutLocks(ImageOf(folder));
  const OpenVerdict again = JudgeOpen(now, then, second, saves, projectName);
  std::string fault;
  if (verdict.outcome != again.outcome || first.contents != second.contents ||
      (!first.read && first.error != second.error))
    fault = "the second open gave otherwise: " + again.outcome + (second.read ? "" : " (" + second.error + ")");
  if (then != now) fault += (fault.empty() ? "" : "; ") + ("the second open changed " + ImageDifference(now, then));
  if (!again.fault.empty()) fault += (fault.empty() ? "" : "; ") + ("the second open: " + again.fault);
  if (!fault.empty()) verdict.fault += (verdict.fault.empty() ? "" : "; ") + fault;
  if (!first.read) verdict.fault += verdict.fault.empty() ? "" : " [the box: " + first.error + "]";
  return verdict;
}

// The same, of the folder as it stands.
inline OpenVerdict OpenTwiceAndJudge(const std::filesystem::path& folder, const std::string& projectName,
                                     const std::vector<WholeSave>& saves) {
  return OpenTwiceAndJudge(folder, projectName, saves, WithoutLocks(ImageOf(folder)));
}

// The way on that a refusal's box gives, done by the user's hand in the
// project's folder (folder; the box names whole paths in it): each file it
// asks to put back is written with the bytes known for it (by its path
// relative to folder), each it asks to move out of the folder, or
// elsewhere, goes to outside, and a copies' folder it asks to put back is
// put back by putFolderBack (bytes not known are ones the user does not
// have: where the box gives a way for a file the user changed and another
// for one they did not, that tells which they take). Files it asks to
// rename are renamed, an empty folder it asks to remove first is removed, a
// link it asks to remove is removed and the folder it leads to moved in its
// place, and a folder it asks this user's rights to gets them. A rename onto a folder that stands
// there cannot be done so (a file manager refuses it, `mv` moves the
// renamed into it). Where it asks to open another project file, open
// (where given) names it. False with why where the box gives no way on, or
// one that cannot be done so.
inline bool FollowTheBox(const std::string& box, const std::filesystem::path& folder,
                         const std::filesystem::path& outside, const std::map<std::string, std::string>& known,
                         const std::function<bool()>& putFolderBack, std::string& why,
                         std::string* open = nullptr) {
  namespace fs = std::filesystem;
  const std::string prefix = folder.string() + "/";
  // The quoted paths from at on, joined by ", " and " and ", each relative to folder.
  const auto pathsFrom = [&](std::size_t at) {
    std::vector<std::string> paths;
    while (at < box.size() && box[at] == '"') {
      const std::size_t end = box.find('"', at + 1);
      if (end == std::string::npos) break;
      std::string path = box.substr(at + 1, end - at - 1);
      if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
      paths.push_back(path);
      at = end + 1;
      for (const char* joint : {", ", " and "})
        if (box.compare(at, std::strlen(joint), joint) == 0 && at + std::strlen(joint) < box.size() &&
            box[at + std::strlen(joint)] == '"')
          at += std::strlen(joint);
    }
    return paths;
  };
  const auto moveOut = [&](const std::string& path) {
    std::error_code error;
    fs::create_directories(outside, error);
    fs::rename(folder / path, outside / fs::path(path).filename(), error);
    if (error) why = "cannot move out \"" + path + "\": " + error.message();
    return !error;
  };
  // Where the way on begins: after what was found, or the whole box.
  const std::size_t told = box.rfind("Nothing was changed.");
  const std::size_t from = told == std::string::npos ? 0 : told;
  // "If you changed it, <a way>. If not, put back "A" as that save wrote
  // it, ...": the user knows whether they changed it, and did where they do
  // not have the bytes the second way asks back.
  const char* ifChanged = " If you changed ";
  const char* ifNot = " If not, ";
  if (const std::size_t changed = box.find(ifChanged, from); changed != std::string::npos) {
    const std::size_t otherwise = box.find(ifNot, changed);
    const std::size_t asked = box.find("put back \"", otherwise);
    if (otherwise == std::string::npos || asked == std::string::npos) {
      why = "the box says what to do if the user changed a file, but not what if they did not";
      return false;
    }
    bool has = true;
    for (const std::string& path : pathsFrom(asked + std::strlen("put back "))) has = has && known.count(path) != 0;
    const std::size_t begins = has ? otherwise + std::strlen(ifNot) : changed + std::strlen(ifChanged);
    const std::string way = " " + box.substr(begins, has ? std::string::npos : otherwise - begins);
    return FollowTheBox(box.substr(0, from) + "Nothing was changed." + way, folder, outside, known, putFolderBack,
                        why, open);
  }
  // "rename "A" to "B"", "rename "A" back to "B" and "C" back to "D", then open "E"",
  // "remove the empty folder "B" and rename "A" to "B"".
  if (const std::size_t at = box.find("rename \"", from); at != std::string::npos) {
    std::error_code error;
    const char* removeFirst = "remove the empty folder ";
    if (const std::size_t empty = box.find(removeFirst, from); empty != std::string::npos && empty < at) {
      const std::vector<std::string> named = pathsFrom(empty + std::strlen(removeFirst));
      if (named.empty() || !fs::remove(folder / named.front(), error) || error) {
        why = "cannot remove the empty folder: " + error.message();
        return false;
      }
    }
    for (std::size_t next = at + std::strlen("rename "); next < box.size() && box[next] == '"';) {
      const std::vector<std::string> source = pathsFrom(next);
      const std::size_t end = box.find('"', next + 1) + 1;
      std::size_t to = std::string::npos;
      for (const char* joint : {" to ", " back to "})
        if (box.compare(end, std::strlen(joint), joint) == 0) to = end + std::strlen(joint);
      if (source.empty() || to == std::string::npos) break;
      const std::vector<std::string> target = pathsFrom(to);
      if (target.empty()) break;
      if (fs::is_directory(fs::symlink_status(folder / target.front()))) {
        why = "cannot rename \"" + source.front() + "\" to \"" + target.front() + "\": a folder stands there";
        return false;
      }
      fs::rename(folder / source.front(), folder / target.front(), error);
      if (error) {
        why = "cannot rename \"" + source.front() + "\": " + error.message();
        return false;
      }
      next = box.find('"', to + 1) + 1;
      if (box.compare(next, std::strlen(", \""), ", \"") == 0) {
        next += std::strlen(", ");
        continue;
      }
      if (box.compare(next, std::strlen(" and "), " and ") != 0) break;
      next += std::strlen(" and ");
    }
    // "..., then move "R" out of the folder".
    if (const std::size_t then = box.find(", then move \"", at); then != std::string::npos)
      for (const std::string& path : pathsFrom(then + std::strlen(", then move ")))
        if (!moveOut(path)) return false;
    if (const std::size_t then = box.find(", then open \"", at); then != std::string::npos) {
      const std::vector<std::string> project = pathsFrom(then + std::strlen(", then open "));
      if (open == nullptr || project.empty()) {
        why = "the box asks to open another project file";
        return false;
      }
      *open = project.front();
    }
    return true;
  }
  // "remove the link "L" and move the folder it leads to, "T", to "L"".
  if (const std::size_t at = box.find("remove the link \"", from); at != std::string::npos) {
    const std::vector<std::string> link = pathsFrom(at + std::strlen("remove the link "));
    const std::size_t leads = box.find("move the folder it leads to, \"", at);
    std::error_code error;
    if (!link.empty()) fs::remove(folder / link.front(), error);
    if (!link.empty() && !error && leads != std::string::npos) {
      const std::vector<std::string> target = pathsFrom(leads + std::strlen("move the folder it leads to, "));
      if (!target.empty()) fs::rename(folder / target.front(), folder / link.front(), error);
    }
    if (link.empty() || error) why = "cannot remove the link or move its folder: " + error.message();
    return !link.empty() && !error;
  }
  // "give this user the rights to read, write and open the folder "F"":
  // those rights and no other.
  const char* rights = "give this user the rights to ";
  if (const std::size_t at = box.find(rights, from); at != std::string::npos) {
    const std::size_t start = at + std::strlen(rights);
    const std::size_t named = box.find(" the folder \"", start);
    const std::vector<std::string> paths =
        named == std::string::npos ? std::vector<std::string>() : pathsFrom(named + std::strlen(" the folder "));
    const std::string asked = named == std::string::npos ? std::string() : box.substr(start, named - start);
    fs::perms given = fs::perms::none;
    for (const auto& [word, right] : {std::pair("read", fs::perms::owner_read),
                                      std::pair("write", fs::perms::owner_write),
                                      std::pair("open", fs::perms::owner_exec)})
      if (asked.find(word) != std::string::npos) given |= right;
    std::error_code error;
    if (!paths.empty()) fs::permissions(folder / paths.front(), given, fs::perm_options::add, error);
    if (paths.empty() || given == fs::perms::none || error)
      why = "cannot give the folder the rights asked (" + asked + "): " + error.message();
    return !paths.empty() && given != fs::perms::none && !error;
  }
  if (const std::size_t at = box.find("put back \"", from); at != std::string::npos) {
    for (const std::string& path : pathsFrom(at + std::strlen("put back "))) {
      const auto bytes = known.find(path);
      if (bytes == known.end()) {
        why = "the box asks to put back \"" + path + "\", whose bytes the user does not have";
        return false;
      }
      fs::create_directories((folder / path).parent_path());
      std::ofstream(folder / path, std::ios::binary | std::ios::trunc) << bytes->second;
    }
    return true;
  }
  if (box.find("put it back", from) != std::string::npos) {
    if (!putFolderBack || !putFolderBack()) {
      why = "the box asks to put a folder back that was not moved";
      return false;
    }
    return true;
  }
  if (const std::size_t at = box.find("move the files named \"", from); at != std::string::npos) {
    const std::string named = box.substr(at + std::strlen("move the files named \""),
                                         box.find("...\"", at) - at - std::strlen("move the files named \""));
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.path().filename().string().rfind(named, 0) == 0 &&
          !moveOut(fs::relative(entry.path(), folder).string()))
        return false;
    return true;
  }
  if (const std::size_t at = box.find("move \"", from); at != std::string::npos) {
    for (const std::string& path : pathsFrom(at + std::strlen("move ")))
      if (!moveOut(path)) return false;
    return true;
  }
  // A file that cannot be used: "The file "..." cannot be used: ... Move it elsewhere".
  if (box.find("Move it elsewhere", from) != std::string::npos) {
    const std::size_t at = box.find("The file \"");
    const std::vector<std::string> paths = pathsFrom(at + std::strlen("The file "));
    if (at != std::string::npos && !paths.empty()) return moveOut(paths.front());
  }
  why = "the box gives no way on that can be followed";
  return false;
}
