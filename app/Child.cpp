#include "app/Child.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "app/Main.h"
#include "foundation/RuntimeState.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"

TMDIChildBrumaphon::~TMDIChildBrumaphon() {
  // A window that was closing is gone: no search needs to skip it any more.
  if (MainForm != nullptr && MainForm->ClosingChild == this) MainForm->ClosingChild = nullptr;
  if (Document != nullptr) {
    Document->Window = nullptr;
    delete Document;
    Document = nullptr;
  }
}

void TMDIChildBrumaphon::Rename(const std::string&) { UpdateCaption(); }

std::string TMDIChildBrumaphon::CaptionOf(const TFileUnit* document) {
  if (document == nullptr) return std::string();
  if (document->FileName.empty()) return document->Name;
  if (document->Name.empty()) return document->FileName;
  return document->Name + " - " + document->FileName;
}

void TMDIChildBrumaphon::UpdateCaption() { setWindowTitle(QString::fromLatin1(CaptionOf(Document).c_str())); }

std::uint8_t TMDIChildBrumaphon::GetDocumentKind() {
  return Document != nullptr ? Document->DocumentKind : static_cast<std::uint8_t>(DocumentKindNoDocument);
}

void TMDIChildBrumaphon::SetDocument(TFileUnit* document) {
  Document = document;
  if (document != nullptr) document->Window = this;
}

bool AskCloseDocumentWindow(const std::string& unableCaption, bool unsaved, const std::string& saveQuestion,
                            const std::function<bool()>& save) {
  if (RuntimeEngine().IsWaiting()) {
    ShowMessageBox("You cannot close this Window, because a proces is now running.", unableCaption,
                   TMessageIcon::none);
    return false;
  }
  if (!unsaved) return true;
  switch (AskYesNoCancel(saveQuestion, "You have unsaved changes")) {
    case TQuestionAnswer::yes: return save();
    case TQuestionAnswer::no: return true;
    default: return false;
  }
}

void WatchSubWindowActivation(QWidget* window, QEvent* event, QObject*& watchedSubWindow,
                              const std::function<void()>& activated) {
  if (event->type() != QEvent::ParentChange) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (sub == nullptr || sub == watchedSubWindow) return;
  watchedSubWindow = sub;
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                   [activated](Qt::WindowStates before, Qt::WindowStates now) {
                     if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) activated();
                   });
}
