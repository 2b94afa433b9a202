// The "Color Palette" dialog: stepping, adding, moving and colouring stops,
// the strip it paints, the hand-over on OK and palette files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <functional>

#include "foundation/Values/NumericAlg.h"
#include "platform/modaldialog.h"
#include "tests/support/leave_field.h"
#include "tests/support/recording_sink.h"
#include "tests/support/shown.h"
#include "tests/support/spin.h"
#include "widgets/DlgColorPalette1D.h"

namespace {
// Saving an image does not create its folder, so that is done here; a folder that exists already
// is left as it is.
std::string Shot(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(BRUMAPHON_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return (folder / file).string();
}

// The stops form a linked list, and the positions come out in list order without sorting. A
// comparison with the result therefore checks the order of the links as well as the values.
std::vector<double> Positions(const TColorPalette1D& palette) {
  std::vector<double> positions;
  for (const TColorPalette1DItem* item = palette.GetFirstItem(); item; item = item->NextColorPalette1DItem) {
    positions.push_back(item->GetDPosition());
  }
  return positions;
}

// Each test starts with a shown dialog on a palette of two stops, black at 0 and white at 1. The
// order of the members matters: the dialog is built from the palette, so the palette must be
// declared before it, and the sink comes first to record from the start and to outlive both. Edits
// go to the dialog's own copy, reached through EditedPalette(), while palette stays as the
// caller's.
class PaletteDialogTest : public ::testing::Test {
 protected:
  PaletteDialogTest() : palette(false, clBlack, clWhite), dialog(nullptr, palette) { dialog.show(); }

  std::string PositionText() const { return dialog.editPosition->text().toStdString(); }
  // Setting the text of a line edit does not count as finishing the entry, so the field is left
  // afterwards, as a user would do it.
  void TypePosition(const char* text) {
    dialog.editPosition->setText(text);
    LeaveField(dialog.editPosition);
  }

  RecordingSink sink;
  TColorPalette1D palette;
  TDlgColorPalette1D dialog;
};
}  // namespace

TEST_F(PaletteDialogTest, OpensOnTheBeginItemShrunkToWhatThePaletteUses) {
  EXPECT_EQ(dialog.windowTitle(), "Color Palette");
  EXPECT_EQ(PositionText(), "0 %");
  EXPECT_FALSE(dialog.editPosition->isEnabled());
  EXPECT_FALSE(dialog.chkColorAfter->isEnabled());
  EXPECT_FALSE(dialog.btnPalItemDelete->isEnabled());
  // The dialog opens on the first stop: what leads backwards is off, what leads forwards or adds a
  // stop is on.
  for (QPushButton* b : {dialog.btnPalItemFirst, dialog.btnPalItemPrevious, dialog.btnColorPrevious}) {
    EXPECT_FALSE(b->isEnabled());
  }
  for (QPushButton* b : {dialog.btnPalItemNext, dialog.btnPalItemLast, dialog.btnColorNext, dialog.btnPalItemAdd}) {
    EXPECT_TRUE(b->isEnabled());
  }
  EXPECT_EQ(dialog.cboColorBefore->currentText(), "Black");
  // No transparency and no super factors: 216 and 104 narrower, 238 high.
  EXPECT_EQ(dialog.size(), QSize(758 - 216 - 104, 238));
  EXPECT_EQ(dialog.minimumWidth(), 670 - 8 - 216 - 104);
  EXPECT_FALSE(dialog.HelpBtn->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.editTransFactorBefore, dialog.lblTransFactor,
                                                    dialog.editSuperFactorBefore, dialog.lblRefColor,
                                                    dialog.chkSuperFactor, dialog.pboColorTrans}) {
    EXPECT_FALSE(w->isVisible());
  }
  // The buttons keep their distance from the right edge of the full layout, 758 - 667 = 91. At the
  // shrunken width of 438 that puts OK at 347.
  EXPECT_EQ(dialog.OKBtn->x(), dialog.width() - (758 - 667));
  EXPECT_EQ(dialog.pboColorOpaque->geometry(), QRect(8, 184, dialog.width() - 8 - 15, 238 - 5 - 184));
  // Gives pending events time to be handled before the picture is taken. The picture is only
  // written for viewing; no check depends on it.
  QTest::qWait(20);
  dialog.grab().save(QString::fromStdString(Shot("palette_dialog.png")));
}

TEST_F(PaletteDialogTest, AddPlacesStopsHalfwayWithTheColourThere) {
  dialog.btnPalItemAdd->click();
  TColorPalette1D* edited = dialog.EditedPalette();
  EXPECT_EQ(Positions(*edited), (std::vector<double>{0, 0.5, 1}));
  // Halfway between black and white is 255 / 2, rounded down to 127 in each channel.
  EXPECT_EQ(dialog.CurrentItem->GetColorBefore(), RGBColor(127, 127, 127));
  EXPECT_EQ(PositionText(), "50 %");
  EXPECT_TRUE(dialog.btnPalItemDelete->isEnabled());
  // Nothing follows the last stop, so a stop added there goes before it, halfway to its neighbour:
  // (0.5 + 1) / 2 = 0.75.
  dialog.btnPalItemLast->click();
  dialog.btnPalItemAdd->click();
  EXPECT_EQ(Positions(*edited), (std::vector<double>{0, 0.5, 0.75, 1}));
  EXPECT_EQ(PositionText(), "75 %");
  dialog.btnPalItemDelete->click();
  EXPECT_EQ(Positions(*edited), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(PositionText(), "50 %");                           // the stop before the deleted one
  EXPECT_EQ(Positions(palette), (std::vector<double>{0, 1}));  // the caller's palette is not touched
}

TEST_F(PaletteDialogTest, TypedPositionsReorderTheStopsOrComeBackWhenTaken) {
  dialog.btnPalItemAdd->click();  // 0.5
  dialog.btnPalItemLast->click();
  dialog.btnPalItemAdd->click();  // 0.75
  // The added stop at 0.75 is the current one, and 0.5 is taken by the first added stop. The
  // refusal shows one box and puts the stop's own position back into the field.
  TypePosition("50 %");
  EXPECT_EQ(sink.boxes(), std::vector<std::string>{"Input Error: This Position already exists in the pallette."});
  EXPECT_EQ(PositionText(), "75 %");
  EXPECT_DOUBLE_EQ(dialog.CurrentItem->GetDPosition(), 0.75);
  sink.clear();
  TypePosition("100 %");  // the domain <0,1> keeps middle stops inside
  EXPECT_EQ(sink.boxes().size(), 1u);
  EXPECT_EQ(PositionText(), "75 %");
  sink.clear();
  // First and then Next leads to the stop at 0.5, the one to be moved.
  dialog.btnPalItemFirst->click();
  dialog.btnPalItemNext->click();
  TypePosition("90 %");  // past its neighbour at 75 %
  EXPECT_TRUE(sink.boxes().empty());
  EXPECT_EQ(Positions(*dialog.EditedPalette()), (std::vector<double>{0, 0.75, 0.9, 1}));
  // Stepping again from the first stop shows that the links follow the new order: 75 % now comes
  // before the moved stop at 90 %.
  dialog.btnPalItemFirst->click();
  dialog.btnPalItemNext->click();
  EXPECT_EQ(PositionText(), "75 %");
  dialog.btnPalItemNext->click();
  EXPECT_EQ(PositionText(), "90 %");
}

TEST_F(PaletteDialogTest, TheStripShowsTheColourOfEachColumnAndTheAfterSide) {
  dialog.btnPalItemAdd->click();  // grey at 0.5
  // An ASSERT in here leaves only the lambda, so a bad column ends that strip's check and the test
  // goes on. The lambda reads the palette afresh on each call, so it can be used again after every
  // change.
  auto checkStrip = [this] {
    const QImage image = dialog.pboColorOpaque->grab().toImage();
    const int w = image.width(), h = image.height();
    ASSERT_GT(w, 100);
    for (int x = 0; x < w; ++x) {
      // The outer columns are the black frame. Inside, column x stands for (x - 1) / (w - 2): with
      // w = 415, column 1 is position 0 and column 208 is 207 / 413, just past the middle stop.
      const TColor expected =
          x == 0 || x == w - 1 ? clBlack : dialog.EditedPalette()->GetFirstItem()->ColorAt(MapRange(x, 1, w - 1, 0, 1));
      ASSERT_EQ(FromQColor(image.pixelColor(x, h / 2)), expected) << "column " << x;
      ASSERT_EQ(FromQColor(image.pixelColor(x, 0)), clBlack);
      ASSERT_EQ(FromQColor(image.pixelColor(x, h - 1)), clBlack);
    }
  };
  checkStrip();
  // A fresh stop's after side is black: the strip turns black just behind it.
  dialog.chkColorAfter->click();
  EXPECT_EQ(dialog.lblColor->text(), "Color Before");
  EXPECT_EQ(dialog.cboColorAfter->currentText(), "Black");
  EXPECT_TRUE(dialog.cboColorAfter->isEnabled());
  checkStrip();
  const QImage image = dialog.pboColorOpaque->grab().toImage();
  const int middle = image.width() / 2;
  // The limits leave room for the two columns beside the stop. At a width of 415, column 209 lies
  // at about 0.504, where red has risen from black to about 2; column 205 lies at about 0.494,
  // where it is about 125.
  EXPECT_LE(image.pixelColor(middle + 2, 10).red(), 10);
  EXPECT_GE(image.pixelColor(middle - 2, 10).red(), 120);
  // Choosing the before colour keeps the after side.
  dialog.cboColorBefore->setCurrentIndex(10);  // "Red"
  // Changing the index in code does not send activated, which Qt keeps for a choice by the user,
  // so the test sends it itself.
  emit dialog.cboColorBefore->activated(10);
  EXPECT_EQ(dialog.CurrentItem->GetColorBefore(), RGBColor(255, 0, 0));
  EXPECT_EQ(dialog.CurrentItem->GetColorAfter(), clBlack);
  checkStrip();
}

TEST_F(PaletteDialogTest, StripsFollowTheSizeOfTheDialog) {
  const QSize size(dialog.width() + 100, 300);
  ASSERT_TRUE(ResizeShown(&dialog, size));
  // The strip takes the added height and width, 300 - 5 - 184 = 111 high, while the buttons move
  // with the right edge.
  EXPECT_EQ(dialog.pboColorOpaque->height(), 300 - 5 - 184);
  EXPECT_EQ(dialog.pboColorOpaque->width(), dialog.width() - 8 - 15);
  EXPECT_EQ(dialog.CancelBtn->x(), dialog.width() - (758 - 667));
  EXPECT_EQ(dialog.btnColorNext->x(), dialog.width() - (758 - 560));
}

TEST(PaletteDialog, WithTransparencyThreeStripsShareTheHeight) {
  TColorPalette1D palette(false, clBlack, clWhite);
  // Set before the dialog is built, since the dialog lays itself out for what its palette uses.
  palette.UseTransparency = true;
  TDlgColorPalette1D dialog(nullptr, palette);
  dialog.show();
  EXPECT_TRUE(dialog.editTransFactorBefore->isVisible());
  EXPECT_TRUE(dialog.pboColorCurve->isVisible());
  // Only the 216 of the super factors is taken off here, so the 104 missing in the plain dialog
  // belongs to transparency: 758 - 216 = 542.
  EXPECT_EQ(dialog.width(), 758 - 216);
  // The 10 stands for two gaps of 5 between the three strips. The division rounds down, so up to
  // two rows at the bottom may stay unused.
  const int h = (dialog.height() - 5 - 184 - 10) / 3;
  EXPECT_EQ(dialog.pboColorOpaque->height(), h);
  EXPECT_EQ(dialog.pboColorTrans->y(), 184 + h + 5);
  EXPECT_EQ(dialog.pboColorCurve->y(), 184 + 2 * h + 10);
  // A factor 1 everywhere: the curve strip is one full column of the colour.
  const QImage curve = dialog.pboColorCurve->grab().toImage();
  // The middle column is compared one row inside the top and bottom edges, which keeps the frame
  // out of it.
  const int x = curve.width() / 2;
  EXPECT_EQ(FromQColor(curve.pixelColor(x, 1)), FromQColor(curve.pixelColor(x, curve.height() - 2)));
}

TEST(PaletteDialog, OKHandsTheEditedCopyOverAndCancelKeepsTheCallersPalette) {
  RecordingSink sink;
  TColorPalette1D palette(false, clBlack, clWhite);
  bool ok = true;
  // The hook plays the user while ShowModalDialog runs. It holds ok by reference, so the same hook
  // presses OK in the first block and Cancel in the second. The cast relies on no other kind of
  // dialog being shown meanwhile.
  TModalDialogHook previous = SetModalDialogHook([&ok](QDialog* shown) {
    auto* dialog = static_cast<TDlgColorPalette1D*>(shown);
    dialog->btnPalItemAdd->click();
    (ok ? dialog->OKBtn : dialog->CancelBtn)->click();
  });
  {
    TDlgColorPalette1D dialog(nullptr, palette);
    ASSERT_EQ(ShowModalDialog(&dialog), QDialog::Accepted);
    std::unique_ptr<TColorPalette1D> edited = dialog.GetPalette();
    ASSERT_NE(edited, nullptr);
    // The first call gave the edited copy away, so a second one has nothing left to return. The
    // caller's palette changes only through the assignment that follows.
    EXPECT_EQ(dialog.GetPalette(), nullptr);
    palette = *edited;
  }
  EXPECT_EQ(Positions(palette), (std::vector<double>{0, 0.5, 1}));
  ok = false;
  {
    // This dialog starts with three stops and the hook adds a fourth to its copy; after Cancel the
    // caller must still have three.
    TDlgColorPalette1D dialog(nullptr, palette);
    ASSERT_EQ(ShowModalDialog(&dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.GetPalette(), nullptr);
  }
  EXPECT_EQ(Positions(palette), (std::vector<double>{0, 0.5, 1}));
  // Closed by its close box: the copy goes with the dialog.
  SetModalDialogHook([](QDialog* shown) { shown->close(); });
  {
    TDlgColorPalette1D dialog(nullptr, palette);
    EXPECT_EQ(ShowModalDialog(&dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.GetPalette(), nullptr);
  }
  SetModalDialogHook(previous);
  EXPECT_TRUE(sink.messages().empty());
}

// A factor that does not read stops every road that reads the dialog or
// shows another stop, each time with one "Input Error" box, and stays as
// typed; Cancel, the user's word, closes the dialog without it.
TEST(PaletteDialog, ARefusedFactorStopsOKReturnAndTheStepsEachTimeAndCancelDiscardsIt) {
  RecordingSink sink;
  TColorPalette1D palette(false, clBlack, clWhite);
  palette.UseTransparency = true;
  TModalDialogHook previous = SetModalDialogHook([&sink](QDialog* shown) {
    auto* dialog = static_cast<TDlgColorPalette1D*>(shown);
    QLineEdit* factor = dialog->editTransFactorBefore;
    // Copied by value, so the comparison in the loop would notice a change of the item's own
    // factor.
    const unitValue stored = dialog->CurrentItem->TransFactorBefore;
    // The user types in the dialog in front.
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    factor->setFocus();
    factor->selectAll();
    QTest::keyClicks(factor, "half");
    // OK and Return each come twice in a row, to show that a refusal is not used up by the first
    // attempt. Next and Add would show another stop, so they must be stopped as well.
    const std::function<void()> roads[] = {
        [&] { dialog->OKBtn->click(); },           [&] { dialog->OKBtn->click(); },
        [&] { QTest::keyClick(factor, Qt::Key_Return); }, [&] { QTest::keyClick(factor, Qt::Key_Return); },
        [&] { dialog->btnPalItemNext->click(); },  [&] { dialog->btnPalItemAdd->click(); }};
    for (const auto& road : roads) {
      sink.clear();
      road();
      EXPECT_EQ(sink.boxes().size(), 1u);
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(factor->text(), "half");
      // Neither step may have moved on: the current item is still the first stop, with its old
      // factor.
      EXPECT_EQ(dialog->CurrentItem, dialog->EditedPalette()->GetFirstItem());
      EXPECT_EQ(dialog->CurrentItem->TransFactorBefore.GetValue(), stored.GetValue());
      // Within the event that refused a text, asking again shows no second box. Ending that event
      // here lets the next road show its own.
      QCoreApplication::processEvents();
    }
    dialog->CancelBtn->click();
  });
  TDlgColorPalette1D dialog(nullptr, palette);
  EXPECT_EQ(ShowModalDialog(&dialog), QDialog::Rejected);
  EXPECT_EQ(dialog.GetPalette(), nullptr);
  SetModalDialogHook(previous);
}

TEST(PaletteDialog, SavedPalettesOpenAgainAndAnUnreadableFileChangesNothing) {
  RecordingSink sink;
  // The process number in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("brumaphon_palette_" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "grey.cp1").string();
  std::vector<TFileDialogSpec> asked;
  std::string answer = file;
  TFileDialogHook previous =
      SetFileDialogHook([&](TFileDialogKind, const TFileDialogSpec& spec, std::vector<std::string>& files) {
        asked.push_back(spec);
        files = {answer};
        return true;
      });
  {
    // Cycling is on here and off in the palette that later opens the file, so the ticked box
    // further down can only come from the file.
    TColorPalette1D palette(true, clBlack, clWhite);
    TDlgColorPalette1D dialog(nullptr, palette);
    dialog.show();
    dialog.btnPalItemAdd->click();
    dialog.cboColorBefore->setCurrentIndex(12);  // "Yellow"
    emit dialog.cboColorBefore->activated(12);
    dialog.btnSave->click();
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Title, "Save Color Palette 1D");
  EXPECT_EQ(asked[0].DefaultExt, "cp1");
  EXPECT_EQ(asked[0].Filter, "Color Palette 1D (*.cp1)|*.cp1|XML Files (*.xml)|*.xml|All files (*.*)|*.*");
  EXPECT_TRUE(asked[0].OverwritePrompt);
  TColorPalette1D plain(false, clWhite, clBlack);
  TDlgColorPalette1D dialog(nullptr, plain);
  dialog.show();
  // Moves off the first stop, so that the check of CurrentItem shows that opening a file goes back
  // to it.
  dialog.btnPalItemLast->click();
  dialog.btnOpen->click();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].Title, "Open Color Palette 1D");
  EXPECT_TRUE(asked[1].FileMustExist);
  EXPECT_EQ(Positions(*dialog.EditedPalette()), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(dialog.EditedPalette()->GetFirstItem()->NextColorPalette1DItem->GetColorBefore(), RGBColor(255, 255, 0));
  EXPECT_TRUE(dialog.chkCycleColors->isChecked());
  EXPECT_EQ(dialog.CurrentItem, dialog.EditedPalette()->GetFirstItem());
  EXPECT_TRUE(sink.messages().empty());
  answer = (folder / "missing.cp1").string();
  dialog.btnOpen->click();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "File Error");
  // Only the start of the message is compared, because the reason after the colon is not fixed by
  // this test.
  EXPECT_EQ(sink.messages()[0].text.rfind("Cannot read file: \"" + answer + "\": ", 0), 0u);
  // The failed read must leave the palette opened before in place, with its three stops.
  EXPECT_EQ(Positions(*dialog.EditedPalette()), (std::vector<double>{0, 0.5, 1}));
  SetFileDialogHook(previous);
  std::filesystem::remove_all(folder);
}
