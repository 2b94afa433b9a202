// The texts the music status bar shows of the selected symbol: positions and
// lengths in whole notes as power-of-two fractions, and note names.
#pragma once

#include <string>

#include "music/MuzSymbolKinds.h"

// x = whole + numerator / denominator: the denominator doubles from 1 while
// it is at most 64 and x times it is not whole (so it ends at 128 at most);
// the numerator is truncated.
void SplitBinaryFraction(double x, long long& whole, long long& numerator, long long& denominator);
// "2 1/2", "3/8", "3".
std::string BinaryFractionText(double x);
// The letter of the pitch (c for middle C), its accidental ("is", "es",
// "s" after a and e, ...) and its octave (4 for middle C): "as4", "bis3".
std::string NoteNameText(int pitch, NoteShiftKind noteShift);
