// For window tests: the texts of a window that do not fit the room their
// control gives them at the font in use (labels, buttons, check boxes, read
// fields, list boxes, tree items and table cells), each told as one line
// naming the control and the text; an empty list when every text shows whole.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace text_room {

inline std::string Name(const QWidget* w) {
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  return name.toStdString();
}

inline int Advance(const QWidget* w, QString text) {
  text.remove(QRegularExpression("&(?!&)"));
  return w->fontMetrics().horizontalAdvance(text);
}

// Where a control's text must go; -1 when the control has no text to check.
inline int ButtonRoom(const QAbstractButton* b) {
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = b->text();
  option.icon = b->icon();
  option.iconSize = b->iconSize();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(b) != nullptr) element = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<const QRadioButton*>(b) != nullptr) element = QStyle::SE_RadioButtonContents;
  else if (qobject_cast<const QPushButton*>(b) == nullptr) return -1;
  int room = b->style()->subElementRect(element, &option, b).width();
  if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
  return room;
}

inline int LineEditRoom(const QLineEdit* e) {
  QStyleOptionFrame option;
  option.initFrom(e);
  option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
  const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
  const QMargins margins = e->textMargins();
  // A line edit keeps 2 pixels each side of its text.
  return contents.width() - margins.left() - margins.right() - 2 * 2;
}

inline int ComboRoom(const QComboBox* c) {
  QStyleOptionComboBox option;
  option.initFrom(c);
  option.editable = c->isEditable();
  option.frame = c->hasFrame();
  return c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width() - 2 * 2;
}

// The room an item view gives the text of a cell: where the style puts the
// text beside the cell's picture and check box, less the delegate's margins.
inline int CellRoom(const QAbstractItemView* view, const QModelIndex& index) {
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.rect = view->visualRect(index);
  option.font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
  option.fontMetrics = QFontMetrics(option.font);
  option.text = index.data(Qt::DisplayRole).toString();
  option.features = QStyleOptionViewItem::HasDisplay;
  const QVariant decoration = index.data(Qt::DecorationRole);
  if (!decoration.isNull()) {
    option.features |= QStyleOptionViewItem::HasDecoration;
    option.icon = decoration.value<QIcon>();
    const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
  }
  if (index.data(Qt::CheckStateRole).isValid()) option.features |= QStyleOptionViewItem::HasCheckIndicator;
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  return view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view).width() - 2 * margin;
}

struct TCut {
  std::string control;
  std::string text;
  int needed, room;
};

// How much of the control its parents cut off at the right: a control that
// reaches past its parent's edge shows its text only up to there.
inline int CutOffByParents(const QWidget* w) {
  QRect visible = w->rect();
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    visible &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    if (p->isWindow()) break;
  }
  return visible.isEmpty() ? 0 : w->width() - (visible.right() + 1);
}

inline void Check(std::vector<TCut>& cuts, const QWidget* w, const QString& text, int room) {
  if (text.isEmpty() || room < 0) return;
  room -= std::max(0, CutOffByParents(w));
  const int needed = Advance(w, text);
  if (needed > room) cuts.push_back({Name(w), text.toStdString(), needed, room});
}

inline void CheckItems(std::vector<TCut>& cuts, const QAbstractItemView* view, const QModelIndex& parent) {
  const QAbstractItemModel* model = view->model();
  if (model == nullptr) return;
  const QRect viewport = view->viewport()->rect();
  for (int row = 0; row < model->rowCount(parent); ++row) {
    for (int column = 0; column < model->columnCount(parent); ++column) {
      const QModelIndex index = model->index(row, column, parent);
      const QRect rect = view->visualRect(index);
      if (rect.isEmpty() || !viewport.intersects(rect)) continue;
      const QString text = index.data(Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
      const int needed = QFontMetrics(font).horizontalAdvance(text);
      const int room = CellRoom(view, index);
      if (needed > room) cuts.push_back({Name(view), text.toStdString(), needed, room});
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
      const QModelIndex first = model->index(row, 0, parent);
      if (tree->isExpanded(first)) CheckItems(cuts, view, first);
    }
  }
}

inline void CheckHeader(std::vector<TCut>& cuts, const QHeaderView* header) {
  if (header == nullptr || header->isHidden() || header->model() == nullptr) return;
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    const QString text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    if (header->orientation() == Qt::Horizontal) Check(cuts, header, text, header->sectionSize(section) - 2 * margin);
  }
}

}  // namespace text_room

// Every text of the shown controls under root that is wider than its room.
inline std::vector<text_room::TCut> TextsWiderThanTheirRoom(const QWidget* root) {
  using namespace text_room;
  std::vector<TCut> cuts;
  auto shown = [root](const QWidget* w) { return w->isVisibleTo(root) || w == root; };
  for (const QWidget* w : root->findChildren<const QWidget*>()) {
    if (!shown(w) || w->width() <= 0) continue;
    // A field or button whose parent cuts off its right part.
    const bool control = qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr ||
                         qobject_cast<const QAbstractButton*>(w) != nullptr;
    if (control && qobject_cast<const QComboBox*>(w->parentWidget()) == nullptr && CutOffByParents(w) > 0)
      cuts.push_back({Name(w), "(its right edge)", w->width(), w->width() - CutOffByParents(w)});
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().startsWith('<')) continue;
      int indent = label->indent();
      if (indent < 0) indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance('x') / 2 : 0;
      Check(cuts, w, label->text(), label->contentsRect().width() - 2 * label->margin() - indent);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      Check(cuts, w, button->text(), ButtonRoom(button));
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      // An edit inside a combo box is the box's; the box is checked itself.
      if (qobject_cast<const QComboBox*>(edit->parentWidget()) != nullptr) continue;
      Check(cuts, w, edit->displayText(), LineEditRoom(edit));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
      Check(cuts, w, combo->currentText(), ComboRoom(combo));
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
      Check(cuts, w, box->title(), box->width() - 16);
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
      CheckItems(cuts, view, view->rootIndex());
      if (const auto* table = qobject_cast<const QTableView*>(w)) CheckHeader(cuts, table->horizontalHeader());
    }
  }
  return cuts;
}

// The cuts as lines for a test's message.
inline std::string Describe(const std::vector<text_room::TCut>& cuts) {
  std::string text;
  for (const text_room::TCut& c : cuts)
    text += c.control + ": \"" + c.text + "\" needs " + std::to_string(c.needed) + " of " + std::to_string(c.room) + "\n";
  return text;
}
