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

#include <filesystem>
#include <string>
#include <vector>

#include "project/ProjectManager.h"
#include "tests/support/fake_project_frame.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_sink.h"

struct ProjectOpen {
  bool read = false;               // the project was read
  std::string error;               // why not
  std::vector<std::string> boxes;  // every box the open showed, the error among them
  std::string contents;            // the documents read (FakeProjectFrame::Contents)
};

inline ProjectOpen OpenAsTheProgramDoes(const std::string& projectFile) {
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
  }
  open.boxes = sink.boxes();
  if (!open.read) open.boxes.push_back("Cannot read the file: \"" + projectFile + "\": " + open.error);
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

// Whether the folder now is the whole save, where it may keep what stood
// under the name of the project's text as it stood.
inline bool IsWholeSave(const FolderImage& now, const FolderImage& was, const WholeSave& save,
                        const std::string& textName) {
  if (now == save.image) return true;
  const auto text = now.find(textName);
  const auto stood = was.find(textName);
  if (text == now.end() || stood == was.end() || !(text->second == stood->second) || save.image.count(textName) != 0)
    return false;
  FolderImage without = now;
  without.erase(textName);
  return without == save.image;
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
