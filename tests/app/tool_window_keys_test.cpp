// Keys typed in a tool window, in the real main window, after the user went
// there from another tool window: every pair of tool windows in both orders,
// and on through Edit Name, with a wave (part of it selected) or music (two
// notes) in the active document window behind them. The window the user is in
// takes the keys: a text box holds what was typed, and none of the main
// window's commands that work on a document runs (the single letters, digits,
// Delete and Escape change no document, open no window and no dialog). A
// menu opened in a tool window takes the keys while it is open, and the
// program's own commands keep their keys in the windows that edit no text.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <sstream>

#include "app/ChildMuz.h"
#include "app/DEditName.h"
#include "app/ModelessDials.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "music/MuzData.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/ui/DMusStaves.h"
#include "music/ui/DMusTree.h"
#include "music/unitmuz.h"
#include "sound/ui/FormMemory.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/shown.h"
#include "wave/ui/DSelZoom.h"

namespace {

enum class Tool { editName, selectAndZoom, musicStaves, musicParts, factories };

const char* ToolName(Tool tool) {
  switch (tool) {
    case Tool::editName: return "Edit Name";
    case Tool::selectAndZoom: return "Select and Zoom";
    case Tool::musicStaves: return "Music Staves";
    case Tool::musicParts: return "Music Parts";
    case Tool::factories: return "Factories";
  }
  return "";
}

// What the user types there after Delete: letters that are commands of the
// wave and music windows (Volume, Edit Name, Duplicate, the clefs, Balance or
// flat, the dot, natural, Select and Zoom, Zoom) and digits.
const char* const typed = "vndgcfb.e12qz";

class ToolWindowKeys : public WaveDocumentsTest {
 protected:
  ToolWindowKeys() {
    previousModal = SetModalDialogHook([this](QDialog* dialog) {
      modalDialogs.push_back(dialog->windowTitle().toStdString());
      dialog->reject();
    });
    wave = form.OpenWaveDocument(0, WriteWave("half.wav", 1, 22050), "");
    form.FileNewMuzExecute();
    Spin(10);
    auto* musicWindow = dynamic_cast<TMDIChildMuz*>(form.ActionSet->GetActiveMusicWindow());
    music = musicWindow != nullptr ? musicWindow->GetUnitMuz() : nullptr;
    form.FileNewFactoryExecute();
    Spin(10);
  }
  ~ToolWindowKeys() override {
    for (int d = dlgSelZoom; d <= dlgEditName; ++d) Dialogs().ShowDialog(d, false);
    SetModalDialogHook(previousModal);
  }

  TModelessDialogs& Dialogs() { return form.ActionSet->Dialogs(); }

  // The document window behind the tool windows, active in the main window,
  // with part of the wave selected or two notes after the clef.
  void Behind(TFileUnit* document) {
    FocusMain();
    auto* window = dynamic_cast<QWidget*>(document->Window);
    form.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    Spin(10);
    ASSERT_EQ(form.ActionSet->GetActiveChild()->Document, document);
    if (document == wave) wave->MoveAnchorAndOtherEnd(5000, 12000);
    if (document == music && Symbols() < 3) {
      ASSERT_TRUE(music->KeyAddNote(muzPlaceAfter, 0));
      ASSERT_TRUE(music->KeyAddNote(muzPlaceAfter, 2));
    }
    Spin(5);
  }
  void FocusMain() { EXPECT_TRUE(Activate(&form)); }

  // The tool window, shown as its command shows it.
  QWidget* Open(Tool tool) {
    switch (tool) {
      case Tool::editName: Dialogs().ShowDialog(dlgEditName, true); return Dialogs().EditName();
      case Tool::selectAndZoom:
        Dialogs().ShowDialog(dlgSelZoom, true);
        return dynamic_cast<QWidget*>(Dialogs().SelZoom()->Form());
      case Tool::musicStaves:
        Dialogs().ShowDialog(dlgMusStave, true);
        return dynamic_cast<QWidget*>(Dialogs().Staves()->Form());
      case Tool::musicParts:
        Dialogs().ShowDialog(dlgMusTree, true);
        return dynamic_cast<QWidget*>(Dialogs().Parts()->Form());
      case Tool::factories:
        TFormFactories::Instance()->show();
        return TFormFactories::Instance();
    }
    return nullptr;
  }
  // Where the user clicks in it: a text box, a check box, the tree's first
  // part or the factory's empty design area.
  QWidget* Target(Tool tool, QWidget* window) {
    switch (tool) {
      case Tool::editName: return static_cast<TDlgEditName*>(window)->editName;
      case Tool::selectAndZoom: return static_cast<TDlgSelZoom*>(window)->chkZoomed1;
      case Tool::musicStaves: return static_cast<TDlgMusic*>(window)->editStaveName;
      case Tool::musicParts: return static_cast<TDlgMusTree*>(window)->tvMusParts->viewport();
      case Tool::factories: return static_cast<TFormFactories*>(window)->View();
    }
    return nullptr;
  }
  QPoint ClickPoint(Tool tool, QWidget* window, QWidget* target) {
    if (tool == Tool::musicParts) {
      QTreeWidget* tree = static_cast<TDlgMusTree*>(window)->tvMusParts;
      return tree->visualItemRect(tree->topLevelItem(0)).center();
    }
    if (tool == Tool::factories) return QPoint(target->width() - 30, target->height() - 30);
    return QPoint(10, target->height() / 2);
  }

  // The user goes to the tool window and clicks into it: it becomes the
  // active window (the window it comes from hears of that after it), and the
  // click gives the focus.
  QWidget* Enter(Tool tool) {
    QWidget* window = Open(tool);
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return nullptr;
    window->raise();
    EXPECT_TRUE(Activate(window)) << ToolName(tool);
    EXPECT_EQ(QApplication::activeWindow(), window) << ToolName(tool);
    QWidget* target = Target(tool, window);
    if (tool == Tool::musicParts) EXPECT_GT(static_cast<TDlgMusTree*>(window)->tvMusParts->topLevelItemCount(), 0);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, ClickPoint(tool, window, target));
    Spin(5);
    return window;
  }

  int Symbols() {
    int count = 0;
    for (TSinglePartMuz* part = music->GetMuzData().GetFirstSinglePart(); part; part = part->NextSingleViaParent()) {
      for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) ++count;
    }
    return count;
  }
  // What a command could change: the documents, the windows and the tool
  // windows shown (names as given, not the staff's name typed into its box).
  std::string Documents() {
    std::ostringstream out;
    for (const std::string& name : Names()) out << name << ";";
    out << "wave " << wave->GetValues() << " " << wave->Anchor << "-" << wave->OtherEnd << " ";
    long long sum = 0;
    for (int i = 0; i < wave->GetValues(); ++i) sum += SampleAt(wave, i) * static_cast<long long>(i % 97 + 1);
    out << sum << "; music";
    for (TSinglePartMuz* part = music->GetMuzData().GetFirstSinglePart(); part; part = part->NextSingleViaParent()) {
      for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
        out << " " << s->GetStaveSymbolKind() << "@" << s->GetPosition();
        if (s->IsClef()) out << "c" << static_cast<TClef*>(s)->GetClefKind();
      }
    }
    return out.str();
  }
  std::string Shown() {
    std::ostringstream out;
    for (int d = dlgSelZoom; d <= dlgEditName; ++d) out << Dialogs().IsShown(d);
    out << TFormFactories::Instance()->isVisible();
    return out.str();
  }

  // Through the windows in turn; then the keys typed in the last one.
  void Run(TFileUnit* behind, std::vector<Tool> road) {
    std::string trace;
    for (Tool tool : road) trace += std::string(trace.empty() ? "" : " > ") + ToolName(tool);
    SCOPED_TRACE(trace);
    Behind(behind);
    const std::string documents = Documents();
    QWidget* window = nullptr;
    for (Tool tool : road) window = Enter(tool);
    ASSERT_NE(window, nullptr);
    const std::string shown = Shown();
    auto* box = qobject_cast<QLineEdit*>(Target(road.back(), window));
    if (box != nullptr) {
      ASSERT_EQ(QApplication::focusWidget(), box);
      box->selectAll();
    }
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    QTest::keyClick(handle, Qt::Key_Delete);
    for (const char* c = typed; *c != 0; ++c) QTest::keyClick(handle, *c);
    Spin(10);
    EXPECT_EQ(Documents(), documents);
    EXPECT_EQ(Shown(), shown);
    if (box != nullptr) EXPECT_EQ(box->text().toStdString(), typed);
    QTest::keyClick(handle, Qt::Key_Escape);
    Spin(10);
    EXPECT_EQ(Documents(), documents);
    if (box != nullptr) EXPECT_EQ(box->text().toStdString(), typed);
    EXPECT_TRUE(modalDialogs.empty()) << modalDialogs.front();
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    modalDialogs.clear();
    boxes.boxes.clear();
    for (int d = dlgSelZoom; d <= dlgEditName; ++d) Dialogs().ShowDialog(d, false);
    TFormFactories::Instance()->hide();
    Spin(5);
  }

  // Every ordered pair of the tools, and each pair on through Edit Name.
  void EveryPair(TFileUnit* behind, const std::vector<Tool>& tools) {
    for (Tool from : tools) {
      for (Tool to : tools) {
        if (from == to) continue;
        Run(behind, {from, to});
        if (from != Tool::editName && to != Tool::editName) Run(behind, {from, Tool::editName, to});
      }
    }
  }

  TUnitWave* wave = nullptr;
  TUnitMuz* music = nullptr;
  std::vector<std::string> modalDialogs;
  TModalDialogHook previousModal;
};

TEST_F(ToolWindowKeys, KeysStayInTheToolWindowTheUserWentToWithAWaveBehind) {
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(TFormFactories::Instance(), nullptr);
  EveryPair(wave, {Tool::editName, Tool::selectAndZoom, Tool::factories});
}

TEST_F(ToolWindowKeys, KeysStayInTheToolWindowTheUserWentToWithMusicBehind) {
  ASSERT_NE(music, nullptr);
  ASSERT_NE(TFormFactories::Instance(), nullptr);
  EveryPair(music, {Tool::editName, Tool::musicStaves, Tool::musicParts, Tool::factories});
}

// Music Parts opened from the main window, the cursor in "Basic Tempo" or
// the tree: Alt+M opens Move or Merge (the titles share the letter), Alt+M
// again goes on to the other one and back, and Escape closes the open menu.
TEST_F(ToolWindowKeys, AnOpenMenuOfMusicPartsTakesAltLettersAndEscape) {
  ASSERT_NE(music, nullptr);
  for (const char* focusIn : {"editTempoTime", "tvMusParts"}) {
    SCOPED_TRACE(focusIn);
    Behind(music);
    QWidget* window = Enter(Tool::musicParts);
    ASSERT_NE(window, nullptr);
    auto* focus = window->findChild<QWidget*>(focusIn);
    ASSERT_NE(focus, nullptr);
    QTest::mouseClick(focus, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Spin(5);
    ASSERT_EQ(QApplication::focusWidget(), focus);
    QMenu* move = nullptr;
    QMenu* merge = nullptr;
    for (QAction* title : window->findChild<QMenuBar*>()->actions()) {
      if (title->text() == "&Move") move = title->menu();
      if (title->text() == "&Merge") merge = title->menu();
    }
    ASSERT_NE(move, nullptr);
    ASSERT_NE(merge, nullptr);
    QWindow* handle = window->windowHandle();
    // Qt goes on from the title it opened last time with the same key.
    QTest::keyClick(handle, Qt::Key_M, Qt::AltModifier);
    Spin(5);
    QWidget* first = QApplication::activePopupWidget();
    EXPECT_TRUE(first == move || first == merge);
    QTest::keyClick(handle, Qt::Key_M, Qt::AltModifier);
    Spin(5);
    EXPECT_EQ(QApplication::activePopupWidget(), first == move ? merge : move);
    QTest::keyClick(handle, Qt::Key_M, Qt::AltModifier);
    Spin(5);
    EXPECT_EQ(QApplication::activePopupWidget(), first);
    QTest::keyClick(handle, Qt::Key_Escape);
    Spin(5);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // The second Escape leaves the menu bar; the window stays.
    QTest::keyClick(handle, Qt::Key_Escape);
    Spin(5);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Documents().find("Copy"), std::string::npos);
    Dialogs().ShowDialog(dlgMusTree, false);
    Spin(5);
  }
  EXPECT_TRUE(modalDialogs.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

// The program's file, project, window and help commands keep their keys in
// the windows that edit no text (the Factories and the Memory window); in a
// window whose text takes the keys they are its text's.
TEST_F(ToolWindowKeys, TheProgramsOwnCommandsKeepTheirKeysInTheOtherWindows) {
  Behind(wave);
  const struct {
    TActionId action;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{act_WindowTileHorizontal, Qt::Key_F4, Qt::NoModifier},
              {act_WindowCascade, Qt::Key_F5, Qt::ShiftModifier},
              {act_FileNewMuz, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier},
              {act_ProjectOpen, Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier}};
  std::map<TActionId, int> runs;
  for (const auto& k : keys) {
    QObject::connect(form.ActionSet->Action(k.action), &QAction::triggered, [&runs, a = k.action] { ++runs[a]; });
  }
  const struct {
    const char* name;
    std::function<QWidget*()> open;
    bool acts;
  } windows[] = {{"Factories", [this] { return Open(Tool::factories); }, true},
                 {"Memory",
                  [this]() -> QWidget* {
                    form.MemoryActionExecute();
                    return form.MemoryWindows().back();
                  },
                  true},
                 {"Edit Name", [this] { return Open(Tool::editName); }, false}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    runs.clear();
    FocusMain();
    QWidget* window = w.open();
    for (const auto& k : keys) {
      // The user is back in the window (a command may have brought another forward).
      ASSERT_TRUE(Activate(window));
      QTest::keyClick(window->windowHandle(), k.key, k.modifiers);
      Spin(5);
      EXPECT_EQ(runs[k.action], w.acts ? 1 : 0) << ActionName(k.action);
    }
  }
}

}  // namespace
