// How the music dialogs ask for the sound of a part of the music: a staff,
// a note group, a subtree of parts or a node of the expanded result, played
// at once or generated into a new wave window. The request describes the
// job; the music-to-sound side installs the service that runs it on the job
// engine (SetMuzSoundJobs); tests install a recording fake. Without one the
// user is told that making sound of music is not available yet.
#pragma once

#include <string>

class TMusTreeItem;
class TNoteGroup;
class TNoteStave;
class TPartMuz;
class TUnitMuz;

struct TMuzSoundRequest {
  // Only this staff, or only this note group, sounds (null: every one).
  TNoteStave* Staff = nullptr;
  TNoteGroup* NoteGroup = nullptr;
  // The subtree of parts to sound, or the node of the expanded result; never both.
  TPartMuz* Part = nullptr;
  TMusTreeItem* ResultNode = nullptr;
  // Whether the factories of staves and of note groups process the sound.
  bool StaveFactories = true;
  bool GroupFactories = true;
  // Played (with the two play flags) or generated into a new window of the
  // given kind whose name ends with the suffix.
  bool Play = true;
  int PlayFrom = 0;
  int PlayFlags = 3;
  std::string WindowKind;
  std::string WindowSuffix;
};

class TMuzSoundJobs {
 public:
  virtual ~TMuzSoundJobs() = default;
  // Starts the job; false when it could not start.
  virtual bool RunCreateSound(TUnitMuz& document, const TMuzSoundRequest& request) = 0;
};

// Installs the service (null: none); returns the previous one.
TMuzSoundJobs* SetMuzSoundJobs(TMuzSoundJobs* jobs);
// The installed service, or one that says sound of music is not available yet.
TMuzSoundJobs& MuzSoundJobs();
