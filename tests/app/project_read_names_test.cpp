// The names of a project's documents over two opens and saves, in every kind
// with names.
// - A document whose copy holds no name of its own (its Name left out, or of
//   control characters alone, as files of earlier versions hold it) is read
//   before one the user named as the program names a new one ("Music 1" and
//   so on). The name the user gave stays; the nameless document takes a free
//   name of its own, which the save writes and the next open keeps. No box.
// - One table over the versions a project file is read in (the program's own
//   list), the kinds each holds and where the file holds a document's name:
//   in its copy, in its Window (versions before 10.0), in both, or nowhere.
//   The name stored is kept, the window's where both are; none stored keeps
//   the name the open gave. A table cell or a factory finds a wave by the
//   name it stored.
// - Names that clash within a project's read ("X" twice, "X_" once): only the
//   second "X" takes another name, one no document of the read stores.
#include <algorithm>
#include <filesystem>
#include <map>

#include "factory/FactoryMainWindow.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"
#include "project/ProjectGrammar.h"
#include "project/ProjectNames.h"
#include "tests/app/read_names_fixture.h"

namespace {

namespace fs = std::filesystem;

using ProjectReadNamesTest = ReadNamesTest;

}  // namespace

TEST_F(ProjectReadNamesTest, AUsersNameStaysAndANamelessDocumentTakesAFreeNameOfItsOwnThatIsSaved) {
  const struct {
    const char* what;
    const char* name;  // what the copy's Name holds; null: no Name
  } nameless[] = {
      {"Name left out", nullptr},
      {"Name of control characters alone", "\x1b\x0c"},
  };
  int n = 0;
  for (const Kind& k : Kinds()) {
    for (const auto& how : nameless) {
      SCOPED_TRACE(std::string(k.word) + ", " + how.what);
      const std::string project = folder + "names" + std::to_string(++n) + ".bqp";
      const std::string user = std::string(k.word) + " 1";
      // The nameless one first: the project reads it first.
      Choose({project});
      Trigger(act_ProjectNew);
      TFileUnit* first = Make(k.kind);
      ASSERT_NE(first, nullptr);
      first->SetName("Nameless");
      TFileUnit* named = Make(k.kind);
      ASSERT_NE(named, nullptr);
      named->SetName(user);
      SaveAndClose();
      if (HasFatalFailure()) return;
      // The nameless one's copy as a file of before holds it.
      const std::string copies = folder + "names" + std::to_string(n) + "TempSaveFiles";
      const std::string copy = CopyHolding(copies, k.ext, "<Name>Nameless</Name>");
      ASSERT_FALSE(copy.empty());
      WriteText(copy, WithName(ReadFile(copy), "Nameless", how.name));
      // A save of before kept no record of its version to hold the copy against.
      fs::remove(copies + "/ProjectVersion");

      std::string given;  // the nameless document's name, once it has one
      for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE("open " + std::to_string(cycle));
        OpenProject(project);
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        const std::vector<TFileUnit*> read = OfKind(k.kind);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[1]->GetName(), user);
        const std::string name = read[0]->GetName();
        EXPECT_EQ(name.rfind(std::string(k.word) + " ", 0), 0u) << name;
        EXPECT_NE(name, user);
        if (cycle == 1) given = name;
        EXPECT_EQ(name, given);
        SaveAndClose();
        if (HasFatalFailure()) return;
        EXPECT_FALSE(CopyHolding(copies, k.ext, NameElement(given)).empty());
        EXPECT_FALSE(CopyHolding(copies, k.ext, NameElement(user)).empty());
      }
    }
  }
}


namespace {

// A document of a project as the project's text names it.
struct Entry {
  std::uint8_t kind = DocumentKindNone;
  std::string file;  // its File text, empty for none
  std::string temp;  // its TempFile text
};

// The documents of a project text in the order it names them: its windows,
// then the factories of its factories window.
std::vector<Entry> EntriesOf(const std::string& text) {
  std::string version;
  TXMLToken head(std::string_view(text), version);
  TXMLComplexElement container("Root");
  std::string error;
  std::vector<Entry> entries;
  TDTDCompound* grammar = ProjectGrammarOfVersion(version);
  if (grammar == nullptr || !grammar->ReadTree(head, container, error)) {
    ADD_FAILURE() << version << " " << error;
    return entries;
  }
  const auto add = [&entries](TXMLItem* kindElement) {
    Entry entry;
    entry.kind = DocumentKindOfElement(kindElement->GetElement());
    for (TXMLItem* item = kindElement->GetFirstChild(); item != nullptr; item = item->next)
      (item->GetElement() == "File" ? entry.file : entry.temp) = item->GetText();
    entries.push_back(entry);
  };
  for (TXMLItem* item = container.GetFirstChild()->GetFirstChild(); item != nullptr; item = item->next) {
    if (item->GetElement() == "Window") add(item->GetFirstChild());
    if (item->GetElement() == "FactoriesWindow")
      for (TXMLItem* factory = item->GetFirstChild(); factory != nullptr && factory->GetElement() == "Factory";
           factory = factory->next)
        add(factory);
  }
  return entries;
}

// Whether a project file of the version holds documents of the kind.
bool Holds(const TProjectFileVersion& form, std::uint8_t kind) {
  return std::find(form.windowKinds.begin(), form.windowKinds.end(), kind) != form.windowKinds.end() ||
         (kind == DocumentKindFactory && form.factoriesWindow);
}

// Whether the version's file holds a Name for a document of the kind.
bool HoldsWindowName(const TProjectFileVersion& form, std::uint8_t kind) {
  return form.windowNames && !(kind == DocumentKindFactory && form.factoriesWindow);
}

// A project text as the version wrote it, of the entries, each with the Name
// its window holds (none where null or where the version has none).
std::string ProjectOfVersion(const TProjectFileVersion& form, const std::vector<Entry>& entries,
                             const std::vector<const char*>& windowNames) {
  const std::string place = "<Left>0</Left><Top>0</Top><Width>600</Width><Height>400</Height><Normal />";
  std::string windows;
  std::string factories;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const std::string element = ElementOfDocumentKind(entry.kind);
    const std::string files = "<" + element + ">" +
                              (entry.file.empty() ? "" : "<File>" + EscapeXMLText(entry.file) + "</File>") +
                              "<TempFile>" + entry.temp + "</TempFile></" + element + ">";
    if (entry.kind == DocumentKindFactory && form.factoriesWindow) {
      factories += files;
      continue;
    }
    const bool named = HoldsWindowName(form, entry.kind) && windowNames[i] != nullptr;
    windows += "<Window>" + files + (named ? "<Name>" + EscapeXMLText(windowNames[i]) + "</Name>" : "") + place +
               "</Window>\r\n";
  }
  std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE Project SYSTEM \"Project.dtd\">\r\n"
                     "\r\n<Project><Version>" + form.version + "</Version>";
  if (form.nameCounter) text += "<NoNameCounter>1</NoNameCounter>";
  text += "<Frame>" + place + "</Frame>";
  if (form.modelessDialogs) text += "<ModelessDialogs />";
  text += "\r\n" + windows;
  if (!factories.empty())
    text += "<FactoriesWindow>" + factories + place +
            "<View><ModeDrag /><TabIndex>0</TabIndex></View><MaxDepth>100</MaxDepth><CreateRuntimeForNode />"
            "<RndSeedValue>0</RndSeedValue></FactoriesWindow>\r\n";
  return text + "</Project>\r\n";
}

// The copy of an entry in a project's copies' folder (a wave's: its shadow file).
std::string CopyOf(const std::string& copies, const Entry& entry) {
  const char* ext = entry.kind == DocumentKindWave ? "bqw" : CopyExtension(entry.kind);
  return copies + "/" + savedCopyPrefix + entry.temp + "." + ext;
}

}  // namespace

TEST_F(ProjectReadNamesTest, TheNameStoredIsKeptInEveryVersionKindAndPlace) {
  // One document of every kind, saved by this version: its copy holds the marker.
  const std::string model = folder + "model.bqp";
  Choose({model});
  Trigger(act_ProjectNew);
  for (const Kind& k : Kinds()) {
    TFileUnit* document = Make(k.kind);
    ASSERT_NE(document, nullptr);
    document->SetName(std::string("Marker ") + k.word);
  }
  SaveAndClose();
  if (HasFatalFailure()) return;
  const std::vector<Entry> entries = EntriesOf(ReadFile(model));
  ASSERT_EQ(entries.size(), Kinds().size());

  enum Source { copy, window, bothEqual, bothDifferent, none };
  const struct {
    const char* what;
    Source source;
  } sources[] = {
      {"in the copy", copy},
      {"in the window", window},
      {"the same in both", bothEqual},
      {"another in each", bothDifferent},
      {"nowhere", none},
  };
  for (const TProjectFileVersion& form : ProjectFileVersions()) {
    for (const auto& s : sources) {
      SCOPED_TRACE("version " + form.version + ", the name " + s.what);
      // The kinds the version holds with a place for the source.
      std::vector<std::uint8_t> kinds;
      for (const Kind& k : Kinds()) {
        const bool windowNeeded = s.source == window || s.source == bothEqual || s.source == bothDifferent;
        if (Holds(form, k.kind) && (!windowNeeded || HoldsWindowName(form, k.kind))) kinds.push_back(k.kind);
      }
      if (kinds.empty()) continue;
      const std::string tag = "v" + form.version + "-" + std::to_string(s.source);
      const std::string project = folder + tag + ".bqp";
      const std::string copies = folder + tag + "TempSaveFiles";
      fs::create_directories(copies);
      std::vector<Entry> cell;  // the documents of the kinds
      std::vector<std::string> inWindows;  // the Name each window holds, empty for none
      std::map<std::uint8_t, std::string> expected;
      for (const Entry& entry : entries) {
        if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end()) continue;
        cell.push_back(entry);
        const std::string word = KindOf(entry.kind).word;
        // The name the open gives ("Music 1"), and a user's.
        const std::string given = word + " 1";
        const std::string song = word + " song";
        const bool inCopy = s.source == copy || s.source == bothEqual || s.source == bothDifferent;
        const bool inWindow = s.source == window || s.source == bothEqual || s.source == bothDifferent;
        const std::string tune = word + " tune";
        inWindows.push_back(s.source == window ? given : s.source == bothDifferent ? tune : inWindow ? song : "");
        // The window's name where it holds one (the name the window showed),
        // else the copy's, else the one the open gives.
        expected[entry.kind] = inWindow ? inWindows.back() : inCopy ? song : given;
        WriteText(CopyOf(copies, entry),
                  WithName(ReadFile(CopyOf(folder + "modelTempSaveFiles", entry)), std::string("Marker ") + word,
                           inCopy ? song.c_str() : nullptr));
      }
      std::vector<const char*> windowNames;
      for (const std::string& name : inWindows) windowNames.push_back(name.empty() ? nullptr : name.c_str());
      WriteText(project, ProjectOfVersion(form, cell, windowNames));

      for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE("open " + std::to_string(cycle));
        OpenProject(project);
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        for (const auto& [kind, name] : expected) {
          SCOPED_TRACE(KindOf(kind).word);
          const std::vector<TFileUnit*> read = OfKind(kind);
          ASSERT_EQ(read.size(), 1u);
          EXPECT_EQ(read[0]->GetName(), name);
          // What a table cell or a factory's wave input looks its wave up by.
          if (kind == DocumentKindWave) EXPECT_EQ(FactoryMainWindow().FindWaveDocument(name), read[0]);
        }
        SaveAndClose();
        if (HasFatalFailure()) return;
        for (const auto& [kind, name] : expected)
          EXPECT_FALSE(CopyHolding(copies, KindOf(kind).ext, NameElement(name)).empty()) << name;
      }
    }
  }
}

// Three music documents whose names clash, stored in their copies or (in
// versions before 10.0) in their windows: the second "X" takes a name that
// neither "X" nor the user's "X_" has.
TEST_F(ProjectReadNamesTest, OnlyAClashTakesAnotherNameAndNoneTheReadStores) {
  const std::string model = folder + "clash.bqp";
  Choose({model});
  Trigger(act_ProjectNew);
  for (const char* marker : {"Marker 1", "Marker 2", "Marker 3"}) {
    TFileUnit* document = Make(DocumentKindMusic);
    ASSERT_NE(document, nullptr);
    document->SetName(marker);
  }
  SaveAndClose();
  if (HasFatalFailure()) return;
  const std::vector<Entry> entries = EntriesOf(ReadFile(model));
  ASSERT_EQ(entries.size(), 3u);
  const std::vector<const char*> names = {"X", "X", "X_"};
  for (const TProjectFileVersion& form : ProjectFileVersions()) {
    for (const bool inWindows : {false, true}) {
      if (inWindows && !form.windowNames) continue;
      SCOPED_TRACE("version " + form.version + (inWindows ? ", in the windows" : ", in the copies"));
      const std::string tag = "clash" + form.version + (inWindows ? "w" : "c");
      const std::string project = folder + tag + ".bqp";
      const std::string copies = folder + tag + "TempSaveFiles";
      fs::create_directories(copies);
      for (std::size_t i = 0; i < entries.size(); ++i)
        WriteText(CopyOf(copies, entries[i]), WithName(ReadFile(CopyOf(folder + "clashTempSaveFiles", entries[i])),
                                                       "Marker " + std::to_string(i + 1),
                                                       inWindows ? nullptr : names[i]));
      WriteText(project, ProjectOfVersion(form, entries, inWindows ? names : std::vector<const char*>(3, nullptr)));
      for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE("open " + std::to_string(cycle));
        OpenProject(project);
        // A window's Name that another document bears is told.
        if (inWindows && cycle == 1) {
          ASSERT_EQ(Boxes().size(), 1u);
          EXPECT_EQ(Boxes()[0], "Error|When opening file \"" + CopyOf(copies, entries[1]) +
                                    "\" from project, a window with name \"X\" already exists");
        } else {
          EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        }
        boxes.boxes.clear();
        std::vector<std::string> read;
        for (TFileUnit* document : OfKind(DocumentKindMusic)) read.push_back(document->GetName());
        EXPECT_EQ(read, (std::vector<std::string>{"X", "X__", "X_"}));
        SaveAndClose();
        if (HasFatalFailure()) return;
      }
    }
  }
}
