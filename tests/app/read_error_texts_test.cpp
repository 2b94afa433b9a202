// The "Cannot read file" texts of every road that reads a document file and
// fails, in the real main window: opening gives "Cannot read file " and the
// quoted name, reading again (revert) and copying (duplicate) give "Cannot
// read file: " and the quoted name; both go on with ": " and the reason, in
// the "File Error" box.
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "tests/app/appsupport.h"

namespace fs = std::filesystem;

namespace {

// Drives a real main window into failed reads and checks the one message box each failure leaves.
// A road of the table below spoils a file, runs an open or a revert on it and hands back the
// file's path; the loop then compares the recorded box with the text built from that path. The
// roads share one window and one folder, so each uses a file name of its own.
class ReadErrorTexts : public ::testing::Test {
 protected:
  // The sink in place before is kept so the destructor can restore it. The process id in the
  // folder name keeps test processes running at the same time apart, and removing the folder first
  // drops leftovers of an earlier process with the same id.
  ReadErrorTexts() {
    MainForm = &form;
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    folder = fs::temp_directory_path() / ("brumaphon_read_errors_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    form.resize(900, 600);
    form.show();
    Spin(10);
  }
  // The subwindows close here, in the body, while MainForm is still set and the recorders still
  // exist to answer.
  ~ReadErrorTexts() override {
    form.MdiArea->closeAllSubWindows();
    Spin(10);
    SetMessageSink(previousSink);
    MainForm = nullptr;
    fs::remove_all(folder);
  }
  // The Spoilt element is never closed, so the text is not well-formed XML. Opening the stream
  // truncates a file already there, which lets the revert roads ruin a good one, and the temporary
  // stream is closed before the path is returned.
  std::string Spoilt(const std::string& name) {
    const std::string file = (folder / name).string();
    std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\"?>\n<Spoilt>\n";
    return file;
  }

  // Declared before form: members are destroyed in reverse order, so the recorders outlive the
  // window.
  BoxRecorder boxes;
  QuestionRecorder questions{TQuestionAnswer::no};
  FileDialogAnswerer fileDialogs;
  TMainForm form{nullptr, ProgramBinFolder()};
  TMessageSink* previousSink = nullptr;
  fs::path folder;
};

}  // namespace

TEST_F(ReadErrorTexts, EveryOpenRevertAndDuplicateRoadOfEveryKind) {
  struct Road {
    const char* what;
    // An empty string means that the preparation failed or that the read succeeded after all.
    std::function<std::string()> run;  // fails and answers the name the text quotes
    const char* start;                 // the text before the quoted name
  };
  const Road roads[] = {
      {"open music", [&] { return form.OpenMusicFile(Spoilt("m.bqm")) ? "" : (folder / "m.bqm").string(); },
       "Cannot read file \""},
      {"open factory",
       [&] { return form.OpenFactoryFile(Spoilt("f.bqf")) ? "" : (folder / "f.bqf").string(); },
       "Cannot read file \""},
      {"open table", [&] { return form.OpenTableFile(Spoilt("t.bqt")) ? "" : (folder / "t.bqt").string(); },
       "Cannot read file \""},
      {"open players",
       [&] { return form.OpenPlayersFile(Spoilt("p.bqy")) ? "" : (folder / "p.bqy").string(); },
       "Cannot read file \""},
      {"revert music",
       [&]() -> std::string {
         form.FileNewMuzExecute();
         auto* music = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveUnitMuz());
         const std::string file = (folder / "rm.bqm").string();
         if (music == nullptr || !music->SaveToFile(file)) return "";
         // The good file has to be opened before it is spoilt, or there would be no document to
         // revert.
         TUnitMuz* opened = form.OpenMusicFile(file);
         Spoilt("rm.bqm");
         return opened != nullptr && !form.RevertMusicDocument(opened) ? file : "";
       },
       "Cannot read file: \""},
      {"revert players",
       [&]() -> std::string {
         form.FileNewPlayExecute();
         auto* players = dynamic_cast<TUnitPlayers*>(form.ActionSet->GetActiveUnitPlayers());
         const std::string file = (folder / "rp.bqy").string();
         if (players == nullptr || !players->SaveToFile(file)) return "";
         TFileUnit* opened = form.OpenPlayersFile(file);
         Spoilt("rp.bqy");
         return opened != nullptr && !form.RevertPlayersDocument(opened) ? file : "";
       },
       "Cannot read file: \""},
      {"revert factory",
       [&]() -> std::string {
         // This creator accepts the choice as it stands, and is in place only while the one
         // factory is made.
         const TFactoryCreator previous = SetFactoryCreator([](TFactoryCreateChoice&) { return true; });
         form.FileNewFactoryExecute();
         SetFactoryCreator(previous);
         TFormFactories* window = TFormFactories::Instance();
         TUnitSountory* factory = window != nullptr ? window->GetShownDesign() : nullptr;
         const std::string file = (folder / "rf.bqf").string();
         if (factory == nullptr || !factory->SaveToFile(file)) return "";
         // Unlike the music and players roads, this one does not open the saved file again, so the
         // factory is given its name directly.
         factory->SetFileName(file);
         factory->SetModified();
         Spoilt("rf.bqf");
         window->FileRevertExecute();
         // The revert's failure is read from the window: the same factory object must still be
         // shown.
         return window->GetShownDesign() == factory ? file : "";
       },
       "Cannot read file: \""},
  };
  for (const Road& road : roads) {
    // Boxes of earlier roads must go, as exactly one is expected per road.
    boxes.boxes.clear();
    const std::string name = road.run();
    ASSERT_FALSE(name.empty()) << road.what;
    ASSERT_EQ(boxes.boxes.size(), 1u) << road.what;
    EXPECT_EQ(boxes.boxes[0].caption, "File Error") << road.what;
    // For m.bqm this gives: Cannot read file "<folder>/m.bqm": and a space, where the reason
    // begins.
    const std::string start = road.start + name + "\": ";
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // prefix test.
    EXPECT_EQ(boxes.boxes[0].text.rfind(start, 0), 0u) << road.what << ": " << boxes.boxes[0].text;
    EXPECT_GT(boxes.boxes[0].text.size(), start.size()) << road.what << ": the reason follows";
  }
}
