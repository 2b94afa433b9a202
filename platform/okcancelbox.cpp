/*
 * An OK/Cancel question is carried to the main thread, where a hook answers it if one is set, else
 * a Qt message box; the answer returns to the caller as a bool.
 */
#include "platform/okcancelbox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <mutex>

#include "platform/mainthread.h"
#include "platform/messagebox.h"

namespace {
std::mutex hookMutex;
TOkCancelHook hook;

bool AskOnMainThread(const std::string& text, const std::string& caption, TMessageIcon icon) {
  TOkCancelHook current;
  {
    // Copied under the lock but called after its release, so a hook can itself call
    // SetOkCancelHook without deadlocking.
    std::lock_guard<std::mutex> lock(hookMutex);
    current = hook;
  }
  if (current) return current(text, caption, icon);
  // Without a QApplication no widget can be made: the question goes to stderr and counts as
  // cancelled.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s: %s [Cancel]\n", caption.c_str(), text.c_str());
    return false;
  }
  const QMessageBox::Icon qtIcon = icon == TMessageIcon::error     ? QMessageBox::Critical
                                   : icon == TMessageIcon::warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
  QMessageBox box(qtIcon, QString::fromLatin1(caption.c_str()), QString::fromLatin1(text.c_str()),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  return box.exec() == QMessageBox::Ok;
}
}  // namespace

bool AskOkCancelBox(const std::string& text, const std::string& caption, TMessageIcon icon) {
  bool ok = false;
  // The lambda writes to a local by reference, so this relies on the call returning only after it
  // has run.
  RunOnMainThread([&] { ok = AskOnMainThread(text, caption, icon); });
  return ok;
}

TOkCancelHook SetOkCancelHook(TOkCancelHook newHook) {
  std::lock_guard<std::mutex> lock(hookMutex);
  TOkCancelHook old = std::move(hook);
  hook = std::move(newHook);
  return old;
}

bool TQtMessageSink::AskOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon) {
  return AskOkCancelBox(text, caption, icon);
}
