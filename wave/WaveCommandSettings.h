// The last-used settings of the 27 wave commands that take parameters, in
// their fixed order. Every wave document keeps one set and the main window
// another; a new document starts with a copy of the main window's set
// (TUnitWave::CopyAllProps), so it remembers what the last command of any
// window used.
#pragma once

#include "wave/EchoProps.h"
#include "wave/FilterProps.h"
#include "wave/GeneratorProps.h"
#include "wave/LevelProps.h"
#include "wave/MFreqProps.h"
#include "wave/TimeProps.h"

struct TWaveCommandSettings {
  TLineProps LineProps;
  TSilenceProps SilenceProps;
  TNoiseProps NoiseProps;
  TBlockTriangleProps MakeBlockProps;
  TBlockTriangleProps MakeTriangleProps;
  TSinusProps SinusProps;
  TMFreqProps MFreqProps;
  TVolumeProps VolumeProps;
  TBalanceProps BalanceProps;
  TRotateProps RotateProps;
  TBlockProps BlockProps;
  TRollInProps RollInProps;
  TRollOutProps RollOutProps;
  TLengthProps LengthProps;
  TTempoPitchProps TempoPitchProps;
  TUpProps UpProps;
  TShiftProps ShiftProps;
  TDistortProps DistortProps;
  TLeftRightProps LeftRightProps;
  TPerEchoProps PerEchoProps;
  TRandomEchoProps RandomEchoProps;
  TMixProps MixProps;
  THighLowProps HighProps;
  THighLowProps LowProps;
  TResNotchProps ResonantProps;
  TResNotchProps NotchProps;
  TBlockFilterProps BlockFilterProps;
};
