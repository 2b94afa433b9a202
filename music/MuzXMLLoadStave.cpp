// The reader of music files: the staves with their note groups, and the
// clefs, rests and notes each staff has in every single part.
#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/unitColor.h"
#include "music/MuzData.h"
#include "music/MuzNoteShift.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"
#include "music/MuzXMLNames.h"
#include "music/MuzXMLReader.h"
#include "music/unitmuz.h"

namespace {

// The binary places of a position read: far more than any note length has.
constexpr int kPositionBits = 20;
// A staff's pitch shift in semitones.
constexpr int kMaxPitchShift = 127;

const char* const kLengthKinds = "The length must be 1, 2, 4, 8, 16, 32 or 64.";

// Counts by walking the part's chain of symbols. MendAndCheckStaff compares the counts before and
// after mending to learn whether rests were added.
int SymbolCount(const TSinglePartMuz* part) {
  int n = 0;
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) ++n;
  return n;
}

// The marker at item that is one of the names (item moves past it): its index, else -1.
template <std::size_t N>
int MarkerOf(TXMLItem*& item, const char* const (&names)[N]) {
  // A null item or a foreign name gives -1 and leaves item where it is, so the next read meets the
  // same element. Unlike Optional, this does not mark the element it takes.
  if (!item) return -1;
  const int index = MuzNameIndex(names, item->GetElement());
  if (index >= 0) item = item->next;
  return index;
}

}  // namespace

// Reads the fields in file order, makes the staff after the previous one, then reads its key parts
// and note groups, and at last checks the staff as a whole. The caller's previous moves on to the
// new staff, which keeps the staves in file order.
bool TMuzReader::ReadStave(TXMLItem* element, TNoteStave*& previous) {
  Mark(element);
  TXMLItem* item = element->GetFirstChild();
  TXMLItem* e = nullptr;
  std::string name;
  if ((e = Optional(item, "Name")) != nullptr) name = e->GetText();

  unitValue rooms[2] = {unitValue(GHDInteger, 80.0, EHNone), unitValue(GHDInteger, 80.0, EHNone)};
  for (int i = 0; i < 2; ++i) {
    const char* field = i == 0 ? "Room Up" : "Room Down";
    if (!Expect(item, i == 0 ? "RoomUp" : "RoomDown", e) || !Parse(e, rooms[i], field)) return false;
    // The refusal text doubles as the test: an empty one means that the room is accepted.
    if (const std::string why = StaveRoomRefusal(rooms[i].GetValue()); !why.empty()) return FailIn(e, field, why);
  }

  int groupFlags = groupFlagsNone;
  // A 9.1 file knows only two cases: the marker AllowJoinFlags gives groupFlagsAll, its absence
  // groupFlagsNone. Later files name one of six groupings, whose index in the name table is stored
  // as the value, so the table must keep the order of those values.
  if (v91) {
    if (Optional(item, "AllowJoinFlags")) groupFlags = groupFlagsAll;
  } else {
    if (!Expect(item, "GroupFlags", e)) return false;
    groupFlags = MuzNameIndex(muzGroupFlagsNames, e->GetText());
    if (groupFlags < 0)
      return FailIn(e, "GroupFlags",
                    "\"" + e->GetText() + "\" is none of NoGroups, Group1_8, Group1_4, Group3_8, Group1_2, GroupAll.");
  }
  const bool selected = Optional(item, "Selected") != nullptr;
  const bool enable = Optional(item, "EnablePlayAndDraw") != nullptr;
  int pitchShift = 0;
  if (!v91) {
    if (!Expect(item, "PitchShift", e) || !Integer(e, "PitchShift", pitchShift)) return false;
    // Both ends are allowed. A 9.1 file has no such field and its staves get a shift of 0.
    if (pitchShift < -kMaxPitchShift || pitchShift > kMaxPitchShift)
      return FailIn(e, "PitchShift", "The pitch shift must be -127 to 127 semitones.");
  }
  const bool extraLines = Optional(item, "ExtraLines") != nullptr;
  std::uint32_t colors[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const char* colorName = i == 0 ? "ForegroundColor" : "BackgroundColor";
    if (!Expect(item, colorName, e) || !HexOfXMLElement(e, colorName, colors[i], error, line, column)) return false;
  }
  std::string soundFactory;
  // The flag is kept apart from the text, so an empty SoundFactory element still counts as
  // present.
  const bool useFactory = (e = Optional(item, "SoundFactory")) != nullptr;
  if (useFactory) soundFactory = e->GetText();

  TNoteStave* staff = data.NewStaff(previous, name, static_cast<int>(colors[0]), static_cast<int>(colors[1]),
                                    rooms[0], rooms[1], static_cast<std::uint8_t>(groupFlags), extraLines ? 1 : 0,
                                    useFactory ? 1 : 0, soundFactory, enable ? 1 : 0, pitchShift);
  // The first staff is chosen by default and each later one marked Selected takes its place. With
  // three staves and the second marked, the choice goes from the first to the second and stays
  // there.
  if (!previous || selected) document.SetDialogStave(staff);
  previous = staff;

  std::size_t k = 0;
  for (; item && item->GetElement() == "KeyPart"; item = item->next, ++k) {
    // Tested before the list is indexed. With three single parts a fourth KeyPart is refused here,
    // while a staff with only two is refused after the loop.
    if (k >= singleParts.size()) return Fail(item, "There are more Key Parts than Music Parts");
    if (!ReadKeyPart(item, staff, singleParts[k])) return false;
  }
  // No element stands for the missing part, so the place stays at the one marked last.
  if (k < singleParts.size()) return Fail(nullptr, "There are more Music Parts than Key Parts");

  TNoteGroup* previousGroup = nullptr;
  // Whatever follows the key parts is read as a note group without a look at its name; the first
  // field that does not fit refuses it.
  for (; item; item = item->next)
    if (!ReadNoteGroup(item, staff, previousGroup)) return false;
  // Comes last because the rests arrive with the key parts and the notes with the note groups:
  // before both are read, the time of a staff would seem to have gaps.
  return MendAndCheckStaff(element, staff);
}

bool TMuzReader::MendAndCheckStaff(TXMLItem* element, TNoteStave* staff) {
  for (TSinglePartMuz* part : singleParts) {
    // Silent time between time groups (which music of older versions may
    // hold) is mended; everything else is refused as it stands.
    TStaffFault fault;
    // Taken before the mending, which can add symbols to the part.
    const int before = SymbolCount(part);
    const bool faulty = MendAndFindStaffFault(part, staff, fault);
    // Rests that the file did not hold are a change to save.
    if (SymbolCount(part) != before) document.SetChanged();
    if (!faulty) continue;
    // Finds the file element that the faulty symbol was read from. Rests and notes are recorded in
    // that list as they are made, clefs are not.
    const auto found = std::find_if(elements.rbegin(), elements.rend(),
                                    [&](const auto& read) { return read.first == fault.Symbol; });
    // A symbol that came from no recorded element, such as a rest added by the mending or a clef,
    // has no place of its own, so the staff's element is named instead.
    if (found == elements.rend()) return FailIn(element, "Stave", fault.Reason);
    return FailIn(found->second, fault.Symbol->IsNote() ? "NotePart" : "KeyPart", fault.Reason);
  }
  // The list serves one staff at a time; emptied here, it holds only the symbols of the next staff
  // when that one is checked.
  elements.clear();
  return true;
}

bool TMuzReader::ReadKeyPart(TXMLItem* element, TNoteStave* staff, TSinglePartMuz* part) {
  Mark(element);
  // Counts the clefs at each position of this key part and starts anew for the next one. While it
  // is empty no Key has been read, which is how ReadKey learns that it has the first, even if a
  // rest stands before it.
  std::map<double, int> keysAt;
  // Clefs and rests share this pointer, so each new symbol is created with the one read just
  // before it, whichever of the two that was.
  TStaveSymbol* previous = nullptr;
  for (TXMLItem* item = element->GetFirstChild(); item; item = item->next) {
    if (item->GetElement() == "Key") {
      if (!ReadKey(item, staff, part, keysAt.empty(), keysAt, previous)) return false;
    } else if (!ReadSilence(item, staff, part, previous)) {
      return false;
    }
  }
  return true;
}

// Rounds to a multiple of 1/1048576. A text of 0.37499999 scales to about 393215.99, rounds to
// 393216 and gives exactly 0.375. Callers need the exact value: ReadKey compares the position with
// 0.0 and uses it as the key of a map, where two values a hair apart would count as two positions.
bool TMuzReader::ReadPosition(TXMLItem*& item, const char* fieldName, double& position) {
  TXMLItem* e = nullptr;
  unitValue value(GHDFactor, 0.0, EHNone, VDPositive);
  if (!Expect(item, "Position", e) || !Parse(e, value, fieldName)) return false;
  std::string reason;
  if (!CheckPosition(value.GetValue(), reason)) return FailIn(e, fieldName, reason);
  // Every position the music makes is a sum of note lengths, a binary
  // fraction that the file writes out in full; the decimal text reads back
  // a hair off it, so it is taken to the nearest such fraction again.
  position = std::ldexp(std::round(std::ldexp(value.GetValue(), kPositionBits)), -kPositionBits);
  return true;
}

bool TMuzReader::ReadKey(TXMLItem* element, TNoteStave* staff, TSinglePartMuz* part, bool first,
                         std::map<double, int>& keysAt, TStaveSymbol*& previous) {
  Mark(element);
  TXMLItem* item = element->GetFirstChild();
  TXMLItem* e = nullptr;
  double position = 0.0;
  if (!ReadPosition(item, "Key Position", position)) return false;
  // Every staff opens every single part with a clef at its start; later
  // symbols of the staff then always have a clef in force.
  if (first && position != 0.0)
    return FailIn(element->GetFirstChild(), "Key Position", "The first Key of a Key Part stands at 0.");
  if (!Expect(item, "KeyKind", e)) return false;
  const std::string kindText = e->GetText();
  // G is the starting value, so the chain below has to set only C and F, and its last branch
  // refuses any text that is not G either.
  int clefKind = clefKindG;
  if (kindText == "C") {
    clefKind = clefKindC;
  } else if (kindText == "F") {
    clefKind = clefKindF;
  } else if (kindText != "G") {
    return Fail(e, "Key Kind \"" + kindText + "\" is not a valid Clef Kind.");
  }
  int octaves = 0;
  // Without the element the clef is moved by 0 octaves, and CheckClef is asked only about a number
  // that the file gives.
  if ((e = Optional(item, "OctavesUp")) != nullptr) {
    std::string reason;
    if (!Integer(e, "Key OctavesUp", octaves)) return false;
    if (!CheckClef(clefKind, octaves, reason)) return FailIn(e, "Key OctavesUp", reason);
  }
  // A clef's number is its rank among the clefs of its staff at its Position.
  const int volgnr = ++keysAt[position];
  TClef* clef = data.CreateClef(staff, position, octaves, clefKind, volgnr, part, previous);
  previous = clef;
  // Has to be taken before the loop, which reads whatever is left as a shift of the key signature.
  if (Optional(item, "Selected")) document.SelectSymbol(clef);
  for (; item; item = item->next) {
    Mark(item);
    TXMLItem* shift = item->GetFirstChild();
    // Mol is only assumed when ShiftCross is missing; the next line then demands ShiftMol, so an
    // element with neither is refused. Both calls move shift on to Height.
    const NoteShiftKind kind = Optional(shift, "ShiftCross") ? noteShiftKruis : noteShiftMol;
    if (kind == noteShiftMol && !Expect(shift, "ShiftMol", e)) return false;
    int height = 0;
    if (!Expect(shift, "Height", e) || !Integer(e, "Key NoteShift Height", height)) return false;
    clef->SetKeyNoteShift(WrapHeight(height), kind);
  }
  return true;
}

// Keeps the elements next to their numbers, so that CheckTimeShape can later point at the Length
// or the Points that is wrong. Without Points the dots stay as the shape was made, and the pointer
// stays null.
bool TMuzReader::ReadLength(TXMLItem*& item, const char* lengthField, const char* pointsField, TTimeShape& shape) {
  if (!Expect(item, "Length", shape.length) || !Integer(shape.length, lengthField, shape.lengthKind, VDPositive))
    return false;
  shape.points = Optional(item, "Points");
  return !shape.points || Integer(shape.points, pointsField, shape.dots, VDPositive);
}

bool TMuzReader::ReadTuplet(TXMLItem*& item, TTimeShape& shape) {
  // Kept because MarkerOf moves item past the marker, while a message may still have to point at
  // it.
  TXMLItem* marker = item;
  const int multiOol = MarkerOf(item, muzTupletNames);
  // The index in the name table is used as the size of the tuplet: the name at index 3 gives
  // places 0 to 2. A name at index 0 or 1 is taken from the file but leaves the shape as it was.
  if (multiOol >= 2) {
    shape.tuplet = marker;
    shape.multiOol = multiOol;
    Mark(marker);
  }
  shape.member = Optional(item, "PosInOol");
  return !shape.member || Integer(shape.member, "Position in MultiOol", shape.posInOol);
}

// Judges what ReadLength and ReadTuplet gathered, from the simple to the combined. The order
// matters: the length must be known as valid before MaxPoints is asked about it, and
// CheckTimeSymbolShape sees only numbers that passed one by one.
bool TMuzReader::CheckTimeShape(const TTimeShape& shape, const char* what, const char* memberField) {
  auto tuplet = [&] { return shape.tuplet ? shape.tuplet->GetElement() : std::string("Normal ") + what; };
  // Places count from 0, so in a tuplet of 3 the place 3 is refused here and 2 passes. The next
  // test catches the negative ones.
  if (shape.multiOol <= shape.posInOol)
    return Fail(nullptr, std::string("In ") + memberField + ": Value to High for " + tuplet() + ".");
  if (shape.posInOol < 0)
    return FailIn(shape.member, "Position in MultiOol", "The place in the tuplet lies outside the tuplet.");
  if (!IsNoteLengthKind(shape.lengthKind)) return FailIn(shape.length, std::string(what) + " Length", kLengthKinds);
  if (shape.dots > MaxPoints(shape.lengthKind))
    return FailIn(shape.points, std::string(what) + " Points",
                  "A length of " + std::to_string(shape.lengthKind) + " takes at most " +
                      std::to_string(MaxPoints(shape.lengthKind)) + " dots.");
  std::string reason;
  // The combination as a whole is at fault here, so the message points at the tuplet marker, or at
  // the length if there is none.
  if (!CheckTimeSymbolShape(shape.lengthKind, shape.dots, shape.multiOol, shape.posInOol, reason))
    return FailIn(shape.tuplet ? shape.tuplet : shape.length, tuplet(), reason);
  return true;
}

bool TMuzReader::ReadSilence(TXMLItem* element, TNoteStave* staff, TSinglePartMuz* part, TStaveSymbol*& previous) {
  Mark(element);
  TXMLItem* item = element->GetFirstChild();
  double position = 0.0;
  TTimeShape shape;
  // The calls run from left to right in the order of the elements and stop at the first failure,
  // so a rest is created only from a complete and checked shape.
  if (!ReadPosition(item, "Silence Position", position) ||
      !ReadLength(item, "Silence Length", "Silence Points", shape) || !ReadTuplet(item, shape) ||
      !CheckTimeShape(shape, "Silence", "PosInSil"))
    return false;
  TRest* rest =
      data.CreateRest(staff, position, shape.lengthKind, shape.dots, shape.multiOol, shape.posInOol, part, previous);
  previous = rest;
  // Remembers where the rest came from, so that a fault found when the whole staff is checked can
  // still name its line.
  elements.emplace_back(rest, element);
  if (Optional(item, "Selected")) document.SelectSymbol(rest);
  return true;
}

bool TMuzReader::ReadNoteGroup(TXMLItem* element, TNoteStave* staff, TNoteGroup*& previous) {
  Mark(element);
  TXMLItem* item = element->GetFirstChild();
  TXMLItem* e = nullptr;
  std::string name, playerSet, player, soundFactory;
  if ((e = Optional(item, "Name")) != nullptr) name = e->GetText();
  std::uint32_t color = 0;
  if (!Expect(item, "NoteColor", e) || !HexOfXMLElement(e, "NoteColor", color, error, line, column)) return false;
  const int shape = MarkerOf(item, muzNoteShapeNames);
  // A file of 9.1 gives the group's stem to its notes instead.
  int stick = MarkerOf(item, muzStickNames);
  // Without a marker the stem is automatic. The value read here goes two ways: later files store
  // it in the group, while for 9.1 the group itself stays automatic and the value goes down to
  // ReadNote.
  if (stick < 0) stick = drawStickAuto;
  const bool selected = Optional(item, "Selected") != nullptr;
  const bool enablePlay = Optional(item, "EnablePlay") != nullptr;
  if ((e = Optional(item, "PlayerSet")) != nullptr) playerSet = e->GetText();
  if ((e = Optional(item, "Player")) != nullptr) player = e->GetText();
  unitValue freq(GHDFactor, 1.0, EHPerc);
  unitValue input(GHDFactor, 1.0, EHPerc, VDPositive);
  unitValue output(GHDFactor, 1.0, EHPerc, VDPositive);
  if (!Expect(item, "FreqFactor", e) || !Parse(e, freq, "FreqFactor")) return false;
  // The single volume of a 9.1 file becomes the output factor, and the input factor stays at 1.0.
  if (v91) {
    if (!Expect(item, "VolumeFactor", e) || !Parse(e, output, "VolumeFactor")) return false;
  } else {
    if (!Expect(item, "InputVolumeFactor", e) || !Parse(e, input, "InputVolumeFactor")) return false;
    if (!Expect(item, "OutputVolumeFactor", e) || !Parse(e, output, "OutputVolumeFactor")) return false;
  }
  const bool useFactory = (e = Optional(item, "SoundFactory")) != nullptr;
  if (useFactory) soundFactory = e->GetText();

  // Takes the output factor before the input factor, against the order in the file; both have the
  // same type, so a swap would compile unnoticed.
  auto* group = new TNoteGroup(staff, name, player, playerSet, freq, output, input, soundFactory, useFactory ? 1 : 0,
                               static_cast<int>(color), static_cast<std::uint8_t>(shape < 0 ? 0 : shape),
                               v91 ? drawStickAuto : static_cast<DrawStickKind>(stick), enablePlay ? 1 : 0);
  staff->InsertNoteGroupAfter(previous, group);
  // The first group of a staff becomes its cursor and selected group by default, and a later one
  // marked Selected replaces it.
  if (!previous || selected) {
    staff->SetCursorNoteGroup(group);
    staff->SetSelectedNoteGroup(group);
  }
  previous = group;

  std::size_t k = 0;
  for (; item && item->GetElement() == "NotePart"; item = item->next, ++k) {
    // Pairs note parts with single parts by their place, as ReadStave does with key parts. A group
    // that has no notes in some part still needs a NotePart there, or the ones after it would
    // shift to the wrong part.
    if (k >= singleParts.size()) return Fail(item, "There are more Note Parts than Music Parts");
    Mark(item);
    // Starts anew with each NotePart, since the next one belongs to another single part.
    TStaveSymbol* previousNote = nullptr;
    for (TXMLItem* note = item->GetFirstChild(); note; note = note->next)
      if (!ReadNote(note, group, singleParts[k], v91 ? stick : drawStickAuto, previousNote)) return false;
  }
  if (k < singleParts.size()) return Fail(nullptr, "There are more Music Parts than Note Parts");
  return true;
}

// Reads one note in the fixed order of its elements and creates it only when the last check has
// passed. The marker indexes become enum values by plain casts, so the name tables must keep the
// order of those enums.
bool TMuzReader::ReadNote(TXMLItem* element, TNoteGroup* group, TSinglePartMuz* part, int groupStick,
                          TStaveSymbol*& previous) {
  Mark(element);
  TXMLItem* item = element->GetFirstChild();
  TXMLItem* e = nullptr;
  double position = 0.0;
  TTimeShape shape;
  int pitch = 0;
  std::string reason;
  if (!ReadPosition(item, "Note Position", position) || !ReadLength(item, "Note Length", "Note Points", shape))
    return false;
  if (!Expect(item, "Height", e) || !Integer(e, "Note Height", pitch)) return false;
  if (!CheckPitch(pitch, reason)) return FailIn(e, "Note Height", reason);
  const int shift = MarkerOf(item, muzNoteShiftNames);
  if (!ReadTuplet(item, shape) || !CheckTimeShape(shape, "Note", "PosInNote")) return false;
  const int art = MarkerOf(item, muzNoteArtNames);
  int stick = MarkerOf(item, muzStickNames);
  // The note's own stem goes first. The fallback holds the group's stem only for 9.1 files and is
  // automatic otherwise.
  if (stick < 0) stick = groupStick;
  int accord = MarkerOf(item, muzAccordNames);
  int accord4 = 0;
  int jump = 0;
  // Index 0 and a missing marker both mean no accord; accord4 and jump then stay at 0 and their
  // elements are not looked for.
  if (accord > 0) {
    const int variant = MarkerOf(item, muzAccord4Names);
    // An accord must state its variant: either one of the named ones or AccordExtraNone, which
    // leaves the index at -1 and becomes 0 on the next line.
    if (variant < 0 && !Expect(item, "AccordExtraNone", e)) return false;
    accord4 = std::max(variant, 0);
    if (!Expect(item, "AccordShiftCount", e) || !Integer(e, "AccordShiftCount", jump)) return false;
    // Here e is still the AccordShiftCount element, so a refused combination is reported at the
    // count.
    if (!CheckAccord(accord, accord4, jump, reason)) return FailIn(e, "AccordShiftCount", reason);
  } else {
    accord = accordNone;
  }
  TMuzNote* note = data.CreateNote(
      group->GetNoteStave(), position, shape.lengthKind, shape.dots, pitch, group,
      shift < 0 ? noteShiftNormal : static_cast<NoteShiftKind>(shift), shape.multiOol, shape.posInOol,
      art < 0 ? noteArtNormal : static_cast<NoteArtKind>(art), part, static_cast<DrawStickKind>(stick),
      static_cast<AccordKind>(accord), static_cast<Accord4Kind>(accord4), jump, previous);
  previous = note;
  // Recorded for MendAndCheckStaff, which looks up the element of a faulty note in this list.
  elements.emplace_back(note, element);
  if (Optional(item, "Selected")) document.SelectSymbol(note);
  return true;
}
