/*
 * Keeps the note groups of a stave as a singly linked chain that the stave owns, and gives staves
 * and groups their values and fallback names. Inserting, removing and numbering all walk the chain
 * from StartNoteGroup, so their cost grows with its length. Numbers start at 1 and are counted on
 * demand, which is why an unnamed group's displayed name changes when groups before it come or go.
 */
#include "music/MuzStave.h"

#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/MuzData.h"

// ---- TStave ----

TStave::~TStave() { DeleteChain(StartNoteGroup, &TNoteGroup::GetNext); }

// A null after, or an empty chain, puts the group in front. The group's own Next is overwritten,
// so it must not be part of a chain yet.
void TStave::InsertNoteGroupAfter(TNoteGroup* after, TNoteGroup* group) {
  if (!StartNoteGroup || !after) {
    group->Next = StartNoteGroup;
    StartNoteGroup = group;
    return;
  }
  int index = 0;
  int count = 0;
  NoteGroupIndex(after, index, count);
  // The index stays -1 when after is not in this stave's chain; linking behind it would put the
  // group into another chain.
  MUZ_ASSERT(index > 0);
  group->Next = after->Next;
  after->Next = group;
}

// Only unlinks: the caller owns the group afterwards. The last remaining group may not be taken
// out.
void TStave::RemoveNoteGroup(TNoteGroup* group) {
  MUZ_ASSERT(StartNoteGroup && StartNoteGroup->Next);
  if (StartNoteGroup == group) {
    StartNoteGroup = group->Next;
  } else {
    // The first group has no predecessor and was handled above, so null here means the group is
    // not in this chain.
    TNoteGroup* before = PreviousNoteGroup(group);
    MUZ_ASSERT(before != nullptr);
    before->Next = group->Next;
  }
  // Cuts the removed group loose, so that walking or deleting from it cannot reach groups the
  // stave still owns.
  group->Next = nullptr;
}

TNoteGroup* TStave::PreviousNoteGroup(const TNoteGroup* group) const {
  for (TNoteGroup* g = StartNoteGroup; g; g = g->Next)
    if (g->Next == group) return g;
  return nullptr;
}

TNoteGroup* TStave::LastNoteGroup() const {
  TNoteGroup* last = StartNoteGroup;
  while (last && last->Next) last = last->Next;
  return last;
}

void TStave::NoteGroupIndex(const TNoteGroup* group, int& index, int& count) const {
  index = -1;
  count = 0;
  // Runs to the end even after a match because count is the whole chain: the second of three
  // groups gives index 2 and count 3, a group not found gives -1 and 3.
  for (const TNoteGroup* g = StartNoteGroup; g; g = g->Next) {
    ++count;
    if (g == group) index = count;
  }
}

double GroupFlagsLength(std::uint8_t groupFlags) {
  switch (groupFlags) {
    case groupFlags1_8: return 0.125;
    case groupFlags1_4: return 0.25;
    case groupFlags3_8: return 0.375;
    case groupFlags1_2: return 0.5;
    // Any other value, a combination of flags included, counts as no length.
    default: return 0.0;
  }
}

// ---- TNoteStave ----

namespace {

unitValueLimit LimitedRoom(const unitValue& room) {
  unitValueLimit limited(GHDInteger, 0.0, EHNone);
  // Assigns just the unitValue part of the object; the limit fields belong to the derived type and
  // are set separately below.
  static_cast<unitValue&>(limited) = room;
  limited.Limit = 30.0;
  limited.LimitMode = 3;
  return limited;
}

}  // namespace

TNoteStave::TNoteStave(TMuzData* muzData, const std::string& name, int foregroundColor, int backgroundColor,
                       const unitValue& roomUp, const unitValue& roomDown, std::uint8_t groupFlags,
                       std::uint8_t extraLines, std::uint8_t useFactory, const std::string& soundFactory,
                       std::uint8_t enablePlayAndDraw, int pitchShift)
    : TStave(name),
      ForegroundColor(foregroundColor),
      BackgroundColor(backgroundColor),
      RoomUp(LimitedRoom(roomUp)),
      RoomDown(LimitedRoom(roomDown)),
      GroupFlags(groupFlags),
      EnablePlayAndDraw(enablePlayAndDraw),
      ExtraLines(extraLines),
      SoundFactory(soundFactory),
      UseFactory(useFactory),
      PitchShift(pitchShift),
      MuzData(muzData) {}

std::string TNoteStave::GetName() const {
  // A given name wins; otherwise the number is looked up at each call, and without MuzData it
  // stays -1.
  if (!Name.empty()) return Name;
  int index = -1;
  int count = 0;
  if (MuzData) MuzData->StaffIndex(this, index, count);
  return "Staff " + std::to_string(index);
}

void TNoteStave::SetSelectedNoteGroup(TNoteGroup* group) {
  MUZ_ASSERT(group != nullptr);
  SelectedNoteGroup = group;
}

// ---- TNoteGroup ----

TNoteGroup::TNoteGroup(TNoteStave* noteStave)
    : TNoteGroup(noteStave, "", "", "", unitValue(GHDFactor, 1.0, EHPerc),
                 unitValue(GHDFactor, 1.0, EHNone, VDPositive), unitValue(GHDFactor, 0.5, EHNone, VDPositive),
                 "Factory 1", 0, 0, noteShapeNormal, drawStickAuto, 1) {}

TNoteGroup::TNoteGroup(TNoteStave* noteStave, const std::string& name, const std::string& player,
                       const std::string& playerSet, const unitValue& freqFactor,
                       const unitValue& outputVolumeFactor, const unitValue& inputVolumeFactor,
                       const std::string& soundFactory, std::uint8_t useFactory, int noteColor,
                       std::uint8_t noteShape, DrawStickKind drawStick, std::uint8_t enablePlay)
    : Name(name),
      Player(player),
      PlayerSet(playerSet),
      FreqFactor(freqFactor),
      OutputVolumeFactor(outputVolumeFactor),
      InputVolumeFactor(inputVolumeFactor),
      SoundFactory(soundFactory),
      UseFactory(useFactory),
      NoteColor(noteColor),
      NoteShape(noteShape),
      DrawStick(drawStick),
      NoteStave(noteStave),
      EnablePlay(enablePlay) {}

std::string TNoteGroup::GetName() const {
  if (!Name.empty()) return Name;
  int index = -1;
  int count = 0;
  if (NoteStave) NoteStave->NoteGroupIndex(this, index, count);
  return "Note Group " + std::to_string(index);
}

std::string StaveRoomRefusal(double room) {
  // Both bounds are allowed, and an empty text means the room is accepted. A NaN fails both
  // comparisons and is refused.
  if (room >= kMinStaveRoom && room <= kMaxStaveRoom) return std::string();
  return "The room must be " + std::to_string(kMinStaveRoom) + " to " + std::to_string(kMaxStaveRoom) + " pixels.";
}
