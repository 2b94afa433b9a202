// How the music document lets one note sound while music is edited: as a
// preview after a command created or changed it, and at once for "Play
// Note". The sound of a note is made by its note group's player on the job
// engine's worker (a job of its own); the music-to-sound side installs the
// service at start-up with SetMuzNoteSound; tests install a recording fake.
// Without one no note sounds.
//
// The document calls it only when no job runs, never in a check-only call,
// and never for a note it is about to delete; while the note's job runs the
// document refuses every change of the music, so the worker may read the
// note, its staff and its group until the job ends.
#pragma once

class TMuzNote;

class TMuzNoteSound {
 public:
  virtual ~TMuzNoteSound() = default;

  // A preview, which the music preferences (PlayNoteKind) may refuse.
  virtual void PlayPreview(TMuzNote& note) = 0;
  // Plays the note whatever the preferences say.
  virtual void PlaySymbolSound(TMuzNote& note) = 0;
};

// Installs the service (null: none); returns the previous one.
TMuzNoteSound* SetMuzNoteSound(TMuzNoteSound* sound);
// The installed service, or one that plays nothing.
TMuzNoteSound& MuzNoteSound();
