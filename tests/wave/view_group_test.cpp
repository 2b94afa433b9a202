// The view group's window-free parts over two fake panes: the split
// arithmetic, the zoom kept across an edit, and the view state as XML.
#include <gtest/gtest.h>

#include "foundation/Files/dtditem.h"
#include "tests/support/recording_sink.h"
#include "tests/wave/fake_panes.h"
#include "tests/wave/xml_read.h"

namespace {

using Log = std::vector<std::string>;

TDTDCompound* StateFileGrammar() {
  static TDTDCompound* g = new TDTDCompound("Test", ViewWaveGroupDTD(3));
  return g;
}

// The state the group writes, as a file text under the root "Test".
std::string StateFileText(const TViewWaveGroup& group) {
  TXMLComplexElement root("Test");
  group.SaveToXML(&root);
  return XMLFileText(&root, "_v1");
}

}  // namespace

// The share set is the share reported (and written) while the panes keep the
// widths it gave them, so that a split read from a file is written back as
// it was read; a share outside 0..1, or widths changed since, report the
// widths' own share.
TEST(ViewGroupSplit, TheLeftPaneTakesTheShareOfTheTotalWidth) {
  struct Case {
    int left, right;
    double share;
    int width;        // of the left pane after
    double reported;  // negative: the widths' own share
  };
  const Case cases[] = {
      {300, 300, 0.0, 1, 0.0},           {300, 300, 1.0, 599, 1.0},   {300, 300, 0.5, 300, 0.5},
      {200, 400, 1.0 / 3, 200, 1.0 / 3}, {100, 101, 0.5, 101, 0.5},   {150, 450, 0.499, 299, 0.499},
      {300, 300, -3, 1, -1},             {300, 300, 7, 599, -1},      {1, 1, 0.5, 1, 0.5},
      {369, 370, 0.5, 370, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << " + " << c.right << " at " << c.share);
    FakeViewGroup v;
    v.left.width = c.left;
    v.right.width = c.right;
    v.group.SetSplitPosition(c.share);
    EXPECT_EQ(v.left.width, c.width);
    EXPECT_EQ(v.left.width + v.right.width, c.left + c.right);
    const double own = static_cast<double>(c.width) / (c.left + c.right);
    EXPECT_DOUBLE_EQ(v.group.GetSplitPosition(), c.reported >= 0 ? c.reported : own);
    // The window made wider: the right pane takes the room, the share is the widths'.
    v.right.width += 100;
    EXPECT_DOUBLE_EQ(v.group.GetSplitPosition(), static_cast<double>(c.width) / (c.left + c.right + 100));
  }
  // A group whose window has no panes yet reports the share it stores, or one half.
  TViewWaveGroup alone;
  EXPECT_EQ(alone.GetSplitPosition(), 0.5);
  alone.StoreSplitPosition(0.25);
  EXPECT_EQ(alone.GetSplitPosition(), 0.25);
}

TEST(ViewGroupZoom, EachZoomedPaneKeepsItsDistancesToTheEditedRange) {
  struct Case {
    const char* edit;
    double zoomBegin, zoomEnd;     // of the left pane; the right pane is not zoomed
    int begin, end;                // range before the edit
    int newBegin, newEnd, values;  // range and sample count after it
    const char* expected;          // what the left pane is asked; the right pane nothing
  };
  const Case cases[] = {
      {"shrink inside the view", 1000.6, 5000, 2000, 4000, 2000, 3000, 9000, "left SetZoom 1000 4000"},
      {"insert inside the view", 1000, 5000, 2000, 2000, 2000, 3000, 11000, "left SetZoom 1000 6000"},
      {"right edge past the new end", 1000, 10000, 2000, 4000, 2000, 3000, 9000, "left SetZoom 1000 9000"},
      {"right edge on the last sample", 1000, 9999, 2000, 4000, 2000, 3000, 9000, "left SetZoom 1000 8999"},
      {"view left of a shrunk range", 0, 1000, 5000, 9000, 5000, 5100, 6100, "left SetZoom 0 6100"},
      {"view right of a shrunk range", 8000, 9000, 1000, 7000, 1000, 1500, 4500, "left ZoomAll"},
      {"an empty range after", 1000, 5000, 2000, 4000, 2000, 2000, 8000, "left ZoomAll"},
      {"an empty wave after", 1000, 5000, 0, 10000, 0, 0, 0, "left ZoomAll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    RecordingSink sink;
    FakeViewGroup v;
    v.SetValues(10000);
    v.left.zoomed = true;
    v.left.zoomBegin = c.zoomBegin;
    v.left.zoomEnd = c.zoomEnd;
    v.group.BeginZoomEdit(c.begin, c.end);
    v.SetValues(c.values);
    v.group.EndZoomEdit(c.newBegin, c.newEnd, c.values);
    EXPECT_EQ(v.log, Log{c.expected});
    EXPECT_TRUE(sink.messages().empty());
  }
}

TEST(ViewGroupZoom, AnUnbalancedBracketShowsTheAssertionBoxAndGoesOn) {
  RecordingSink sink;
  FakeViewGroup v;
  v.group.EndZoomEdit(0, 10, 100);
  ASSERT_EQ(sink.messages().size(), 2u);  // one per pane
  EXPECT_NE(sink.messages()[0].text.find("\"OldZoomDepth-- == 1\""), std::string::npos);
  FakeViewGroup w;
  w.group.BeginZoomEdit(0, 10);
  w.group.BeginZoomEdit(0, 10);
  ASSERT_EQ(sink.messages().size(), 4u);
  EXPECT_NE(sink.messages()[2].text.find("\"OldZoomDepth++ == 0\""), std::string::npos);
  EXPECT_EQ(sink.messages()[2].caption, "Assertion failed");
  // Another pane number is the right pane, after the box.
  EXPECT_EQ(w.group.GetView(3), &w.right);
  EXPECT_NE(sink.messages().back().text.find("\"volgnr <= 2 && volgnr >= 1\""), std::string::npos);
}

TEST(ViewGroupXml, TheStateIsWrittenInOrderWithTruncatedZooms) {
  FakeViewGroup v;
  v.left.width = 200;
  v.right.width = 400;
  v.left.zoomed = true;
  v.left.zoomBegin = 1000.7;
  v.left.zoomEnd = 2000.2;
  v.group.waveWindKind = waveWindVolume;
  TXMLComplexElement root("Test");
  v.group.SaveToXML(&root);
  std::string names;
  for (TXMLItem* item = root.GetFirstChild(); item != nullptr; item = item->next) names += item->GetElement() + " ";
  EXPECT_EQ(names, "SplitPosition View View ShowVolume ViewWave ViewVolume ");
  TXMLItem* first = root.GetFirstChild();
  std::string text;
  for (TXMLItem* item = first; item->GetElement() != "ShowVolume"; item = item->next) item->WriteXML(text, 0);
  EXPECT_EQ(text,
            "<SplitPosition>0.33333333333333</SplitPosition>\r\n<View>\r\n  <Zoom>\r\n    <WavePos>1000</WavePos>\r\n"
            "    <WavePos>2000</WavePos>\r\n  </Zoom>\r\n</View>\r\n<View />\r\n");
}

TEST(ViewGroupXml, ReadAtOnceOrStoredUntilTheWindowsArePlaced) {
  FakeViewGroup saved;
  saved.left.width = 150;
  saved.right.width = 450;
  saved.right.zoomed = true;
  saved.right.zoomBegin = 40;
  saved.right.zoomEnd = 400;
  saved.group.waveWindKind = waveWindVolume;
  saved.group.WaveViewProps.ValuesPerPixel = 4;
  saved.group.VoldViewProps.YScale = 2;
  TreeOf tree(StateFileText(saved.group), StateFileGrammar());
  ASSERT_NE(tree.root, nullptr) << tree.error;

  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "deferred" : "at once");
    FakeViewGroup v;
    v.left.zoomed = true;
    std::string error;
    std::int32_t line = 0, column = 0;
    ASSERT_TRUE(v.group.LoadFromXML(tree.root->GetFirstChild(), error, line, column, deferred)) << error;
    EXPECT_EQ(v.group.waveWindKind, waveWindVolume);
    EXPECT_EQ(v.group.WaveViewProps.ValuesPerPixel.GetValue(), 4);
    EXPECT_EQ(v.group.VoldViewProps.YScale, 2);
    if (!deferred) {
      EXPECT_EQ(v.log, (Log{"left SetViewWidth 150", "left ZoomAll", "right SetZoom 40 400 invalidate"}));
      continue;
    }
    EXPECT_EQ(v.log, Log{});
    EXPECT_TRUE(v.group.SplitPositionStored);
    // The project manager applies them after placing the windows; they stay stored.
    for (int apply = 0; apply < 2; ++apply) {
      v.log.clear();
      v.group.ApplyStoredSplitPosition();
      v.group.ApplyStoredZooms();
      EXPECT_EQ(v.log, (Log{"left SetViewWidth 150", "left ZoomAll", "right SetZoom 40 400"}));
    }
  }
}

TEST(ViewGroupXml, ASingleViewZoomsTheFirstPaneAndLeavesTheSecond) {
  TXMLComplexElement root("Test");
  root.Add(new TXMLStringElement("SplitPosition", "0.5"));
  auto* view = new TXMLComplexElement("View");
  auto* zoom = new TXMLComplexElement("Zoom");
  zoom->Add(new TXMLStringElement("WavePos", "10"));
  zoom->Add(new TXMLStringElement("WavePos", "90"));
  view->Add(zoom);
  root.Add(view);
  root.Add(new TXMLComplexElement("ShowWave"));
  root.Add(TWaveViewProps().ToXML());
  root.Add(TVoldViewProps().ToXML());
  FakeViewGroup v;
  v.group.waveWindKind = waveWindVolume;
  std::string error;
  std::int32_t line = 0, column = 0;
  ASSERT_TRUE(v.group.LoadFromXML(root.GetFirstChild(), error, line, column, false)) << error;
  EXPECT_EQ(v.log, (Log{"left SetViewWidth 300", "left SetZoom 10 90 invalidate"}));
  EXPECT_EQ(v.group.waveWindKind, waveWindWave);
}

TEST(ViewGroupXml, AFailureNamesItsFieldAndKeepsWhatWasRead) {
  FakeViewGroup saved;
  saved.left.zoomed = saved.right.zoomed = true;
  saved.left.zoomBegin = saved.right.zoomBegin = 10;
  saved.left.zoomEnd = saved.right.zoomEnd = 20;
  saved.left.width = 100;
  saved.right.width = 500;
  saved.group.waveWindKind = waveWindVolume;
  const std::string text = StateFileText(saved.group);
  struct Case {
    const char* from;
    const char* to;
    const char* error;
    int line;
    Log applied;
  };
  const Case cases[] = {
      {"<SplitPosition>0.16666666666666<",
       "<SplitPosition>1.5<",
       "In SplitPosition: Value must be no more than 1.",
       5,
       {}},
      {"<WavePos>10<", "<WavePos>ten<", "In Zoom WavePos 1: ", 8, {"left SetViewWidth 100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string spoiled = text;
    spoiled.replace(spoiled.find(c.from), std::string(c.from).size(), c.to);
    TreeOf tree(spoiled, StateFileGrammar());
    ASSERT_NE(tree.root, nullptr) << tree.error;
    FakeViewGroup v;
    std::string error;
    std::int32_t line = 0, column = 0;
    EXPECT_FALSE(v.group.LoadFromXML(tree.root->GetFirstChild(), error, line, column, false));
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(v.log, c.applied);
    EXPECT_EQ(v.group.waveWindKind, waveWindWave);
  }
  // The second pane's second position: the split and the first pane's zoom stay applied.
  std::string spoiled = text;
  const std::size_t second = spoiled.rfind("<WavePos>20<");
  spoiled.replace(second, 12, "<WavePos>-2<");
  TreeOf tree(spoiled, StateFileGrammar());
  ASSERT_NE(tree.root, nullptr) << tree.error;
  FakeViewGroup v;
  std::string error;
  std::int32_t line = 0, column = 0;
  EXPECT_FALSE(v.group.LoadFromXML(tree.root->GetFirstChild(), error, line, column, false));
  EXPECT_EQ(error, "In Zoom WavePos 2: Value must be positive.");
  EXPECT_EQ(line, 15);
  EXPECT_EQ(v.log, (Log{"left SetViewWidth 100", "left SetZoom 10 20 invalidate"}));
}
