// The drawn 16 x 16 pictures behind the main toolbar's image list: one for
// every builtin action's picture index and every kind of node that uses a
// factory; an index nothing uses stays empty. And the pictures of the main
// window's toolbar buttons as the toolbars show them: no two alike, and the
// buttons of the documents, the cassette, the project and the wave makers
// told apart at a glance, each kind of document by a colour of its own.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/ToolBarPictures.h"
#include "factory/sntVocabulary.h"
#include "tests/app/appsupport.h"

namespace {

// A button's picture as its toolbar shows it: at the toolbar's icon size on the toolbar's ground.
QImage PictureOnGround(const QIcon& icon, const QSize& size, const QColor& ground) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(ground);
  QPainter painter(&picture);
  icon.paint(&painter, QRect(QPoint(0, 0), size));
  return picture;
}

bool Plainly(const QColor& p, const QColor& q, int by) {
  return std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())}) >= by;
}

// The pixels where two pictures differ plainly: by a quarter of the scale in some colour.
int PlainlyDifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += Plainly(a.pixelColor(x, y), b.pixelColor(x, y), 64) ? 1 : 0;
  return count;
}

// What is left of a picture at a glance: each square of 2 x 2 pixels as its mean colour.
QImage AtAGlance(const QImage& picture) {
  return picture.scaled(picture.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The main window's toolbars with the pictures of their buttons.
class ToolbarButtonsTest : public ::testing::Test {
 protected:
  ToolbarButtonsTest() : form(nullptr, ProgramBinFolder()) {
    MainForm = &form;
    form.show();
    Spin(20);
    for (QToolBar* bar : form.findChildren<QToolBar*>()) {
      if (bar->parentWidget() != &form) continue;
      bars.push_back(bar);
      const QColor ground = bar->palette().color(QPalette::Button);
      for (QAction* action : bar->actions()) {
        if (action->isSeparator() || action->icon().isNull()) continue;
        shown.push_back({action, PictureOnGround(action->icon(), bar->iconSize(), ground)});
      }
    }
  }
  ~ToolbarButtonsTest() override { MainForm = nullptr; }
  const QImage& PictureOf(TActionId id) {
    for (const auto& [action, picture] : shown)
      if (action == form.ActionSet->Action(id)) return picture;
    ADD_FAILURE() << "no button of action " << id;
    static const QImage none;
    return none;
  }

  TMainForm form;
  std::vector<QToolBar*> bars;
  std::vector<std::pair<QAction*, QImage>> shown;
};

// Two buttons whose pictures differ in fewer pixels look alike.
constexpr int alikeBelow = 5;
// Two pictures that differ in fewer squares at a glance (of 64) look alike at a glance.
constexpr int alikeAtAGlanceBelow = 8;

TEST_F(ToolbarButtonsTest, NoTwoButtonsLookAlikeAtTheSizeShown) {
  ASSERT_GT(shown.size(), 100u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const int differing = PlainlyDifferentPixels(shown[i].second, shown[j].second);
      EXPECT_GE(differing, alikeBelow) << shown[i].first->text().toStdString() << " / "
                                       << shown[j].first->text().toStdString() << " differ in " << differing
                                       << " pixels";
    }
  }
  // Every toolbar's buttons as they show when enabled, a row a toolbar, at
  // twice their size, to look at.
  const int step = 16 + 6;
  std::size_t most = 0;
  for (QToolBar* bar : bars) most = std::max<std::size_t>(most, bar->actions().size());
  QImage sheet(static_cast<int>(most) * step * 2, static_cast<int>(bars.size()) * step * 2, QImage::Format_RGB32);
  sheet.fill(bars.front()->palette().color(QPalette::Button));
  QPainter painter(&sheet);
  painter.scale(2, 2);
  for (std::size_t row = 0; row < bars.size(); ++row) {
    int x = 3;
    for (QAction* action : bars[row]->actions()) {
      if (!action->icon().isNull()) action->icon().paint(&painter, QRect(x, static_cast<int>(row) * step + 3, 16, 16));
      x += action->isSeparator() ? step / 2 : step;
    }
  }
  painter.end();
  EXPECT_TRUE(sheet.save(QString::fromStdString(ScreenshotPath("toolbars.png"))));
}

TEST_F(ToolbarButtonsTest, DocumentsCassetteProjectAndWaveMakersDifferAtAGlance) {
  const std::vector<TActionId> told = {
      act_FileNewWave,  act_FileNewMuz,     act_FileNewFactory,  act_FileNewPlay,      act_FileNewTab,
      act_FileOpenWave, act_FileOpenMuz,    act_FileOpenFactory, act_FileOpenPlay,     act_FileOpenTab,
      act_DuplicateWave, act_DuplicateMuz,  act_DuplicatePlay,   act_MsxWaveToFile,    act_MsxWaveToFileBytes,
      act_MsxWaveToCasFile, act_ProjectNew, act_ProjectOpen,     act_ProjectClose,     act_ProjectSave,
      act_ProjectExport, act_ProjectSettings, act_ProjectRun,    act_MakeSilence,      act_MakeLine,
      act_MakeBlock,    act_MakeTriangle,   act_MakeSinus,       act_MakeNoise,        act_MakeMFreq};
  for (std::size_t i = 0; i < told.size(); ++i) {
    for (std::size_t j = i + 1; j < told.size(); ++j) {
      const int differing = PlainlyDifferentPixels(AtAGlance(PictureOf(told[i])), AtAGlance(PictureOf(told[j])));
      EXPECT_GE(differing, alikeAtAGlanceBelow)
          << form.ActionSet->Action(told[i])->text().toStdString() << " / "
          << form.ActionSet->Action(told[j])->text().toStdString() << " differ in " << differing << " squares";
    }
  }
  // Each kind of document has a colour of its own, which its New and Open
  // share: the edge of their tile.
  const std::pair<TActionId, TActionId> kinds[] = {{act_FileNewWave, act_FileOpenWave},
                                                   {act_FileNewMuz, act_FileOpenMuz},
                                                   {act_FileNewFactory, act_FileOpenFactory},
                                                   {act_FileNewPlay, act_FileOpenPlay},
                                                   {act_FileNewTab, act_FileOpenTab}};
  std::vector<QColor> colours;
  for (const auto& [created, opened] : kinds) {
    const QColor colour = PictureOf(created).pixelColor(0, 8);
    EXPECT_EQ(PictureOf(opened).pixelColor(0, 8), colour) << form.ActionSet->Action(opened)->text().toStdString();
    for (const QColor& other : colours)
      EXPECT_TRUE(Plainly(colour, other, 64)) << form.ActionSet->Action(created)->text().toStdString();
    colours.push_back(colour);
  }
}

TEST(ToolBarPictures, EveryActionAndNodeKindHasItsPictureAndUnusedIndicesStayEmpty) {
  const std::vector<QPixmap> pictures = BuildToolBarPictures();
  std::set<int> used;
  for (int action = 0; action < BuiltinActionCount; ++action) used.insert(BuiltinActionImageIndex[action]);
  for (int kind = 1; kind < SntNodeKindCount; ++kind) used.insert(SntNodeKindImageIndex[kind]);
  for (int index : {141, 142, 184, 185, 216, 220}) EXPECT_TRUE(used.count(index)) << index;
  for (int index = 0; index < static_cast<int>(pictures.size()); ++index) {
    if (used.count(index)) {
      EXPECT_EQ(pictures[index].size(), QSize(16, 16)) << index;
    } else {
      EXPECT_TRUE(pictures[index].isNull()) << index;
    }
  }
  // The node kinds' pictures differ from one another.
  const QImage mixLoop = pictures[SntNodeKindImageIndex[sntNodeMixLoop]].toImage();
  const QImage table = pictures[SntNodeKindImageIndex[sntNodeTableSimpleLoop]].toImage();
  EXPECT_NE(mixLoop, table);
}

TEST(ToolBarPictures, ActionsWhoseCaptionsBeginAlikeStillShowPicturesOfTheirOwn) {
  // A letter could not tell "Add Sinus" from "Add Noise", or "Table Static
  // Select" from "Table Static Delete", in the builtin node dialog's list.
  const std::vector<QPixmap> pictures = BuildToolBarPictures();
  const std::vector<std::vector<int>> groups = {
      {builtinMakeSilence, builtinMakeLine, builtinMakeBlock, builtinMakeTriangle, builtinMakeSinus, builtinMakeNoise,
       builtinMakeNewWave, builtinCreateLine, builtinCreateBlock, builtinCreateTriangle, builtinCreateSinus,
       builtinCreateNoise},
      {builtinTableStaticSelect, builtinTableDynamicSelect, builtinTableStaticInsert, builtinTableDynamicInsert,
       builtinTableStaticUpdate, builtinTableDynamicUpdate, builtinTableStaticDelete, builtinTableDynamicDelete},
  };
  for (const std::vector<int>& group : groups) {
    for (int a : group) {
      ASSERT_EQ(CategoryOfBuiltin(a), CategoryOfBuiltin(group[0])) << BuiltinActionCaptions[a];
      for (int b : group) {
        if (BuiltinActionImageIndex[a] == BuiltinActionImageIndex[b]) continue;
        EXPECT_NE(pictures[BuiltinActionImageIndex[a]].toImage(), pictures[BuiltinActionImageIndex[b]].toImage())
            << BuiltinActionCaptions[a] << " / " << BuiltinActionCaptions[b];
      }
    }
  }
  // The two categories' pictures side by side, four times their size, to look at.
  QImage sheet(12 * 72, 2 * 72, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (std::size_t row = 0; row < groups.size(); ++row)
    for (std::size_t i = 0; i < groups[row].size(); ++i)
      painter.drawPixmap(QRect(static_cast<int>(i) * 72, static_cast<int>(row) * 72, 64, 64),
                         pictures[BuiltinActionImageIndex[groups[row][i]]]);
  painter.end();
  QDir().mkpath("screenshots");
  sheet.save("screenshots/toolbar_pictures_alike_captions.png");
}

}  // namespace
