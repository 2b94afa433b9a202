// Drawing rules of the canvas: colours, end pixels, rectangles, backing image.
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "platform/backingimage.h"
#include "platform/canvas.h"
#include "platform/screencursor.h"

namespace {
// A new QImage holds undefined pixels, so it is filled before anything is drawn or counted.
QImage WhiteImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}
// The match is exact: a grey pixel from a smoothed edge counts as not black. The bool adds up as 0
// or 1 where pixels are counted.
bool IsBlack(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }
}  // namespace

TEST(Canvas, ColoursAreBlueGreenRedValues) {
  // Red goes into the lowest byte and blue into the third, so 0x12, 0x34, 0x56 read backwards in
  // the value: 0x563412.
  EXPECT_EQ(RGBColor(0x12, 0x34, 0x56), 0x00563412u);
  EXPECT_EQ(ToQColor(0x000000FF), QColor(255, 0, 0));
  EXPECT_EQ(FromQColor(QColor(0, 0, 255)), 0x00FF0000u);
}

TEST(Canvas, LinesLeaveOutTheirEndPixel) {
  struct Case {
    int x0, y0, x1, y1;
    // The pixels drawn are the longer of the two distances, with the end left out: from (9,0) to
    // (0,3) it is 9 across and 3 down, so 9 pixels.
    int count;
  };
  for (const Case& c : {Case{1, 1, 8, 1, 7}, Case{2, 9, 2, 3, 6}, Case{0, 0, 5, 5, 5}, Case{9, 0, 0, 3, 9}}) {
    QImage image = WhiteImage(12, 12);
    {
      // The canvas lives only in this block, so the pixels are read after it has been destroyed.
      TCanvas canvas(&image);
      canvas.MoveTo(c.x0, c.y0);
      canvas.LineTo(c.x1, c.y1);
      // The pen moves to the end point although that pixel stays unpainted, so a following line
      // would start there and fill it.
      EXPECT_EQ(canvas.PenX(), c.x1);
      EXPECT_EQ(canvas.PenY(), c.y1);
    }
    int black = 0;
    // The whole image is counted, so a stray pixel anywhere fails the case too.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) black += IsBlack(image, x, y);
    EXPECT_EQ(black, c.count) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    EXPECT_TRUE(IsBlack(image, c.x0, c.y0));
    EXPECT_FALSE(IsBlack(image, c.x1, c.y1));
  }
}

TEST(Canvas, RectangleCoversLeftTopButNotRightBottom) {
  QImage image = WhiteImage(10, 10);
  {
    TCanvas canvas(&image);
    canvas.SetBrushColor(RGBColor(255, 0, 0));
    // Right and bottom are exclusive: the rectangle takes columns 2 to 5 and rows 2 to 6, with its
    // black outline on the outermost of them.
    canvas.Rectangle(TRect{2, 2, 6, 7});
  }
  EXPECT_TRUE(IsBlack(image, 2, 2));
  EXPECT_TRUE(IsBlack(image, 5, 6));
  EXPECT_EQ(image.pixelColor(3, 3), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(5, 7), QColor(Qt::white));
}

TEST(Canvas, EllipsesPolygonsAndHatches) {
  QImage image = WhiteImage(40, 20);
  {
    TCanvas canvas(&image);
    canvas.SetPenColor(clBlack);
    canvas.SetBrushColor(RGBColor(255, 0, 0));
    // The ellipse fills pixels 0 to 10 both ways, which puts its centre at (5,5) and leaves column
    // 11 and row 11 white.
    canvas.Ellipse(TRect{0, 0, 11, 11});
    const QPoint triangle[3] = {{20, 0}, {30, 0}, {20, 10}};
    canvas.Polygon(triangle, 3);
    canvas.SetBrushColor(RGBColor(0, 0, 255));
    canvas.SetBrushStyle(TBrushStyle::vertical);
    canvas.FillRect(TRect{0, 12, 40, 20});
  }
  // Outline in the pen, inside in the brush, nothing on the right and bottom edge.
  EXPECT_TRUE(IsBlack(image, 0, 5));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(11, 5), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(5, 11), QColor(Qt::white));
  // The slanted side runs where (x - 20) + y = 10. The point (22,3) gives 5 and lies inside,
  // (28,8) gives 16 and lies outside.
  EXPECT_EQ(image.pixelColor(22, 3), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(28, 8), QColor(Qt::white));
  // A hatch draws its lines and leaves the rest as it was.
  int blue = 0;
  int white = 0;
  for (int x = 0; x < 40; ++x) {
    blue += image.pixelColor(x, 15) == QColor(0, 0, 255);
    white += image.pixelColor(x, 15) == QColor(Qt::white);
  }
  EXPECT_GT(blue, 0);
  EXPECT_GT(white, 0);
  // Each pixel of the row is either hatch or untouched background. A black outline from FillRect
  // would cross row 15 at the sides and make the sum fall short of 40.
  EXPECT_EQ(blue + white, 40);
}

TEST(Canvas, PaintBoxKeepsDrawingDoneOutsideThePaintEvent) {
  TBackedPaintBox box;
  box.resize(20, 10);
  // The drawing is done here and not repeated when the box is grabbed, so the blue pixel must come
  // from what the box kept.
  box.DrawNow([](TCanvas& c) {
    c.SetBrushColor(RGBColor(0, 0, 255));
    c.FillRect(TRect{0, 0, 20, 10});
  });
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(shown.pixelColor(10, 5), QColor(0, 0, 255));
}

TEST(ScreenCursor, HourglassAndBack) {
  SetScreenCursor(crHourGlass);
  EXPECT_EQ(GetScreenCursor(), crHourGlass);
  // Asserted, not expected, because the next line dereferences the pointer.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetScreenCursor(crDefault);
  EXPECT_EQ(GetScreenCursor(), crDefault);
  // Qt stacks override cursors, so a null pointer here shows that none was left behind for later
  // tests.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
