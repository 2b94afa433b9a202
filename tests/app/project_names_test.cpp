// Project files given by names that are no plain file, on the command line of
// the real main window: a link that leads nowhere or round in a circle says
// that the file cannot be opened and why (no question about a read-only
// project); a name holding a byte no text holds opens, as the name is the
// system's bytes; a link to a project elsewhere opens with its documents and
// is saved through, the link staying a link and its copies beside the file
// it leads to.
#include <filesystem>
#include <functional>

#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"

namespace {

namespace fs = std::filesystem;

class ProjectNamesTest : public WaveDocumentsTest {
 protected:
  ~ProjectNamesTest() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
  // A project with one new music document, saved and closed.
  void SaveProject(const std::string& file) {
    boxes.boxes.clear();
    Choose({file});
    Trigger(act_ProjectNew);
    form.FileNewMuzExecute();
    Trigger(act_ProjectClose);
    Spin(10);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  }
};

}  // namespace

TEST_F(ProjectNamesTest, ALinkThatLeadsNowhereSaysSoAndAnyNameOfTheSystemOpens) {
  const std::string cannotOpen = "File Error|Cannot read the file: \"%\": cannot open file: ";
  const struct {
    const char* what;
    std::function<std::string()> make;  // the name given on the command line
    std::string box;                    // the one box, "%" for the name; empty: none, the project opens
    std::function<void()> after;        // what holds once the project opened was closed again
  } cases[] = {
      {"a link that leads nowhere",
       [&] {
         fs::create_symlink(folder + "nowhere.bqp", folder + "dangling.bqp");
         return folder + "dangling.bqp";
       },
       cannotOpen + "it is a symbolic link to a file that is not there.", [] {}},
      {"links that lead round in a circle",
       [&] {
         fs::create_symlink(folder + "loop2.bqp", folder + "loop.bqp");
         fs::create_symlink(folder + "loop.bqp", folder + "loop2.bqp");
         return folder + "loop.bqp";
       },
       cannotOpen + "it is a symbolic link that leads round in a circle.", [] {}},
      {"a name with a byte no text holds",
       [&] {
         SaveProject(folder + "song\xff.bqp");
         return folder + "song\xff.bqp";
       },
       "",
       [&] { EXPECT_TRUE(fs::exists(folder + "song\xffTempSaveFiles/savedProjectWindowFile0.bqm")); }},
      {"a link to a project in another folder",
       [&] {
         fs::create_directories(folder + "real");
         SaveProject(folder + "real/song.bqp");
         fs::create_symlink(folder + "real/song.bqp", folder + "link.bqp");
         return folder + "link.bqp";
       },
       "",
       [&] {
         EXPECT_TRUE(fs::is_symlink(folder + "link.bqp"));
         EXPECT_FALSE(fs::exists(folder + "linkTempSaveFiles"));
         EXPECT_FALSE(fs::exists(folder + "songTempSaveFiles"));
         EXPECT_TRUE(fs::exists(folder + "real/songTempSaveFiles/savedProjectWindowFile0.bqm"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = c.make();
    boxes.boxes.clear();
    questions.questions.clear();
    form.OpenFileByExtension(name);
    Spin(10);
    EXPECT_TRUE(questions.questions.empty()) << questions.questions[0].text;
    if (!c.box.empty()) {
      std::string box = c.box;
      box.replace(box.find('%'), 1, name);
      EXPECT_EQ(Boxes(), std::vector<std::string>{box});
      EXPECT_FALSE(ProjectManager->IsProjectOpen());
      continue;
    }
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_EQ(ProjectManager->GetWriteFileName(), name);
    EXPECT_EQ(Windows(), 1);
    // Changed by the read from its copy, the music is saved again at the close.
    Trigger(act_ProjectClose);
    Spin(10);
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    EXPECT_FALSE(ProjectManager->IsProjectOpen());
    c.after();
  }
}
