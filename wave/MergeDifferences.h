// What the two merge dialogs show once two different waves are chosen: a tab
// for each property in which the waves differ, with the values of both and
// the choice preselected, and the list of sample frequencies to merge at.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"

// What a merge dialog compares of one chosen wave and its window.
struct TMergeWaveFacts {
  int MonoStereo = 1;
  int SampleFreq = 44100;
  int BytesPerSample = 2;
  int Values = 0;
  std::uint8_t WaveWindKind = 0;
  TWaveViewProps WaveViewProps;
  TVoldViewProps VoldViewProps;
};

// A row of the frequency list.
struct TMergeFreqRow {
  std::string Text;
  std::int32_t SampleFreq;
  bool operator==(const TMergeFreqRow&) const = default;
};

// One tab: shown or not, the texts of the first and the second wave, and the item preselected.
struct TMergeTab {
  bool Visible = false;
  std::array<std::string, 2> Texts;
  int Item = 0;
};

struct TMergeDifferences {
  TMergeTab MonoStereo;  // the horizontal dialog: "Mono"/"Stereo", item 1 ("Stereo")
  TMergeTab Length;      // the vertical dialog: durations, item 1 (silence at the end)
  TMergeTab Frequency;   // frequencies in whole kHz; Item is the row of the higher one
  TMergeTab Bits;        // "8 Bits"/"16 Bits", item 1 ("16 Bits")
  TMergeTab Display;     // item 0 (the first wave's window)
  std::vector<TMergeFreqRow> FrequencyRows;
};

// The six frequencies of the list, and the higher of the two waves' when it
// is none of them: an extra row at the end, preselected, so that an
// unchanged OK keeps it (the first row, 5512 Hz, would resample the merge).
std::vector<TMergeFreqRow> MergeFrequencyRows(int higherFreq);

TMergeDifferences CompareMergeWaves(const TMergeWaveFacts& first, const TMergeWaveFacts& second, bool vertical);
