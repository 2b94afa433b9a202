/*
 * Turns the selected symbol and the state of the document into the short texts of the status bar.
 * GetStatusTexts fills a fixed set of slots by index and leaves a slot alone when the selection
 * has nothing for it. Positions and lengths pass through BinaryFractionText, which formats what
 * SplitBinaryFraction finds, and pitches pass through NoteNameText. These helpers keep no state,
 * so they can be called in any order.
 */
#include "music/unitmuzTexts.h"

#include <cmath>

#include "foundation/Values/ValuesAlg.h"
#include "music/MuzBar.h"
#include "music/MuzStaveSymbol.h"
#include "music/unitmuz.h"

// For 2.375 the products are 2.375, 4.75, 9.5 and 19, so the denominator stops at 8 and the result
// is 2 and 3/8. One third never becomes whole: it ends at 128 with numerator 42.
void SplitBinaryFraction(double x, long long& whole, long long& numerator, long long& denominator) {
  denominator = 1;
  while (denominator <= 64 && x * denominator != std::trunc(x * denominator)) denominator *= 2;
  whole = static_cast<long long>(std::trunc(x));
  numerator = static_cast<long long>(std::trunc((x - whole) * denominator));
}

std::string BinaryFractionText(double x) {
  long long whole = 0;
  long long numerator = 0;
  long long denominator = 1;
  SplitBinaryFraction(x, whole, numerator, denominator);
  if (denominator == 1) return std::to_string(whole);
  std::string fraction = std::to_string(numerator) + "/" + std::to_string(denominator);
  return whole != 0 ? std::to_string(whole) + " " + fraction : fraction;
}

std::string NoteNameText(int pitch, NoteShiftKind noteShift) {
  // The remainder is taken twice because % keeps the sign in C++. Pitch 0 gives 0 (c), 5 gives -2
  // (a), -1 gives -1 (b) and -3 gives 4 (g).
  const int inOctave = ((pitch + 2) % 7 + 7) % 7 - 2;  // -2 .. 4: a b c d e f g
  std::string name(1, static_cast<char>('c' + inOctave));
  const bool vowel = name[0] == 'a' || name[0] == 'e';
  switch (noteShift) {
    case noteShiftDoubleKruis: name += "isis"; break;
    case noteShiftKruis: name += "is"; break;
    case noteShiftMol: name += vowel ? "s" : "es"; break;
    case noteShiftDoubleMol: name += vowel ? "ses" : "eses"; break;
    default: break;
  }
  // Adding 700 keeps the dividend positive, so that division rounds down below middle C too: pitch
  // 0 gives 100 - 96 = 4, pitch -1 gives 99 - 96 = 3.
  return name + std::to_string((pitch + 700) / 7 - 96);
}

namespace {

const char* TupletName(int multiOol) {
  switch (multiOol) {
    case 1: return "Single";
    case 2: return "Twin";
    case 3: return "Triplet";
    case 4: return "Quadruplet";
    case 5: return "Quintuplet";
    default: return "";
  }
}

}  // namespace

TMuzStatusTexts TUnitMuz::GetStatusTexts() const {
  TMuzStatusTexts texts;
  switch (GetSelMuzSymbolKind()) {
    case muzSymbolBar: texts[1] = "Bar"; break;
    case muzSymbolLoopPart: texts[1] = "Loop"; break;
    default: break;
  }
  // A selected staff symbol replaces the kind text set above.
  if (const TStaveSymbol* symbol = SelectedStave()) {
    texts[1] = symbol->IsClef() ? "Key" : symbol->IsNote() ? "Note" : "Rest";
    texts[3] = "pos: " + BinaryFractionText(symbol->GetPosition());
    // A clef has no duration, so its tuplet and length slots stay as they were.
    if (const TStaveTimeSymbol* t = AsTimeSymbol(symbol)) {
      texts[2] = TupletName(t->GetMultiOol());
      texts[4] = "len: " + BinaryFractionText(t->GetLength());
    }
    if (const TMuzNote* note = AsNote(symbol)) {
      texts[5] = NoteNameText(note->GetPitch(), note->GetNoteShift());
      // A period shown in hertz reads as the note's frequency.
      texts[6] = unitValue(GHDTime, note->GetPeriod(), EHHZ).ToText(-1, true);
    }
  }
  // A document without a file name reads "New" even when it has changes.
  texts[7] = FileName.empty() ? "New" : IsChangedNow() ? "Changed" : "";
  return texts;
}
