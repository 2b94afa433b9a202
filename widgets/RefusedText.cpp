#include "widgets/RefusedText.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/modalfront.h"
#include "widgets/TypedTexts.h"

namespace {

// A line that holds a refused text, the text as typed and the caret.
struct THeld {
  QLineEdit* line = nullptr;
  // The line as an object, known also while it is being destroyed.
  const QObject* key = nullptr;
  TStoreTypedText retry;
  QString text;
  int caret = 0;
  // The user typed: the change that follows is the user's own.
  bool typing = false;
  // Refused while the event now being handled is at work: its box is shown.
  bool justNow = false;
  std::vector<QMetaObject::Connection> connections;
};

// The main thread's lines, in the order they were refused.
std::vector<std::unique_ptr<THeld>>& HeldLines() {
  static std::vector<std::unique_ptr<THeld>> held;
  return held;
}

// The lines whose store runs now: what a store shows meanwhile is its own,
// and its box taking the keys from the line stores nothing again.
std::vector<const QObject*>& Storing() {
  static std::vector<const QObject*> storing;
  return storing;
}

// A road asks now: the held lines try their stores again wherever they stand.
bool asking = false;

bool IsStoring(const QObject* key) { return std::find(Storing().begin(), Storing().end(), key) != Storing().end(); }

THeld* Find(const QLineEdit* line) {
  const QObject* key = line;
  for (const std::unique_ptr<THeld>& held : HeldLines())
    if (held->key == key) return held.get();
  return nullptr;
}

// Lets go of the line.
void Forget(const QObject* key) {
  auto& all = HeldLines();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if ((*it)->key != key) continue;
    for (const QMetaObject::Connection& connection : (*it)->connections) QObject::disconnect(connection);
    all.erase(it);
    return;
  }
}

// The line shows the text as typed, with the caret, and counts as edited:
// leaving it tells of an edit again.
void ShowTyped(THeld& held) {
  QLineEdit* line = held.line;
  // Setting the text moves the caret to its end.
  const int caret = held.caret;
  line->setText(held.text);
  line->setCursorPosition(caret);
  line->setModified(true);
}

void Watch(THeld& held) {
  QLineEdit* line = held.line;
  THeld* watched = &held;
  held.connections.push_back(QObject::connect(line, &QLineEdit::textEdited, line, [watched] { watched->typing = true; }));
  held.connections.push_back(QObject::connect(line, &QLineEdit::textChanged, line, [watched](const QString& now) {
    if (watched->typing) {
      // The user mends the text: what is typed now is the text held, and no
      // store has refused it yet.
      watched->typing = false;
      watched->justNow = false;
      watched->text = now;
      watched->caret = watched->line->cursorPosition();
      return;
    }
    // Anything else that sets the text (a window filling its fields from its
    // model) gives way to what the user typed.
    if (!IsStoring(watched->key) && now != watched->text) ShowTyped(*watched);
  }));
  held.connections.push_back(
      QObject::connect(line, &QLineEdit::cursorPositionChanged, line, [watched](int, int now) {
        if (watched->line->text() == watched->text) watched->caret = now;
      }));
  held.connections.push_back(QObject::connect(line, &QObject::destroyed, [key = held.key] { Forget(key); }));
  // The owner of typed texts tells when its window gave way.
  WatchTypedTexts();
}

void TakeTheKeys(THeld& held) {
  QLineEdit* line = held.line;
  if (line->text() != held.text) ShowTyped(held);
  line->setCursorPosition(held.caret);
  if (!line->isVisible() || !line->isEnabled()) return;
  QWidget* window = line->window();
  if (!window->isActiveWindow()) BringToFront(window);
  line->setFocus(Qt::OtherFocusReason);
}

}  // namespace

namespace {

// Holds the line with the text as typed and the caret before its store ran
// (a line held already keeps the text it holds). Told: its store showed the
// box that refused it.
void Hold(QLineEdit* line, TStoreTypedText retry, const QString& typed, int caret, bool told) {
  if (line == nullptr) return;
  THeld* held = Find(line);
  if (held == nullptr) {
    HeldLines().push_back(std::make_unique<THeld>());
    held = HeldLines().back().get();
    held->line = line;
    held->key = line;
    held->text = typed;
    held->caret = caret;
    Watch(*held);
  }
  held->retry = std::move(retry);
  held->justNow = true;
  ShowTyped(*held);
  // A line that has told of its leaving counts as not edited until it is
  // set again; the road that left it is over once the events come back.
  // After its box the keys go back to it, its window in front, wherever the
  // user was going (a menu, the menu bar, another window) and wherever the
  // window system put them as the box closed.
  QTimer::singleShot(0, line, [line, told] {
    if (THeld* still = Find(line)) {
      still->justNow = false;
      ShowTyped(*still);
      if (told) TakeTheKeys(*still);
    }
  });
}

}  // namespace

void HoldRefusedText(QLineEdit* line, TStoreTypedText retry) {
  if (line != nullptr) Hold(line, std::move(retry), line->text(), line->cursorPosition(), true);
}

void HoldUnstoredText(QLineEdit* line, TStoreTypedText retry) {
  if (line == nullptr) return;
  Hold(line, std::move(retry), line->text(), line->cursorPosition(), false);
  if (THeld* held = Find(line)) held->justNow = false;
}

void ReleaseRefusedText(QLineEdit* line) {
  if (line == nullptr) return;
  Forget(line);
  TypedTextTaken(line);
}

void ReleaseRefusedTextsIn(const QWidget* widget) {
  if (widget == nullptr) return;
  for (QLineEdit* line : widget->findChildren<QLineEdit*>()) {
    Forget(line);
    TypedTextTaken(line);
  }
}

bool HoldsRefusedText(const QLineEdit* line) { return line != nullptr && Find(line) != nullptr; }

bool HoldsAnyRefusedText() { return !HeldLines().empty(); }

bool StoreRunsFor(const QLineEdit* line) { return line != nullptr && IsStoring(line); }

bool HoldsRefusedTextIn(const QWidget* widget) {
  if (widget == nullptr) return false;
  return std::any_of(HeldLines().begin(), HeldLines().end(), [widget](const std::unique_ptr<THeld>& held) {
    return held->line == widget || widget->isAncestorOf(held->line);
  });
}

bool OnlyGaveWay(const QLineEdit* line) {
  const THeld* held = line != nullptr ? Find(line) : nullptr;
  if (held == nullptr || asking) return false;
  // With no active window between two windows, as a window manager hands
  // the keys over, the way the line lost the keys tells.
  const QWidget* active = QApplication::activeWindow();
  return (active != nullptr && active != line->window()) || (FieldGaveWay(line) && !line->hasFocus());
}

bool StoreTypedText(QLineEdit* line, const TStoreTypedText& store) {
  if (line == nullptr) return store();
  const QObject* key = line;
  // Its own box takes the keys from it, or the event that refused it leaves
  // it once more: refused already, with its box shown.
  if (IsStoring(key)) return false;
  if (const THeld* held = Find(line); held != nullptr && held->justNow) return false;
  // Its window only gave way to another (the keys went there, or a box that
  // closed handed them about): that is no leaving of a line refused already,
  // and a road from there asks by itself.
  if (OnlyGaveWay(line)) return false;
  // The store may show what it holds again before it refuses.
  const QString typed = line->text();
  const int caret = line->cursorPosition();
  const QPointer<QLineEdit> guarded = line;
  Storing().push_back(key);
  const bool stored = store();
  Storing().erase(std::find(Storing().begin(), Storing().end(), key));
  if (guarded == nullptr) return stored;
  if (stored) {
    ReleaseRefusedText(line);
  } else {
    Hold(line, store, typed, caret, true);
  }
  return stored;
}

bool SettleRefusedTexts(const QWidget* scope) {
  std::vector<QPointer<QLineEdit>> lines;
  for (const std::unique_ptr<THeld>& held : HeldLines()) {
    if (scope == nullptr || held->line == scope || scope->isAncestorOf(held->line)) lines.push_back(held->line);
  }
  for (const QPointer<QLineEdit>& line : lines) {
    THeld* held = line != nullptr ? Find(line) : nullptr;
    if (held == nullptr) continue;
    if (!held->justNow) {
      const TStoreTypedText retry = held->retry;
      const bool asked = std::exchange(asking, true);
      const bool stored = StoreTypedText(line, retry);
      asking = asked;
      if (stored) continue;
      held = Find(line);
      if (held == nullptr) continue;
    }
    TakeTheKeys(*held);
    return false;
  }
  return true;
}
