// The music view's paint and scrolling.
#include "music/ui/MuzWindowView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "music/MuzData.h"
#include "music/MuzDrawContext.h"
#include "music/MuzPaint.h"
#include "music/MuzWindowGeometry.h"
#include "music/ui/MuzQtCanvas.h"
#include "music/unitmuz.h"
#include "platform/canvas.h"
#include "platform/screencursor.h"
#include "widgets/EditControls.h"

namespace {

// Saved offsets beyond this are no music a window shows; held, no sum of
// offsets and widths can overflow.
constexpr int kFarthestOffset = -10000000;

// The music's right end lies this far inside the view's right edge when
// scrolled to the end.
constexpr int kRightMargin = 80;

}  // namespace

TMuzWindowView::TMuzWindowView(QWidget* parent, TMuzViewHost* host) : QAbstractScrollArea(parent), Host(host) {
  setObjectName("MuzWindowView");
  setFrameShape(QFrame::NoFrame);
  // Both bars always show: a bar that came and went with the music's size
  // would change the view's size in the middle of a paint.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setSingleStep(13);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
}

void TMuzWindowView::SetDocument(TUnitMuz* document) {
  Document = document;
  FilePlace.reset();
  Drag.Stop();
  KeyPrefix = 0;
  Invalidate();
}

void TMuzWindowView::Invalidate() { viewport()->update(); }

TMDIChildMuzInitProps TMuzWindowView::GetInitProps() const {
  return FilePlace ? *FilePlace : TMDIChildMuzInitProps{LeftOffset, TopOffset};
}

void TMuzWindowView::ApplyInitProps(const TMDIChildMuzInitProps& props) {
  FilePlace = props;
  LeftOffset = std::clamp(props.Left, kFarthestOffset, 0);
  TopOffset = std::clamp(props.Top, kFarthestOffset, 0);
  InitPropsPending = true;
  Invalidate();
}

void TMuzWindowView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), BtnFaceColor());
  if (Document == nullptr) return;
  TMuzData& data = Document->GetMuzData();
  const int width = viewport()->width();
  const int height = viewport()->height();
  // 1. The offsets follow the bars, unless a file's offsets wait for this paint.
  if (!InitPropsPending) {
    LeftOffset = -horizontalScrollBar()->value();
    TopOffset = -verticalScrollBar()->value();
  }
  // 2. The staves' places, and the height the vertical bar scrolls over.
  MusicBottom = PlaceStaves(data, TopOffset);
  UpdateVertScrollBar();
  TCanvas canvas(painter);
  TMuzQtCanvas muzCanvas(canvas);
  TMuzDrawContext context(muzCanvas);
  context.ClientRect = TMuzRect{0, 0, width, height};
  const QRect exposed = event->rect();
  context.ExposedRect = TMuzRect{exposed.left(), exposed.top(), exposed.right() + 1, exposed.bottom() + 1};
  context.SelectedSymbol = Document->GetSelectedSymbol();
  context.HotspotSymbol = Document->GetHotspotSymbol();
  context.PrefMusic = data.GetPrefMusic();
  // 3. to 5. The bands, the music with its end bar, the staff lines over the symbols.
  DrawStaffBackgrounds(data, muzCanvas, context.ClientRect);
  RunningX = DrawMusic(data, context, LeftOffset);
  MusicRight = RunningX + width - kRightMargin;
  DrawStaffLines(data, muzCanvas, context.ClientRect);
  // 6. and 7.
  UpdateHorzScrollBar();
  InitPropsPending = false;
}

void TMuzWindowView::SetBar(QScrollBar* bar, int range, int position, int clientSize) {
  SettingBars = true;
  bar->setSingleStep(clientSize / 10);
  bar->setPageStep(std::max(1, clientSize));
  // The range first, so that the position is kept within it.
  bar->setRange(0, std::max(0, range - clientSize));
  bar->setValue(position);
  SettingBars = false;
  // A position the range cut off: the offsets the paint used are not the bar's.
  if (bar->value() != position) Invalidate();
}

void TMuzWindowView::UpdateHorzScrollBar() {
  SetBar(horizontalScrollBar(), MusicRight - LeftOffset, -LeftOffset, viewport()->width());
}

void TMuzWindowView::UpdateVertScrollBar() {
  SetBar(verticalScrollBar(), MusicBottom - TopOffset, -TopOffset, viewport()->height());
}

void TMuzWindowView::scrollContentsBy(int, int) {
  if (SettingBars) return;
  // A scroll (the user's, or to show the selection) moves the view from the
  // place the file kept. Every paint lays the whole music out anew from the
  // bars' positions.
  FilePlace.reset();
  Invalidate();
}

void TMuzWindowView::ScrollToStave(TNoteStave* staff) {
  if (Document == nullptr) return;
  const TStaveScroll scroll = ScrollToStavePosition(Document->GetMuzData(), staff, viewport()->height());
  if (-scroll.Position != TopOffset) FilePlace.reset();
  TopOffset = -scroll.Position;
  MusicBottom = scroll.MusicBottom;
  UpdateVertScrollBar();
}

void TMuzWindowView::ScrollToShowX(int left, int right) {
  const int change = ScrollChangeToShow(left, right, viewport()->width(), 0.9, 0.1);
  if (change != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + change);
}

void TMuzWindowView::ScrollToShowY(int top, int bottom) {
  const int change = ScrollChangeToShow(top, bottom, viewport()->height(), 0.8, 0.2);
  if (change != 0) verticalScrollBar()->setValue(verticalScrollBar()->value() + change);
}

void TMuzWindowView::SetCursorNumber(int cursor) {
  if (cursor == Cursor) return;
  Cursor = cursor;
  switch (cursor) {
    case crMuzHSplit: viewport()->setCursor(Qt::SplitHCursor); break;
    case crMuzVSplit: viewport()->setCursor(Qt::SplitVCursor); break;
    default: viewport()->setCursor(CursorOf(cursor)); break;
  }
}
