// The file commands of the document kinds whose documents and windows come
// with their own subsystems: music (with MIDI), tables, factories
// and projects. Each subsystem replaces its group here with the real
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

// ---- Music and MIDI (the music file's subsystem) ----

TFileUnit* TMainForm::ImportMidiFile(const std::string& fileName) {
  RestoreCursor();
  CannotOpenYet(fileName, "MIDI");
  return nullptr;
}

void TMainForm::FileExportMidiExecute() { NotAvailableYet("Exporting music as a MIDI file"); }
void TMainForm::MusicGenerateExecute() { NotAvailableYet("Generating a wave from music"); }

bool TMainForm::ExportMidi(TFileUnit*, TNoteStave*, TNoteGroup*, TTreeDataResult*, TTreeDataResult*) {
  NotAvailableYet("Exporting music as a MIDI file");
  return false;
}


// ---- Tables (the table window's subsystem) ----

TFileUnit* TMainForm::OpenTableFile(const std::string& fileName) {
  RestoreCursor();
  CannotOpenYet(fileName, "table");
  return nullptr;
}

void TMainForm::FileNewTabExecute() { NotAvailableYet("Making a new table"); }
bool TMainForm::SaveTableDocument(TFileUnit*) { return false; }
bool TMainForm::SaveTableDocumentAs(TFileUnit*) { return false; }


// ---- Factories (the factories window's subsystem) ----

TFileUnit* TMainForm::OpenFactoryFile(const std::string& fileName) {
  RestoreCursor();
  CannotOpenYet(fileName, "factory");
  return nullptr;
}

void TMainForm::FileNewFactoryExecute() { NotAvailableYet("Making a new factory"); }
bool TMainForm::FactoriesWindowShown() { return false; }
bool TMainForm::FactoriesWindowCloseQuery() { return true; }
void TMainForm::CloseFactoriesWindow() {}
void TMainForm::MarkAllFactoriesSaved() {}
void TMainForm::FactoriesWindowSaveAll() {}
void TMainForm::WriteFactoriesWindowXml(TXMLComplexElement*, std::uint8_t) {}
int TMainForm::FillWithFactoryNames(const TAddItem&, int, TFileUnit*, bool) { return 0; }

// ---- Projects (the projects' subsystem) ----

void TMainForm::OpenProjectFile(const std::string& fileName) { CannotOpenYet(fileName, "project"); }
