// A seeded random run of symbol edits, splits and merges over three staves
// in a tree of single parts: after every step each list is in order, every
// staff opens every part with its clef, marks are cleared, pitches lie in
// range, no automatic stem is left, no time group starts before the one
// before it ends and every tuplet keeps one length and its count; check-only
// calls change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_edit_check.h"
#include "tests/support/muz_time_groups.h"

namespace {

class RandomEditsTest : public ::testing::Test {
 protected:
  RandomEditsTest() {
    staves = {b.AddStaff("treble"), b.AddStaff("bass", clefKindF), b.AddStaff("alto", clefKindC)};
    staves[1]->SetGroupFlags(groupFlagsNone);
    staves[2]->SetGroupFlags(groupFlagsAll);
    TSinglePartMuz* first = b.RootSingle();
    TSinglePartMuz* second = b.NewSingle(8, 6, 1);
    first->WrapInConcat(second, true);
    auto* repeat = new TLoopPartMuz(&b.data, b.NewSingle(), unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.0),
                                    PartTempoFactor(1.0));
    second->WrapInConcat(repeat, true);
    for (TSinglePartMuz* part = b.data.GetFirstSinglePart(); part; part = part->NextSingleViaParent())
      for (TNoteStave* staff : staves)
        for (int i = 0; i < 4; ++i) b.Note(part, staff, i * 0.25, Pick(-12, 12));
  }
  ~RandomEditsTest() override {
    for (TPartMuz* part : detached) delete part;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  template <typename T>
  T Pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(Pick(0, static_cast<int>(from.size()) - 1))];
  }

  std::vector<TSinglePartMuz*> Parts() const {
    std::vector<TSinglePartMuz*> parts;
    for (TSinglePartMuz* part = b.data.GetFirstSinglePart(); part; part = part->NextSingleViaParent())
      parts.push_back(part);
    return parts;
  }
  std::vector<TStaveSymbol*> Symbols(TSinglePartMuz* part, TNoteStave* staff) const {
    std::vector<TStaveSymbol*> symbols;
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (s->GetNoteStave() == staff) symbols.push_back(s);
    return symbols;
  }
  std::string DumpAll() const {
    std::string dump;
    for (TSinglePartMuz* part : Parts()) dump += DumpSymbols(part, b.data, true) + " | ";
    return dump;
  }
  bool Apply(const std::function<bool(bool)>& edit) {
    return CheckThenApply([this] { return DumpAll(); }, edit);
  }

  int NoteKind() { return 1 << Pick(0, 6); }

  // One random edit; false when it was refused.
  bool Step() {
    std::vector<TSinglePartMuz*> parts = Parts();
    TSinglePartMuz* part = Pick(parts);
    TNoteStave* staff = Pick(staves);
    std::vector<TStaveSymbol*> symbols = Symbols(part, staff);
    TStaveSymbol* symbol = Pick(symbols);
    TStaveTimeSymbol* time = AsTimeSymbol(symbol);
    TMuzNote* note = AsNote(symbol);
    lastOp = Pick(0, 15);
    switch (lastOp) {
      case 0:
      case 1:
      case 2: {
        const int place = Pick(1, 3);
        const DrawStickKind stem = static_cast<DrawStickKind>(Pick(0, 2));
        const NoteShiftKind shift = static_cast<NoteShiftKind>(Pick(0, 5));
        const int pitch = Pick(-20, 20);
        const int kind = NoteKind();
        const int dots = Pick(0, 2);
        return Apply([&](bool checkOnly) {
          TMuzNote* added = nullptr;
          return b.data.InsertNote(staff, symbol, place, pitch, pitch % 5, shift, kind, dots, noteArtNormal, stem,
                                   accordNone, accord4None, 0, staff->GetSelectedNoteGroup(), added, checkOnly);
        });
      }
      case 3: {
        const int place = Pick(0, 3);
        const int kind = NoteKind();
        return Apply([&](bool checkOnly) {
          TRest* added = nullptr;
          return b.data.InsertRest(staff, symbol, place, kind, Pick(0, 1), added, checkOnly);
        });
      }
      case 4: {
        const int place = Pick(0, 3);
        const int kind = Pick(std::vector<int>{clefKindG, clefKindC, clefKindF});
        return Apply([&](bool checkOnly) {
          TClef* added = nullptr;
          return b.data.InsertClef(staff, symbol, place, kind, added, checkOnly);
        });
      }
      case 5:
      case 6: {
        const int direction = Pick(1, 2);
        return Apply([&](bool checkOnly) { return b.data.MovePlace(symbol, direction, checkOnly); });
      }
      case 7:
        if (!time) return false;
        if (time->GetMultiOol() == 1) {
          b.data.SetVoiceLength(time, NoteKind(), Pick(0, 2));
        } else {
          int kind = 0;
          if (!time->LengthKindFromFlagLength(8 << Pick(0, 2), kind)) return false;
          b.data.SetTupletLength(staff, part, time->GetPosition(), time->GetMultiOol(), kind, time->GetPoints());
        }
        return true;
      case 8:
        if (!note) return false;
        b.data.SetVoiceStem(note, static_cast<DrawStickKind>(Pick(0, 1)));
        return true;
      case 9:
        if (!note) return false;
        b.data.NoteToRest(note);
        return true;
      case 10: {
        TRest* rest = AsRest(symbol);
        if (!rest) return false;
        DrawStickKind stem = static_cast<DrawStickKind>(Pick(0, 2));
        return Apply([&](bool checkOnly) {
          TMuzNote* made = nullptr;
          DrawStickKind chosen = stem;
          return b.data.RestToNote(rest, chosen, made, checkOnly);
        });
      }
      case 11:
        if (!note) return false;
        b.data.SetVoiceArticulation(note, static_cast<NoteArtKind>(Pick(0, 4)));
        return true;
      case 12: {
        if (parts.size() > 6 || symbol->GetPosition() <= 0.0) return false;
        return b.data.SplitSinglePart(symbol->GetPosition(), part) != nullptr;
      }
      case 13: {
        // The part after a concatenation's first child merges into the part before it.
        auto* concat = part->GetParent()->GetPartMuzKind() == partMuzConcat
                           ? static_cast<TConcatPartMuz*>(part->GetParent())
                           : nullptr;
        if (!concat || concat->GetSecondPart() != part) return false;
        TSinglePartMuz* before = part->PrevSingleViaParent();
        if (!before || before->GetNearestLoopOrSelect() != part->GetNearestLoopOrSelect()) return false;
        b.data.MergeSingleParts(before, part, Pick(0, 1) == 1, PartTempoFactor(1.0), PartTempoFactor(1.5));
        detached.push_back(part);
        return true;
      }
      case 14: {
        // A triplet at the staff's end, as the tuplet command builds them.
        double end = 0.0;
        for (TStaveSymbol* s : symbols) {
          const TStaveTimeSymbol* t = AsTimeSymbol(s);
          end = std::max(end, s->GetPosition() + (t ? t->GetLength() : 0.0));
        }
        const int kind = 1 << Pick(0, 5);
        for (int k = 0; k < 3; ++k) {
          if (Pick(0, 2) == 0)
            b.data.CreateRest(staff, end, kind, 0, 3, k, part);
          else
            b.data.CreateNote(staff, end, kind, 0, Pick(-10, 10), staff->GetSelectedNoteGroup(), noteShiftNormal, 3,
                              k, noteArtNormal, part, static_cast<DrawStickKind>(Pick(0, 1)), accordNone,
                              accord4None, 0);
        }
        return true;
      }
      default: {
        // Keep the music small: cut a part's end or drop a symbol that is not an initial clef.
        if (symbols.size() > 40) {
          part->DeleteSymbolsFrom(std::max(0.25, symbol->GetPosition()));
          return true;
        }
        // As the delete command does: what follows closes up by the change
        // of the time group's length.
        if (symbol->IsClef() && symbol->GetPosition() == 0.0) return false;
        if (time && time->GetMultiOol() > 1) return DeleteTupletMember(time);
        const double t = symbol->GetPosition();
        const double length = b.data.ShortestLengthAt(t, part, staff);
        TStaveSymbol* following = symbol->GetNext();
        b.data.DeleteSymbol(symbol);
        b.data.RenumberClefsAt(following, staff);
        TStaveSymbol* after = nullptr;
        for (TStaveSymbol* s = part->GetFirstSymbol(); s && !after; s = s->GetNext())
          if (s->GetNoteStave() == staff && s->GetPosition() > t) after = s;
        b.data.ShiftStaffSymbols(after, b.data.ShortestLengthAt(t, part, staff) - length, false, staff);
        b.data.FillRests(staff);
        return true;
      }
    }
  }

  // As the delete command does inside a tuplet: a rest stays; a note goes,
  // and a rest of its shape takes its place unless a note stays there.
  bool DeleteTupletMember(TStaveTimeSymbol* member) {
    if (member->IsRest()) return false;
    TSinglePartMuz* part = member->GetSinglePartMuz();
    TNoteStave* staff = member->GetNoteStave();
    const double t = member->GetPosition();
    const int kind = member->GetNoteLengthKind();
    const int points = member->GetPoints();
    const int multiOol = member->GetMultiOol();
    const int posInOol = member->GetPosInOol();
    b.data.DeleteSymbol(member);
    if (NotesAtPlaceFrom(FirstSymbolAt(part, t), staff, posInOol).empty())
      b.data.CreateRest(staff, t, kind, points, multiOol, posInOol, part);
    return true;
  }

  void ExpectSound(int step) {
    b.data.GetStartPartMuz()->CheckParentLinks(nullptr);
    for (TSinglePartMuz* part : Parts()) {
      ASSERT_NE(part->GetMuzBar(), nullptr);
      const TStaveSymbol* last = nullptr;
      for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
        ASSERT_EQ(s->GetPrev(), last) << "step " << step;
        ASSERT_EQ(s->GetSinglePartMuz(), part) << "step " << step;
        ASSERT_GE(s->GetPosition(), 0.0) << "step " << step << " op " << lastOp << ": " << DumpAll();
        if (last) ASSERT_FALSE(TStaveSymbol::IsBefore(s, last)) << "step " << step << " op " << lastOp << ": " << DumpAll();
        // Within one Position no symbol stands behind one it comes before.
        for (const TStaveSymbol* e = last; e && e->GetPosition() == s->GetPosition(); e = e->GetPrev())
          ASSERT_FALSE(TStaveSymbol::IsBefore(s, e)) << "step " << step << ": " << DumpAll();
        if (const TStaveTimeSymbol* t = AsTimeSymbol(s)) ASSERT_EQ(t->GetMark(), 0) << "step " << step;
        if (const TMuzNote* n = AsNote(s)) {
          ASSERT_GE(n->GetPitch(), kMinPitch);
          ASSERT_LE(n->GetPitch(), kMaxPitch);
          ASSERT_NE(n->GetDrawStick(), drawStickAuto) << "step " << step;
        }
        last = s;
      }
      ASSERT_EQ(part->GetLastSymbol(), last);
      for (TNoteStave* staff : staves) {
        const TClef* initial = MuzBuilder::InitialClef(part, staff);
        ASSERT_TRUE(initial && initial->IsInitialClef()) << "step " << step << ": " << DumpAll();
        ASSERT_EQ(TimeGroupFault(part, staff), "") << "step " << step << " op " << lastOp << ": " << DumpAll();
      }
    }
  }

  MuzBuilder b;
  std::vector<TNoteStave*> staves;
  std::mt19937 random{36};
  std::vector<TPartMuz*> detached;
  int lastOp = 0;  // for the failure messages
};

TEST_F(RandomEditsTest, ThousandsOfEditsKeepTheMusicSound) {
  int applied = 0;
  for (int step = 0; step < 3000; ++step) {
    if (Step()) ++applied;
    ExpectSound(step);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(applied, 1000);
  EXPECT_GT(Parts().size(), 1u);
}

}  // namespace
