// Watches a volume writer thread end: whether it was told to stop, and how
// many columns of the left array it had computed then (a full run computes
// Complete columns).
#pragma once

#include <QObject>
#include <atomic>

#include "wave/VolumeArray.h"
#include "wave/ui/threadvold.h"

struct VolumeWriterEnd {
  VolumeWriterEnd(TThreadVolumeWriter* writer, TVolumeArray* left)
      : Complete(left->GetWidth() + 1) {  // the position ends at the width
    QObject::connect(
        writer, &QThread::finished, writer,
        [this, writer, left] {
          ToldToStop = writer->Terminated();
          ColumnsAtEnd = left->GetComputedColumns();
        },
        Qt::DirectConnection);
  }
  const int Complete;
  std::atomic<int> ColumnsAtEnd{-1};
  std::atomic<bool> ToldToStop{false};
};
