// The memory window: a diagnostic view of the sample memory pool. A grid with
// one row per block and one per wave placed in it, a bar with the blocks end
// to end and the samples in them, Refresh and Defrag (compacts every block).
// It shows a snapshot of the pool taken while no job runs; while a job runs
// (and may allocate) Refresh and Defrag wait.
#pragma once

#include <QWidget>

#include "sound/MemorySnapshot.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TPaintBox;
class TCanvas;
struct TRect;

class TFormMemory : public QWidget {
 public:
  explicit TFormMemory(QWidget* owner);

  // A job starts (true) or has ended: Refresh and Defrag are disabled meanwhile.
  void SetJobRunning(bool running);
  // Takes a new snapshot of the pool (not while a job runs), fills the grid, paints the bar.
  void btnRefreshClick();
  // Compacts every block of the pool, then refreshes.
  void btnDefragClick();

  const TMemorySnapshot& Snapshot() const { return snapshot; }
  QTableWidget* StringGridMallocs = nullptr;
  QLabel* lbltotalMemory = nullptr;
  TPaintBox* pboMemoryTotal = nullptr;
  QPushButton* btnRefresh = nullptr;
  QPushButton* btnDefrag = nullptr;

  static constexpr std::uint32_t waveColour = 0xF0A090;
  static constexpr std::uint32_t blockColour = 0xB05000;
  static constexpr std::uint32_t highlightColour = 0x40FFFF;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A press on the bar selects the row under it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillGrid();
  void pboMemoryTotalPaint(TCanvas& canvas, const TRect& rect);
  void pboMemoryTotalMouseDown(int x);
  // The bar address of a pixel column, and back.
  std::int64_t AddressAt(int x) const;
  int ColumnOf(std::int64_t address) const;

  TMemorySnapshot snapshot;
  int lastClientWidth = 0;
  bool jobRunning = false;
};
