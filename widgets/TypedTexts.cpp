#include "widgets/TypedTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "widgets/OpenEdit.h"

namespace {

// A field the owner knows: one the user had the keys in, or one with a store.
struct TField {
  // The edit: a line (of its own, or of a combo or spin box), or a text box of
  // several lines, which holds no text refused.
  QWidget* edit = nullptr;
  QLineEdit* line = nullptr;
  // The edit as an object, known also while it is being destroyed.
  const QObject* key = nullptr;
  // Runs when the field is left; none for a field its window reads by itself.
  TStoreTypedText store;
  TFillingFields filling;
  TLeftStores what = TLeftStores::changed;
  // Changed since it was last stored or shown (as what says).
  bool edited = false;
  // The user typed it and has not left it: the text and the caret.
  bool typed = false;
  QString text;
  int caret = 0;
  // Its window gave way to another since the field last had the keys.
  bool gaveWay = false;
  std::vector<QMetaObject::Connection> connections;

  bool Filling() const { return filling && filling(); }
};

std::vector<std::unique_ptr<TField>>& Fields() {
  static std::vector<std::unique_ptr<TField>> fields;
  return fields;
}

TField* FindField(const QObject* key) {
  for (const std::unique_ptr<TField>& field : Fields())
    if (field->key == key) return field.get();
  return nullptr;
}

void Drop(const QObject* key) {
  auto& all = Fields();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if ((*it)->key != key) continue;
    for (const QMetaObject::Connection& connection : (*it)->connections) QObject::disconnect(connection);
    all.erase(it);
    return;
  }
}

// The edit of the field that is the widget: the widget itself, or the line
// of the box around it.
QWidget* EditOf(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !IsTextBox(widget)) return nullptr;
  if (QLineEdit* line = LineOf(widget)) return line;
  return qobject_cast<QPlainTextEdit*>(widget) != nullptr || qobject_cast<QTextEdit*>(widget) != nullptr ? widget
                                                                                                          : nullptr;
}

// The field whose keys or mouse the user's input now goes to (its edit, its
// box, its own list): what changes meanwhile is the user's doing (a choice
// from its list, a step of a spin box, its window's answer to a key).
QPointer<QWidget>& Acting() {
  static QPointer<QWidget> acting;
  return acting;
}
// A mouse button held on the field: its steps go on until it is let go.
bool holding = false;

// The field the widget is part of: its edit or box, or a list it opened.
QWidget* FieldPartOf(QObject* object) {
  for (QObject* up = object; up != nullptr; up = up->parent())
    if (QWidget* edit = EditOf(up)) return edit;
  return nullptr;
}

// Whether a list or a menu of the field's own is open.
bool OwnPopupOpen(QWidget* edit) {
  QWidget* popup = QApplication::activePopupWidget();
  return popup != nullptr && FieldPartOf(popup) == edit;
}

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// A key that only modifies the next one (Shift, Ctrl, Alt, the system key):
// pressed alone, it changes nothing in a field (Alt is where Alt+Tab starts).
bool IsModifierAlone(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
      return true;
    default:
      return false;
  }
}

// The user's input reaches the object: its field acts for the user until the
// input has been handled (or the mouse button held there is let go).
void NoteUserInput(QObject* object, QEvent* event) {
  if (IsModifierAlone(event)) return;
  QWidget* edit = FieldPartOf(object);
  if (event->type() == QEvent::MouseButtonPress) holding = edit != nullptr;
  if (event->type() == QEvent::MouseButtonRelease) holding = false;
  if (edit == nullptr) {
    if (event->spontaneous()) Acting() = nullptr;
    return;
  }
  Acting() = edit;
  QTimer::singleShot(0, edit, [edit = QPointer<QWidget>(edit)] {
    if (!holding && Acting() == edit) Acting() = nullptr;
  });
}

// Its store runs when there is something to store: a line through the
// road of refused texts (its box, its hold and the keys back, or nothing
// where a store of it runs now or refused it within this event), a text box
// of several lines by itself.
void Store(TField& field) {
  if (!field.store || field.Filling()) return;
  QLineEdit* line = field.line;
  const bool held = line != nullptr && HoldsRefusedText(line);
  if (!held && (field.what == TLeftStores::held || !field.edited)) return;
  field.edited = false;
  const TStoreTypedText store = field.store;
  if (line != nullptr)
    StoreTypedText(line, store);
  else
    store();
}

// The field's text changed, by the user or by the program.
void TextChanged(TField& field) {
  QLineEdit* line = field.line;
  const QString now = line->text();
  if (!field.typed) {
    if (!field.Filling() && field.what == TLeftStores::changed) field.edited = true;
    return;
  }
  if (now == field.text) {
    field.edited = true;
    return;
  }
  if (Acting() == line) {
    if (field.Filling()) {
      // The window shows another text where the user is: the edit gives way to it.
      field.typed = false;
      field.edited = false;
      return;
    }
    field.text = now;
    field.caret = line->cursorPosition();
    field.edited = true;
    return;
  }
  // The program fills the line over what the user typed and has not left:
  // the text stays as typed (a refused one is kept by its hold).
  if (StoreRunsFor(line) || HoldsRefusedText(line)) return;
  const int caret = field.caret;
  line->setText(field.text);
  line->setCursorPosition(caret);
  line->setModified(true);
}

// A text box of several lines: its changes are edits, unless its window fills it.
void WatchTextBox(TField& field) {
  TField* watched = &field;
  auto changed = [watched] {
    if (!watched->Filling() && watched->what == TLeftStores::changed) watched->edited = true;
  };
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field.edit))
    field.connections.push_back(QObject::connect(plain, &QPlainTextEdit::textChanged, plain, changed));
  if (auto* rich = qobject_cast<QTextEdit*>(field.edit))
    field.connections.push_back(QObject::connect(rich, &QTextEdit::textChanged, rich, changed));
}

void WatchLine(TField& field) {
  QLineEdit* line = field.line;
  TField* watched = &field;
  // The user's typing is told before the change itself.
  field.connections.push_back(QObject::connect(line, &QLineEdit::textEdited, line, [watched](const QString& now) {
    watched->typed = true;
    watched->text = now;
    watched->caret = watched->line->cursorPosition();
  }));
  field.connections.push_back(
      QObject::connect(line, &QLineEdit::textChanged, line, [watched] { TextChanged(*watched); }));
  // A spin box sets its value's text into its edit with the edit's signals
  // blocked; it tells the change itself.
  auto changed = [watched] { TextChanged(*watched); };
  if (auto* spin = qobject_cast<QSpinBox*>(line->parentWidget()))
    field.connections.push_back(QObject::connect(spin, &QSpinBox::textChanged, line, changed));
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(line->parentWidget()))
    field.connections.push_back(QObject::connect(spin, &QDoubleSpinBox::textChanged, line, changed));
  field.connections.push_back(QObject::connect(line, &QLineEdit::cursorPositionChanged, line, [watched](int, int now) {
    if (watched->typed && watched->line->text() == watched->text) watched->caret = now;
  }));
  // Return in the field is a road that stores it; in a dialog it is the
  // default button's, which reads or settles the fields itself.
  field.connections.push_back(QObject::connect(line, &QLineEdit::returnPressed, line, [watched] {
    if (qobject_cast<QDialog*>(watched->line->window()) == nullptr) Store(*watched);
  }));
}

// The field is left: what the user typed there is no longer kept as such.
void Leave(TField& field) {
  field.typed = false;
  Store(field);
}

TField& Known(QWidget* edit) {
  if (TField* field = FindField(edit)) return *field;
  Fields().push_back(std::make_unique<TField>());
  TField& field = *Fields().back();
  field.edit = edit;
  field.line = qobject_cast<QLineEdit*>(edit);
  field.key = edit;
  if (field.line != nullptr)
    WatchLine(field);
  else
    WatchTextBox(field);
  field.connections.push_back(QObject::connect(edit, &QObject::destroyed, [key = field.key] { Drop(key); }));
  return field;
}

// Sees every focus change and every window the program hides, for every
// widget that holds an edit.
class TTypedTextWatch : public QObject {
 public:
  explicit TTypedTextWatch(QObject* parent) : QObject(parent) { setObjectName(name); }
  static constexpr const char* name = "typedTextWatch";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (IsUserInput(event->type())) {
      NoteUserInput(watched, event);
      return false;
    }
    switch (event->type()) {
      case QEvent::FocusIn:
        if (QWidget* edit = EditOf(watched)) Known(edit).gaveWay = false;
        return false;
      case QEvent::FocusOut:
        return FocusOut(watched, static_cast<QFocusEvent*>(event));
      case QEvent::Hide:
        // The program hides a window (minimising is the window system's):
        // what was typed there is no longer the user's to keep.
        if (!event->spontaneous() && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
          for (const std::unique_ptr<TField>& field : Fields())
            if (field->edit->window() == watched) field->typed = false;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  bool FocusOut(QObject* watched, QFocusEvent* event) {
    QWidget* edit = EditOf(watched);
    if (edit == nullptr) return false;
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) && event != delivering) {
      HoldBackForMenu(static_cast<QWidget*>(watched), reason);
      return true;
    }
    TField& field = Known(edit);
    QLineEdit* line = field.line;
    // A list of its own dropping down, or its own menu, is no leaving, nor
    // are the keys going about inside it.
    if (OwnPopupOpen(edit)) return false;
    if (reason == Qt::ActiveWindowFocusReason) {
      // The user's keys and mouse are elsewhere now: what the program fills
      // in from here on is no act of theirs at the field.
      if (Acting() == edit) Acting() = nullptr;
      holding = false;
      // Its window gives way: only a text no store has refused yet is
      // stored, and only as the user goes elsewhere; a box of the program
      // coming over the window leaves nothing (the road that shows it asks
      // what it needs).
      field.gaveWay = true;
      QWidget* modal = QApplication::activeModalWidget();
      const bool box = modal != nullptr && modal != edit->window();
      if (!box && field.store && !HoldsRefusedText(line) && field.what != TLeftStores::held && field.edited)
        Leave(field);
      return false;
    }
    Leave(field);
    return false;
  }

  // A box left for a menu (a menu or a list opening over it, the menu bar
  // taking the keys) is left once that opening is over, never inside it: a
  // box inside the menu bar's or the menu's own handling would close the
  // menu under it. A box that does come closes the menu.
  void HoldBackForMenu(QWidget* box, Qt::FocusReason reason) {
    // One leaving a box at a time: a menu opened from the menu bar's keys tells it twice.
    if (std::find(waiting.begin(), waiting.end(), box) != waiting.end()) return;
    waiting.push_back(box);
    QTimer::singleShot(0, this, [this, box = QPointer<QWidget>(box), reason] { LeaveForMenu(box, reason); });
  }

  void LeaveForMenu(const QPointer<QWidget>& box, Qt::FocusReason reason) {
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&box](const QPointer<QWidget>& w) { return w == nullptr || w == box; }),
                  waiting.end());
    if (box == nullptr) return;
    // Back with the keys and no menu open: the box was not left after all.
    if (QApplication::focusWidget() == box && QApplication::activePopupWidget() == nullptr) return;
    QFocusEvent leaving(QEvent::FocusOut, reason);
    QEvent* const outer = delivering;
    delivering = &leaving;
    QCoreApplication::sendEvent(box, &leaving);
    delivering = outer;
  }

  std::vector<QPointer<QWidget>> waiting;
  // The leaving now told to its box, which this filter lets through.
  QEvent* delivering = nullptr;
};

}  // namespace

void WatchTypedTexts() {
  if (qApp == nullptr || qApp->findChild<TTypedTextWatch*>(TTypedTextWatch::name, Qt::FindDirectChildrenOnly))
    return;
  qApp->installEventFilter(new TTypedTextWatch(qApp));
}

void StoreWhenLeft(QWidget* field, TStoreTypedText store, TFillingFields filling, TLeftStores what) {
  QWidget* edit = EditOf(field);
  if (edit == nullptr) return;
  WatchTypedTexts();
  TField& known = Known(edit);
  known.store = std::move(store);
  known.filling = std::move(filling);
  known.what = what;
}

void ForgetTypedText(const QWidget* field) {
  if (QWidget* edit = EditOf(const_cast<QWidget*>(field))) Drop(edit);
}

void ForgetTypedTextsIn(const QWidget* widget) {
  if (widget == nullptr) return;
  std::vector<const QObject*> inside;
  for (const std::unique_ptr<TField>& field : Fields())
    if (field->edit == widget || widget->isAncestorOf(field->edit)) inside.push_back(field->key);
  for (const QObject* key : inside) Drop(key);
}

void TypedTextTaken(const QLineEdit* line) {
  if (TField* known = line != nullptr ? FindField(line) : nullptr) {
    known->typed = false;
    known->edited = false;
  }
}

bool HoldsTypedText(const QWidget* field) {
  const QWidget* edit = field != nullptr ? EditOf(const_cast<QWidget*>(field)) : nullptr;
  const TField* known = edit != nullptr ? FindField(edit) : nullptr;
  return known != nullptr && known->typed;
}

bool AnyTextNotStored() {
  if (HoldsAnyRefusedText()) return true;
  return std::any_of(Fields().begin(), Fields().end(),
                     [](const std::unique_ptr<TField>& field) { return field->store && field->typed; });
}

bool FieldGaveWay(const QLineEdit* line) {
  const TField* known = line != nullptr ? FindField(line) : nullptr;
  return known != nullptr && known->gaveWay;
}
