/*
 * Carries a rectangle's four sides between edit texts and integers, with one edge number from 0 to
 * 3 choosing the field name, the rectangle member and the edit alike. Both directions go through
 * an Integer value of the Positive domain. Leaving an edit parses it quietly and may rewrite that
 * one edit, while Read parses all four with messages and hands over a rectangle only when every
 * one succeeds. Corrected touches no edit, so it can run on whatever rectangle Read delivered.
 */
#include "factory/ui/NodeRectEdits.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "factory/sntLayout.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "widgets/DocumentText.h"
#include "widgets/FormControls.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {

const char* const edgeFields[4] = {"Rectangle Left", "Rectangle Top", "Rectangle Right", "Rectangle Bottom"};

// Returns a reference, so callers both read and assign a side through it. Numbers other than 0, 1
// and 2 fall to Bottom.
int& Edge(TSntRect& r, int edge) {
  switch (edge) {
    case 0:
      return r.Left;
    case 1:
      return r.Top;
    case 2:
      return r.Right;
    default:
      return r.Bottom;
  }
}

QString IntegerText(int value) {
  return ShownText(unitValue(GHDInteger, static_cast<double>(value), EHNone, VDPositive).ToText());
}

// An edge's text as an Integer of the Positive domain.
bool ParseEdge(const QLineEdit* edit, int edge, bool withMessage, int& value) {
  unitValue parsed(GHDInteger, VDPositive);
  bool ok = true;
  if (withMessage) {
    ReadTypedValue(ok, parsed, edit, edgeFields[edge]);
  } else {
    // The quiet path drops the error text; the caller learns of a failure only through the result.
    std::string text, error;
    ok = DocumentTextOf(edit->text(), text, error);
    parsed.FromTextWithError(ok, text, edgeFields[edge], error);
  }
  // On failure value keeps what it held, so callers must test the result before using it.
  if (ok) value = static_cast<int>(parsed.GetValue());
  return ok;
}

}  // namespace

TNodeRectEdits::TNodeRectEdits(QWidget* parent, int x, int y, int width, int height, bool accelerators,
                               std::function<void(int edge)> leave) {
  group = new QGroupBox("Rectangle", parent);
  group->setObjectName("grpRectangle");
  group->setGeometry(x, y, width, height);
  QLabel* lblLeft = MakeLabel(group, "lblLeft", accelerators ? "&Left" : "Left", 8, 24);
  editLeft = MakeEdit(group, "editLeft", 60, 20, 80);
  QLabel* lblRight = MakeLabel(group, "lblRight", accelerators ? "&Right" : "Right", 170, 24);
  editRight = MakeEdit(group, "editRight", 222, 20, 80);
  QLabel* lblTop = MakeLabel(group, "lblTop", accelerators ? "&Top" : "Top", 8, 56);
  editTop = MakeEdit(group, "editTop", 60, 52, 80);
  QLabel* lblBottom = MakeLabel(group, "lblBottom", accelerators ? "&Bottom" : "Bottom", 170, 56);
  editBottom = MakeEdit(group, "editBottom", 222, 52, 80);
  // A label's "&" key moves the focus only through its buddy, so the buddies are needed just when
  // the labels carry one.
  if (accelerators) {
    lblLeft->setBuddy(editLeft);
    lblRight->setBuddy(editRight);
    lblTop->setBuddy(editTop);
    lblBottom->setBuddy(editBottom);
  }
  for (int edge = 0; edge < 4; ++edge) {
    watched[edge] = EditOf(edge);
    // The callback is captured by copy because it runs long after the constructor's parameter is
    // gone; an empty one is allowed.
    StoreWhenLeft(EditOf(edge), [leave, edge] {
      if (leave) leave(edge);
      return true;
    });
  }
}

TNodeRectEdits::~TNodeRectEdits() {
  // Qt may have deleted the edits with their parent window before this runs; the QPointer is then
  // null and the edit is skipped.
  for (const QPointer<QLineEdit>& edit : watched)
    if (edit != nullptr) ForgetTypedText(edit);
}

QLineEdit* TNodeRectEdits::EditOf(int edge) const {
  // Ordered by edge number, not as the members are declared. The index is unchecked, so edge must
  // be 0 to 3.
  QLineEdit* const edits[4] = {editLeft, editTop, editRight, editBottom};
  return edits[edge];
}

void TNodeRectEdits::Show(const TSntRect& r) {
  editLeft->setText(IntegerText(r.Left));
  editRight->setText(IntegerText(r.Right));
  editTop->setText(IntegerText(r.Top));
  editBottom->setText(IntegerText(r.Bottom));
}

void TNodeRectEdits::CorrectEdge(int edge, const TSntRect& base, const TSountoryLayout& layout) {
  int value = 0;
  if (!ParseEdge(EditOf(edge), edge, false, value)) return;
  TSntRect requested = base;
  Edge(requested, edge) = value;
  TSntRect corrected = requested;
  // Only the correction: no neighbour moves while the dialog is open.
  layout.CorrectNodeRect(static_cast<sntTouchPart>(edge), corrected);
  // The whole rectangles are compared, so a shift of another side also counts as a correction,
  // though only this edge's text is rewritten.
  if (corrected == requested) return;
  EditOf(edge)->setText(IntegerText(Edge(corrected, edge)));
  TGuiAlg().InputError(std::string("Field ") + edgeFields[edge] + " is corrected.");
}

bool TNodeRectEdits::Read(TSntRect& r) const {
  // Edge numbers in the order Left, Right, Top, Bottom, which follows the edits on screen row by
  // row.
  const int order[4] = {0, 2, 1, 3};
  // Filled apart from r, so a failure at the third edit leaves the caller's rectangle as it was.
  TSntRect entered{};
  for (int edge : order) {
    if (!ParseEdge(EditOf(edge), edge, true, Edge(entered, edge))) return false;
  }
  r = entered;
  return true;
}

TSntRect TNodeRectEdits::Corrected(TSntRect r, const TSountoryLayout& layout) {
  // Each edge as leaving its edit corrects it. A rectangle too small for its
  // place gets its least size by moving the left or top edge back past the
  // margin; the last step shifts it whole, its size kept, into the frame.
  for (int edge = 0; edge < 4; ++edge) layout.CorrectNodeRect(static_cast<sntTouchPart>(edge), r);
  layout.CorrectNodeRect(sntTouchInside, r);
  return r;
}
