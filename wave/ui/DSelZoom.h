// The "Select and Zoom" window: a tool window on top of the main window that
// shows, in seconds, the cursor or the selected part of the active wave
// window and the zoom of its first and second pane. The user types times and
// applies them; the window stays open. Without a wave window its fields are
// empty and disabled; while a background job runs Apply is disabled.
// What it asks of the main window (the active wave window, the main window's
// rectangle, the action that shows it) the frame's
// version of the window answers.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdint>
#include <string>

#include "foundation/Values/ValuesAlg.h"
#include "platform/canvas.h"
#include "widgets/OKRightDlg.h"

class TViewWave;
class TWaveViewWindow;
class TXMLItem;

class TDlgSelZoom : public TOKHelpRightDlg {
 public:
  explicit TDlgSelZoom(QWidget* owner);

  QLabel* Label1;
  QRadioButton* optCursor;
  QRadioButton* optPart;
  QLabel* lblCursorAt;
  QLineEdit* editCursorAt;
  QLabel* lblPartBegin;
  QLineEdit* editPartBegin;
  QLabel* lblPartEnd;
  QLineEdit* editPartEnd;
  QGroupBox* grpZoom1;
  QCheckBox* chkZoomed1;
  QLabel* lblZoom1Begin;
  QLineEdit* editZoom1Begin;
  QLabel* lblZoom1End;
  QLineEdit* editZoom1End;
  QGroupBox* grpZoom2;
  QCheckBox* chkZoomed2;
  QLabel* lblZoom2Begin;
  QLineEdit* editZoom2Begin;
  QLabel* lblZoom2End;
  QLineEdit* editZoom2End;

  // Times in seconds.
  unitValue CursorAt;
  unitValue PartBegin;
  unitValue Zoom1Begin;
  unitValue Zoom2Begin;
  unitValue PartEnd;
  unitValue Zoom1End;
  unitValue Zoom2End;
  // Set while the window writes its own fields, so that their change
  // handlers leave the choices alone.
  bool Filling = false;

  // ---- what the main window tells it (window null: no wave window is active) ----
  void ActiveChildChanged(TWaveViewWindow* window);
  void UpdateSelection(TWaveViewWindow* window);
  void UpdateZooms(TWaveViewWindow* window);
  // The zoom fields of pane 1 (first) or 2 (second).
  void UpdateZoom(TWaveViewWindow* window, int pane);
  void SetRunning(bool running);
  // The window's place from the elements Left and Top (the first given and
  // its next sibling); false with the error, line and column of the one that failed.
  bool LoadPosition(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column);

  // ---- the fields ----
  void Clear();
  void FillSelection(TWaveViewWindow* window);
  void FillZoom(TWaveViewWindow* window, int pane);

  // ---- the buttons and edits ----
  // Moves the cursor or the selection and zooms both panes of the active
  // wave window to the typed times; a refused field shows one box.
  void ApplyBtnClick();
  void CloseBtnClick();
  void editCursorAtChange();
  void editPartBeginChange();
  void editPartEndChange();
  void editZoom1BeginChange();
  void editZoom1EndChange();
  void editZoom2BeginChange();
  void editZoom2EndChange();

 protected:
  // ---- what the window asks of the main window (nothing without one) ----
  virtual TWaveViewWindow* GetActiveWaveWindow() { return nullptr; }
  // Left, top, left + width, top + height.
  virtual TRect GetMainWindowRect() { return TRect{}; }
  virtual void UncheckSelectWave() {}

  // Placed at the main window's lower right corner inside the screen, and
  // filled for the active wave window.
  void FormShow() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct TZoomFields {
    QGroupBox* group;
    QCheckBox* zoomed;
    QLineEdit* begin;
    QLineEdit* end;
    unitValue* beginValue;
    unitValue* endValue;
    const char* word;  // "First" or "Second"
  };
  TZoomFields ZoomFields(int pane);
  // The pane's "Zoomed" box and edits from its zoom, or its fields applied to it.
  void ApplyZoom(TWaveViewWindow* window, int pane, bool& ok, double frequency, double length);
  void MakeZoomGroup(int pane, int top);
  // Apply is enabled exactly while no background job runs.
  void EnableApply();
};
