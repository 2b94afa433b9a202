// Dots through every road of the music document: whatever the length, the
// dots a note or rest ends up with are at most what its length takes (the
// music file's reader refuses more), and the music saved then reopens as it
// was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "music/MuzPlaces.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_file.h"

namespace {

const int kLengths[] = {1, 2, 4, 8, 16, 32, 64};

enum SymbolKind { noteKind, restKind, tripletKind };
const char* const kKindNames[] = {"note", "rest", "triplet note"};

// A road takes the selected symbol (a quarter with the dots) to the length
// kind L of one member and answers the symbol that shows the outcome; null
// when the road refuses.
struct Road {
  const char* name;
  std::function<TStaveTimeSymbol*(MuzDocFixture&, SymbolKind, int)> run;
};

TStaveTimeSymbol* SelectedTime(MuzDocFixture& f) { return AsTimeSymbol(f.Selected()); }

bool Length(MuzDocFixture& f, SymbolKind kind, int length) {
  return kind == restKind ? f.doc.CmdRestLength(length, false) : f.doc.CmdNoteLength(length, false);
}

// Add mode adds after the selection with the two-key entry.
TStaveTimeSymbol* AddAfterSelection(MuzDocFixture& f, SymbolKind kind) {
  const bool added = kind == restKind ? f.doc.KeyAddRest(muzPlaceAfter) : f.doc.KeyAddNote(muzPlaceAfter, 1);
  return added ? SelectedTime(f) : nullptr;
}

const std::vector<Road>& Roads() {
  static const std::vector<Road> roads = {
      {"Select mode, toolbar length",
       [](MuzDocFixture& f, SymbolKind kind, int length) -> TStaveTimeSymbol* {
         return Length(f, kind, length) ? SelectedTime(f) : nullptr;
       }},
      {"Select mode, digit key",
       [](MuzDocFixture& f, SymbolKind, int length) -> TStaveTimeSymbol* {
         return f.doc.KeySetLength(length) ? SelectedTime(f) : nullptr;
       }},
      {"Select mode, L and Shift+L",
       [](MuzDocFixture& f, SymbolKind, int length) -> TStaveTimeSymbol* {
         while (f.doc.GetCurrentLength() != length)
           if (!(f.doc.GetCurrentLength() < length ? f.doc.KeyShorter() : f.doc.KeyLonger())) return nullptr;
         return SelectedTime(f);
       }},
      {"Select mode, length then dots added to the most",
       [](MuzDocFixture& f, SymbolKind kind, int length) -> TStaveTimeSymbol* {
         if (!Length(f, kind, length)) return nullptr;
         for (int i = 0; i < 4 && f.doc.CmdPointAdd(true); ++i) f.doc.CmdPointAdd(false);
         return SelectedTime(f);
       }},
      {"Add mode, toolbar length, dots added, then added",
       [](MuzDocFixture& f, SymbolKind kind, int length) -> TStaveTimeSymbol* {
         const int dots = SelectedTime(f)->GetPoints();
         f.doc.SetModeAdd();
         if (!Length(f, kind == restKind ? restKind : noteKind, length)) return nullptr;
         for (int i = 0; i < dots && f.doc.CmdPointAdd(true); ++i) f.doc.CmdPointAdd(false);
         return AddAfterSelection(f, kind);
       }},
      {"Add mode, dots kept, Shift+L and L, then added",
       [](MuzDocFixture& f, SymbolKind kind, int length) -> TStaveTimeSymbol* {
         f.doc.SetModeAdd();  // the selection's values, dots included, are the next symbol's
         while (f.doc.GetCurrentLength() != length)
           if (!(f.doc.GetCurrentLength() < length ? f.doc.KeyShorter() : f.doc.KeyLonger())) return nullptr;
         for (int i = 0; i < 4 && f.doc.CmdPointAdd(true); ++i) f.doc.CmdPointAdd(false);
         return AddAfterSelection(f, kind);
       }},
      {"Change mode length, then Add mode",
       [](MuzDocFixture& f, SymbolKind kind, int length) -> TStaveTimeSymbol* {
         TStaveSymbol* anchor = f.Selected();
         f.doc.SetModeAdd();  // the next symbol has the selection's dots
         f.doc.SetModeChange();
         Length(f, kind, length);
         f.doc.SetModeAdd();
         if (!f.doc.AddSymbolAt(f.Staff(), nullptr, nullptr, anchor, nullptr, 0, false)) return nullptr;
         return SelectedTime(f);
       }},
      {"Change mode, length clicked",
       [](MuzDocFixture& f, SymbolKind kind, int length) -> TStaveTimeSymbol* {
         TStaveSymbol* clicked = f.Selected();
         f.doc.SetModeChange();
         Length(f, kind, length);
         if (!f.doc.ApplyPendingChange(clicked, 0, false)) return nullptr;
         return AsTimeSymbol(clicked);
       }},
  };
  return roads;
}

}  // namespace

TEST(MuzDotsRoadsTest, EveryKindLengthAndDotCountStaysReadable) {
  int saved = 0;
  for (const Road& road : Roads()) {
    for (SymbolKind kind : {noteKind, restKind, tripletKind}) {
      for (int length : kLengths) {
        for (int dots = 0; dots <= 3; ++dots) {
          const std::string where = std::string(road.name) + ", " + kKindNames[kind] + " with " +
                                    std::to_string(dots) + " dots to length " + std::to_string(length);
          MuzDocFixture f;
          // A quarter note or rest after the clef, with the dots, selected.
          f.Append(kind == restKind ? -1 : 0);
          f.doc.SetModeSelect();
          for (int i = 0; i < dots; ++i) ASSERT_TRUE(f.doc.CmdPointAdd(false)) << where;
          // A triplet takes one dot less than its length allows.
          if (kind == tripletKind && !f.doc.CmdTuplet(3, false)) continue;
          TStaveTimeSymbol* result = road.run(f, kind, length);
          if (result) {
            const int kindOfSymbol = result->GetNoteLengthKind();
            EXPECT_LE(result->GetPoints(), MaxPoints(kindOfSymbol)) << where;
            EXPECT_EQ(result->GetFlagLength(), length) << where;
          }
          // Saved and opened again, whatever happened.
          const std::string path = MuzTestFolder() + "dots.bqm";
          ASSERT_TRUE(f.doc.SaveToFile(path)) << where;
          TUnitMuz back("Music 2", path, &f.pref);
          std::string error;
          TMDIChildMuzInitProps props;
          ASSERT_TRUE(back.LoadFromFile(error, props)) << where << ": " << error;
          EXPECT_EQ(DumpSymbols(back.GetMuzData().GetFirstSinglePart(), back.GetMuzData(), true), f.Dump(true))
              << where;
          ++saved;
        }
      }
    }
  }
  EXPECT_GT(saved, 0);
}

// The dots a length change keeps, and where Dots Add stops.
TEST(MuzDotsRoadsTest, ALengthKeepsTheDotsItTakes) {
  struct Case {
    int dots, length, kept;
  };
  const Case cases[] = {{3, 8, 3}, {3, 16, 2}, {3, 32, 1}, {3, 64, 0}, {1, 64, 0}, {2, 2, 2}, {0, 64, 0}};
  for (const Case& c : cases) {
    MuzDocFixture f;
    f.Append(0);
    f.doc.SetModeSelect();
    for (int i = 0; i < c.dots; ++i) ASSERT_TRUE(f.doc.CmdPointAdd(false));
    ASSERT_TRUE(f.doc.CmdNoteLength(c.length, false));
    EXPECT_EQ(f.SelectedNote()->GetPoints(), c.kept) << c.dots << " dots to " << c.length;
    EXPECT_EQ(f.doc.CmdPointAdd(true), c.kept < MaxPoints(c.length)) << "no dot beyond the most for " << c.length;
  }
  // Add mode: a 64th rest takes no dot; a 32nd one.
  MuzDocFixture f;
  ASSERT_TRUE(f.doc.CmdRestLength(32, false));
  ASSERT_TRUE(f.doc.KeyShorter());
  EXPECT_EQ(f.doc.GetNewNoteLengthKind(), 64);
  EXPECT_FALSE(f.doc.CmdPointAdd(true));
  ASSERT_TRUE(f.doc.KeyLonger());
  EXPECT_TRUE(f.doc.CmdPointAdd(false));
  EXPECT_FALSE(f.doc.CmdPointAdd(true));
}
