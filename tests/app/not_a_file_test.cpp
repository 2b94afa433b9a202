// A device, a pipe without a writer or a folder named as a document, in the
// real main window: every open command, the text-file road of the wave open
// command, the MIDI import, a project file and a project's own document. Each
// refuses at once with what the thing is; none reads without end or waits.
#include <algorithm>
#include <functional>

#include "music/unitmuz.h"
#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/not_a_file.h"

namespace {

class NotAFileTest : public WaveDocumentsTest {
 protected:
  ~NotAFileTest() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }

  // A project in the folder whose one music document is read from its own file "song.bqm" (the
  // project's copy of it is left out).
  std::string ProjectWithMusicFile() {
    const std::string song = folder + "song.bqm";
    form.FileNewMuzExecute();
    auto* made = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveUnitMuz());
    EXPECT_TRUE(made != nullptr && made->SaveToFile(song));
    form.MdiArea->closeAllSubWindows();
    Spin(10);
    const std::string project = folder + "songs.bqp";
    Choose({project});
    Trigger(act_ProjectNew);
    EXPECT_NE(form.OpenMusicFile(song), nullptr);
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Spin(10);
    std::string text = ReadFile(project);
    const std::size_t copy = text.find("<TempFile>");
    if (copy != std::string::npos) text.erase(copy, text.find('\n', copy) + 1 - copy);
    WriteText(project, text);
    EXPECT_NE(text.find("<File>" + song + "</File>"), std::string::npos) << text;
    EXPECT_EQ(text.find("TempFile"), std::string::npos) << text;
    // Where the project reader says it stood: the ">" of "<Music>".
    const std::size_t music = text.find("<Music>");
    const std::size_t lineStart = text.rfind('\n', music) + 1;
    musicPlace = "At line " + std::to_string(1 + std::count(text.begin(), text.begin() + music, '\n')) +
                 ", column " + std::to_string(music - lineStart + 7);
    return project;
  }
  std::string musicPlace;
};

}  // namespace

TEST_F(NotAFileTest, EveryOpenRoadRefusesDevicesPipesAndFoldersAtOnce) {
  const std::string project = ProjectWithMusicFile();
  const std::string song = folder + "song.bqm";
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  using Text = std::function<std::string(const std::string& path, const std::string& notAFile)>;
  struct Road {
    const char* what;
    std::string path;                               // where the thing is made
    std::function<void(const std::string&)> open;  // the user's road to it
    Text box;                                      // the one box, "caption|text"; empty: no box
  };
  const auto command = [this](TActionId action) {
    return [this, action](const std::string& path) {
      Choose({path});
      Trigger(action);
    };
  };
  const Text documentBox = [](const std::string& path, const std::string& notAFile) {
    return "File Error|Cannot read file \"" + path + "\": cannot open file: " + notAFile;
  };
  const Road roads[] = {
      {"wave", folder + "thing.wav", command(act_FileOpenWave),
       [](const std::string& path, const std::string&) {
         return "File Error|Cannot read the file: \"" + path + "\"Cannot open File.";
       }},
      {"text of numbers", folder + "thing.txt", command(act_FileOpenWave),
       [](const std::string&, const std::string& notAFile) { return "File Error|Cannot open File: " + notAFile; }},
      {"music", folder + "thing.bqm", command(act_FileOpenMuz), documentBox},
      {"players", folder + "thing.bqy", command(act_FileOpenPlay), documentBox},
      {"factory", folder + "thing.bqf", command(act_FileOpenFactory), documentBox},
      {"table", folder + "thing.bqt", command(act_FileOpenTab), documentBox},
      // The import reports nothing: the music opens empty.
      {"MIDI import", folder + "thing.mid", [this](const std::string& path) { form.ImportMidiFile(path); },
       [](const std::string&, const std::string&) { return std::string(); }},
      {"project", folder + "thing.bqp", command(act_ProjectOpen),
       [](const std::string& path, const std::string& notAFile) {
         return "File Error|Cannot read the file: \"" + path + "\": cannot open file: " + notAFile;
       }},
      {"the project's music", song, [this, project](const std::string&) { form.OpenProject(project); },
       [this, project](const std::string& path, const std::string& notAFile) {
         return "File Error|Cannot read the file: \"" + project + "\": " + musicPlace + ": Cannot read file \"" +
                path + "\": cannot open file: " + notAFile;
       }},
  };
  TPipeHangGuard guard;
  for (const Road& road : roads) {
    for (const TNotAFile& kind : NotAFileKinds()) {
      SCOPED_TRACE(std::string(road.what) + ", " + kind.what);
      ASSERT_TRUE(MakeNotAFile(kind.what, road.path));
      guard.Watch(road.path);
      boxes.boxes.clear();
      road.open(road.path);
      const std::string box = road.box(road.path, kind.notAFile);
      EXPECT_EQ(Boxes(), box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box});
      form.MdiArea->closeAllSubWindows();
      Spin(5);
    }
  }
  EXPECT_FALSE(guard.Hung()) << "a reader waited on the pipe";
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
}
