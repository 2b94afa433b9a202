// The drawn 16 x 16 pictures behind the main toolbar's image list: one for
// every builtin action's picture index and every kind of node that uses a
// factory; an index nothing uses stays empty.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <set>

#include <gtest/gtest.h>

#include "app/ToolBarPictures.h"
#include "factory/sntVocabulary.h"

namespace {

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

TEST(ToolBarPictures, TheSoundMakersShowTheirShapesEachItsOwn) {
  // Their captions begin alike ("Add ...", "Create ..."): a letter could not
  // tell "Add Sinus" from "Add Noise" in the builtin node dialog's list.
  const std::vector<QPixmap> pictures = BuildToolBarPictures();
  const int makers[] = {builtinMakeSilence, builtinMakeLine, builtinMakeBlock,  builtinMakeTriangle,
                        builtinMakeSinus,   builtinMakeNoise, builtinCreateLine, builtinCreateSinus};
  for (int a : makers) {
    ASSERT_EQ(CategoryOfBuiltin(a), CategoryOfBuiltin(builtinMakeSilence)) << BuiltinActionCaptions[a];
    for (int b : makers) {
      if (BuiltinActionImageIndex[a] == BuiltinActionImageIndex[b]) continue;
      EXPECT_NE(pictures[BuiltinActionImageIndex[a]].toImage(), pictures[BuiltinActionImageIndex[b]].toImage())
          << BuiltinActionCaptions[a] << " / " << BuiltinActionCaptions[b];
    }
  }
  // The category's pictures side by side, four times their size, to look at.
  const int category = CategoryOfBuiltin(builtinMakeSilence);
  QImage sheet(BuiltinCategoryMemberCount[category] * 72, 64, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (int i = 0; i < BuiltinCategoryMemberCount[category]; ++i)
    painter.drawPixmap(QRect(i * 72, 0, 64, 64), pictures[BuiltinActionImageIndex[BuiltinCategoryMembers[category][i]]]);
  painter.end();
  QDir().mkpath("screenshots");
  sheet.save("screenshots/toolbar_pictures_make_sound.png");
}

}  // namespace
