/*
 * Screens plain numbers before they become a note, rest, clef, accord, bar or position, with no
 * state kept between calls. The checks that take a reason stop at the first broken rule, so a
 * caller gets one sentence even when several values are bad. They write the reason only on failure
 * and leave the caller's string as it was on success, so the returned bool, not the string, tells
 * the outcome.
 */
#include "music/MuzSymbolChecks.h"

#include "music/MuzSymbolKinds.h"

bool IsNoteLengthKind(int noteLengthKind) {
  // The doubling visits just the powers of two up to 64, so 0, negative numbers and values such as
  // 3 or 128 fall through to false.
  for (int kind = 1; kind <= 64; kind *= 2)
    if (noteLengthKind == kind) return true;
  return false;
}

namespace {

bool Fail(std::string& reason, const char* text) {
  reason = text;
  return false;
}

}  // namespace

bool CheckTimeSymbolShape(int noteLengthKind, int points, int multiOol, int posInOol, std::string& reason) {
  if (!IsNoteLengthKind(noteLengthKind)) return Fail(reason, "The length must be 1, 2, 4, 8, 16, 32 or 64.");
  if (points < 0 || points > 3) return Fail(reason, "The number of dots must be 0 to 3.");
  if (multiOol < 1 || multiOol > 5) return Fail(reason, "The tuplet count must be 1 to 5.");
  if (posInOol < 0 || posInOol >= multiOol) return Fail(reason, "The place in the tuplet lies outside the tuplet.");
  if (points == 0 && (multiOol == 2 || multiOol == 4))
    return Fail(reason, "A twin or quadruplet needs a dotted length.");
  // By the flag lengths members are drawn with, a quintuplet takes four times its kind and smaller
  // tuplets twice: 16 * 4 and 32 * 2 both end at 64, the shortest kind there is.
  if (multiOol == 5 && noteLengthKind > 16) return Fail(reason, "A quintuplet is at most of 16th notes.");
  if (multiOol > 1 && noteLengthKind > 32) return Fail(reason, "A tuplet is at most of 32nd notes.");
  return true;
}

// The bound itself is accepted, and a NaN is refused because it compares false.
bool PositionInFile(double position) { return position <= kLastFilePosition; }

bool CheckPosition(double position, std::string& reason) {
  static const std::string text =
      "A position lies at most " + std::to_string(static_cast<int>(kLastFilePosition)) + " whole notes in.";
  if (PositionInFile(position)) return true;
  reason = text;
  return false;
}

bool CheckPitch(int pitch, std::string& reason) {
  if (pitch < kMinPitch || pitch > kMaxPitch) return Fail(reason, "The pitch must be -43 to 43.");
  return true;
}

bool CheckClef(int clefKind, int addOctaves, std::string& reason) {
  if (clefKind != clefKindG && clefKind != clefKindC && clefKind != clefKindF)
    return Fail(reason, "The clef kind must be 6, 0 or -6.");
  if (addOctaves < -2 || addOctaves > 2) return Fail(reason, "The octave shift of a clef must be -2 to 2.");
  return true;
}

bool CheckAccord(int accord, int accord4Kind, int accordShiftCount, std::string& reason) {
  if (accord < accordNone || accord > accordMajeur) return Fail(reason, "The accord must be 0 to 3.");
  if (accord4Kind < accord4None || accord4Kind > accord4High)
    return Fail(reason, "The four-note variant of an accord must be 0 to 2.");
  if (accordShiftCount < -5 || accordShiftCount > 5) return Fail(reason, "The accord jump must be -5 to 5.");
  return true;
}

bool CheckBar(int beatUnit, int beatsPerBar, int upbeatBeats, std::string& reason) {
  if (!IsNoteLengthKind(beatUnit)) return Fail(reason, "The beat unit must be 1, 2, 4, 8, 16, 32 or 64.");
  if (beatsPerBar < 1) return Fail(reason, "A bar needs at least one beat.");
  if (upbeatBeats < 0) return Fail(reason, "The upbeat cannot be negative.");
  return true;
}
