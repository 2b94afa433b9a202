// The walk of the program that makes the table of typed fields: it opens the
// program's windows through the program's own commands and finds every field
// a user types into in their widget trees. Nothing in it names a field or a
// dialog: a window, dialog or field the program gains later joins by itself
// (a new command that opens a dialog or tool window, a new document kind of
// the File menu, a new page or field of a window), as long as the command
// runs through the main window's action list or the factories window's
// actions and a modal dialog through ShowModalDialog.
//  - The document windows come from the File menu: every command of it that
//    makes a new document window (or the factories window) makes one
//    "context" of that document kind, one per part of the menu (the New and
//    the Open submenus, the menu itself). An open dialog that asks for a wave
//    gets a stereo wave of the test's; a wave with sound gets a selection; a
//    table a column of every type its Columns page offers, with a value in
//    each cell of its row. Each document is saved to a file of its own, and
//    saved again after the walk of the commands changed it.
//  - The windows that hold fields come from the commands: with a context's
//    window in front, every command of the main window's (and, for the
//    factories window, of that window's own) that the walk may take is run;
//    a modal dialog it shows, a tool window it brings up, and the context's
//    window itself hold fields when a field is shown in them. The program
//    before any document is a context of its own ("NoDocument"), which alone
//    walks the dialogs of the commands it gives.
//  - The fields of a window are those shown on each of its pages (every tab
//    of a tab widget, every page button of a group of them, every step of a
//    horizontal scroll bar of its own): line edits, the edits of editable
//    lists, spin boxes and text edits that are enabled and not read-only.
// A command is taken unless it ends what the walk stands on (the program, a
// window, the project) or plays or records sound (NeverTaken).
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ChildTable.h"
#include "app/ChildWin.h"
#include "wave/unitwave.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "document/DocumentKind.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/TableContent.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"
#include "frame/ActionIds.h"
#include "jobs/RuntimeState.h"
#include "platform/modaldialog.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/support/dialog_driver.h"

namespace fieldwalk {

// With BRUMAPHON_FIELD_WALK_TRACE=1 the walk tells each step on the error output.
inline void Trace(const std::string& step) {
  static const bool on = [] {
    const char* trace = std::getenv("BRUMAPHON_FIELD_WALK_TRACE");
    return trace != nullptr && std::string(trace) == "1";
  }();
  if (on) std::cerr << "[ walk ] " << step << std::endl;
}

// Commands the walk never takes: they end the program, a document window or
// the project the walk stands on, or play or record sound.
inline bool NeverTaken(int action) {
  switch (action) {
    case act_FileExit: case act_FileClose: case act_FileRevert: case act_ProjectClose:
    case act_FilePlay: case act_FilePlayMax: case act_FileStop: case act_FilePause: case act_FileRecord:
    case act_MusicPlayNote:
      return true;
    default:
      return false;
  }
}

// The factories window's commands the walk never takes, for the same reasons.
inline bool NeverTakenInFactories(const QString& caption) {
  return caption == "&Close" || caption == "&Revert";
}

// Letters and digits of a caption, for a row's name.
inline std::string Plain(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) plain += c;
  return plain;
}

// A field a user types into: a line edit (an editable list's among them), a
// spin box or a text edit, shown in its window, enabled and not read-only.
inline QWidget* AsField(QWidget* widget, const QWidget* window) {
  if (widget->window() != window || !widget->isVisibleTo(window) || !widget->isEnabled()) return nullptr;
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // A spin box's line is the spin box's.
    if (qobject_cast<QAbstractSpinBox*>(line->parentWidget()) != nullptr) return nullptr;
    return line->isReadOnly() ? nullptr : line;
  }
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->isReadOnly() ? nullptr : spin;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->isReadOnly() ? nullptr : plain;
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->isReadOnly() ? nullptr : rich;
  return nullptr;
}

inline std::vector<QWidget*> FieldsShown(QWidget* window) {
  std::vector<QWidget*> fields;
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (QWidget* field = AsField(widget, window->window())) {
      // Only those inside the window (a document window is a part of the main window).
      if (window == window->window() || window->isAncestorOf(field)) fields.push_back(field);
    }
  return fields;
}

// One page of a window: none (as it opened), a tab of a tab widget, a
// button of a group of page buttons (checkable push buttons, one checked at
// a time), or a step of a horizontal scroll bar (the columns a table shows),
// each counted in the order of the widget tree.
struct TPage {
  int tabs = -1;    // the tab widget, or -1
  int group = -1;   // the button group, or -1
  int scroll = -1;  // the scroll bar, or -1
  int index = 0;    // the tab, the button or the scroll bar's value
  std::string name;
};

inline std::vector<QTabWidget*> TabWidgets(QWidget* window) {
  std::vector<QTabWidget*> found;
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
    if (tabs->window() == window->window()) found.push_back(tabs);
  return found;
}
inline std::vector<QButtonGroup*> PageGroups(QWidget* window) {
  std::vector<QButtonGroup*> found;
  for (QButtonGroup* group : window->findChildren<QButtonGroup*>()) {
    if (!group->exclusive() || group->buttons().size() < 2) continue;
    bool pages = true;
    for (QAbstractButton* button : group->buttons())
      pages = pages && qobject_cast<QPushButton*>(button) != nullptr && button->isCheckable();
    if (pages && group->buttons().first()->window() == window->window()) found.push_back(group);
  }
  return found;
}

// The horizontal scroll bars of the window's own (not those of Qt's scroll areas).
inline std::vector<QScrollBar*> ScrollBars(QWidget* window) {
  std::vector<QScrollBar*> found;
  for (QScrollBar* bar : window->findChildren<QScrollBar*>())
    if (bar->window() == window->window() && bar->orientation() == Qt::Horizontal &&
        qobject_cast<QAbstractScrollArea*>(bar->parentWidget() != nullptr ? bar->parentWidget()->parentWidget() : nullptr) ==
            nullptr)
      found.push_back(bar);
  return found;
}
// Every tab on the way to the widget shown.
inline void ShowTabsOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr && w->parentWidget() != nullptr; w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr))
      if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
}

// Shows the page; false when the window no longer has it.
inline bool ShowPage(QWidget* window, const TPage& page) {
  if (page.scroll >= 0) {
    const std::vector<QScrollBar*> all = ScrollBars(window);
    if (page.scroll >= static_cast<int>(all.size())) return false;
    ShowTabsOf(all[page.scroll]);
    QCoreApplication::processEvents();
    if (page.index > all[page.scroll]->maximum()) return false;
    all[page.scroll]->setValue(page.index);
    QCoreApplication::processEvents();
    return true;
  }
  if (page.tabs >= 0) {
    const std::vector<QTabWidget*> all = TabWidgets(window);
    if (page.tabs >= static_cast<int>(all.size()) || page.index >= all[page.tabs]->count()) return false;
    all[page.tabs]->setCurrentIndex(page.index);
  } else if (page.group >= 0) {
    const std::vector<QButtonGroup*> all = PageGroups(window);
    if (page.group >= static_cast<int>(all.size())) return false;
    const QList<QAbstractButton*> buttons = all[page.group]->buttons();
    if (page.index >= buttons.size() || !buttons[page.index]->isEnabled()) return false;
    buttons[page.index]->click();
  }
  QCoreApplication::processEvents();
  return true;
}

// A field as the walk finds it again: its page, and its place among the
// fields that page shows and no page before it did.
struct TSpot {
  TPage page;
  int ordinal = 0;
  std::string name;  // for the row's name: the field's, or its list's
};

// The field's name, else its kind in its nearest named part of the window.
inline std::string FieldName(const QWidget* field) {
  if (!field->objectName().isEmpty()) return field->objectName().toStdString();
  std::string name = field->metaObject()->className();
  if (auto* list = qobject_cast<const QComboBox*>(field->parentWidget())) {
    if (!list->objectName().isEmpty()) return list->objectName().toStdString();
    name = "QComboBox";
    field = list;
  }
  // The caption on its left, on its line.
  const QLabel* caption = nullptr;
  if (const QWidget* parent = field->parentWidget())
    for (const QLabel* label : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      const QRect at = label->geometry();
      if (!label->isVisibleTo(parent) || at.right() > field->x() || at.bottom() < field->y() ||
          at.top() > field->geometry().bottom())
        continue;
      if (caption == nullptr || at.right() > caption->geometry().right()) caption = label;
    }
  if (caption != nullptr && !caption->text().isEmpty()) return Plain(caption->text().toStdString());
  for (const QWidget* w = field->parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return name + "." + w->objectName().toStdString();
  return name;
}

// The fields of every page of the window, each once, on the first page that
// shows it.
inline std::vector<TSpot> SpotsOf(QWidget* window) {
  std::vector<TPage> pages{TPage{}};
  const std::vector<QTabWidget*> tabs = TabWidgets(window);
  for (int t = 0; t < static_cast<int>(tabs.size()); ++t)
    for (int i = 0; i < tabs[t]->count(); ++i)
      pages.push_back({t, -1, -1, i, tabs[t]->tabText(i).remove('&').toStdString()});
  const std::vector<QButtonGroup*> groups = PageGroups(window);
  for (int g = 0; g < static_cast<int>(groups.size()); ++g)
    for (int i = 0; i < groups[g]->buttons().size(); ++i)
      pages.push_back({-1, g, -1, i, groups[g]->buttons()[i]->text().remove('&').toStdString()});
  const std::vector<QScrollBar*> bars = ScrollBars(window);
  for (int b = 0; b < static_cast<int>(bars.size()); ++b) {
    ShowTabsOf(bars[b]);
    QCoreApplication::processEvents();
    Trace("scroll bar " + bars[b]->objectName().toStdString() + " to " + std::to_string(bars[b]->maximum()));
    for (int value = 0; value <= bars[b]->maximum(); value += std::max(1, bars[b]->pageStep()))
      pages.push_back({-1, -1, b, value, "Scrolled" + std::to_string(value)});
  }
  // A window with pages shows every field on one of them: the page it
  // happened to open on is not one of its own.
  if (pages.size() > 1) pages.erase(pages.begin());
  std::vector<TSpot> spots;
  std::set<std::string> seen;  // name and place, since a page may make its fields anew
  for (const TPage& page : pages) {
    if (!ShowPage(window, page)) continue;
    const std::vector<QWidget*> fields = FieldsShown(window);
    int ordinal = 0;
    for (QWidget* field : fields) {
      const QPoint at = field->mapTo(window, QPoint());
      // What a scroll bar moves is new on each of its steps.
      const bool scrolled = page.scroll >= 0 && bars[page.scroll]->parentWidget()->isAncestorOf(field);
      const std::string key = FieldName(field) + "@" + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                              (scrolled ? "#" + page.name : "");
      if (seen.insert(key).second) spots.push_back({page, ordinal, FieldName(field)});
      ++ordinal;
    }
  }
  ShowPage(window, pages.front());
  return spots;
}

// The field at the spot, its page shown; null when the window no longer has it.
inline QWidget* FieldAt(QWidget* window, const TSpot& spot) {
  if (!ShowPage(window, spot.page)) return nullptr;
  const std::vector<QWidget*> fields = FieldsShown(window);
  return spot.ordinal < static_cast<int>(fields.size()) ? fields[spot.ordinal] : nullptr;
}

inline std::string KindName(std::uint8_t kind) {
  switch (kind) {
    case DocumentKindNone: return "NoDocument";
    case DocumentKindWave: return "Wave";
    case DocumentKindMusic: return "Music";
    case DocumentKindFactory: return "Factory";
    case DocumentKindPlayerSet: return "Players";
    case DocumentKindTable: return "Table";
    default: return "Other";
  }
}

}  // namespace fieldwalk

// The main window with a document window of every kind the File menu makes,
// each saved, and the windows that hold typed fields as the commands open
// them.
class FieldWalkTest : public TypedTextWindowsTest {
 protected:
  using TSpot = fieldwalk::TSpot;

  // A document window of one kind, as a File command made it.
  struct TContext {
    std::uint8_t kind = DocumentKindNone;
    int made = -1;  // the main window's command
    QPointer<QWidget> window;  // the document window, or the factories window
  };
  // A window that holds fields, and how the program opens it.
  struct THolder {
    std::string name;
    int context = -1;  // the context it is walked in; -1: the program before any document
    int action = -1;         // the main window's command that opens it; -1: the context's window itself
    QString factoriesAction;  // or the factories window's command
    bool modal = false;
    std::string windowClass;  // the window's (or dialog's) class
    std::vector<TSpot> spots;
  };

  // A window as the walk finds it again: its class and its caption.
  static std::string WindowIdentity(const QWidget* window) {
    return std::string(window->metaObject()->className()) + "|" + window->windowTitle().toStdString();
  }

  // The main window's commands a menu gives (its submenus' among them), in
  // its order; a menu's entry carries its command's name.
  // Each with the number of its submenu (0: the menu itself).
  static std::vector<std::pair<int, int>> MenuCommands(const QMenu* menu) {
    std::vector<std::pair<int, int>> ids;
    int submenus = 0;
    for (const QAction* entry : menu->actions()) {
      if (entry->menu() != nullptr) {
        ++submenus;
        for (const auto& [id, inner] : MenuCommands(entry->menu())) ids.push_back({id, submenus});
        continue;
      }
      QString name = entry->objectName();
      if (name.endsWith("Item")) name.chop(4);
      const int id = ActionOfName(name.toStdString());
      if (id >= 0) ids.push_back({id, 0});
    }
    return ids;
  }

  // Runs the idle updates that enable the commands, and waits for a job to end.
  void Settle() {
    Spin(10);
    const auto ended = [] {
      const RuntimeEngineState state = RuntimeEngine().GetState();
      return state == engineIdle || state == engineFinished;
    };
    if (!SpinUntil(ended, 10000)) {
      fieldwalk::Trace("a job still runs: stopped");
      form.GetRuntimeEngine()->StopJobAndWait();
      Spin(10);
    }
    form.ActionSet->ActionListUpdate();
  }

  std::vector<QMdiSubWindow*> SubWindows() {
    const QList<QMdiSubWindow*> list = form.MdiArea->subWindowList(QMdiArea::CreationOrder);
    return {list.begin(), list.end()};
  }
  static std::set<QWidget*> ShownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.insert(w);
    return shown;
  }

  // A file dialog answers with a new file in the test's folder.
  struct SaveHere {
    explicit SaveHere(const std::string& folder) {
      previous = SetFileDialogHook([folder](TFileDialogKind kind, const TFileDialogSpec& spec,
                                            std::vector<std::string>& files) {
        if (kind != TFileDialogKind::save) return false;
        static int count = 0;
        files = {folder + "walk" + std::to_string(++count) + "." + (spec.DefaultExt.empty() ? "x" : spec.DefaultExt)};
        return true;
      });
    }
    ~SaveHere() { SetFileDialogHook(previous); }
    TFileDialogHook previous;
  };
  // A modal dialog on the way is answered as the user takes its proposal: OK.
  static DialogDriver AcceptDialogs() {
    return DialogDriver([](QDialog* dialog) {
      if (auto* ok = dialog->findChild<QPushButton*>("OKBtn"); ok != nullptr && ok->isEnabled())
        ok->click();
      else
        dialog->accept();
    });
  }

  // Saves the context's document into a file of its own.
  void SaveContext(TContext& context) {
    SaveHere here(folder);
    if (context.kind == DocumentKindFactory) {
      TFormFactories* factories = TFormFactories::Instance();
      if (factories != nullptr) factories->Action("Save &as...")->trigger();
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(context.window->parentWidget())) {
      form.MdiArea->setActiveSubWindow(sub);
      Settle();
      form.ActionSet->Action(act_FileSaveAs)->trigger();
    }
    Settle();
  }

  // The context's document saved into its file.
  void SaveAgain(int index) {
    if (EnsureContext(index) == nullptr) return;
    if (contexts[index].kind == DocumentKindFactory)
      TFormFactories::Instance()->Action("&Save")->trigger();
    else
      form.ActionSet->Action(act_FileSave)->trigger();
    Settle();
  }

  // A table shows a column of every type its Columns page offers, and a row.
  void EveryType(QWidget* window) {
    auto* table = dynamic_cast<TMDIChildTable*>(window);
    if (table == nullptr) return;
    TTableView* view = table->View();
    view->ShowPage(0);
    Settle();
    auto* types = view->findChild<QComboBox*>("cboColDomainType");
    auto* append = view->findChild<QPushButton*>("btnAppend");
    ASSERT_NE(types, nullptr);
    ASSERT_NE(append, nullptr);
    for (int type = 0; type < types->count(); ++type) {
      append->click();
      Settle();
      types->setCurrentIndex(type);
      Settle();
    }
    view->ShowPage(1);
    Settle();
    // Every cell of the first row holds a value, as a tick of its box gives it.
    const int columns = table->GetUnitTable()->GetTable().ColumnCount();
    for (int first = 0; first < columns; ++first) {
      view->Content()->findChild<QScrollBar*>("sbCols")->setValue(first);
      Settle();
      for (int column = 0; column < columns; ++column)
        if (QCheckBox* has = view->CellValueBox(0, column); has != nullptr && has->isVisible() && !has->isChecked())
          has->click();
    }
    view->Content()->findChild<QScrollBar*>("sbCols")->setValue(0);
    Settle();
    fieldwalk::Trace("table columns " + std::to_string(table->GetUnitTable()->GetTable().ColumnCount()) + ", editors " +
                     std::to_string(view->EditorCount()));
  }

  // Runs the command of the File menu that made the context, once more: the
  // new window of that kind, prepared and saved (null when none came).
  QWidget* MakeContext(int made, std::uint8_t kind) {
    const std::vector<QMdiSubWindow*> before = SubWindows();
    const std::size_t factoriesBefore = FactoryCount();
    {
      DialogDriver accept = AcceptDialogs();
      const TFileDialogHook previous = SetFileDialogHook(OpenAnswers());
      Settle();
      QAction* action = form.ActionSet->Action(static_cast<TActionId>(made));
      if (action->isEnabled()) action->trigger();
      Settle();
      SetFileDialogHook(previous);
    }
    QWidget* madeWindow = nullptr;
    for (QMdiSubWindow* sub : SubWindows())
      if (std::find(before.begin(), before.end(), sub) == before.end()) {
        auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget());
        if (child != nullptr && child->GetDocumentKind() == kind && madeWindow == nullptr)
          madeWindow = child;
        else
          CloseSub(sub);
      }
    if (kind == DocumentKindFactory && FactoryCount() > factoriesBefore) madeWindow = TFormFactories::Instance();
    return madeWindow;
  }
  // The factories the factories window holds.
  static std::size_t FactoryCount() {
    TFormFactories* factories = TFormFactories::Instance();
    return factories != nullptr ? factories->GetFactories().size() : 0;
  }

  void CloseSub(QMdiSubWindow* sub) {
    ReleaseRefusedTextsIn(sub);
    sub->close();
    Settle();
  }

  // The contexts: every command of the File menu that makes a document
  // window (or the factories window) of a kind that part of the menu (a
  // submenu, or the menu itself) has not made yet. An open dialog that asks
  // for a wave is answered with a stereo wave of the test's; every other
  // file dialog is cancelled.
  void MakeContexts() {
    QMenu* file = form.menuBar()->findChild<QMenu*>("FileMenu");
    ASSERT_NE(file, nullptr);
    stereo = WriteWave("walk_stereo.wav", 2, 4410);
    const TFileDialogHook previous = SetFileDialogHook(OpenAnswers());
    std::set<std::pair<int, std::uint8_t>> made;  // submenu, kind
    for (const auto& [id, submenu] : MenuCommands(file)) {
      if (fieldwalk::NeverTaken(id)) continue;
      QAction* action = form.ActionSet->Action(static_cast<TActionId>(id));
      const std::vector<QMdiSubWindow*> before = SubWindows();
      const std::size_t factoriesBefore = FactoryCount();
      {
        DialogDriver accept = AcceptDialogs();
        Settle();
        if (!action->isEnabled()) continue;
        fieldwalk::Trace("context by " + ActionName(id));
        action->trigger();
        Settle();
      }
      for (QMdiSubWindow* sub : SubWindows()) {
        if (std::find(before.begin(), before.end(), sub) != before.end()) continue;
        auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget());
        const std::uint8_t kind = child != nullptr ? child->GetDocumentKind() : DocumentKindNoDocument;
        if (child != nullptr && made.insert({submenu, kind}).second)
          contexts.push_back({kind, id, child});
        else
          CloseSub(sub);
      }
      if (FactoryCount() > factoriesBefore && ContextOf(DocumentKindFactory) < 0)
        contexts.push_back({DocumentKindFactory, id, TFormFactories::Instance()});
    }
    SetFileDialogHook(previous);
    for (TContext& context : contexts) Prepare(context);
  }
  // An open dialog that asks for a wave is answered with the stereo wave;
  // every other file dialog is cancelled.
  TFileDialogHook OpenAnswers() {
    return [this](TFileDialogKind kind, const TFileDialogSpec& spec, std::vector<std::string>& files) {
      if (kind != TFileDialogKind::open || spec.Filter.find("*.wav") == std::string::npos) return false;
      files = {stereo};
      return true;
    };
  }
  // A table gets a column of every type, a wave with sound a selection of
  // its first half; the document is saved.
  void Prepare(TContext& context) {
    EveryType(context.window);
    auto* child = dynamic_cast<TMDIChildBrumaphon*>(context.window.data());
    if (auto* wave = child != nullptr ? dynamic_cast<TUnitWave*>(child->Document) : nullptr) {
      const int values = wave->GetSound() != nullptr ? wave->GetSound()->GetValues() : 0;
      if (values > 1) wave->SetSelection(0, values / 2);
    }
    SaveContext(context);
  }
  // The first context of the kind, or -1.
  int ContextOf(std::uint8_t kind) {
    for (int i = 0; i < static_cast<int>(contexts.size()); ++i)
      if (contexts[i].kind == kind) return i;
    return -1;
  }
  // The context's window, made again when it was closed; in front.
  QWidget* EnsureContext(int index) {
    if (index < 0 || index >= static_cast<int>(contexts.size())) return nullptr;
    TContext* context = &contexts[index];
    if (context->window == nullptr) {
      context->window = MakeContext(context->made, context->kind);
      if (context->window == nullptr) return nullptr;
      Prepare(*context);
    }
    if (context->kind == DocumentKindFactory) {
      context->window->show();
      ToFront(context->window);
    } else if (auto* sub = qobject_cast<QMdiSubWindow*>(context->window->parentWidget())) {
      if (sub->isMinimized()) sub->showNormal();
      form.MdiArea->setActiveSubWindow(sub);
      MainToFront();
    }
    Settle();
    return context->window;
  }

  // The tool windows the walk may have left shown go.
  void HideToolWindows() {
    for (QWidget* w : ShownWindows())
      if (w != &form && w != TFormFactories::Instance()) {
        ReleaseRefusedTextsIn(w);
        w->hide();
      }
    Settle();
  }

  // The commands the context's window gives: the main window's for every
  // kind, and the factories window's own there.
  std::vector<std::pair<int, QAction*>> Commands(std::uint8_t kind) {
    std::vector<std::pair<int, QAction*>> commands;
    for (int id = 0; id < ActionCount; ++id)
      if (!fieldwalk::NeverTaken(id)) commands.push_back({id, form.ActionSet->Action(static_cast<TActionId>(id))});
    if (kind == DocumentKindFactory && TFormFactories::Instance() != nullptr)
      for (QAction* action : TFormFactories::Instance()->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (!fieldwalk::NeverTakenInFactories(action->text())) commands.push_back({-1, action});
    return commands;
  }

  // The holders of the context of that kind: its window, and the windows its
  // commands open. A modal dialog a command opens with no document window
  // at all belongs to the walk without documents (kind None) alone.
  void FindHolders(std::uint8_t kind) {
    std::set<std::string> found;  // the windows found, each once
    if (kind == DocumentKindNone) {
      // Before any document: the commands as the empty program gives them.
      WalkCommands(-1, kind, found);
      return;
    }
    // The commands changed the documents: each is saved and unchanged again.
    struct SavedAfter {
      FieldWalkTest& walk;
      ~SavedAfter() {
        for (int index = 0; index < static_cast<int>(walk.contexts.size()); ++index) walk.SaveAgain(index);
      }
    } saved{*this};
    for (int index = 0; index < static_cast<int>(contexts.size()); ++index) {
      if (contexts[index].kind != kind) continue;
      QWidget* window = EnsureContext(index);
      if (window == nullptr) continue;
      THolder self{fieldwalk::KindName(kind) + std::to_string(index) + "_Window", index, -1, {}, false,
                   WindowIdentity(window), fieldwalk::SpotsOf(window)};
      if (!self.spots.empty() && found.insert(self.windowClass).second) holders.push_back(self);
      WalkCommands(index, kind, found);
    }
  }
  void WalkCommands(int index, std::uint8_t kind, std::set<std::string>& found) {
    for (const auto& [id, action] : Commands(kind)) {
      if (index >= 0) EnsureContext(index);
      HideToolWindows();
      Settle();
      if (!action->isEnabled()) continue;
      const std::vector<QMdiSubWindow*> before = SubWindows();
      const std::set<QWidget*> shownBefore = ShownWindows();
      const std::string command = id >= 0 ? ActionName(id) : fieldwalk::Plain(action->text().toStdString());
      std::vector<TSpot> modalSpots;
      std::string modalName;
      {
        DialogDriver look([&](QDialog* dialog) {
          dialog->setProperty("walked", true);
          if (!modalName.empty()) return;  // a dialog the first one opens is its own
          modalName = WindowIdentity(dialog);
          modalSpots = fieldwalk::SpotsOf(dialog);
        });
        SaveHereNot none;
        OwnModalsClosed own;
        fieldwalk::Trace(fieldwalk::KindName(kind) + ": " + command);
        action->trigger();
        Settle();
      }
      // The main window's dialogs are its document windows' (or the program's
      // before any document): the factories window walks its own.
      const bool shared = id >= 0 && kind != DocumentKindNone &&
                          (enabledWithoutDocuments.count(id) > 0 || kind == DocumentKindFactory);
      if (!modalSpots.empty() && !shared && found.insert(modalName).second)
        holders.push_back({fieldwalk::KindName(kind) + "_" + command, index, id, id >= 0 ? QString() : action->text(),
                           true, modalName, modalSpots});
      for (QWidget* shown : ShownWindows()) {
        // The factories window is a context's window.
        if (shownBefore.count(shown) > 0 || shown == &form || shown == TFormFactories::Instance()) continue;
        std::vector<TSpot> spots = fieldwalk::SpotsOf(shown);
        const std::string name = WindowIdentity(shown);
        if (!spots.empty() && found.insert(name).second)
          holders.push_back({fieldwalk::KindName(kind) + "_" + command, index, id, id >= 0 ? QString() : action->text(),
                             false, name, spots});
      }
      for (QMdiSubWindow* sub : SubWindows())
        if (std::find(before.begin(), before.end(), sub) == before.end()) CloseSub(sub);
      DesignAgain();
    }
    HideToolWindows();
  }
  // A run keeps its runtime on view, and the run commands and settings
  // disabled, until Reset Runtime: the user presses it to design again.
  void DesignAgain() {
    TFormFactories* factories = TFormFactories::Instance();
    if (factories == nullptr || RuntimeEngine().GetState() != engineFinished) return;
    for (QPushButton* button : factories->findChildren<QPushButton*>())
      // The button follows the engine at the window's idle moment.
      if (button->text() == "Reset Runtime" && SpinUntil([button] { return button->isEnabled(); }, 5000)) {
        button->click();
        Settle();
      }
  }
  // A modal dialog a command runs on its own, past ShowModalDialog (the
  // About box): it holds no field, and is closed as by Escape.
  struct OwnModalsClosed {
    OwnModalsClosed() {
      QObject::connect(&poll, &QTimer::timeout, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || qobject_cast<QMessageBox*>(dialog) != nullptr || dialog->property("walked").toBool())
          return;
        if (!fieldwalk::SpotsOf(dialog).empty()) ADD_FAILURE() << "a modal dialog with fields past ShowModalDialog";
        dialog->reject();
      });
      poll.start(20);
    }
    QTimer poll;
  };
  // File dialogs are cancelled.
  struct SaveHereNot {
    SaveHereNot() {
      previous = SetFileDialogHook([](TFileDialogKind, const TFileDialogSpec&, std::vector<std::string>&) { return false; });
    }
    ~SaveHereNot() { SetFileDialogHook(previous); }
    TFileDialogHook previous;
  };

  // The commands enabled before there is any document window.
  void NoteEnabledWithoutDocuments() {
    Settle();
    for (int id = 0; id < ActionCount; ++id)
      if (form.ActionSet->Action(static_cast<TActionId>(id))->isEnabled()) enabledWithoutDocuments.insert(id);
  }

  std::string stereo;  // the wave the open dialogs are answered with
  std::vector<TContext> contexts;
  std::vector<THolder> holders;
  std::set<int> enabledWithoutDocuments;
};
