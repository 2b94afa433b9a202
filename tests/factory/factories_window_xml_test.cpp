// The factories-window element of project files: what it holds, that its
// content model validates it, and reading its View back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "factory/FactoriesWindowState.h"
#include "factory/FactoriesWindowXML.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/Files/xmlalg.h"
#include "tests/support/recording_sink.h"

namespace {

// Plain public fields hold the window state, so a test sets what the writer reads and later checks
// what the reader set. ElementText writes such a window as text, Validated parses the text into a
// tree, and ViewOf finds the part that ReadFactoriesWindowView applies to a second window. The
// factories are borrowed from the test and must outlive the window's use.
class FakeFactoriesWindow : public TFactoriesWindowState {
 public:
  std::vector<TUnitSountory*> GetFactories() const override { return factories; }
  std::uint8_t GetEditMode() const override { return editMode; }
  void SetEditMode(std::uint8_t mode) override { editMode = mode; }
  int GetTabIndex() const override { return tabIndex; }
  void SetTabIndex(int index) override { tabIndex = index; }
  // A negative index leaves shown as it was, null in a new window. Any other index goes straight
  // into factories, so it must be below their number before this is called.
  void ShowSelectedTabFactory() override {
    if (tabIndex >= 0) shown = factories[tabIndex];
  }
  unitValue GetMaxDepth() const override { return maxDepth; }
  void SetMaxDepth(const unitValue& depth) override { maxDepth = depth; }
  std::uint8_t GetCreateRuntimeKind() const override { return createRuntimeKind; }
  void SetCreateRuntimeKind(std::uint8_t kind) override { createRuntimeKind = kind; }
  TResetDieProps GetResetDieProps() const override { return seed; }
  void SetResetDieProps(const TResetDieProps& props) override { seed = props; }
  void WriteWindowState(TXMLComplexElement* element) override {
    for (const char* name : {"Left", "Top", "Width", "Height"}) element->Add(new TXMLStringElement(name, "10"));
    element->Add(new TXMLComplexElement("Maximized"));
  }
  bool ReadWindowState(TXMLItem*&, std::string&, std::int32_t&, std::int32_t&) override { return true; }

  std::vector<TUnitSountory*> factories;
  std::uint8_t editMode = factoryEditDrag;
  int tabIndex = -1;
  TUnitSountory* shown = nullptr;
  unitValue maxDepth{GHDInteger, 100.0, EHNone, VDPositive};
  std::uint8_t createRuntimeKind = CreateRuntimeForNode;
  TResetDieProps seed;
};

// The element written into a project, as its text.
std::string ElementText(FakeFactoriesWindow& window, bool exportMode) {
  TXMLComplexElement project("Project");
  WriteFactoriesWindowXml(window, &project, exportMode);
  std::string text;
  project.GetFirstChild()->WriteXML(text, 0);
  return text;
}

// The project's text read through a grammar of the element alone.
std::unique_ptr<TXMLComplexElement> Validated(const std::string& elementText, std::string& error) {
  static TDTDCompound* const project = new TDTDCompound("Project", new TDTDRepeatMin0(FactoriesWindowDTD()));
  TXMLInput input("\r\n\r\n<Project>\r\n" + elementText + "</Project>\r\n");
  std::string version;
  TXMLToken head(input, version);
  auto root = std::make_unique<TXMLComplexElement>("Root");
  // The tokens and the input end with this function while the tree goes on, so text and positions
  // must be read from the tree items afterwards.
  TXMLToken* cursor = &head;
  bool fatal = false;
  if (!project->BuildXMLTreeOfXMLTokens(root.get(), cursor, error, fatal)) return nullptr;
  return root;
}

// From the root the steps are Project, then FactoriesWindow, then its View. Nothing is checked on
// the way, so root must be a non-null result of Validated.
TXMLItem* ViewOf(TXMLComplexElement* root) { return root->GetFirstChild()->GetFirstChild()->GetChild("View"); }

}  // namespace

TEST(FactoriesWindowXml, WritesTheFactoriesPlacementViewDepthAndSeedInOrder) {
  TUnitSountory saved("A", "/music/a.bqf"), unsaved("B", "");
  // The other factory has neither a file name nor a temporary index yet. It is still written, as
  // an empty Factory, so positions in the list keep matching the tab index.
  saved.TempIndex = 3;
  FakeFactoriesWindow window;
  window.factories = {&saved, &unsaved};
  window.editMode = factoryEditDeleteWave;
  window.tabIndex = 1;
  window.maxDepth = unitValue(GHDInteger, 250.0, EHNone, VDPositive);
  window.createRuntimeKind = CreateRuntimeForIteration;
  window.seed.SetSeedValue(unitValue(GHDInteger, 4711.0, EHNone, VDPositive));
  const std::string text = ElementText(window, false);
  EXPECT_EQ(text,
            "<FactoriesWindow>\r\n"
            "  <Factory>\r\n    <File>/music/a.bqf</File>\r\n    <TempFile>3</TempFile>\r\n  </Factory>\r\n"
            "  <Factory />\r\n"
            "  <Left>10</Left>\r\n  <Top>10</Top>\r\n  <Width>10</Width>\r\n  <Height>10</Height>\r\n"
            "  <Maximized />\r\n"
            "  <View>\r\n    <ModeDelWave />\r\n    <TabIndex>1</TabIndex>\r\n  </View>\r\n"
            "  <MaxDepth>250</MaxDepth>\r\n"
            "  <CreateRuntimeForIteration />\r\n"
            "  <RndSeedValue>4711</RndSeedValue>\r\n"
            "</FactoriesWindow>\r\n");
  std::string error;
  EXPECT_NE(Validated(text, error), nullptr) << error;

  // Exported: no files, only the temporary copies; the seed from the timer.
  unsaved.TempIndex = 0;
  // The seed value 4711 set above must not reach the text once the mode is the timer. Index 0,
  // just given to the second factory, counts as a real temporary copy and is written.
  window.seed.SetMode(TResetDieProps::seedFromTimer);
  const std::string exported = ElementText(window, true);
  EXPECT_EQ(exported.find("<File>"), std::string::npos);
  EXPECT_NE(exported.find("<Factory>\r\n    <TempFile>3</TempFile>\r\n  </Factory>\r\n"
                          "  <Factory>\r\n    <TempFile>0</TempFile>\r\n  </Factory>"),
            std::string::npos);
  EXPECT_NE(exported.find("<RndSeedTimer />\r\n</FactoriesWindow>"), std::string::npos);
  EXPECT_EQ(exported.find("RndSeedValue"), std::string::npos);
  EXPECT_NE(Validated(exported, error), nullptr) << error;
}

TEST(FactoriesWindowXml, TheViewSetsTheModeAndSelectsATabItHas) {
  TUnitSountory a("A", ""), b("B", "");
  struct Case {
    std::vector<TUnitSountory*> factories;
    int written;
    int selected;
  };
  // A written index is selected only if the reading window has that tab. With two factories the
  // valid ones are 0 and 1, so 2 and -7 both end as -1, with no tab shown.
  const Case cases[] = {
      {{}, -1, -1},          // no factory open: no tab, nothing shown
      {{&a, &b}, 1, 1},      // the second tab
      {{&a, &b}, 2, -1},     // beyond the tabs: none
      {{&a, &b}, -7, -1},
  };
  for (const Case& c : cases) {
    FakeFactoriesWindow written;
    written.factories = c.factories;
    // Differs from the drag mode a new fake starts with, so finding it in the second window shows
    // that it was read.
    written.editMode = factoryEditToggleMem;
    written.tabIndex = c.written;
    std::string error;
    auto root = Validated(ElementText(written, false), error);
    ASSERT_NE(root, nullptr) << error;
    FakeFactoriesWindow read;
    read.factories = c.factories;
    std::int32_t line = 0, column = 0;
    ASSERT_TRUE(ReadFactoriesWindowView(read, ViewOf(root.get()), error, line, column)) << error;
    EXPECT_EQ(read.editMode, factoryEditToggleMem);
    EXPECT_EQ(read.tabIndex, c.selected) << c.written;
    EXPECT_EQ(read.shown, c.selected >= 0 ? c.factories[c.selected] : nullptr) << c.written;
  }
}

TEST(FactoriesWindowXml, ATabIndexThatIsNoNumberFailsAfterTheModeIsSet) {
  FakeFactoriesWindow written;
  std::string text = ElementText(written, false);
  // A new window writes tab -1 and drag mode, which are the texts sought here. The lengths 13 and
  // 12 are those of the whole sought strings, so the tags stay balanced.
  text.replace(text.find("<TabIndex>-1<"), 13, "<TabIndex>first<");
  text.replace(text.find("<ModeDrag />"), 12, "<ModeDelObj />");
  std::string error;
  auto root = Validated(text, error);
  // The grammar accepts the word inside TabIndex; the number is checked when the View is read.
  ASSERT_NE(root, nullptr) << error;
  FakeFactoriesWindow read;
  std::int32_t line = 0, column = 0;
  EXPECT_FALSE(ReadFactoriesWindowView(read, ViewOf(root.get()), error, line, column));
  EXPECT_EQ(error, "In TabIndex: Invalid value: \"first\".");
  const TXMLItem* tabIndex = ViewOf(root.get())->GetChild("TabIndex");
  EXPECT_EQ(line, tabIndex->GetLine());
  EXPECT_EQ(column, tabIndex->GetColumn());
  // The mode is applied before the index is read, so it stays changed when the index fails, and no
  // tab is shown.
  EXPECT_EQ(read.editMode, factoryEditDeleteObj);
  EXPECT_EQ(read.shown, nullptr);
}

TEST(FactoriesWindowXml, AnEditModeTheWindowCannotHaveIsWrittenAsDragAfterTheBox) {
  RecordingSink sink;
  FakeFactoriesWindow window;
  window.editMode = 9;
  // The caller owns the created View. The bad mode is reported once and writing goes on with
  // ModeDrag, so the result still has a mode element.
  std::unique_ptr<TXMLComplexElement> view(CreateFactoriesWindowViewXml(window));
  EXPECT_EQ(view->GetFirstChild()->GetElement(), "ModeDrag");
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("xmlModeKind"), std::string::npos);
}
