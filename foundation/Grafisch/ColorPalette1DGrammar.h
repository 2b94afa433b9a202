// The grammars of the one-dimensional colour palette: the "ColorPalette1D"
// element of the file forms 1.0 and 2.0/3.0 (other files nest it) and the
// palette files themselves ("UnitColorPalette1D"), kept in globals for the
// reader and written as DTD text at start-up.
#pragma once

class TDTDCompound;

TDTDCompound* BuildColorPalette1DDTD10();
TDTDCompound* BuildColorPalette1DDTD20();

extern TDTDCompound* ColorPalette1DFileDTD10;
extern TDTDCompound* ColorPalette1DFileDTD20;
// Build the file grammars once (later calls keep the first ones) and return them.
TDTDCompound* BuildColorPalette1DFileDTD10();
TDTDCompound* BuildColorPalette1DFileDTD20();
