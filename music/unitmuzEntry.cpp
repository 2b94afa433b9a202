// What the music window's clicks and keys do to the music document: adding
// symbols at a click or next to the selection, the two-key entry, applying
// the pending change of change mode, and the keys without an action.
#include <array>

#include "foundation/guialg.h"
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

// ---- Adding symbols ----

bool TUnitMuz::AddSymbolAt(TNoteStave* staff, TMuzNote* note, TRest* rest, TStaveSymbol* before,
                           TStaveSymbol* after, int step, bool checkOnly) {
  // Clicks add symbols in new mode alone. The key entry below goes straight to AddNote, AddRest
  // and AddClef, which is why those repeat the staff and Busy tests.
  if (!staff || Mode != unitMuzNew || Busy()) return false;
  // Without a note or a neighbour on either side there is nothing to anchor to. A check-only call
  // must stay silent, so the message belongs to the real click.
  if (!note && !before && !after) {
    if (!checkOnly)
      ShowSinkMessage("You cannot add Music Elements because there is no Music Part visible", "No Music",
                      TMessageIcon::information);
    return false;
  }
  // The names tell where the neighbour lies, so the place is the reverse: a symbol found before
  // the click gets the new one after it. With neither neighbour the anchor is null, and AddClef
  // and AddRest refuse it.
  TStaveSymbol* anchor = before ? before : after;
  const int place = before ? muzPlaceAfter : after ? muzPlaceBefore : muzPlaceAtAnchor;
  switch (NewStaveSymbolKind) {
    case staveSymbolClef: return AddClef(staff, anchor, GetCurrentClefKind(), place, checkOnly);
    case staveSymbolRest: return AddRest(staff, anchor, place, checkOnly);
    default: break;
  }
  // A rest or note that was hit becomes the anchor of a chord, the rest winning if both are given.
  // Otherwise a new note needs a symbol before it: a click with just a following symbol ends at
  // the null test, although a clef or rest can go there.
  TStaveSymbol* noteAnchor = rest ? static_cast<TStaveSymbol*>(rest) : note ? static_cast<TStaveSymbol*>(note) : before;
  if (!noteAnchor) return false;
  const TClef* clef = noteAnchor->FindClefAtOrBefore(staff);
  if (!clef) return false;
  // The click gives a height on the staff; the clef in force at the anchor turns it into a pitch,
  // so the same height means another pitch after a clef change.
  const int pitch = clef->PitchOfHeight(step);
  if (pitch < kMinPitch || pitch > kMaxPitch) return false;
  return AddNote(staff, noteAnchor, pitch, step, note || rest ? static_cast<int>(muzPlaceChord) : place, checkOnly);
}

bool TUnitMuz::AddNote(TNoteStave* staff, TStaveSymbol* anchor, int pitch, int step, int place, bool checkOnly) {
  if (!staff || !anchor || !anchor->GetSinglePartMuz() || Busy()) return false;
  // In new mode the note joins the group selected on the staff; in other modes, which the keys can
  // reach, it takes the group current at the anchor.
  TNoteGroup* group = Mode == unitMuzNew ? staff->GetSelectedNoteGroup() : GetCurrentNoteGroup(anchor, staff);
  if (!group) return false;
  // An automatic stem of the group is replaced by the stem current at the anchor before the insert
  // sees it.
  DrawStickKind stem = group->GetDrawStick();
  if (stem == drawStickAuto) stem = GetCurrentStem(anchor);
  // The pending shift applies to the next note entered in new mode with the note tool. Any other
  // way in gets no shift and leaves the pending one waiting.
  const bool noteNext = Mode == unitMuzNew && NewStaveSymbolKind == staveSymbolNote;
  const NoteShiftKind shift = noteNext ? NewNoteShiftKind : noteShiftNone;
  const int kind = GetCurrentLengthKind(anchor);
  const int points = GetCurrentPoints(anchor);
  const NoteArtKind art = GetCurrentArticulation(anchor);
  const AccordKind accord = GetCurrentAccord(anchor);
  const Accord4Kind accord4 = GetCurrentAccord4(anchor);
  const int jump = GetCurrentAccordJump(anchor);
  TMuzNote* note = nullptr;
  // The trial and the real insert share one argument list, so they cannot drift apart. The lambda
  // captures by reference, which is how the real call hands the new note back through note.
  auto insert = [&](bool check) {
    return MuzData.InsertNote(staff, anchor, place, pitch, step, shift, kind, points, art, stem, accord, accord4, jump,
                              group, note, check);
  };
  if (!insert(true)) return false;
  if (checkOnly) return true;
  // The anchor's x range is read now: a rest in the chord's place goes.
  const int left = anchor->XLeft;
  const int right = anchor->XRight;
  // Everything that can refuse has been asked by now; from here on the music changes. The guard
  // must exist before the first change, as Kept() is asked about the edit afterwards.
  TCheckedEdit edit(*this, anchor);
  SelectSymbol(nullptr);
  // A rest that gives way to the chord must be dropped from the document's own references before
  // the insert, or they would point to a symbol that is gone.
  if (place == muzPlaceChord && anchor->IsRest()) ForgetSymbol(anchor);
  insert(false);
  if (!edit.Kept()) return false;
  // Scrolls by the saved x range, not by the anchor, which may no longer exist after a chord
  // insert.
  if (MuzWindow) MuzWindow->ScrollToShowX(left, right);
  SelectSymbol(note);
  // The shift is used up by one note. It is cleared after Kept(), so a failed insert keeps it for
  // the next try.
  if (noteNext) NewNoteShiftKind = noteShiftNone;
  Edited(note, true);
  return true;
}

bool TUnitMuz::AddRest(TNoteStave* staff, TStaveSymbol* anchor, int place, bool checkOnly) {
  if (!staff || !anchor || !anchor->GetSinglePartMuz() || Busy()) return false;
  TRest* rest = nullptr;
  const int kind = GetCurrentLengthKind(anchor);
  const int points = GetCurrentPoints(anchor);
  // The trial run with true decides the answer; the call below repeats it with false and fills
  // rest.
  if (!MuzData.InsertRest(staff, anchor, place, kind, points, rest, true)) return false;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, anchor);
  MuzData.InsertRest(staff, anchor, place, kind, points, rest, false);
  if (!edit.Kept()) return false;
  BringIntoView(anchor);
  SelectSymbol(rest);
  Edited(nullptr, true);
  return true;
}

bool TUnitMuz::AddClef(TNoteStave* staff, TStaveSymbol* anchor, int clefKind, int place, bool checkOnly) {
  if (!staff || !anchor || !anchor->GetSinglePartMuz() || Busy()) return false;
  // Other clef kinds are refused here, before the document is asked to insert anything.
  if (clefKind != clefKindG && clefKind != clefKindC && clefKind != clefKindF) return false;
  TClef* clef = nullptr;
  if (!MuzData.InsertClef(staff, anchor, place, clefKind, clef, true)) return false;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, anchor);
  MuzData.InsertClef(staff, anchor, place, clefKind, clef, false);
  if (!edit.Kept()) return false;
  BringIntoView(anchor);
  SelectSymbol(clef);
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::KeyAddNote(int place, int letterStep) {
  TStaveSymbol* selected = SelectedStave();
  if (Mode == unitMuzSplit || !selected || !selected->GetNoteStave()) return false;
  TNoteStave* staff = selected->GetNoteStave();
  const TClef* clef = selected->FindClefAtOrBefore(staff);
  if (!clef) return false;
  const TClef* selectedClef = AsClef(selected);
  // Nothing may be put before the initial clef of the staff; placing a note after it is allowed.
  if (place == muzPlaceBefore && selectedClef && selectedClef->IsInitialClef()) return false;
  // The letters name the octave above middle C under a G clef, the one
  // below it under an F clef.
  int pitch = letterStep + 7 * clef->GetAddOctaves();
  // With letterStep 2 and no added octaves the pitch is 2 + 7 = 9 under a G clef, 2 - 7 = -5 under
  // an F clef and 2 under a C clef. One added octave gives 7 more in each case.
  if (clef->GetClefKind() == clefKindG) pitch += 7;
  if (clef->GetClefKind() == clefKindF) pitch -= 7;
  // A click turns a height into a pitch; here the pitch comes first and the clef gives the height,
  // so AddNote receives a matching pair either way.
  return AddNote(staff, selected, pitch, clef->HeightOfPitch(pitch), place, false);
}

bool TUnitMuz::KeyAddRest(int place) {
  TStaveSymbol* selected = SelectedStave();
  if (Mode == unitMuzSplit || !selected || !selected->GetNoteStave()) return false;
  return AddRest(selected->GetNoteStave(), selected, place, false);
}

bool TUnitMuz::KeyAddClef(int place, int clefKind) {
  TStaveSymbol* selected = SelectedStave();
  if (Mode == unitMuzSplit || !selected || !selected->GetNoteStave()) return false;
  return AddClef(selected->GetNoteStave(), selected, clefKind, place, false);
}

// ---- Change mode ----

bool TUnitMuz::ApplyPendingChange(TXTouchMuzSymbol* symbol, int step, bool checkOnly) {
  if (!symbol || Mode != unitMuzChange || Busy()) return false;
  // A bar is handled first because it takes few of the changes. The point changes count beats for
  // it: a bar of 4 beats goes to 5 or 3.
  if (symbol->GetMuzSymbolKind() == muzSymbolBar) {
    auto* bar = static_cast<TMuzBar*>(symbol);
    switch (PendingChange) {
      case pendingLength: return DoLength(bar, NewNoteLengthKind, lengthKeepKind, checkOnly);
      case pendingPointAdd: return DoBarBeats(bar, bar->GetBeatsPerBar() + 1, checkOnly);
      case pendingPointDelete: return DoBarBeats(bar, bar->GetBeatsPerBar() - 1, checkOnly);
      default: return false;
    }
  }
  // Loop markers never change.
  TStaveSymbol* s = AsStaveSymbol(symbol);
  if (!s) return false;
  switch (PendingChange) {
    case pendingNoteShift:
      // On a clef the pending shift edits the key at the clicked height, the one use of step here.
      // On other symbols it must be a note.
      if (TClef* clef = AsClef(s)) return DoKeyStep(clef, step, NewNoteShiftKind, checkOnly);
      return s->IsNote() && DoNoteShift(s, NewNoteShiftKind, checkOnly);
    case pendingArticulation: return DoArticulation(s, NewNoteArtKind, checkOnly);
    case pendingClefKind: {
      TClef* clef = AsClef(s);
      // Changes the kind and passes the clef's own added octaves back, so they stay as they were.
      return clef && ChangeClef(clef, NewClefKind, clef->GetAddOctaves(), checkOnly);
    }
    case pendingTuplet: return DoTuplet(s, ChangeMultiOol, checkOnly);
    case pendingLength: return DoLength(s, NewNoteLengthKind, lengthKeepKind, checkOnly);
    case pendingPointAdd: return DoPoints(s, 1, checkOnly);
    case pendingPointDelete: return DoPoints(s, -1, checkOnly);
    case pendingMovePrev: return DoMovePlace(s, muzMoveEarlier, checkOnly);
    case pendingMoveNext: return DoMovePlace(s, muzMoveLater, checkOnly);
    case pendingMoveUp: return DoMoveStep(s, 1, checkOnly);
    case pendingMoveDown: return DoMoveStep(s, -1, checkOnly);
    case pendingOctaveUp: return DoMoveOctave(s, 1, checkOnly);
    case pendingOctaveDown: return DoMoveOctave(s, -1, checkOnly);
    case pendingStem: return DoStem(s, NewDrawStickKind, checkOnly);
    case pendingDelete: return DoDelete(s, false, checkOnly);
    case pendingPlayNote: return DoPlayNote(s, checkOnly);
    case pendingNoteGroupNext: return DoNoteGroupStep(s, 1, checkOnly);
    case pendingNoteGroupPrev: return DoNoteGroupStep(s, 0, checkOnly);
    case pendingAccord: return DoAccord(s, accordSetPending, 0, checkOnly);
    case pendingAccordJumpUp: return DoAccord(s, accordJump, 1, checkOnly);
    case pendingAccordJumpDown: return DoAccord(s, accordJump, -1, checkOnly);
  }
  return false;
}

// ---- Keys without an action ----

bool TUnitMuz::KeyLength(int noteLengthKind) {
  // A selected bar is neither note nor rest, so the switch below would not serve it; it takes the
  // note length command.
  if (Mode == unitMuzSel && SelectedSymbol && SelectedSymbol->GetMuzSymbolKind() == muzSymbolBar)
    return CmdNoteLength(noteLengthKind, false);
  switch (GetCurrentTimeKind()) {
    case staveSymbolNote: return CmdNoteLength(noteLengthKind, false);
    case staveSymbolRest: return CmdRestLength(noteLengthKind, false);
    default: return false;
  }
}

bool TUnitMuz::KeyLonger() {
  const int length = GetCurrentLength();
  // Lengths count as fractions of a whole: 8 becomes 4, and 2 becomes 1, where it stops.
  return length > 1 && KeyLength(length / 2);
}

bool TUnitMuz::KeyShorter() {
  const int length = GetCurrentLength();
  // The lower bound keeps out a missing length, since doubling 0 would stay 0. The last step is 32
  // to 64.
  return length >= 1 && length < 64 && KeyLength(length * 2);
}

bool TUnitMuz::KeySetLength(int noteLengthKind) {
  // Unlike KeyLength this goes straight to the selected symbol and leaves the choice for new
  // symbols alone, so it needs selection mode.
  if (Mode != unitMuzSel || Busy()) return false;
  return DoLength(SelectedSymbol, noteLengthKind, lengthKeepKind, false);
}

bool TUnitMuz::KeyMakeNote() {
  const int length = GetCurrentLength();
  // Passes the current length on unchanged; just the command differs from KeyMakeRest.
  return length >= 1 && CmdNoteLength(length, false);
}

bool TUnitMuz::KeyMakeRest() {
  const int length = GetCurrentLength();
  return length >= 1 && CmdRestLength(length, false);
}

bool TUnitMuz::KeyArticulationStep(int step) {
  // From the longest to the shortest way of playing a note.
  static constexpr std::array<int, 5> row = {noteArtLegato, noteArtPortato, noteArtNormal, noteArtStaccato,
                                             noteArtStaccatissimo};
  const int current = GetCurrentArticulationKey();
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    if (row[i] != current) continue;
    // From noteArtNormal at index 2, step -1 gives noteArtPortato at index 1. The ends do not
    // wrap: from noteArtLegato the index would be -1 and the key does nothing.
    const int next = i + step;
    return next >= 0 && next < static_cast<int>(row.size()) && CmdArticulation(row[next], false);
  }
  return false;
}

bool TUnitMuz::KeyArticulationLonger() { return KeyArticulationStep(-1); }
bool TUnitMuz::KeyArticulationShorter() { return KeyArticulationStep(1); }

bool TUnitMuz::KeyClefUp() {
  // The order is F, C, G without wrapping. Returning at once matters: after F has become C, the
  // next test would match and carry it on to G.
  if (IsClef(clefKindF)) return CmdClef(clefKindC, false);
  if (IsClef(clefKindC)) return CmdClef(clefKindG, false);
  return false;
}

bool TUnitMuz::KeyClefDown() {
  if (IsClef(clefKindG)) return CmdClef(clefKindC, false);
  if (IsClef(clefKindC)) return CmdClef(clefKindF, false);
  return false;
}

// ---- Moving the selection between staves ----

bool TUnitMuz::SelectEndOfStave(bool last) {
  // The staff of the selection: with nothing selected there is no staff to go along.
  TNoteStave* staff = GetCurrentStave();
  if ((Mode != unitMuzNew && Mode != unitMuzSel) || !staff) return false;
  TXTouchMuzSymbol* end = last ? MuzData.LastStaveSymbol(staff) : MuzData.FirstStaveSymbol(staff);
  if (!end) return false;
  SelectAndShow(end);
  Redraw();
  return true;
}

bool TUnitMuz::SelectFirstInStave() { return SelectEndOfStave(false); }
bool TUnitMuz::SelectLastInStave() { return SelectEndOfStave(true); }

bool TUnitMuz::SelectInStave(TNoteStave* target) {
  TStaveSymbol* selected = SelectedStave();
  if (!selected || !target || !selected->GetSinglePartMuz()) return false;
  // The search stays in the selection's single part and takes the symbol closest to its position,
  // so moving between staves keeps the place in the music.
  TStaveSymbol* nearest = selected->GetSinglePartMuz()->NearestOnStave(target, selected->GetPosition());
  if (!nearest) return false;
  SelectAndShow(nearest);
  Redraw();
  return true;
}

bool TUnitMuz::SelectInPrevStave() {
  TStaveSymbol* selected = SelectedStave();
  // On the first staff the target is null, which SelectInStave refuses, leaving the selection as
  // it is.
  return selected && SelectInStave(selected->GetNoteStave()->GetPrevStave());
}

bool TUnitMuz::SelectInNextStave() {
  TStaveSymbol* selected = SelectedStave();
  return selected && SelectInStave(selected->GetNoteStave()->GetNextStave());
}

bool TUnitMuz::SelectInFirstStave() { return SelectInStave(MuzData.GetStartStave()); }

bool TUnitMuz::SelectInLastStave() {
  TNoteStave* last = MuzData.GetStartStave();
  while (last && last->GetNextStave()) last = last->GetNextStave();
  // With no staves the walk ends on null and nothing is selected.
  return SelectInStave(last);
}
