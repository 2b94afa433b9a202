/*
 * Builds a fixed-size dialog and paints its logo by hand whenever the widget is repainted, with an
 * OK button that closes it. Showing the dialog centres it first; painting then works in drawing
 * units that are turned into pixels from the size of the frame. The wave line is defined by its
 * step from one unit to the next, and the painting loop and the separate height lookup both add up
 * those steps, so the two stay on the same curve.
 */
#include "app/About.h"

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/onscreen.h"
#include "widgets/DialogForm.h"

// Null until whoever creates the dialog stores it here; the constructor does not.
TAboutBox* AboutBox = nullptr;

namespace {
constexpr TColor darkBlue = RGBColor(0, 0, 100);
constexpr TColor lightBlue = RGBColor(100, 210, 255);
constexpr TColor darkRed = RGBColor(150, 0, 0);
constexpr TColor darkGreen = RGBColor(0, 100, 0);

// The change in y from unit i to i + 1. Straight runs step by 6 or -6, and a bend passes through
// five evenly spaced steps: 30 to 34 give 6, 3.6, 1.2, -1.2 and -3.6. The bounds are tested in
// ascending order, so moving one also moves the start of the next range.
double WaveStep(int i) {
  if (i < 30) return 6;
  if (i <= 34) return (32.5 - i) * 6 * 0.4;
  if (i <= 39) return (i - 37.5) * 6 * 0.4;
  if (i <= 44) return (42.5 - i) * 6 * 0.4;
  if (i <= 48) return -6;
  if (i <= 53) return (i - 51.5) * 6 * 0.4;
  if (i <= 57) return 6;
  if (i <= 62) return (60.5 - i) * 6 * 0.4;
  return -6;
}

// Drawing in the scaled units of the form.
struct Scaled {
  double w;
  int h;
  int X(double x) const { return static_cast<int>(x * w); }
  int Y(double y) const { return static_cast<int>(y * h); }
};
}  // namespace

TAboutBox::TAboutBox(QWidget* owner, const QPixmap& icon) : QDialog(owner), icon_(icon) {
  setObjectName("AboutBox");
  setWindowTitle(QString("About Brumaphon ") + "10.0");
  setFixedSize(355, 249);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(clGray));
  setPalette(palette);
  setAutoFillBackground(true);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(128, 202, 97, 33);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Sums the steps from 25 up to but not including i. For 25 the loop does not run and the result is
// 10; for 55 it is 22.
double TAboutBox::WaveY(int i) {
  double y = 10;
  for (int k = 25; k < i; ++k) y += WaveStep(k);
  return y;
}

void TAboutBox::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TAboutBox::FormShow() { CenterOnScreen(this); }

void TAboutBox::paintEvent(QPaintEvent*) { FormPaint(); }

void TAboutBox::FormPaint() {
  // The form's outer size, as the drawing was laid out for it.
  const QRect frame = FrameGeometryOf(this);
  // Whole hundreds count: 355 by 249 gives w = 3.3 and h = 2, so a title bar matters only if it
  // lifts a size past the next hundred.
  const Scaled s{ScaleW(std::max(frame.width(), width())), ScaleH(std::max(frame.height(), height()))};
  TCanvas c(this);
  c.SetBrushStyle(TBrushStyle::clear);

  // 1. The program icon.
  if (!icon_.isNull()) c.Draw(s.X(7), s.Y(13), icon_);

  // 2. The wave line.
  c.SetPenColor(darkBlue);
  c.SetPenWidth(3);
  double y = 10;
  c.MoveTo(s.X(25), s.Y(y));
  for (int i = 25; i <= 69; ++i) {
    // The colour is set before LineTo, so the segments ending at 48 and 49 are the light ones.
    if (i == 48) c.SetPenColor(lightBlue);
    if (i == 50) c.SetPenColor(darkBlue);
    c.LineTo(s.X(i), s.Y(y));
    y += WaveStep(i);
  }

  // 3. The product name: a drawn capital B with a sweep, then the rest as text.
  c.SetPenColor(darkRed);
  c.SetPenWidth(2);
  c.MoveTo(s.X(48.5), s.Y(43));
  c.LineTo(s.X(55), s.Y(41));
  c.LineTo(s.X(61), s.Y(35));
  c.LineTo(s.X(63), s.Y(27));
  c.LineTo(s.X(63), s.Y(43));
  c.MoveTo(s.X(63), s.Y(27));
  c.LineTo(s.X(68), s.Y(27));
  c.LineTo(s.X(70), s.Y(29));
  c.LineTo(s.X(70), s.Y(33));
  c.LineTo(s.X(68), s.Y(35));
  c.LineTo(s.X(63), s.Y(35));
  c.MoveTo(s.X(68), s.Y(35));
  c.LineTo(s.X(71.5), s.Y(37));
  c.LineTo(s.X(71.5), s.Y(41));
  c.LineTo(s.X(69), s.Y(43));
  c.LineTo(s.X(63), s.Y(43));
  c.SetFont(ProgramFont("Arial", 12, true));
  c.SetFontColor(darkRed);
  c.TextOut(s.X(71.9), s.Y(36.1), "rumaphon");

  // 4. The part of the wave that passes in front of the lettering.
  c.SetPenColor(darkBlue);
  // Painted after the letters so that it covers them; WaveY returns the same heights the loop
  // above reached.
  c.SetPenWidth(3);
  c.MoveTo(s.X(55), s.Y(WaveY(55)));
  for (int i = 56; i <= 60; ++i) c.LineTo(s.X(i), s.Y(WaveY(i)));

  // 5. "envelope" and "based", one letter per line.
  c.SetFont(ProgramFont("Arial", 10, true));
  c.SetFontColor(darkGreen);
  auto downwards = [&](const std::string& word, double x, double top) {
    double line = top;
    for (char letter : word) {
      c.TextInBox(s.X(x), s.Y(line) + 4, 12, std::string(1, letter));
      line += 5.5;
    }
  };
  downwards("envelope", 65, 47);
  downwards("based", 71, 57);

  // 6. The version.
  c.SetFont(ProgramFont("Terminal", 11));
  c.SetFontColor(clBlack);
  c.TextOut(s.X(73), s.Y(47), std::string("version ") + "10.0");

  // 7. Three lines about the program.
  c.SetFont(ProgramFont("Arial", 10));
  c.TextOut(s.X(10), s.Y(61), "Sound workstation");
  c.SetFont(ProgramFont("Arial", 8));
  c.TextOut(s.X(20), s.Y(71), "waves, factories, music");
  c.SetFont(ProgramFont("Courier New", 9));
  c.TextOut(s.X(10), s.Y(85), "Free to use and share");
}
