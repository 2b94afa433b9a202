/*
 * Hands the DTD export three builder functions, each under its own place; they are passed
 * uncalled.
 */
#include "wave/WaveDtdBuilders.h"

#include "document/DtdExport.h"
#include "wave/UnitWaveDTD.h"
#include "wave/ViewWaveGroup.h"
#include "wave/WaveViewProps.h"

void RegisterWaveDtdBuilders() {
  RegisterDtdBuilder(TDtdPlace::ViewWave, BuildViewWaveDTDs);
  RegisterDtdBuilder(TDtdPlace::ViewWaveGroup, BuildViewWaveGroupDTD);
  RegisterDtdBuilder(TDtdPlace::UnitWave, BuildUnitWaveDTDs);
}
