// TActionCreateSound: one music-to-sound job. A music command fills it with
// what to render and what to do with the result, and the job engine runs it
// as job 1; the music side renders into it. It keeps one runtime per factory
// that the rendering runs (Note Players and Music Processors), so every note
// of the job re-evaluates the same runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFileUnit;
class TMusTreeItem;
class TPartMuz;
class TNoteStave;
class TNoteGroup;
class TSountoryRuntime;
class TSountorySound;
class TUnitSountory;

class TActionCreateSound {
 public:
  // Result kind 255 (not set); both processing flags true.
  explicit TActionCreateSound(TFileUnit* musicDocument);
  // Deletes the result sound handle and the runtimes of the job.
  ~TActionCreateSound();
  TActionCreateSound(const TActionCreateSound&) = delete;
  TActionCreateSound& operator=(const TActionCreateSound&) = delete;

  TFileUnit* GetMusicDocument() const { return MusicDocument; }
  // What to render: none means every stave or note group.
  TNoteStave* Stave = nullptr;
  bool ProcessStave = true;
  TNoteGroup* NoteGroup = nullptr;
  bool ProcessNoteGroup = true;
  // A subtree of parts to sound on its own (null: the whole music). Its
  // PlayForced is set when the job starts and cleared by the job's end.
  TPartMuz* Part = nullptr;
  // A node of a result tree the music-parts dialog shows (null: none). Read
  // only when the job starts, which copies its subtree into ResultTree.
  TMusTreeItem* ResultNode = nullptr;
  // The expanded music the job plays: made by the music side when the job
  // starts, kept and deleted with the job.
  std::shared_ptr<TMusTreeItem> ResultTree;
  // The factories window's "Max. Depth", read on the main thread at the start.
  int MaxDepth = 100;
  // Progress: the worker counts steps (1 is the start, then one per note)
  // and hands over only the first step and every ProgressEvery-th after it
  // (none when ProgressEvery is 0); ProgressStep is the number of the step
  // being handed over.
  int ProgressEvery = 1;
  int ProgressStep = 0;

  // Result kind 1: a new wave window named from the kind word and the suffix.
  void SetResultToNewWindow(const std::string& kindWord, const std::string& suffix);
  // Result kind 0: the sound is played.
  void SetResultToPlay(bool playMaximal, std::uint8_t status);
  std::uint8_t GetResultKind() const { return ResultKind; }
  const std::string& GetKindWord() const { return KindWord; }
  const std::string& GetSuffix() const { return Suffix; }
  bool GetPlayMaximal() const { return PlayMaximal; }
  std::uint8_t GetPlayStatus() const { return PlayStatus; }

  // The rendered sound (owned): set by the music side on success.
  TSountorySound* GetResultSound() const { return ResultSound; }
  void SetResultSound(TSountorySound* handle);

  // The runtime of that factory for this job: the one made for it before,
  // else a new one, appended and shown at the top of the runtime tree with
  // the image. Owned by the job.
  TSountoryRuntime* GetRuntime(TUnitSountory* factory, std::uint8_t imageKind);
  // The runtime made for that factory before, or null.
  TSountoryRuntime* FindRuntime(const TUnitSountory* factory) const;
  // A closing factory leaves the job's lists (its runtime goes).
  void ForgetFactory(const TUnitSountory* factory);
  // Reset Runtime: the job's runtimes go.
  void ReleaseRuntimes();
  std::size_t RuntimeCount() const { return Runtimes.size(); }

 private:
  TFileUnit* MusicDocument;
  std::uint8_t ResultKind = 255;
  std::string KindWord;
  std::string Suffix;
  bool PlayMaximal = false;
  std::uint8_t PlayStatus = 0;
  TSountorySound* ResultSound = nullptr;
  std::vector<TUnitSountory*> Factories;
  std::vector<std::unique_ptr<TSountoryRuntime>> Runtimes;
};
