// Where the texts of a factory's drawing go: a node's name and its action's
// name across its top, its pictures under them, and the captions (name and
// type) of each input and output beside its glyph; the captions of the
// factory's own inputs and outputs inside the frame. Every place comes from
// the measures of the text's font: captions that would overlap one another
// or the node's top lines move apart, as near to their glyphs as the room
// allows, and a new node is made large enough for all of its texts.
#pragma once

#include <QFont>
#include <QRect>
#include <string>
#include <utility>
#include <vector>

#include "factory/sntGeometry.h"
#include "factory/ui/FactoryDrawing.h"

class TSountoryAlgInputOutput;
class TSountoryNode;
class TUnitSountory;

// The captions' fonts: 8 points on nodes, 10 on the frame.
const QFont& CaptionFont(int pointSize);
// The node's name (plain) and its action's name (italic).
const QFont& NameFont(bool italic);
// The width of the text in that font; fontKey tells the fonts apart for the
// measures kept (a factory draws the same texts on every paint).
int TextWidth(const QFont& font, int fontKey, const std::string& text);
// The keys of the fonts above.
inline constexpr int nameFontKey = 0;
inline constexpr int italicNameFontKey = 1;

struct TPlacedText {
  std::string text;
  QRect box;  // the text's own extent; its top-left is where it is drawn
};

// The caption of one input or output: its name and its type, each a line.
struct TPortCaption {
  const TSountoryAlgInputOutput* port = nullptr;
  TGlyphSide side = glyphSideInput;
  std::vector<TPlacedText> lines;
  QRect Box() const;
};

struct TNodeTexts {
  TPlacedText name;
  TPlacedText display;  // empty text when it is the node's name
  QRect pictures;       // the row of pictures under the top lines; empty without pictures
  std::vector<TPortCaption> captions;
  // Every text of the node, name first.
  std::vector<TPlacedText> All() const;
};

// The texts of the node drawn in rect (view coordinates), with a row of
// pictures of that width under its top lines (0 for none).
TNodeTexts LayOutNodeTexts(const TUnitSountory& factory, const TSountoryNode& node, const TSntRect& rect,
                           int pictureRowWidth);
// The captions of the factory's own inputs and outputs inside its frame.
std::vector<TPortCaption> LayOutFrameCaptions(const TUnitSountory& factory, const TSntRect& frame);

// The least width and height (from the sizes a new node is given) at which
// the node's texts all lie inside it and none overlaps another.
std::pair<int, int> NodeSizeForTexts(const TUnitSountory& factory, const TSountoryNode& node, int pictureRowWidth);
