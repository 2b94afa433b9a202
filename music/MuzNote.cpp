/*
 * Converts a note's stave position to semitones, a sounding period and a height, and works out the
 * notes of an accord built on it. Pitch counts stave steps, seven to the octave, so it passes
 * through WrittenSemitonesFromA4 before any arithmetic in semitones. The sounding period adds the
 * stave's pitch shift to that result, while accord spelling starts from the written pitch alone.
 * The accord methods rely on the three accord fields agreeing with each other, which SetAccord
 * ensures for the constructor and for later changes.
 */
#include <cmath>
#include <cstdlib>

#include "music/MuzAssert.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"

namespace {

// Rounds down where C++ division rounds toward zero, so notes below A4 land in the right octave:
// FloorDiv(-1, 7) is -1 and FloorMod(-1, 7) is 6.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
int FloorMod(int a, int b) { return a - b * FloorDiv(a, b); }

// Semitones above A of the seven steps A B C D E F G.
constexpr int kStepSemitones[7] = {0, 2, 3, 5, 7, 8, 10};

int AccidentalSemitones(NoteShiftKind shift) {
  switch (shift) {
    case noteShiftDoubleKruis: return 2;
    case noteShiftKruis: return 1;
    case noteShiftMol: return -1;
    case noteShiftDoubleMol: return -2;
    default: return 0;
  }
}

bool PitchInRange(int pitch) { return pitch >= kMinPitch && pitch <= kMaxPitch; }

}  // namespace

TMuzNote::TMuzNote(TMuzData* muzData, TNoteGroup* noteGroup, int noteLengthKind, int points, double position,
                   int pitch, TNoteStave* noteStave, NoteShiftKind noteShift, int multiOol, int posInOol,
                   NoteArtKind noteArt, TSinglePartMuz* owner, DrawStickKind drawStick, AccordKind accord,
                   ::Accord4Kind accord4Kind, int accordShiftCount)
    : TStaveTimeSymbol(owner, position, noteStave, noteLengthKind, points, multiOol, posInOol),
      NoteGroup(noteGroup),
      MuzData(muzData),
      Pitch(pitch),
      NoteShift(noteShift),
      NoteArt(noteArt),
      Accord(accordNone),
      Accord4Kind(accord4None),
      AccordShiftCount(0),
      DrawStick(drawStick) {
  // A note without a stave may carry a pitch outside the range; it is checked again in SetNext.
  MUZ_ASSERT(noteStave == nullptr || PitchInRange(pitch));
  SetAccord(accord, accord4Kind, accordShiftCount);
}

TNote* TMuzNote::GetNextNote() const {
  for (TStaveSymbol* s = Next; s; s = s->GetNext())
    if (TMuzNote* note = AsNote(s)) return note;
  return nullptr;
}

// Pitch 5 is A4. Pitch 4 gives p = -1, r = 6 and octave = -1, so -12 + 10 = -2 semitones, the G
// just below; the accidental is added last.
int TMuzNote::WrittenSemitonesFromA4() const {
  const int p = Pitch - 5;
  const int r = FloorMod(p, 7);
  const int octave = (p - r) / 7;
  return 12 * octave + kStepSemitones[r] + AccidentalSemitones(NoteShift);
}

int TMuzNote::GetSemitonesFromA4() const {
  return WrittenSemitonesFromA4() + (NoteStave ? NoteStave->GetPitchShift() : 0);
}

// Equal temperament from 440 Hz: 12 semitones up gives 880 Hz, a period of 1/880 s.
double TMuzNote::GetPeriod() const { return 1.0 / (std::pow(2.0, GetSemitonesFromA4() / 12.0) * 440.0); }

double TMuzNote::GetPeriodWithFreqFactor() const { return GetPeriod() * NoteGroup->GetFreqFactor().GetValue(); }

double TMuzNote::GetOutputVolumeFactor() const { return NoteGroup->GetOutputVolumeFactor().GetValue(); }

double TMuzNote::GetInputVolumeFactor() const { return NoteGroup->GetInputVolumeFactor().GetValue(); }

double TMuzNote::PlayedPart() const {
  switch (NoteArt) {
    case noteArtNormal: return 1.0;
    case noteArtStaccato: return 0.5;
    case noteArtStaccatissimo: return 0.25;
    case noteArtPortato: return 1.5;
    case noteArtLegato: return 2.0;
    default: return 0.0;
  }
}

double TMuzNote::GetPlayLength() const { return GetMemberLength() * PlayedPart(); }

// The end is counted in members from posInOol, so a staccato member at index 1 runs from 1 to 1.5.
TNoteSpan TMuzNote::GetSpan() const {
  return {Position, GetLength(), static_cast<double>(posInOol), posInOol + PlayedPart(), MultiOol};
}

bool TMuzNote::IsPlayEnabled() const { return NoteStave->GetEnablePlayAndDraw() && NoteGroup->GetEnablePlay(); }

void TMuzNote::SetNext(TStaveSymbol* next) {
  Next = next;
  MUZ_ASSERT(PitchInRange(Pitch));
}

// One step of height is 5 units of y, and a greater height means a smaller y. The note must have a
// stave.
int TMuzNote::GetYDistance(int y) const { return std::abs(y - (NoteStave->MiddleY - 5 * DrawnHeight)); }

void TMuzNote::SetPitch(int pitch) {
  Touched();
  Pitch = pitch < kMinPitch ? kMinPitch : pitch > kMaxPitch ? kMaxPitch : pitch;
}

void TMuzNote::SetAccord(AccordKind accord, ::Accord4Kind accord4Kind, int accordShiftCount) {
  Touched();
  MUZ_ASSERT(accord <= accordMajeur && accord4Kind <= accord4High);
  MUZ_ASSERT(accordShiftCount >= -5 && accordShiftCount <= 5);
  // The variant and the jump belong to an accord and go with it: the music
  // file keeps them only beside one.
  Accord = accord;
  // Stored without an accord, a variant or jump would be lost on saving, so both are reset here.
  Accord4Kind = static_cast<std::uint8_t>(accord == accordNone ? accord4None : accord4Kind);
  AccordShiftCount = accord == accordNone ? 0 : accordShiftCount;
}

// Without a clef at or before the note, the pitch itself serves as the height.
int TMuzNote::GetHeight() {
  const TClef* clef = FindClefAtOrBefore(NoteStave);
  return clef ? clef->HeightOfPitch(Pitch) : Pitch;
}

void TMuzNote::SetDrawStickKind(DrawStickKind kind) {
  Touched();
  MUZ_ASSERT(kind == drawStickUp || kind == drawStickDown);
  DrawStick = kind;
}

int TMuzNote::CountNotesInAccord() const {
  if (Accord == accordNone) return 1;
  return Accord4Kind == accord4Low || Accord4Kind == accord4High ? 4 : 3;
}

// Semitones from the written note to one accord note. Each step of AccordShiftCount upward lifts
// the lowest note an octave, and each step downward drops the highest. With three notes and a
// shift of 1, t = 301, base = 0 and r = 1, so the root moves to 12 and the fifth stays at 7. With
// -1, t = 299, base = -12 and r = 2, so the root stays at 0 and the fifth falls to -5.
int TMuzNote::GetAccordNoteOffset(int indexNote) const {
  const int n = CountNotesInAccord();
  MUZ_ASSERT(indexNote >= 0 && indexNote < n);
  if (Accord == accordNone) return 0;
  const int t = 100 * n + AccordShiftCount;
  const int base = 12 * FloorDiv(t, n) - 1200;
  const int r = FloorMod(t, n);
  switch (indexNote) {
    case 0: return base + (r >= 1 ? 12 : 0);
    case 1: {
      const int third = Accord == accordMineur ? 3 : Accord == accordMajeur ? 5 : 4;
      return base + third + (r >= 2 ? 12 : 0);
    }
    case 2: return base + 7 + (r >= 3 ? 12 : 0);
    // The last note needs no octave test: r is at most n - 1, and a full turn is already in base.
    default: return base + (Accord4Kind == accord4Low ? 9 : 10);
  }
}

void TMuzNote::SpellAccordNote(int offset, int keyDirection, int& step, NoteShiftKind& accidental) const {
  const int tone = WrittenSemitonesFromA4() + offset;
  int octave = FloorDiv(tone, 12);
  int inOctave = FloorMod(tone, 12);
  accidental = noteShiftNormal;
  auto stepIndex = [](int semitones) {
    for (int i = 0; i < 7; ++i)
      if (kStepSemitones[i] == semitones) return i;
    return -1;
  };
  // Every semitone missing from the table has a table entry on both sides, so one step down or up
  // always finds a stem note. For tone 1, a keyDirection of 0 or more gives A with noteShiftKruis,
  // and a negative one gives B with noteShiftMol.
  if (stepIndex(inOctave) < 0) {
    if (keyDirection >= 0) {
      inOctave -= 1;
      accidental = noteShiftKruis;
    } else {
      inOctave += 1;
      accidental = noteShiftMol;
      // Raised from 11, the tone becomes the A of the next octave, which is entry 0 there and not
      // 12.
      if (inOctave == 12) {
        inOctave = 0;
        ++octave;
      }
    }
  }
  step = 5 + 7 * octave + stepIndex(inOctave);
}
