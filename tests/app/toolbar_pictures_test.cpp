// The drawn 16 x 16 pictures behind the main toolbar's image list: one for
// every builtin action's picture index and every kind of node that uses a
// factory; an index nothing uses stays empty.
#include <QImage>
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

}  // namespace
