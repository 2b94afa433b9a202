/*
 * Keeps a pane's picture in memory, paints the parts that changed and copies it to the screen.
 * toPaint gathers what the next paintEvent must paint, through PaintHandler and PaintRect and, for
 * ordinary drawing, PaintStrips and PaintStrip, which has the group draw the samples. Partial
 * redraws paint into the picture at once and then request only the copy. The scale comes from
 * ZoomBegin and ZoomEnd, based on a scroll bar whose scrollRange is the width in pixels of the
 * whole wave at the current zoom. FullRepaintPending holds partial painting back until
 * PaintHandler runs.
 */
#include <QPaintEvent>
#include <QPainter>
#include <QSplitter>
#include <algorithm>
#include <cstring>

#include "foundation/Fundamenteel/runtimerandom.h"
#include "foundation/Values/NumericAlg.h"
#include "wave/PropsValues.h"
#include "wave/WaveDocAssert.h"
#include "wave/unitwave.h"
#include "wave/ui/PaneImage.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/WaveViewWindow.h"
#include "wave/ui/viewwave.h"

TViewWave::TViewWave(TQtViewWaveGroup* group, QWidget* parent) : QWidget(parent), ViewWaveGroup(group) {
  // The pane paints every pixel of its client from its picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(1, 1);
  // Moves without a button write the status text; a pane with the focus
  // passes the window's keys on to it.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The scroll bar must exist before LayOut, which places it and asks for its height. As a child
  // widget it is deleted by Qt together with the pane.
  scrollBar = new QScrollBar(Qt::Horizontal, this);
  scrollBar->setTracking(true);
  scrollBar->hide();
  connect(scrollBar, &QScrollBar::valueChanged, this, [this](int position) { PositionChanged(position); });
  OldZoomDepth = 0;
  Zoomed = false;
  DragNode = nullptr;
  ViewWaveGroup->RegisterView(this);
  UpdateSettings();
  StoredZoomValid = false;
  // -1 means that nothing has been painted yet; PaintHandler then reports no zoom change.
  LastPaintedBegin = LastPaintedEnd = -1;
  LastMouseX = LastMouseY = -1;
  LayOut();
}

TViewWave::~TViewWave() = default;

TUnitWave* TViewWave::Document() const { return ViewWaveGroup != nullptr ? ViewWaveGroup->GetUnitWave() : nullptr; }

// ---- layout and zoom -------------------------------------------------------------------------

TRect TViewWave::ClientRect() const {
  // The height depends on Zoomed and not on whether the bar is visible, so Zoomed must be set
  // before LayOut is called.
  const int bar = Zoomed ? scrollBar->sizeHint().height() : 0;
  return TRect{0, 0, width(), std::max(0, height() - bar)};
}

int TViewWave::GetWidth() const { return ClientRect().Width(); }

// Inside a splitter with two panes, the other pane takes what this one leaves. With 800 pixels in
// total, a wish for 900 gives 799 here and 1 there.
void TViewWave::SetViewWidth(int newWidth) {
  auto* splitter = qobject_cast<QSplitter*>(parentWidget());
  if (splitter == nullptr || splitter->count() != 2) {
    resize(newWidth, height());
    return;
  }
  const int total = splitter->widget(0)->width() + splitter->widget(1)->width();
  // The inner max keeps the limits in order when the total is 0 or 1, as std::clamp requires.
  const int own = std::clamp(newWidth, 1, std::max(1, total - 1));
  if (splitter->indexOf(this) == 0) {
    splitter->setSizes({own, total - own});
  } else {
    splitter->setSizes({total - own, own});
  }
}

// Returns true when the client size changed and the picture was replaced. The old contents are
// lost then, so the whole picture is marked for painting, but no update is requested: that is left
// to the caller, through ResizeHandler.
bool TViewWave::LayOut() {
  const TRect client = ClientRect();
  const int bar = scrollBar->sizeHint().height();
  scrollBar->setGeometry(0, height() - bar, width(), bar);
  if (image.width() == client.Width() && image.height() == client.Height()) return false;
  image = QImage(std::max(client.Width(), 0), std::max(client.Height(), 0), QImage::Format_RGB32);
  image.fill(ToQColor(ViewWaveGroup->WaveViewProps.BackgroundColor));
  toPaint = QRegion(0, 0, image.width(), image.height());
  return true;
}

void TViewWave::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // LayOut goes first, because SetScrollBarRange can change the position, and PositionChanged must
  // then move a picture of the new size.
  const bool clientChanged = LayOut();
  SetScrollBarRange();
  if (clientChanged) ResizeHandler();
}

void TViewWave::ResizeHandler() {
  ViewWaveGroup->ZoomChanged(this);
  Invalidate();
}

// The last position is the one where the wave's end meets the right edge: with scrollRange 2000
// and a width of 500 the bar runs from 0 to 1500. Lowering the maximum can move the value and so
// trigger PositionChanged.
void TViewWave::SetScrollBarRange() {
  const int w = GetWidth();
  scrollBar->setPageStep(std::max(w, 1));
  scrollBar->setRange(0, std::max(0, scrollRange - w));
}

// The exact samples passed to SetZoom hold only as long as position, range, width and wave length
// are those recorded with them. After a scroll, resize or edit that alters one of these, ZoomBegin
// and ZoomEnd calculate from the scroll bar again.
bool TViewWave::ShowsGivenZoom(int position) const {
  TUnitWave* unitWave = Document();
  return givenZoom.Valid && Zoomed && position == givenZoom.Position && scrollRange == givenZoom.Range &&
         GetWidth() == givenZoom.Width && unitWave != nullptr && unitWave->GetValues() == givenZoom.Values;
}

// Converts the scroll position into samples: 10000 samples, scrollRange 2000 and position 500
// begin at 2500. With a width of 500, ZoomEnd gives 10000 * 1000 / 2000 = 5000. The test for a
// zero range also prevents a division by zero.
double TViewWave::ZoomBegin() const {
  TUnitWave* unitWave = Document();
  const double n = unitWave != nullptr ? unitWave->GetValues() : 0;
  if (!Zoomed || scrollRange == 0) return 0;
  if (ShowsGivenZoom(scrollBar->value())) return givenZoom.Begin;
  return n * scrollBar->value() / scrollRange;
}

double TViewWave::ZoomEnd() const {
  TUnitWave* unitWave = Document();
  const double n = unitWave != nullptr ? unitWave->GetValues() : 0;
  if (!Zoomed || scrollRange == 0) return n;
  if (ShowsGivenZoom(scrollBar->value())) return givenZoom.End;
  return n * (GetWidth() + scrollBar->value()) / scrollRange;
}

double TViewWave::ZoomBeginSeconds() const {
  TUnitWave* unitWave = Document();
  return unitWave != nullptr ? DivideOrZero(ZoomBegin(), unitWave->GetSampleFreq()) : 0;
}

double TViewWave::ZoomEndSeconds() const {
  TUnitWave* unitWave = Document();
  return unitWave != nullptr ? DivideOrZero(ZoomEnd(), unitWave->GetSampleFreq()) : 0;
}

// Takes the middle of the pixel column, so that truncating in SampleToPixel leads back to the same
// pixel. With samples 2500 to 5000 over 500 pixels, x = 100 gives 3002.5, which maps to 100.5 and
// so to 100.
double TViewWave::PixelToSample(int x) const {
  const TRect client = ClientRect();
  return MapRange(x + 0.5, client.Left, client.Right, ZoomBegin(), ZoomEnd());
}

int TViewWave::SampleToPixel(double position) const {
  const TRect client = ClientRect();
  return TruncToInt(MapRange(position, ZoomBegin(), ZoomEnd(), client.Left, client.Right));
}

// Unlike PixelToSample this takes the left edge of the column, without the added half.
double TViewWave::PixelToSeconds(int x) const {
  const TRect client = ClientRect();
  return MapRange(x, client.Left, client.Right, ZoomBeginSeconds(), ZoomEndSeconds());
}

void TViewWave::SetZoom(int begin, int end, bool invalidate) {
  TUnitWave* unitWave = Document();
  const double n = unitWave != nullptr ? unitWave->GetValues() : 0;
  Zoomed = true;
  scrollBar->show();
  // The client loses the scroll bar's height: a resize of the client.
  if (LayOut()) ResizeHandler();
  // The width is read only after LayOut and its handler have run, since range and position are
  // computed from it.
  const int w = GetWidth();
  // An empty range counts as one sample, which keeps the division below valid.
  const double shown = end - begin == 0 ? 1 : static_cast<double>(end) - begin;
  // The scroll bar counts in ints: a range beyond that shows a little more.
  scrollRange = std::max(0, TruncToInt(w * (n / shown)));
  scrollBar->setSingleStep(std::max(1, w / 10));
  // Zooming to samples 2500 to 5000 of 10000 in a width of 500 gives scrollRange 500 * 4 = 2000
  // and position 0.25 * 2000 = 500, or 501 when the random step applies.
  int position = n > 0 ? TruncToInt(begin / n * scrollRange) : 0;
  // Every zoom takes one number of the program's random sequence.
  if (rtl::rand() > 0x3FFF) ++position;
  if (invalidate) Invalidate();
  SetScrollBarRange();
  // The previous exact zoom is dropped before the value moves, because PositionChanged, called
  // from setValue, would otherwise compare against it.
  givenZoom.Valid = false;
  scrollBar->setValue(position);
  // Records the value the bar really took, which may have been limited to its range, and not the
  // position asked for; otherwise ShowsGivenZoom could never match.
  givenZoom = {true, static_cast<double>(begin), static_cast<double>(end), scrollBar->value(), scrollRange, w,
               static_cast<int>(n)};
  // Comes last, so that whoever reads the zoom in response gets the exact samples.
  ViewWaveGroup->ZoomChanged(this);
}

// Range and position of the bar keep their old values, which ZoomBegin and ZoomEnd ignore while
// Zoomed is false. A repaint follows only if hiding the bar changed the client size.
void TViewWave::ZoomAll() {
  givenZoom.Valid = false;
  Zoomed = false;
  scrollBar->hide();
  if (LayOut()) ResizeHandler();
  ViewWaveGroup->ZoomChanged(this);
}

void TViewWave::PositionChanged(int position) {
  // Positive when the view moves toward the start of the wave, so the picture has to move right by
  // dx pixels.
  const int dx = lastPosition - position;
  // The picture of the range given shows a fraction of a pixel away from
  // the scroll bar's own: it is painted anew.
  const bool given = ShowsGivenZoom(lastPosition);
  // Stored before the early returns, so that the next step is measured from here even when there
  // was no picture to move.
  lastPosition = position;
  if (dx == 0 || image.isNull()) return;
  if (given) {
    givenZoom.Valid = false;
    Invalidate();
    return;
  }
  // The picture moves with the position; the uncovered columns are painted.
  const int w = image.width();
  // After a jump of a whole width or more, no column of the old picture can be used again.
  if (std::abs(dx) >= w) {
    toPaint += QRect(0, 0, w, image.height());
  } else {
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
      if (dx > 0) {
        std::memmove(row + dx, row, static_cast<std::size_t>(w - dx) * 4);
      } else {
        // Source and target overlap, which memmove allows. From position 500 to 520 with a width
        // of 500, dx is -20: columns 20 to 499 move to 0 to 479, and 480 to 499 are painted anew.
        std::memmove(row, row - dx, static_cast<std::size_t>(w + dx) * 4);
      }
    }
    toPaint += dx > 0 ? QRect(0, 0, dx, image.height()) : QRect(w + dx, 0, -dx, image.height());
  }
  // The whole pane is copied to the screen, as the kept columns have moved too.
  update();
}

// ---- settings and repaints -----------------------------------------------------------------

void TViewWave::UpdateSettings() {
  // DoubleBuffered ends up false when a volume diagram is drawn, be it this group's own or that of
  // the wave shown behind it, and true otherwise.
  if (ViewWaveGroup->waveWindKind == waveWindVolume) {
    DoubleBuffered = false;
    return;
  }
  DoubleBuffered = true;
  const TWaveViewProps& props = ViewWaveGroup->WaveViewProps;
  if (!props.DrawEnvelope || props.EnvelopeStrength.GetValue() == 0) return;
  std::string error;
  TUnitWave* reference = props.EnvelopeName.FindWaveDocument(error);
  if (reference == nullptr) return;
  auto* other = dynamic_cast<TWaveViewWindow*>(reference->Form);
  WAVE_DOC_ASSERT(other != nullptr, "otherMDIChildWave != NULL");
  if (other == nullptr) return;
  TQtViewWaveGroup* otherGroup = other->GetViewWaveGroup();
  WAVE_DOC_ASSERT(otherGroup != nullptr, "otherViewWaveGroup != NULL");
  if (otherGroup != nullptr && otherGroup->waveWindKind == waveWindVolume) DoubleBuffered = false;
}

void TViewWave::Invalidate() {
  // From here until PaintHandler runs, PaintStrip and DrawCursorLine return at once, as the
  // pending paint covers their work.
  FullRepaintPending = true;
  toPaint = QRegion(0, 0, image.width(), image.height());
  update();
}

void TViewWave::ShowDrawn(const TRect& rect) {
  // Inside the paint event the picture is shown anyway.
  if (painting) return;
  const TRect client = ClientRect();
  // Callers may pass a rectangle reaching beyond the client, such as one column past an edge, so
  // it is cut here.
  const QRect shown = QRect(rect.Left, rect.Top, rect.Width(), rect.Height())
                          .intersected(QRect(client.Left, client.Top, client.Width(), client.Height()));
  if (!shown.isEmpty()) update(shown);
}

void TViewWave::RedrawRange(int begin, int end) {
  if (GetWidth() < 2) return;
  // Limiting the range to the visible samples, plus one on either side, keeps the pixel positions
  // near the pane even for a range over a long wave. The extra columns below allow for truncation.
  const double first = std::max<double>(begin, ZoomBegin() - 1);
  const double last = std::min<double>(end, ZoomEnd() + 1);
  TRect rect = ClientRect();
  rect.Left = SampleToPixel(std::trunc(first)) - 1;
  rect.Right = SampleToPixel(std::trunc(last)) + 1;
  PaintStrips(rect, ViewWaveGroup->waveWindKind, TWaveViewProps(ViewWaveGroup->WaveViewProps),
              TVoldViewProps(ViewWaveGroup->VoldViewProps));
  ShowDrawn(rect);
}

// Repaints columns x - 1 and x from the samples. This removes a cursor line left there once Anchor
// has moved on, while PaintStrips draws the line again if Anchor is still in place.
void TViewWave::RedrawAt(int position) {
  if (GetWidth() < 2) return;
  const int x = SampleToPixel(position);
  TRect rect = ClientRect();
  rect.Left = x - 1;
  rect.Right = x + 1;
  PaintStrips(rect, ViewWaveGroup->waveWindKind, TWaveViewProps(ViewWaveGroup->WaveViewProps),
              TVoldViewProps(ViewWaveGroup->VoldViewProps));
  ShowDrawn(rect);
}

void TViewWave::DrawCursor(int kind) {
  if (GetWidth() < 2) return;
  DrawCursorLine(kind);
}

void TViewWave::DrawCursorLine(int kind) {
  if (FullRepaintPending) return;
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return;
  // A cursor behind the last sample stands at the last sample.
  int position = unitWave->Anchor;
  if (position == unitWave->GetValues() && position > 0) --position;
  const int x = SampleToPixel(position);
  const TColor colour =
      kind == 0 ? ViewWaveGroup->WaveViewProps.CursorColor : ViewWaveGroup->VoldViewProps.CursorColor;
  const TRect client = ClientRect();
  TPaneImage pane(image);
  // A line from the top to the bottom, the end pixel left out.
  pane.VLine(x, client.Top, client.Bottom - 1, colour);
  ShowDrawn(TRect{x, client.Top, x + 1, client.Bottom});
}

// Turns newly computed array columns into pixels of this pane. Take 200 columns for 10000
// reference samples and the range 2500 to 7500: it spans columns 50 to 150. Columns 60 to 80 then
// cover samples 400 to 1200 of an own wave of 4000, and with all of it shown in 500 pixels that is
// x 50 to 150.
void TViewWave::RedrawVolumeColumns(const TVolumeColumns& columns, int ownCount) {
  const TRect client = ClientRect();
  TRect rect = client;
  if (columns.Channels == 2 && columns.Halves) {
    // The same middle row as in SplitIntoHalves, so the other channel's half is left alone.
    const int mid = (client.Top + client.Bottom) / 2;
    if (columns.Side == 0) {
      rect.Bottom = mid;
    } else {
      WAVE_DOC_ASSERT(columns.Side == 1, "refreshSide == sideRight");
      rect.Top = mid;
    }
  }
  if (columns.ReferenceCount <= 0) return;
  const double c0 = MapRange(columns.From, 0, columns.ReferenceCount, 0, columns.Width);
  const double c1 = MapRange(columns.To, 0, columns.ReferenceCount, 0, columns.Width);
  // An empty range, such as a reference without a selection, has no width to map from.
  if (c0 == c1) return;
  const double s0 = MapRange(columns.Drawn, c0, c1, 0, ownCount);
  const double s1 = MapRange(columns.Computed, c0, c1, 0, ownCount);
  const double zoomBegin = ZoomBegin();
  const double zoomEnd = ZoomEnd();
  if (zoomBegin == zoomEnd) return;
  const int x0 = TruncToInt(MapRange(s0, zoomBegin, zoomEnd, client.Left, client.Right));
  const int x1 = TruncToInt(MapRange(s1, zoomBegin, zoomEnd, client.Left, client.Right));
  if (x0 >= x1 || x1 <= rect.Left || x0 >= rect.Right) return;
  rect.Left = x0;
  rect.Right = x1;
  PaintRect(rect);
  ShowDrawn(rect);
}

// ---- painting ----------------------------------------------------------------------------------

void TViewWave::paintEvent(QPaintEvent* event) {
  if (!toPaint.isEmpty()) {
    const QRect bounds = toPaint.boundingRect();
    // Cleared before painting, so that anything marked while PaintHandler runs is kept for the
    // next paint event.
    toPaint = QRegion();
    painting = true;
    // QRect counts its right and bottom pixel as inside, TRect does not, hence the + 1.
    PaintHandler(TRect{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1});
    painting = false;
  }
  QPainter painter(this);
  // Picture and pane share their coordinates, so the exposed part is copied one to one; no samples
  // are read when only the screen needs restoring.
  const QRect shown = event->rect().intersected(image.rect());
  if (!shown.isEmpty()) painter.drawImage(shown, image, shown);
}

void TViewWave::PaintHandler(const TRect& clip) {
  // Must be cleared before PaintRect, or PaintStrip would return without painting.
  FullRepaintPending = false;
  const int begin = TruncToInt(ZoomBegin());
  const int end = TruncToInt(ZoomEnd());
  // Reports once when the first or last visible sample differs from the previous paint, which also
  // catches a change in the wave's length. From 0 to 1000 before and 0 to 500 now, the second part
  // of the test applies.
  if ((LastPaintedBegin != -1 && LastPaintedBegin != begin) ||
      ((LastPaintedBegin == -1 || LastPaintedBegin == begin) && LastPaintedEnd != -1 && LastPaintedEnd != end)) {
    ViewWaveGroup->ZoomChanged(this);
  }
  LastPaintedBegin = begin;
  LastPaintedEnd = end;
  PaintRect(clip);
}

void TViewWave::PaintRect(const TRect& rect) {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return;
  if (unitWave->UserDrawing) {
    PaintUserDraw(rect);
  } else {
    PaintSettings(rect);
  }
}

void TViewWave::PaintSettings(const TRect& rect) {
  // The paint works on copies: settings assigned meanwhile wait for the next paint.
  const TWaveViewProps waveProps = ViewWaveGroup->WaveViewProps;
  const TVoldViewProps voldProps = ViewWaveGroup->VoldViewProps;
  PaintStrips(rect, ViewWaveGroup->waveWindKind, waveProps, voldProps);
}

// Cuts the area to the client and splits it at the edges of the selection into up to three strips,
// painted normal, inverted and normal. The cursor line goes on last because the strips paint over
// it.
void TViewWave::PaintStrips(const TRect& area, int kind, const TWaveViewProps& waveProps,
                            const TVoldViewProps& voldProps) {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr || image.isNull()) return;
  const TRect client = ClientRect();
  TRect rect{std::max(area.Left, client.Left), std::max(area.Top, client.Top), std::min(area.Right, client.Right),
             std::min(area.Bottom, client.Bottom)};
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  // With no samples or hardly any width there is nothing to scale by, so only the background is
  // filled and no cursor is drawn.
  if (unitWave->GetValues() == 0 || client.Width() <= 1) {
    TPaneImage pane(image);
    pane.FillRect(rect, waveProps.BackgroundColor);
    return;
  }
  if (unitWave->Anchor == unitWave->OtherEnd) {
    PaintStrip(rect, client, false, false, kind, waveProps, voldProps);
  } else {
    // The selection is half-open: the column of its larger end is normal.
    const int left = std::clamp(SampleToPixel(unitWave->GetSelMin()), rect.Left, rect.Right);
    // Clamping makes the parts outside the area empty. A selection at pixels 120 to 300 splits 0
    // to 500 into three strips, while for an area of 0 to 100 both edges become 100 and only the
    // first strip is painted.
    const int right = std::clamp(SampleToPixel(unitWave->GetSelMax()), rect.Left, rect.Right);
    if (left > rect.Left) PaintStrip(TRect{rect.Left, rect.Top, left, rect.Bottom}, client, false, false, kind,
                                     waveProps, voldProps);
    if (right > left) PaintStrip(TRect{left, rect.Top, right, rect.Bottom}, client, true, false, kind, waveProps,
                                 voldProps);
    if (rect.Right > right) PaintStrip(TRect{right, rect.Top, rect.Right, rect.Bottom}, client, false, false, kind,
                                       waveProps, voldProps);
  }
  // x may equal rect.Right because DrawCursorLine moves a cursor behind the last sample back by
  // one. With 1000 samples in 500 pixels, Anchor 1000 gives x = 500, but the line is drawn at 499.
  const int x = SampleToPixel(unitWave->Anchor);
  if (x >= rect.Left && x <= rect.Right) DrawCursorLine(kind);
}

void TViewWave::PaintStrip(const TRect& strip, const TRect& client, bool inverted, bool userDraw, int kind,
                           const TWaveViewProps& waveProps, const TVoldViewProps& voldProps) {
  WAVE_DOC_ASSERT(!userDraw || !inverted, "!userDraw || !inverted");
  if (FullRepaintPending) return;
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return;
  TPaneImage pane(image);
  // Only the clip is narrowed to the strip. The drawing calls still get the whole client as their
  // area, so neighbouring strips share one scale and join without a seam.
  pane.SetClip(strip);
  const double zoomBegin = ZoomBegin();
  const double zoomEnd = ZoomEnd();
  if (kind != waveWindWave) {
    WAVE_DOC_ASSERT(!userDraw, "!userDraw");
    ViewWaveGroup->DrawVolumeDiagram(pane, client, strip, zoomBegin, zoomEnd, voldProps, inverted);
    return;
  }
  // In the selection the ground takes the wave's own colour; the reference is faded toward this
  // same colour.
  const TColor stripColour = inverted ? waveProps.SingleColor : waveProps.BackgroundColor;
  bool referenceDrawn = false;
  const double strength = waveProps.EnvelopeStrength.GetValue();
  if (waveProps.DrawEnvelope && strength != 0) {
    // Another wave, faded toward this strip's colour, behind this one: the
    // reference's selection stretched over this document's whole length.
    std::string error;
    TUnitWave* reference = waveProps.EnvelopeName.FindWaveDocument(error);
    if (reference != nullptr) {
      auto* other = dynamic_cast<TWaveViewWindow*>(reference->Form);
      WAVE_DOC_ASSERT(other != nullptr, "otherMDIChildWave != NULL");
      TQtViewWaveGroup* otherGroup = other != nullptr ? other->GetViewWaveGroup() : nullptr;
      if (otherGroup != nullptr) {
        const double count = unitWave->GetValues();
        // This document's range is mapped onto the reference's selection: with 4000 samples here
        // and a selection of 2500 to 7500 there, zoomBegin 1000 becomes 2500 + 0.25 * 5000 = 3750.
        const double from = MapRange(zoomBegin, 0, count, reference->GetSelBegin(), reference->GetSelEnd());
        const double to = MapRange(zoomEnd, 0, count, reference->GetSelBegin(), reference->GetSelEnd());
        if (otherGroup->waveWindKind == waveWindWave) {
          // The colours are faded in a copy, so the other window's own settings stay unchanged.
          TWaveViewProps faded = otherGroup->WaveViewProps;
          faded.FadeColors(stripColour, strength);
          pane.FillRect(strip, inverted ? faded.SingleColor : faded.BackgroundColor);
          otherGroup->DrawWave(pane, client, strip, from, to, faded, inverted);
        } else {
          TVoldViewProps faded = otherGroup->VoldViewProps;
          faded.FadeColors(stripColour, strength);
          otherGroup->DrawVolumeDiagram(pane, client, strip, from, to, faded, inverted);
        }
        referenceDrawn = true;
      }
    }
  }
  // Filling the strip after a reference was drawn would wipe it out. This document's wave is then
  // drawn on top in both cases.
  if (!referenceDrawn) pane.FillRect(strip, stripColour);
  ViewWaveGroup->DrawWave(pane, client, strip, zoomBegin, zoomEnd, waveProps, inverted);
}
