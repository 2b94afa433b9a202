// The texts of a factory's drawing placed from their fonts' measures: a new
// node of every builtin action is large enough for its top lines and the
// captions of its inputs and outputs, and none of them overlaps another;
// captions that crowd (ports close together, at one height, or across a
// narrow node) move apart; the frame's captions likewise.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/sntNodeBuiltin.h"
#include "factory/sntObjectMenu.h"
#include "factory/sntVocabulary.h"
#include "factory/ui/FactoryDrawing.h"
#include "factory/ui/NodeTexts.h"
#include "factory/unitSnt.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"

namespace {

// A picture of 16 pixels, as the toolbar's pictures are.
TFactoryPaintStyle WithPictures() {
  TFactoryPaintStyle style;
  style.Picture = [](int index) {
    QPixmap picture;
    if (index >= 0) {
      picture = QPixmap(16, 16);
      picture.fill(Qt::darkGray);
    }
    return picture;
  };
  return style;
}

int ActionCaptioned(const std::string& caption) {
  for (int a = 0; a < BuiltinActionCount; ++a)
    if (caption == BuiltinActionCaptions[a]) return a;
  return -1;
}

// Where texts of the node overlap one another or leave it: one line each.
std::vector<std::string> Crowding(const TNodeTexts& texts, const TSntRect& rect) {
  std::vector<std::string> found;
  const QRect inside(QPoint(rect.Left + 1, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
  std::vector<TPlacedText> all = texts.All();
  if (!texts.pictures.isEmpty()) all.push_back({"(pictures)", texts.pictures});
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!inside.contains(all[i].box)) found.push_back("\"" + all[i].text + "\" leaves the node");
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (all[i].box.intersects(all[j].box)) found.push_back("\"" + all[i].text + "\" over \"" + all[j].text + "\"");
    }
  }
  return found;
}

class NodeTextsTest : public ::testing::Test {
 protected:
  NodeTextsTest() {
    InstallBuiltinTemplates();
    factory = std::make_unique<TUnitSountory>("Texts", "");
    factory->SetRectangle({25, 15, 3000, 3000});
  }
  // A new node of the action as the popup makes it: grown for its ports and texts.
  TSountoryNodeBuiltin* NewNode(int action, const std::string& name = "Builtin") {
    auto* node = new TSountoryNodeBuiltin(name, static_cast<std::uint8_t>(action), factory.get(),
                                          {1000, 1000, 1035, 1023}, true);
    const auto [width, height] = NodeSizeForTexts(*factory, *node, NodePictureRowWidth(*node, style));
    node->SetRectangle(FittedNodeRect(*node, width, height));
    return node;
  }
  std::unique_ptr<TUnitSountory> factory;
  TFactoryPaintStyle style = WithPictures();
};

TEST_F(NodeTextsTest, ANewNodeOfEveryActionHoldsItsTextsWithoutOverlap) {
  for (const bool types : {false, true}) {
    factory->ShowTypeNIO = types ? 1 : 0;
    for (int action = 0; action < BuiltinActionCount; ++action) {
      TSountoryNodeBuiltin* node = NewNode(action);
      const TSntRect rect = node->GetViewRect();
      EXPECT_GE(rect.Right - rect.Left, 170);
      const std::vector<std::string> crowding =
          Crowding(LayOutNodeTexts(*factory, *node, rect, NodePictureRowWidth(*node, style)), rect);
      EXPECT_TRUE(crowding.empty()) << BuiltinActionCaptions[action] << (types ? " with types: " : ": ")
                                    << crowding.front();
      delete node;
    }
  }
}

TEST_F(NodeTextsTest, CaptionsThatCrowdMoveApartAtTheSizeANodeHas) {
  // The sizes the node had before its texts counted: 170 wide, 25 a port.
  struct Case {
    const char* action;
    const char* name;
  };
  const Case cases[] = {
      {"Volume", "Vol"},                             // Position Begin and End, a tenth apart
      {"Convert Value to String", "Format"},        // Min and Max Digits After
      {"Change length", "Len"},                      // Length Factor and Count
      {"Split File Directory", "Split File Directory"},  // the name over the top ports
      {"Concat File Directory", "Concat"},
      {"Divide with Remainer", "Div"},              // Numerator under the action's name
  };
  for (const Case& c : cases) {
    const int action = ActionCaptioned(c.action);
    ASSERT_GE(action, 0) << c.action;
    auto* node = new TSountoryNodeBuiltin(c.name, static_cast<std::uint8_t>(action), factory.get(),
                                          {1000, 1000, 1035, 1023}, true);
    node->SetRectangle(FittedNodeRect(*node));
    const TSntRect rect = node->GetViewRect();
    const TNodeTexts texts = LayOutNodeTexts(*factory, *node, rect, NodePictureRowWidth(*node, style));
    // Every caption as near to its glyph as the others leave it, and none over another.
    std::vector<QRect> captions;
    for (const TPortCaption& caption : texts.captions) captions.push_back(caption.Box());
    for (std::size_t i = 0; i < captions.size(); ++i)
      for (std::size_t j = i + 1; j < captions.size(); ++j)
        EXPECT_FALSE(captions[i].intersects(captions[j])) << c.action << ": " << texts.captions[i].lines[0].text
                                                          << " / " << texts.captions[j].lines[0].text;
    for (const TPortCaption& caption : texts.captions) {
      for (const QRect& top : {texts.name.box, texts.display.box, texts.pictures})
        EXPECT_FALSE(caption.Box().intersects(top)) << c.action << ": " << caption.lines[0].text;
    }
    delete node;
  }
}

TEST_F(NodeTextsTest, CaptionsAtOneHeightAndAcrossANarrowNodeShareOneColumn) {
  TSountoryNodeBuiltin* node = Node(*factory, "N", {100, 100, 160, 200});
  NIn(node, "Count", GHDInteger)->SetHeight(0.7);
  NIn(node, "Txt", GHDString)->SetHeight(0.7);
  NOut(node, "Remainder", GHDInteger)->SetHeight(0.7);
  const TSntRect rect = node->GetViewRect();
  const TNodeTexts texts = LayOutNodeTexts(*factory, *node, rect, 0);
  ASSERT_EQ(texts.captions.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = i + 1; j < 3; ++j) {
      const QRect a = texts.captions[i].Box(), b = texts.captions[j].Box();
      EXPECT_TRUE(a.bottom() < b.top() || b.bottom() < a.top()) << i << " " << j;
    }
  // Inputs keep to the left border and outputs to the right one.
  EXPECT_EQ(texts.captions[0].Box().left(), rect.Left + 9);
  EXPECT_EQ(texts.captions[2].Box().right() + 1, rect.Right - 9);
}

TEST_F(NodeTextsTest, TheFramesCaptionsMoveApartWhereAColumnInputMeetsAnother) {
  // A column input added at 72.5 % beside the iterator's "Count" at 70 %.
  factory->SetRectangle({25, 15, 460, 255});
  In(*factory, "Count", GHDInteger)->SetHeight(0.7);
  In(*factory, "Txt", GHDString)->SetHeight(0.725);
  Out(*factory, "Result", GHDWave)->SetHeight(0.7);
  const std::vector<TPortCaption> captions = LayOutFrameCaptions(*factory, factory->GetRectangle());
  ASSERT_EQ(captions.size(), 3u);
  EXPECT_FALSE(captions[0].Box().intersects(captions[1].Box()));
  // The output's caption on the other side stays beside its glyph.
  EXPECT_EQ(captions[2].Box().center().y() / 3, factory->FirstOutput()->GetBorderY(factory->GetRectangle()) / 3);

  // A sheet of the crowded nodes as they now look, to look at.
  factory->SetRectangle({15, 3, 3000, 3000});
  const char* shown[] = {"Volume", "Normalize Vertically", "Convert Value to String", "Split File Directory",
                         "Concat File Directory", "Divide with Remainer"};
  QImage sheet(3 * 260, 2 * 230, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    TCanvas canvas(&sheet);
    int i = 0;
    for (const char* caption : shown) {
      const int action = ActionCaptioned(caption);
      ASSERT_GE(action, 0) << caption;
      TSountoryNodeBuiltin* node = NewNode(action, i == 3 ? "Split File Directory" : "Builtin");
      const TSntRect r = node->GetViewRect();
      node->SetRectangle({20 + (i % 3) * 260, 10 + (i / 3) * 230, 20 + (i % 3) * 260 + (r.Right - r.Left),
                          10 + (i / 3) * 230 + (r.Bottom - r.Top)});
      DrawFactoryNode(canvas, *factory, *node, 0, 0, style);
      delete node;
      ++i;
    }
  }
  QDir().mkpath("screenshots");
  EXPECT_TRUE(sheet.save("screenshots/factory_node_texts.png"));
}

}  // namespace
