// The main window's open and save dialogs for each kind of document file,
// with their titles, default extensions, filters and options. Open dialogs:
// the file must exist, several files may be chosen. Save dialogs ask before
// they replace a file.
#pragma once

#include "platform/filedialogs.h"
#include "wave/msx/MsxFileChooser.h"

// An open dialog of several existing files.
inline TFileDialogSpec OpenDialogSpec(const char* title, const char* defaultExt, const char* filter) {
  TFileDialogSpec spec = FileDialogSpec(title, defaultExt, filter);
  spec.FileMustExist = true;
  spec.MultiSelect = true;
  return spec;
}

// A save dialog that asks before it replaces a file (its file name empty).
inline TFileDialogSpec SaveDialogSpec(const char* title, const char* defaultExt, const char* filter) {
  TFileDialogSpec spec = FileDialogSpec(title, defaultExt, filter);
  spec.OverwritePrompt = true;
  return spec;
}

inline const char* const waveFilter = "Wave Files (*.wav)|*.wav|All files (*.*)|*.*";
inline const char* const muzFilter = "Music Files (*.bqm)|*.bqm|XML Files (*.xml)|*.xml|All files (*.*)|*.*";
inline const char* const factFilter = "Factory Files (*.bqf)|*.bqf|XML Files (*.xml)|*.xml|All files (*.*)|*.*";
inline const char* const playFilter = "Players Files (*.bqy)|*.bqy|XML Files (*.xml)|*.xml|All files (*.*)|*.*";
inline const char* const tableFilter = "Table Files (*.bqt)|*.bqt|XML Files (*.xml)|*.xml|All files (*.*)|*.*";

inline TFileDialogSpec OpenDialogWave() { return OpenDialogSpec("Open Wave", "wav", waveFilter); }
inline TFileDialogSpec SaveDialogWave() { return SaveDialogSpec("Save Wave", "wav", waveFilter); }
inline TFileDialogSpec OpenDialogMuz() { return OpenDialogSpec("Open Music", "bqm", muzFilter); }
inline TFileDialogSpec SaveDialogMuz() { return SaveDialogSpec("Save Music", "bqm", muzFilter); }
inline TFileDialogSpec OpenDialogFact() { return OpenDialogSpec("Open Factory", "bqf", factFilter); }
inline TFileDialogSpec OpenDialogPlay() { return OpenDialogSpec("Open Players", "bqy", playFilter); }
inline TFileDialogSpec SaveDialogPlay() { return SaveDialogSpec("Save Players", "bqy", playFilter); }
inline TFileDialogSpec OpenDialogTable() { return OpenDialogSpec("Open Table", "bqt", tableFilter); }
inline TFileDialogSpec SaveDialogTable() { return SaveDialogSpec("Save Table", "bqt", tableFilter); }
inline TFileDialogSpec OpenDialogMidi() {
  return OpenDialogSpec("Open MIDI Files", "mid", "MIDI Files (*.mid)|*.mid|All files (*.*)|*.*");
}
inline TFileDialogSpec SaveDialogMidi() {
  return SaveDialogSpec("Export to Midi", "mid", "Midi Files (*.mid)|*.mid|All files (*.*)|*.*");
}

// The cassette decoder's dialogs. The cassette image is appended to, so its
// dialog does not ask before "replacing" a file it keeps.
inline TFileDialogSpec SaveDialogMsx() { return SaveDialogSpec("Save MSX File", "", MsxFilesFilter); }
inline TFileDialogSpec SaveDialogMsxCas() {
  TFileDialogSpec spec = SaveDialogSpec("Save MSX Cassette File", "", MsxCasFilter);
  spec.OverwritePrompt = false;
  return spec;
}
