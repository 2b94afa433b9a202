// Typed text into a document and a document's text into a field: every
// character of ISO-8859-1 crosses whole, any other is refused with the box
// that names it, and no window of the program converts a field's text by
// hand.
#include "widgets/DocumentText.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "tests/support/recording_sink.h"
#include "tests/support/window_sources.h"
#include "widgets/ControlText.h"
#include "widgets/ValueControls.h"

namespace {

const char* const beyond =
    ", which a document cannot store: documents hold only the characters of ISO-8859-1 (Latin-1).";

TEST(DocumentText, LatinOneCrossesWholeAndAnyOtherCharacterIsNamed) {
  const struct {
    const char* what;
    QString typed;
    std::string text;  // the document text, or "U+..." for the character refused
  } cases[] = {
      {"plain", "Drums", "Drums"},
      {"the last Latin-1 letter and a non-breaking space", QString::fromUtf8("\u00ff\u00a0"), "\xff\xa0"},
      {"control characters and a NUL", QString::fromLatin1("a\x01\x1b\0b", 5), std::string("a\x01\x1b\0b", 5)},
      {"blanks at the ends", "  x  ", "  x  "},
      {"the first character beyond", QString::fromUtf8("x\u0100"), "U+0100"},
      {"the euro sign after Latin-1", QString::fromUtf8("\u00e9\u20ac"), "U+20AC"},
      {"beyond the basic plane", QString::fromUtf8("\U0001F941"), "U+1F941"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "old", why;
    const bool whole = c.text.rfind("U+", 0) != 0;
    EXPECT_EQ(DocumentTextOf(c.typed, text, why), whole);
    if (whole) {
      EXPECT_EQ(text, c.text);
      // Shown again, it is the text typed.
      EXPECT_EQ(ShownText(text), c.typed);
      EXPECT_EQ(TextShown(ShownText(text)), text);
    } else {
      EXPECT_EQ(text, "old");
      EXPECT_EQ(why, "The text holds the character " + c.text + beyond);
    }
  }
}

// The forms a window reads its fields with: each refuses with one box naming
// the field, and the one for a row of fields reads nothing after a refusal.
TEST(DocumentText, EveryReadOfAFieldRefusesWithOneBoxInTheField) {
  RecordingSink sink;
  QLineEdit edit(QString::fromUtf8("5\u20ac"));
  std::string text = "kept";
  EXPECT_FALSE(TakeDocumentText(edit.text(), "Name", text));
  EXPECT_EQ(text, "kept");
  bool ok = true;
  EXPECT_EQ(ControlText(ok, &edit, "Width"), "");
  EXPECT_FALSE(ok);
  // Refused already: nothing more is read or shown.
  EXPECT_EQ(ControlText(ok, &edit, "Height"), "");
  unitValue width(GHDInteger, 7, EHNone);
  ok = true;
  ReadTypedValue(ok, width, &edit, "Width");
  EXPECT_FALSE(ok);
  EXPECT_EQ(width.GetValue(), 7);
  // A name to look up by names nothing, with no box.
  EXPECT_FALSE(LookUpText(edit.text(), text));
  std::vector<std::string> boxes;
  for (const RecordedMessage& m : sink.messages()) boxes.push_back(m.caption + "|" + m.text);
  const std::string euro = "The text holds the character U+20AC";
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"Input Error|In Name: " + euro + beyond, "Input Error|In Width: " + euro + beyond,
                                      "Input Error|In Width: " + euro + beyond}));
}

// A file or folder value is a name of the file system: shown and read as the
// system's bytes, whatever the characters; a text value as a document's.
TEST(DocumentText, AFileValueCrossesAsTheSystemsNameAndATextValueAsADocumentsText) {
  RecordingSink sink;
  const QString typed = QString::fromUtf8("caf\u00e9 \u20ac.wav");
  for (const TValueKind kind : {GHDFile, GHDString}) {
    SCOPED_TRACE(kind);
    QLineEdit edit(typed);
    unitValue value(kind, std::string("old"));
    const bool read = ValueFromControl(value, &edit, nullptr, nullptr, VDAllValues, kind, true, "Cell");
    EXPECT_EQ(read, kind == GHDFile);
    EXPECT_EQ(value.GetText(), kind == GHDFile ? std::string("caf\xc3\xa9 \xe2\x82\xac.wav") : "old");
    if (!read) continue;
    // Shown again, the field holds what was typed and reads back the same bytes.
    QLineEdit again;
    ValueToControl(value, &again, nullptr, nullptr, VDAllValues, kind, true, false);
    EXPECT_EQ(again.text(), typed);
  }
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text.rfind("In Cell: The text holds the character U+20AC", 0), 0u);
}

// Every conversion of a typed text into a document's goes through this
// file's one road: no window's source converts by hand.
TEST(DocumentText, NoWindowConvertsATypedTextByHand) {
  EXPECT_EQ(WindowSourceLinesWith(BRUMAPHON_SOURCE_DIR, {"toLatin1("}, {"widgets/DocumentText.cpp"}),
            std::vector<std::string>());
}

}  // namespace
