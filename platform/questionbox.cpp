/*
 * Every form of the question ends in AskOnMainThread, which RunOnMainThread carries to the main
 * thread while the asking function waits with the answer on its stack. There a hook, if set,
 * answers first; without a QApplication the question goes to standard error; otherwise a modal box
 * runs and the button pressed is turned back into an answer. The hook is the state the threads
 * share, read and replaced under hookMutex.
 */
#include "platform/questionbox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <mutex>

#include "platform/boxcaption.h"
#include "platform/filenames.h"
#include "platform/mainthread.h"
#include "platform/messagebox.h"

namespace {
std::mutex hookMutex;
TQuestionAnswerHook hook;

QMessageBox::Icon QtIcon(const TMessageIcon* icon) {
  if (icon == nullptr) return QMessageBox::Question;
  switch (*icon) {
    case TMessageIcon::information: return QMessageBox::Information;
    case TMessageIcon::warning: return QMessageBox::Warning;
    case TMessageIcon::error: return QMessageBox::Critical;
    case TMessageIcon::none: return QMessageBox::NoIcon;
  }
  return QMessageBox::Question;
}

QMessageBox::StandardButton QtButton(TQuestionAnswer answer) {
  switch (answer) {
    case TQuestionAnswer::ok: return QMessageBox::Ok;
    case TQuestionAnswer::yes: return QMessageBox::Yes;
    case TQuestionAnswer::no: return QMessageBox::No;
    case TQuestionAnswer::cancel: return QMessageBox::Cancel;
  }
  return QMessageBox::NoButton;
}

// A null icon shows the question mark, and a null defaultAnswer leaves the default button to Qt.
TQuestionAnswer AskOnMainThread(const std::string& text, const std::string& caption, TQuestionButtons buttons,
                                const TMessageIcon* icon, const TQuestionAnswer* defaultAnswer = nullptr) {
  TQuestionAnswerHook current;
  {
    // The hook is copied under the lock and called after its release, so a hook that itself calls
    // SetQuestionAnswerHook does not block on the mutex.
    std::lock_guard<std::mutex> lock(hookMutex);
    current = hook;
  }
  if (current) return current(text, caption, buttons);
  // Decides both the answer given without a window and the Escape button: a yesNo question has no
  // Cancel, so No takes its place.
  const bool withCancel = buttons != TQuestionButtons::yesNo;
  // The cast gives null for a missing application object and also for one that is not a
  // QApplication, without which no widget can be made.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s: %s (%s)\n", caption.c_str(), text.c_str(), withCancel ? "Cancel" : "No");
    return withCancel ? TQuestionAnswer::cancel : TQuestionAnswer::no;
  }
  QMessageBox::StandardButtons shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  if (buttons == TQuestionButtons::okCancel) shown = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == TQuestionButtons::yesNo) shown = QMessageBox::Yes | QMessageBox::No;
  QMessageBox box(QtIcon(icon), ShownTextToQt(caption), ShownTextToQt(text), shown,
                  QApplication::activeWindow());
  // Closing the box counts as this button too, so a yesNo box that is closed comes back from exec
  // as No and not through the default branch below.
  box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
  if (defaultAnswer != nullptr) box.setDefaultButton(QtButton(*defaultAnswer));
  FitBoxToCaption(box);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return TQuestionAnswer::ok;
    case QMessageBox::Yes:
      return TQuestionAnswer::yes;
    case QMessageBox::No:
      return TQuestionAnswer::no;
    default:
      return TQuestionAnswer::cancel;
  }
}
}  // namespace

TQuestionAnswer AskQuestion(const std::string& text, const std::string& caption, TQuestionButtons buttons) {
  TQuestionAnswer answer = TQuestionAnswer::cancel;
  // The lambda may capture locals by reference because RunOnMainThread returns only after it has
  // run.
  RunOnMainThread([&] { answer = AskOnMainThread(text, caption, buttons, nullptr); });
  return answer;
}

TQuestionAnswer AskQuestion(const std::string& text, const std::string& caption, TQuestionButtons buttons,
                            TMessageIcon icon) {
  TQuestionAnswer answer = TQuestionAnswer::cancel;
  RunOnMainThread([&] { answer = AskOnMainThread(text, caption, buttons, &icon); });
  return answer;
}

TQuestionAnswer AskQuestion(const std::string& text, const std::string& caption, TQuestionButtons buttons,
                            TMessageIcon icon, TQuestionAnswer defaultAnswer) {
  TQuestionAnswer answer = TQuestionAnswer::cancel;
  RunOnMainThread([&] { answer = AskOnMainThread(text, caption, buttons, &icon, &defaultAnswer); });
  return answer;
}

bool AskOKCancel(const std::string& text, const std::string& caption) {
  return AskQuestion(text, caption, TQuestionButtons::okCancel) == TQuestionAnswer::ok;
}

TQuestionAnswer AskYesNoCancel(const std::string& text, const std::string& caption) {
  return AskQuestion(text, caption, TQuestionButtons::yesNoCancel);
}

bool AskYesNo(const std::string& text, const std::string& caption) {
  return AskQuestion(text, caption, TQuestionButtons::yesNo) == TQuestionAnswer::yes;
}

// The previous hook is handed back so that a caller can restore it; an empty one brings the boxes
// back.
TQuestionAnswerHook SetQuestionAnswerHook(TQuestionAnswerHook newHook) {
  std::lock_guard<std::mutex> lock(hookMutex);
  TQuestionAnswerHook old = std::move(hook);
  hook = std::move(newHook);
  return old;
}

bool TQtMessageSink::AskOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon) {
  return AskQuestion(text, caption, TQuestionButtons::okCancel, icon) == TQuestionAnswer::ok;
}
