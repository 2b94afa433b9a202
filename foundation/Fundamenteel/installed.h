// A part the program installs at start-up (a main window's calls, a file
// chooser) and the stand-in that answers while none is installed (tests,
// benchmarks, a program without windows). Declared constinit, it is set
// before any other static object may ask for it. Installing and asking are
// safe from any thread (jobs ask on their worker).
//
// Every part the models reach through the frame is installed this way. The
// list, with the file of app/ (or the library) that installs each:
//
//   foundation  SetMessageSink          the message and assertion boxes:
//                                       platform/messagebox.cpp (InstallQtMessageSink,
//                                       called from app/Startup.cpp); none: standard error
//   jobs        RuntimeEngine           the job engine: TJobEngine installs itself
//                                       while it lives (jobs/JobEngine.cpp); app/Main.cpp
//                                       makes the program's one engine
//   document    SetPrefEditHost         the Options dialog: app/MainCommands.cpp
//   sound       SetSoundPlayer          Play of a sound: app/MainAudio.cpp
//   wave        SetWaveMainWindow       app/MainWaveLink.cpp (made in app/MainCommands.cpp)
//               SetWaveViewMainWindow   app/MainWindowAccess.cpp
//               SetMsxFileChooser       app/MainMsx.cpp
//   factory     SetFactoryMainWindow    app/MainWindowAccess.cpp
//               SetBuiltinNodeRules     the builtin actions' rules: factory/nodes
//                                       (InstallBuiltinNodeRules, from app/Main.cpp)
//               SetNodeColumnDialog     factory/ui/DColumnInOut.cpp (InstallNodeColumnDialog,
//                                       from app/MainFactories.cpp)
//               SetFileIteratePicker    app/FactoryRunServices.cpp
//               SetRuntimeValuesDialog  factory/ui/DSntValuesTypes.cpp (InstallRuntimeValuesAsker
//                                       of app/MainFactories.cpp, from app/Startup.cpp)
//               SetUseFactoryNodeRunner the engine, while it lives (factory/runtime)
//   music       SetMuzFrame             app/MainMusicLink.cpp
//               SetMuzPartsDialog       app/MainMusicLink.cpp
//               SetMuzNoteSound         app/MusicSoundJobs.cpp
//               SetMuzSoundJobs         app/MusicSoundJobs.cpp
//               SetPlayersFrame         app/MainWindowAccess.cpp
//               SetNotePlayerRunner     app/FactoryRunServices.cpp
//               SetMidiResultTrees      app/MainWindowAccess.cpp
//   frame       SetWaveFactoryRunner    app/MainFactories.cpp
//
// A part some callers treat differently while none is installed has no
// stand-in: they ask Installed() and decide themselves. Parts one window
// hands to one object (a document's factories window, the dialog a record
// browser is bound to, the project manager's frame, the engine's main
// window and its Hooks, which the engine's constructor,
// app/MainFactories.cpp and app/MusicSoundJobs.cpp fill) are given to that
// object, not installed here; so are the hooks by which windows reach the
// frame or tests (the factory creation dialog, the Qt layer's boxes and
// dialogs).
#pragma once

#include <atomic>

template <class Part>
class TInstalled {
 public:
  // No stand-in: only Installed() may be asked.
  constexpr TInstalled() = default;
  constexpr explicit TInstalled(Part& standIn) : standIn(&standIn) {}
  TInstalled(const TInstalled&) = delete;
  TInstalled& operator=(const TInstalled&) = delete;

  // Installs part (null: the stand-in answers again); returns the previous
  // one, null where the stand-in answered.
  Part* Install(Part* part) { return installed.exchange(part); }
  // The installed part, or the stand-in.
  Part& Get() const {
    Part* part = installed.load();
    return part != nullptr ? *part : *standIn;
  }
  // The installed part; null while none is.
  Part* Installed() const { return installed.load(); }

 private:
  Part* standIn = nullptr;
  std::atomic<Part*> installed{nullptr};
};
