// The "Color Palette" dialog: edits a copy of a one-dimensional colour
// palette. It steps through the colour stops, edits the position and colours
// of the current stop, adds and deletes middle stops, copies colours from a
// neighbour, makes the palette cyclic or not, loads and saves palette files
// and paints the palette as a strip. The caller makes one for each use, shows
// it modally and, after OK, takes the edited palette with GetPalette.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "foundation/Grafisch/ColorPalette1D.h"
#include "platform/colorbox.h"
#include "platform/filedialogs.h"
#include "widgets/OKBottomDlg.h"
#include "widgets/PaintBox.h"

class TDlgColorPalette1D : public TOKHelpBottomDlg {
 public:
  // Edits a deep copy of the palette.
  TDlgColorPalette1D(QWidget* owner, const TColorPalette1D& palette);
  ~TDlgColorPalette1D() override;

  // After OK: the edited palette, handed over (the caller assigns it to its
  // own palette, taking over its chain). Otherwise, or a second time, null.
  std::unique_ptr<TColorPalette1D> GetPalette();
  // The palette being edited (null once handed over).
  TColorPalette1D* EditedPalette() const { return Palette.get(); }

  // ---- Controls ----
  QLabel* lblPosition;
  QLineEdit* editPosition;
  QLabel* lblColor;
  TColorBox* cboColorBefore;
  QCheckBox* chkColorAfter;
  TColorBox* cboColorAfter;
  QLabel* lblTransFactor;
  QLineEdit* editTransFactorBefore;
  QLineEdit* editTransFactorAfter;
  QCheckBox* chkSuperFactor;
  QLineEdit* editSuperFactorBefore;
  QLineEdit* editSuperFactorAfter;
  QLabel* lblRefColor;
  TColorBox* cboColorSuperAnchorBefore;
  TColorBox* cboColorSuperAnchorAfter;
  QPushButton* btnColorPrevious;
  QPushButton* btnColorNext;
  QPushButton* btnPalItemFirst;
  QPushButton* btnPalItemPrevious;
  QPushButton* btnPalItemNext;
  QPushButton* btnPalItemLast;
  QPushButton* btnPalItemAdd;
  QPushButton* btnPalItemDelete;
  QPushButton* btnOpen;
  QPushButton* btnSave;
  QCheckBox* chkCycleColors;
  TPaintBox* pboColorOpaque;
  TPaintBox* pboColorTrans;
  TPaintBox* pboColorCurve;
  TFileDialogSpec OpenPal1DDialog;
  TFileDialogSpec SavePal1DDialog;

  // ---- Handlers ----
  void FormShow() override;
  void FormResize();
  void btnPalItemFirstClick();
  void btnPalItemPreviousClick();
  void btnPalItemNextClick();
  void btnPalItemLastClick();
  void btnPalItemAddClick();
  void btnPalItemDeleteClick();
  void editPositionExit();
  // The factors as typed into the current stop; false after the box.
  bool editTransFactorBeforeExit();
  bool editTransFactorAfterExit();
  bool editSuperFactorBeforeExit();
  bool editSuperFactorAfterExit();
  void cboColorBeforeChange();
  void cboColorAfterChange();
  void cboColorSuperAnchorBeforeChange();
  void cboColorSuperAnchorAfterChange();
  void chkColorAfterClick();
  void btnColorPreviousClick();
  void btnColorNextClick();
  void chkSuperFactorClick();
  void chkCycleColorsClick();
  void btnOpenClick();
  void btnSaveClick();
  void pboColorOpaquePaint(TCanvas& canvas, const TRect& rect);
  void pboColorTransPaint(TCanvas& canvas, const TRect& rect);
  void pboColorCurvePaint(TCanvas& canvas, const TRect& rect);

  TColorPalette1DItem* CurrentItem = nullptr;
  int UpdateCount = 0;
  bool SuperFactorShown = true;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool FormClose(int result) override;

 private:
  void CreateControls();
  void UpdateButtons();
  void ShowCurrentItem();
  void RepaintPalette();
  void ShowSuperFactorControls(bool show);
  void ArrangeTransparencyControls(bool on);
  void ArrangeTransparencyViews(bool on);
  // Moves to an item and shows it.
  void GoTo(TColorPalette1DItem* item);
  // Reads an edit into a value of the current item; on failure the focus
  // goes back to the edit.
  bool ReadEdit(QLineEdit* edit, unitValue& value, const char* fieldName);
  void ShowValueText(QLineEdit* edit, const unitValue& value);
  // Anchored controls follow the right edge of the client area.
  void PlaceAnchoredControls();
  // The colour at a point of a strip, from the begin item.
  TColor StripColor(double u) const;

  std::unique_ptr<TColorPalette1D> Palette;
  bool shownOnce = false;
  // Distances of the right-anchored controls from the right edge.
  int buttonsRightMargin = 0;
  int copyButtonsRightMargin = 0;
  int stripsRightMargin = 0;
};
