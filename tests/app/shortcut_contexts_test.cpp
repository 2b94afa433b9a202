// One key, one action, in every context of the real main window: the design-
// time keys, each document kind's set (with the note-name keys and text
// editing of a music window) and the factories window with the focus. The
// main window's actions, its "&Auto Play Note" item, its menu titles' letters
// and the keys of the focused window never share a key; where two claim one,
// the active kind's set wins over a design-time key and the focused window
// over the main window.
#include <QApplication>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTest>
#include <map>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainActions.h"
#include "app/WindowKeys.h"
#include "frame/ActionIds.h"
#include "frame/ShortcutSets.h"
#include "factory/ui/FormSountories.h"
#include "platform/modaldialog.h"
#include "tests/app/appsupport.h"

namespace {

std::string KeyOf(const QAction* action) {
  return action->shortcut().toString(QKeySequence::PortableText).toStdString();
}

class ShortcutContexts : public ::testing::Test {
 protected:
  ShortcutContexts() {
    MainForm = &form;
    previousWarnings = qInstallMessageHandler(&ShortcutContexts::Warning);
    warnings().clear();
    form.resize(1000, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    Spin(20);
  }
  ~ShortcutContexts() override {
    form.MdiArea->closeAllSubWindows();
    Spin(20);
    qInstallMessageHandler(previousWarnings);
    MainForm = nullptr;
  }
  static std::vector<std::string>& warnings() {
    static std::vector<std::string> list;
    return list;
  }
  static void Warning(QtMsgType, const QMessageLogContext&, const QString& text) {
    warnings().push_back(text.toStdString());
  }

  // Every key held now, by whom: the main window's actions and menu item and,
  // while it has the focus, the letters of its shown menu titles; when another
  // window has the focus, what that window holds. A key held twice is reported.
  std::map<std::string, std::string> Holders(const std::string& context, QWidget* focused = nullptr) {
    std::map<std::string, std::string> holders;
    auto hold = [&](const std::string& key, const std::string& who) {
      if (key.empty()) return;
      auto [it, fresh] = holders.emplace(key, who);
      EXPECT_TRUE(fresh) << context << ": " << key << " held by " << it->second << " and " << who;
    };
    TMainActions& actions = form.ActionSet->Actions();
    for (int i = 0; i < ActionCount; ++i) {
      const auto a = static_cast<TActionId>(i);
      hold(KeyOf(actions.Action(a)), ActionName(a));
    }
    hold(KeyOf(actions.AutoPlayNote), "AutoPlayNote");
    // The menu titles' letters answer only while the main window has the focus.
    for (QAction* menu : form.menuBar()->actions()) {
      if (focused == nullptr && menu->isVisible()) hold(MnemonicKey(menu->text()), "menu " + menu->text().toStdString());
    }
    if (focused != nullptr) {
      for (const std::string& key : KeysHeldByWindow(focused)) hold(key, "focused window");
    }
    return holders;
  }
  void Accepting(const std::function<void()>& command) {
    TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) { dialog->accept(); });
    command();
    SetModalDialogHook(previous);
    Spin(20);
  }
  void FocusMain() {
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    Spin(10);
  }

  QuestionRecorder questions;
  BoxRecorder boxes;
  FileDialogAnswerer fileDialogs;
  TMainForm form{nullptr, ProgramBinFolder()};
  QtMessageHandler previousWarnings = nullptr;
};

}  // namespace

// Each key text of the sets reads back as Qt writes it, so that the keys of
// the sets and of the windows compare as texts.
TEST(ShortcutTexts, EveryKeyTextOfTheSetsIsAsAKeySequenceWritesIt) {
  for (const TShortcutTable* table : {&DesignTimeShortcuts(), &WaveShortcutSet(), &MusicShortcutSet(),
                                      &PlayersShortcutSet(), &TableShortcutSet()}) {
    for (const auto& [a, key] : *table) {
      const QString text = QString::fromLatin1(key);
      EXPECT_EQ(QKeySequence::fromString(text).toString(QKeySequence::PortableText), text) << ActionName(a);
    }
  }
  EXPECT_EQ(QKeySequence::fromString(autoPlayNoteKey).toString(QKeySequence::PortableText), autoPlayNoteKey);
}

TEST_F(ShortcutContexts, NoKeyIsHeldTwiceAndTheRightOneWins) {
  struct Expect {
    const char* key;
    const char* holder;
  };
  auto check = [&](const std::string& context, std::initializer_list<Expect> rows, QWidget* focused = nullptr) {
    const std::map<std::string, std::string> holders = Holders(context, focused);
    for (const Expect& row : rows) {
      auto it = holders.find(row.key);
      EXPECT_EQ(it == holders.end() ? "nobody" : it->second, row.holder) << context << " " << row.key;
    }
  };
  check("no window", {{"Alt+M", "MemoryAction"}, {"Ctrl+F", "FileOpenFactory"}, {"Alt+Shift+P", "ProjectSettings"}});

  Accepting([this] { form.FileNewWaveExecute(); });
  ASSERT_NE(form.ActionSet->GetActiveWaveWindow(), nullptr);
  check("wave", {{"Alt+M", "EditNameAction"}, {"Alt+E", "RndEcho"}, {"B", "Balance"}, {"Alt+F", "MakeMFreq"}});

  form.FileNewMuzExecute();
  Spin(20);
  ASSERT_NE(form.ActionSet->GetActiveMusicWindow(), nullptr);
  check("music", {{"Alt+M", "MusicGenerate"}, {"Ctrl+D", "MusicDialogStaves"}, {"Alt+P", "MusicPlayNote"},
                  {"Alt+Shift+P", "AutoPlayNote"}, {"Del", "MusicDelete"}, {"B", "MusicNSMol"}});
  form.ActionSet->EnableAltNoteShortcuts();
  check("music, note names", {{"Alt+E", "AltKeyE"}, {"Alt+D", "AltKeyD"}, {"Ctrl+F", "nobody"}});
  form.ActionSet->DisableAltNoteShortcuts();
  form.SetTextEditing(true);
  check("music, text editing", {{"Del", "nobody"}, {"Ctrl+F", "FileOpenFactory"}});
  form.SetTextEditing(false);

  form.FileNewPlayExecute();
  Spin(20);
  check("players", {{"Ctrl+D", "DuplicatePlay"}, {"Alt+M", "MemoryAction"}, {"Alt+N", "EditNameAction"},
                    {"Alt+Shift+P", "ProjectSettings"}});
  form.FileNewTabExecute();
  Spin(20);
  check("table", {{"Ctrl+D", "nobody"}, {"Alt+N", "EditNameAction"}});

  // The factories window with the focus keeps its own keys, whichever set the
  // main window gave last.
  for (const char* kind : {"after a table", "after music"}) {
    if (std::string(kind) == "after music") {
      FocusMain();
      form.MdiArea->setActiveSubWindow(form.MdiArea->subWindowList(QMdiArea::CreationOrder)[1]);
      Spin(10);
      ASSERT_NE(form.ActionSet->GetActiveMusicWindow(), nullptr);
    }
    form.FactoriesWindowStateForProject();
    TFormFactories* factories = TFormFactories::Instance();
    ASSERT_NE(factories, nullptr);
    factories->show();
    factories->activateWindow();
    QApplication::setActiveWindow(factories);
    Spin(20);
    ASSERT_EQ(QApplication::activeWindow(), factories);
    check(std::string("factories window ") + kind, {{"Ctrl+F", "focused window"}, {"Ctrl+S", "focused window"}},
          factories);
    // Ctrl+F there opens a factory from the factories window, once.
    const std::size_t asked = fileDialogs.asked.size();
    QTest::keyClick(factories, Qt::Key_F, Qt::ControlModifier);
    Spin(10);
    EXPECT_EQ(fileDialogs.asked.size(), asked + 1) << kind;
    // Back in the main window the main window holds them again.
    FocusMain();
    check(std::string("main window again ") + kind, {{"Ctrl+F", "FileOpenFactory"}});
  }
  for (const std::string& text : warnings()) EXPECT_EQ(text.find("Ambiguous"), std::string::npos) << text;
}

// The keys the issue names, pressed as the user does: each runs exactly one action.
TEST_F(ShortcutContexts, AltMAndCtrlDRunTheActionOfTheActiveKind) {
  std::map<std::string, int> runs;
  TMainActions& actions = form.ActionSet->Actions();
  for (TActionId a : {act_MemoryAction, act_EditNameAction, act_MusicGenerate, act_MusicDialogStaves,
                      act_DuplicatePlay}) {
    QObject::connect(actions.Action(a), &QAction::triggered, [&runs, a] { ++runs[ActionName(a)]; });
  }
  auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(form.windowHandle(), key, modifiers);
    Spin(10);
  };
  press(Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(runs["MemoryAction"], 1);

  Accepting([this] { form.FileNewWaveExecute(); });
  FocusMain();
  press(Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(runs["EditNameAction"], 1);
  EXPECT_EQ(runs["MemoryAction"], 1);

  form.FileNewPlayExecute();
  FocusMain();
  press(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(runs["DuplicatePlay"], 1);

  form.FileNewMuzExecute();
  FocusMain();
  press(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(runs["MusicDialogStaves"], 1);
  EXPECT_EQ(runs["DuplicatePlay"], 1);
  EXPECT_EQ(runs["MemoryAction"], 1);
  for (const std::string& text : warnings()) EXPECT_EQ(text.find("Ambiguous"), std::string::npos) << text;
}
