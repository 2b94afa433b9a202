// The grammars of the preferences file, versions 9.2 and 10.0.
#include "document/DtdFiles.h"
#include "document/Pref.h"
#include "foundation/Files/dtditem.h"

// Both stay null until the first call of CurrentPreferencesGrammar or BuildPreferencesDTDs, so
// code that needs the 9.2 grammar has to make one of these calls first.
TDTDCompound* PrefGrammar92 = nullptr;
TDTDCompound* PrefGrammar100 = nullptr;

namespace {
TDTDItem* Opt(TDTDItem* item) { return new TDTDOptional(item); }
TDTDItem* Or(TDTDItem* a, TDTDItem* b) { return new TDTDChoice(a, b); }

// Builds both trees from the leaves up in one pass. What the versions have in common is a single
// object hung into both trees, so a change to such an element changes what both versions accept.
void BuildPreferencesGrammars() {
  TDTDItem* empty = new TDTDEmpty();
  auto text = [](const char* name) { return new TDTDContentText(name, false); };
  // A marker has no content, so it tells something only by being present, or by being the one
  // picked from a choice.
  auto marker = [empty](const char* name) { return new TDTDCompound(name, empty); };

  TDTDContentText* version = text("Version");
  TDTDContentText* lastRead = text("LastRead");
  TDTDContentText* basicURL = text("BasicURL");
  TDTDContentText* updateCountNotes = text("UpdateCountNotes");
  TDTDCompound* autoCheck = marker("AutoCheck");
  TDTDCompound* showNameBox = marker("ShowNameBoxAtStartup");
  TDTDCompound* showFactoryHints = marker("ShowFactoryHints");
  TDTDCompound* hotspot = marker("EnableHotspotMouseMove");
  TDTDCompound* autoSave = marker("AutoSaveProjectWhenRunFactories");
  TDTDCompound* byPosition = marker("ShowProgressByPosition");
  TDTDCompound* byCount = marker("ShowProgressByCount");
  TDTDCompound* blocks = marker("ProgressBarBlocks");
  TDTDCompound* smooth = marker("ProgressBarSmooth");

  TDTDCompound* news = new TDTDCompound("News", ConcatOfDTDItems(lastRead, Opt(autoCheck), basicURL));
  TDTDCompound* gui92 = new TDTDCompound("GUI", Opt(showNameBox));
  TDTDCompound* gui100 = new TDTDCompound("GUI", new TDTDConcat(Opt(showNameBox), Opt(showFactoryHints)));
  TDTDCompound* drawAccidentals = new TDTDCompound(
      "DrawAccidentals", Or(marker("DrawAccNes"), Or(marker("DrawAccReal"), marker("DrawAccAlways"))));
  // A TDTDChoice takes two items, so four kinds become nested pairs. One of the four has to be
  // present, as the choice is not wrapped in Opt.
  TDTDCompound* playNoteKind = new TDTDCompound(
      "PlayNoteKind", Or(marker("PlayNoteNone"),
                         Or(marker("PlayNoteIntNever"), Or(marker("PlayNoteIntPlayNote"), marker("PlayNoteAlways")))));
  TDTDCompound* addToSilKind = new TDTDCompound("AddToSilKind", Or(marker("AddToSilCut"), marker("AddToSilFit")));
  TDTDCompound* modifyMarginKind = new TDTDCompound(
      "ModifyMarginKind",
      Or(marker("ModifyMarginAlways"), Or(marker("ModifyMarginAsk"), marker("ModifyMarginNever"))));
  TDTDCompound* music = new TDTDCompound(
      "Music", ConcatOfDTDItems(drawAccidentals, Opt(hotspot), playNoteKind, addToSilKind, modifyMarginKind,
                                Opt(byPosition), Opt(byCount), Or(blocks, smooth), updateCountNotes));
  TDTDCompound* project = new TDTDCompound("Project", Opt(autoSave));

  // 9.2 has News and no Project, 10.0 has Project and no News. Each has its own GUI, because only
  // 10.0 takes ShowFactoryHints.
  PrefGrammar92 = new TDTDCompound("Preferences", ConcatOfDTDItems(version, news, gui92, music));
  PrefGrammar100 = new TDTDCompound("Preferences", ConcatOfDTDItems(version, gui100, music, project));
}
}  // namespace

TDTDCompound* CurrentPreferencesGrammar() {
  // Testing this one pointer is enough, since both grammars are built together and this one is
  // assigned last.
  if (PrefGrammar100 == nullptr) BuildPreferencesGrammars();
  return PrefGrammar100;
}

void BuildPreferencesDTDs() {
  // Called for its effect: PrefGrammar92 is set by the same build and must be there before it is
  // written.
  CurrentPreferencesGrammar();
  WriteDtdFile("BqPref92.dtd", PrefGrammar92);
  // The 10.0 file declares Version and Music again after the 9.2 file.
  WriteWholeDtdFile("BqPref100.dtd", PrefGrammar100);
}
