// A device, a pipe without a writer, a folder, or a file of gigabytes named
// as a document, in the real main window: every open command, the text-file
// road of the wave open command, a wave's shadow file, the MIDI import, a
// project file and a project's own document. Each refuses at once with what
// the thing is; none reads without end, waits, or fills the memory.
#include <algorithm>
#include <functional>

#include "foundation/Files/FileSizeBounds.h"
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

TEST_F(NotAFileTest, EveryOpenRoadRefusesAFileLargerThanItsKindsBoundUnread) {
  const std::string project = ProjectWithMusicFile();
  const std::string song = folder + "song.bqm";
  const std::string take = WriteWave("take.wav", 1, 100);
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  const auto command = [this](TActionId action) {
    return [this, action](const std::string& path) {
      Choose({path});
      Trigger(action);
    };
  };
  // The reader's words for a file of 20 GiB where bound bytes are the most it takes.
  const auto tooLarge = [](std::uint64_t bound) {
    return "it holds 21474836480 bytes, more than the " + std::to_string(bound) +
           " bytes that a file of this kind may hold.";
  };
  const auto documentBox = [&](const std::string& path, std::uint64_t bound) {
    return "File Error|Cannot read file \"" + path + "\": cannot open file: " + tooLarge(bound);
  };
  struct Road {
    const char* what;
    std::string path;                               // the huge file
    std::string head;                               // its first bytes
    std::function<void(const std::string&)> open;  // the user's road to it
    std::string box;                                // the one box, "caption|text"; empty: no box
  };
  const Road roads[] = {
      {"text of numbers", folder + "huge.txt", "1 2 3", command(act_FileOpenWave),
       "File Error|Cannot open File: " + tooLarge(textValuesFileMaxBytes)},
      {"a wave's shadow file", folder + "take.bqw", "", [&](const std::string&) { form.OpenWaveFile(take); },
       "File Error|Cannot read the file: \"" + folder + "take.bqw\": cannot open file: " +
           tooLarge(waveShadowFileMaxBytes)},
      {"music", folder + "huge.bqm", "", command(act_FileOpenMuz), documentBox(folder + "huge.bqm", musicFileMaxBytes)},
      {"players", folder + "huge.bqy", "", command(act_FileOpenPlay),
       documentBox(folder + "huge.bqy", playersFileMaxBytes)},
      {"factory", folder + "huge.bqf", "", command(act_FileOpenFactory),
       documentBox(folder + "huge.bqf", factoryFileMaxBytes)},
      {"table", folder + "huge.bqt", "", command(act_FileOpenTab), documentBox(folder + "huge.bqt", tableFileMaxBytes)},
      // The import reports nothing, as for any file it cannot read: the music opens empty.
      {"MIDI import", folder + "huge.mid", "MThd", [this](const std::string& path) { form.ImportMidiFile(path); }, ""},
      {"project", folder + "huge.bqp", "", command(act_ProjectOpen),
       "File Error|Cannot read the file: \"" + folder + "huge.bqp\": cannot open file: " +
           tooLarge(projectFileMaxBytes)},
      {"the project's music", song, "", [&](const std::string&) { form.OpenProject(project); },
       "File Error|Cannot read the file: \"" + project + "\": " + musicPlace + ": Cannot read file \"" + song +
           "\": cannot open file: " + tooLarge(musicFileMaxBytes)},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    std::ofstream(road.path, std::ios::binary | std::ios::trunc) << road.head;
    std::filesystem::resize_file(road.path, 20ull << 30);  // sparse: nothing is written
    boxes.boxes.clear();
    road.open(road.path);
    EXPECT_EQ(Boxes(), road.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{road.box});
    EXPECT_EQ(std::filesystem::file_size(road.path), 20ull << 30);
    form.MdiArea->closeAllSubWindows();
    Spin(5);
    std::filesystem::remove(road.path);
  }
  EXPECT_FALSE(ProjectManager->IsProjectOpen());
}
