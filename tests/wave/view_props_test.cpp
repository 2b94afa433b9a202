// The wave-view and volume-diagram settings: defaults, their XML elements in
// every stored model, comparison, fading and the palette they hold.
#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/Files/dtditem.h"
#include "tests/support/recording_sink.h"
#include "tests/wave/xml_read.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"

namespace {

// Tests how the two settings types are stored, compared and faded. Most XML tests follow one path:
// settings are written with ToXML, the text is set into a small test file, TreeOf parses it
// against a grammar, and ReadXML takes the first child of the root and fills a settings object.
// The helpers supply the expected text, grammars for current and older files, and settings that
// differ from the defaults, so that a member the reader misses shows up. The remaining tests work
// on settings in memory: equality, fading, which changes call for a recompute, and palettes whose
// items several holders share.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  // Lines end in CR LF, the last one included, because the result is compared character by
  // character with written XML.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Grammars of test files holding one settings element.
TDTDCompound* WaveFileGrammar() {
  // Built on the first call and kept for the rest of the run, so the trees of several tests can
  // use the same grammar without owning it.
  static TDTDCompound* g = new TDTDCompound("Test", ViewWaveDTD());
  return g;
}
TDTDCompound* OldWaveFileGrammar() {
  static TDTDCompound* g = new TDTDCompound("Test", ViewWaveDTDOld());
  return g;
}
TDTDCompound* VolumeFileGrammar() {
  static TDTDCompound* g = new TDTDCompound("Test", BuildViewVolumeDTDNew());
  return g;
}
TDTDCompound* OldVolumeFileGrammar() {
  static TDTDCompound* g = new TDTDCompound("Test", BuildViewVolumeDTDOld());
  return g;
}

// Gives the settings values unlike those the defaults write, for example 3 instead of 15 for
// ValuesPerPixel. The round trip relies on this: it reads one set over the other, so a member that
// is not read keeps a wrong value. A new setting needs a differing value here too.
TWaveViewProps ChangedWaveProps() {
  TWaveViewProps p;
  p.DrawLinePixel = 1;
  p.DrawDist = 1;
  p.ValuesPerPixel = 3;
  p.UseGridHorLines = true;
  p.UseGridVertLines = false;
  p.GridHorLinesColor = 0x010203;
  p.GridVertLinesColor = 0x040506;
  p.CursorColor = 0x80000005;  // a system colour: eight digits
  p.Strength = 0.25;
  p.BackgroundColor = 0x111111;
  p.SingleColor = 0x222222;
  p.DrawSingle = false;
  p.LeftColor = 0x333333;
  p.RightColor = 0x444444;
  p.Front = 2;
  p.DrawEnvelope = true;
  p.EnvelopeStrength = 0.75;
  p.EnvelopeName = unitUnitWave("Wave 7");
  p.SlopeLine = true;
  p.SlopeLineColor = 0x555555;
  p.SlopeGrid = true;
  p.SlopeGridColor = 0x666666;
  p.SlopeNodes = false;
  p.SlopeAnchors = false;
  return p;
}

// The counterpart for the volume diagram, again away from the written defaults: 640 columns
// instead of 500, 80 rows instead of 50. UseColorPalette1D is on here and off in the defaults,
// which the round trip uses to tell the two sets apart.
TVoldViewProps ChangedVolumeProps() {
  TVoldViewProps p;
  p.XResolution = 640;
  p.YResolution = 80;
  // The limits are periods in seconds: 1e-4 stands for 10 kHz and 0.01 for 100 Hz, against the
  // default range of 20 kHz to 20 Hz.
  p.TimeTop = 1e-4;
  p.TimeBottom = 0.01;
  p.YWidth = 2.5;
  p.YScale = 2;
  p.DrawSingle = false;
  p.Sensitivity = 3;
  p.Strength = 0.75;
  p.BackgroundColor = 0x101010;
  p.SingleColor = 0x202020;
  p.LeftColor = 0x303030;
  p.RightColor = 0x404040;
  p.CursorColor = 0x505050;
  p.UseColorPalette1D = true;
  p.ColorPalette1D = TColorPalette1D(true, 0x0000FF, 0x00FF00);
  // A third colour at a quarter of the range, so the round trip also covers a palette with an item
  // between its two ends.
  p.ColorPalette1D.GetFirstItem()->AddItem(PalettePosition(0.25, EHNone), 0xABCDEF, PaletteTransFactor(1, EHPerc));
  return p;
}

}  // namespace

TEST(ViewSettingsXml, DefaultsWriteTheListsOfTheirParts) {
  // ToXML hands over a new element that the caller must delete, hence the unique_ptr.
  std::unique_ptr<TXMLComplexElement> wave(TWaveViewProps().ToXML());
  // Switches that are on appear as empty elements and those that are off are absent: there is no
  // UseGridHorLines, DrawEnvelope, SlopeLine or SlopeGrid here. The order of the elements is part
  // of the expectation, as the texts are compared whole.
  EXPECT_EQ(ElementText(wave.get()), Lines({"<ViewWave>",
                                            "  <DrawLines />",
                                            "  <DistPeriod />",
                                            "  <ValuesPerPixel>15</ValuesPerPixel>",
                                            "  <UseGridVertLines />",
                                            "  <GridHorLinesColor>808080</GridHorLinesColor>",
                                            "  <GridVertLinesColor>808080</GridVertLinesColor>",
                                            "  <CursorColor>FF00FF</CursorColor>",
                                            "  <Strength>1</Strength>",
                                            "  <SingleColor>000000</SingleColor>",
                                            "  <BackgroundColor>FFFFFF</BackgroundColor>",
                                            "  <LeftColor>0000FF</LeftColor>",
                                            "  <RightColor>808000</RightColor>",
                                            "  <FrontNone />",
                                            "  <DrawSingle />",
                                            "  <UserDraw>",
                                            "    <SlopeLineColor>FF4040</SlopeLineColor>",
                                            "    <SlopeGridColor>FF8080</SlopeGridColor>",
                                            "    <SlopeNodes />",
                                            "    <SlopeAnchors />",
                                            "  </UserDraw>",
                                            "</ViewWave>"}));
  // The time limits are written as frequencies although the members hold seconds: 5e-05 s becomes
  // 20 kHz and 0.05 s becomes 20 Hz. The palette is written even though UseColorPalette1D is off
  // and has no element.
  std::unique_ptr<TXMLComplexElement> volume(TVoldViewProps().ToXML());
  EXPECT_EQ(ElementText(volume.get()), Lines({"<ViewVolume>",
                                              "  <TimeTop>20^Wkhz</TimeTop>",
                                              "  <TimeBottom>20^Whz</TimeBottom>",
                                              "  <XResolution>500</XResolution>",
                                              "  <YResolution>50</YResolution>",
                                              "  <YWidth>1</YWidth>",
                                              "  <YLog />",
                                              "  <SensNormal />",
                                              "  <Strength>1.3</Strength>",
                                              "  <SingleColor>FFFFFF</SingleColor>",
                                              "  <BackgroundColor>000000</BackgroundColor>",
                                              "  <LeftColor>0000FF</LeftColor>",
                                              "  <RightColor>808000</RightColor>",
                                              "  <CursorColor>FF00FF</CursorColor>",
                                              "  <ColorPalette1D>",
                                              "    <SuperColorItemBefore>",
                                              "      <SuperColorItem>",
                                              "        <Color>000000</Color>",
                                              "        <TransFactor>1</TransFactor>",
                                              "        <SuperFactor>1</SuperFactor>",
                                              "        <SuperAnchorColor>000000</SuperAnchorColor>",
                                              "      </SuperColorItem>",
                                              "    </SuperColorItemBefore>",
                                              "    <SuperColorItemAfter>",
                                              "      <SuperColorItem>",
                                              "        <Color>FFFFFF</Color>",
                                              "        <TransFactor>1</TransFactor>",
                                              "        <SuperFactor>1</SuperFactor>",
                                              "        <SuperAnchorColor>000000</SuperAnchorColor>",
                                              "      </SuperColorItem>",
                                              "    </SuperColorItemAfter>",
                                              "  </ColorPalette1D>",
                                              "  <DrawSingle />",
                                              "</ViewVolume>"}));
}

TEST(ViewSettingsXml, RoundTripsThroughTheGrammarsGiveEqualSettings) {
  for (const TWaveViewProps& written : {TWaveViewProps(), ChangedWaveProps()}) {
    TreeOf tree(TestFileText(written.ToXML()), WaveFileGrammar());
    // A failed parse leaves no root, so the test must stop here, before GetFirstChild is called on
    // it.
    ASSERT_NE(tree.root, nullptr) << tree.error;
    // Read into the other settings: every member comes from the file, but the
    // reference's name and strength stay when the file has no DrawEnvelope.
    TWaveViewProps back = written.DrawEnvelope ? TWaveViewProps() : ChangedWaveProps();
    // In the pass with the defaults no DrawEnvelope is written, so back would keep "Wave 7" and
    // 0.75 from the changed settings and the comparison below would fail.
    back.EnvelopeName = written.EnvelopeName;
    back.EnvelopeStrength = written.EnvelopeStrength;
    std::string error;
    std::int32_t line = 0, column = 0;
    ASSERT_TRUE(back.ReadXML(tree.root->GetFirstChild(), error, line, column)) << error;
    // Both operators are called, so that neither can drift away from the other when a member is
    // added to the comparison.
    EXPECT_TRUE(back == written);
    EXPECT_FALSE(back != written);
  }
  for (const TVoldViewProps& written : {TVoldViewProps(), ChangedVolumeProps()}) {
    const std::string text = TestFileText(written.ToXML());
    TreeOf tree(text, VolumeFileGrammar());
    ASSERT_NE(tree.root, nullptr) << tree.error;
    // The starting values come from the opposite set: the changed settings are read over the
    // defaults, and the defaults over the changed settings.
    TVoldViewProps back = written.UseColorPalette1D ? TVoldViewProps() : ChangedVolumeProps();
    std::string error;
    std::int32_t line = 0, column = 0;
    ASSERT_TRUE(back.ReadXML(tree.root->GetFirstChild(), error, line, column)) << error;
    // Palettes compare by identity: the palette read is the settings' own.
    EXPECT_FALSE(back == written);
    // As the operator cannot find a palette read from a file equal to the written one, the
    // contents are compared through the text they produce.
    EXPECT_EQ(TestFileText(back.ToXML()), text);
    // Assignment makes back share the written palette's items, so the comparison that follows
    // depends on the other members alone.
    back.ColorPalette1D = written.ColorPalette1D;
    EXPECT_TRUE(back == written);
  }
}

TEST(ViewSettingsXml, OlderFilesLeaveWhatTheyLackAsItWas) {
  // A ViewWave of a file of 8.0 or 9.2: one grid, no slope settings.
  TreeOf wave(FileTextOf("Test", Lines({"  <ViewWave>", "    <DrawPixels />", "    <DistRandom />",
                                        "    <ValuesPerPixel>7</ValuesPerPixel>", "    <UseGrid />",
                                        "    <GridColor>FF0000</GridColor>", "    <CursorColor>00FF00</CursorColor>",
                                        "    <Strength>0.5</Strength>", "    <SingleColor>101010</SingleColor>",
                                        "    <BackgroundColor>202020</BackgroundColor>",
                                        "    <LeftColor>303030</LeftColor>", "    <RightColor>404040</RightColor>",
                                        "    <FrontRight />", "    <DrawJoined />", "  </ViewWave>"})),
              OldWaveFileGrammar());
  ASSERT_NE(wave.root, nullptr) << wave.error;
  TWaveViewProps p;
  // These values differ from the defaults, where SlopeLine is off and SlopeNodes on. A reader that
  // first reset the settings would therefore be caught by the slope checks below.
  p.UseGridHorLines = true;
  p.SlopeLine = true;
  p.SlopeNodes = false;
  p.SlopeLineColor = 0x123456;
  p.DrawEnvelope = true;
  p.EnvelopeName = unitUnitWave("Behind");
  p.EnvelopeStrength = 0.9;
  std::string error;
  std::int32_t line = 0, column = 0;
  ASSERT_TRUE(p.ReadXML(wave.root->GetFirstChild(), error, line, column)) << error;
  // The old file's choices arrive as numbers or flags: DrawPixels gives 1, DistRandom gives 1,
  // FrontRight gives 2, and DrawJoined clears DrawSingle.
  EXPECT_EQ(p.DrawLinePixel, 1);
  EXPECT_EQ(p.DrawDist, 1);
  EXPECT_EQ(p.ValuesPerPixel.GetValue(), 7);
  // The single grid of the old file becomes the vertical one: UseGrid turns on UseGridVertLines
  // and GridColor supplies its colour. The horizontal grid ends up off although it was on before
  // the read.
  EXPECT_FALSE(p.UseGridHorLines);
  EXPECT_TRUE(p.UseGridVertLines);
  EXPECT_EQ(p.GridVertLinesColor, 0xFF0000u);
  EXPECT_EQ(p.GridHorLinesColor, 0x808080u);
  EXPECT_EQ(p.Front, 2);
  EXPECT_FALSE(p.DrawSingle);
  EXPECT_EQ(p.RightColor, 0x404040u);
  // No DrawEnvelope turns the reference off and keeps its name and strength.
  EXPECT_FALSE(p.DrawEnvelope);
  EXPECT_EQ(p.EnvelopeName.GetText(), "Behind");
  EXPECT_EQ(p.EnvelopeStrength.GetValue(), 0.9);
  // The old grammar has no slope settings, so these keep what was set before the read, unlike the
  // switches for the horizontal grid and the reference.
  EXPECT_TRUE(p.SlopeLine);
  EXPECT_FALSE(p.SlopeNodes);
  EXPECT_EQ(p.SlopeLineColor, 0x123456u);

  // A ViewVolume of a file of 8.0 holds its palette in the first form.
  std::string volumeLines = Lines({"  <ViewVolume>",
                                   "    <TimeTop>10^Wkhz</TimeTop>",
                                   "    <TimeBottom>50^Whz</TimeBottom>",
                                   "    <XResolution>300</XResolution>",
                                   "    <YResolution>40</YResolution>",
                                   "    <YWidth>1</YWidth>",
                                   "    <YLinFreq />",
                                   "    <SensHigh />",
                                   "    <Strength>2</Strength>",
                                   "    <SingleColor>FFFFFF</SingleColor>",
                                   "    <BackgroundColor>000000</BackgroundColor>",
                                   "    <LeftColor>0000FF</LeftColor>",
                                   "    <RightColor>808000</RightColor>",
                                   "    <CursorColor>FF00FF</CursorColor>",
                                   "    <UseColorPalette1D />",
                                   "    <ColorPalette1D>",
                                   "      <BeginColor>00FF00</BeginColor>",
                                   "      <ColorPalette1DItem>",
                                   "        <Position>0.5</Position>",
                                   "        <ColorBefore>0000FF</ColorBefore>",
                                   "        <ColorAfter>0000FF</ColorAfter>",
                                   "      </ColorPalette1DItem>",
                                   "      <EndColor>FFFFFF</EndColor>",
                                   "    </ColorPalette1D>",
                                   "    <DrawSingle />",
                                   "  </ViewVolume>"});
  // Needs the old grammar, as this text holds BeginColor, ColorPalette1DItem and EndColor where
  // the current form has SuperColorItemBefore and SuperColorItemAfter.
  TreeOf volume(FileTextOf("Test", volumeLines), OldVolumeFileGrammar());
  ASSERT_NE(volume.root, nullptr) << volume.error;
  TVoldViewProps v;
  ASSERT_TRUE(v.ReadXML(volume.root->GetFirstChild(), error, line, column)) << error;
  // YLinFreq is read as scale 0 and SensHigh as sensitivity 2.
  EXPECT_EQ(v.YScale, 0);
  EXPECT_EQ(v.Sensitivity, 2);
  EXPECT_EQ(v.XResolution.GetValue(), 300);
  // 10 kHz in the file is a period of 1/10000 s, which is 1e-4.
  EXPECT_DOUBLE_EQ(v.TimeTop.GetValue(), 1e-4);
  EXPECT_TRUE(v.UseColorPalette1D);
  // The first form is converted on reading: BeginColor ends up at position 0, the item at 0.5 and
  // EndColor at 1. The item has the same colour before and after its position, so the colour at
  // exactly 0.5 is unambiguous.
  EXPECT_EQ(v.ColorPalette1D.ColorAt(0), 0x00FF00u);
  EXPECT_EQ(v.ColorPalette1D.ColorAt(0.5), 0x0000FFu);
  EXPECT_EQ(v.ColorPalette1D.ColorAt(1), 0xFFFFFFu);
}

TEST(ViewSettingsXml, ABadValueOrColourNamesItsFieldAndKeepsWhatWasRead) {
  RecordingSink sink;
  // A case replaces one text in the written defaults and states how the message must start and
  // which line it must name.
  struct Case {
    bool volume;
    const char* from;
    const char* to;
    const char* error;  // the message starts so
    int line;           // of the element that failed (the file's root is on line 4)
  };
  const Case cases[] = {
      {false, "<ValuesPerPixel>15<", "<ValuesPerPixel>x<", "In ValuesPerPixel: ", 8},
      {false, "<Strength>1<", "<Strength>-1<", "In Strength: ", 13},
      {false, "<GridHorLinesColor>808080<", "<GridHorLinesColor>GG<",
       "In GridHorLinesColor: Invalid Hexdecimal value: \"GG\".", 10},
      {false, "<SingleColor>000000<", "<SingleColor>GG<", "In SingleColor: Invalid Hexdecimal value: \"GG\".", 14},
      {false, "<SlopeGridColor>FF8080<", "<SlopeGridColor>0x1<",
       "In SlopeGridColor: Invalid Hexdecimal value: \"0x1\".", 22},
      {true, "<TimeTop>20^Wkhz<", "<TimeTop>x<", "In TimeTop: ", 6},
      {true, "<TimeBottom>20^Whz<", "<TimeBottom>0<", "In Timebottom: ", 7},
      {true, "<XResolution>500<", "<XResolution>0<", "In XResolution: ", 8},
      {true, "<YResolution>50<", "<YResolution>many<", "In YResolution: ", 9},
      {true, "<YWidth>1<", "<YWidth>-2<", "In YWidth: ", 10},
      {true, "<Strength>1.3<", "<Strength>q<", "In Strength: ", 13},
      {true, "<SingleColor>FFFFFF<", "<SingleColor>GG<", "In SingleColor: Invalid Hexdecimal value: \"GG\".", 14},
      {true, "<BackgroundColor>000000<", "<BackgroundColor>GG<",
       "In BackgroundColor: Invalid Hexdecimal value: \"GG\".", 15},
      {true, "<LeftColor>0000FF<", "<LeftColor>GG<", "In LeftColor: Invalid Hexdecimal value: \"GG\".", 16},
      {true, "<RightColor>808000<", "<RightColor>GG<", "In RightColor: Invalid Hexdecimal value: \"GG\".", 17},
      {true, "<CursorColor>FF00FF<", "<CursorColor>GG<", "In CursorColor: Invalid Hexdecimal value: \"GG\".", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::unique_ptr<TXMLComplexElement> defaults(c.volume ? TVoldViewProps().ToXML() : TWaveViewProps().ToXML());
    // The defaults written, with one text spoiled.
    std::string lines;
    defaults->WriteXML(lines, 1);
    // The search text includes the opening tag and the "<" after the value, so it pins one element
    // and its whole value. A bare 808080 would also match the other grid colour.
    const std::size_t at = lines.find(c.from);
    // If the defaults change and the text is no longer found, the test stops with the case's
    // trace; replace would throw on npos.
    ASSERT_NE(at, std::string::npos);
    lines.replace(at, std::string(c.from).size(), c.to);
    TreeOf tree(FileTextOf("Test", lines), c.volume ? VolumeFileGrammar() : WaveFileGrammar());
    // The spoiled text must still parse: the grammar accepts the element, and it is ReadXML that
    // has to refuse the value.
    ASSERT_NE(tree.root, nullptr) << tree.error;
    std::string error;
    std::int32_t line = 0, column = 0;
    if (c.volume) {
      // Starting from the changed settings, where TimeTop is 1e-4, makes the 5e-05 read from the
      // file recognisable.
      TVoldViewProps v = ChangedVolumeProps();
      EXPECT_FALSE(v.ReadXML(tree.root->GetFirstChild(), error, line, column));
      // The first value was read before any of the failures.
      if (std::string(c.from) != "<TimeTop>20^Wkhz<") EXPECT_DOUBLE_EQ(v.TimeTop.GetValue(), 5e-05);
    } else {
      TWaveViewProps w = ChangedWaveProps();
      EXPECT_FALSE(w.ReadXML(tree.root->GetFirstChild(), error, line, column));
      // DrawLinePixel was 1 before the read. DrawLines, the first element, sets it to 0, and no
      // wave case spoils a line before it, so the value must survive the later failure.
      EXPECT_EQ(w.DrawLinePixel, 0);
    }
    // Only the beginning is compared, so the cases for numbers fix the field name and leave the
    // rest of the wording free.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    EXPECT_EQ(line, c.line);
  }
  // The failures are reported through the return value, the error text and the position; nothing
  // may reach the message sink as well.
  EXPECT_TRUE(sink.messages().empty());
}

TEST(ViewSettings, CompareByNumbersAndNamesAndFadeTheirColours) {
  TWaveViewProps a, b;
  b.Strength = unitValue(GHDFactor, 1.0, EHPerc, VDAllValues);  // the same number in another unit
  // The blanks around this name must not count: it has to equal the plain "Wave 2" set on the
  // other object.
  b.EnvelopeName = unitUnitWave(" Wave 2 ");
  a.EnvelopeName.Name = "Wave 2";
  EXPECT_TRUE(a == b);
  // A single differing switch is enough to make the settings unequal.
  b.SlopeAnchors = false;
  EXPECT_TRUE(a != b);

  TWaveViewProps faded = ChangedWaveProps();
  // The second argument is the share of the old colour that remains: 0 gives the target colour, 1
  // leaves the colour as it was.
  faded.FadeColors(0x0000FF, 0);
  for (TColor c : {faded.BackgroundColor, faded.SingleColor, faded.LeftColor, faded.RightColor, faded.CursorColor,
                   faded.GridHorLinesColor, faded.GridVertLinesColor})
    EXPECT_EQ(c, 0x0000FFu);
  // The slope colours are not faded, even at 0, where the seven colours above are replaced
  // completely.
  EXPECT_EQ(faded.SlopeLineColor, 0x555555u);
  EXPECT_EQ(faded.SlopeGridColor, 0x666666u);
  TWaveViewProps same = ChangedWaveProps();
  // Replaces the system colour 0x80000005 of the changed settings, so the check that a factor of 1
  // changes nothing deals with plain colour numbers only.
  same.CursorColor = 0x050505;
  TWaveViewProps unchanged = same;
  same.FadeColors(0x0000FF, 1);
  EXPECT_TRUE(same == unchanged);

  TVoldViewProps v;
  // Halfway from black to white is 127.5 per channel, which is cut to 127, or 7F. White stays
  // white, and the palette's black end fades like the background.
  v.FadeColors(0xFFFFFF, 0.5);
  EXPECT_EQ(v.BackgroundColor, 0x7F7F7Fu);
  EXPECT_EQ(v.SingleColor, 0xFFFFFFu);
  EXPECT_EQ(v.ColorPalette1D.ColorAt(0), 0x7F7F7Fu);
}

TEST(ViewSettings, OnlyTheGeometryOfTheDiagramNeedsARecompute) {
  struct Case {
    const char* change;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(TVoldViewProps&);
    bool recompute;
  };
  // The cases with true change the scale, the time range, the size or the width. The others change
  // how the result is shown: a limit's unit without its value, the sensitivity, the strength,
  // colours, the palette or joined drawing.
  const Case cases[] = {
      {"scale", [](TVoldViewProps& p) { p.YScale = 0; }, true},
      {"top", [](TVoldViewProps& p) { p.TimeTop = 1e-4; }, true},
      {"bottom", [](TVoldViewProps& p) { p.TimeBottom = 0.01; }, true},
      {"columns", [](TVoldViewProps& p) { p.XResolution = 100; }, true},
      {"rows", [](TVoldViewProps& p) { p.YResolution = 10; }, true},
      {"width", [](TVoldViewProps& p) { p.YWidth = 2; }, true},
      {"unit only", [](TVoldViewProps& p) { p.TimeTop.SetUnit(EHHZ); }, false},
      {"sensitivity", [](TVoldViewProps& p) { p.Sensitivity = 3; }, false},
      {"strength", [](TVoldViewProps& p) { p.Strength = 3; }, false},
      {"colour", [](TVoldViewProps& p) { p.SingleColor = 1; }, false},
      {"palette", [](TVoldViewProps& p) { p.ColorPalette1D = TColorPalette1D(true, 1, 2); }, false},
      {"joined", [](TVoldViewProps& p) { p.DrawSingle = false; }, false},
  };
  for (const Case& c : cases) {
    TVoldViewProps old;
    // A fresh copy for each case keeps the changes apart, so the answer belongs to that one
    // change.
    TVoldViewProps changed = old;
    c.apply(changed);
    EXPECT_EQ(TVoldViewProps::NeedsRecompute(changed, old), c.recompute) << c.change;
  }
}

TEST(ViewSettings, APaletteReadOrFadedNeverChangesAnotherHolders) {
  TVoldViewProps defaults;  // the main window's
  TVoldViewProps window;
  window = defaults;  // shares the palette's items, as assignment of palettes does
  // Palettes compare by identity, so this equality also proves that the two objects really share
  // items. Without that the checks on defaults below would show nothing.
  ASSERT_TRUE(window == defaults);

  TreeOf tree(TestFileText(ChangedVolumeProps().ToXML()), VolumeFileGrammar());
  ASSERT_NE(tree.root, nullptr) << tree.error;
  std::string error;
  std::int32_t line = 0, column = 0;
  // The read has to give window a palette of its own. If it wrote into the shared items, the black
  // and white ends of defaults would change with it.
  ASSERT_TRUE(window.ReadXML(tree.root->GetFirstChild(), error, line, column)) << error;
  EXPECT_EQ(window.ColorPalette1D.ColorAt(0), 0x0000FFu);
  EXPECT_EQ(defaults.ColorPalette1D.ColorAt(0), 0x000000u);
  EXPECT_EQ(defaults.ColorPalette1D.ColorAt(1), 0xFFFFFFu);

  TVoldViewProps behind;
  behind = defaults;
  // Fading must likewise detach the palette first: at factor 0 it turns wholly to 0x0000FF, while
  // the palette it was assigned from stays white at its end.
  behind.FadeColors(0x0000FF, 0);
  EXPECT_EQ(behind.ColorPalette1D.ColorAt(1), 0x0000FFu);
  EXPECT_EQ(defaults.ColorPalette1D.ColorAt(1), 0xFFFFFFu);
}

TEST(ViewSettingsXml, AValueTypedInAUnitItsKindCannotShowIsWrittenInSeconds) {
  // A period typed as a wave length reads as the time it stands for, in seconds.
  std::unique_ptr<TXMLComplexElement> defaults(TVoldViewProps().ToXML());
  std::string lines;
  defaults->WriteXML(lines, 1);
  // 19 is the length of the text searched for: 12 characters of tag, 6 of value and the closing
  // "<". Both have to change together.
  lines.replace(lines.find("<TimeBottom>20^Whz<"), 19, "<TimeBottom>20^Wm<");
  TreeOf tree(FileTextOf("Test", lines), VolumeFileGrammar());
  ASSERT_NE(tree.root, nullptr) << tree.error;
  TVoldViewProps v;
  std::string error;
  std::int32_t line = 0, column = 0;
  ASSERT_TRUE(v.ReadXML(tree.root->GetFirstChild(), error, line, column)) << error;
  const double seconds = v.TimeBottom.GetValue();
  // 0.05 s is what 20 Hz would give, so a different value shows that the unit in the text was
  // taken into account.
  EXPECT_NE(seconds, 0.05);
  TreeOf again(TestFileText(v.ToXML()), VolumeFileGrammar());
  ASSERT_NE(again.root, nullptr) << again.error;
  TVoldViewProps back;
  ASSERT_TRUE(back.ReadXML(again.root->GetFirstChild(), error, line, column)) << error;
  // The tolerance is a millionth of the value, as the written text need not carry every digit of
  // the double.
  EXPECT_NEAR(back.TimeBottom.GetValue(), seconds, seconds * 1e-6);
  // The unit typed is not kept: after writing and reading, the value is in seconds.
  EXPECT_EQ(back.TimeBottom.GetUnit(), EHS);
  // From the first write on the text is stable; writing what was read back gives the same file
  // again.
  EXPECT_EQ(TestFileText(back.ToXML()), TestFileText(v.ToXML()));
}
