#include "factory/ui/NodeTexts.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "factory/sntAlgInOut.h"
#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/unitSnt.h"
#include "platform/fonts.h"

namespace {

// Captions stand this far inside the border: 9 on nodes, 12 on the frame.
constexpr int nodeInset = 9;
constexpr int frameInset = 12;
// The least room kept between texts side by side.
constexpr int gap = 4;

int LineHeight(const QFont& font) {
  return QFontMetrics(font).height();
}

// The caption of a port with its lines at their wanted place: centred on the
// port's height, beside its glyph.
TPortCaption Caption(const TSountoryAlgInputOutput& port, const TSntRect& rect, TGlyphSide side, bool showName,
                     bool showType, int pointSize, int inset) {
  TPortCaption caption;
  caption.port = &port;
  caption.side = side;
  std::vector<std::string> texts;
  if (showName) texts.push_back(port.GetName());
  if (showType) texts.push_back(port.GetTypeText());
  const QFont& font = CaptionFont(pointSize);
  const int ch = LineHeight(font);
  const int n = static_cast<int>(texts.size());
  int top = port.GetBorderY(rect) - (n * ch) / 2;
  for (const std::string& text : texts) {
    const int w = TextWidth(font, pointSize, text);
    const int left = side == glyphSideInput ? rect.Left + inset : rect.Right - w - inset;
    caption.lines.push_back({text, QRect(left, top, w, ch)});
    top += ch;
  }
  return caption;
}

void MoveTo(TPortCaption& caption, int top) {
  const int dy = top - caption.Box().top();
  for (TPlacedText& line : caption.lines) line.box.translate(0, dy);
}

bool Across(const QRect& a, const QRect& b) { return a.left() < b.right() + 1 + gap && b.left() < a.right() + 1 + gap; }

// Moves captions apart in the order of their wanted places: each as near to
// its wanted place as the captions it would meet leave it (those of its side,
// and those of the other side that reach across to it), none above the lowest
// of the obstacles it lies across nor above low, and where room allows none
// below high.
void Spread(std::vector<TPortCaption>& captions, const std::vector<QRect>& obstacles, int low, int high) {
  struct Block {
    TPortCaption* caption;
    QRect box;
    int least;
  };
  std::vector<Block> blocks;
  for (TPortCaption& c : captions) {
    if (c.lines.empty()) continue;
    const QRect box = c.Box();
    int least = low;
    for (const QRect& o : obstacles) {
      if (!o.isEmpty() && Across(box, o)) least = std::max(least, o.bottom() + 1);
    }
    blocks.push_back({&c, box, least});
  }
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const Block& a, const Block& b) { return a.box.center().y() < b.box.center().y(); });
  const std::size_t n = blocks.size();
  // Down: below every earlier caption it meets.
  auto down = [&] {
    for (std::size_t i = 0; i < n; ++i) {
      int top = std::max(blocks[i].box.top(), blocks[i].least);
      for (std::size_t j = 0; j < i; ++j)
        if (Across(blocks[i].box, blocks[j].box)) top = std::max(top, blocks[j].box.bottom() + 1);
      blocks[i].box.moveTop(top);
    }
  };
  down();
  // Up again where the last ones ran past the bottom, never above a caption's least top.
  for (std::size_t k = n; k-- > 0;) {
    int ceiling = high;
    for (std::size_t j = k + 1; j < n; ++j)
      if (Across(blocks[k].box, blocks[j].box)) ceiling = std::min(ceiling, blocks[j].box.top());
    blocks[k].box.moveTop(std::max(std::min(blocks[k].box.top(), ceiling - blocks[k].box.height()), blocks[k].least));
  }
  // Down once more where pulling up could not keep them apart.
  down();
  for (const Block& b : blocks) MoveTo(*b.caption, b.box.top());
}

// The texts lie inside the rectangle and none meets another.
bool Fits(const TNodeTexts& texts, const TSntRect& rect) {
  const QRect inside(QPoint(rect.Left + 1, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
  std::vector<QRect> boxes;
  for (const TPlacedText& t : texts.All()) boxes.push_back(t.box);
  if (!texts.pictures.isEmpty()) boxes.push_back(texts.pictures);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!inside.contains(boxes[i])) return false;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (boxes[i].intersects(boxes[j])) return false;
    }
  }
  return true;
}

}  // namespace

const QFont& CaptionFont(int pointSize) {
  static const QFont frame = ProgramFont("Arial", 10);
  static const QFont node = ProgramFont("Arial", 8);
  return pointSize == 8 ? node : frame;
}

const QFont& NameFont(bool italic) {
  static const QFont plain = ProgramFont("Arial", 10);
  static const QFont slanted = [] {
    QFont font = ProgramFont("Arial", 10);
    font.setItalic(true);
    return font;
  }();
  return italic ? slanted : plain;
}

int TextWidth(const QFont& font, int fontKey, const std::string& text) {
  static std::unordered_map<std::string, int> widths;
  if (widths.size() > 8192) widths.clear();
  std::string key(1, static_cast<char>('0' + fontKey));
  key += text;
  auto found = widths.find(key);
  if (found != widths.end()) return found->second;
  const int width = QFontMetrics(font).horizontalAdvance(QString::fromLatin1(text.c_str()));
  widths.emplace(std::move(key), width);
  return width;
}

QRect TPortCaption::Box() const {
  QRect box;
  for (const TPlacedText& line : lines) box = box.united(line.box);
  return box;
}

std::vector<TPlacedText> TNodeTexts::All() const {
  std::vector<TPlacedText> all{name};
  if (!display.text.empty()) all.push_back(display);
  for (const TPortCaption& c : captions) all.insert(all.end(), c.lines.begin(), c.lines.end());
  return all;
}

TNodeTexts LayOutNodeTexts(const TUnitSountory& factory, const TSountoryNode& node, const TSntRect& rect,
                           int pictureRowWidth) {
  TNodeTexts texts;
  auto centred = [&](const std::string& text, int top, bool italic) {
    const QFont& font = NameFont(italic);
    const int w = TextWidth(font, italic ? italicNameFontKey : nameFontKey, text);
    const int left = std::max(rect.Left + 2, (rect.Left + rect.Right - w) / 2);
    return TPlacedText{text, QRect(left, top, w, LineHeight(font))};
  };
  texts.name = centred(node.GetName(), rect.Top + 2, false);
  int line = rect.Top + 19;
  const std::string display = node.GetDisplayName();
  if (display != node.GetName()) {
    texts.display = centred(display, std::min(rect.Top + 19, rect.Bottom - 2), true);
    line = rect.Top + 36;
  }
  if (pictureRowWidth > 0)
    texts.pictures = QRect((rect.Left + rect.Right - pictureRowWidth) / 2 - 1, line, pictureRowWidth + 2, 20);

  const bool showName = factory.ShowNameNIO != 0, showType = factory.ShowTypeNIO != 0;
  for (const TSountoryNodeInput* in = node.FirstInput(); in != nullptr; in = in->GetNext())
    texts.captions.push_back(Caption(*in, rect, glyphSideInput, showName, showType, 8, nodeInset));
  for (const TSountoryNodeOutput* out = node.FirstOutput(); out != nullptr; out = out->GetNext())
    texts.captions.push_back(Caption(*out, rect, glyphSideOutput, showName, showType, 8, nodeInset));
  const std::vector<QRect> obstacles{texts.name.box, texts.display.box, texts.pictures};
  Spread(texts.captions, obstacles, rect.Top + 1, rect.Bottom - 1);
  return texts;
}

std::vector<TPortCaption> LayOutFrameCaptions(const TUnitSountory& factory, const TSntRect& frame) {
  std::vector<TPortCaption> captions;
  const bool showName = factory.ShowNameIO != 0, showType = factory.ShowTypeIO != 0;
  for (const TSountoryInput* in = factory.FirstInput(); in != nullptr; in = in->GetNext())
    captions.push_back(Caption(*in, frame, glyphSideInput, showName, showType, 10, frameInset));
  for (const TSountoryOutput* out = factory.FirstOutput(); out != nullptr; out = out->GetNext())
    captions.push_back(Caption(*out, frame, glyphSideOutput, showName, showType, 10, frameInset));
  Spread(captions, {}, frame.Top + 2, frame.Bottom - 2);
  return captions;
}

std::pair<int, int> NodeSizeForTexts(const TUnitSountory& factory, const TSountoryNode& node, int pictureRowWidth) {
  // The sizes a new node is given, widened for the widest text of the top
  // lines and for the widest caption of each side beside each other.
  const TSntRect probe{0, 0, 170, 68};
  const TNodeTexts texts = LayOutNodeTexts(factory, node, probe, pictureRowWidth);
  int width = std::max({170, texts.name.box.width() + 8, texts.display.box.width() + 8, texts.pictures.width() + 8});
  int widestIn = 0, widestOut = 0;
  for (const TPortCaption& c : texts.captions) {
    int& widest = c.side == glyphSideInput ? widestIn : widestOut;
    widest = std::max(widest, c.Box().width());
  }
  if (widestIn > 0 || widestOut > 0) {
    const int sides = widestIn + widestOut + 2 * nodeInset + (widestIn > 0 && widestOut > 0 ? 3 * gap : 0);
    width = std::max(width, sides + 2);
  }
  // Captions of ports at the top lines' height stand beside them where half
  // as wide again leaves the room.
  const int topLines = std::max(texts.name.box.width(), texts.display.box.width());
  int topBottom = texts.name.box.bottom();
  if (!texts.display.text.empty()) topBottom = texts.display.box.bottom();
  if (!texts.pictures.isEmpty()) topBottom = texts.pictures.bottom();
  int besideTop = 0;
  for (const TPortCaption& c : texts.captions) {
    const TPortCaption wanted =
        Caption(*c.port, probe, c.side, factory.ShowNameNIO != 0, factory.ShowTypeNIO != 0, 8, nodeInset);
    if (wanted.Box().top() <= topBottom)
      besideTop = std::max(besideTop, topLines + 2 * (nodeInset + wanted.Box().width() + gap));
  }
  if (besideTop <= width * 3 / 2) width = std::max(width, besideTop);
  const int least = std::max(68, 25 * std::max(node.InputCount(), node.OutputCount()));
  // The least height at which the captions find room beside and under the
  // top lines, each within a line of its glyph; where that takes more than
  // twice the height, the least at which they find room at all.
  const int line = LineHeight(CaptionFont(8));
  int fitting = 0;
  for (int height = least; height < least + 2000; height += 5) {
    const TSntRect rect{0, 0, width, height};
    const TNodeTexts laid = LayOutNodeTexts(factory, node, rect, pictureRowWidth);
    if (!Fits(laid, rect)) continue;
    if (fitting == 0) fitting = height;
    bool near = true;
    for (const TPortCaption& c : laid.captions) {
      const TPortCaption wanted = Caption(*c.port, rect, c.side, factory.ShowNameNIO != 0, factory.ShowTypeNIO != 0, 8,
                                          nodeInset);
      near = near && std::abs(c.Box().top() - wanted.Box().top()) <= line;
    }
    if (near) return {width, height};
    if (height >= 2 * least) break;
  }
  return {width, fitting != 0 ? fitting : least};
}
