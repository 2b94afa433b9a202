// The main window's MIDI commands: "Export Midi File" of the active music,
// the export that the staves and music parts dialogs ask for, and the hidden
// MIDI import into new music.
#include <memory>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "document/Pref.h"
#include "music/MidiFile.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "platform/filedialogs.h"

void TMainForm::FileExportMidiExecute() {
  TMDIChildBrumaphon* window = GetActiveMusicWindow();
  if (window != nullptr && window->Document != nullptr) ExportMidi(window->Document, nullptr, nullptr, nullptr, nullptr);
}

bool TMainForm::ExportMidi(TFileUnit* music, TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                           TMidiExportNode* resultNode) {
  auto* document = dynamic_cast<TUnitMuz*>(music);
  if (document == nullptr) return false;
  // Music that cannot be exported says so before a file name is asked for.
  SetHourGlass();
  const std::unique_ptr<TMidiFile> model = document->BuildMidiExport(staff, group, part, resultNode);
  RestoreCursor();
  if (model == nullptr) return false;
  // A new dialog spec each time: no name is proposed.
  std::string file;
  if (!RunSaveDialog(SaveDialogMidi(), file, this)) return false;
  SetHourGlass();
  const bool exported = TUnitMuz::WriteMidiExport(file, *model);
  RestoreCursor();
  return exported;
}

TFileUnit* TMainForm::ImportMidiFile(const std::string& fileName) {
  auto document = std::make_unique<TUnitMuz>(ActionSet->Registry().MakeUniqueDocumentName("Music", ""), fileName,
                                             pref->prefMusic);
  document->ImportMidi();
  TMDIChildBrumaphon* window = CreateMusicWindow();
  TUnitMuz* music = document.release();
  LinkMusicWindow(window, music, TMDIChildMuzInitProps{});
  ShowDocumentWindow(window);
  music->SetFileName(TUnitMuz::ImportedMusicFileName(fileName));
  SetEditNameDialogText(music->Name);
  music->SetChanged();
  music->Redraw();
  return music;
}
