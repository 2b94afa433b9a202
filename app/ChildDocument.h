// TMDIChildDocument: the base of the main window's document windows (wave,
// music, players, table). It owns what every kind does around its close and
// its activation: the close query (no close while a job runs; the question
// about unsaved changes and the save), the main window's part when the window
// closes, and the watch on the window's frame in the area. Each kind fills the
// hooks: its refusal caption, its unsaved document and its save, what it lets
// go when it closes, and what it does when its frame becomes the active one.
#pragma once

#include <string>

#include "app/Child.h"
#include "foundation/guialg.h"

class QCloseEvent;
class TMainActionSet;
class TMainForm;

class TMDIChildDocument : public TMDIChildBrumaphon {
 public:
  // mainForm is the main window the window serves; a window made without one
  // serves the program's main window, looked up whenever it is needed.
  explicit TMDIChildDocument(TMainForm* mainForm, QWidget* owner = nullptr);

  // False while a job runs (a box captioned with the kind's refusal caption)
  // or for Cancel; with unsaved changes Yes closes only when the kind's save
  // succeeds, No closes. The main window asks it before it closes the window
  // or the program.
  bool FormCloseQuery() final;
  // The window goes: the last document window leaves the main window without
  // an active document, and the main window learns which window closes, so
  // that its searches and lists no longer see it. A kind that lets go of more
  // does so around this.
  virtual void EvFormClose();

 protected:
  // The main window the window serves (none outside a program).
  TMainForm* Frame() const;
  // The same for a kind that is always made for a main window.
  TMainForm& Form() const { return *Frame(); }

  // ---- the hooks of each kind ----
  // The caption and icon of the box that refuses the close while a job runs.
  virtual std::string UnableToCloseCaption() const = 0;
  virtual TMessageIcon UnableToCloseIcon() const { return TMessageIcon::none; }
  // The document the save question asks about; none when nothing is unsaved.
  virtual const TFileUnit* UnsavedDocument() = 0;
  // Yes in the save question: true when the document was saved.
  virtual bool SaveDocument() = 0;
  // This is the last document window and it closes: no document window is
  // active any more.
  virtual void LastWindowClosing(TMainActionSet& actionSet);
  // The window's frame in the area became the active one.
  virtual void FrameActivated() {}

  // A new frame in the area is watched for its activation.
  bool event(QEvent* event) override;
  // The close query, then the close.
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainForm* form;
  QObject* watchedFrame = nullptr;
};
