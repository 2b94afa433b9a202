// Base of the program's modal dialog forms: a fixed-size dialog with the
// caption "Dialog", centred on the screen when shown, and a help context that
// derived dialogs set and the Help button opens.
#pragma once

#include <QDialog>

class QPushButton;

// Moves a window so that its centre is the centre of the screen's free area.
void CenterOnScreen(QWidget* form);

class TDialogForm : public QDialog {
 public:
  explicit TDialogForm(QWidget* owner);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  // Sets the client size in pixels (the window keeps that size).
  void SetClientSize(int width, int height);
  // The cancel button: Escape clicks it, so that its handlers run as for a click.
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int helpContext_ = 0;
  QPushButton* cancelButton_ = nullptr;
};
