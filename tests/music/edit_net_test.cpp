// The net of an edit (TMuzEditNet): around edits that no command makes but
// a fault might, it finds the staff broken where the edit changed it and
// puts the music back exactly, list order included; a sound edit stays,
// and a staff broken before the edit is left to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "music/MuzEditNet.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/muz_builder.h"

namespace {

// Pitches under the G clef.
constexpr int E4 = 2, G4 = 4, C5 = 7, D5 = 8, F5 = 10;

struct NetCase {
  const char* edit;
  std::function<void(MuzBuilder&, TSinglePartMuz*, TNoteStave*)> change;
  bool holds;
};

class EditNetTest : public ::testing::Test {
 protected:
  EditNetTest() {
    treble = b.AddStaff("treble");
    bass = b.AddStaff("bass");
    part = b.RootSingle();
  }

  // In 4/4 on the treble staff: an upper triplet C5 D5 E5 at 0, a lower half
  // E4 at 0, upper quarters at 1/4, 1/2 and 3/4 and a lower half G4 at 1/2;
  // on the bass staff quarter rests beside them, which the time order cannot
  // tell from the treble's.
  void Build() {
    for (int k = 0; k < 3; ++k) b.Note(part, treble, 0.0, C5 + k, 4, 0, 3, k);
    for (int i = 1; i < 4; ++i) b.Note(part, treble, i * 0.25, F5 + i - 1);
    b.Note(part, treble, 0.0, E4, 2)->SetDrawStickKind(drawStickDown);
    b.Note(part, treble, 0.5, G4, 2)->SetDrawStickKind(drawStickDown);
    for (int i = 0; i < 4; ++i) b.Rest(part, bass, i * 0.25);
  }

  TMuzNote* NoteAt(double position, int pitch) const {
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (TMuzNote* n = AsNote(s); n && s->GetPosition() == position && n->GetPitch() == pitch) return n;
    return nullptr;
  }

  MuzBuilder b;
  TNoteStave* treble = nullptr;
  TNoteStave* bass = nullptr;
  TSinglePartMuz* part = nullptr;
};

TEST_F(EditNetTest, ABrokenStaffIsPutBackExactlyAndASoundEditStays) {
  const NetCase cases[] = {
      {"a triplet member deleted without a rest",
       [this](MuzBuilder&, TSinglePartMuz* p, TNoteStave*) { p->DeleteSymbol(NoteAt(0.0, C5)); }, false},
      {"a quarter made a half without moving what follows",
       [this](MuzBuilder&, TSinglePartMuz*, TNoteStave*) { NoteAt(0.25, F5)->SetLength(2, 0); }, false},
      {"one note moved a quarter later on its own",
       [this](MuzBuilder&, TSinglePartMuz* p, TNoteStave*) {
         TMuzNote* note = NoteAt(0.5, F5 + 1);
         note->SetPosition(0.75);
         p->MoveSymbol(note);
       },
       false},
      {"a second C5 in the triplet's voice",
       [](MuzBuilder& builder, TSinglePartMuz* p, TNoteStave* s) { builder.Note(p, s, 0.0, C5, 4, 0, 3, 0); }, false},
      {"a triplet member moved into the lower voice",
       [this](MuzBuilder&, TSinglePartMuz*, TNoteStave*) { NoteAt(0.0, D5)->SetDrawStickKind(drawStickDown); },
       false},
      {"a plain quarter beside the triplet in its voice",
       [](MuzBuilder& builder, TSinglePartMuz* p, TNoteStave* s) { builder.Note(p, s, 0.0, D5 + 7); }, false},
      // A voice holds its time once: a tuplet's rest stands in for it.
      {"a rest in place of C5 and a sixteenth of the triplet's voice under it",
       [this](MuzBuilder& builder, TSinglePartMuz* p, TNoteStave* s) {
         p->DeleteSymbol(NoteAt(0.0, C5));
         builder.Rest(p, s, 0.0, 4, 0, 3, 0);
         builder.Note(p, s, 0.0, C5, 16);
         builder.Rest(p, s, 1.0 / 16, 8, 1);
       },
       false},
      {"a quintuplet beside the triplet in its voice, the two kept apart only by their rests",
       [this](MuzBuilder& builder, TSinglePartMuz* p, TNoteStave* s) {
         p->DeleteSymbol(NoteAt(0.0, C5));
         p->DeleteSymbol(NoteAt(0.0, D5));
         for (int k = 0; k < 2; ++k) builder.Rest(p, s, 0.0, 4, 0, 3, k);
         for (int k = 0; k < 5; ++k) {
           if (k < 2)
             builder.Note(p, s, 0.0, C5 + 7 + k, 4, 0, 5, k);
           else
             builder.Rest(p, s, 0.0, 4, 0, 5, k);
         }
       },
       false},
      {"a clef after the staff's first symbols as its first clef",
       [](MuzBuilder&, TSinglePartMuz* p, TNoteStave* s) {
         TClef* clef = MuzBuilder::InitialClef(p, s);
         clef->SetPosition(0.25);
         p->MoveSymbol(clef);
       },
       false},
      // Sound edits.
      {"a chord note in the triplet's first member",
       [](MuzBuilder& builder, TSinglePartMuz* p, TNoteStave* s) { builder.Note(p, s, 0.0, C5 + 7, 4, 0, 3, 0); },
       true},
      {"a rest in place of C5, the triplet's first member",
       [this](MuzBuilder& builder, TSinglePartMuz* p, TNoteStave* s) {
         p->DeleteSymbol(NoteAt(0.0, C5));
         builder.Rest(p, s, 0.0, 4, 0, 3, 0);
       },
       true},
      {"a rest inserted before the second place, all that follows moved later",
       [this](MuzBuilder& builder, TSinglePartMuz*, TNoteStave* s) {
         TRest* rest = nullptr;
         ASSERT_TRUE(builder.data.InsertRest(s, NoteAt(0.25, F5), muzPlaceBefore, 8, 0, rest, false));
       },
       true},
      {"a pitch changed", [this](MuzBuilder&, TSinglePartMuz*, TNoteStave*) { NoteAt(0.75, F5 + 2)->SetPitch(F5 + 4); },
       true},
  };
  for (const NetCase& c : cases) {
    delete b.data.SetRootChild(nullptr);
    part = b.RootSingle();
    Build();
    const std::string before = DumpSymbols(part, b.data, true);
    bool held = false;
    {
      TMuzEditNet net(b.data, part, treble);
      c.change(b, part, treble);
      std::string reason;
      held = net.Holds(&reason);
      EXPECT_EQ(held, c.holds) << c.edit << ": " << reason;
      if (!held) {
        EXPECT_FALSE(reason.empty()) << c.edit;
        net.Restore();
      }
    }
    if (!held) EXPECT_EQ(DumpSymbols(part, b.data, true), before) << c.edit << ": put back as it was";
    if (held) EXPECT_NE(DumpSymbols(part, b.data, true), before) << c.edit << ": the edit stays";
    TStaffFault fault;
    EXPECT_FALSE(FindEditFault(StaffStates(part, treble), fault)) << c.edit << ": " << fault.Reason;
  }
}

// A staff that was broken before the edit: the net cannot tell what the
// edit did, and lets it stand.
TEST_F(EditNetTest, AStaffBrokenBeforeIsLeftToTheEdit) {
  Build();
  part->DeleteSymbol(NoteAt(0.0, D5));  // the triplet lacks its second member
  TMuzEditNet net(b.data, part, treble);
  NoteAt(0.0, C5)->SetDrawStickKind(drawStickDown);
  EXPECT_TRUE(net.Holds());
}

}  // namespace
