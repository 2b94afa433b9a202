// The grammar of the "Envelope" element that wave shadow files hold.
#pragma once

class TDTDCompound;

// (ValueTop,ValueBottom,ValueTan,ValueKind,ValueDistribution,EnvelopeFunction,
// ConvertEnvelopeWave?); built on the first call, the same object afterwards.
TDTDCompound* EnvelopeDTD();
