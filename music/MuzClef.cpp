/*
 * Keeps a clef's kind, octave shift and key signature, and works out where the signature's
 * accidentals stand. The signature is stored as one accidental per height, and
 * KeyAccidentalHeight, which gives the height of the nth sharp or flat, is what the count and the
 * width build on. Those heights depend on the clef kind, so a change of kind has to rotate the
 * stored signature too.
 */
#include "music/MuzAssert.h"
#include "music/MuzStaveSymbol.h"

TClef::TClef(TMuzData* muzData, int clefKind, int addOctaves, double position, TNoteStave* noteStave, int volgnr,
             TSinglePartMuz* owner)
    : TStaveSymbol(owner, position, noteStave),
      ClefKind(static_cast<std::int8_t>(clefKind)),
      addOctaves(addOctaves),
      Volgnr(volgnr),
      MuzData(muzData) {
  MUZ_ASSERT(addOctaves >= -2 && addOctaves <= 2);
}

void TClef::SetAddOctaves(int octaves) {
  Touched();
  MUZ_ASSERT(octaves >= -2 && octaves <= 2);
  addOctaves = octaves;
}

void TClef::SetClefKind(int clefKind) {
  Touched();
  // Needs the old and the new kind, so it must run before ClefKind is overwritten.
  KeySignature.Rotate(ClefKind, clefKind);
  ClefKind = static_cast<std::int8_t>(clefKind);
}

bool TClef::IsHeightInRange(int height) const {
  const int pitch = PitchOfHeight(height);
  return pitch >= kMinPitch && pitch <= kMaxPitch;
}

namespace {

// Without this check any other kind would silently take the flat branch in the two methods below.
void AssertKeyAccidental(NoteShiftKind kind) { MUZ_ASSERT(kind == noteShiftKruis || kind == noteShiftMol); }

}  // namespace

int TClef::KeyAccidentalHeight(NoteShiftKind kind, int horPos) const {
  AssertKeyAccidental(kind);
  MUZ_ASSERT(horPos >= 0 && horPos <= 6);
  const int k = ClefKind / 6;
  // Sharps follow each other by 4 heights (a fifth), flats by 3 (a fourth). With k = 0 the sharps
  // start 3, 7, 11 and the flats 6, 9, 12 before wrapping.
  return kind == noteShiftKruis ? WrapHeight(k + 4 * horPos + 3) : WrapHeight(k + 3 * horPos + 6);
}

int TClef::KeyAccidentalWindowStart(NoteShiftKind kind) const {
  AssertKeyAccidental(kind);
  return (kind == noteShiftKruis ? -2 : -4) + ClefKind / 6;
}

int TClef::KeyAccidentalDrawHeight(int height, NoteShiftKind kind) const {
  const int start = KeyAccidentalWindowStart(kind);
  // Wraps the distance from the window's start, not the height itself, so the accidentals fall in
  // a window that begins at start instead of 0.
  return start + WrapHeight(height - start);
}

namespace {

// How many of the kind's order stand at the head of the key signature.
int LeadingKeyAccidentals(const TClef& clef, NoteShiftKind kind) {
  int n = 0;
  while (n < 7 && clef.GetKeyNoteShift(clef.KeyAccidentalHeight(kind, n)) == kind) ++n;
  return n;
}

// The key signature holds exactly the first n accidentals of the kind's order
// and naturals elsewhere.
bool IsFirstOfOrder(const TClef& clef, NoteShiftKind kind, int n) {
  TNoteShiftKindSet expected;
  for (int h = 0; h < n; ++h) expected.Set(clef.KeyAccidentalHeight(kind, h), kind);
  return expected == clef.GetKeySignature();
}

}  // namespace

bool TClef::GetKeySignatureCount(int& count) const {
  // Two flats give 0 leading sharps, and an empty signature does not match, so the flats are tried
  // and count becomes -2. No accidentals at all match here with count 0. A mixed or gapped
  // signature also sets 0, and only the result false tells it apart.
  const int sharps = LeadingKeyAccidentals(*this, noteShiftKruis);
  if (IsFirstOfOrder(*this, noteShiftKruis, sharps)) {
    count = sharps;
    return true;
  }
  const int flats = LeadingKeyAccidentals(*this, noteShiftMol);
  if (IsFirstOfOrder(*this, noteShiftMol, flats)) {
    count = -flats;
    return true;
  }
  count = 0;
  return false;
}

int TClef::GetWidth() const {
  int width = ClefKind == clefKindF ? 29 : 30;
  int accidentals = 0;
  for (int h = 0; h < 7; ++h) {
    if (GetKeyNoteShift(KeyAccidentalHeight(noteShiftKruis, h)) == noteShiftKruis) {
      width += NoteShiftWidth(noteShiftKruis);
      ++accidentals;
    }
    if (GetKeyNoteShift(KeyAccidentalHeight(noteShiftMol, h)) == noteShiftMol) {
      width += NoteShiftWidth(noteShiftMol);
      ++accidentals;
    }
  }
  // The gap is added once, however many accidentals there are: a G clef without any is 30 + 2 = 32
  // wide.
  if (accidentals > 0) width += 3;
  return width + 2;
}
