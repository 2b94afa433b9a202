// The texts of the position under the mouse that a pane writes into the wave
// status bar: time and height with the envelope's value over the wave, time,
// frequency and volume over the volume diagram.
#include <QLabel>
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "wave/VolumeArray.h"
#include "wave/unitwave.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

namespace {
std::string TimeText(double seconds) {
  unitValue time(GHDTime, seconds, EHS);
  time.ChooseBestUnit();
  return time.ToText(-1, true);
}

// 1 at the top of the client, 0 at its bottom; with two halves each half on its own.
double RelativeHeight(int y, const TRect& client, bool halves) {
  const double h = (client.Bottom - 1) - client.Top;
  double r = h > 0 ? 1 - (y - client.Top) / h : 0;
  if (halves) {
    r = 2 * r;
    if (r > 1) r -= 1;
  }
  return Clamp(r, 0, 1);
}

// The envelope's value at a relative height, in its best unit with as many
// digits as the frequency over the volume diagram: a pointer position gives
// no more than that.
std::string EnvelopeText(const TEnvelope& envelope, double r) {
  TValue value = envelope.GetValueAtRelative(r);
  value.ChooseBestUnit();
  return value.ToText(4, true);
}

std::string VolumeText(const TVolumeArray* array, int column, int row) {
  const double volume = array != nullptr ? array->GetVolume(column, row) : 0;
  if (volume == 0) return "0";
  return unitValue(GHDFactor, volume, EHDB).ToText(-1, true);
}
}  // namespace

std::string TViewWave::WaveStatusText(int x, int y) const {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return std::string();
  const TRect client = ClientRect();
  const bool halves = unitWave->GetMonoStereo() == 2 && ViewWaveGroup->WaveViewProps.DrawSingle;
  const double r = RelativeHeight(y, client, halves);
  return "(" + TimeText(PixelToSeconds(x)) + ", " + unitValue(GHDFactor, 100 * r, EHNone).ToFixedText(1, 2, 2) +
         " %" + " -> " + EnvelopeText(unitWave->Envelope, r) + ")";
}

std::string TViewWave::VolumeStatusText(int x, int y) const {
  TUnitWave* unitWave = Document();
  if (unitWave == nullptr) return std::string();
  const TRect client = ClientRect();
  const TVoldViewProps& props = ViewWaveGroup->VoldViewProps;
  const bool stereo = unitWave->GetMonoStereo() == 2;
  const double r = RelativeHeight(y, client, stereo && props.DrawSingle);
  // The period at that height on the diagram's scale.
  const double top = props.TimeTop.GetValue();
  const double bottom = props.TimeBottom.GetValue();
  double period = 0;
  switch (props.YScale) {
    case 1: period = bottom * std::pow(top / bottom, r); break;
    case 2: period = bottom + (top - bottom) * r; break;
    default: period = 1 / (1 / bottom + (1 / top - 1 / bottom) * r); break;
  }
  unitValue frequency(GHDFrequency, 1 / period, EHHZ);
  frequency.ChooseBestUnit();
  std::string text = "(" + TimeText(PixelToSeconds(x)) + ", " + frequency.ToText(4, true) + " )";
  const int count = unitWave->GetValues();
  if (count == 0) return text;
  const double xResolution = props.XResolution.GetValue();
  const double yResolution = props.YResolution.GetValue();
  const int column = TruncToInt(
      MapRange(MapRange(x, client.Left, client.Right, ZoomBegin(), ZoomEnd()), 0, count, 0, xResolution));
  if (!stereo) {
    const int row = TruncToInt(MapRange(y, client.Top, client.Bottom - 1, 0, yResolution));
    return text + ": " + VolumeText(ViewWaveGroup->GetVolumeArraySingle(), column, row);
  }
  if (props.DrawSingle) {
    const int mid = (client.Top + client.Bottom - 1) / 2;
    if (y < mid) {
      const int row = TruncToInt(MapRange(y, client.Top, mid, 0, yResolution) - 0.5);
      return text + ": " + VolumeText(ViewWaveGroup->GetVolumeArrayLeft(), column, row);
    }
    const int row = TruncToInt(MapRange(y, mid - 1, client.Bottom - 1, 0, yResolution) - 0.5);
    return text + ": " + VolumeText(ViewWaveGroup->GetVolumeArrayRight(), column, row);
  }
  const int row = TruncToInt(MapRange(y, client.Top, client.Bottom - 1, 0, yResolution) - 0.5);
  return text + ": (" + VolumeText(ViewWaveGroup->GetVolumeArrayLeft(), column, row) + " ," +
         VolumeText(ViewWaveGroup->GetVolumeArrayRight(), column, row) + ")";
}

void TViewWave::ShowWaveStatus(int x, int y) {
  if (QLabel* panel = WaveViewMainWindow().GetStatusPanel(1)) panel->setText(QString::fromLatin1(WaveStatusText(x, y).c_str()));
}

void TViewWave::ShowVolumeStatus(int x, int y) {
  if (QLabel* panel = WaveViewMainWindow().GetStatusPanel(1)) {
    panel->setText(QString::fromLatin1(VolumeStatusText(x, y).c_str()));
  }
}
