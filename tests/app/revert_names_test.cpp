// Revert reads a document's file again, in every kind with names, and keeps
// the name its window shows: two files that store "Tune" open as "Tune" and
// "Tune_", and a Revert leaves each its own (never both "Tune", never
// "Tune__"); a name the user gave stays where the file's name is another
// document's; the file's name is taken once it is free. No box.
#include <QMdiSubWindow>
#include <filesystem>

#include "factory/unitTable.h"
#include "tests/app/read_names_fixture.h"

namespace {

namespace fs = std::filesystem;

class RevertNamesTest : public ReadNamesTest {
 protected:
  // Saves the document to path as the user does (a wave with its shadow file).
  void SaveAs(TFileUnit* document, const std::string& path) {
    Choose({path});
    switch (document->DocumentKind) {
      case DocumentKindWave: form.SaveWaveDocumentAs(dynamic_cast<TUnitWave*>(document)); break;
      case DocumentKindMusic: form.SaveMusicDocumentAs(dynamic_cast<TUnitMuz*>(document)); break;
      case DocumentKindPlayerSet: form.SavePlayersDocumentAs(document); break;
      case DocumentKindTable: form.SaveTableDocumentAs(document); break;
      case DocumentKindFactory:
        TFormFactories::Instance()->SaveFactoryAs(dynamic_cast<TUnitSountory*>(document));
        break;
      default: break;
    }
  }

  TFileUnit* Open(std::uint8_t kind, const std::string& path) {
    switch (kind) {
      case DocumentKindWave: form.OpenWaveFile(path); return form.GetActiveUnitWave();
      case DocumentKindMusic: return form.OpenMusicFile(path);
      case DocumentKindPlayerSet: return form.OpenPlayersFile(path);
      case DocumentKindTable: return form.OpenTableFile(path);
      case DocumentKindFactory: return form.OpenFactoryFile(path);
      default: return nullptr;
    }
  }

  // The user's Revert of the document, changed since it was read: its window
  // made the active one (a factory: shown in the factories window).
  void Revert(TFileUnit* document) {
    if (auto* factory = dynamic_cast<TUnitSountory*>(document)) {
      factory->SetModified();
      TFormFactories::Instance()->ShowFactory(factory);
      TFormFactories::Instance()->FileRevertExecute();
      return;
    }
    if (auto* wave = dynamic_cast<TUnitWave*>(document)) wave->SetChanged();
    if (auto* music = dynamic_cast<TUnitMuz*>(document)) music->SetChanged();
    if (auto* players = dynamic_cast<TUnitPlayers*>(document)) players->SetModified();
    if (auto* table = dynamic_cast<TUnitTable*>(document)) table->SetModified();
    form.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(
        dynamic_cast<TMDIChildBrumaphon*>(document->Window)->parentWidget()));
    Trigger(act_FileRevert);
  }

  // Whether the document after a Revert is the one before read again: a new
  // document (a wave: the same, unchanged now).
  static bool ReadAgain(TFileUnit* before, TFileUnit* after) {
    if (auto* wave = dynamic_cast<TUnitWave*>(after)) return after == before && !wave->NeedsSave();
    return after != before;
  }

  std::vector<std::string> NamesOf(std::uint8_t kind) {
    std::vector<std::string> names;
    for (TFileUnit* document : OfKind(kind)) names.push_back(document->GetName());
    return names;
  }
};

}  // namespace

TEST_F(RevertNamesTest, RevertKeepsTheNameTheWindowShows) {
  using V = std::vector<std::string>;
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.word);
    const std::string project = folder + "revert" + k.word + ".bqp";
    Choose({project});
    Trigger(act_ProjectNew);
    // Two files that store "Tune", byte for byte the same.
    TFileUnit* made = Make(k.kind);
    ASSERT_NE(made, nullptr);
    made->SetName("Tune");
    const std::string ext = k.kind == DocumentKindWave ? "wav" : k.ext;
    const std::string first = folder + k.word + "1." + ext;
    const std::string second = folder + k.word + "2." + ext;
    SaveAs(made, first);
    fs::copy_file(first, second);
    if (k.kind == DocumentKindWave) fs::copy_file(folder + k.word + "1.bqw", folder + k.word + "2.bqw");
    Trigger(act_ProjectClose);
    Spin(10);
    ASSERT_EQ(Windows(), 0);

    Choose({project});
    Trigger(act_ProjectNew);
    ASSERT_NE(Open(k.kind, first), nullptr);
    ASSERT_NE(Open(k.kind, second), nullptr);
    Spin(10);
    ASSERT_EQ(NamesOf(k.kind), (V{"Tune", "Tune_"}));
    // The factory's open says that the second's name is not its file's.
    if (k.kind == DocumentKindFactory) {
      ASSERT_EQ(Boxes().size(), 1u);
      boxes.boxes.clear();
    }
    const struct {
      const char* what;
      int reverted;      // which of the two
      const char* user;  // the name the user gives it first; null none
      V names;           // afterwards
    } rows[] = {
        {"the second, named Tune_ as Tune was taken", 1, nullptr, {"Tune", "Tune_"}},
        {"the first", 0, nullptr, {"Tune", "Tune_"}},
        {"the second again", 1, nullptr, {"Tune", "Tune_"}},
        {"the second, renamed by the user", 1, "Mine", {"Tune", "Mine"}},
        {"the first, renamed by the user: its file's name is free", 0, "Other", {"Tune", "Mine"}},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      TFileUnit* document = OfKind(k.kind)[row.reverted];
      if (row.user != nullptr) document->SetName(row.user);
      Revert(document);
      Spin(5);
      EXPECT_EQ(NamesOf(k.kind), row.names);
      EXPECT_TRUE(ReadAgain(document, OfKind(k.kind)[row.reverted]));
      EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
      boxes.boxes.clear();
    }
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_EQ(Windows(), 0);
    EXPECT_TRUE(questions.questions.empty()) << questions.questions[0].text;
  }
}
