/*
 * Decides whether a document window may close, does the main window's part when it closes, and
 * reports when the window's frame turns active. A running job refuses the close before unsaved
 * changes are asked about, and save runs only after Yes. DocumentWindowClosing compares the window
 * with the registry's list, so it has to run while the window is still registered.
 */
#include "app/ChildClosing.h"

#include <QMdiSubWindow>

#include "app/Child.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "foundation/RuntimeState.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"

bool DocumentCloseQuery(const std::string& unableCaption, const TFileUnit* document, bool needsSaving,
                        const std::function<bool()>& save) {
  if (RuntimeEngine().IsWaiting()) {
    ShowMessageBox("You cannot close this Window, because a proces is now running.", unableCaption,
                   TMessageIcon::none);
    return false;
  }
  if (document == nullptr || !needsSaving) return true;
  switch (AskYesNoCancel(document->GetSaveQuestion(), "You have unsaved changes")) {
    case TQuestionAnswer::yes: return save();
    case TQuestionAnswer::no: return true;
    default: return false;
  }
}

void DocumentWindowClosing(TMainForm& form, TMDIChildBrumaphon* window) {
  const std::vector<TMDIChildBrumaphon*> children = form.ActionSet->Registry().Children();
  if (children.size() == 1 && children.front() == window) form.ActionSet->DeactivateDocumentWindow();
  form.ClosingChild = window;
}

void WatchFrameActivation(TMDIChildBrumaphon* window, QObject*& watched, const std::function<void()>& activated) {
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  // A window not yet in a frame, or still in the frame already watched, gets no new connection, so
  // activated runs once per activation.
  if (sub == nullptr || sub == watched) return;
  watched = sub;
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                   [activated](Qt::WindowStates before, Qt::WindowStates now) {
                     if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) activated();
                   });
}
