/*
 * Edits a palette of colour stops along positions 0 to 1, working on a copy made in the
 * constructor. The fields show one stop, CurrentItem, and their handlers write into it, while up
 * to three strips paint the whole palette from its first stop. Buttons that change the current
 * stop or use a file first settle the typed fields, then refill the controls. UpdateCount is above
 * zero while code fills controls, so that the handlers this sets off do not take the change for
 * the user's. After OK, GetPalette hands the copy over.
 */
#include "widgets/DlgColorPalette1D.h"

#include <QResizeEvent>
#include <cmath>

#include "foundation/Values/ColorAlg.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "widgets/ButtonPictures.h"
#include "widgets/FormControls.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {
// The client area of the form as laid out (766 x 386 with its frame).
constexpr int designWidth = 766 - formFrameWidth;
// With the frame of 8 x 27 taken off, the client area is 758 x 359; the margins worked out in
// CreateControls start from that width.
constexpr int designHeight = 386 - formFrameHeight;
constexpr const char* paletteFilter = "Color Palette 1D (*.cp1)|*.cp1|XML Files (*.xml)|*.xml|All files (*.*)|*.*";

TColorBox* ColorBox(QWidget* parent, const char* name, int x, int y) {
  auto* box = new TColorBox(parent);
  box->setObjectName(name);
  box->setGeometry(x, y, 121, 22);
  return box;
}

QPushButton* PictureButton(QWidget* parent, const char* name, TButtonPicture picture, int x, int y) {
  QPushButton* button = MakeButton(parent, name, "", x, y);
  button->setIcon(ButtonPicture(picture));
  button->resize(30, 30);
  return button;
}

TPaintBox* Strip(QWidget* parent, const char* name, int y) {
  auto* box = new TPaintBox(parent);
  box->setObjectName(name);
  box->setGeometry(8, y, 735, 47);
  return box;
}

void MoveLeft(QWidget* control, int distance) { control->move(control->x() - distance, control->y()); }

// A line from (x, y0) down to y1, leaving out y1.
void Column(TCanvas& canvas, int x, int y0, int y1, TColor colour) {
  canvas.SetPenColor(colour);
  canvas.MoveTo(x, y0);
  canvas.LineTo(x, y1);
}
}  // namespace

TDlgColorPalette1D::TDlgColorPalette1D(QWidget* owner, const TColorPalette1D& palette)
    : TOKHelpBottomDlg(owner), Palette(std::make_unique<TColorPalette1D>(palette)) {
  setObjectName("DlgColorPalette1D");
  setWindowTitle("Color Palette");
  SetSizeable(670, 235);
  resize(designWidth, designHeight);
  Bevel1->hide();
  CreateControls();
  if (!Palette->GetUseSuperFactor()) chkSuperFactor->hide();
  CurrentItem = Palette->GetFirstItem();
  // The super factor controls are created as showing, so the first FormShow has something to fold
  // away, and the width it takes off is the width they were laid out with.
  SuperFactorShown = true;
  // A count and not a flag: when one fill runs inside another, the handlers stay quiet until the
  // outermost one has finished.
  UpdateCount = 0;
}

// The child fields are deleted by the QWidget base destructor, after this class's members are
// gone, while the handlers given to StoreWhenLeft still hold this form's pointer. The typed texts
// are therefore given up here, with the form still whole.
TDlgColorPalette1D::~TDlgColorPalette1D() { ForgetTypedTextsIn(this); }

void TDlgColorPalette1D::CreateControls() {
  lblPosition = MakeLabel(this, "lblPosition", "Position", 24, 16);
  editPosition = MakeEdit(this, "editPosition", 112, 16, 121);
  lblColor = MakeLabel(this, "lblColor", "Color Before", 24, 48);
  // The wording for a stop with one colour; chkColorAfterClick changes it when the stop gets a
  // second one.
  lblColor->setText("Color");
  cboColorBefore = ColorBox(this, "cboColorBefore", 112, 48);
  chkColorAfter = MakeCheckBox(this, "chkColorAfter", "Color After", 24, 80);
  cboColorAfter = ColorBox(this, "cboColorAfter", 112, 80);
  lblTransFactor = MakeLabel(this, "lblTransFactor", "Strength", 240, 24);
  editTransFactorBefore = MakeEdit(this, "editTransFactorBefore", 240, 48, 97);
  editTransFactorAfter = MakeEdit(this, "editTransFactorAfter", 240, 80, 97);
  chkSuperFactor = MakeCheckBox(this, "chkSuperFactor", "Super Factor", 344, 24);
  editSuperFactorBefore = MakeEdit(this, "editSuperFactorBefore", 344, 48, 81);
  editSuperFactorAfter = MakeEdit(this, "editSuperFactorAfter", 344, 80, 81);
  lblRefColor = MakeLabel(this, "lblRefColor", "Reference Color", 432, 24);
  cboColorSuperAnchorBefore = ColorBox(this, "cboColorSuperAnchorBefore", 432, 48);
  cboColorSuperAnchorAfter = ColorBox(this, "cboColorSuperAnchorAfter", 432, 80);
  btnColorPrevious = MakeButton(this, "btnColorPrevious", "< Previous", 560, 48);
  btnColorNext = MakeButton(this, "btnColorNext", "< Next", 560, 80);
  btnPalItemFirst = PictureButton(this, "btnPalItemFirst", TButtonPicture::first, 16, 120);
  btnPalItemPrevious = PictureButton(this, "btnPalItemPrevious", TButtonPicture::previous, 48, 120);
  btnPalItemNext = PictureButton(this, "btnPalItemNext", TButtonPicture::next, 80, 120);
  btnPalItemLast = PictureButton(this, "btnPalItemLast", TButtonPicture::last, 112, 120);
  btnPalItemAdd = MakeButton(this, "btnPalItemAdd", "Add", 152, 124);
  btnPalItemDelete = MakeButton(this, "btnPalItemDelete", "Delete", 240, 124);
  btnOpen = PictureButton(this, "btnOpen", TButtonPicture::open, 336, 120);
  btnSave = PictureButton(this, "btnSave", TButtonPicture::save, 368, 120);
  chkCycleColors = MakeCheckBox(this, "chkCycleColors", "Cycle Colors", 16, 160);
  pboColorOpaque = Strip(this, "pboColorOpaque", 184);
  pboColorTrans = Strip(this, "pboColorTrans", 240);
  pboColorCurve = Strip(this, "pboColorCurve", 296);
  OKBtn->move(667, 12);
  CancelBtn->move(667, 44);
  HelpBtn->move(667, 76);
  HelpBtn->hide();
  // Distances from the right edge of the client area: 758 - 667 = 91 for the dialog buttons, 758 -
  // 560 = 198 for the copy buttons and 758 - 743 = 15 for the strips. PlaceAnchoredControls keeps
  // them at other widths, so at 900 the OK button stands at 809 and a strip is 900 - 8 - 15 = 877
  // wide.
  buttonsRightMargin = designWidth - 667;
  copyButtonsRightMargin = designWidth - 560;
  stripsRightMargin = designWidth - (8 + 735);

  OpenPal1DDialog = FileDialogSpec("Open Color Palette 1D", "cp1", paletteFilter);
  OpenPal1DDialog.FileMustExist = true;
  SavePal1DDialog = FileDialogSpec("Save Color Palette 1D", "cp1", paletteFilter);
  SavePal1DDialog.OverwritePrompt = true;

  SetTabOrder({editPosition,
               chkSuperFactor,
               cboColorBefore,
               editTransFactorBefore,
               editSuperFactorBefore,
               cboColorSuperAnchorBefore,
               btnColorPrevious,
               chkColorAfter,
               cboColorAfter,
               editTransFactorAfter,
               editSuperFactorAfter,
               cboColorSuperAnchorAfter,
               btnColorNext,
               btnPalItemFirst,
               btnPalItemPrevious,
               btnPalItemNext,
               btnPalItemLast,
               btnPalItemAdd,
               btnPalItemDelete,
               btnOpen,
               btnSave,
               chkCycleColors,
               OKBtn,
               CancelBtn,
               HelpBtn});

  // The signal carries a checked flag; the lambda drops it, so the handlers can be members without
  // parameters.
  auto click = [this](QPushButton* button, void (TDlgColorPalette1D::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click(btnPalItemFirst, &TDlgColorPalette1D::btnPalItemFirstClick);
  click(btnPalItemPrevious, &TDlgColorPalette1D::btnPalItemPreviousClick);
  click(btnPalItemNext, &TDlgColorPalette1D::btnPalItemNextClick);
  click(btnPalItemLast, &TDlgColorPalette1D::btnPalItemLastClick);
  click(btnPalItemAdd, &TDlgColorPalette1D::btnPalItemAddClick);
  click(btnPalItemDelete, &TDlgColorPalette1D::btnPalItemDeleteClick);
  click(btnColorPrevious, &TDlgColorPalette1D::btnColorPreviousClick);
  click(btnColorNext, &TDlgColorPalette1D::btnColorNextClick);
  click(btnOpen, &TDlgColorPalette1D::btnOpenClick);
  click(btnSave, &TDlgColorPalette1D::btnSaveClick);
  // What the window shows of the current stop is its own; what is typed is
  // stored as its field is left.
  const TFillingFields filling = [this] { return UpdateCount > 0; };
  StoreWhenLeft(
      editPosition,
      [this] {
        // Counts as stored even after a bad entry, because the handler has by then put the kept
        // position back into the field and no refused text is left to hold.
        editPositionExit();
        return true;
      },
      filling);
  // A factor that does not read stays as typed, held as refused: OK, the
  // steps to another stop, Open and Save try it again.
  auto factor = [this, filling](QLineEdit* control, bool (TDlgColorPalette1D::*exit)()) {
    StoreWhenLeft(control, [this, exit] { return (this->*exit)(); }, filling);
  };
  factor(editTransFactorBefore, &TDlgColorPalette1D::editTransFactorBeforeExit);
  factor(editTransFactorAfter, &TDlgColorPalette1D::editTransFactorAfterExit);
  factor(editSuperFactorBefore, &TDlgColorPalette1D::editSuperFactorBeforeExit);
  factor(editSuperFactorAfter, &TDlgColorPalette1D::editSuperFactorAfterExit);
  cboColorBefore->OnChange = [this] { cboColorBeforeChange(); };
  cboColorAfter->OnChange = [this] { cboColorAfterChange(); };
  cboColorSuperAnchorBefore->OnChange = [this] { cboColorSuperAnchorBeforeChange(); };
  cboColorSuperAnchorAfter->OnChange = [this] { cboColorSuperAnchorAfterChange(); };
  // toggled also comes when code changes the tick, which is how the label follows the stop that
  // ShowCurrentItem shows.
  connect(chkColorAfter, &QCheckBox::toggled, this, [this] { chkColorAfterClick(); });
  connect(chkSuperFactor, &QCheckBox::toggled, this, [this] { chkSuperFactorClick(); });
  connect(chkCycleColors, &QCheckBox::toggled, this, [this] { chkCycleColorsClick(); });
  pboColorOpaque->OnPaint = [this](TCanvas& canvas, const TRect& rect) { pboColorOpaquePaint(canvas, rect); };
  pboColorTrans->OnPaint = [this](TCanvas& canvas, const TRect& rect) { pboColorTransPaint(canvas, rect); };
  pboColorCurve->OnPaint = [this](TCanvas& canvas, const TRect& rect) { pboColorCurvePaint(canvas, rect); };
}

// Ownership moves to the caller, so a second call returns null and Palette is null from then on.
// FormShow, FormResize and the paint handlers test for that, since the form can still get events
// afterwards.
std::unique_ptr<TColorPalette1D> TDlgColorPalette1D::GetPalette() {
  if (result() != QDialog::Accepted) return nullptr;
  return std::move(Palette);
}

// ---- Showing the palette ------------------------------------------------------------

void TDlgColorPalette1D::FormShow() {
  if (Palette == nullptr) return;
  ++UpdateCount;
  // The form is made for one use: it shrinks to what the palette uses once.
  if (!shownOnce) {
    shownOnce = true;
    // The sizes shrink from the layout's 758 x 359. Without transparency the height becomes 238
    // and the width 758 - 104 = 654, then 438 once the super factor controls are folded away; with
    // transparency the width ends at 758 - 216 = 542 and the height stays.
    ArrangeTransparencyViews(Palette->UseTransparency);
    ArrangeTransparencyControls(Palette->UseTransparency);
    ShowSuperFactorControls(false);
  }
  UpdateButtons();
  ShowCurrentItem();
  // The form is still hidden here, and Qt holds back the resize event of a hidden widget until it
  // is shown, so the controls are placed by hand for the size just set.
  PlaceAnchoredControls();
  FormResize();
  --UpdateCount;
}

void TDlgColorPalette1D::resizeEvent(QResizeEvent* event) {
  TOKHelpBottomDlg::resizeEvent(event);
  PlaceAnchoredControls();
  FormResize();
}

void TDlgColorPalette1D::PlaceAnchoredControls() {
  const int w = width();
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(w - buttonsRightMargin, button->y());
  for (QPushButton* button : {btnColorPrevious, btnColorNext}) button->move(w - copyButtonsRightMargin, button->y());
  for (TPaintBox* box : {pboColorOpaque, pboColorTrans, pboColorCurve}) {
    // The left edge stays where it is and the width takes up the change; a form narrower than the
    // margins gives 0 and not a negative width.
    box->resize(std::max(0, w - box->x() - stripsRightMargin), box->height());
  }
}

void TDlgColorPalette1D::FormResize() {
  if (Palette == nullptr) return;
  const int t = pboColorOpaque->y();
  // The room below the top of the first strip, less 5 pixels at the bottom. The minimum client
  // height of 235 - 27 = 208 keeps it at 19 or more with the strip at y 184.
  const int a = height() - 5 - t;
  if (Palette->UseTransparency) {
    // Three equal strips with two gaps of 5. At height 359 the room is 170, so h is 53 and the
    // strips start at 184, 242 and 300; the division can leave up to 2 pixels unused at the
    // bottom.
    const int h = (a - 10) / 3;
    for (TPaintBox* box : {pboColorOpaque, pboColorTrans, pboColorCurve}) box->resize(box->width(), h);
    pboColorTrans->move(pboColorTrans->x(), t + h + 5);
    pboColorCurve->move(pboColorCurve->x(), t + 2 * h + 10);
  } else {
    pboColorOpaque->resize(pboColorOpaque->width(), a);
  }
}

// Positions 0 and 1 count as the two ends of the palette: at 0 the steps and the copy backwards
// are off, at 1 those forwards, and neither end can be deleted. A stop at 0.5 has all of them on.
void TDlgColorPalette1D::UpdateButtons() {
  const double p = CurrentItem->GetDPosition();
  for (QPushButton* button : {btnPalItemFirst, btnPalItemPrevious, btnColorPrevious}) button->setEnabled(p > 0);
  for (QPushButton* button : {btnPalItemNext, btnPalItemLast, btnColorNext}) button->setEnabled(p < 1);
  btnPalItemAdd->setEnabled(true);
  btnPalItemDelete->setEnabled(p > 0 && p < 1);
}

void TDlgColorPalette1D::ShowValueText(QLineEdit* edit, const unitValue& value) {
  SetControlText(edit, value.ToText());
}

// Callers raise UpdateCount first. Without that, setting the tick of chkColorAfter would run its
// handler as for a click and write into the stop while its fields are half filled.
void TDlgColorPalette1D::ShowCurrentItem() {
  TColorPalette1DItem* item = CurrentItem;
  const double p = item->GetDPosition();
  const bool middle = p > 0 && p < 1;
  ShowValueText(editPosition, item->Position);
  // The stops at the ends keep their positions, so the palette goes on covering 0 to 1.
  editPosition->setEnabled(middle);
  cboColorBefore->SetSelected(item->GetColorBefore());
  chkColorAfter->setChecked(item->UseColorAfter);
  chkColorAfter->setEnabled(middle);
  cboColorAfter->SetSelected(item->GetColorAfter());
  cboColorAfter->setEnabled(item->UseColorAfter);
  editTransFactorAfter->setEnabled(item->UseColorAfter);
  if (Palette->UseTransparency) {
    ShowValueText(editTransFactorBefore, item->GetTransFactorBefore());
    ShowValueText(editTransFactorAfter, item->GetTransFactorAfter());
  }
  if (Palette->GetUseSuperFactor()) {
    ShowValueText(editSuperFactorBefore, item->GetSuperFactorBefore());
    ShowValueText(editSuperFactorAfter, item->GetSuperFactorAfter());
    editSuperFactorAfter->setEnabled(item->UseColorAfter);
    cboColorSuperAnchorAfter->setEnabled(item->UseColorAfter);
    cboColorSuperAnchorBefore->SetSelected(item->GetSuperAnchorColorBefore());
    cboColorSuperAnchorAfter->SetSelected(item->GetSuperAnchorColorAfter());
  }
  chkCycleColors->setChecked(Palette->Cyclic);
}

void TDlgColorPalette1D::RepaintPalette() {
  for (TPaintBox* box : {pboColorOpaque, pboColorTrans, pboColorCurve}) box->update();
}

void TDlgColorPalette1D::ShowSuperFactorControls(bool show) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{editSuperFactorBefore, editSuperFactorAfter, cboColorSuperAnchorBefore,
                                       cboColorSuperAnchorAfter, lblRefColor}) {
    control->setVisible(show);
  }
  if (show) {
    setMinimumWidth(minimumWidth() + 216);
    resize(width() + 216, height());
    stripsRightMargin += 17;
    PlaceAnchoredControls();
  } else {
    // The minimum goes down before the width, because resize does not go below the minimum: from
    // 662 to 446 first, and then the form can shrink from 758 to 542 when the transparency fields
    // are kept.
    setMinimumWidth(std::max(0, minimumWidth() - 216));
    resize(width() - 216, height());
  }
  SuperFactorShown = show;
}

void TDlgColorPalette1D::ArrangeTransparencyControls(bool on) {
  if (on) return;
  editTransFactorBefore->hide();
  editTransFactorAfter->hide();
  lblTransFactor->hide();
  // The distance between the two columns, 344 - 240 = 104 as laid out, so the super factor fields
  // land where the strength fields were.
  const int distance = editSuperFactorBefore->x() - editTransFactorBefore->x();
  for (QWidget* control : std::initializer_list<QWidget*>{chkSuperFactor, editSuperFactorBefore, editSuperFactorAfter,
                                                          cboColorSuperAnchorBefore, cboColorSuperAnchorAfter}) {
    MoveLeft(control, distance);
  }
  // Lowered ahead of the resize, from 662 to 558; with the old minimum the form would stop at 662
  // instead of reaching 654.
  setMinimumWidth(std::max(0, minimumWidth() - distance));
  resize(width() - distance, height());
}

void TDlgColorPalette1D::ArrangeTransparencyViews(bool on) {
  if (on) return;
  pboColorTrans->hide();
  pboColorCurve->hide();
  // Leaves 238 - 5 - 184 = 49 pixels for the one strip that remains.
  resize(width(), 238);
}

// ---- Painting -----------------------------------------------------------------------

TColor TDlgColorPalette1D::StripColor(double u) const { return Palette->GetFirstItem()->ColorAt(u); }

void TDlgColorPalette1D::pboColorOpaquePaint(TCanvas& canvas, const TRect& R) {
  if (Palette == nullptr) return;
  canvas.SetBrushColor(clBlack);
  FrameRect(canvas, R);
  // The frame takes the outermost pixel on each side, and Right itself lies outside the strip. At
  // 735 wide x runs from 1 to 733, so the first column shows position 0 and the last one 732/733,
  // just short of 1.
  for (int x = R.Left + 1; x <= R.Right - 2; ++x) {
    Column(canvas, x, R.Top + 1, R.Bottom - 1, StripColor(MapRange(x, R.Left + 1, R.Right - 1, 0, 1)));
  }
}

void TDlgColorPalette1D::pboColorTransPaint(TCanvas& canvas, const TRect&) {
  if (Palette == nullptr) return;
  // The bands are measured on the colour strip, which has the same size.
  const TRect R = pboColorOpaque->ClientRect();
  canvas.SetBrushColor(clBlack);
  FrameRect(canvas, R);
  const TColorPalette1DItem* first = Palette->GetFirstItem();
  // Cuts the height into three bands, for 53 pixels at 17 and 35. Column leaves out its end row,
  // so the rows 1 to 16, 17 to 34 and 35 to 51 meet without overlapping.
  const int third = (2 * R.Top + R.Bottom) / 3;
  const int twoThirds = (R.Top + 2 * R.Bottom) / 3;
  for (int x = R.Left + 1; x <= R.Right - 2; ++x) {
    const double u = MapRange(x, R.Left + 1, R.Right - 1, 0, 1);
    const TColor c = first->ColorAt(u);
    const double f = first->TransFactorAt(u);
    // The middle band's backdrop changes from column to column, which gives fine stripes between
    // the plain black band above and the white one below. The more strength a colour has, the less
    // of these backdrops is seen.
    const TColor b = x % 2 != 0 ? clWhite : clBlack;
    Column(canvas, x, R.Top + 1, third, BlendColors(clBlack, c, f));
    Column(canvas, x, third, twoThirds, BlendColors(b, c, f));
    Column(canvas, x, twoThirds, R.Bottom - 1, BlendColors(clWhite, c, f));
  }
}

void TDlgColorPalette1D::pboColorCurvePaint(TCanvas& canvas, const TRect& R) {
  if (Palette == nullptr) return;
  const TColorPalette1DItem* first = Palette->GetFirstItem();
  canvas.SetBrushColor(first->ColorAt(0));
  FrameRect(canvas, R);
  for (int x = R.Left + 1; x <= R.Right - 2; ++x) {
    const double u = MapRange(x, R.Left + 1, R.Right - 1, 0, 1);
    const TColor c = first->ColorAt(u);
    const double f = first->TransFactorAt(u);
    // The range is turned round because y grows downwards: strength 1 gives the top row and 0 the
    // bottom. In a strip 53 high 0.5 maps to 26.5, cut to row 26; the palette's colour fills from
    // there down and the striped backdrop stays above.
    const int y = static_cast<int>(std::trunc(MapRange(f, 1, 0, R.Top + 1, R.Bottom - 1)));
    Column(canvas, x, R.Top + 1, y, x % 2 != 0 ? clWhite : clBlack);
    Column(canvas, x, y, R.Bottom - 1, c);
  }
}

// ---- Stepping through the items ---------------------------------------------------

void TDlgColorPalette1D::GoTo(TColorPalette1DItem* item) {
  // A step beyond the first or last stop comes in as null and leaves the current one showing.
  if (item == nullptr) return;
  ++UpdateCount;
  CurrentItem = item;
  UpdateButtons();
  ShowCurrentItem();
  --UpdateCount;
}

void TDlgColorPalette1D::btnPalItemFirstClick() {
  // Settling comes first because the fields store into CurrentItem: a text still waiting when that
  // pointer moves would end up in another stop. If a field is refused, the step is not made.
  if (SettleEditsOf(this)) GoTo(Palette->GetFirstItem());
}
void TDlgColorPalette1D::btnPalItemPreviousClick() {
  if (SettleEditsOf(this)) GoTo(Palette->GetFirstItem()->PreviousItem(CurrentItem));
}
void TDlgColorPalette1D::btnPalItemNextClick() {
  // The neighbour is looked up after settling, since a newly typed position may have moved this
  // stop within the list.
  if (SettleEditsOf(this)) GoTo(CurrentItem->NextColorPalette1DItem);
}
void TDlgColorPalette1D::btnPalItemLastClick() {
  if (SettleEditsOf(this)) GoTo(Palette->GetFirstItem()->LastItem());
}

void TDlgColorPalette1D::btnPalItemAddClick() {
  if (!SettleEditsOf(this)) return;
  ++UpdateCount;
  TColorPalette1DItem* first = Palette->GetFirstItem();
  const TColorPalette1DItem* next = CurrentItem->NextColorPalette1DItem;
  const double p = CurrentItem->GetDPosition();
  double m = 0;
  if (next != nullptr) {
    // Halfway to the next stop: from 0 with the next at 0.5 it is 0.25. On the last stop the gap
    // before it is halved instead, so 0.5 and 1 give 0.75, and a stop without neighbours gives its
    // own position.
    m = (p + next->GetDPosition()) / 2;
  } else {
    const TColorPalette1DItem* previous = first->PreviousItem(CurrentItem);
    m = previous != nullptr ? (previous->GetDPosition() + p) / 2 : p;
  }
  // Read before the new stop is in the list, so that it starts with the colour the palette already
  // has at that place.
  const TColor colour = first->ColorAt(m);
  // The strength is not read from the palette as the colour is: the new stop starts at 1, so the
  // curve can jump up there.
  CurrentItem = first->AddItem(PalettePosition(m, EHPerc), colour, PaletteTransFactor(1, EHPerc));
  UpdateButtons();
  ShowCurrentItem();
  RepaintPalette();
  --UpdateCount;
}

void TDlgColorPalette1D::btnPalItemDeleteClick() {
  if (!SettleEditsOf(this)) return;
  ++UpdateCount;
  TColorPalette1DItem* removed = CurrentItem;
  // RemoveItem takes the stop out of the list and names the one to show next; freeing it is left
  // to this method. CurrentItem has to move on before the delete, as the refill below reads it.
  // The button is off for the end stops, so the first stop, which the strips paint from, stays.
  CurrentItem = Palette->GetFirstItem()->RemoveItem(removed);
  delete removed;
  UpdateButtons();
  ShowCurrentItem();
  RepaintPalette();
  --UpdateCount;
}

// ---- Edits --------------------------------------------------------------------------

bool TDlgColorPalette1D::ReadEdit(QLineEdit* edit, unitValue& value, const char* fieldName) {
  bool ok = true;
  ReadTypedValue(ok, value, edit, fieldName);
  return ok;
}

void TDlgColorPalette1D::editPositionExit() {
  TColorPalette1DItem* first = Palette->GetFirstItem();
  // The new value is read straight into the stop, so the old one is saved to undo a duplicate.
  const unitValue kept = CurrentItem->Position;
  bool ok = true;
  ReadTypedValue(ok, CurrentItem->Position, editPosition, "Position");
  // The stop goes along as the one to leave out; its own position would otherwise count as taken.
  if (ok && first->PositionExists(CurrentItem->GetDPosition(), CurrentItem)) {
    TGuiAlg().InputError("This Position already exists in the pallette.");
    CurrentItem->Position = kept;
    ok = false;
  }
  ++UpdateCount;
  if (ok) {
    // The list runs in order of position, and the stop may have passed a neighbour: with stops at
    // 0, 0.3, 0.6 and 1, changing 0.3 to 0.8 puts it behind 0.6.
    first->MoveItem(CurrentItem);
    ShowCurrentItem();
    RepaintPalette();
  } else {
    // Unlike a factor field, which keeps a refused text, this one goes back to the stored position
    // and takes the keys again.
    ShowValueText(editPosition, kept);
    editPosition->setFocus();
  }
  --UpdateCount;
}

bool TDlgColorPalette1D::editTransFactorBeforeExit() {
  // A refused text returns false, which leaves it held in its field; a stored strength needs the
  // repaint, as two of the strips draw it.
  if (!ReadEdit(editTransFactorBefore, CurrentItem->TransFactorBefore, "Transparency Factor Before")) return false;
  RepaintPalette();
  return true;
}

bool TDlgColorPalette1D::editTransFactorAfterExit() {
  if (!ReadEdit(editTransFactorAfter, CurrentItem->TransFactorAfter, "Transparency Factor After")) return false;
  RepaintPalette();
  return true;
}

bool TDlgColorPalette1D::editSuperFactorBeforeExit() {
  // No repaint follows, since the strips draw colour and strength and not the super factor.
  return ReadEdit(editSuperFactorBefore, CurrentItem->SuperFactorBefore, "Super Factor Before");
}

bool TDlgColorPalette1D::editSuperFactorAfterExit() {
  return ReadEdit(editSuperFactorAfter, CurrentItem->SuperFactorAfter, "Super Factor After");
}

// Cancel does not undo what fields have already stored in the dialog's copy; GetPalette returns
// null then, so the changes do not reach the caller.
bool TDlgColorPalette1D::FormClose(int result) {
  // OK takes what is typed; Cancel and the close box are the user's word
  // that discards it.
  if (result == QDialog::Accepted) return SettleEditsOf(this);
  ReleaseRefusedTextsIn(this);
  return true;
}

// ---- Colours ------------------------------------------------------------------------

void TDlgColorPalette1D::cboColorBeforeChange() {
  if (UpdateCount > 0) return;
  ++UpdateCount;
  CurrentItem->SetColorBefore(cboColorBefore->Selected());
  // Read back from the stop, because its colour after can follow the one before while it has none
  // of its own. The raised count keeps cboColorAfterChange from storing this shown colour as a
  // choice of the user.
  cboColorAfter->SetSelected(CurrentItem->GetColorAfter());
  RepaintPalette();
  --UpdateCount;
}

void TDlgColorPalette1D::cboColorAfterChange() {
  if (UpdateCount > 0) return;
  CurrentItem->SetColorAfter(cboColorAfter->Selected());
  RepaintPalette();
}

void TDlgColorPalette1D::cboColorSuperAnchorBeforeChange() {
  if (UpdateCount > 0) return;
  ++UpdateCount;
  CurrentItem->SetSuperAnchorColorBefore(cboColorSuperAnchorBefore->Selected());
  cboColorSuperAnchorAfter->SetSelected(CurrentItem->GetSuperAnchorColorAfter());
  --UpdateCount;
}

void TDlgColorPalette1D::cboColorSuperAnchorAfterChange() {
  if (UpdateCount > 0) return;
  CurrentItem->SetSuperAnchorColorAfter(cboColorSuperAnchorAfter->Selected());
}

void TDlgColorPalette1D::chkColorAfterClick() {
  const bool after = chkColorAfter->isChecked();
  lblColor->setText(after ? "Color Before" : "Color");
  // The label above is set before this test on purpose: it has to change when code shows another
  // stop as well, while the rest is for a real click.
  if (UpdateCount > 0) return;
  ++UpdateCount;
  TColorPalette1DItem* item = CurrentItem;
  item->UseColorAfter = after;
  for (QWidget* control : std::initializer_list<QWidget*>{cboColorAfter, editTransFactorAfter, editSuperFactorAfter,
                                                          cboColorSuperAnchorAfter}) {
    control->setEnabled(after);
  }
  // Shown afresh because the flag just stored decides whether the stop's after side has values of
  // its own.
  cboColorAfter->SetSelected(item->GetColorAfter());
  ShowValueText(editTransFactorAfter, item->GetTransFactorAfter());
  ShowValueText(editSuperFactorAfter, item->GetSuperFactorAfter());
  cboColorSuperAnchorAfter->SetSelected(item->GetSuperAnchorColorAfter());
  btnColorNext->setEnabled(item->GetDPosition() < 1 && item->UseColorAfter);
  RepaintPalette();
  --UpdateCount;
}

void TDlgColorPalette1D::btnColorPreviousClick() {
  ++UpdateCount;
  TColorPalette1DItem* item = CurrentItem;
  GUI_ASSERT(item->GetDPosition() > 0);
  const TColorPalette1DItem* previous = Palette->GetFirstItem()->PreviousItem(item);
  if (previous != nullptr) {
    // Takes the side of the previous stop that faces this one. If that stop ends in red, this one
    // now begins in red, and the stretch between them has the same colour at both ends.
    item->SetColorBefore(previous->GetColorAfter());
    item->SetTransFactorBefore(previous->GetTransFactorAfter());
    item->SetSuperAnchorColorBefore(previous->GetSuperAnchorColorAfter());
    item->SetSuperFactorBefore(previous->GetSuperFactorAfter());
    cboColorBefore->SetSelected(item->GetColorBefore());
    ShowValueText(editTransFactorBefore, item->GetTransFactorBefore());
    cboColorSuperAnchorBefore->SetSelected(item->GetSuperAnchorColorBefore());
    ShowValueText(editSuperFactorBefore, item->GetSuperFactorBefore());
    RepaintPalette();
  }
  --UpdateCount;
}

void TDlgColorPalette1D::btnColorNextClick() {
  ++UpdateCount;
  TColorPalette1DItem* item = CurrentItem;
  GUI_ASSERT(item->GetDPosition() < 1);
  const TColorPalette1DItem* next = item->NextColorPalette1DItem;
  if (next != nullptr) {
    // The next stop's before side is the one facing this stop, so its values are the ones to take
    // over.
    const TColor colour = next->GetColorBefore();
    const unitValue transFactor = next->GetTransFactorBefore();
    const TColor anchor = next->GetSuperAnchorColorBefore();
    const unitValue superFactor = next->GetSuperFactorBefore();
    // An unticked box means the stop has one colour for both sides, kept in its before values, so
    // the copy goes there; with the tick just the after side changes.
    if (chkColorAfter->isChecked()) {
      item->SetColorAfter(colour);
      item->SetTransFactorAfter(transFactor);
      item->SetSuperAnchorColorAfter(anchor);
      item->SetSuperFactorAfter(superFactor);
    } else {
      item->SetColorBefore(colour);
      item->SetTransFactorBefore(transFactor);
      item->SetSuperAnchorColorBefore(anchor);
      item->SetSuperFactorBefore(superFactor);
      cboColorBefore->SetSelected(colour);
      ShowValueText(editTransFactorBefore, transFactor);
      cboColorSuperAnchorBefore->SetSelected(anchor);
      ShowValueText(editSuperFactorBefore, superFactor);
    }
    // Right for both cases: these are the stop's own after values when the box is ticked, and
    // otherwise repeat the single colour and factors it now has.
    cboColorAfter->SetSelected(colour);
    ShowValueText(editTransFactorAfter, transFactor);
    cboColorSuperAnchorAfter->SetSelected(anchor);
    ShowValueText(editSuperFactorAfter, superFactor);
    RepaintPalette();
  }
  --UpdateCount;
}

void TDlgColorPalette1D::chkSuperFactorClick() {
  const bool ticked = chkSuperFactor->isChecked();
  // Compared with what is showing, so that the form's width is changed when the controls really
  // appear or go, and not a second time for the same state.
  if (ticked && !SuperFactorShown) {
    ShowSuperFactorControls(true);
  } else if (!ticked && SuperFactorShown) {
    ShowSuperFactorControls(false);
  }
}

void TDlgColorPalette1D::chkCycleColorsClick() {
  // The strips show positions 0 to 1 only, so they do not change.
  if (Palette != nullptr) Palette->Cyclic = chkCycleColors->isChecked();
}

// ---- Files --------------------------------------------------------------------------

void TDlgColorPalette1D::btnOpenClick() {
  if (!SettleEditsOf(this)) return;
  std::vector<std::string> files;
  if (!RunOpenDialog(OpenPal1DDialog, files, this)) return;
  // Relies on a dialog that ended with true having put at least one name into the list.
  const std::string& file = files.front();
  std::string error;
  if (!Palette->LoadFromFile(file, error)) TGuiAlg().FileError("Cannot read file: \"" + file + "\": " + error);
  // Done after a failed load as well: reading may already have replaced the stops, and CurrentItem
  // must not go on pointing to an old one.
  GoTo(Palette->GetFirstItem());
  RepaintPalette();
}

void TDlgColorPalette1D::btnSaveClick() {
  // What is still being typed goes into the palette before it is written; a refused field stops
  // the save before the file dialog opens.
  if (!SettleEditsOf(this)) return;
  // The specification is kept between saves, so the name of the last one is cleared and each
  // dialog starts without a name.
  SavePal1DDialog.FileName.clear();
  std::string file;
  if (RunSaveDialog(SavePal1DDialog, file, this)) Palette->SaveToFile(file);
}
