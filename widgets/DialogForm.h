// Base of the program's modal dialog forms: a fixed-size dialog with the
// caption "Dialog", centred on the screen when shown, and a help context that
// derived dialogs set and the Help button and F1 open. A derived dialog fills
// its controls before it shows (FormShow), can refuse a close (FormClose) and
// can be made sizeable with a minimum size. A failed check of the OK handler
// clears InputOK, which refuses the close that follows once.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

// Moves a window so that the centre of its frame is the centre of the free
// area of its owner's screen.
void CenterOnScreen(QWidget* form);
// Moves a modeless form to the main window's lower right corner (its right
// and bottom edges), but inside the free area of the screen for the form's
// size with its frame; compared as unsigned numbers, so that an edge before
// the screen counts as the larger.
void PlaceAtCornerOf(QWidget* form, int mainRight, int mainBottom);

// The window frame the forms' outer sizes are given for: a sizeable border
// of 4 pixels on each side and a caption of 19, so a client area is the
// outer size less 8 x 27.
inline constexpr int formFrameWidth = 8;
inline constexpr int formFrameHeight = 27;

class TDialogForm : public QDialog {
 public:
  explicit TDialogForm(QWidget* owner);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  // Sets the client size in pixels (the window keeps that size).
  void SetClientSize(int width, int height);
  // Lets the user resize the dialog down to a minimum outer size (frame
  // included, as forms give it); the client keeps its current size (call
  // this before giving the dialog its size).
  void SetSizeable(int minFormWidth, int minFormHeight);
  // The cancel button: Escape clicks it, so that its handlers run as for a click.
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
  // The OK button runs handler first and then closes with OK, so that the
  // handler's checks can refuse the close (InputOK).
  void SetOKClick(QPushButton* okButton, std::function<void()> handler);

  // Closes with the result unless a failed check (InputOK cleared) or
  // FormClose refuses.
  void done(int result) override;
  // Runs FormShow before the dialog appears.
  void setVisible(bool visible) override;

 protected:
  // Fills the controls each time the dialog is about to show.
  virtual void FormShow() {}
  // Asked before every close (OK, Cancel, Escape, the close box); false keeps
  // the dialog open.
  virtual bool FormClose(int /*result*/) { return true; }
  // Lets a failed check hold back only the close with OK: Cancel, Escape and
  // the close box close even while InputOK is cleared.
  void RefuseOnlyOK() { refuseOnlyOK_ = true; }

  // Cleared by the first check of the OK handler that fails (after its
  // message box): the close that follows is refused once, so that the user
  // can correct the value, and the flag is set again, so that the next close
  // (Cancel, or OK with every field read afresh) goes through. Set again
  // each time the dialog has filled its controls to show (FormShow).
  bool InputOK = true;

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int helpContext_ = 0;
  QPushButton* cancelButton_ = nullptr;
  bool refuseOnlyOK_ = false;
};
