// The about box: caption, layout, scaled drawing; a screenshot for people.
#include <QImage>

#include <gtest/gtest.h>

#include "app/About.h"
#include "app/Icons.h"
#include "tests/app/appsupport.h"

namespace {
// Counts exact matches only: a pixel blended at a smoothed edge has another colour and is left
// out, so callers compare the count with a lower bound.
int CountColour(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}
}  // namespace

TEST(AboutBox, CaptionAndLayout) {
  TAboutBox box(nullptr);
  EXPECT_EQ(box.windowTitle(), "About Brumaphon 10.0");
  EXPECT_EQ(box.size(), QSize(355, 249));
  EXPECT_EQ(box.OKButton->geometry(), QRect(128, 202, 97, 33));
  EXPECT_EQ(box.OKButton->text(), "OK");
  EXPECT_TRUE(box.OKButton->isDefault());
}

TEST(AboutBox, DrawingScalesByWholeHundreds) {
  // The remainder below a hundred is dropped, not rounded: 299 still gives 2 and only 300 gives 3.
  EXPECT_EQ(TAboutBox::ScaleH(249), 2);
  EXPECT_EQ(TAboutBox::ScaleH(278), 2);
  EXPECT_EQ(TAboutBox::ScaleH(299), 2);
  EXPECT_EQ(TAboutBox::ScaleH(300), 3);
  // The literal is the double that 3 * 1.1 yields, so 355 counts as three whole hundreds, as does
  // 399 in the next check.
  EXPECT_DOUBLE_EQ(TAboutBox::ScaleW(355), 3.3000000000000003);
  EXPECT_DOUBLE_EQ(TAboutBox::ScaleW(399), TAboutBox::ScaleW(300));
  // The wave: up by 6 units a step at first, then around its turns.
  EXPECT_DOUBLE_EQ(TAboutBox::WaveY(25), 10);
  // Five steps of 6 from WaveY(25) = 10 give 40; five more would give 70, so the 46 expected at 35
  // lies past the first turn.
  EXPECT_DOUBLE_EQ(TAboutBox::WaveY(30), 40);
  EXPECT_NEAR(TAboutBox::WaveY(35), 46, 1e-9);
  EXPECT_NEAR(TAboutBox::WaveY(49), 22, 1e-9);
  EXPECT_NEAR(TAboutBox::WaveY(70), 4, 1e-9);
}

TEST(AboutBox, PaintsTheLogoInItsColoursAndSavesAScreenshot) {
  TAboutBox box(nullptr, BuildImageListIcons()[0]);
  box.show();
  Spin(20);
  const QImage shot = box.grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("about_box.png"))));
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(128, 128, 128));
  EXPECT_GT(CountColour(shot, QColor(0, 0, 100)), 100);     // the wave
  EXPECT_GT(CountColour(shot, QColor(100, 210, 255)), 5);   // its light part
  EXPECT_GT(CountColour(shot, QColor(150, 0, 0)), 50);      // the lettering
  box.hide();
}
