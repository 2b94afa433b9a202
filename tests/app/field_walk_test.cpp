// The table of typed fields made by walking the program (tests/app/field_walk.h):
// every field of every window and dialog the program's commands open, with
// a text its reader refuses typed into it ("y€": no number, no name a
// document can store, no wave; a field that takes every text takes it),
// walks each of the user's roads away from the field:
//   Tab; another of the program's windows to the front by a click and by
//   the window manager's activation; Alt+Tab through several windows;
//   minimise and restore; a click on the desktop; closing the window; Ctrl+S.
// Every box on the way is answered by Return, Escape or a click on OK. Each
// row: at most one box over the road and the way back into the window, the
// text as typed, the keys back in the field once the user is back (after
// Tab: when the text was refused), the other tool windows serving what they
// served, and a Ctrl+S that stored nothing of a text it did not take saying
// so (leaving the field afterwards asks nothing new; in a modal dialog and in
// a window whose texts take the keys, Ctrl+S is no save).
// One test per document kind the walk starts from and group of roads, each
// walking the fields of that kind's windows (the kind "NoDocument" walks the
// dialogs of the commands the program gives before any document) on each
// road of its group, the windows found once for all of them. By default each
// kind of field of a window takes each road once, the field of that kind and
// the answer to its boxes taking turns from road to road; with
// BRUMAPHON_FIELD_WALK_FULL=1 every field takes every road with every answer.
// Each step waits for what it brings about (the window activated, the box
// answered, the window manager's answer, the program caught up with it), not
// for a while.
// Alt+Tab, minimise and the desktop need a window manager: offscreen they are
// skipped; on X (openbox) they are taken with xdotool, as the user's keys and
// clicks reach the window manager (so are the click into another window and
// Alt+F4 for closing a top-level window there).
// A failing test names its failing rows ("holder/page/field/answer"); with
// BRUMAPHON_FIELD_WALK_TRACE=1 the walk tells each command it takes.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/CommandLine.h"
#include "tests/app/field_walk.h"
#include "tests/app/window_front.h"
#include "tests/app/keyed_boxes.h"
#include "tests/support/failing_rows.h"
#include "tests/support/shown.h"
#include "tests/support/typed_keys.h"
#include "widgets/ControlText.h"
#include "widgets/RefusedText.h"
#include "widgets/TextWindow.h"

namespace {

enum class TRoad { tab, clickOther, activateOther, altTab, minimise, desktop, close, save };

const char* RoadName(TRoad road) {
  switch (road) {
    case TRoad::tab: return "Tab";
    case TRoad::clickOther: return "ClickOther";
    case TRoad::activateOther: return "ActivateOther";
    case TRoad::altTab: return "AltTab";
    case TRoad::minimise: return "MinimiseRestore";
    case TRoad::desktop: return "DesktopClick";
    case TRoad::close: return "Close";
    case TRoad::save: return "CtrlS";
  }
  return "";
}
bool NeedsWindowManager(TRoad road) {
  return road == TRoad::altTab || road == TRoad::minimise || road == TRoad::desktop;
}

const Qt::Key answers[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_unknown};
const char* AnswerName(Qt::Key answer) {
  return answer == Qt::Key_Return ? "Return" : answer == Qt::Key_Escape ? "Escape" : "Click";
}

bool Full() {
  const char* full = std::getenv("BRUMAPHON_FIELD_WALK_FULL");
  return full != nullptr && std::string(full) == "1";
}
bool OnX() { return QGuiApplication::platformName() == "xcb"; }

// The program has caught up with what reached it: the window system's
// replies to all it asked, and the calls it queued.
void CatchUp() {
  if (OnX()) QGuiApplication::sync();
  Drain();
}

// The window system's answers since the walk took a step: a window of the
// program activated or deactivated, minimised or restored, closed or hidden.
class TWindowAnswers : public QObject {
 public:
  TWindowAnswers() { qApp->installEventFilter(this); }
  ~TWindowAnswers() override { qApp->removeEventFilter(this); }
  TWindowAnswers(const TWindowAnswers&) = delete;
  TWindowAnswers& operator=(const TWindowAnswers&) = delete;
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::WindowStateChange:
      case QEvent::Close:
      case QEvent::Hide:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) ++count;
        break;
      default:
        break;
    }
    return false;
  }
};

// A step the window manager may leave without any answer (a window it keeps
// in front for its modal dialog, a click on the desktop it takes for
// nothing): the wait for its answer ends after this while.
constexpr int unansweredMs = 200;

// A test: the roads of a group, walked from one document kind. The groups
// share the cost of finding the windows out among few program starts, and
// keep each test short: the wave's windows, which hold the most fields,
// walk their roads in smaller groups.
struct TParam {
  std::uint8_t kind;
  std::vector<TRoad> roads;
};
const std::vector<std::vector<TRoad>> roadGroups = {
    {TRoad::tab, TRoad::save, TRoad::close, TRoad::clickOther, TRoad::activateOther},
    {TRoad::minimise, TRoad::desktop, TRoad::altTab}};
const std::vector<std::vector<TRoad>> smallRoadGroups = {
    {TRoad::tab, TRoad::save, TRoad::close}, {TRoad::clickOther}, {TRoad::activateOther}, {TRoad::altTab},
    {TRoad::minimise},                       {TRoad::desktop}};
std::vector<TParam> Params() {
  std::vector<TParam> params;
  for (std::uint8_t kind : {DocumentKindNone, DocumentKindWave, DocumentKindMusic, DocumentKindFactory,
                            DocumentKindPlayerSet, DocumentKindTable})
    for (const std::vector<TRoad>& group : kind == DocumentKindWave ? smallRoadGroups : roadGroups)
      params.push_back({kind, group});
  return params;
}
std::string RoadsName(const std::vector<TRoad>& roads) {
  std::string name;
  for (TRoad road : roads) name += RoadName(road);
  return name;
}
void PrintTo(const TParam& param, std::ostream* out) {
  *out << fieldwalk::KindName(param.kind) << " " << RoadsName(param.roads);
}
std::string ParamName(const ::testing::TestParamInfo<TParam>& info) {
  return fieldwalk::KindName(info.param.kind) + "_" + RoadsName(info.param.roads);
}

// The user's keys and clicks through the window manager.
void XDo(const QStringList& arguments) {
  QProcess::execute(QStandardPaths::findExecutable("xdotool"), arguments);
}

// The program's next idle moment has passed (its idle updates ran).
void IdleMoment() {
  bool idle = false;
  const QMetaObject::Connection seen = QObject::connect(QAbstractEventDispatcher::instance(),
                                                        &QAbstractEventDispatcher::aboutToBlock, [&idle] { idle = true; });
  SpinUntil([&idle] { return idle; });
  QObject::disconnect(seen);
}

// The field, or the edit inside it, has the keys.
bool HasKeys(const QWidget* field) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == field || field->isAncestorOf(focus) || focus->isAncestorOf(field));
}
QString FieldText(const QWidget* field) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) return plain->toPlainText();
  if (const auto* rich = qobject_cast<const QTextEdit*>(field)) return rich->toPlainText();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) return spin->text();
  return TypedText(field);
}
void SetFieldText(QWidget* field, const QString& text) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->setPlainText(text);
  if (auto* rich = qobject_cast<QTextEdit*>(field)) return rich->setPlainText(text);
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->setText(text);
}
void SelectAll(QWidget* field) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->selectAll();
  if (auto* rich = qobject_cast<QTextEdit*>(field)) return rich->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) return spin->selectAll();
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->selectAll();
}

// The enabled state of every field of each shown tool window (none of the
// field's own window): what they serve.
std::vector<std::pair<QWidget*, std::vector<bool>>> Serving(const QWidget* own, const QWidget* main) {
  std::vector<std::pair<QWidget*, std::vector<bool>>> serving;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window == own || window == main || window->isModal()) continue;
    std::vector<bool> enabled;
    for (QWidget* widget : window->findChildren<QWidget*>())
      if (widget->window() == window && widget->isVisibleTo(window) &&
          (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QPlainTextEdit*>(widget) != nullptr))
        enabled.push_back(widget->isEnabled());
    serving.push_back({window, enabled});
  }
  return serving;
}

// The program's windows the window manager's Alt+Tab cycles through: those
// shown and not minimised, but for the modal dialogs (their windows' own).
int CycledWindows() {
  int windows = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !window->isMinimized() && !window->isModal() && window->windowType() != Qt::Popup &&
        window->windowType() != Qt::ToolTip)
      ++windows;
  return windows;
}

// A point of the screen no window of the program covers, or none.
std::optional<QPoint> Desktop() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (int y = screen.bottom() - 5; y > screen.top(); y -= 20)
    for (int x = screen.right() - 5; x > screen.left(); x -= 20) {
      bool covered = false;
      for (QWidget* window : QApplication::topLevelWidgets())
        covered = covered || (window->isVisible() && window->frameGeometry().adjusted(-4, -4, 4, 4).contains(x, y));
      if (!covered) return QPoint(x, y);
    }
  return std::nullopt;
}

// A quiet place of the window (as QuietPlaceOf finds one) that no other
// window of the program covers, on the screen; none where it is covered.
std::optional<QPoint> UncoveredQuietPlace(QWidget* window) {
  std::vector<QRect> others;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != window && w->isVisible()) others.push_back(w->frameGeometry().adjusted(-4, -4, 4, 4));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (int y = 2; y < window->height(); y += 4)
    for (int x = 2; x < window->width(); x += 4) {
      const QPoint at = window->mapToGlobal(QPoint(x, y));
      if (!screen.contains(at) ||
          std::any_of(others.begin(), others.end(), [&at](const QRect& other) { return other.contains(at); }))
        continue;
      QWidget* child = window->childAt(x, y);
      if (child == nullptr || qobject_cast<QToolBar*>(child) != nullptr || qobject_cast<QStatusBar*>(child) != nullptr)
        return at;
    }
  return std::nullopt;
}

// A place of the window the user can click: one the other windows cover
// all over is first moved into the screen's corner, as the user moves it.
std::optional<QPoint> ClickablePlaceOf(QWidget* window) {
  if (std::optional<QPoint> at = UncoveredQuietPlace(window)) return at;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QSize frame = window->frameGeometry().size();
  window->move(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());
  SpinUntil([window] { return UncoveredQuietPlace(window).has_value(); }, hangGuardMs);
  return UncoveredQuietPlace(window);
}

class FieldWalk : public FieldWalkTest, public ::testing::WithParamInterface<TParam> {
 protected:
  struct TRow {
    const THolder* holder;
    const TSpot* spot;
    Qt::Key answer;
  };
  // The rows a road takes: in the full walk every field of every window with
  // every answer; else each kind of field of a window once, the field of
  // that kind and the answer taking turns from road to road.
  std::vector<TRow> RowsOf(TRoad road) const {
    const auto turn = static_cast<std::size_t>(road);
    std::vector<TRow> rows;
    for (const THolder& holder : holders) {
      if (Full()) {
        for (const TSpot& spot : holder.spots)
          for (Qt::Key answer : answers) rows.push_back({&holder, &spot, answer});
        continue;
      }
      std::vector<std::string> kinds;  // in the order the window shows them
      std::map<std::string, std::vector<const TSpot*>> ofKind;
      for (const TSpot& spot : holder.spots) {
        if (ofKind[spot.kind].empty()) kinds.push_back(spot.kind);
        ofKind[spot.kind].push_back(&spot);
      }
      for (const std::string& kind : kinds) {
        const std::vector<const TSpot*>& spots = ofKind[kind];
        rows.push_back({&holder, spots[turn % spots.size()], answers[(rows.size() + turn) % 3]});
      }
    }
    return rows;
  }

  // The window in front as the user brings it there, and the wait until it is.
  void Front(QWidget* window, THow how = THow::activation) {
    if (OnX())
      Activate(window);
    else
      Bring(window, how);
  }
  // The user goes to another window. Over a modal dialog the program keeps
  // the keys in the dialog: the request is made once, and the walk goes on.
  void Leave(QWidget* top, QWidget* other, THow how) {
    if (!top->isModal()) return Front(other, how);
    if (OnX())
      XDo({"windowactivate", QString::number(other->winId())});
    else
      Bring(other, how);
  }
  QWidget* OtherThan(QWidget* top) {
    if (top != &form) return &form;
    return TFormFactories::Instance();
  }

  // The tool windows this kind's commands bring up, shown beside the walk.
  void ShowToolWindows(int context, const std::string& except) {
    for (const THolder& holder : holders) {
      if (holder.modal || holder.action < 0 || holder.context != context || holder.windowClass == except) continue;
      bool shown = false;
      for (QWidget* w : QApplication::topLevelWidgets())
        shown = shown || (w->isVisible() && holder.windowClass == WindowIdentity(w));
      if (!shown) form.ActionSet->Action(static_cast<TActionId>(holder.action))->trigger();
    }
    Settle();
  }

  QAction* CommandOf(const THolder& holder) {
    if (holder.action >= 0) return form.ActionSet->Action(static_cast<TActionId>(holder.action));
    TFormFactories* factories = TFormFactories::Instance();
    return factories != nullptr ? factories->Action(holder.factoriesAction.toStdString()) : nullptr;
  }

  // One row: the holder opened through its command, the field typed into,
  // the road walked with the boxes answered so.
  void Row(const THolder& holder, const TSpot& spot, TRoad road, Qt::Key answer) {
    if (holder.context >= 0)
      ASSERT_NE(EnsureContext(holder.context), nullptr);
    else
      MainToFront();
    if (holder.modal) {
      bool driven = false;
      DialogDriver drive([&](QDialog* dialog) {
        if (driven) return;  // a dialog on the road is the row's own
        driven = true;
        Walk(dialog, spot, road, answer);
        ReleaseRefusedTextsIn(dialog);
      });
      QAction* command = CommandOf(holder);
      ASSERT_NE(command, nullptr);
      Settle();
      // A window's own commands are enabled at its idle moments.
      ASSERT_TRUE(SpinUntil([command] { return command->isEnabled(); }, hangGuardMs)) << "its command is disabled";
      SaveHereNot cancel;
      command->trigger();
      Settle();
      EXPECT_TRUE(driven) << "its command opened no dialog";
      return;
    }
    QWidget* window = nullptr;
    if (holder.action < 0 && holder.factoriesAction.isEmpty()) {
      window = contexts[holder.context].window;
    } else {
      ShowToolWindows(holder.context, holder.windowClass);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && holder.windowClass == WindowIdentity(w)) window = w;
      if (window == nullptr) {
        QAction* command = CommandOf(holder);
        ASSERT_NE(command, nullptr);
        Settle();
        command->trigger();
        Settle();
      }
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && holder.windowClass == WindowIdentity(w)) window = w;
    }
    ASSERT_NE(window, nullptr) << "its command showed no window";
    Walk(window, spot, road, answer);
    for (QWidget* w : QApplication::topLevelWidgets()) ReleaseRefusedTextsIn(w);
  }

  void Walk(QWidget* window, const TSpot& spot, TRoad road, Qt::Key answer) {
    QWidget* top = window->window();
    // A window the window manager activated as it showed it is in front.
    if (OnX() && top->isActiveWindow())
      WaitUntilShown(top);
    else
      Front(top);
    QPointer<QWidget> field = fieldwalk::FieldAt(window, spot);
    ASSERT_NE(field, nullptr) << "the field is gone";
    const QString original = FieldText(field);
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(SpinUntil([&] { return field != nullptr && HasKeys(field); }, hangGuardMs)) << "the field takes no keys";
    SelectAll(field);
    QString typed = QString::fromUtf8("y\u20ac");
    TypeKeys(QApplication::focusWidget(), typed);
    if (FieldText(field) != typed) {
      // Its keys refuse the text itself: a text it takes.
      SelectAll(field);
      typed = "7";
      TypeKeys(QApplication::focusWidget(), typed);
    }
    ASSERT_EQ(FieldText(field).toStdString(), typed.toStdString());
    // The user's typing gives the program its idle moments, where its
    // commands follow the text now held.
    IdleMoment();
    const auto serving = Serving(top, &form);
    const std::vector<QMdiSubWindow*> subs = SubWindows();
    const auto sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());

    KeyedBoxes real(&form, answer);
    real.stopAfter = 5;
    TWindowAnswers told;
    const auto boxed = [&real] { return !real.shown.empty(); };
    // The window manager's answer to the road: the road's own end, any
    // window's change, or a box; a modal dialog may be left as it is.
    const auto answered = [&](const std::function<bool()>& end, bool mayStayUnanswered) {
      SpinUntil([&] { return boxed() || told.count > 0 || end(); }, mayStayUnanswered ? unansweredMs : calmGuardMs);
    };
    bool leftWindow = true;
    // Where the road ends: after a box, the front back where the box gave it.
    std::function<bool()> end = [] { return true; };
    switch (road) {
      case TRoad::tab:
        leftWindow = false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        end = [top] { return !top->isVisible() || top->isActiveWindow(); };
        break;
      case TRoad::clickOther:
      case TRoad::activateOther: {
        QWidget* other = OtherThan(top);
        ASSERT_NE(other, nullptr);
        if (road == TRoad::clickOther && OnX()) {
          const std::optional<QPoint> at = ClickablePlaceOf(other);
          ASSERT_TRUE(at.has_value()) << "no quiet place of the other window shows";
          XDo({"mousemove", QString::number(at->x()), QString::number(at->y()), "click", "1"});
          answered([other] { return other->isActiveWindow(); }, top->isModal());
        } else {
          Leave(top, other, road == TRoad::clickOther ? THow::click : THow::activation);
          if (top->isModal()) answered([] { return false; }, true);
        }
        if (!top->isModal())
          end = [&, other] { return boxed() ? QApplication::activeWindow() != nullptr : other->isActiveWindow(); };
        break;
      }
      case TRoad::altTab: {
        // Through up to three windows; from a window of its own never round
        // the whole cycle back to it (a modal dialog keeps the front anyway).
        // Alt is let go at a hand's pace, not within the same instant: the
        // window manager takes the keyboard for its cycle only after the first
        // Tab, and an Alt let go before would reach the program as Alt alone.
        QStringList keys{"keydown", "alt"};
        for (int step = top->isModal() ? 3 : std::clamp(CycledWindows() - 1, 1, 3); step > 0; --step)
          keys << "key" << "--delay" << "100" << "Tab";
        XDo(keys << "sleep" << "0.2" << "keyup" << "alt");
        answered([top] { return !top->isActiveWindow(); }, top->isModal());
        if (!top->isModal()) end = [&, top] { return boxed() || !top->isActiveWindow(); };
        break;
      }
      case TRoad::minimise:
        XDo({"windowminimize", "--sync", QString::number(top->winId())});
        answered([top] { return top->isMinimized(); }, top->isModal());
        break;
      case TRoad::desktop: {
        const std::optional<QPoint> at = Desktop();
        ASSERT_TRUE(at.has_value()) << "the windows cover the whole screen";
        XDo({"mousemove", QString::number(at->x()), QString::number(at->y()), "click", "1"});
        answered([] { return false; }, true);
        break;
      }
      case TRoad::close:
        leftWindow = false;
        if (sub != nullptr) {
          sub->close();
        } else {
          if (OnX())
            XDo({"key", "alt+F4"});
          else
            top->close();
          answered([top] { return !top->isVisible(); }, false);
        }
        break;
      case TRoad::save:
        leftWindow = false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        end = [top] { return !top->isVisible() || top->isActiveWindow(); };
        break;
    }
    Await(real, top, end);
    fieldwalk::Trace(std::string(RoadName(road)) + ": " + std::to_string(real.shown.size()) + " boxes");
    // The cycle reaches a window other than the field's (a modal dialog keeps
    // the keys, and a box gives the front back to the window it came over).
    if (road == TRoad::altTab && !top->isModal() && real.shown.empty())
      EXPECT_NE(QApplication::activeWindow(), top) << "Alt+Tab did not leave the field's window";
    const bool open = top->isVisible() && (sub == nullptr || std::find(subs.begin(), subs.end(), sub) != subs.end());
    const auto back = [top] { return top->isActiveWindow(); };
    if (open && leftWindow) {
      // A minimised window is restored by the window manager's activation.
      if (road == TRoad::minimise) XDo({"windowactivate", QString::number(top->winId())});
      // Where the window manager kept the window in front (a modal dialog),
      // there is nothing to bring back on X.
      if (!OnX() || !top->isActiveWindow()) Front(top, road == TRoad::clickOther ? THow::click : THow::activation);
      Await(real, top, back);
    }
    EXPECT_LE(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
    if (!open || field == nullptr || !field->isVisible()) return;
    EXPECT_EQ(FieldText(field).toStdString(), typed.toStdString());
    const auto* line = qobject_cast<const QLineEdit*>(field.data());
    const bool held = !real.shown.empty() || (line != nullptr && HoldsRefusedText(line));
    if (road != TRoad::tab || held)
      EXPECT_TRUE(HasKeys(field)) << (QApplication::focusWidget() != nullptr
                                          ? FieldName(QApplication::focusWidget())
                                          : std::string("no widget has the keys"));
    EXPECT_EQ(Serving(top, &form), serving) << "a tool window no longer serves what it served";
    // A modal dialog takes no Ctrl+S: its fields are read by its OK. Nor
    // does a window whose texts take the keys: there Ctrl+S is its text's.
    if (road == TRoad::save && real.shown.empty() && !top->isModal() && !IsTextWindow(top)) {
      // A save that said nothing took the text: leaving the field asks nothing.
      if (!HasKeys(field)) field->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      Await(real, top, back);
      EXPECT_TRUE(real.shown.empty()) << "Ctrl+S saved nothing of the text and said nothing: "
                                      << ::testing::PrintToString(real.shown);
    }
    // The field back as it was, unless the program has put another text
    // there (another document's, say): that one is the program's to keep.
    if (field != nullptr) {
      if (line != nullptr) ReleaseRefusedText(const_cast<QLineEdit*>(line));
      if (FieldText(field) == typed) SetFieldText(field, original);
    }
  }

  // Until the step has come to its end: no box up (the modal dialog the walk
  // is in is none) and the end holds, and still holds once the program has
  // caught up with all the window system had told it by then. A program
  // whose boxes never come to rest fails its row after the guard.
  static void Await(KeyedBoxes& real, const QWidget* dialog, const std::function<bool()>& end) {
    QElapsedTimer guard;
    guard.start();
    const auto rest = [&] {
      const QWidget* modal = QApplication::activeModalWidget();
      return (modal == nullptr || modal == dialog) && end();
    };
    while (guard.elapsed() < calmGuardMs) {
      if (!SpinUntil(rest, static_cast<int>(calmGuardMs - guard.elapsed()))) return;
      const std::size_t boxes = real.shown.size();
      const QWidget* active = QApplication::activeWindow();
      CatchUp();
      if (rest() && real.shown.size() == boxes && QApplication::activeWindow() == active) return;
    }
  }
  static std::string FieldName(const QWidget* widget) { return fieldwalk::FieldName(widget); }
  // What the walk saved opens again: a copy of each document file, under a
  // name of its own, read by the program's open without a box of failure.
  void SavedFilesOpenAgain() {
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      std::string extension;
      const TCommandLineKind kind = CommandLineKind(name, extension);
      if (name.rfind("walk", 0) != 0 || !entry.is_regular_file() || kind == TCommandLineKind::noExtension ||
          kind == TCommandLineKind::invalidExtension)
        continue;
      const std::string copy = folder + "again" + std::to_string(++copies) + entry.path().extension().string();
      std::filesystem::copy_file(entry.path(), copy);
      KeyedBoxes boxes(&form, Qt::Key_Escape);
      MainToFront();
      form.OpenFileByExtension(copy);
      Settle();
      // The document it was saved from is still open: a factory read beside
      // it is told its name was made unique, which is no failure.
      const bool opened = std::all_of(boxes.shown.begin(), boxes.shown.end(), [](const std::string& box) {
        return box.rfind("Name of Factory is changed|", 0) == 0;
      });
      EXPECT_TRUE(opened) << name << " does not open again: " << ::testing::PrintToString(boxes.shown);
    }
    EXPECT_GT(copies, 0) << "the walk saved no file";
  }
};

TEST_P(FieldWalk, AtMostOneBoxTheTextKeptAndTheKeysBack) {
  const TParam param = GetParam();
  std::vector<TRoad> taken;
  const bool windowManager = OnX() && !QStandardPaths::findExecutable("xdotool").isEmpty();
  for (TRoad road : param.roads)
    if (!NeedsWindowManager(road) || windowManager)
      taken.push_back(road);
    else
      std::cout << "[ walk ] " << RoadName(road) << " needs a window manager (X with openbox, and xdotool): not taken\n";
  if (taken.empty()) GTEST_SKIP() << RoadsName(param.roads) << " need a window manager: run on X with openbox";
  NoteEnabledWithoutDocuments();
  if (param.kind == DocumentKindNone) FindHolders(DocumentKindNone);
  MakeContexts();
  if (param.kind != DocumentKindNone) FindHolders(param.kind);
  // The other windows of the walk are there: the factories window, and the
  // tool windows of the kind.
  ASSERT_NE(EnsureContext(ContextOf(DocumentKindFactory)), nullptr);
  for (const THolder& holder : holders) {
    std::cout << "[ walk ] " << holder.name << " (" << holder.windowClass << "):";
    for (const TSpot& spot : holder.spots) std::cout << " " << spot.page.name << "/" << spot.name << ":" << spot.kind;
    std::cout << "\n";
  }
  int rows = 0;
  std::vector<std::string> failing;
  for (TRoad road : taken)
    for (const TRow& row : RowsOf(road)) {
      const std::string name = std::string(RoadName(road)) + "/" + row.holder->name + "/" + row.spot->page.name + "/" +
                               row.spot->name + "/" + AnswerName(row.answer);
      SCOPED_TRACE(name);
      ++rows;
      if (RowFails([&] { Row(*row.holder, *row.spot, road, row.answer); })) failing.push_back(name);
      HideToolWindows();
    }
  EXPECT_GT(rows, 0) << "the walk found no field";
  if (std::find(taken.begin(), taken.end(), TRoad::save) != taken.end()) SavedFilesOpenAgain();
  std::cout << "[ walk ] " << rows << " rows, " << failing.size() << " failing\n";
  EXPECT_TRUE(failing.empty()) << failing.size() << " of " << rows
                               << " rows fail: " << ::testing::PrintToString(failing);
}

INSTANTIATE_TEST_SUITE_P(Roads, FieldWalk, ::testing::ValuesIn(Params()), ParamName);

}  // namespace
