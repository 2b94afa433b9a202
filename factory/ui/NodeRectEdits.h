// TNodeRectEdits: the "Rectangle" group of the node dialogs. Four edits for a
// node's rectangle in factory coordinates; leaving one shows the layout's
// correction of that edge without moving anything, and OK reads the four and
// applies the rectangle through the same correction.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "factory/sntGeometry.h"

class QGroupBox;
class TSountoryLayout;

class TNodeRectEdits {
 public:
  // The group at (x, y, width, height) in parent; accelerators puts "&" in
  // the edges' labels. leave runs with the edge (0 left, 1 top, 2 right,
  // 3 bottom) whenever its edit is left after a change (widgets/TypedTexts.h).
  TNodeRectEdits(QWidget* parent, int x, int y, int width, int height, bool accelerators,
                 std::function<void(int edge)> leave);
  // Leaving an edit runs nothing more once the group's owner is going.
  ~TNodeRectEdits();
  TNodeRectEdits(const TNodeRectEdits&) = delete;
  TNodeRectEdits& operator=(const TNodeRectEdits&) = delete;

  void Show(const TSntRect& r);
  // The edit of the edge has left: base with that edge replaced by the
  // edit's value, as the layout corrects it. When the correction changes any
  // edge the edit shows its corrected value and the box "Field Rectangle
  // <edge> is corrected." appears. A text that does not parse is left to OK.
  void CorrectEdge(int edge, const TSntRect& base, const TSountoryLayout& layout);
  // Reads Left, Right, Top and Bottom in that order; the first that does not
  // parse shows its message and the rest are not read (false).
  bool Read(TSntRect& r) const;
  // r as the layout's correction of each edge in turn leaves it, then moved
  // whole back inside the frame's margins when the least size pushed it out;
  // nothing else moves.
  static TSntRect Corrected(TSntRect r, const TSountoryLayout& layout);

  QGroupBox* group;
  QLineEdit* editLeft;
  QLineEdit* editRight;
  QLineEdit* editTop;
  QLineEdit* editBottom;

 private:
  QLineEdit* EditOf(int edge) const;
  // The edits, for the owner of typed texts to forget.
  QPointer<QLineEdit> watched[4];
};
