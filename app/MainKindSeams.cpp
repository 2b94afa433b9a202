// The file commands of the document kinds whose documents and windows come
// with their own subsystems: music, players and projects. Each
// subsystem replaces its group here with the real
// commands; until then a command says plainly that its kind cannot be
// opened, made or exported yet, and the operations that only a document of
// that kind could reach answer as for no document.
#include "app/Main.h"
#include "platform/messagebox.h"

namespace {

void CannotOpenYet(const std::string& fileName, const char* kindFiles) {
  ShowMessageBox("Cannot open the file: \"" + fileName + "\" Opening " + kindFiles + " files is not available yet.",
                 "File Error", TMessageIcon::information);
}

void NotAvailableYet(const std::string& what) {
  ShowMessageBox(what + " is not available yet.", "Error", TMessageIcon::information);
}

}  // namespace

// ---- Music (the music file's subsystem; MIDI is in app/MidiCommands.cpp) ----

void TMainForm::MusicGenerateExecute() { NotAvailableYet("Generating a wave from music"); }
void TMainForm::PlayMusicDocument(TMDIChildBrumaphon*, bool) { NotAvailableYet("Playing music"); }


// ---- Players (the players' subsystem) ----

TFileUnit* TMainForm::OpenPlayersFile(const std::string& fileName) {
  RestoreCursor();
  CannotOpenYet(fileName, "players");
  return nullptr;
}

void TMainForm::FileNewPlayExecute() { NotAvailableYet("Making a new players document"); }
void TMainForm::DuplicatePlayExecute() { NotAvailableYet("Duplicating a players document"); }
bool TMainForm::SavePlayersDocument(TFileUnit*) { return false; }
bool TMainForm::SavePlayersDocumentAs(TFileUnit*) { return false; }
bool TMainForm::RevertPlayersDocument(TFileUnit*) { return false; }

// Tables: app/TableFileCommands.cpp.

// Factories: app/MainFactories.cpp; their runs by role come with the runtime.


void TMainForm::StartFactoriesWindowRun(TFileUnit*, std::uint8_t) { NotAvailableYet("Running a factory"); }
