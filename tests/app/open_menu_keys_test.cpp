// A menu of the main window opened with a click takes the keys pressed while
// it is open: Alt with a letter goes to the menu title that shows that letter,
// or does nothing; no command runs (none of the main window's keys, nor an
// item of the open menu with that letter), no dialog opens and no file changes.
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

#include <gtest/gtest.h>

#include "app/MainActions.h"
#include "frame/ActionIds.h"
#include "music/unitmuz.h"
#include "platform/modaldialog.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/folder_snapshot.h"

namespace {

class OpenMenuKeys : public WaveDocumentsTest {
 protected:
  OpenMenuKeys() {
    previousModal = SetModalDialogHook([this](QDialog* dialog) {
      dialogs.push_back(dialog->windowTitle().toStdString());
      dialog->reject();
    });
    TMainActions& actions = form.ActionSet->Actions();
    for (int i = 0; i < ActionCount; ++i) {
      const auto a = static_cast<TActionId>(i);
      QObject::connect(actions.Action(a), &QAction::triggered, [this, a] { ran.push_back(ActionName(a)); });
    }
    std::filesystem::copy_file(std::string(BRUMAPHON_TEST_DATA) + "/../../music/data/golden.bqm", folder + "song.bqm");
    wave = form.OpenWaveDocument(0, WriteWave("half.wav", 1, 22050), "");
    music = form.OpenMusicFile(folder + "song.bqm");
    Spin(20);
  }
  ~OpenMenuKeys() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    Spin(5);
    SetModalDialogHook(previousModal);
  }

  // The document's window active, as a click on it makes it, with part of a wave selected.
  void Activate(TFileUnit* document) {
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    auto* window = dynamic_cast<QWidget*>(document->Window);
    form.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    Spin(10);
    if (document == wave) wave->MoveAnchorAndOtherEnd(5000, 12000);
    Spin(10);
  }
  // The title of the main window's menu bar with that caption (its letter left out).
  QAction* Title(const char* caption) {
    for (QAction* title : form.menuBar()->actions()) {
      if (QString(title->text()).remove('&') == caption) return title;
    }
    return nullptr;
  }
  // The title's menu opened with a click, as the user opens it.
  void OpenMenu(const char* caption) {
    QAction* title = Title(caption);
    ASSERT_NE(title, nullptr) << caption;
    ASSERT_TRUE(title->isVisible()) << caption;
    QTest::mouseClick(form.menuBar(), Qt::LeftButton, Qt::NoModifier,
                      form.menuBar()->actionGeometry(title).center());
    Spin(10);
    ASSERT_EQ(QApplication::activePopupWidget(), title->menu()) << caption;
  }

  TUnitWave* wave = nullptr;
  TUnitMuz* music = nullptr;
  std::vector<std::string> dialogs;
  std::vector<std::string> ran;
  TModalDialogHook previousModal;
};

TEST_F(OpenMenuKeys, AltWithALetterGoesToItsTitleOrDoesNothing) {
  const struct Case {
    const char* what;
    const char* opened;     // the title clicked
    Qt::Key letter;         // pressed with Alt
    const char* open;       // the menu open afterwards (its title)
  } cases[] = {
      // The letters of commands of the active kind, which their titles give up.
      {"wave", "File", Qt::Key_E, "File"},      // Random Echo
      {"wave", "Edit", Qt::Key_M, "Edit"},      // Edit Name; the Memory item of File has M too
      {"wave", "Effects", Qt::Key_T, "Effects"},  // Make Triangle
      {"wave", "File", Qt::Key_R, "File"},      // Record, and the File menu's Record item
      {"music", "File", Qt::Key_M, "File"},     // Generate, and the Memory item
      {"music", "View", Qt::Key_E, "View"},     // Export Midi File
      // A title that shows the letter opens.
      {"wave", "File", Qt::Key_H, "Help"},
      {"music", "File", Qt::Key_H, "Help"},
      {"wave", "Help", Qt::Key_H, "Help"},
  };
  const std::map<std::string, std::string> before = Snapshot(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.opened + " open, Alt+" + QKeySequence(c.letter).toString().toStdString());
    Activate(std::string(c.what) == "wave" ? static_cast<TFileUnit*>(wave) : music);
    OpenMenu(c.opened);
    QTest::keyClick(form.windowHandle(), c.letter, Qt::AltModifier);
    Spin(10);
    QAction* open = Title(c.open);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), open->menu());
    EXPECT_EQ(ran, std::vector<std::string>{});
    EXPECT_EQ(dialogs, std::vector<std::string>{});
    ran.clear();
    dialogs.clear();
    // Escape closes the menu, and nothing ran there either.
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    Spin(5);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    Spin(5);
  }
  EXPECT_EQ(ran, std::vector<std::string>{});
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(Snapshot(folder), before);
  EXPECT_FALSE(wave->NeedsSaveWave());
  EXPECT_FALSE(music->IsChanged());
}

}  // namespace
