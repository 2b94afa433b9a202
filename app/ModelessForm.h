// A modeless dialog of the main window as the dialog manager sees it: the
// window it shows and hides.
#pragma once

class QWidget;

class TModelessForm {
 public:
  virtual ~TModelessForm() = default;
  virtual QWidget* Form() = 0;
};
