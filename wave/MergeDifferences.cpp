/*
 * Compares two chosen waves and fills one tab for each kind of difference, with texts in the order
 * first, second. The vertical flag picks between the length check and the mono/stereo check;
 * frequency, bits and display are checked in both cases. The frequency rows are built even when
 * the frequencies agree.
 */
#include "wave/MergeDifferences.h"

#include <algorithm>

#include "document/WaveFileProps.h"
#include "foundation/Values/ValuesAlg.h"

namespace {

// Gives 0 for a frequency that is not positive, which avoids dividing by zero.
double Seconds(const TMergeWaveFacts& w) {
  return w.SampleFreq > 0 ? static_cast<double>(w.Values) / w.SampleFreq : 0.0;
}
std::string DurationText(const TMergeWaveFacts& w) { return unitValue(GHDTime, Seconds(w), EHS).ToText(-1, true); }

// Rounded down to whole thousands, shown in kHz.
std::string FrequencyText(int freq) { return unitValue(GHDFrequency, freq / 1000 * 1000.0, EHKHZ).ToText(-1, true); }

}  // namespace

std::vector<TMergeFreqRow> MergeFrequencyRows(int higherFreq) {
  std::vector<TMergeFreqRow> rows;
  bool listed = false;
  for (const TSampleFreqItem& item : SampleFreqItems) {
    rows.push_back({item.Text, item.SampleFreq});
    listed = listed || item.SampleFreq == higherFreq;
  }
  // The text drops the part below 1000 while the row keeps the exact frequency: an unlisted 11500
  // reads "11 kHz" but stays 11500.
  if (!listed) rows.push_back({std::to_string(higherFreq / 1000) + " kHz", higherFreq});
  return rows;
}

TMergeDifferences CompareMergeWaves(const TMergeWaveFacts& first, const TMergeWaveFacts& second, bool vertical) {
  TMergeDifferences d;
  const TMergeWaveFacts* both[2] = {&first, &second};
  if (!vertical && first.MonoStereo != second.MonoStereo) {
    d.MonoStereo.Visible = true;
    d.MonoStereo.Item = 1;
    for (int i = 0; i < 2; ++i) d.MonoStereo.Texts[i] = both[i]->MonoStereo == 1 ? "Mono" : "Stereo";
  }
  // Durations are compared, not sample counts: 44100 values at 44100 Hz and 22050 at 22050 Hz both
  // last 1 s and give no tab.
  if (vertical && Seconds(first) != Seconds(second)) {
    d.Length.Visible = true;
    d.Length.Item = 1;
    for (int i = 0; i < 2; ++i) d.Length.Texts[i] = DurationText(*both[i]);
  }
  const int higher = std::max(first.SampleFreq, second.SampleFreq);
  d.FrequencyRows = MergeFrequencyRows(higher);
  if (first.SampleFreq != second.SampleFreq) {
    d.Frequency.Visible = true;
    // FrequencyText divides as integers before scaling back, so 44100 is shown as 44 kHz.
    for (int i = 0; i < 2; ++i) d.Frequency.Texts[i] = FrequencyText(both[i]->SampleFreq);
    for (std::size_t row = 0; row < d.FrequencyRows.size(); ++row) {
      // A match is certain, because MergeFrequencyRows adds a row for the higher frequency when
      // the list lacks it.
      if (d.FrequencyRows[row].SampleFreq == higher) d.Frequency.Item = static_cast<int>(row);
    }
  }
  if (first.BytesPerSample != second.BytesPerSample) {
    d.Bits.Visible = true;
    d.Bits.Item = 1;
    for (int i = 0; i < 2; ++i) d.Bits.Texts[i] = both[i]->BytesPerSample == 1 ? "8 Bits" : "16 Bits";
  }
  // One difference in window kind or in either set of view properties is enough; Texts stay empty
  // and Item stays 0.
  d.Display.Visible = first.WaveWindKind != second.WaveWindKind || first.WaveViewProps != second.WaveViewProps ||
                      first.VoldViewProps != second.VoldViewProps;
  return d;
}
