/*
 * Exercises a colour palette over the positions 0 to 1, held as a chain of items from a begin to
 * an end, with stops between them that may have one colour before and another after. The first
 * tests work in memory on lookup, the chain and sharing: assignment makes two palettes share one
 * chain, copy construction makes a new one. The file tests write text by hand or with SaveToFile,
 * read it with LoadFromFile and compare colours, messages or bytes. A failed read must leave the
 * palette and its shared chain untouched. RecordingSink catches the message boxes.
 */
#include "foundation/Grafisch/ColorPalette1D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/dtditem.h"
#include "tests/support/recording_sink.h"

namespace {

// A TColor keeps red in the lowest byte and blue in the highest, so 0x0000FF is red. The
// hexadecimal texts in the files use the same order.
constexpr TColor black = 0x000000;
constexpr TColor white = 0xFFFFFF;
constexpr TColor red = 0x0000FF;
constexpr TColor blue = 0xFF0000;

class ColorPalette1DFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() /
          ("brumaphon_palette_" + std::to_string(::getpid()) + "_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  std::string Read(const std::string& name) const {
    // Binary mode keeps the carriage returns, which the byte comparisons depend on.
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  std::filesystem::path dir;
};

// A palette of black, a middle stop at 0.5 (red before, blue after) and white.
TColorPalette1D RedBlue() {
  TColorPalette1D p(false, black, white);
  TColorPalette1DItem* mid = p.GetFirstItem()->AddItem(PalettePosition(0.5), red, PaletteTransFactor(0.5, EHNone));
  // Switched on before the colour is set, because SetColorAfter shows a box while the after side
  // is unused.
  mid->UseColorAfter = true;
  mid->SetColorAfter(blue);
  return p;
}

// The document type names version 3.0 whatever the Version element says, and SaveToFile writes
// this same header.
const std::string header =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE UnitColorPalette1D_v3_0 SYSTEM \"UnitColorPalette1D_v3_0.dtd\">\r\n\r\n";

std::string SuperColorItem(const std::string& indent, const std::string& colour, const std::string& trans,
                           const std::string& super = "1", const std::string& anchor = "000000") {
  std::string s = indent + "<SuperColorItem>\r\n";
  s += indent + "  <Color>" + colour + "</Color>\r\n";
  // An empty trans leaves the element out, as the grammar allows; reading then gives a factor of
  // 1.
  if (!trans.empty()) s += indent + "  <TransFactor>" + trans + "</TransFactor>\r\n";
  s += indent + "  <SuperFactor>" + super + "</SuperFactor>\r\n";
  s += indent + "  <SuperAnchorColor>" + anchor + "</SuperAnchorColor>\r\n";
  return s + indent + "</SuperColorItem>\r\n";
}

// A file of form 2.0 with the middle items given as (position, before colour).
std::string File20(const std::vector<std::pair<std::string, std::string>>& middle, bool transFactors = true,
                   bool cyclic = false) {
  std::string s = header + "<UnitColorPalette1D>\r\n  <Version>2.0</Version>\r\n  <ColorPalette1D>\r\n";
  if (cyclic) s += "    <Cyclic />\r\n";
  s += "    <SuperColorItemBefore>\r\n" + SuperColorItem("      ", "000000", transFactors ? "1" : "") +
       "    </SuperColorItemBefore>\r\n";
  for (const auto& [position, colour] : middle) {
    s += "    <ColorPalette1DItem>\r\n      <Position>" + position + "</Position>\r\n";
    s += "      <SuperColorItemBefore>\r\n" + SuperColorItem("        ", colour, transFactors ? "0.5" : "") +
         "      </SuperColorItemBefore>\r\n";
    // The item has no UseColorAfter element, so this black after side does not show and the colour
    // before counts on both sides of the stop.
    s += "      <SuperColorItemAfter>\r\n" + SuperColorItem("        ", "000000", transFactors ? "100^W%" : "") +
         "      </SuperColorItemAfter>\r\n";
    s += "    </ColorPalette1DItem>\r\n";
  }
  s += "    <SuperColorItemAfter>\r\n" + SuperColorItem("      ", "FFFFFF", transFactors ? "1" : "") +
       "    </SuperColorItemAfter>\r\n";
  return s + "  </ColorPalette1D>\r\n</UnitColorPalette1D>\r\n";
}

}  // namespace

TEST(ColorPalette1D, ColoursAtPositions) {
  struct Case {
    const char* what;
    bool cyclic;
    bool redBlue;
    double x;
    TColor colour;
  };
  // Channels are cut, not rounded: half of 255 is 127.5 and gives 7F, a quarter is 63.75 and gives
  // 3F. In the red and blue palette 0.75 lies halfway between the blue after the stop and white,
  // so green and red each get 7F and blue stays FF. Exactly on the stop the colour before it
  // counts.
  const Case cases[] = {
      {"begin", false, false, 0, black},
      {"middle grey", false, false, 0.5, 0x7F7F7F},
      {"end", false, false, 1, white},
      {"clamped below", false, false, -3, black},
      {"clamped above", false, false, 7, white},
      {"not a number", false, false, NAN, black},
      {"cyclic 1 wraps to 0", true, false, 1, black},
      {"cyclic 2 wraps to 0", true, false, 2, black},
      {"cyclic 1.25 is 0.25", true, false, 1.25, 0x3F3F3F},
      {"cyclic -0.75 is 0.25", true, false, -0.75, 0x3F3F3F},
      {"stop: colour before", false, true, 0.5, red},
      {"half blue half white", false, true, 0.75, 0xFF7F7F},
      {"half black half red", false, true, 0.25, 0x00007F},
  };
  for (const Case& c : cases) {
    TColorPalette1D p = c.redBlue ? RedBlue() : TColorPalette1D(c.cyclic, black, white);
    p.Cyclic = c.cyclic;
    EXPECT_EQ(p.ColorAt(c.x), c.colour) << c.what;
  }
}

TEST(ColorPalette1D, ChainOperations) {
  TColorPalette1D p(false, black, white);
  TColorPalette1DItem* begin = p.GetFirstItem();
  // The items are added out of order; each call starts at begin and links the new item by its
  // position, so 0.3 ends up in front of 0.6.
  TColorPalette1DItem* a = begin->AddItem(PalettePosition(0.6), red, PaletteTransFactor(1, EHNone));
  TColorPalette1DItem* b = begin->AddItem(PalettePosition(0.3), blue, PaletteTransFactor(0.5, EHNone));
  EXPECT_EQ(begin->NextColorPalette1DItem, b);
  EXPECT_EQ(b->NextColorPalette1DItem, a);
  EXPECT_EQ(begin->LastItem()->GetDPosition(), 1.0);
  EXPECT_EQ(begin->PreviousItem(a), b);
  EXPECT_EQ(begin->PreviousItem(begin), nullptr);
  EXPECT_TRUE(begin->PositionExists(0.3, nullptr));
  // The second argument is an item to leave out of the search, so that an item does not collide
  // with its own position.
  EXPECT_FALSE(begin->PositionExists(0.3, b));
  // 0.15 lies halfway between begin with factor 1 and b at 0.3 with 0.5, which gives 0.75.
  EXPECT_NEAR(begin->TransFactorAt(0.15), 0.75, 1e-12);
  EXPECT_NEAR(begin->TransFactorAt(0.3), 0.5, 1e-12);
  // b moves behind a.
  b->Position = PalettePosition(0.8);
  begin->MoveItem(b);
  EXPECT_EQ(begin->NextColorPalette1DItem, a);
  EXPECT_EQ(a->NextColorPalette1DItem, b);
  // RemoveItem gives back the item in front of the removed one and only unlinks b, which the test
  // then deletes itself.
  EXPECT_EQ(begin->RemoveItem(b), a);
  EXPECT_EQ(a->NextColorPalette1DItem->GetDPosition(), 1.0);
  delete b;
  // After accessors give the before side unless the item uses its after side.
  EXPECT_EQ(a->GetColorAfter(), red);
  RecordingSink sink;
  // While the after side is off, the setter shows a box but stores the colour all the same; the
  // getter goes on giving the colour before until the flag is set.
  a->SetColorAfter(blue);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"UseColorAfter\""), std::string::npos);
  EXPECT_EQ(a->ColorAfter, blue);
  EXPECT_EQ(a->GetColorAfter(), red);
  a->UseColorAfter = true;
  EXPECT_EQ(a->GetColorAfter(), blue);
  // With a factor of 0 nothing of the old colours remains, so both sides of the item turn white.
  p.BlendAllColors(white, 0);
  EXPECT_EQ(a->ColorBefore, white);
  EXPECT_EQ(a->ColorAfter, white);
  // An equal position goes on past the item that has it, which reports it.
  sink.clear();
  TColorPalette1DItem* c = begin->AddItem(PalettePosition(0.6), blue, PaletteTransFactor(1, EHNone));
  EXPECT_EQ(a->NextColorPalette1DItem, c);
  EXPECT_EQ(c->NextColorPalette1DItem->GetDPosition(), 1.0);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"position > Position\""), std::string::npos);
}

TEST(ColorPalette1D, EqualityIsIdentityOfTheChain) {
  TColorPalette1D p(false, black, white);
  TColorPalette1D assigned(true, red, blue);
  assigned = p;
  TColorPalette1D copied(p);
  EXPECT_TRUE(assigned == p);
  // The copy has the same colours as p but a chain of its own, and equality asks for the very same
  // chain, not for equal content.
  EXPECT_FALSE(copied == p);
  EXPECT_EQ(copied.GetFirstItem()->ColorBefore, black);
  EXPECT_NE(copied.GetFirstItem(), p.GetFirstItem());
  // Cyclic belongs to each palette and not to the shared chain, so changing it here ends the
  // equality.
  assigned.Cyclic = true;
  EXPECT_FALSE(assigned == p);
  {
    // The shared chain outlives the palette it came from.
    TColorPalette1D* temporary = new TColorPalette1D(RedBlue());
    assigned = *temporary;
    // Deleting one owner must not free the chain while assigned still refers to it; the lookup
    // below would read freed memory.
    delete temporary;
  }
  EXPECT_EQ(assigned.ColorAt(0.5), red);
}

TEST_F(ColorPalette1DFile, SavesTheFormAndReloadsToTheSameBytes) {
  TColorPalette1D p = RedBlue();
  p.GetFirstItem()->LastItem()->SuperAnchorColorBefore = 0x123456;
  ASSERT_TRUE(p.SaveToFile(Path("a.cp1")));
  const std::string text = Read("a.cp1");
  EXPECT_EQ(text.substr(0, header.size()), header);
  // The position was given as the fraction 0.5 and is written as a percentage, so it comes back
  // with the percent unit but the same value.
  EXPECT_NE(text.find("<ColorPalette1DItem>\r\n      <Position>50^W%</Position>"), std::string::npos);
  EXPECT_NE(text.find("<Color>0000FF</Color>"), std::string::npos);
  EXPECT_NE(text.find("<UseColorAfter />"), std::string::npos);
  EXPECT_NE(text.find("<SuperAnchorColor>123456</SuperAnchorColor>"), std::string::npos);
  // A flag is written as an empty element when set and left out when not, so absence has to read
  // as false.
  EXPECT_EQ(text.find("Cyclic"), std::string::npos);

  // Begins cyclic and all white, so that a field the reading forgets would show.
  TColorPalette1D back(true, white, white);
  std::string error;
  ASSERT_TRUE(back.LoadFromFile(Path("a.cp1"), error)) << error;
  EXPECT_FALSE(back.Cyclic);
  const TColorPalette1DItem* mid = back.GetFirstItem()->NextColorPalette1DItem;
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->GetDPosition(), 0.5);
  EXPECT_EQ(mid->Position.GetUnit(), EHPerc);
  EXPECT_TRUE(mid->UseColorAfter);
  EXPECT_EQ(mid->ColorBefore, red);
  EXPECT_EQ(mid->ColorAfter, blue);
  EXPECT_EQ(mid->TransFactorBefore.GetValue(), 0.5);
  EXPECT_EQ(back.GetFirstItem()->LastItem()->SuperAnchorColorBefore, 0x123456u);
  for (double x : {0.0, 0.2, 0.5, 0.6, 1.0}) EXPECT_EQ(back.ColorAt(x), p.ColorAt(x)) << x;
  ASSERT_TRUE(back.SaveToFile(Path("b.cp1")));
  // Saving what was read must give the first file byte for byte; otherwise a file would change by
  // being opened and saved.
  EXPECT_EQ(Read("b.cp1"), text);

  TColorPalette1D cyclic(true, red, blue);
  ASSERT_TRUE(cyclic.SaveToFile(Path("c.cp1")));
  EXPECT_NE(Read("c.cp1").find("<ColorPalette1D>\r\n    <Cyclic />\r\n"), std::string::npos);
  ASSERT_TRUE(back.LoadFromFile(Path("c.cp1"), error)) << error;
  EXPECT_TRUE(back.Cyclic);
  EXPECT_EQ(back.ColorAt(1), red);
}

TEST_F(ColorPalette1DFile, ReadsFilesWithoutTransFactorsAndVersion3) {
  Write("a.cp1", File20({{"25^W%", "0000FF"}, {"0.75", "00FF00"}}, false, true));
  TColorPalette1D p(false, black, black);
  std::string error;
  ASSERT_TRUE(p.LoadFromFile(Path("a.cp1"), error)) << error;
  EXPECT_TRUE(p.Cyclic);
  int count = 0;
  for (const TColorPalette1DItem* item = p.GetFirstItem(); item; item = item->NextColorPalette1DItem, ++count) {
    EXPECT_EQ(item->TransFactorBefore.GetValue(), 1.0);
    EXPECT_EQ(item->GetTransFactorAfter().GetValue(), 1.0);
  }
  EXPECT_EQ(count, 4);
  EXPECT_EQ(p.ColorAt(0.25), red);
  EXPECT_EQ(p.ColorAt(0.75), 0x00FF00u);
  EXPECT_EQ(p.ColorAt(1), black);  // cyclic
  std::string v3 = File20({});
  v3.replace(v3.find("<Version>2.0"), 12, "<Version>3.0");
  Write("b.cp1", v3);
  ASSERT_TRUE(p.LoadFromFile(Path("b.cp1"), error)) << error;
  EXPECT_FALSE(p.Cyclic);
  EXPECT_EQ(p.GetFirstItem()->NextColorPalette1DItem->GetDPosition(), 1.0);
  // An unknown version reads as 2.0; the box comes for the token's version and
  // again for the element's text.
  v3.replace(v3.find("<Version>3.0"), 12, "<Version>4.0");
  Write("c.cp1", v3);
  RecordingSink sink;
  ASSERT_TRUE(p.LoadFromFile(Path("c.cp1"), error)) << error;
  ASSERT_EQ(sink.messages().size(), 2u);
  for (const auto& m : sink.messages())
    EXPECT_NE(m.text.find("\"version == \"1.0\" || version == \"2.0\" || version == \"3.0\"\""), std::string::npos);
}

TEST_F(ColorPalette1DFile, ReadsForm10) {
  // Form 1.0 has plain colour elements instead of the nested items, and neither transparency nor
  // Cyclic. The factors come out as 1 and Cyclic as false, though p starts cyclic.
  Write("a.cp1", header +
                     "<UnitColorPalette1D>\r\n  <Version>1.0</Version>\r\n  <ColorPalette1D>\r\n"
                     "    <BeginColor>00FF00</BeginColor>\r\n"
                     "    <ColorPalette1DItem>\r\n      <Position>0.5</Position>\r\n"
                     "      <ColorBefore>0000FF</ColorBefore>\r\n      <UseColorAfter />\r\n"
                     "      <ColorAfter>FF0000</ColorAfter>\r\n    </ColorPalette1DItem>\r\n"
                     "    <EndColor>FFFFFF</EndColor>\r\n  </ColorPalette1D>\r\n</UnitColorPalette1D>\r\n");
  TColorPalette1D p(true, black, black);
  std::string error;
  ASSERT_TRUE(p.LoadFromFile(Path("a.cp1"), error)) << error;
  EXPECT_FALSE(p.Cyclic);
  EXPECT_EQ(p.ColorAt(0), 0x00FF00u);
  EXPECT_EQ(p.ColorAt(1), white);
  const TColorPalette1DItem* mid = p.GetFirstItem()->NextColorPalette1DItem;
  EXPECT_TRUE(mid->UseColorAfter);
  EXPECT_EQ(mid->ColorBefore, red);
  EXPECT_EQ(mid->ColorAfter, blue);
  EXPECT_EQ(mid->TransFactorBefore.GetUnit(), EHPerc);
  EXPECT_EQ(mid->TransFactorAfter.GetValue(), 1.0);
}

TEST_F(ColorPalette1DFile, FailedReadsLeaveThePaletteAsItWas) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // empty: only that it fails
  };
  // The first stop is valid and the second is broken, so the read fails after part of the chain
  // has been parsed, when a half-built result could reach the palette.
  std::string badColour = File20({{"0.3", "0000FF"}, {"0.6", "00GG00"}});
  std::string badTrans = File20({{"0.3", "0000FF"}, {"0.6", "00FF00"}});
  // The search starts at the second stop's position 0.6, so that its factor is changed and not the
  // first stop's; 16 is the length of the text replaced.
  badTrans.replace(badTrans.find("<TransFactor>0.5", badTrans.find("0.6")), 16, "<TransFactor>1.5");
  const Case cases[] = {
      {"second middle item out of range", File20({{"0.3", "0000FF"}, {"1.2", "00FF00"}}),
       "In Position: Value must be less than 1. At line 35, column 17."},
      {"colour not hexadecimal", badColour, "In Color: Invalid Hexdecimal value: \"00GG00\". At line 38, column 18."},
      {"transparency above 1", badTrans, "In TransFactor: Value must be no more than 1. At line 39, column 24."},
      {"positions not increasing", File20({{"0.6", "0000FF"}, {"0.3", "00FF00"}}),
       "In Position: Value must be more than the position before it. At line 35, column 17."},
      {"grammar error", header + "<UnitColorPalette1D>\r\n  <Version>2.0</Version>\r\n</UnitColorPalette1D>\r\n",
       "unexpected end of element \"UnitColorPalette1D\", expect begin of element \"ColorPalette1D\", at line 6, "
       "column 21."},
      {"tokenizer error", header + "<UnitColorPalette1D>\r\n  <Version>2.0</Version", ""},
      {"empty file", "", ""},
      {"larger than any palette", std::string(paletteFileMaxBytes + 1, ' '),
       "cannot open file: it holds 16777217 bytes, more than the 16777216 bytes that a file of this kind may hold."},
  };
  for (const Case& c : cases) {
    TColorPalette1D p = RedBlue();
    TColorPalette1D shared(true, white, white);
    // Shares p's chain, so damage to the chain itself would show here too, and a swapped chain
    // would break the equality.
    shared = p;
    TColorPalette1DItem* begin = p.GetFirstItem();
    TColorPalette1DItem* mid = begin->NextColorPalette1DItem;
    Write("bad.cp1", c.text);
    std::string error;
    RecordingSink sink;
    EXPECT_FALSE(p.LoadFromFile(Path("bad.cp1"), error)) << c.what;
    if (!c.error.empty()) EXPECT_EQ(error, c.error) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(p.GetFirstItem(), begin) << c.what;
    EXPECT_EQ(begin->NextColorPalette1DItem, mid) << c.what;
    EXPECT_EQ(mid->NextColorPalette1DItem->GetDPosition(), 1.0) << c.what;
    EXPECT_EQ(p.ColorAt(0.75), 0xFF7F7Fu) << c.what;
    EXPECT_FALSE(p.Cyclic) << c.what;
    EXPECT_TRUE(shared == p) << c.what;
  }
  std::string error;
  TColorPalette1D p = RedBlue();
  EXPECT_FALSE(p.LoadFromFile(Path("missing.cp1"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(p.ColorAt(0.5), red);
}

TEST_F(ColorPalette1DFile, ASuccessfulReadReachesPalettesSharingTheChain) {
  TColorPalette1D p(false, black, white);
  TColorPalette1D shared(true, red, red);
  shared = p;
  Write("a.cp1", File20({{"0.5", "0000FF"}}));
  std::string error;
  // The new content goes into the chain that both palettes share, instead of giving p another
  // chain, so shared follows without being read itself.
  ASSERT_TRUE(p.LoadFromFile(Path("a.cp1"), error)) << error;
  EXPECT_TRUE(shared == p);
  EXPECT_EQ(shared.ColorAt(0.5), red);
}

TEST_F(ColorPalette1DFile, SaveFailureShowsItsBox) {
  RecordingSink sink;
  TColorPalette1D p(false, black, white);
  EXPECT_FALSE(p.SaveToFile(Path("no/such/folder/a.cp1")));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
  EXPECT_EQ(sink.messages()[0].text.rfind("Cannot save Color Palette File: ", 0), 0u);
}

TEST(ColorPalette1DGrammar, DTDTexts) {
  TDTDCompound* g10 = BuildColorPalette1DFileDTD10();
  TDTDCompound* g20 = BuildColorPalette1DFileDTD20();
  EXPECT_EQ(g10, ColorPalette1DFileDTD10);
  EXPECT_EQ(g20, ColorPalette1DFileDTD20);
  auto line = [](const std::string& name, const std::string& content) {
    return "  <!ELEMENT " + name + "\t " + content + ">\r\n";
  };
  const std::string text10 =
      line("UnitColorPalette1D", "(Version,ColorPalette1D)") + line("Version", "(#PCDATA)") +
      line("ColorPalette1D", "(BeginColor,ColorPalette1DItem*,EndColor)") + line("BeginColor", "(#PCDATA)") +
      line("ColorPalette1DItem", "(Position,ColorBefore,UseColorAfter?,ColorAfter)") + line("Position", "(#PCDATA)") +
      line("ColorBefore", "(#PCDATA)") + line("UseColorAfter", "EMPTY") + line("ColorAfter", "(#PCDATA)") +
      line("EndColor", "(#PCDATA)");
  // Each element is declared once, where it is first met: SuperColorItem is used on both sides but
  // stands only under the first.
  const std::string text20 =
      line("UnitColorPalette1D", "(Version,ColorPalette1D)") + line("Version", "(#PCDATA)") +
      line("ColorPalette1D", "(Cyclic?,SuperColorItemBefore,ColorPalette1DItem*,SuperColorItemAfter)") +
      line("Cyclic", "EMPTY") + line("SuperColorItemBefore", "(SuperColorItem)") +
      line("SuperColorItem", "(Color,TransFactor?,SuperFactor,SuperAnchorColor)") + line("Color", "(#PCDATA)") +
      line("TransFactor", "(#PCDATA)") + line("SuperFactor", "(#PCDATA)") + line("SuperAnchorColor", "(#PCDATA)") +
      line("ColorPalette1DItem", "(Position,SuperColorItemBefore,UseColorAfter?,SuperColorItemAfter)") +
      line("Position", "(#PCDATA)") + line("UseColorAfter", "EMPTY") + line("SuperColorItemAfter", "(SuperColorItem)");
  EXPECT_EQ(g10->GetDTDText(), text10);
  EXPECT_EQ(g20->GetDTDText(), text20);
  // GetDTDText marks the elements it has written, so a second call gives nothing until
  // ClearWritten.
  EXPECT_EQ(g20->GetDTDText(), "");
  // The files written at start-up hold the same texts, whatever was written before.
  const auto files = ColorPalette1DDTDFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].first, "colorPalette1D10.dtd");
  EXPECT_EQ(files[0].second, text10);
  EXPECT_EQ(files[1].first, "colorPalette1D20.dtd");
  EXPECT_EQ(files[1].second, text20);
  // Resets the marks on the two global grammars, so that later calls get the full texts again.
  g10->ClearWritten();
  g20->ClearWritten();
}

TEST_F(ColorPalette1DFile, LongChainsRoundTrip) {
  std::vector<std::pair<std::string, std::string>> middle;
  constexpr int count = 2000;
  // Positions are written as fractions such as 1/2001, with 2001 as divisor so that the last stop,
  // 2000/2001, stays below 1. Odd stops are red and even ones blue.
  for (int i = 1; i <= count; ++i)
    middle.emplace_back(std::to_string(i) + "/" + std::to_string(count + 1), i % 2 ? "0000FF" : "FF0000");
  Write("long.cp1", File20(middle));
  TColorPalette1D p(false, black, white);
  std::string error;
  ASSERT_TRUE(p.LoadFromFile(Path("long.cp1"), error)) << error;
  EXPECT_EQ(p.ColorAt(1.0 / (count + 1)), red);
  EXPECT_EQ(p.ColorAt(2.0 / (count + 1)), blue);
  EXPECT_EQ(p.ColorAt(1), white);
  TColorPalette1D copy(p);
  EXPECT_EQ(copy.ColorAt(0.5), p.ColorAt(0.5));
  ASSERT_TRUE(copy.SaveToFile(Path("copy.cp1")));
  TColorPalette1D again(false, black, white);
  ASSERT_TRUE(again.LoadFromFile(Path("copy.cp1"), error)) << error;
  ASSERT_TRUE(again.SaveToFile(Path("again.cp1")));
  EXPECT_EQ(Read("again.cp1"), Read("copy.cp1"));
}

// Positions at the edges of their domain, and neighbours closer than the
// stored digits tell apart: each palette reads, saves, reads again into
// positions that still rise, and saves to the same bytes. Where a position's
// text is given, it is the one the first save writes.
TEST_F(ColorPalette1DFile, PositionsAtTheEdgesAndCloseNeighboursSaveAsTextsThatReadBackRising) {
  struct Case {
    std::vector<std::string> positions;  // as the file holds them
    std::vector<std::string> saved;      // what the first save writes; empty: not checked
  };
  // Fourteen decimals are written where they keep the order and the domain. 0.123456789012341
  // becomes 0.12345678901234; its neighbour would come out the same, so it keeps a fifteenth.
  // 0.1234567890123499 would round to 0.12345678901235, past the next stop, so it keeps its
  // digits. 0.999999999999999 would round to 1, where the end lies.
  const Case cases[] = {
      {{"0.999999999999999"}, {"0.999999999999999"}},
      {{"99.99999999999999^W%"}, {"99.99999999999999^W%"}},
      {{"4.9406564584124654E-324"}, {"4.94065645841247E-324"}},
      {{"0.123456789012341", "0.123456789012342"}, {"0.12345678901234", "0.123456789012342"}},
      {{"0.123456789012341^W%", "0.123456789012342^W%"}, {}},
      // The first's stored digits round up past the second.
      {{"0.1234567890123499", "0.12345678901234995", "0.5"}, {"0.1234567890123499", "0.12345678901235", "0.5"}},
      {{"0.5", "0.5000000000000001", "0.9999999999999999"}, {"0.5", "0.5000000000000001", "0.9999999999999999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.positions.front());
    std::vector<std::pair<std::string, std::string>> middle;
    for (const std::string& position : c.positions) middle.emplace_back(position, "0000FF");
    Write("edges.cp1", File20(middle));
    TColorPalette1D p(false, black, white);
    std::string error;
    ASSERT_TRUE(p.LoadFromFile(Path("edges.cp1"), error)) << error;
    std::string texts[2];
    // The second round saves what the first one read back, since p takes over back at the end;
    // equal texts show that rounding has settled after one save.
    for (std::string& text : texts) {
      ASSERT_TRUE(p.SaveToFile(Path("saved.cp1")));
      text = Read("saved.cp1");
      TColorPalette1D back(false, black, white);
      ASSERT_TRUE(back.LoadFromFile(Path("saved.cp1"), error)) << error << "\n" << text;
      int count = 0;
      for (const TColorPalette1DItem* item = back.GetFirstItem(); item->NextColorPalette1DItem;
           item = item->NextColorPalette1DItem, ++count)
        EXPECT_GT(item->NextColorPalette1DItem->GetDPosition(), item->GetDPosition());
      // The loop counts links, not items: begin, n stops and end make n + 1 of them.
      EXPECT_EQ(count, static_cast<int>(c.positions.size()) + 1);
      p = back;
    }
    EXPECT_EQ(texts[1], texts[0]);
    std::size_t at = 0;
    for (const std::string& saved : c.saved) {
      at = texts[0].find("<Position>", at);
      ASSERT_NE(at, std::string::npos);
      at += std::string("<Position>").size();
      EXPECT_EQ(texts[0].substr(at, texts[0].find('<', at) - at), saved);
    }
  }
}
