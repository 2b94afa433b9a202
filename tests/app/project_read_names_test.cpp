// The names of a project's documents over two opens and saves, in every kind
// with names: a document whose copy holds no name of its own (its Name left
// out, or of control characters alone, as files of earlier versions hold it)
// is read before one the user named as the program names a new one ("Music 1"
// and so on). The name the user gave stays; the nameless document takes a
// free name of its own, which the save writes and the next open keeps. No box.
#include <filesystem>
#include <functional>

#include "factory/ui/FormSountories.h"
#include "foundation/Files/xmlescape.h"
#include "tests/app/every_kind_fixture.h"

namespace {

namespace fs = std::filesystem;

class ProjectReadNamesTest : public EveryKindTest {
 protected:
  ~ProjectReadNamesTest() override {
    if (TFormFactories* window = TFormFactories::Instance()) window->ResetRuntime();
  }

  // The open documents of the kind in the order the project read them.
  std::vector<TFileUnit*> OfKind(std::uint8_t kind) {
    std::vector<TFileUnit*> documents;
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children())
      if (child->Document != nullptr && child->Document->DocumentKind == kind) documents.push_back(child->Document);
    if (kind == DocumentKindFactory && TFormFactories::Instance() != nullptr)
      for (TUnitSountory* factory : TFormFactories::Instance()->GetFactories()) documents.push_back(factory);
    return documents;
  }

  // The project's copy (extension ext) that holds text; empty when none does.
  std::string CopyHolding(const std::string& copies, const std::string& ext, const std::string& text) {
    for (const auto& entry : fs::directory_iterator(copies)) {
      const std::string path = entry.path().string();
      if (entry.path().extension() == "." + ext && ReadFile(path).find(text) != std::string::npos) return path;
    }
    return std::string();
  }

  // The Name element of a document so named, as the writers write it.
  static std::string NameElement(const std::string& name) { return "<Name>" + EscapeXMLText(name) + "</Name>"; }

  // Saves and closes the project; no box, no question.
  void SaveAndClose() {
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_TRUE(questions.questions.empty()) << questions.questions[0].text;
    EXPECT_EQ(Windows(), 0);
  }
};

}  // namespace

TEST_F(ProjectReadNamesTest, AUsersNameStaysAndANamelessDocumentTakesAFreeNameOfItsOwnThatIsSaved) {
  struct Kind {
    const char* word;  // of the names the program gives
    std::uint8_t kind;
    const char* ext;  // of the copy that holds the name
    std::function<TFileUnit*()> make;  // a new document, as the user makes it
  };
  int waves = 0;
  const Kind kinds[] = {
      {"Wave", DocumentKindWave, "bqw",
       [&]() -> TFileUnit* {
         form.OpenWaveFile(WriteWave("take" + std::to_string(++waves) + ".wav", 1, 100));
         return form.GetActiveUnitWave();
       }},
      {"Music", DocumentKindMusic, "bqm",
       [&] {
         Trigger(act_FileNewMuz);
         return form.ActionSet->GetActiveUnitMuz();
       }},
      {"Players", DocumentKindPlayerSet, "bqy",
       [&] {
         Trigger(act_FileNewPlay);
         return form.ActionSet->GetActiveUnitPlayers();
       }},
      {"Table", DocumentKindTable, "bqt",
       [&] {
         Trigger(act_FileNewTab);
         return form.ActionSet->GetActiveUnitTable();
       }},
      {"Factory", DocumentKindFactory, "bqf",
       [&]() -> TFileUnit* {
         Trigger(act_FileNewFactory);
         return TFormFactories::Instance() != nullptr ? TFormFactories::Instance()->GetCurrentFactory() : nullptr;
       }},
  };
  const struct {
    const char* what;
    const char* name;  // what the copy holds for the Name element; null: none
  } nameless[] = {
      {"Name left out", nullptr},
      {"Name of control characters alone", "<Name>\x1b\x0c</Name>"},
  };
  int n = 0;
  for (const Kind& k : kinds) {
    for (const auto& how : nameless) {
      SCOPED_TRACE(std::string(k.word) + ", " + how.what);
      const std::string project = folder + "names" + std::to_string(++n) + ".bqp";
      const std::string user = std::string(k.word) + " 1";
      // The nameless one first: the project reads it first.
      Choose({project});
      Trigger(act_ProjectNew);
      TFileUnit* first = k.make();
      ASSERT_NE(first, nullptr);
      first->SetName("Nameless");
      TFileUnit* named = k.make();
      ASSERT_NE(named, nullptr);
      named->SetName(user);
      SaveAndClose();
      if (HasFatalFailure()) return;
      // The nameless one's copy as a file of before holds it.
      const std::string copies = folder + "names" + std::to_string(n) + "TempSaveFiles";
      const std::string copy = CopyHolding(copies, k.ext, "<Name>Nameless</Name>");
      ASSERT_FALSE(copy.empty());
      std::string text = ReadFile(copy);
      const std::size_t at = text.find("<Name>Nameless</Name>");
      const std::size_t line = text.rfind('\n', at) + 1;
      const std::size_t end = text.find('\n', at) + 1;
      text.replace(line, end - line, how.name != nullptr ? text.substr(line, at - line) + how.name + "\r\n" : "");
      WriteText(copy, text);
      // A save of before kept no record of its version to hold the copy against.
      fs::remove(copies + "/ProjectVersion");

      std::string given;  // the nameless document's name, once it has one
      for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE("open " + std::to_string(cycle));
        boxes.boxes.clear();
        Choose({project});
        Trigger(act_ProjectOpen);
        Spin(10);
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
