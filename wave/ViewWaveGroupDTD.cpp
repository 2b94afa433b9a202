// The content models of a wave window's view state, one per generation of
// shadow files. They share every element but the two settings elements.
#include "foundation/Files/dtditem.h"
#include "wave/ViewWaveGroup.h"

namespace {

struct TViewStateGrammars {
  TDTDItem* variant[3];
};

// The static's initialiser runs at the first call only; the element objects are kept for good,
// since the variants share them.
const TViewStateGrammars& Grammars() {
  static const TViewStateGrammars grammars = [] {
    auto* splitPosition = new TDTDContentText("SplitPosition", false);
    auto* zoom = new TDTDCompound("Zoom", new TDTDConcat(WavePosDTD(), WavePosDTD()));
    auto* view = new TDTDCompound("View", new TDTDOptional(zoom));
    TDTDItem* show =
        new TDTDChoice(new TDTDCompound("ShowWave", new TDTDEmpty()), new TDTDCompound("ShowVolume", new TDTDEmpty()));
    TDTDCompound* volumeOld = BuildViewVolumeDTDOld();
    TDTDCompound* volumeNew = BuildViewVolumeDTDNew(PositionDTD());
    // The same view object stands twice, so this grammar asks for two Views, although LoadFromXML
    // also accepts one.
    auto state = [&](TDTDCompound* viewWave, TDTDCompound* viewVolume) {
      return ConcatOfDTDItems(splitPosition, view, view, show, viewWave, viewVolume);
    };
    // Variants 1 and 2 differ only in the volume part, variants 2 and 3 only in the wave part.
    return TViewStateGrammars{
        {state(ViewWaveDTDOld(), volumeOld), state(ViewWaveDTDOld(), volumeNew), state(ViewWaveDTD(), volumeNew)}};
  }();
  return grammars;
}

}  // namespace

TDTDContentText* WavePosDTD() {
  static TDTDContentText* const wavePos = new TDTDContentText("WavePos", false);
  return wavePos;
}

TDTDContentText* PositionDTD() {
  static TDTDContentText* const position = new TDTDContentText("Position", false);
  return position;
}

void BuildViewWaveGroupDTD() { Grammars(); }

TDTDItem* ViewWaveGroupDTD(int variant) {
  // Any other number takes the current form: 7 becomes 3 and reads index 2, so the index stays
  // inside the array.
  if (variant < 1 || variant > 3) variant = 3;
  return Grammars().variant[variant - 1];
}
