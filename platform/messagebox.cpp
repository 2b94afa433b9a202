/*
 * Shows a message box from any thread by passing the call to the main thread and blocking until it
 * returns. There a hook, if set, takes the message; otherwise it goes to stderr without a
 * QApplication, or to a modal box. The message sink at the end routes the program's own messages
 * the same way.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <mutex>

#include "platform/boxcaption.h"
#include "platform/filenames.h"
#include "platform/mainthread.h"

namespace {
std::mutex hookMutex;
TMessageBoxHook messageBoxHook;

// The hooks are set on any thread and read on the main thread.
template <class Hook>
Hook CurrentHook(const Hook& slot) {
  // Returns a copy, so the hook later runs without the lock and may itself call SetMessageBoxHook
  // without deadlock.
  std::lock_guard<std::mutex> lock(hookMutex);
  return slot;
}

template <class Hook>
Hook ReplaceHook(Hook& slot, Hook newHook) {
  std::lock_guard<std::mutex> lock(hookMutex);
  Hook old = std::move(slot);
  slot = std::move(newHook);
  return old;
}

QMessageBox::Icon QtIcon(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::information: return QMessageBox::Information;
    case TMessageIcon::warning: return QMessageBox::Warning;
    case TMessageIcon::error: return QMessageBox::Critical;
    case TMessageIcon::none: break;
  }
  return QMessageBox::NoIcon;
}

void ShowOnMainThread(const std::string& text, const std::string& caption, TMessageIcon icon) {
  const TMessageBoxHook current = CurrentHook(messageBoxHook);
  if (current) {
    current(text, caption, icon);
    return;
  }
  // The cast gives null both for no application object and for a plain QCoreApplication, neither
  // of which can show widgets.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return;
  }
  QMessageBox box(QtIcon(icon), ShownTextToQt(caption), ShownTextToQt(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  FitBoxToCaption(box);
  box.exec();
}

}  // namespace

void ShowMessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) {
  // Capturing by reference holds because RunOnMainThread returns only after the call has run.
  RunOnMainThread([&] { ShowOnMainThread(text, caption, icon); });
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook newHook) { return ReplaceHook(messageBoxHook, std::move(newHook)); }


void TQtMessageSink::ShowMessage(const std::string& text, const std::string& caption, TMessageIcon icon) {
  ShowMessageBox(text, caption, icon);
}

void InstallQtMessageSink() {
  static TQtMessageSink sink;
  if (GetMessageSink() != &sink) SetMessageSink(&sink);
}
