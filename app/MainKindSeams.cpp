// The commands whose subsystems are not all there yet: making sound of
// music. Until then each says plainly that it is not available yet. (Players: app/PlayersFileCommands.cpp; tables:
// app/TableFileCommands.cpp; factories: app/MainFactories.cpp.)
#include "app/Main.h"
#include "platform/messagebox.h"

namespace {

void NotAvailableYet(const std::string& what) {
  ShowMessageBox(what + " is not available yet.", "Error", TMessageIcon::information);
}

}  // namespace

// ---- Music (the music file's subsystem; MIDI is in app/MidiCommands.cpp) ----

void TMainForm::MusicGenerateExecute() { NotAvailableYet("Generating a wave from music"); }
void TMainForm::PlayMusicDocument(TMDIChildBrumaphon*, bool) { NotAvailableYet("Playing music"); }

