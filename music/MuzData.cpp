/*
 * Builds and tears down the data of one piece of music, keeps its doubly linked list of staves in
 * order, and looks up staves and note groups by walking that list. Questions and edits that
 * concern symbols or parts go to the root part, which hands them down the tree. Staves and parts
 * are thus two separate structures, and teardown has to take them apart in a fixed order.
 */
#include "music/MuzData.h"

#include "document/WaveFileProps.h"
#include "foundation/Fundamenteel/DeleteChain.h"
#include "music/MuzAssert.h"
#include "music/MuzDrawXPos.h"
#include "music/MuzSoundPart.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"

namespace {

unitValue PositiveTime(double seconds, TValueDomain domain) { return unitValue(GHDTime, seconds, EHS, domain); }

}  // namespace

// The root part receives this object before the tempo and margins are initialised, so its
// constructor must not read them.
TMuzData::TMuzData(TPrefMusic* prefMusic)
    : StartPartMuz(new TStartPartMuz(this)),
      DrawXPosMusStart(new TDrawXPosMusStart),
      PrefMusic(prefMusic),
      Tempo(PositiveTime(1.0, VDPositiveNotZero)),
      MarginBefore(PositiveTime(1.0, VDPositive)),
      MarginAfter(PositiveTime(5.0, VDPositive)),
      MarginBeforeResult(PositiveTime(1.0, VDPositive)),
      MarginAfterResult(PositiveTime(5.0, VDPositive)) {}

TMuzData::~TMuzData() {
  // This comes first because sound parts also hang on the staves and note groups, which must still
  // exist.
  DeleteSoundParts();
  // The columns let go of any layout item first, so the staves can free theirs.
  delete DrawXPosMusStart;
  // The tree goes before the staves, so no symbol outlives the staff it stands on.
  delete StartPartMuz;
  DeleteChain(StartStave, &TNoteStave::GetNextStave);
}

void TMuzData::SetWaveFileProps(const TWaveFileProps&, const TWaveFileProps& newProps) {
  SampleFreq = newProps.SampleFreq;
  MonoStereo = newProps.MonoStereo;
  BytesPerSample = newProps.BytesPSample;
}

void TMuzData::StaffIndex(const TNoteStave* staff, int& index, int& count) const {
  index = -1;
  count = 0;
  for (const TNoteStave* s = StartStave; s; s = s->GetNextStave()) {
    // Counting before comparing makes the index 1-based, and the walk goes on after a match
    // because count needs the whole list: the second of three staves gives 2 and 3.
    ++count;
    if (s == staff) index = count;
  }
}

TNoteStave* TMuzData::FindStaffByName(const std::string& name) const {
  for (TNoteStave* s = StartStave; s; s = s->GetNextStave())
    if (s->GetStoredName() == name) return s;
  return nullptr;
}

// The staff must not be null; of several groups with the same name the first one is returned.
TNoteGroup* TMuzData::FindNoteGroupByName(const std::string& name, const TNoteStave* staff) const {
  for (TNoteGroup* g = staff->GetStartNoteGroup(); g; g = g->GetNext())
    if (g->GetStoredName() == name) return g;
  return nullptr;
}

void TMuzData::InsertStaffAfter(TNoteStave* after, TNoteStave* staff) {
  // With an empty list the staff becomes the first even when a non-null place is given. Its own
  // links are overwritten in both branches, so it must not be in a list already.
  if (!StartStave || !after) {
    staff->Prev = nullptr;
    staff->Next = StartStave;
    if (StartStave) StartStave->Prev = staff;
    StartStave = staff;
    return;
  }
  int index = 0;
  int count = 0;
  StaffIndex(after, index, count);
  // A staff that is not in this list gives -1; linking behind it would leave the new staff out of
  // reach from StartStave.
  MUZ_ASSERT(index > 0);
  staff->Prev = after;
  staff->Next = after->Next;
  // The old successor must be linked back before after->Next is overwritten, which would lose the
  // way to it. Putting B behind A in the list A, C gives A, B, C.
  if (after->Next) after->Next->Prev = staff;
  after->Next = staff;
}

TNoteStave* TMuzData::NewStaff(TNoteStave* after, const std::string& name, int foregroundColor, int backgroundColor,
                               const unitValue& roomUp, const unitValue& roomDown, std::uint8_t groupFlags,
                               std::uint8_t extraLines, std::uint8_t useFactory, const std::string& soundFactory,
                               std::uint8_t enablePlayAndDraw, int pitchShift) {
  auto* staff = new TNoteStave(this, name, foregroundColor, backgroundColor, roomUp, roomDown, groupFlags, extraLines,
                               useFactory, soundFactory, enablePlayAndDraw, pitchShift);
  // From here the list owns the staff and the destructor deletes it; the returned pointer is only
  // for use.
  InsertStaffAfter(after, staff);
  return staff;
}

std::vector<TSinglePartMuz*> TMuzData::SinglePartsInPlayOrder() const {
  std::vector<TSinglePartMuz*> parts;
  // Each single part finds its successor by asking upwards, where a concatenation answers through
  // Pass. The result is a snapshot that later splits or merges do not update.
  for (TSinglePartMuz* part = StartPartMuz->FirstSingle(); part; part = part->NextSingleViaParent())
    parts.push_back(part);
  return parts;
}

std::vector<TNoteGroup*> TMuzData::NoteGroupsInOrder() const {
  std::vector<TNoteGroup*> groups;
  // With two groups on the first staff and one on the second, the second staff's group gets index
  // 2.
  for (TNoteStave* staff = StartStave; staff; staff = staff->GetNextStave())
    for (TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext()) groups.push_back(group);
  return groups;
}

// The destructor no longer reaches the part handed back, so the caller must take care of it.
TPartMuz* TMuzData::SetRootChild(TPartMuz* part) { return StartPartMuz->ReplaceChild(part); }

TStaveSymbol* TMuzData::GetFirstEnabledSymbol() const { return StartPartMuz->GetFirstEnabledSymbol(); }

TSinglePartMuz* TMuzData::GetFirstSinglePart() const { return StartPartMuz->FirstSingle(); }

void TMuzData::InsertSymbol(TStaveSymbol* symbol) { StartPartMuz->InsertSymbol(symbol); }

void TMuzData::DeleteSymbol(TStaveSymbol* symbol) { StartPartMuz->DeleteSymbol(symbol); }

void TMuzData::MoveSymbol(TStaveSymbol* symbol) { StartPartMuz->MoveSymbol(symbol); }

void TMuzData::AddStructureTreeNodes(TMusTreeNodeSink& sink, const TMusTreeItem* selectedItem) const {
  StartPartMuz->AddStructureTreeNodes(sink, nullptr, selectedItem);
}
