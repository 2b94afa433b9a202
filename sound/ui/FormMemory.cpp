/*
 * Draws a copy of the sample pool's layout as a table and a pixel bar, both fed from the one
 * `snapshot` member, so repainting and clicking never read the live pool. Showing the window,
 * Refresh and Defrag all end in btnRefreshClick, which retakes the snapshot when allowed, then
 * refills the grid and repaints the bar. Grid and bar are linked both ways: the grid's current row
 * decides the highlight, and a press on the bar sets the current row. Snapshot row 0 holds the
 * column titles, so grid row r is snapshot row r + 1 throughout.
 */
#include "sound/ui/FormMemory.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <algorithm>

#include "foundation/Values/NumericAlg.h"
#include "jobs/RuntimeState.h"
#include "sound/Memory.h"
#include "widgets/PaintBox.h"

namespace {
// Starting widths in pixels. FillGrid also uses the first five as minimums, while resizeEvent
// changes the sixth along with the window.
constexpr int gridColumnWidths[6] = {79, 81, 76, 85, 82, 211};
constexpr int margin = 8;
constexpr int buttonWidth = 75;
constexpr int barHeight = 39;
}  // namespace

TFormMemory::TFormMemory(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("FormMemory");
  setWindowTitle("Memory");
  // Closing hides the window; it lives as long as its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);

  StringGridMallocs = new QTableWidget(this);
  StringGridMallocs->setObjectName("StringGridMallocs");
  StringGridMallocs->setColumnCount(6);
  StringGridMallocs->verticalHeader()->hide();
  StringGridMallocs->verticalHeader()->setDefaultSectionSize(20);
  StringGridMallocs->horizontalHeader()->setSectionsMovable(true);
  StringGridMallocs->horizontalHeader()->setStretchLastSection(false);
  StringGridMallocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridMallocs->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGridMallocs->setShowGrid(true);
  QFont courier("Courier New");
  courier.setStyleHint(QFont::Monospace);
  StringGridMallocs->setFont(courier);
  for (int c = 0; c < 6; ++c) StringGridMallocs->setColumnWidth(c, gridColumnWidths[c]);

  lbltotalMemory = new QLabel("Total Memory", this);
  lbltotalMemory->setObjectName("lbltotalMemory");
  pboMemoryTotal = new TPaintBox(this);
  pboMemoryTotal->setObjectName("pboMemoryTotal");
  pboMemoryTotal->OnPaint = [this](TCanvas& canvas, const TRect& rect) { pboMemoryTotalPaint(canvas, rect); };
  pboMemoryTotal->installEventFilter(this);
  btnRefresh = new QPushButton("Refresh", this);
  btnRefresh->setObjectName("btnRefresh");
  btnDefrag = new QPushButton("Defrag", this);
  btnDefrag->setObjectName("btnDefrag");
  connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
  connect(btnDefrag, &QPushButton::clicked, this, [this] { btnDefragClick(); });
  // Selecting a row highlights its range on the bar.
  connect(StringGridMallocs, &QTableWidget::currentCellChanged, this, [this] { pboMemoryTotal->update(); });

  // resizeEvent uses the child widgets without null checks, so they have to exist before the first
  // size is handled.
  resize(824, 499);
}

// Only stores the flag and greys the buttons; the grid is not refreshed when a job ends. The click
// handlers test the flag themselves, since showEvent reaches btnRefreshClick without the button.
void TFormMemory::SetJobRunning(bool running) {
  jobRunning = running;
  btnRefresh->setEnabled(!running);
  btnDefrag->setEnabled(!running);
}

void TFormMemory::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window, and
  // keeps the snapshot and selection.
  if (event->spontaneous()) return;
  // From here on resizeEvent has a width to compare with; while this is 0, the last column keeps
  // its starting width.
  lastClientWidth = width();
  btnRefreshClick();
}

void TFormMemory::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int h = height();
  // At the starting width of 824 the bar gets 824 - 16 - 33 = 775 pixels; under 49 it is held at
  // 0.
  const int barWidth = w - 2 * margin - 33 < 0 ? 0 : w - 2 * margin - 33;
  // The grid and the bar follow the window; the buttons stay at the top right.
  btnRefresh->setGeometry(w - margin - buttonWidth, margin, buttonWidth, 25);
  btnDefrag->setGeometry(w - margin - buttonWidth, margin + 33, buttonWidth, 25);
  pboMemoryTotal->setGeometry(margin, h - margin - barHeight, barWidth, barHeight);
  lbltotalMemory->setGeometry(margin, h - margin - barHeight - 20, 200, 17);
  StringGridMallocs->setGeometry(margin, margin, w - 3 * margin - buttonWidth, h - 3 * margin - barHeight - 20);
  // Only the last column ("Creator") takes the change of width.
  if (lastClientWidth != 0 && w != lastClientWidth) {
    // Widening the window from 824 to 900 takes this column from 211 to 287.
    const int creator = StringGridMallocs->columnWidth(5) + w - lastClientWidth;
    StringGridMallocs->setColumnWidth(5, creator < 0 ? 0 : creator);
  }
  if (lastClientWidth != 0) lastClientWidth = w;
}

void TFormMemory::btnRefreshClick() {
  // A job may be allocating on its thread: the pool is read only while none runs.
  if (!jobRunning && !RuntimeEngine().IsWaiting() && WaveMemory != nullptr) {
    snapshot = TMemorySnapshot::Take(*WaveMemory);
  }
  // Runs even when no new snapshot was taken, so during a job the previous one stays on show.
  FillGrid();
  pboMemoryTotal->update();
}

void TFormMemory::btnDefragClick() {
  if (jobRunning || RuntimeEngine().IsWaiting()) return;
  // Compaction can move samples, which makes the old snapshot stale; hence the refresh afterwards.
  // The pool is created on first use, so the pointer may still be null.
  if (WaveMemory != nullptr) WaveMemory->DefragAll();
  btnRefreshClick();
}

void TFormMemory::FillGrid() {
  QTableWidget* grid = StringGridMallocs;
  const std::vector<std::string> titles = snapshot.RowTexts(0);
  QStringList header;
  for (const std::string& t : titles) header << QString::fromLatin1(t.c_str());
  grid->setHorizontalHeaderLabels(header);
  const int rows = snapshot.RowCount() - 1;
  grid->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    const std::vector<std::string> texts = snapshot.RowTexts(r + 1);
    for (int c = 0; c < 6; ++c) {
      const QString text = QString::fromLatin1(texts[static_cast<std::size_t>(c)].c_str());
      // Existing cells are reused; a new item belongs to the grid once set.
      if (QTableWidgetItem* item = grid->item(r, c)) {
        item->setText(text);
      } else {
        grid->setItem(r, c, new QTableWidgetItem(text));
      }
    }
  }
  // The columns before "Creator" keep their widths unless what they hold (a
  // 16-digit address) needs more.
  for (int c = 0; c < 5; ++c) {
    // Fitting to the contents can also shrink a column, so the next line restores the minimum: a
    // fitted width of 60 in the first column becomes 79, one of 140 stays. A width dragged by the
    // user is lost here.
    grid->resizeColumnToContents(c);
    grid->setColumnWidth(c, std::max(gridColumnWidths[c], grid->columnWidth(c)));
  }
  // The rows may be others now: none is selected, nothing is highlighted.
  grid->setCurrentCell(-1, -1);
}

// The bar's scale runs from 0 to barTop whatever its width in pixels. Both conversions drop the
// fraction, so going there and back need not return the same column.
std::int64_t TFormMemory::AddressAt(int x) const {
  const TRect r = pboMemoryTotal->ClientRect();
  return static_cast<std::int64_t>(MapRange(x, r.Left + 1, r.Right - 1, 0, TMemorySnapshot::barTop));
}

int TFormMemory::ColumnOf(std::int64_t address) const {
  const TRect r = pboMemoryTotal->ClientRect();
  return static_cast<int>(MapRange(static_cast<double>(address), 0, TMemorySnapshot::barTop, r.Left + 1, r.Right - 1));
}

void TFormMemory::pboMemoryTotalPaint(TCanvas& canvas, const TRect& rect) {
  canvas.SetBrushColor(clBlack);
  FrameRect(canvas, rect);
  // Leaves the one-pixel frame alone. AddressAt measures by the client rectangle, so rect has to
  // match it for colours and positions to agree.
  for (int x = rect.Left + 1; x < rect.Right - 1; ++x) {
    switch (snapshot.KindAt(AddressAt(x))) {
      case TMemorySnapshot::barWave: canvas.SetPenColor(waveColour); break;
      case TMemorySnapshot::barBlock: canvas.SetPenColor(blockColour); break;
      default: canvas.SetPenColor(clBlack); break;
    }
    canvas.MoveTo(x, rect.Top + 1);
    canvas.LineTo(x, rect.Bottom - 1);
  }
  // The selected row's block or samples.
  std::int64_t begin = 0;
  std::int64_t end = 0;
  // With no current row this asks for row 0, the titles; a false result ends the painting without
  // a highlight.
  if (!snapshot.RowRange(StringGridMallocs->currentRow() + 1, begin, end)) return;
  const int x1 = ColumnOf(begin);
  int x2 = ColumnOf(end);
  // A range narrower than a pixel would vanish: begin and end both in column 40 are drawn as 40 to
  // 41.
  if (x2 == x1) x2 = x1 + 1;
  canvas.SetBrushColor(highlightColour);
  canvas.FillRect(TRect{x1, rect.Top, x2, rect.Bottom});
}

void TFormMemory::pboMemoryTotalMouseDown(int x) {
  const int row = snapshot.RowAt(AddressAt(x));
  // Row 0 is the title row, so anything below 1 leaves the selection as it is.
  if (row < 1) return;
  // Keeps the current column, or takes the first when there is none, because a column of -1 would
  // give no current cell.
  StringGridMallocs->setCurrentCell(row - 1, StringGridMallocs->currentColumn() < 0 ? 0 : StringGridMallocs->currentColumn());
  pboMemoryTotal->update();
}

bool TFormMemory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pboMemoryTotal && event->type() == QEvent::MouseButtonPress) {
    pboMemoryTotalMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint().x());
    // The press is consumed, so the paint box does not handle it itself. Any mouse button counts.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
