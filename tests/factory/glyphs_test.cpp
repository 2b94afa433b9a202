// Where inputs and outputs sit on their borders, how near a point must come,
// what their glyphs look like, their hints and edit values, and the hit test
// of the design view.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/factory/factory_fixture.h"
#include "tests/support/recording_sink.h"
#include "tests/support/sountory_values.h"

TEST(Glyphs, FactoryEntriesSitOnTheFrame) {
  TUnitSountory f("F", "");
  f.SetRectangle({25, 15, 460, 256});
  struct Case {
    double h;
    // Height 0.5 is the case that tells the two roundings apart: 7.5 + 128 = 135.5 gives 136 for
    // the glyph and 135 for the connection point. Height 0.25 gives 75.25, so both are 75.
    int glyphY, connectY;
  };
  // (1 - h) * 15 + h * 256: the glyph rounds half up, the connection point truncates.
  const Case cases[] = {{0.0, 15, 15}, {1.0, 256, 256}, {0.5, 136, 135}, {0.25, 75, 75}};
  for (const Case& c : cases) {
    TSountoryInput* in = In(f, "in", GHDFactor, 0, false, true, c.h);
    TSountoryOutput* out = Out(f, "out", GHDFactor, 0, false, true, c.h);
    EXPECT_EQ(in->GetBorderPosition(), c.glyphY) << c.h;
    EXPECT_EQ(in->GetConnectPoint(), (TSntPoint{25, c.connectY})) << c.h;
    EXPECT_EQ(out->GetConnectPoint(), (TSntPoint{460, c.connectY})) << c.h;
    // Both entries go before the next case, so each height is tried on a factory without leftovers
    // from the one before.
    delete in;
    delete out;
  }
  TSountoryInput* in = In(f, "in");
  // Positions outside the frame are clamped: 0 lies above the top edge at 15 and gives height 0,
  // and 1000 lies below the bottom edge at 256 and gives height 1.
  in->SetPositionFromY(0);
  EXPECT_EQ(in->GetHeight(), 0.0);
  in->SetPositionFromY(1000);
  EXPECT_EQ(in->GetHeight(), 1.0);
  // The division is between integers, so 241 / 4 is 60 and the point is y = 75. The height is
  // therefore 60 / 241, about 0.249, and not a quarter.
  in->SetPositionFromY(15 + 241 / 4);
  EXPECT_NEAR(in->GetHeight(), 60.0 / 241, 1e-12);
  EXPECT_EQ(in->GetPosition().GetUnit(), EHPerc);
}

TEST(Glyphs, NodeEntriesSitBetweenTopPlusEightAndBottomMinusSeven) {
  TUnitSountory f("F", "");
  TSountoryNode* node = Node(f, "N", {20, 20, 120, 80});  // view rectangle (45,35)-(145,95)
  TSountoryNodeInput* top = NIn(node, "top", GHDFactor, 0, false, 0.0);
  TSountoryNodeOutput* bottom = NOut(node, "bottom", GHDFactor, 0, false, 1.0);
  // The view rectangle runs from 35 to 95, so height 0 lies at 35 + 8 = 43 and height 1 at 95 - 7
  // = 88. Inputs connect at the left edge, x = 45, and outputs at the right edge, x = 145.
  EXPECT_EQ(top->GetBorderPosition(), 43);
  EXPECT_EQ(bottom->GetBorderPosition(), 88);
  EXPECT_EQ(top->GetConnectPoint(), (TSntPoint{45, 43}));
  EXPECT_EQ(bottom->GetConnectPoint(), (TSntPoint{145, 88}));
  // 88 is the lower end of the range and gives exactly 1, while 10 lies above the node and is
  // clamped to 0.
  top->SetPositionFromY(88);
  EXPECT_EQ(top->GetHeight(), 1.0);
  top->SetPositionFromY(10);
  EXPECT_EQ(top->GetHeight(), 0.0);
}

TEST(Glyphs, HitsReachTheGlyphPlusItsRadius) {
  TUnitSountory f("F", "");
  TSountoryInput* in = In(f, "in", GHDFactor, 0, false, true, 0.0);  // centre (25, 15)
  TSountoryNode* node = Node(f, "N", {20, 20, 120, 80});
  TSountoryNodeInput* ni = NIn(node, "x", GHDFactor, 0, false, 0.0);  // centre (45, 43)
  struct Case {
    const TSountoryTouchable* object;
    TSntPoint point;
    bool hit;
    double distance;
  };
  // The distance counts from 10 pixels off the centre for a factory input and from 8 for a node
  // input, and is 0 nearer than that. So 16 pixels give 6, which still hits, and 17 give 7, which
  // misses; for the node input 13 give 5 and hit, 14 give 6 and miss. The point (48, 47) is 3
  // across and 4 down, 5 pixels away, hence 0.
  const Case cases[] = {
      {in, {25 + 16, 15}, true, 6.0}, {in, {25 + 17, 15}, false, 7.0}, {in, {25, 15}, true, 0.0},
      {ni, {45 - 13, 43}, true, 5.0}, {ni, {45, 43 + 14}, false, 6.0}, {ni, {48, 47}, true, 0.0},
  };
  for (const Case& c : cases) {
    // No distance is negative, so -1 would show that PointIn left it unset. A miss must report its
    // distance too, as the check below covers both outcomes.
    double distance = -1;
    sntTouchPart part = sntTouchLeft;
    EXPECT_EQ(c.object->PointIn(c.point, distance, part), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_DOUBLE_EQ(distance, c.distance);
  }
}

TEST(Glyphs, SizesColoursShapesAndTypeTexts) {
  TUnitSountory f("F", "");
  TSountoryInput* in = In(f, "in");
  TSountoryNodeInput* ni = NIn(Node(f, "N"), "x");
  const auto sizes = [](const TSountoryAlgInputOutput& io) {
    const TSntGlyphSizes s = io.GetGlyphSizes();
    return std::vector<int>{s.CircleRadius, s.BoxHalfSide, s.TriangleSize, s.FrameHalfSide};
  };
  EXPECT_EQ(sizes(*in), (std::vector<int>{9, 6, 7, 13}));
  EXPECT_EQ(sizes(*ni), (std::vector<int>{6, 4, 5, 9}));
  // A glyph that cannot be connected keeps its plain size. The two states set after that enlarge
  // it by 2, 2, 3 and 2 pixels, for factory and node entries alike: a circle radius of 9 becomes
  // 11, and one of 6 becomes 8.
  in->SetTouchState(sntTouchNotConnectable);
  ni->SetTouchState(sntTouchNotConnectable);
  EXPECT_EQ(sizes(*in), (std::vector<int>{9, 6, 7, 13}));
  in->SetTouchState(sntTouchUnderMouse);
  ni->SetTouchState(sntTouchMatchesNever);
  EXPECT_EQ(sizes(*in), (std::vector<int>{11, 8, 10, 15}));
  EXPECT_EQ(sizes(*ni), (std::vector<int>{8, 6, 8, 11}));

  struct Case {
    int kind, domain;
    std::uint32_t colour;
    TSntGlyphShape shape;
    const char* typeText;
  };
  // For waves the domain chooses the colour: mono, stereo and all values have their own, and
  // VDPositive gets the light grey 0xC0C0C0. The shape stays a circle for all of them.
  const Case cases[] = {
      {GHDFactor, VDPositive, 0x404040, sntGlyphTriangle, "Factor, Positive"},
      {GHDWave, VDMono, 0x0000C0, sntGlyphCircle, "Wave, Mono"},
      {GHDWave, VDStereo, 0xC00000, sntGlyphCircle, "Wave, Stereo"},
      {GHDWave, VDAllValues, 0x606060, sntGlyphCircle, "Wave, All Values"},
      {GHDWave, VDPositive, 0xC0C0C0, sntGlyphCircle, "Wave, Positive"},
      {GHDInteger, 0, 0x606060, sntGlyphBox, "Integer, All Values"},
      {GHDString, 0, 0x707070, sntGlyphTextBox, "String, All Values"},
      {GHDAllValue, 0, 0x707070, sntGlyphHalfCircle, "All Values, All Values"},
      {GHDComputableOrText, 0, 0x000000, sntGlyphTriangle, ""},
      {GHDBoolean, 0, 0xA000A0, sntGlyphBox, "Boolean"},
      {200, 0, 0x000000, sntGlyphTriangle, ""},  // beyond the tables, as files may have it
  };
  for (const Case& c : cases) {
    TSountoryOutput* out = Out(f, "o", c.kind, c.domain);
    EXPECT_EQ(out->GetGlyphColour(), c.colour) << c.kind;
    EXPECT_EQ(out->GetGlyphShape(), c.shape) << c.kind;
    // The type text is asked for only up to GHDAny, so the empty text in the row for kind 200 is a
    // filler and is not compared.
    if (c.kind <= GHDAny) EXPECT_EQ(out->GetTypeText(), c.typeText) << c.kind;
    // The bound is exclusive, and kind 200 counts as having a type group as well.
    EXPECT_EQ(out->HasTypeGroup(), c.kind > 21) << c.kind;
    delete out;
  }
  EXPECT_EQ(TSountoryAlgInputOutput::GetPreviewColour(1), 0x7070FFu);
  EXPECT_EQ(TSountoryAlgInputOutput::GetPreviewColour(2), 0xFF7070u);
  EXPECT_EQ(TSountoryAlgInputOutput::GetPreviewColour(0), 0xC0C0C0u);
  // Each colour byte goes from 0xC0 to 0x90, that is from 192 to 144.
  EXPECT_EQ(TSountoryAlgInputOutput::DarkerColour(0xC0C0C0), 0x909090u);
}

TEST(Glyphs, MemoryModesBelongToWavesOnly) {
  // The sink must exist before the inputs are built, because the message it has to catch comes
  // from a constructor.
  RecordingSink sink;
  TUnitSountory f("F", "");
  auto* wave = new TSountoryInput("w", &f, 0.5, false, true, GHDWave, 0, "", waveNodeMemSave, false, -1);
  EXPECT_EQ(wave->GetWaveNodeMemKind(), waveNodeMemSave);
  EXPECT_TRUE(sink.messages().empty());
  auto* factor = new TSountoryInput("f", &f, 0.5, false, true, GHDFactor, 0, "", waveNodeMemSave, false, -1);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("\"waveNodeMemKind == waveNodeMemNone || valueDomKind == GHDWave\""),
            std::string::npos);
  EXPECT_EQ(factor->GetWaveNodeMemKind(), waveNodeMemSave);  // stored all the same
  EXPECT_FALSE(factor->CanToggleMemKind());
  // Toggling an entry that cannot be toggled clears the mode instead of leaving it: the first call
  // takes the stored waveNodeMemSave away, and the second keeps waveNodeMemNone. A wave input goes
  // back and forth between the two.
  factor->ToggleMemKind();
  EXPECT_EQ(factor->GetWaveNodeMemKind(), waveNodeMemNone);
  factor->ToggleMemKind();
  EXPECT_EQ(factor->GetWaveNodeMemKind(), waveNodeMemNone);
  wave->ToggleMemKind();
  EXPECT_EQ(wave->GetWaveNodeMemKind(), waveNodeMemNone);
  wave->ToggleMemKind();
  EXPECT_EQ(wave->GetWaveNodeMemKind(), waveNodeMemSave);
  TSountoryNodeOutput* nodeWave = NOut(Node(f, "N"), "o", GHDWave);
  EXPECT_TRUE(nodeWave->CanToggleMemKind());
  TSountoryOutput* out = Out(f, "out", GHDWave);
  // Being a wave is not enough: an output of the factory cannot be toggled, while the wave output
  // of a node can.
  EXPECT_FALSE(out->CanToggleMemKind());
  out->ToggleMemKind();
  EXPECT_EQ(out->GetWaveNodeMemKind(), waveNodeMemNone);
}

TEST(Glyphs, HintsEditValuesAndNodeKindEntries) {
  TUnitSountory f("F", "");
  TSountoryOutput* wave = Out(f, "w", GHDWave);
  TSountoryOutput* time = Out(f, "t", GHDTime);
  TSountoryOutput* group = Out(f, "g", GHDAllValue);
  TSountoryNode* node = Node(f, "N");
  TSountoryNodeInput* ni = NIn(node, "x", GHDWave);
  EXPECT_EQ(In(f, "i")->HintText(), "Undefined");
  EXPECT_EQ(wave->HintText(), "Undefined");
  EXPECT_EQ(NOut(node, "y")->HintText(), "Undefined");
  wave->SetValue(TSountoryValue("Wave 1", GHDWave));
  ni->SetValue(TSountoryValue("Wave 2", GHDWave));
  EXPECT_EQ(wave->HintText(), "Wave: \"Wave 1\"");
  EXPECT_EQ(ni->HintText(), "Wave: \"Wave 2\"");
  time->SetValue(Time(0.5));
  EXPECT_EQ(time->HintText(), time->GetValue().DescribeBestUnit());

  EXPECT_EQ(wave->GetEditValue().GetValueKind(), GHDWave);
  EXPECT_EQ(wave->GetEditValue().GetText(), "");  // a wave value, not the own one
  // Unlike the wave, the time output hands its own value to the editor. The two checks after this
  // cover outputs without a value: a group kind is edited as a factor, and a sample frequency
  // starts at 44100.
  EXPECT_DOUBLE_EQ(time->GetEditValue().Number(), 0.5);
  EXPECT_EQ(group->GetEditValue().GetValueKind(), GHDFactor);
  EXPECT_EQ(Out(f, "sf", GHDWaveSampleFrequency)->GetEditValue().Number(), 44100.0);

  struct Case {
    TSountoryNode* node;
    const char* input;
    bool nodeKind;
  };
  // These nodes live on the stack and are declared after f, so they are destroyed before the
  // factory they belong to.
  TSountoryNodeMixLoop mix("Mix", "Used", &f, {150, 20, 250, 80});
  TSountoryNodeFormulaWave formula("Formula", "Used", &f, {300, 20, 400, 80});
  TSountoryNodeDirect direct("Direct", "Used", &f, {20, 100, 120, 160});
  TSountoryNodeTableSimpleLoop table("Table", "Used", &f, {150, 100, 250, 160});
  // The answer depends on the node's type and the input's name together: "Count" is true for the
  // mix loop and the table loop but false for the direct node, while the builtin node accepts even
  // a made-up name.
  const Case cases[] = {{node, "Anything", true},
                        {&mix, "Count", true},
                        {&mix, "Wave", true},
                        {&mix, "Counter", false},
                        {&formula, "Steps", true},
                        {&formula, "Time Length", true},
                        {&formula, "Factor Position", false},
                        {&table, "Count", true},
                        {&direct, "Count", false}};
  for (const Case& c : cases) {
    TSountoryNodeInput* input = NIn(c.node, c.input);
    EXPECT_EQ(input->IsNodeKindInput(), c.nodeKind) << c.node->GetName() << " " << c.input;
    EXPECT_EQ(input->GetKindText(), "Node Input");
    delete input;
  }
  EXPECT_TRUE(NOut(node, "z")->IsNodeKindOutput());
  EXPECT_FALSE(NOut(&mix, "z")->IsNodeKindOutput());
}

TEST(DesignHitTest, TheNearestObjectWinsInTheGivenOrder) {
  TUnitSountory f("F", "");  // frame (25,15)-(460,255)
  TSountoryNode* later = Node(f, "Later", {60, 20, 200, 80});
  // A node created later comes first in the order, so First is tried before Later. In the view
  // they span x 45 to 135 and 85 to 225, and overlap between 85 and 135.
  TSountoryNode* first = Node(f, "First", {20, 20, 110, 80});             // in front, overlapping Later
  TSountoryNodeInput* input = NIn(first, "x", GHDFactor, 0, false, 0.5);  // centre (45, 66)
  NIn(later, "y", GHDFactor, 0, false, 0.5);                              // centre (85, 66)

  struct Case {
    TSntPoint point;
    bool forDragging;
    bool hit;
    sntSountoryObject kind;
    const TSountoryTouchable* object;
    sntTouchPart part;
  };
  // With forDragging set, only the frame's right and bottom edges answer: its inside and the
  // top-left corner give no hit, and the bottom-left corner (25, 255) counts as the bottom edge
  // alone. At (50, 65) the node and its input are both at distance 0, and the input wins.
  const Case cases[] = {
      {{50, 65}, false, true, sntSountoryObjectNodeInput, input, sntTouchInside},  // inside First, near x
      {{70, 55}, false, true, sntSountoryObjectNode, first, sntTouchInside},
      {{110, 65}, false, true, sntSountoryObjectNode, first, sntTouchInside},  // both at 0: the first node
      // Later's input lies under First, which already answered distance 0.
      {{88, 69}, false, true, sntSountoryObjectNode, first, sntTouchInside},
      {{200, 150}, false, true, sntSountoryObjectSountory, &f, sntTouchInside},
      {{460, 140}, true, true, sntSountoryObjectSountory, &f, sntTouchRight},
      {{460, 15}, true, true, sntSountoryObjectSountory, &f, sntTouchRight},  // top-right: the right edge only
      {{25, 255}, true, true, sntSountoryObjectSountory, &f, sntTouchBottom},
      {{460, 255}, true, true, sntSountoryObjectSountory, &f, sntTouchBottomRight},
      {{25, 15}, true, false, sntSountoryObjectNone, nullptr, sntTouchTopLeft},
      {{200, 150}, true, false, sntSountoryObjectNone, nullptr, sntTouchInside},
      {{600, 600}, false, false, sntSountoryObjectNone, nullptr, sntTouchInside},
  };
  for (const Case& c : cases) {
    // Starts with a kind that no case expects, so a miss passes only if the call itself sets the
    // kind to sntSountoryObjectNone.
    sntSountoryObject kind = sntSountoryObjectInput;
    TSountoryTouchable* object = nullptr;
    sntTouchPart part = sntTouchInside;
    EXPECT_EQ(f.PointInDesigntimeSntObject(c.point, kind, object, part, c.forDragging), c.hit)
        << c.point.x << "," << c.point.y;
    EXPECT_EQ(kind, c.kind) << c.point.x << "," << c.point.y;
    EXPECT_EQ(object, c.object) << c.point.x << "," << c.point.y;
    // On a miss the part is not compared, so the parts in those rows carry no expectation.
    if (c.hit) EXPECT_EQ(part, c.part) << c.point.x << "," << c.point.y;
  }
}

TEST(DesignHitTest, AnInputOfTheFirstNodeWinsATie) {
  TUnitSountory f("F", "");
  TSountoryNode* below = Node(f, "Below", {20, 85, 120, 145});  // view top 100: input at y 108
  TSountoryNode* above = Node(f, "Above", {20, 20, 120, 80});   // in front; view bottom 95: input at y 88
  NIn(below, "b", GHDFactor, 0, false, 0.0);
  TSountoryNodeInput* a = NIn(above, "a", GHDFactor, 0, false, 1.0);
  // The point tried below is about 12.2 pixels from either centre, the root of 49 + 100. Less the
  // 8 pixels of the glyph that is 4.2, within the 5 that still hit. It also lies 7 pixels left of
  // both nodes, one more than a node's edge reaches, so only the inputs can answer.
  sntSountoryObject kind = sntSountoryObjectNone;
  TSountoryTouchable* object = nullptr;
  sntTouchPart part = sntTouchInside;
  // Beyond both nodes' reach, equally near both glyphs (7 across, 10 up or down).
  ASSERT_TRUE(f.PointInDesigntimeSntObject({38, 98}, kind, object, part, false));
  // With equal distances the order of the nodes decides, and Above comes first although it was
  // created last.
  EXPECT_EQ(object, a);
  EXPECT_EQ(kind, sntSountoryObjectNodeInput);
}
