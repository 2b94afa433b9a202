// The music rows of the File menu through the file-dialog hook and a music
// window of the test's own: opening several files, the command line, Save,
// Save As, Save All, Revert and Duplicate.
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/Child.h"
#include "app/ChildMuz.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "tests/app/appsupport.h"
#include "tests/support/muz_file.h"

namespace {

// Stands in for the real music window: it is both an MDI child and the view its document talks to.
// Nothing is drawn; repaints are only counted and the scroll offsets are kept, so a test can read
// both back.
class TestMusicChild : public TMDIChildBrumaphon, public TMuzWindow {
 public:
  void SetCursor(int) override {}
  void Invalidate() override { ++invalidates; }
  void ScrollToShowX(int, int) override {}
  void ScrollToShowY(int, int) override {}
  TMDIChildMuzInitProps GetInitProps() const override { return offsets; }
  // Offsets applied here come back unchanged from GetInitProps, which is how a file's Left and Top
  // can pass through a window and into a saved file.
  void ApplyInitProps(const TMDIChildMuzInitProps& props) override { offsets = props; }

  TMDIChildMuzInitProps offsets;
  int invalidates = 0;
};

// Answers every file dialog with the next of its answers (Cancel when none is left).
class DialogAnswers {
 public:
  // The hook captures this, so the object must stay at its address until the destructor puts the
  // earlier hook back.
  DialogAnswers() {
    previous = SetFileDialogHook([this](TFileDialogKind kind, const TFileDialogSpec& spec,
                                        std::vector<std::string>& files) {
      // Recorded before the check for an answer, so a dialog that ends in Cancel is counted in
      // asked as well.
      asked.push_back({kind, spec});
      if (answers.empty()) return false;
      files = answers.front();
      answers.erase(answers.begin());
      return true;
    });
  }
  ~DialogAnswers() { SetFileDialogHook(previous); }

  // One inner list is the answer to one dialog, used from the front; several names in it mean
  // several files picked at once.
  std::vector<std::vector<std::string>> answers;
  std::vector<std::pair<TFileDialogKind, TFileDialogSpec>> asked;

 private:
  TFileDialogHook previous;
};

// newMusicFile with the name and the scroll offsets given.
std::string MusicFile(const std::string& nameElement, int left, int top) {
  std::string text = newMusicFile;
  // 25 is the length of the whole name line: 2 spaces, 6 for the opening tag, 8 for Music^W1, 7
  // for the closing tag and 2 for the line end. An empty nameElement therefore removes the line
  // completely. If the template no longer holds this text, find gives npos and replace throws.
  text.replace(text.find("  <Name>Music^W1</Name>\r\n"), 25, nameElement);
  // The 7 characters replaced include the old 0, so left = 30 gives <Left>30 and not <Left>300.
  text.replace(text.find("<Left>0"), 7, "<Left>" + std::to_string(left));
  text.replace(text.find("<Top>0"), 6, "<Top>" + std::to_string(top));
  return text;
}

class MusicFilesFrameTest : public ::testing::Test {
 public:
  MusicFilesFrameTest() {
    // The documents' boxes go the program's way, to the recorder.
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    // Must be set before a test opens music, because Windows() casts to TestMusicChild and would
    // return null entries for windows of another class.
    form.MusicWindowMaker = [] { return new TestMusicChild(); };
    folder = FreshFolder("brumaphon_music_frame");
    WriteMuzFile(folder + "a.bqm", MusicFile("  <Name>Music^W1</Name>\r\n", 0, 0));
    WriteMuzFile(folder + "song.bqm", MusicFile("  <Name>Song</Name>\r\n", 30, 50));
    WriteMuzFile(folder + "nameless.bqm", MusicFile("", 0, 0));
    WriteMuzFile(folder + "bad.bqm", "<?xml?>\r\n<!DOCTYPE>\r\n\r\n<UnitMuz>\r\n  <Version>10.0</Version>\r\n</UnitMuz>\r\n");
  }
  ~MusicFilesFrameTest() override {
    // The windows go while the folder and the message sink are still in place; only then are the
    // files deleted and the earlier sink restored.
    form.MdiArea->closeAllSubWindows();
    std::filesystem::remove_all(folder);
    SetMessageSink(previousSink);
  }

  // Follows the registry's order, which the tests read as the order of opening: index 0 is the
  // window opened first.
  std::vector<TestMusicChild*> Windows() {
    std::vector<TestMusicChild*> windows;
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children())
      windows.push_back(dynamic_cast<TestMusicChild*>(child));
    return windows;
  }
  TUnitMuz* MusicOf(TMDIChildBrumaphon* window) { return dynamic_cast<TUnitMuz*>(window->Document); }
  std::string Caption(QWidget* window) { return window->windowTitle().toStdString(); }

  // Members are destroyed in reverse order, so form goes before dialogs and boxes, and the
  // file-dialog hook and the recorder outlive the main window. Keep form declared after them.
  BoxRecorder boxes;
  DialogAnswers dialogs;
  TMainForm form{nullptr, ProgramBinFolder()};
  std::string folder;
  TMessageSink* previousSink = nullptr;
};

}  // namespace

TEST_F(MusicFilesFrameTest, OfThreeFilesTheSecondBadTheFirstAndTheThirdOpen) {
  // A single answer with three names, so one dialog is asked and the unreadable file sits between
  // two good ones.
  dialogs.answers = {{folder + "a.bqm", folder + "bad.bqm", folder + "song.bqm"}};
  form.FileOpenMuzExecute();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  const TFileDialogSpec& spec = dialogs.asked[0].second;
  EXPECT_EQ(dialogs.asked[0].first, TFileDialogKind::open);
  EXPECT_EQ(spec.Title, "Open Music");
  EXPECT_EQ(spec.Filter, "Music Files (*.bqm)|*.bqm|XML Files (*.xml)|*.xml|All files (*.*)|*.*");
  EXPECT_EQ(spec.DefaultExt, "bqm");
  EXPECT_TRUE(spec.MultiSelect && spec.FileMustExist);

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "File Error");
  EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::error);
  // rfind with position 0 tests for a prefix; the rest of the message is the reader's own wording.
  EXPECT_EQ(boxes.boxes[0].text.rfind("Cannot read file \"" + folder + "bad.bqm\": ", 0), 0u) << boxes.boxes[0].text;
  EXPECT_NE(boxes.boxes[0].text.find("at line 6"), std::string::npos);  // the grammar's place

  const std::vector<TestMusicChild*> windows = Windows();
  // The bad file leaves no empty window behind and does not stop the third from opening.
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(Caption(windows[0]), "Music 1 - " + folder + "a.bqm");
  EXPECT_EQ(Caption(windows[1]), "Song - " + folder + "song.bqm");
  EXPECT_EQ(windows[1]->offsets.Left, 30);
  EXPECT_EQ(windows[1]->offsets.Top, 50);
  EXPECT_EQ(MusicOf(windows[1])->GetWindow(), windows[1]);
  EXPECT_FALSE(MusicOf(windows[1])->IsChanged());  // opened music is what its file holds
  EXPECT_GT(windows[1]->invalidates, 0);

  // The same file once more: its name is taken, the new document gets an underscore.
  TUnitMuz* again = form.OpenMusicFile(folder + "song.bqm");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetName(), "Song_");
}

TEST_F(MusicFilesFrameTest, TheCommandLineOpensMusicInAMusicWindow) {
  form.OpenFileByExtension(folder + "song.bqm");
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(MusicOf(Windows()[0])->GetName(), "Song");
  EXPECT_TRUE(boxes.boxes.empty());

  // The program's own window.
  form.MusicWindowMaker = nullptr;
  form.OpenFileByExtension(folder + "a.bqm");
  // Read from the registry directly, since Windows() would give null for the program's own window.
  const std::vector<TMDIChildBrumaphon*> children = form.ActionSet->Registry().Children();
  ASSERT_EQ(children.size(), 2u);
  auto* window = dynamic_cast<TMDIChildMuz*>(children[1]);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(MusicOf(window)->GetWindow(), window);
  EXPECT_EQ(Caption(window), "Music 1 - " + folder + "a.bqm");
  EXPECT_TRUE(boxes.boxes.empty());
  // It closes without asking once its music is saved.
  EXPECT_TRUE(form.SaveMusicDocument(MusicOf(window)));
  // The parent widget is the MDI subwindow; its close() returns false if the window refuses to
  // close.
  EXPECT_TRUE(window->parentWidget()->close());
}

TEST_F(MusicFilesFrameTest, ANameWithSeveralPointsStartsTheProgramWithItsMusic) {
  // The desktop hands such names over as they stand; points in the folder do not count.
  std::filesystem::create_directories(folder + "my.songs");
  const std::string file = folder + "my.songs/take.v2.BQM";
  std::filesystem::copy_file(folder + "song.bqm", file);
  // Set before show(), as the opening happens once the event loop runs. The wait below also ends
  // on a message box, so a failed opening is reported without running into the timeout.
  form.CommandLineArguments = {file};
  form.show();
  ASSERT_TRUE(SpinUntil([&] { return !Windows().empty() || !boxes.boxes.empty(); }));
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(MusicOf(Windows()[0])->GetName(), "Song");
  EXPECT_EQ(MusicOf(Windows()[0])->FileName, file);
}

TEST_F(MusicFilesFrameTest, SaveAsKeepsNameAndFlagWhenTheFolderCannotBeWritten) {
  TUnitMuz* music = form.OpenMusicFile(folder + "song.bqm");
  ASSERT_NE(music, nullptr);
  music->SetChanged();  // an edit
  // The first answer names a folder that does not exist, so writing fails; the second serves the
  // repeated Save As.
  dialogs.answers = {{folder + "no such folder/song.bqm"}, {folder + "copy.bqm"}};
  EXPECT_FALSE(form.SaveMusicDocumentAs(music));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "Cannot save Music: Operating System cannot open file for writing, maybe the file is readonly.");
  EXPECT_EQ(boxes.boxes[0].caption, "FileError");
  EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::information);
  EXPECT_EQ(music->FileName, folder + "song.bqm");
  EXPECT_TRUE(music->IsChanged());
  EXPECT_EQ(dialogs.asked[0].second.Title, "Save Music");
  EXPECT_TRUE(dialogs.asked[0].second.FileName.empty());

  EXPECT_TRUE(form.SaveMusicDocumentAs(music));
  EXPECT_EQ(music->FileName, folder + "copy.bqm");
  EXPECT_FALSE(music->IsChanged());
  EXPECT_EQ(Caption(Windows()[0]), "Song - " + folder + "copy.bqm");
  // Written with the window's offsets.
  EXPECT_EQ(ReadMuzFileBytes(folder + "copy.bqm"), ReadMuzFileBytes(folder + "song.bqm"));
}

TEST_F(MusicFilesFrameTest, SaveAllGoesFromTheLastWindowDownAndSaveWritesTheOwnFile) {
  TUnitMuz* first = form.OpenMusicFile(folder + "a.bqm");
  TUnitMuz* second = form.OpenMusicFile(folder + "song.bqm");
  ASSERT_TRUE(first && second);
  // Without a file name each document has to ask for one, and the answer it receives shows its
  // turn: the second document gets 1.bqm, so it was saved first.
  first->FileName.clear();
  second->FileName.clear();
  dialogs.answers = {{folder + "1.bqm"}, {folder + "2.bqm"}};
  // Brings the enabled states up to date; trigger() does nothing on a disabled QAction.
  form.ActionSet->ActionListUpdate();
  form.ActionSet->Action(act_FileSaveAll)->trigger();
  EXPECT_EQ(second->FileName, folder + "1.bqm");
  EXPECT_EQ(first->FileName, folder + "2.bqm");
  EXPECT_FALSE(first->IsChanged() || second->IsChanged());
  // Nothing left to save: Save All writes nothing and asks nothing.
  std::filesystem::remove(folder + "1.bqm");
  // 1.bqm was deleted just before, so its return would betray an unneeded write.
  form.FileSaveAllExecute();
  EXPECT_FALSE(std::filesystem::exists(folder + "1.bqm"));
  // Save of the active window (the later one) writes its own file at once.
  form.FileSaveExecute();
  EXPECT_TRUE(std::filesystem::exists(folder + "1.bqm"));
  EXPECT_EQ(dialogs.asked.size(), 2u);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MusicFilesFrameTest, RevertReadsTheFileAgainIntoTheSameWindow) {
  TUnitMuz* music = form.OpenMusicFile(folder + "song.bqm");
  ASSERT_NE(music, nullptr);
  TestMusicChild* window = Windows()[0];
  music->SetName("Changed");
  // Moved away from 30 and 50, so the later check on Left passes only if Revert applies the file's
  // offsets again.
  window->offsets = {0, 0};
  form.FileRevertExecute();
  auto* reverted = MusicOf(window);
  ASSERT_NE(reverted, nullptr);
  // Revert puts a new document into the window, so the old pointer is only compared from here on
  // and must not be dereferenced.
  EXPECT_NE(reverted, music);
  EXPECT_EQ(reverted->GetName(), "Song");
  EXPECT_EQ(reverted->GetWindow(), window);
  EXPECT_EQ(window->offsets.Left, 30);
  EXPECT_EQ(Caption(window), "Song - " + folder + "song.bqm");

  // A file without a name keeps the document's.
  TUnitMuz* nameless = form.OpenMusicFile(folder + "nameless.bqm");
  ASSERT_NE(nameless, nullptr);
  nameless->SetName("Mine");
  ASSERT_TRUE(form.RevertMusicDocument(nameless));
  EXPECT_EQ(MusicOf(Windows()[1])->GetName(), "Mine");

  // A file that no longer reads leaves the document as it was.
  TUnitMuz* kept = MusicOf(Windows()[1]);
  std::filesystem::remove(folder + "nameless.bqm");
  // kept was fetched anew because the successful revert above replaced the document nameless
  // pointed to.
  EXPECT_FALSE(form.RevertMusicDocument(kept));
  EXPECT_EQ(MusicOf(Windows()[1]), kept);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // This text has a colon before the quoted name, unlike the message for a failed opening.
  EXPECT_EQ(boxes.boxes[0].text.rfind("Cannot read file: \"" + folder + "nameless.bqm\": ", 0), 0u);
  EXPECT_EQ(boxes.boxes[0].caption, "File Error");
}

TEST_F(MusicFilesFrameTest, ACopyIsNamedAfterItsSourceAndOpensWhereItWas) {
  ASSERT_NE(form.OpenMusicFile(folder + "song.bqm"), nullptr);
  form.DuplicateMuzExecute();
  // The first copy is active after it is made, so the original, first in creation order, is
  // activated again; the next copy becomes Copy 2 of Song.
  form.MdiArea->setActiveSubWindow(form.MdiArea->subWindowList(QMdiArea::CreationOrder)[0]);
  form.DuplicateMuzExecute();
  form.DuplicateMuzExecute();  // of the second copy, which is active now
  const std::vector<TestMusicChild*> windows = Windows();
  ASSERT_EQ(windows.size(), 4u);
  EXPECT_EQ(MusicOf(windows[1])->GetName(), "Copy 1 of Song");
  EXPECT_EQ(MusicOf(windows[2])->GetName(), "Copy 2 of Song");
  // Numbering starts again for each source name: the source here is "Copy 2 of Song", which has no
  // copy yet, so this one gets 1.
  EXPECT_EQ(MusicOf(windows[3])->GetName(), "Copy 1 of Copy 2 of Song");
  EXPECT_EQ(windows[1]->offsets.Left, 30);
  EXPECT_EQ(windows[1]->offsets.Top, 50);
  // A copy takes over the offsets but not the file, so its caption is the name without a path.
  EXPECT_TRUE(MusicOf(windows[1])->HasNoFileName());
  EXPECT_EQ(Caption(windows[1]), "Copy 1 of Song");
  EXPECT_TRUE(boxes.boxes.empty());
}
