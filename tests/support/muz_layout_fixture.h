// A test fixture that lays out a single part by hand, bar by bar, as a paint
// does, and stops after a bar is finished and placed so that tests can read
// its layout items before they are drawn and deleted. One staff (G clef,
// "Group 1/4", middle line at y 80) in a 4/4 part at the root.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "document/Pref.h"
#include "music/MuzData.h"
#include "music/MuzDrawXPos.h"
#include "music/MuzPaint.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "tests/support/muz_builder.h"

class MuzLayoutTest : public ::testing::Test {
 protected:
  MuzLayoutTest() { PlaceStaves(b.data, 0); }

  // A new empty part at the root (with the opening clefs) and an empty layout.
  void Restart() {
    b.data.GetDrawXPosMusStart().Clear();
    delete b.data.SetRootChild(nullptr);
    part = b.RootSingle();
    started = false;
    next = nullptr;
    PlaceStaves(b.data, 0);
  }

  TMuzNote* Note(double position, int pitch, int kind = 4, DrawStickKind stem = drawStickUp, int points = 0,
                 int multiOol = 1, int posInOol = 0, NoteShiftKind shift = noteShiftNormal, TNoteGroup* group = nullptr,
                 TNoteStave* on = nullptr) {
    on = on ? on : staff;
    return b.data.CreateNote(on, position, kind, points, pitch, group ? group : on->GetSelectedNoteGroup(), shift,
                             multiOol, posInOol, noteArtNormal, part, stem, accordNone, accord4None, 0);
  }
  TRest* Rest(double position, int kind = 4, int points = 0, int multiOol = 1, int posInOol = 0,
              TNoteStave* on = nullptr) {
    return b.data.CreateRest(on ? on : staff, position, kind, points, multiOol, posInOol, part);
  }

  // Hands the part's symbols before `until` to the layout as a paint does;
  // the first call takes the opening clefs as the clefs in force.
  void AddUntil(double until) {
    if (!started) {
      next = part->GetFirstSymbol();
      for (; next && AsClef(next) && AsClef(next)->GetVolgnr() <= 1; next = next->GetNext())
        next->GetNoteStave()->SetCurrentClef(AsClef(next));
      started = true;
    }
    for (; next && next->GetPosition() < until; next = next->GetNext()) {
      TNoteStave* on = next->GetNoteStave();
      if (next->IsTimeSymbol()) next->ClearXRange();
      if (TClef* clef = AsClef(next)) on->AddClefToLayout(clef, 0, 0);
      if (TMuzNote* note = AsNote(next)) on->AddNoteToLayout(note, 0, 0);
      if (TRest* rest = AsRest(next)) on->AddRestToLayout(rest, 0, 0);
      on->Layout.LastLayoutPosition = next->GetPosition();
    }
  }

  // Finishes the bar on every staff and places its columns from x; the x after them.
  int FinishBar(double barEnd, double barStart, int drawAccidentals = DrawAccNes, int x = 100) {
    TDrawXPosMusStart& columns = b.data.GetDrawXPosMusStart();
    for (TNoteStave* s = b.data.GetStartStave(); s; s = s->GetNextStave())
      s->FinishLayout(barEnd, barStart, part, drawAccidentals);
    columns.ComputeWidths(barEnd);
    columns.ComputeRestOffsets(barEnd);
    return columns.PlaceColumns(barEnd, x);
  }

  void DrawAndDeleteBar(double barEnd, TMuzCanvas& canvas) {
    for (TNoteStave* s = b.data.GetStartStave(); s; s = s->GetNextStave()) s->DrawLayoutBar(barEnd, canvas);
    b.data.GetDrawXPosMusStart().DeleteColumns(barEnd);
  }

  // The notes items from the list's first item, " | " between them: time,
  // then the written length as kind.dots (or "?" and the length still to be
  // written), "(" and ")" for the start and end of a beam group, "[" and "]"
  // for a line group, "~" behind a note tied to the next and in front of one
  // tied to the one before, and "d" with a 0 or 1 per head when a head is
  // displaced.
  static std::string Items(const TLayoutItemList<TDrawXNotesItem>& list) {
    std::ostringstream out;
    for (const TDrawXNotesItem* item = list.First; item; item = item->Next) {
      if (item != list.First) out << " | ";
      out << (item->SlurEnd ? "~" : "") << item->Position << ':';
      if (item->Length.LengthIsBroken)
        out << '?' << item->Length.BrokenLength;
      else
        out << item->Length.NoteLengthKind << '.' << item->Length.Points;
      std::string marks = std::string(item->BeamStart ? "(" : "") + (item->LineStart ? "[" : "") +
                          (item->LineEnd ? "]" : "") + (item->BeamEnd ? ")" : "") + (item->SlurBegin ? "~" : "");
      if (!marks.empty()) out << ' ' << marks;
      bool displaced = false;
      for (const TDrawXNoteItem& head : item->Heads) displaced = displaced || head.Displaced;
      if (displaced) {
        out << " d";
        for (const TDrawXNoteItem& head : item->Heads) out << int{head.Displaced};
      }
    }
    return out.str();
  }
  std::string Up() const { return Items(staff->Layout.UpNotesLayout); }
  std::string Down() const { return Items(staff->Layout.DownNotesLayout); }

  int Columns() const {
    int n = 0;
    for (const TDrawXPosMusItem* c = b.data.GetDrawXPosMusStart().First; c; c = c->Next) ++n;
    return n;
  }

  MuzBuilder b;
  TNoteStave* staff = b.AddStaff();
  TSinglePartMuz* part = b.RootSingle();
  TStaveSymbol* next = nullptr;
  bool started = false;
};
