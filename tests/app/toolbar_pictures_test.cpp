// The drawn 16 x 16 pictures behind the main toolbar's image list: one for
// every builtin action's picture index and every kind of node that uses a
// factory; an index nothing uses stays empty.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <set>
#include <vector>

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
