#include "project/ProjectGrammar.h"

#include "factory/FactoriesWindowXML.h"
#include "foundation/Files/dtditem.h"

namespace {

enum TGrammarKind { grammar80, grammar90, grammar91, grammar93, grammar100, grammarCount };

TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }
TDTDItem* Opt(TDTDItem* item) { return new TDTDOptional(item); }
TDTDItem* Or(TDTDItem* a, TDTDItem* b) { return new TDTDChoice(a, b); }

TDTDItem* Place() {
  return ConcatOfDTDItems(Text("Left"), Text("Top"), Text("Width"), Text("Height"),
                          Or(Or(Flag("Minimized"), Flag("Maximized")), Flag("Normal")));
}

TDTDCompound* Kind(const char* name) {
  return new TDTDCompound(name, new TDTDConcat(Opt(Text("File")), Opt(Text("TempFile"))));
}

TDTDCompound* ModelessDialogs() {
  auto* selZoom = new TDTDCompound("DlgSelZoom", new TDTDConcat(Text("Left"), Text("Top")));
  auto* stave = new TDTDCompound("DlgMusStave", new TDTDConcat(Text("Left"), Text("Top")));
  auto* tree = new TDTDCompound("DlgMusTree", ConcatOfDTDItems(Text("Left"), Text("Top"), Text("Width"), Text("Height")));
  auto* editName = new TDTDCompound("DlgEditName", ConcatOfDTDItems(Text("Left"), Text("Top"), Text("Width")));
  return new TDTDCompound("ModelessDialogs", ConcatOfDTDItems(Opt(selZoom), Opt(stave), Opt(tree), Opt(editName)));
}

TDTDCompound* Window(TGrammarKind kind) {
  TDTDItem* kinds = nullptr;
  if (kind == grammar80 || kind == grammar90) {
    kinds = Or(Or(Kind("Factory"), Kind("Wave")), Kind("Music"));
  } else if (kind == grammar91) {
    kinds = Or(Or(Or(Kind("Factory"), Kind("Wave")), Kind("Music")), Kind("PlayerSet"));
  } else {
    kinds = Or(Or(Or(Kind("Music"), Kind("Wave")), Kind("PlayerSet")), Kind("Table"));
  }
  if (kind == grammar100) return new TDTDCompound("Window", new TDTDConcat(kinds, Place()));
  return new TDTDCompound("Window", ConcatOfDTDItems(kinds, Opt(Text("Name")), Place()));
}

TDTDCompound* Build(TGrammarKind kind) {
  TDTDItem* content = Text("Version");
  if (kind == grammar80) content = new TDTDConcat(content, Text("NoNameCounter"));
  content = new TDTDConcat(content, new TDTDCompound("Frame", Place()));
  if (kind != grammar80 && kind != grammar90) content = new TDTDConcat(content, ModelessDialogs());
  if (kind == grammar100) {
    TDTDItem* run = Or(Or(Flag("NoAction"), Flag("Action")), Flag("IterateAndAction"));
    content = new TDTDConcat(content, Opt(new TDTDCompound("StartRunFactory", new TDTDConcat(Text("NameFactory"), run))));
  }
  content = new TDTDConcat(content, new TDTDRepeatMin0(Window(kind)));
  if (kind == grammar93 || kind == grammar100) {
    TFactoriesWindowDTDParts parts;
    parts.placement = Place();
    content = new TDTDConcat(content, Opt(FactoriesWindowDTD(parts)));
  }
  return new TDTDCompound("Project", content);
}

int KindOfVersion(const std::string& version) {
  if (version == "8.0") return grammar80;
  if (version == "9.0") return grammar90;
  if (version == "9.1" || version == "9.2") return grammar91;
  if (version == "9.3") return grammar93;
  if (version == "10.0") return grammar100;
  return -1;
}

TDTDCompound* grammars[grammarCount] = {};

}  // namespace

TDTDCompound* ProjectGrammarOfVersion(const std::string& version) {
  const int kind = KindOfVersion(version);
  if (kind < 0) return nullptr;
  if (grammars[kind] == nullptr) grammars[kind] = Build(static_cast<TGrammarKind>(kind));
  return grammars[kind];
}
