#include "wave/WavePane.h"

#include <algorithm>
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"

void TWavePane::StoreNoZoom() {
  StoredZoomValid = true;
  StoredZoomed = false;
}

void TWavePane::StoreZoom(int begin, int end) {
  StoredZoomValid = true;
  StoredZoomed = true;
  StoredZoomBegin = begin;
  StoredZoomEnd = end;
}

void TWavePane::ApplyStoredZoom() {
  if (!StoredZoomValid) return;
  if (StoredZoomed) {
    SetZoom(StoredZoomBegin, StoredZoomEnd, false);
  } else {
    ZoomAll();
  }
}

void TWavePane::KeepZoomAround(int begin, int end) {
  GUI_ASSERT(OldZoomDepth++ == 0);
  ZoomOffsetBegin = GetZoomBegin() - begin;
  ZoomOffsetEnd = GetZoomEnd() - end;
}

void TWavePane::ReapplyZoomAround(int begin, int end, int values) {
  GUI_ASSERT(OldZoomDepth-- == 1);
  if (!IsZoomed()) return;
  if (values > 0 && begin != end) {
    const double newBegin = std::max(0.0, begin + ZoomOffsetBegin);
    // A view whose right edge left the shrunk wave, or fell before its
    // start, falls back to the wave's end.
    const double wholeEnd = std::trunc(end + ZoomOffsetEnd);
    const double newEnd = wholeEnd >= 0 && wholeEnd <= values - 1 ? wholeEnd : values;
    // A view that lay right of a range that shrank can end before it begins.
    if (newBegin < newEnd) {
      SetZoom(TruncToInt(newBegin), TruncToInt(newEnd), false);
      return;
    }
  }
  ZoomAll();
}
