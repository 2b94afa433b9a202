/*
 * Runs the closing and the activation of a document window for the kinds derived from it.
 * closeEvent first asks FormCloseQuery, where a refused text, a running job or an unsaved document
 * can each keep the window open. Only when it agrees does EvFormClose tell the main window. On a
 * change of parent, event starts watching the new frame, whose activation leads to FrameActivated.
 */
#include "app/ChildDocument.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "jobs/RuntimeState.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

TMDIChildDocument::TMDIChildDocument(TMainForm* mainForm, QWidget* owner)
    : TMDIChildBrumaphon(owner), form(mainForm) {}

TMainForm* TMDIChildDocument::Frame() const { return form != nullptr ? form : MainForm; }

bool TMDIChildDocument::FormCloseQuery() {
  // What is being typed in this window belongs to the document asked about,
  // and a text refused in any window may be about it (the music windows'
  // tools show the document of this one): a refused text keeps the window
  // open, to be mended.
  const bool typing = isAncestorOf(QApplication::focusWidget());
  if (!(typing ? SettleOpenEdit() : SettleRefusedTexts(nullptr))) return false;
  if (RuntimeEngine().IsWaiting()) {
    ShowMessageBox("You cannot close this Window, because a proces is now running.", UnableToCloseCaption(),
                   UnableToCloseIcon());
    return false;
  }
  const TFileUnit* document = UnsavedDocument();
  if (document == nullptr) return true;
  switch (AskYesNoCancel(document->GetSaveQuestion(), "You have unsaved changes")) {
    case TQuestionAnswer::yes: return SaveDocument();
    case TQuestionAnswer::no: return true;
    default: return false;
  }
}

void TMDIChildDocument::EvFormClose() {
  TMainForm* frame = Frame();
  if (frame == nullptr) return;
  const std::vector<TMDIChildBrumaphon*> children = frame->ActionSet->Registry().Children();
  // The list is read before SetClosingChild, so this window still counts in it: a single entry
  // that is this window means no document window remains.
  if (children.size() == 1 && children.front() == this) LastWindowClosing(*frame->ActionSet);
  frame->SetClosingChild(this);
}

void TMDIChildDocument::LastWindowClosing(TMainActionSet& actionSet) { actionSet.DeactivateDocumentWindow(); }

bool TMDIChildDocument::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame != nullptr && frame != watchedFrame) {
      watchedFrame = frame;
      // This window is the context of the connection, so Qt drops it together with the window.
      // Both states are compared so that the hook runs when the frame turns active, not when an
      // already active frame is, say, maximized.
      connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) FrameActivated();
      });
    }
  }
  return TMDIChildBrumaphon::event(event);
}

void TMDIChildDocument::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  EvFormClose();
  event->accept();
}
