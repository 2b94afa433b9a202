// The wave library's part of the DTD export at every start: the builders of
// the view settings ("ViewWave100.dtd"), the view state (no file) and the
// shadow file ("UnitWave100.dtd"), registered under their places.
#pragma once

void RegisterWaveDtdBuilders();
