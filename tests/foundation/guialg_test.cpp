/*
 * Raises message boxes through TGuiAlg and the GUI_ASSERT macro, and compares the text, caption
 * and icon of what was recorded. Each test that raises a box creates its RecordingSink first and
 * reads the messages back from it afterwards. The last test needs no sink, as it only asks which
 * class names take the edit colour.
 */
#include "foundation/guialg.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/recording_sink.h"

// The flag is set after the call, so it shows that a failed assertion returns to its caller
// instead of ending the program.
TEST(GuiAlg, AssertionBoxNamesFileLineAndCondition) {
  RecordingSink sink;
  bool continued = false;
  TGuiAlg().AssertionFailed("Count == other.Count", "F", 80);
  continued = true;
  // A fatal check, because reading element 0 of an empty list would be undefined.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "In F line 80: Condition \"Count == other.Count\"failed!");
  EXPECT_EQ(sink.messages()[0].caption, "Assertion failed");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
  EXPECT_TRUE(continued);
}

TEST(GuiAlg, AssertMacroShowsOnlyWhenFalse) {
  RecordingSink sink;
  GUI_ASSERT(1 + 1 == 2);
  EXPECT_TRUE(sink.messages().empty());
  GUI_ASSERT(1 + 1 == 3);
  ASSERT_EQ(sink.messages().size(), 1u);
  // The macro passes the condition on as source text. Only that piece is searched for, since the
  // file and line in front of it change when the test moves.
  EXPECT_NE(sink.messages()[0].text.find("Condition \"1 + 1 == 3\"failed!"), std::string::npos);
}

// Each row holds a call and the box it should give. InputErrorIn and EmptyFieldError put the field
// name in front: "Frequency" with "Too large." becomes "In Frequency: Too large."
TEST(GuiAlg, BoxTextsCaptionsAndIcons) {
  struct Case {
    std::function<void(TGuiAlg&)> raise;
    std::string text, caption;
    TMessageIcon icon;
  };
  const Case cases[] = {
      {[](TGuiAlg& g) { g.FileError("bad"); }, "bad", "File Error", TMessageIcon::error},
      {[](TGuiAlg& g) { g.InputError("x"); }, "x", "Input Error", TMessageIcon::information},
      {[](TGuiAlg& g) { g.InputErrorIn("Frequency", "Too large."); }, "In Frequency: Too large.", "Input Error",
       TMessageIcon::information},
      {[](TGuiAlg& g) { g.EmptyFieldError("Name"); }, "In Name: Field should not be empty.", "Input Error",
       TMessageIcon::information},
      {[](TGuiAlg& g) { g.SinusNotCreated(); }, "Could not create sinus.", "System Error", TMessageIcon::error},
      {[](TGuiAlg& g) { g.DirectoryNotCreated("/t"); }, "Could not create directory \"/t\". Play and Record disabled",
       "Error", TMessageIcon::warning},
      {[](TGuiAlg& g) { g.WindowNameExists("Wave 1"); }, "A window with name \"Wave 1\" already exists.", "Error",
       TMessageIcon::information},
      {[](TGuiAlg& g) { g.ProjectWindowNameExists("W", "f.bqm"); },
       "When opening file \"f.bqm\" from project, a window with name \"W\" already exists", "Error",
       TMessageIcon::information},
      {[](TGuiAlg& g) { g.InversionNotPossible(); },
       "There exists no invert function for these values. (The matrix is singular.)", "Inversion not possible",
       TMessageIcon::error},
  };
  for (const Case& c : cases) {
    // A fresh sink for each row keeps the count at one and index 0 on this row's box.
    RecordingSink sink;
    TGuiAlg g;
    c.raise(g);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, c.text);
    EXPECT_EQ(sink.messages()[0].caption, c.caption);
    EXPECT_EQ(sink.messages()[0].icon, c.icon);
  }
}

// The whole name must match, case included: a longer name that starts with "TEdit" is refused, and
// so is "tedit".
TEST(GuiAlg, EditColourOnlyForExactEditAndComboClassNames) {
  EXPECT_TRUE(ClassTakesEditColor("TEdit"));
  EXPECT_TRUE(ClassTakesEditColor("TComboBox"));
  EXPECT_FALSE(ClassTakesEditColor("TCheckBox"));
  EXPECT_FALSE(ClassTakesEditColor("TEditDerived"));
  EXPECT_FALSE(ClassTakesEditColor("tedit"));
}
