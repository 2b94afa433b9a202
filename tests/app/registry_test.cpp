// The document registry: search order, exact names, unique names, the
// underscore rule, the name check with its box, and the list fillers.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/DocumentRegistry.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"
#include "tests/support/recording_sink.h"

namespace {

struct Registry {
  Registry() : registry(&area, &closing) {}
  TFileUnit* Open(TFileUnit* document) {
    OpenTestWindow(&area, document);
    return document;
  }
  QMdiArea area;
  TMDIChildBrumaphon* closing = nullptr;
  TDocumentRegistry registry;
};

std::vector<std::string> Names(const std::function<int(const TAddItem&)>& fill, int* count = nullptr) {
  std::vector<std::string> names;
  const int n = fill([&names](const std::string& text, void*) { names.push_back(text); });
  if (count) *count = n;
  return names;
}

}  // namespace

TEST(DocumentRegistry, SearchRunsFromTheNewestWindowAndSkipsTheClosingOne) {
  Registry r;
  TFileUnit* older = r.Open(new TestWaveDoc("Same"));
  TFileUnit* newer = r.Open(new TestListDoc(DocumentKindTable, "Same"));
  EXPECT_EQ(r.registry.FindDocumentByName("Same"), newer);
  // The newest has another kind: a wave search finds nothing, though an older wave has the name.
  EXPECT_EQ(r.registry.FindWaveDocument("Same"), nullptr);
  EXPECT_EQ(r.registry.FindTableDocument("Same"), newer);
  EXPECT_EQ(r.registry.FindDocumentByName("same"), nullptr);
  EXPECT_EQ(r.registry.FindDocumentByName("Same "), nullptr);
  r.closing = dynamic_cast<TMDIChildBrumaphon*>(newer->Window);
  EXPECT_EQ(r.registry.FindDocumentByName("Same"), older);
  EXPECT_EQ(r.registry.FindWaveDocument("Same"), older);
  // Unnamed documents take part like the others.
  TFileUnit* unnamed = r.Open(new TestMusicDoc(""));
  EXPECT_EQ(r.registry.FindDocumentByName(""), unnamed);
}

TEST(DocumentRegistry, FactoriesAreSearchedAfterTheWindows) {
  Registry r;
  TestListDoc factory(DocumentKindFactory, "Factory 1");
  r.registry.Factories = [&factory] { return std::vector<TFileUnit*>{&factory}; };
  EXPECT_EQ(r.registry.FindFactoryDocument("Factory 1"), &factory);
  // A factory named Factory 1 blocks that name for a document of any kind.
  EXPECT_EQ(r.registry.MakeUniqueDocumentName("Factory", ""), "Factory 2");
  TFileUnit* window = r.Open(new TestListDoc(DocumentKindTable, "Factory 1"));
  EXPECT_EQ(r.registry.FindDocumentByName("Factory 1"), window);
  EXPECT_EQ(r.registry.FindFactoryDocument("Factory 1"), nullptr);
}

TEST(DocumentRegistry, UniqueNames) {
  Registry r;
  EXPECT_EQ(r.registry.MakeUniqueDocumentName("Wave", ""), "Wave 1");
  r.Open(new TestWaveDoc("Wave 1"));
  r.Open(new TestWaveDoc("Wave 3"));
  EXPECT_EQ(r.registry.MakeUniqueDocumentName("Wave", ""), "Wave 2");
  EXPECT_EQ(r.registry.MakeUniqueDocumentName("Wave", "of Sine"), "Wave 1 of Sine");
  EXPECT_EQ(r.registry.MakeUniqueDocumentNameFrom("Mix"), "Mix");
  EXPECT_EQ(r.registry.MakeUniqueDocumentNameFrom("Wave 1"), "Wave 1 1");
  r.Open(new TestWaveDoc("Mix"));
  r.Open(new TestWaveDoc("Mix_"));
  bool changed = false;
  EXPECT_EQ(r.registry.MakeNameUniqueByUnderscore("Mix", changed), "Mix__");
  EXPECT_TRUE(changed);
  EXPECT_EQ(r.registry.MakeNameUniqueByUnderscore("Fresh", changed), "Fresh");
  EXPECT_FALSE(changed);
  EXPECT_EQ(UniqueNameKindWord(DocumentKindPlayerSet), "Players");
  // A closing window's name is free again at once.
  r.closing = dynamic_cast<TMDIChildBrumaphon*>(r.registry.FindDocumentByName("Wave 1")->Window);
  EXPECT_EQ(r.registry.MakeUniqueDocumentName("Wave", ""), "Wave 1");
}

TEST(DocumentRegistry, OnlyTheExactCandidateBlocksANumberOrAnUnderscore) {
  struct Case {
    std::vector<std::string> open;  // the names of the open documents
    const char* kind;
    const char* suffix;
    const char* unique;  // MakeUniqueDocumentName
  };
  const Case cases[] = {
      {{"Wave 01", "Wave 1 of Sine", "Wave1", "wave 1", "Wave  1", "Wave 1 "}, "Wave", "", "Wave 1"},
      {{"Wave 1", "Wave 2 of Sine"}, "Wave", "of Sine", "Wave 1 of Sine"},
      {{"Wave 1 of Sine", "Wave 2 of Sine", "Wave 3 of Sinus"}, "Wave", "of Sine", "Wave 3 of Sine"},
      {{"Wave 2", "Wave 1", "Wave 99999999999", "Wave 4"}, "Wave", "", "Wave 3"},
      {{"Wave kanaal 2 1", "Wave kanaal 12 1"}, "Wave kanaal 2", "", "Wave kanaal 2 2"},
  };
  for (const Case& c : cases) {
    Registry r;
    for (const std::string& name : c.open) r.Open(new TestWaveDoc(name));
    EXPECT_EQ(r.registry.MakeUniqueDocumentName(c.kind, c.suffix), c.unique) << c.unique;
  }
  Registry r;
  for (const char* name : {"Mix", "Mix_", "Mix___", "Mix_x", "Mi", "_Mix_"}) r.Open(new TestWaveDoc(name));
  TestListDoc factory(DocumentKindFactory, "Mix__");
  r.registry.Factories = [&factory] { return std::vector<TFileUnit*>{&factory}; };
  bool changed = false;
  EXPECT_EQ(r.registry.MakeNameUniqueByUnderscore("Mix", changed), "Mix____");
  EXPECT_TRUE(changed);
  EXPECT_EQ(r.registry.MakeNameUniqueByUnderscore("Mix_x", changed), "Mix_x_");
  EXPECT_EQ(r.registry.MakeNameUniqueByUnderscore("M", changed), "M");
  EXPECT_FALSE(changed);
}

// The one rule for the name of a document read from its file. Open: "Music
// 2" and the holder of the name stored, "Music 1" (a window's document or a
// factory). The holder gives the name up (and takes another given name) only
// while a project is read and only when the program gave it (its file stored
// none, or another's name); a document's own name (it is open already, or it
// takes the place of one that is) never counts against it.
TEST(DocumentRegistry, TheNameStoredIsKeptUnlessAnotherBearsItForGood) {
  enum Reader { fresh, open, reverting };
  const struct {
    const char* what;
    bool readingProject;
    bool givenAtOpen;      // the holder's name is the program's
    const char* givenFor;  // ... made from this name another bore; null: of its kind
    bool factory;          // the holder is a factory of the factories window
    Reader reader;         // a new document, one open already, or one that takes another's place
    const char* own;       // the name of the reader open, or of the one it replaces
    bool ownGiven;         // ... given by the program
    const char* stored;
    const char* taken;   // the reader's name afterwards
    bool clash;
    const char* holder;  // the holder's name afterwards
  } cases[] = {
      {"a project's read, the holder opened nameless", true, true, nullptr, false, fresh, nullptr, false, "Music 1",
       "Music 1", false, "Music 3"},
      {"a project's read, a factory opened nameless", true, true, nullptr, true, fresh, nullptr, false, "Music 1",
       "Music 1", false, "Factory 1"},
      {"a project's read, the holder named by its file or its user", true, false, nullptr, false, fresh, nullptr,
       false, "Music 1", "Music 1_", true, "Music 1"},
      {"an open of its own, the holder opened nameless", false, true, nullptr, false, fresh, nullptr, false,
       "Music 1", "Music 1_", true, "Music 1"},
      {"a project's read, the holder named so for a clash of Music 2", true, true, "Music 2", false, fresh, nullptr,
       false, "Music 1", "Music 1", false, "Music 2_"},
      {"the reader open under the name stored", true, false, nullptr, false, open, "Tune", false, "Tune", "Tune",
       false, "Music 1"},
      {"the reader open under Music 1_ given as Music 1 was taken", false, false, nullptr, false, open, "Music 1_",
       true, "Music 1", "Music 1_", true, "Music 1"},
      {"a Revert of Music 1_ given as Music 1 was taken", false, false, nullptr, false, reverting, "Music 1_", true,
       "Music 1", "Music 1_", true, "Music 1"},
      {"a Revert of a document the user named", false, false, nullptr, false, reverting, "Mine", false, "Music 1",
       "Mine", true, "Music 1"},
      {"a Revert whose file's name is free", false, false, nullptr, false, reverting, "Mine", false, "Tune", "Tune",
       false, "Music 1"},
      {"a Revert whose file stores no name", false, false, nullptr, false, reverting, "Music 1_", true, "\x01",
       "Music 1_", false, "Music 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Registry r;
    r.Open(new TestMusicDoc("Music 2"));
    TestListDoc factory(DocumentKindFactory, "Music 1");
    TFileUnit* holder = &factory;
    if (c.factory) {
      r.registry.Factories = [&factory] { return std::vector<TFileUnit*>{&factory}; };
    } else {
      holder = r.Open(new TestMusicDoc("Music 1"));
    }
    holder->NameGivenAtOpen = c.givenAtOpen ? 1 : 0;
    holder->NameGivenFor = c.givenFor != nullptr ? c.givenFor : "";
    r.registry.ReadingProject = c.readingProject;
    TFileUnit* own = c.reader == fresh ? nullptr : r.Open(new TestMusicDoc(c.own));
    if (own != nullptr) {
      own->NameGivenAtOpen = c.ownGiven ? 1 : 0;
      own->NameGivenFor = c.ownGiven ? "Music 1" : "";
    }
    TestMusicDoc reverted(c.reader == reverting ? c.own : "Music 4");
    TFileUnit& reader = c.reader == open ? *own : reverted;
    EXPECT_EQ(r.registry.NameReadDocument(reader, c.stored, c.reader == reverting ? own : nullptr), c.clash);
    EXPECT_EQ(reader.GetName(), c.taken);
    EXPECT_EQ(holder->GetName(), c.holder);
    // Still of the program's giving: a later read may claim its new name too.
    EXPECT_EQ(holder->NameGivenAtOpen, c.givenAtOpen ? 1 : 0);
  }
}

// The names are kept as windows come and go and as documents are renamed:
// after every step the searches and the free names are those of the windows
// open then, under their names then.
TEST(DocumentRegistry, TheNamesFollowEveryOpenCloseAndRename) {
  const auto r = std::make_unique<Registry>();
  std::map<std::string, TFileUnit*> docs;
  const auto open = [&](const char* tag, const char* name) { docs[tag] = r->Open(new TestMusicDoc(name)); };
  const auto child = [&](const char* tag) { return dynamic_cast<TMDIChildBrumaphon*>(docs[tag]->Window); };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::pair<const char*, const char*>> found;  // a name and the tag of the document found ("" none)
    const char* unique;     // MakeUniqueDocumentName("Music", "")
    const char* underscored;  // MakeNameUniqueByUnderscore("Mix")
  };
  const Step steps[] = {
      {"two opened", [&] { open("a", "Music 1"); open("b", "Music 2"); },
       {{"Music 1", "a"}, {"Music 2", "b"}, {"Mix", ""}}, "Music 3", "Mix"},
      {"the newer renamed", [&] { docs["b"]->SetName("Mix"); },
       {{"Music 2", ""}, {"Mix", "b"}}, "Music 2", "Mix_"},
      {"a third opened under the name the second left", [&] { open("c", "Music 2"); },
       {{"Music 2", "c"}, {"Mix", "b"}}, "Music 3", "Mix_"},
      {"the first closed",
       [&] {
         CloseTestWindow(&r->area, child("a"));
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       },
       {{"Music 1", ""}, {"Music 2", "c"}}, "Music 1", "Mix_"},
      {"the third renamed to the second's name: the newer is found",
       [&] { docs["c"]->SetName("Mix"); }, {{"Mix", "c"}, {"Music 2", ""}}, "Music 1", "Mix_"},
      {"the second's window takes another document",
       [&] {
         TFileUnit* old = docs["b"];
         TMDIChildBrumaphon* window = child("b");
         docs["b"] = new TestMusicDoc("Music 1");
         window->SetDocument(docs["b"]);
         delete old;
       },
       {{"Music 1", "b"}, {"Mix", "c"}}, "Music 2", "Mix_"},
      {"the newest closing", [&] { r->closing = child("c"); }, {{"Mix", ""}, {"Music 1", "b"}}, "Music 2", "Mix"},
      {"its close given up", [&] { r->closing = nullptr; }, {{"Mix", "c"}}, "Music 2", "Mix_"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    for (const auto& [name, tag] : step.found)
      EXPECT_EQ(r->registry.FindDocumentByName(name), *tag ? docs[tag] : nullptr) << name;
    EXPECT_EQ(r->registry.MakeUniqueDocumentName("Music", ""), step.unique);
    bool changed = false;
    EXPECT_EQ(r->registry.MakeNameUniqueByUnderscore("Mix", changed), step.underscored);
  }
  // A registry made over the windows open finds them too.
  TDocumentRegistry later(&r->area, &r->closing);
  EXPECT_EQ(later.FindDocumentByName("Mix"), docs["c"]);
  EXPECT_EQ(later.FindDocumentByName("Music 1"), docs["b"]);
  EXPECT_EQ(later.MakeUniqueDocumentName("Music", ""), "Music 2");
}

TEST(DocumentRegistry, NameCheck) {
  Registry r;
  RecordingSink sink;
  TFileUnit* a = r.Open(new TestWaveDoc("A"));
  TFileUnit* b = r.Open(new TestWaveDoc("B"));
  r.Open(new TestWaveDoc(""));
  EXPECT_TRUE(r.registry.CheckDocumentNameFree("A", a));
  EXPECT_TRUE(r.registry.CheckDocumentNameFree("", b));
  EXPECT_TRUE(r.registry.CheckDocumentNameFree("C", b));
  EXPECT_TRUE(sink.messages().empty());
  EXPECT_FALSE(r.registry.CheckDocumentNameFree("A", b));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "A window with name \"A\" already exists.");
  EXPECT_EQ(sink.messages()[0].caption, "Error");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
}

TEST(DocumentRegistry, Fillers) {
  Registry r;
  TFileUnit* mono1 = r.Open(new TestWaveDoc("Mono 1"));
  r.Open(new TestWaveDoc("Stereo 1", 2));
  r.Open(new TestWaveDoc("", 1));
  r.Open(new TestWaveDoc("Mono 2"));
  r.Open(new TestListDoc(DocumentKindPlayerSet, "Players 1"));
  r.Open(new TestListDoc(DocumentKindPlayerSet, ""));
  r.Open(new TestListDoc(DocumentKindTable, "Table 1"));
  r.Open(new TestListDoc(DocumentKindTable, "Table 2"));
  TFileUnit* active = nullptr;
  r.registry.ActiveWaveDocument = [&active] { return active; };
  int count = 0;
  using V = std::vector<std::string>;
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWaveList(add, 0); }, &count),
            (V{"Mono 2", "Stereo 1", "Mono 1"}));
  EXPECT_EQ(count, 3);
  // No active wave window (a music window is active): nothing is left out.
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWaveList(add, 2); }), (V{"Mono 2", "Mono 1"}));
  active = mono1;
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWaveList(add, 1); }), (V{"Mono 2", "Stereo 1"}));
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWaveList(add, 2); }), (V{"Mono 2"}));
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWaveList(add, 3); }), (V{"Stereo 1"}));
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWithPlayersNames(add); }), (V{"Players 1"}));
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWithTableNames(add); }),
            (V{"Table 2", "Table 1"}));
  EXPECT_EQ(Names([&](const TAddItem& add) { return r.registry.FillWithTableNamesExcept(add, "Table 2"); }),
            (V{"Table 1"}));
  // The object of each item is its document.
  std::vector<void*> objects;
  r.registry.FillWaveList([&objects](const std::string&, void* o) { objects.push_back(o); }, 0);
  EXPECT_EQ(objects.back(), mono1);
}
