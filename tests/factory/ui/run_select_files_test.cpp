// The picker of factory runs: the folder walk (sorted, any case of ".wav",
// link loops ended, unreadable folders skipped), the list rules and the
// dialog's results per mode.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "factory/ui/DSntRunSelectFiles.h"
#include "platform/modaldialog.h"

namespace {

namespace fs = std::filesystem;

// Runs the factory's file picker against a small folder tree built on disk for each test, from the
// bare functions up to the dialog driven by key presses. SetUp writes the tree and TearDown
// removes it, so a test may add to it or lock parts of it without touching the next one. The path
// holds the process number, which keeps test processes running side by side apart. Expected lists
// are spelled through P, relative to the same root that the picker is given.
class RunSelectFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "b" / "deep");
    fs::create_directories(root / "a");
    for (const fs::path& p : {root / "z.wav", root / "A.WAV", root / "notes.txt", root / "b" / "two.Wav",
                              root / "b" / "deep" / "three.wav", root / "a" / "one.wav"}) {
      std::ofstream(p) << "x";
    }
    // A link back to the top: a walk that followed it would never end.
    fs::create_directory_symlink(root, root / "b" / "loop");
  }
  void TearDown() override {
    std::error_code ec;
    // The locked folder needs its rights back before the removal, which has to list it. Most tests
    // never create it, and the error code keeps that case from throwing.
    fs::permissions(root / "locked", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  std::string P(const std::string& relative) const { return (root / relative).string(); }
  fs::path root = fs::temp_directory_path() / ("run_select_files_" + std::to_string(::getpid()));
};

TEST_F(RunSelectFilesTest, CollectsWaveFilesSortedOnceEachAndEndsLinkLoops) {
  EXPECT_EQ(CollectWaveFiles(root.string(), false), (std::vector<std::string>{P("A.WAV"), P("z.wav")}));
  // The files of a folder come before those of its subfolders, so this is not a plain sort of
  // paths, which would put b/deep/three.wav ahead of b/two.Wav.
  EXPECT_EQ(CollectWaveFiles(root.string(), true),
            (std::vector<std::string>{P("A.WAV"), P("z.wav"), P("a/one.wav"), P("b/two.Wav"), P("b/deep/three.wav")}));
  // An unreadable folder is skipped, the rest is collected.
  fs::create_directory(root / "locked");
  // Written while the folder is still open; after the next line an ordinary user could no longer
  // create it.
  std::ofstream(root / "locked" / "hidden.wav") << "x";
  fs::permissions(root / "locked", fs::perms::none);
  const std::vector<std::string> all = CollectWaveFiles(root.string(), true);
  // Root passes over permission bits and so also finds hidden.wav, 5 + 1 = 6; other users get the
  // 5 files from before.
  EXPECT_EQ(all.size(), ::geteuid() == 0 ? 6u : 5u);
  EXPECT_TRUE(CollectWaveFiles((root / "missing").string(), true).empty());
}

TEST_F(RunSelectFilesTest, ListRulesAddOnceInModeZeroAndMoveSelectedBlocks) {
  std::vector<std::string> items;
  AddFileToList(items, "a", 0);
  AddFileToList(items, "a", 0);
  EXPECT_EQ(items.size(), 1u);
  // The same name again in mode 1 is kept as a second entry, where mode 0 dropped it.
  AddFileToList(items, "a", 1);
  EXPECT_EQ(items.size(), 2u);

  struct Row {
    std::vector<bool> selected;
    bool up;
    std::vector<std::string> after;
    std::vector<bool> selectedAfter;
  };
  // The marks travel with their entries. In the first row b and c each pass a, giving b, c, a, d
  // with the marks now on places 0 and 1. In the last row a is already at the top and stays, while
  // c passes b, so the two marked entries end up side by side.
  const Row rows[] = {
      {{false, true, true, false}, true, {"b", "c", "a", "d"}, {true, true, false, false}},
      {{true, true, false, false}, true, {"a", "b", "c", "d"}, {true, true, false, false}},  // at the top: stays
      {{false, true, true, false}, false, {"a", "d", "b", "c"}, {false, false, true, true}},
      {{false, false, true, true}, false, {"a", "b", "c", "d"}, {false, false, true, true}},  // at the bottom: stays
      {{true, false, true, false}, true, {"a", "c", "b", "d"}, {true, true, false, false}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    // A copy, because the move changes both vectors in place and the table is const.
    std::vector<bool> selected = row.selected;
    if (row.up)
      MoveSelectedUp(list, selected);
    else
      MoveSelectedDown(list, selected);
    EXPECT_EQ(list, row.after);
    EXPECT_EQ(selected, row.selectedAfter);
  }
}

TEST_F(RunSelectFilesTest, TheDialogAnswersByModeAndSelectionKind) {
  TDlgSntRunSelectFiles dialog(nullptr, "Run Factory File Iterator", 0, true, false);
  dialog.show();
  dialog.ShowFolder(root.string());
  EXPECT_TRUE(dialog.chkOverwriteFiles->isVisible());
  EXPECT_FALSE(dialog.chkCreateDirs->isVisible());
  ASSERT_EQ(dialog.flbSelWaves->count(), 2);
  QDir().mkpath("screenshots");
  dialog.grab().save("screenshots/run_select_files_dialog.png");
  // With nothing picked by hand, OK answers with the waves of the folder shown.
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.GetFiles(), (std::vector<std::string>{P("A.WAV"), P("z.wav")}));
  dialog.optAllWithSubdirectories->setChecked(true);
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.GetFiles().size(), 5u);
  // Chosen by hand, twice the same file: mode 0 keeps it once.
  dialog.btnAddAllClick();
  dialog.btnAddAllClick();
  // Adding by hand switches the choice to the list below. Had the subfolder option stayed on, the
  // next OK would return 5 files instead of 2.
  EXPECT_TRUE(dialog.optSelectFromBelow->isChecked());
  dialog.chkOverwriteFiles->setChecked(true);
  dialog.OKBtnClick();
  EXPECT_EQ(dialog.GetFiles(), (std::vector<std::string>{P("A.WAV"), P("z.wav")}));
  EXPECT_TRUE(dialog.GetOverwrite());

  TDlgSntRunSelectFiles one(nullptr, "Select a File for a Table Cell", 2, false, false);
  one.show();
  one.ShowFolder(root.string());
  EXPECT_FALSE(one.lbSelFiles->isVisible());
  one.OKBtnClick();
  EXPECT_TRUE(one.GetFiles().empty());
  // The list is sorted, so row 1 is z.wav. Before a row was chosen, OK gave an empty answer.
  one.flbSelWaves->setCurrentRow(1);
  one.OKBtnClick();
  EXPECT_EQ(one.GetFiles(), (std::vector<std::string>{P("z.wav")}));
}

// Enter in the folder list opens the highlighted folder as a double click
// does; the run then starts on the folder the user opened, not on the one above.
TEST_F(RunSelectFilesTest, EnterInTheFolderListOpensTheHighlightedFolder) {
  auto rowOf = [](const QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text() == text) return i;
    }
    return -1;
  };
  std::vector<std::string> shown;
  // The hook plays the user while AskFilesToIterate has its dialog open. A failed ASSERT in here
  // leaves only the lambda, so the test still goes on to put the previous hook back.
  const TModalDialogHook previous = SetModalDialogHook([&](QDialog* d) {
    auto* dialog = dynamic_cast<TDlgSntRunSelectFiles*>(d);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowFolder(root.string());
    dialog->chkOverwriteFiles->setChecked(true);
    QListWidget* folders = dialog->dlbSelWaves;
    folders->setFocus();
    // Goes down two levels and up one, with both the main Return key and the keypad's Enter, so
    // that the run ends in b.
    const struct {
      const char* entry;
      Qt::Key key;
    } steps[] = {{"b", Qt::Key_Return}, {"deep", Qt::Key_Enter}, {"..", Qt::Key_Return}};
    for (const auto& step : steps) {
      const int row = rowOf(folders, step.entry);
      ASSERT_GE(row, 0) << step.entry;
      folders->setCurrentRow(row);
      QTest::keyClick(folders, step.key, step.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      // The key must be used up by the folder list; if it also pressed the default button, the
      // dialog would close here.
      ASSERT_TRUE(dialog->isVisible()) << step.entry;
      shown.push_back(dialog->GetFolder());
    }
    dialog->OKBtn->click();
  });
  std::vector<std::string> files;
  bool overwrite = false;
  bool createDirs = false;
  const bool picked = AskFilesToIterate(nullptr, files, overwrite, createDirs);
  SetModalDialogHook(previous);
  EXPECT_EQ(shown, (std::vector<std::string>{P("b"), P("b/deep"), P("b")}));
  EXPECT_TRUE(picked);
  // Only b's own wave: three.wav lies in b/deep, which was opened and left again.
  EXPECT_EQ(files, (std::vector<std::string>{P("b/two.Wav")}));
  EXPECT_TRUE(overwrite);
}

}  // namespace

namespace {

TEST_F(RunSelectFilesTest, ResizingSharesTheRoomByMode) {
  struct Row {
    std::uint8_t mode;
    int fileListGrowth, selFilesGrowth, fileListMove;
  };
  // 100 pixels taller and wider.
  const Row rows[] = {{0, 50, 50, 50}, {1, 50, 50, 50}, {2, 100, 0, 50}};
  for (const Row& row : rows) {
    TDlgSntRunSelectFiles dialog(nullptr, "Picker", row.mode, true, true);
    dialog.show();
    // Lets pending layout work finish, so that the sizes measured next are the settled ones.
    QApplication::processEvents();
    const QRect files = dialog.flbSelWaves->geometry();
    const QRect selected = dialog.lbSelFiles->geometry();
    dialog.resize(dialog.width() + 100, dialog.height() + 100);
    QApplication::processEvents();
    // The mode is an 8-bit integer, which a stream would print as a character; the cast makes a
    // failure show its number.
    EXPECT_EQ(dialog.flbSelWaves->height(), files.height() + row.fileListGrowth) << int(row.mode);
    EXPECT_EQ(dialog.lbSelFiles->height(), selected.height() + row.selFilesGrowth) << int(row.mode);
    EXPECT_EQ(dialog.flbSelWaves->x(), files.x() + row.fileListMove) << int(row.mode);
    EXPECT_EQ(dialog.flbSelWaves->width(), files.width() + 50) << int(row.mode);
  }
  // One folder: the folder list takes the file list's room and all the width.
  TDlgSntRunSelectFiles folders(nullptr, "Select a Directory as Default", 3, false, false);
  folders.show();
  QApplication::processEvents();
  EXPECT_FALSE(folders.flbSelWaves->isVisible());
  const int width = folders.dlbSelWaves->width();
  // Only the width grows here, and the folder list must take all 100 pixels of it.
  folders.resize(folders.width() + 100, folders.height());
  QApplication::processEvents();
  EXPECT_EQ(folders.dlbSelWaves->width(), width + 100);
  folders.grab().save("screenshots/run_select_folder_dialog.png");
}

}  // namespace
