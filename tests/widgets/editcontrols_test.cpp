// Edit-control colour rules and the framed rectangle.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "widgets/DrawFramedRect.h"
#include "widgets/EditControls.h"

namespace {
// Without Q_OBJECT its meta object still reports QLineEdit, so a check of that name alone would
// take it for the plain control. The tests use it to show that a subclass is told apart.
class DerivedEdit : public QLineEdit {};
}  // namespace

TEST(EditControls, ClassNamesAreExact) {
  QLineEdit edit;
  QComboBox combo;
  DerivedEdit derived;
  QCheckBox check;
  EXPECT_EQ(ControlClassName(&edit), "TEdit");
  EXPECT_EQ(ControlClassName(&combo), "TComboBox");
  EXPECT_NE(ControlClassName(&derived), "TEdit");
  EXPECT_NE(ControlClassName(&check), "TEdit");
}

TEST(EditControls, DisableAndEnableWithColourAndText) {
  // The two shades must differ, or the colour could not show whether an edit is enabled; the test
  // stops here if they are equal.
  ASSERT_NE(WindowColor(), BtnFaceColor());
  QLineEdit edit("12");
  // The second argument decides about the text: false keeps "12", true empties the edit, here one
  // that is already disabled.
  DisableEditControl(&edit, false);
  EXPECT_FALSE(edit.isEnabled());
  EXPECT_EQ(ControlColor(&edit), TEditColor::btnFace);
  EXPECT_EQ(edit.text(), "12");
  DisableEditControl(&edit, true);
  EXPECT_EQ(edit.text(), "");
  SetEditControlEnabled(&edit, true);
  EXPECT_TRUE(edit.isEnabled());
  EXPECT_EQ(ControlColor(&edit), TEditColor::window);
}

TEST(EditControls, ByClassRecoloursOnlyPlainEditsAndCombos) {
  QLineEdit edit;
  QComboBox combo;
  DerivedEdit derived;
  QCheckBox check;
  for (QWidget* w : std::initializer_list<QWidget*>{&edit, &combo, &derived, &check}) SetEnabledByClass(w, false);
  EXPECT_FALSE(check.isEnabled());
  EXPECT_FALSE(derived.isEnabled());
  EXPECT_EQ(ControlColor(&edit), TEditColor::btnFace);
  EXPECT_EQ(ControlColor(&combo), TEditColor::btnFace);
  EXPECT_EQ(ControlColor(&derived), TEditColor::window);
  // Colour and enabling are separate: the edit turns back to the window colour while it stays
  // disabled.
  SetColorByClass(&edit, true);
  EXPECT_EQ(ControlColor(&edit), TEditColor::window);
  EXPECT_FALSE(edit.isEnabled());
  SetEnabledByClass(nullptr, true);
  SetColorByClass(nullptr, true);
}

TEST(DrawFramedRect, FillAndFrameShades) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    TCanvas canvas(&image);
    DrawFramedRect(canvas, TRect{2, 2, 10, 12}, RGBColor(255, 0, 0));
  }
  // The fill is three quarters of the colour and the shade half of it, both rounded down: 255
  // gives 191 and 127.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(191, 0, 0));    // fill
  EXPECT_EQ(image.pixelColor(2, 6), QColor(255, 0, 0));    // left edge
  EXPECT_EQ(image.pixelColor(6, 2), QColor(255, 0, 0));    // top edge
  EXPECT_EQ(image.pixelColor(10, 6), QColor(127, 0, 0));   // right edge
  EXPECT_EQ(image.pixelColor(6, 12), QColor(127, 0, 0));   // bottom edge
  EXPECT_EQ(image.pixelColor(10, 2), QColor(127, 0, 0));   // the top line leaves its end to the shade
  EXPECT_EQ(image.pixelColor(2, 12), QColor(255, 0, 0));   // the first line starts at the bottom left
  // The right and bottom coordinates belong to the frame: column 10 is drawn, and column 11 is the
  // first one left black.
  EXPECT_EQ(image.pixelColor(11, 6), QColor(Qt::black));
}
