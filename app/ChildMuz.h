// TMDIChildMuz: the music window, a document window of the main window that
// shows one music document in staff notation and owns it. What it shows and
// how the mouse and the keys edit the music is its view's (TMuzWindowView);
// the window adds the frame's part: its caption, becoming the active music
// window, the note-name keys around a two-key entry, the music status bar,
// the Alt letter keys of the main window's actions, and the question before
// it closes.
#pragma once

#include "app/ChildDocument.h"
#include "app/MainActionSet.h"
#include "app/StatusBarPanels.h"
#include "music/ui/MuzViewHost.h"
#include "music/unitmuzWindow.h"

class TMainForm;
class TMuzWindowView;
class TUnitMuz;

class TMDIChildMuz : public TMDIChildDocument,
                     public TMuzWindow,
                     public TMuzViewHost,
                     public TMusicKeyTarget,
                     public TStatusBarSource {
 public:
  // A window of the main window, without a document until SetUnit.
  explicit TMDIChildMuz(TMainForm& mainForm);
  // The view lets go of the document before the base deletes it.
  ~TMDIChildMuz() override;

  // Shows the document (owned from now on) and links the two both ways; a
  // document shown before is the caller's.
  void SetUnit(TUnitMuz* document);
  TUnitMuz* GetUnitMuz() const;
  TMuzWindowView* View() const { return view; }

  void SetCursor(int cursor) override;

  // ---- TMuzWindow: the view's ----
  void Invalidate() override;
  void ScrollToShowX(int left, int right) override;
  void ScrollToShowY(int top, int bottom) override;
  TMDIChildMuzInitProps GetInitProps() const override;
  void ApplyInitProps(const TMDIChildMuzInitProps& props) override;

  // ---- TMuzViewHost ----
  void MusicViewClicked() override { EvFormActivate(); }
  void EnableAltNoteShortcuts() override;
  void DisableAltNoteShortcuts() override;
  void NotifyStavesDialogStave(TNoteStave* staff) override;

  // The main window's Alt letter actions: their key with Alt (and Shift).
  void MusicKeyDown(char key, bool shift, bool alt) override;
  // Panels 1 to 7 of the music status bar.
  void UpdateStatusBar(TStatusBarPanels* bar) override;

  // This becomes the active music window.
  void EvFormActivate();

 protected:
  // The close query's refusal, and the changed music it asks about.
  std::string UnableToCloseCaption() const override { return "Unable to close Music Window."; }
  const TFileUnit* UnsavedDocument() override;
  bool SaveDocument() override;
  // Becoming the active document window activates it as a form does.
  void FrameActivated() override { EvFormActivate(); }

 private:
  TMuzWindowView* view;
};
