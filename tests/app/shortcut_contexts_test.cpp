// One key, one action, in every context of the real main window: the design-
// time keys, each document kind's set (with the note-name keys and text
// editing of a music window) and each tool window with the focus. The main
// window's actions, its "&Auto Play Note" item, its menu titles' letters and
// the keys of the focused window never share a key; where two claim one, the
// active kind's set wins over a design-time key, the focused window over the
// main window, and a window's action over its own menu title. Each letter a
// tool window's menu title shows opens that menu when pressed there.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "app/DEditName.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainActions.h"
#include "app/ModelessDials.h"
#include "app/WindowKeys.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "frame/ActionIds.h"
#include "frame/ShortcutSets.h"
#include "platform/modaldialog.h"
#include "sound/ui/FormMemory.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"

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
    EXPECT_TRUE(Activate(&form));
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
  // window has the focus, what that window holds. A key held by two is
  // reported; the titles of one menu bar take a key in turn and may share it.
  std::map<std::string, std::string> Holders(const std::string& context, QWidget* focused = nullptr) {
    std::map<std::string, std::pair<std::string, const QObject*>> holders;
    auto hold = [&](const std::string& key, const std::string& who, const QObject* owner) {
      if (key.empty()) return;
      auto [it, fresh] = holders.emplace(key, std::make_pair(who, owner));
      EXPECT_TRUE(fresh || it->second.second == owner)
          << context << ": " << key << " held by " << it->second.first << " and " << who;
    };
    TMainActions& actions = form.ActionSet->Actions();
    for (int i = 0; i < ActionCount; ++i) {
      const auto a = static_cast<TActionId>(i);
      hold(KeyOf(actions.Action(a)), ActionName(a), actions.Action(a));
    }
    hold(KeyOf(actions.AutoPlayNote), "AutoPlayNote", actions.AutoPlayNote);
    // The menu titles' letters answer only while the main window has the focus.
    for (QAction* menu : form.menuBar()->actions()) {
      if (focused == nullptr && menu->isVisible())
        hold(MnemonicKey(menu->text()), "menu " + menu->text().toStdString(), form.menuBar());
    }
    if (focused != nullptr) {
      for (const TKeyHolder& holder : KeyHoldersOfWindow(focused)) hold(holder.key, holder.holder, holder.owner);
    }
    std::map<std::string, std::string> who;
    for (const auto& [key, holder] : holders) who[key] = holder.first;
    return who;
  }
  void Check(const std::string& context, std::initializer_list<std::pair<const char*, const char*>> rows,
             QWidget* focused = nullptr) {
    const std::map<std::string, std::string> holders = Holders(context, focused);
    for (const auto& [key, holder] : rows) {
      auto it = holders.find(key);
      EXPECT_EQ(it == holders.end() ? "nobody" : it->second, holder) << context << " " << key;
    }
  }
  // The window in front with the keys, as the user brings it there.
  void Focus(QWidget* window) {
    window->show();
    EXPECT_TRUE(Activate(window));
    Spin(10);
  }
  void Accepting(const std::function<void()>& command) {
    TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) { dialog->accept(); });
    command();
    SetModalDialogHook(previous);
    Spin(20);
  }
  // Each letter pressed as the user presses it, with the focus in the
  // control named (or the window), opens the menu of its title, or runs the
  // title's command where the title has no menu. Every title of the window
  // that shows a letter is among the titles listed.
  void CheckMenuLetters(QWidget* window, const char* focusIn,
                        std::initializer_list<std::pair<const char*, const char*>> letters) {
    QWidget* focus = window;
    if (focusIn != nullptr) focus = window->findChild<QWidget*>(focusIn);
    ASSERT_NE(focus, nullptr) << focusIn;
    std::vector<QAction*> titles;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
      for (QAction* title : bar->actions()) titles.push_back(title);
    }
    std::vector<std::string> listed;
    for (const auto& [key, caption] : letters) {
      SCOPED_TRACE(std::string(key) + " " + caption);
      listed.emplace_back(caption);
      QAction* title = nullptr;
      for (QAction* t : titles) {
        if (t->text().toStdString() == caption) title = t;
      }
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(MnemonicKey(title->text()), key);
      int runs = 0;
      const QMetaObject::Connection counted = QObject::connect(title, &QAction::triggered, [&runs] { ++runs; });
      focus->setFocus();
      Spin(5);
      const QKeyCombination combination = QKeySequence::fromString(key)[0];
      QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
      Spin(5);
      QObject::disconnect(counted);
      if (title->menu() != nullptr) {
        EXPECT_EQ(QApplication::activePopupWidget(), title->menu());
      } else {
        EXPECT_EQ(runs, 1);
      }
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      Spin(5);
    }
    for (QAction* title : titles) {
      if (!MnemonicKey(title->text()).empty())
        EXPECT_NE(std::find(listed.begin(), listed.end(), title->text().toStdString()), listed.end())
            << title->text().toStdString() << " shows a letter";
    }
  }
  // Back in the main window, once its actions' idle update has run.
  void FocusMain() {
    EXPECT_TRUE(Activate(&form));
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
  Check("no window", {{"Alt+M", "MemoryAction"}, {"Ctrl+F", "FileOpenFactory"}, {"Alt+Shift+P", "ProjectSettings"}});

  Accepting([this] { form.FileNewWaveExecute(); });
  ASSERT_NE(form.ActionSet->GetActiveWaveWindow(), nullptr);
  Check("wave", {{"Alt+M", "EditNameAction"}, {"Alt+E", "RndEcho"}, {"B", "Balance"}, {"Alt+F", "MakeMFreq"}});

  form.FileNewMuzExecute();
  Spin(20);
  ASSERT_NE(form.ActionSet->GetActiveMusicWindow(), nullptr);
  Check("music", {{"Alt+M", "MusicGenerate"}, {"Ctrl+D", "MusicDialogStaves"}, {"Alt+P", "MusicPlayNote"},
                  {"Alt+Shift+P", "AutoPlayNote"}, {"Del", "MusicDelete"}, {"B", "MusicNSMol"}});
  form.ActionSet->EnableAltNoteShortcuts();
  Check("music, note names", {{"Alt+E", "AltKeyE"}, {"Alt+D", "AltKeyD"}, {"Ctrl+F", "nobody"}});
  form.ActionSet->DisableAltNoteShortcuts();
  // The user edits a text in the Edit-name dialog, the music window behind it.
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
  Focus(form.ActionSet->Dialogs().EditName());
  Check("music, text editing", {{"Del", "nobody"}, {"Ctrl+F", "FileOpenFactory"}},
        form.ActionSet->Dialogs().EditName());
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, false);
  FocusMain();

  form.FileNewPlayExecute();
  Spin(20);
  Check("players", {{"Ctrl+D", "DuplicatePlay"}, {"Alt+M", "MemoryAction"}, {"Alt+N", "EditNameAction"},
                    {"Alt+Shift+P", "ProjectSettings"}});
  form.FileNewTabExecute();
  Spin(20);
  Check("table", {{"Ctrl+D", "nobody"}, {"Alt+N", "EditNameAction"}});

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
    Focus(factories);
    ASSERT_EQ(QApplication::activeWindow(), factories);
    Check(std::string("factories window ") + kind,
          {{"Ctrl+F", "action Open factory..."}, {"Ctrl+S", "action &Save"}}, factories);
    // Ctrl+F there opens a factory from the factories window, once.
    const std::size_t asked = fileDialogs.asked.size();
    QTest::keyClick(factories, Qt::Key_F, Qt::ControlModifier);
    Spin(10);
    EXPECT_EQ(fileDialogs.asked.size(), asked + 1) << kind;
    // Back in the main window the main window holds them again.
    FocusMain();
    Check(std::string("main window again ") + kind, {{"Ctrl+F", "FileOpenFactory"}});
  }
  for (const std::string& text : warnings()) EXPECT_EQ(text.find("Ambiguous"), std::string::npos) << text;
}

// Keys that mean another action in each kind, pressed as the user does: each runs exactly one action.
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

// Each tool window with the focus, beside the main window as the active
// document kind left it: its own keys win, and no key has two holders. The
// factories window's Alt+R and Alt+F are its run and filter actions, not the
// letters of its "&Run" and "&File" menus nor the main window's Record.
TEST_F(ShortcutContexts, EachToolWindowsKeysWinAndNoneHasTwoHolders) {
  Accepting([this] { form.FileNewWaveExecute(); });
  TModelessDialogs& dialogs = form.ActionSet->Dialogs();
  // A modeless dialog of the main window, shown as its View item shows it.
  auto modeless = [&dialogs](int index) {
    return [&dialogs, index]() -> QWidget* {
      dialogs.ShowDialog(index, true);
      switch (index) {
        case dlgSelZoom: return dynamic_cast<QWidget*>(dialogs.SelZoom());
        case dlgMusStave: return dynamic_cast<QWidget*>(dialogs.Staves());
        case dlgMusTree: return dynamic_cast<QWidget*>(dialogs.Parts());
        default: return dialogs.EditName();
      }
    };
  };
  struct Window {
    const char* name;
    std::function<QWidget*()> open;
    std::initializer_list<std::pair<const char*, const char*>> keys;
    // Pressed while the window edits texts (keys typed there reach its own
    // controls, not the main window's actions), as the music windows do.
    bool editingText = false;
    // The control the user works in (none: the window itself), and which
    // menu title each underlined letter, pressed there, opens, in turn where
    // titles share a letter.
    const char* focusIn = nullptr;
    std::initializer_list<std::pair<const char*, const char*>> menuLetters = {};
  };
  const Window windows[] = {
      {"Factories",
       [this]() -> QWidget* {
         form.FactoriesWindowStateForProject();
         // A factory to validate.
         TFormFactories::Instance()->AddFactory(new TUnitSountory("Shown", ""));
         return TFormFactories::Instance();
       },
       {{"Alt+R", "action Run Factory &Iteration"},
        {"Alt+F", "action Filter Action Create &Files"},
        {"Alt+M", "menu &Mode"},
        {"D", "action &Duplicate"},
        {"Alt+Shift+R", "action Run Factory &Action"}},
       false,
       nullptr,
       {{"Alt+M", "&Mode"}, {"Alt+V", "&Validate"}, {"Alt+S", "&Settings"}}},
      {"Select and Zoom", modeless(dlgSelZoom), {{"Alt+H", "button &Help"}, {"Alt+R", "FileRecord"}}},
      {"Edit Name", modeless(dlgEditName), {{"Alt+R", "FileRecord"}, {"Alt+M", "EditNameAction"}}},
      {"Memory",
       [this]() -> QWidget* {
         form.MemoryActionExecute();
         return form.MemoryWindows().back();
       },
       {{"Alt+R", "FileRecord"}}},
      // The music windows' dialogs, with a music window active.
      {"Music Staves",
       [&]() -> QWidget* {
         FocusMain();
         form.FileNewMuzExecute();
         Spin(20);
         return modeless(dlgMusStave)();
       },
       {{"Alt+H", "button &Help"}, {"Alt+R", "FileRecord"}},
       true},
      // Opened from the music window. Move and Merge share their letter:
      // Alt+M opens Move, and Merge when pressed again.
      {"Music Parts",
       [&]() -> QWidget* {
         dialogs.ShowDialog(dlgMusStave, false);
         FocusMain();
         return modeless(dlgMusTree)();
       },
       {{"Alt+M", "menu &Move"}, {"Alt+D", "menu &Delete"}},
       true,
       "tvMusParts",
       {{"Alt+A", "&Add"},
        {"Alt+M", "&Move"},
        {"Alt+M", "&Merge"},
        {"Alt+D", "&Delete"},
        {"Alt+G", "&Go To Symbol"},
        {"Alt+V", "&View"}}},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    QWidget* window = w.open();
    ASSERT_NE(window, nullptr);
    Focus(window);
    ASSERT_EQ(QApplication::activeWindow(), window);
    // The factories window's title names the factory shown after a " - ".
    EXPECT_EQ(window->windowTitle().section(" - ", 0, 0).toStdString(), w.name);
    Check(w.name, w.keys, window);
    if (w.editingText) EXPECT_TRUE(form.IsTextEditing());
    CheckMenuLetters(window, w.focusIn, w.menuLetters);
  }
  for (const std::string& text : warnings()) EXPECT_EQ(text.find("Ambiguous"), std::string::npos) << text;
}

namespace {

// A run's values are asked for, and the user cancels.
class CancelValues : public TRuntimeValuesDialog {
 public:
  CancelValues() : previous(SetRuntimeValuesDialog(this)) {}
  ~CancelValues() override { SetRuntimeValuesDialog(previous); }
  bool AskValues(TSountoryRuntime&, const std::vector<TSountoryRuntimeInput*>&, TFileUnit*) override {
    ++asked;
    return false;
  }
  int asked = 0;

 private:
  TRuntimeValuesDialog* previous;
};

}  // namespace

// Alt+R pressed as the user does: in the factories window it runs the
// iteration of the factory shown there, anywhere else it records.
TEST_F(ShortcutContexts, AltRRunsTheIterationInTheFactoriesWindowAndRecordsElsewhere) {
  CancelValues values;
  auto* factory = new TUnitSountory("Count", "");
  factory->InitRole(sntRoleCounterIterator);
  form.FactoriesWindowStateForProject();
  TFormFactories* factories = TFormFactories::Instance();
  factories->AddFactory(factory);
  factories->ShowFactory(factory);
  int records = 0;
  QObject::connect(form.ActionSet->Action(act_FileRecord), &QAction::triggered, [&records] { ++records; });

  Focus(factories);
  QTest::keyClick(factories, Qt::Key_R, Qt::AltModifier);
  Spin(10);
  EXPECT_EQ(values.asked, 1);
  EXPECT_EQ(records, 0);

  // Record as with an empty wave and a sound device; without a wave it records nothing.
  FocusMain();
  form.ActionSet->Action(act_FileRecord)->setEnabled(true);
  QTest::keyClick(form.windowHandle(), Qt::Key_R, Qt::AltModifier);
  Spin(10);
  EXPECT_EQ(records, 1);
  EXPECT_EQ(values.asked, 1);
  for (const std::string& text : warnings()) EXPECT_EQ(text.find("Ambiguous"), std::string::npos) << text;
}
