/*
 * Turns a table of what each project file version holds into grammar trees. A lookup finds the
 * table entry by its version string, and the builder chains the parts that entry switches on, in
 * the order the elements must have in the file. The small helpers make new nodes at every call, so
 * no two places in a tree share a node. Finished trees stay in a cache whose slots run parallel to
 * the table.
 */
#include "project/ProjectGrammar.h"

#include "document/DocumentKind.h"
#include "factory/FactoriesWindowXML.h"
#include "foundation/Files/dtditem.h"
#include "project/ProjectNames.h"

namespace {

TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }
TDTDItem* Opt(TDTDItem* item) { return new TDTDOptional(item); }
TDTDItem* Or(TDTDItem* a, TDTDItem* b) { return new TDTDChoice(a, b); }

TDTDItem* Place() {
  return ConcatOfDTDItems(Text("Left"), Text("Top"), Text("Width"), Text("Height"),
                          Or(Or(Flag("Minimized"), Flag("Maximized")), Flag("Normal")));
}

TDTDCompound* Kind(const char* name) {
  // Both parts are optional, so the element may hold File, TempFile, both in this order, or
  // neither.
  return new TDTDCompound(name, new TDTDConcat(Opt(Text("File")), Opt(Text("TempFile"))));
}

TDTDCompound* ModelessDialogs() {
  auto* selZoom = new TDTDCompound("DlgSelZoom", new TDTDConcat(Text("Left"), Text("Top")));
  auto* stave = new TDTDCompound("DlgMusStave", new TDTDConcat(Text("Left"), Text("Top")));
  auto* tree = new TDTDCompound("DlgMusTree", ConcatOfDTDItems(Text("Left"), Text("Top"), Text("Width"), Text("Height")));
  auto* editName = new TDTDCompound("DlgEditName", ConcatOfDTDItems(Text("Left"), Text("Top"), Text("Width")));
  return new TDTDCompound("ModelessDialogs", ConcatOfDTDItems(Opt(selZoom), Opt(stave), Opt(tree), Opt(editName)));
}

TDTDCompound* Window(const TProjectFileVersion& form) {
  TDTDItem* kinds = nullptr;
  // The choice grows leftwards: Factory, Wave, Music becomes Or(Or(Factory, Wave), Music). The
  // list must name at least one kind, or kinds goes into the Window as null.
  for (const std::uint8_t kind : form.windowKinds) {
    TDTDItem* one = Kind(ElementOfDocumentKind(kind));
    kinds = kinds == nullptr ? one : Or(kinds, one);
  }
  if (!form.windowNames) return new TDTDCompound("Window", new TDTDConcat(kinds, Place()));
  return new TDTDCompound("Window", ConcatOfDTDItems(kinds, Opt(Text("Name")), Place()));
}

TDTDCompound* Build(const TProjectFileVersion& form) {
  TDTDItem* content = Text("Version");
  if (form.nameCounter) content = new TDTDConcat(content, Text("NoNameCounter"));
  content = new TDTDConcat(content, new TDTDCompound("Frame", Place()));
  // The element itself is required in these versions; only the dialogs within it are optional, so
  // it may stand empty.
  if (form.modelessDialogs) content = new TDTDConcat(content, ModelessDialogs());
  if (form.mainRun) {
    TDTDItem* run = Or(Or(Flag("NoAction"), Flag("Action")), Flag("IterateAndAction"));
    content = new TDTDConcat(content, Opt(new TDTDCompound("StartRunFactory", new TDTDConcat(Text("NameFactory"), run))));
  }
  // For "8.0" the chain is Version, NoNameCounter, Frame, then any number of Windows; "10.0" puts
  // ModelessDialogs and an optional StartRunFactory before the Windows and an optional
  // FactoriesWindow after them.
  content = new TDTDConcat(content, new TDTDRepeatMin0(Window(form)));
  if (form.factoriesWindow) {
    TFactoriesWindowDTDParts parts;
    parts.placement = Place();
    content = new TDTDConcat(content, Opt(FactoriesWindowDTD(parts)));
  }
  return new TDTDCompound("Project", content);
}

}  // namespace

const std::vector<TProjectFileVersion>& ProjectFileVersions() {
  static const std::vector<TProjectFileVersion> versions = [] {
    const std::vector<std::uint8_t> early = {DocumentKindFactory, DocumentKindWave, DocumentKindMusic};
    const std::vector<std::uint8_t> withPlayers = {DocumentKindFactory, DocumentKindWave, DocumentKindMusic,
                                                   DocumentKindPlayerSet};
    // Factory is left out here, as the versions using this list set factoriesWindow.
    const std::vector<std::uint8_t> late = {DocumentKindMusic, DocumentKindWave, DocumentKindPlayerSet,
                                            DocumentKindTable};
    // version, NoNameCounter, ModelessDialogs, StartRunFactory, Window kinds, Window Name, FactoriesWindow
    return std::vector<TProjectFileVersion>{
        {"8.0", true, false, false, early, true, false},        {"9.0", false, false, false, early, true, false},
        {"9.1", false, true, false, withPlayers, true, false},  {"9.2", false, true, false, withPlayers, true, false},
        {"9.3", false, true, false, late, true, true},          {"10.0", false, true, true, late, false, true},
    };
  }();
  return versions;
}

TDTDCompound* ProjectGrammarOfVersion(const std::string& version) {
  const std::vector<TProjectFileVersion>& versions = ProjectFileVersions();
  // A tree is built once and handed out again at every later call, so a caller must not delete it.
  static std::vector<TDTDCompound*> grammars(versions.size(), nullptr);
  for (std::size_t i = 0; i < versions.size(); ++i) {
    // The match is exact text: "10" does not find "10.0" and ends in null.
    if (versions[i].version != version) continue;
    if (grammars[i] == nullptr) grammars[i] = Build(versions[i]);
    return grammars[i];
  }
  return nullptr;
}
