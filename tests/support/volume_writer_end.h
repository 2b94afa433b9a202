// Watches a volume writer go: whether it went (a writer goes only told to
// stop: its destructor stops it), and how many columns of the left array it
// had computed then (a full run computes Complete columns). Looked at on the
// main thread as the writer is deleted, when it has ended, so that a thread
// checker sees the order too.
#pragma once

#include <QObject>

#include "wave/VolumeArray.h"
#include "wave/ui/threadvold.h"

struct VolumeWriterEnd {
  VolumeWriterEnd(TThreadVolumeWriter* writer, TVolumeArray* left)
      : Complete(left->GetWidth() + 1) {  // the position ends at the width
    QObject::connect(writer, &QObject::destroyed, [this, left] {
      Gone = true;
      ColumnsAtEnd = left->GetComputedColumns();
    });
  }
  const int Complete;
  int ColumnsAtEnd = -1;
  bool Gone = false;
};
