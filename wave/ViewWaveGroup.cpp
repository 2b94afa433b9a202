/*
 * Keeps the split and zooms of a wave window's two panes and carries them, with the wave and
 * volume-diagram settings, to and from XML. Loading either applies split and zooms at once or,
 * when deferred, stores them until the panes have widths and ApplyStoredSplitPosition and
 * ApplyStoredZooms are called. Both panes have to be registered before a split can be applied,
 * since a share only means something against their total width. Saving and loading walk the same
 * element order, so a change to one needs the same change in the other and in the grammar.
 */
#include "wave/ViewWaveGroup.h"

#include <algorithm>
#include <cmath>

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/Values/NumericAlg.h"
#include "foundation/guialg.h"
#include "wave/WaveXML.h"

TViewWaveGroup::TViewWaveGroup(const TWaveViewProps& waveViewProps, const TVoldViewProps& voldViewProps)
    : WaveViewProps(waveViewProps), VoldViewProps(voldViewProps) {}

void TViewWaveGroup::RegisterView(TWavePane* pane) {
  if (ViewFirst == nullptr) {
    ViewFirst = pane;
    return;
  }
  GUI_ASSERT(!ViewSecond);
  ViewSecond = pane;
}

TWavePane* TViewWaveGroup::GetView(int volgnr) const {
  GUI_ASSERT(volgnr <= 2 && volgnr >= 1);
  return volgnr == 1 ? ViewFirst : ViewSecond;
}

int TViewWaveGroup::GetTotalWidth() const {
  GUI_ASSERT(ViewFirst);
  GUI_ASSERT(ViewSecond);
  // The assertions only report and execution goes on, so this test is what keeps a missing pane
  // from being dereferenced.
  if (ViewFirst == nullptr || ViewSecond == nullptr) return 0;
  return ViewFirst->GetWidth() + ViewSecond->GetWidth();
}

void TViewWaveGroup::SetShowKind(std::uint8_t kind) { waveWindKind = kind; }

void TViewWaveGroup::SetWaveViewProps(const TWaveViewProps& props) {
  WaveViewProps = props;
  // The virtual call comes after the assignment, so a derived group's SetShowKind already finds
  // the new settings.
  SetShowKind(waveWindWave);
}

void TViewWaveGroup::SetVoldViewProps(const TVoldViewProps& props) {
  VoldViewProps = props;
  SetShowKind(waveWindVolume);
}

// ---- split position ---------------------------------------------------------------------

double TViewWaveGroup::GetSplitPosition() const {
  // Summed here instead of through GetTotalWidth, which would show assertion boxes for a group
  // without panes.
  const int total = ViewFirst != nullptr && ViewSecond != nullptr ? ViewFirst->GetWidth() + ViewSecond->GetWidth() : 0;
  // A window without panes or not laid out yet has no share of its own.
  if (total <= 0) return SplitPositionStored ? StoredSplitPosition : 0.5;
  // While neither width has changed, the share comes back unrounded: 0.3333 of 1000 gives a left
  // pane of 333, whose own share would be 0.333, yet 0.3333 is returned. Once the user drags the
  // split or resizes the window, the widths decide again.
  if (total == SetShareTotal && ViewFirst->GetWidth() == SetShareFirst) return SetShare;
  return static_cast<double>(ViewFirst->GetWidth()) / total;
}

void TViewWaveGroup::SetSplitPosition(double share) {
  const int total = GetTotalWidth();
  if (total <= 0) return;
  // Rounds to the nearest pixel: 0.25 of 801 is 200.25, plus 0.5 and truncated 200. The upper
  // bound keeps a pixel for the right pane. The lower bound is applied last, so a total of 1 still
  // gives the left pane 1.
  const int width = std::max(1, std::min(TruncToInt(share * total + 0.5), total - 1));
  ViewFirst->SetViewWidth(width);
  // A share the file cannot hold is not kept.
  const bool kept = share >= 0 && share <= 1;
  SetShare = share;
  // A remembered total of -1 matches no window, because GetSplitPosition compares only totals
  // above 0; the share is then worked out from the widths.
  SetShareFirst = kept ? width : -1;
  SetShareTotal = kept ? total : -1;
}

void TViewWaveGroup::StoreSplitPosition(double share) {
  StoredSplitPosition = share;
  SplitPositionStored = true;
}

void TViewWaveGroup::ApplyStoredSplitPosition() {
  if (SplitPositionStored) SetSplitPosition(StoredSplitPosition);
}

void TViewWaveGroup::ApplyStoredZooms() {
  GUI_ASSERT(ViewFirst);
  GUI_ASSERT(ViewSecond);
  for (TWavePane* pane : {ViewFirst, ViewSecond})
    if (pane != nullptr) pane->ApplyStoredZoom();
}

// ---- zoom across an edit --------------------------------------------------------------------

void TViewWaveGroup::BeginZoomEdit(int begin, int end) {
  for (TWavePane* pane : {ViewFirst, ViewSecond})
    if (pane != nullptr) pane->KeepZoomAround(begin, end);
}

void TViewWaveGroup::EndZoomEdit(int newBegin, int newEnd, int values) {
  for (TWavePane* pane : {ViewFirst, ViewSecond})
    if (pane != nullptr) pane->ReapplyZoomAround(newBegin, newEnd, values);
}

// ---- view state as XML ----------------------------------------------------------------------

namespace {

// Writing and reading both start from these two helpers, so a value is read back with the unit and
// range it was written with.
unitValue SplitValue(double share) { return unitValue(GHDFactor, share, EHNone, VDZeroInclOneIncl); }
unitValue ZoomPosValue(double position) { return unitValue(GHDInteger, position, EHNone, VDPositive); }

// A missing or unzoomed pane gives an empty View rather than none, which keeps the right pane's
// element in second place; LoadViewFromXML takes the empty element as no zoom.
TXMLComplexElement* ViewElement(const TWavePane* pane) {
  auto* xmlView = new TXMLComplexElement("View");
  if (pane != nullptr && pane->IsZoomed()) {
    auto* xmlZoom = new TXMLComplexElement("Zoom");
    // The element holds a whole number, so a bound between two positions loses its fraction:
    // 1234.8 is written as 1234.
    ZoomPosValue(std::trunc(pane->GetZoomBegin())).WriteXMLElement("WavePos", xmlZoom);
    ZoomPosValue(std::trunc(pane->GetZoomEnd())).WriteXMLElement("WavePos", xmlZoom);
    xmlView->Add(xmlZoom);
  }
  return xmlView;
}

}  // namespace

// The show kind and the settings stay out of the text, so changing those leaves it the same.
std::string TViewWaveGroup::ZoomStateText() const {
  TXMLComplexElement state("Zooms");
  SplitValue(GetSplitPosition()).WriteXMLElement("SplitPosition", &state);
  state.Add(ViewElement(ViewFirst));
  state.Add(ViewElement(ViewSecond));
  return XMLFileText(&state, "");
}

void TViewWaveGroup::SaveToXML(TXMLComplexElement* parent) const {
  SplitValue(GetSplitPosition()).WriteXMLElement("SplitPosition", parent);
  parent->Add(ViewElement(ViewFirst));
  parent->Add(ViewElement(ViewSecond));
  // Another kind is a programming error; the file stays readable.
  GUI_ASSERT(waveWindKind == waveWindWave || waveWindKind == waveWindVolume);
  parent->Add(new TXMLComplexElement(waveWindKind == waveWindVolume ? "ShowVolume" : "ShowWave"));
  parent->Add(WaveViewProps.ToXML());
  parent->Add(VoldViewProps.ToXML());
}

bool TViewWaveGroup::LoadFromXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column,
                                 bool deferred) {
  TXMLItem* xmlSplitPosition = first;
  if (!EXPECT_XML_ELEMENT(xmlSplitPosition, "SplitPosition", "first != NULL")) return false;
  // The 0 is only a start; the value is here for its unit and its range of 0 to 1.
  unitValue share = SplitValue(0);
  if (!ReadWaveXMLValue(xmlSplitPosition, share, "SplitPosition", error, line, column)) return false;
  if (deferred) {
    StoreSplitPosition(share.GetValue());
  } else {
    SetSplitPosition(share.GetValue());
  }

  TXMLItem* xmlView1 = xmlSplitPosition->next;
  if (!EXPECT_XML_ELEMENT(xmlView1, "View", "xmlView1 != NULL")) return false;
  if (!LoadViewFromXML(1, xmlView1, error, line, column, deferred)) return false;

  // From here xmlUnitWaveWind marks the element to be tried as the show choice. It moves on only
  // if this one proves to be a View; otherwise the right pane keeps the zoom it had.
  TXMLItem* xmlView2 = xmlView1->next;
  TXMLItem* xmlUnitWaveWind = xmlView2;
  if (xmlView2 == nullptr) {
    TGuiAlg().AssertionFailed("xmlView2 != NULL", __FILE__, __LINE__);
    error = "Element \"ShowWave\" is missing.";
    return false;
  }
  if (xmlView2->GetElement() == "View") {
    if (!LoadViewFromXML(2, xmlView2, error, line, column, deferred)) return false;
    xmlUnitWaveWind = xmlView2->next;
  }

  if (xmlUnitWaveWind != nullptr) {
    line = xmlUnitWaveWind->GetLine();
    column = xmlUnitWaveWind->GetColumn();
  }
  // The position of the name in this list becomes the kind, so the order has to agree with
  // waveWindWave and waveWindVolume.
  const int kind = WAVE_XML_CHOICE(xmlUnitWaveWind, "xmlUnitWaveWind != NULL", "ShowWave", "ShowVolume");
  if (kind < 0) return false;
  SetShowKind(static_cast<std::uint8_t>(kind));

  TXMLItem* xmlViewWave = xmlUnitWaveWind->next;
  if (!EXPECT_XML_ELEMENT(xmlViewWave, "ViewWave", "xmlViewWave != NULL")) return false;
  if (!WaveViewProps.ReadXML(xmlViewWave, error, line, column)) return false;

  TXMLItem* xmlViewVolume = xmlViewWave->next;
  if (!EXPECT_XML_ELEMENT(xmlViewVolume, "ViewVolume", "xmlViewVolume != NULL")) return false;
  return VoldViewProps.ReadXML(xmlViewVolume, error, line, column);
}

bool TViewWaveGroup::LoadViewFromXML(int number, TXMLItem* xmlView, std::string& error, std::int32_t& line,
                                     std::int32_t& column, bool deferred) {
  // The pane may be null; the element is still read in full, so a faulty one fails the load with
  // or without a window.
  TWavePane* pane = GetView(number);
  line = xmlView->GetLine();
  column = xmlView->GetColumn();
  TXMLItem* xmlZoom = xmlView->GetFirstChild();
  if (xmlZoom == nullptr) {
    if (pane != nullptr) {
      if (deferred) {
        pane->StoreNoZoom();
      } else {
        pane->ZoomAll();
      }
    }
    return true;
  }
  if (!EXPECT_XML_ELEMENT(xmlZoom, "Zoom", "xmlZoom != NULL")) return false;
  TXMLItem* xmlPos1 = xmlZoom->GetFirstChild();
  if (!EXPECT_XML_ELEMENT(xmlPos1, "WavePos", "xmlWavePos1 != NULL")) return false;
  TXMLItem* xmlPos2 = xmlPos1->next;
  if (!EXPECT_XML_ELEMENT(xmlPos2, "WavePos", "xmlWavePos2 != NULL")) return false;
  unitValue pos1 = ZoomPosValue(0);
  unitValue pos2 = ZoomPosValue(0);
  if (!ReadWaveXMLValue(xmlPos1, pos1, "Zoom WavePos 1", error, line, column)) return false;
  if (!ReadWaveXMLValue(xmlPos2, pos2, "Zoom WavePos 2", error, line, column)) return false;
  // Both positions have been read before the pane is touched, so a faulty second one leaves its
  // zoom as it was.
  const int begin = WavePositionOfNumber(pos1.GetValue());
  const int end = WavePositionOfNumber(pos2.GetValue());
  if (pane != nullptr) {
    if (deferred) {
      pane->StoreZoom(begin, end);
    } else {
      pane->SetZoom(begin, end, true);
    }
  }
  return true;
}
