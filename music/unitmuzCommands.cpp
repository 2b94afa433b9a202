// The commands of the music menu and toolbars: in Add mode they set the next
// symbol, in Select mode they change the selected symbol, in Change mode they
// record the change each click applies; in Split mode they do nothing. The
// work on one symbol (the Do... operations) also serves change-mode clicks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "music/MuzBar.h"
#include "music/MuzPlaceTime.h"
#include "music/MuzPlaces.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzNoteSound.h"

namespace {

bool IsShape(int noteLengthKind, int points, int multiOol, int posInOol) {
  std::string reason;
  return CheckTimeSymbolShape(noteLengthKind, points, multiOol, posInOol, reason);
}

bool IsClefKind(int kind) { return kind == clefKindG || kind == clefKindC || kind == clefKindF; }

// The symbol of the staff before the symbol in its single part.
TStaveSymbol* PrevOnStave(const TNoteStave* staff, const TStaveSymbol* symbol) {
  for (TStaveSymbol* s = symbol->GetPrev(); s; s = s->GetPrev())
    if (s->GetNoteStave() == staff) return s;
  return nullptr;
}

bool Contains(const std::vector<TStaveSymbol*>& list, const TStaveSymbol* symbol) {
  return std::find(list.begin(), list.end(), symbol) != list.end();
}

// The length kind of a member of a tuplet of the count drawn with the flag
// length (TStaveTimeSymbol::LengthKindFromFlagLength).
bool KindOfFlagLength(int flagLength, int multiOol, int& kind) {
  const int per = multiOol >= 2 && multiOol <= 4 ? 2 : multiOol == 5 ? 4 : 1;
  if (flagLength < per) return false;
  kind = flagLength / per;
  return true;
}

}  // namespace

// ---- Commands of a setting: Add mode sets the next symbol, Select mode
// changes the selection, Change mode records the setting to apply ----

template <typename SetNext, typename SetPending, typename Work>
bool TUnitMuz::SettingCommand(MusicPendingChange pending, bool checkOnly, SetNext setNext, SetPending setPending,
                              Work work) {
  if (Busy()) return false;
  switch (Mode) {
    case unitMuzNew:
      if (!checkOnly) setNext();
      return true;
    case unitMuzSel: return work();
    case unitMuzChange:
      if (!checkOnly) setPending();
      return Pend(pending, checkOnly);
    default: return false;
  }
}

// ---- Lengths ----

bool TUnitMuz::CmdNoteLength(int noteLengthKind, bool checkOnly) {
  return CmdLength(noteLengthKind, staveSymbolNote, checkOnly);
}

bool TUnitMuz::CmdRestLength(int noteLengthKind, bool checkOnly) {
  return CmdLength(noteLengthKind, staveSymbolRest, checkOnly);
}

bool TUnitMuz::CmdLength(int noteLengthKind, StaveSymbolKind kind, bool checkOnly) {
  if (!IsNoteLengthKind(noteLengthKind)) return false;
  return SettingCommand(
      pendingLength, checkOnly,
      [&] {
        NewNoteLengthKind = noteLengthKind;
        NewStaveSymbolKind = kind;
        NewPoints = 0;
      },
      [&] {
        // The dots of the next symbol never exceed what its new length takes.
        NewNoteLengthKind = noteLengthKind;
        NewPoints = std::min(NewPoints, MaxPoints(noteLengthKind));
      },
      [&] {
        return DoLength(SelectedSymbol, noteLengthKind, kind == staveSymbolNote ? lengthToNote : lengthToRest,
                        checkOnly);
      });
}

bool TUnitMuz::DoLength(TXTouchMuzSymbol* symbol, int noteLengthKind, LengthConversion conversion, bool checkOnly) {
  if (!symbol || !IsNoteLengthKind(noteLengthKind)) return false;
  if (symbol->GetMuzSymbolKind() == muzSymbolBar) {
    // The bar keeps its length: its beats are scaled to the new unit.
    auto* bar = static_cast<TMuzBar*>(symbol);
    const double scaled = static_cast<double>(bar->GetBeatsPerBar()) * noteLengthKind / bar->GetBeatUnit();
    const int beats = std::clamp(static_cast<int>(std::floor(scaled + 0.5)), 1, 99);
    if (checkOnly) return true;
    bar->SetBeatUnit(noteLengthKind);
    bar->SetBeatsPerBar(beats);
    Edited(nullptr, false);
    return true;
  }
  TStaveTimeSymbol* t = AsTimeSymbol(AsStaveSymbol(symbol));
  return t && DoTimeLength(t, noteLengthKind, conversion, checkOnly);
}

void TUnitMuz::SetLengthOf(TStaveTimeSymbol* symbol, int noteLengthKind, int points) {
  if (symbol->GetMultiOol() == 1)
    MuzData.SetVoiceLength(symbol, noteLengthKind, points);
  else
    MuzData.SetTupletLength(symbol->GetNoteStave(), symbol->GetSinglePartMuz(), symbol->GetPosition(),
                            symbol->GetMultiOol(), noteLengthKind, points, symbol);
}

bool TUnitMuz::DoTimeLength(TStaveTimeSymbol* t, int flagLength, LengthConversion conversion, bool checkOnly) {
  TSinglePartMuz* part = t->GetSinglePartMuz();
  TNoteStave* staff = t->GetNoteStave();
  if (!part || !staff) return false;
  // The length chosen is that of one member; a tuplet's own kind follows from it.
  int kind = 0;
  if (!t->LengthKindFromFlagLength(flagLength, kind)) return false;
  const int multiOol = t->GetMultiOol();
  const int posInOol = t->GetPosInOol();

  const double position = t->GetPosition();
  if (TRest* rest = AsRest(t); rest && conversion == lengthToNote) {
    // The note takes the voice it joins: its tuplet and the dots that voice
    // gives; the length chosen is that of one member of its tuplet.
    DrawStickKind stem = NewDrawStickKind;
    TMuzNote* note = nullptr;
    TMuzData::TVoiceNote voice;
    if (!MuzData.RestToNote(rest, stem, note, true, &voice)) return false;
    if (!KindOfFlagLength(flagLength, voice.MultiOol, kind)) return false;
    const int points = std::min(voice.Points, MaxPoints(kind));
    if (!IsShape(kind, points, voice.MultiOol, voice.PosInOol) || !MuzData.RestNoteFits(rest, voice, kind, points))
      return false;
    if (checkOnly) return true;
    const bool selected = SelectedSymbol == rest;
    TCheckedEdit edit(*this, rest);
    if (voice.RestGoes) ForgetSymbol(rest);
    stem = NewDrawStickKind;
    // The note and its length are one change of the place's time.
    TPlaceTimeChange change(MuzData, part, staff, position, TPlaceTimeChange::timeEdit, rest);
    MuzData.RestToNote(rest, stem, note, false);
    SetLengthOf(note, kind, points);
    change.Settle();
    if (!edit.Kept()) return false;
    if (selected) SelectSymbol(note);
    Edited(note, true);
    return true;
  }

  // A shorter length takes fewer dots: the symbol keeps as many as it may.
  const int points = std::min(t->GetPoints(), MaxPoints(kind));
  TMuzNote* note = AsNote(t);
  const bool toRest = note && conversion == lengthToRest;
  if (!IsShape(kind, points, multiOol, posInOol) ||
      !(toRest ? MuzData.LengthAsRestFits(note, kind, points) : MuzData.LengthFits(t, kind, points)))
    return false;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, t);
  if (!toRest) {
    SetLengthOf(t, kind, points);
    if (!edit.Kept()) return false;
    Edited(note, true);
    return true;
  }
  // The voice takes the length, then turns into a rest, which is selected;
  // a tuplet left with rests only goes away.
  std::vector<TStaveSymbol*> voice;
  for (TMuzNote* n : NotesAtPlaceOf(note))
    if (n->GetDrawStick() == note->GetDrawStick()) voice.push_back(n);
  ForgetSymbols(voice);
  TPlaceTimeChange change(MuzData, part, staff, position, TPlaceTimeChange::timeEdit, note);
  SetLengthOf(note, kind, points);
  TRest* rest = MuzData.NoteToRest(note);
  TStaveSymbol* next = nullptr;
  TStaveSymbol* prev = nullptr;
  const bool collapsed = rest && rest->GetMultiOol() > 1 && CollapseRestTuplet(rest, next, prev);
  TRest* held = change.Settle();
  if (!edit.Kept()) return false;
  if (rest && !collapsed) SelectSymbol(rest);
  if (collapsed && held) SelectSymbol(held);
  Edited(nullptr, true);
  return true;
}

bool TUnitMuz::CollapseRestTuplet(TRest* rest, TStaveSymbol*& next, TStaveSymbol*& prev) {
  TSinglePartMuz* part = rest->GetSinglePartMuz();
  TNoteStave* staff = rest->GetNoteStave();
  const double t = rest->GetPosition();
  std::vector<TStaveSymbol*> tuplet;
  for (TStaveTimeSymbol* s : TimeGroupFrom(FirstAtPositionOf(rest), staff)) {
    if (s->GetMultiOol() != rest->GetMultiOol()) continue;
    if (s->IsNote()) return false;
    tuplet.push_back(s);
  }
  // The neighbours to select afterwards are never among the rests that go.
  if (Contains(tuplet, next)) next = FirstStaffSymbolAfter(part, staff, t, rest);
  while (prev && Contains(tuplet, prev)) prev = PrevOnStave(staff, prev);
  ForgetSymbols(tuplet);
  for (TStaveSymbol* s : tuplet) MuzData.DeleteSymbol(s);
  return true;
}

// ---- Dots ----

bool TUnitMuz::CmdPointAdd(bool checkOnly) {
  if (Busy()) return false;
  switch (Mode) {
    case unitMuzNew:
      if (NewPoints >= MaxPoints(NewNoteLengthKind)) return false;
      if (!checkOnly) ++NewPoints;
      return true;
    case unitMuzSel: return DoPoints(SelectedSymbol, 1, checkOnly);
    case unitMuzChange: return Pend(pendingPointAdd, checkOnly);
    default: return false;
  }
}

bool TUnitMuz::CmdPointDelete(bool checkOnly) {
  if (Busy()) return false;
  switch (Mode) {
    case unitMuzNew:
      if (NewPoints <= 0) return false;
      if (!checkOnly) --NewPoints;
      return true;
    case unitMuzSel: return DoPoints(SelectedSymbol, -1, checkOnly);
    case unitMuzChange: return Pend(pendingPointDelete, checkOnly);
    default: return false;
  }
}

bool TUnitMuz::DoBarBeats(TMuzBar* bar, int beats, bool checkOnly) {
  if (beats < 1 || beats > 99) return false;
  if (checkOnly) return true;
  bar->SetBeatsPerBar(beats);
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::DoPoints(TXTouchMuzSymbol* symbol, int delta, bool checkOnly) {
  if (!symbol) return false;
  if (symbol->GetMuzSymbolKind() == muzSymbolBar) {
    auto* bar = static_cast<TMuzBar*>(symbol);
    return DoBarBeats(bar, bar->GetBeatsPerBar() + delta, checkOnly);
  }
  TStaveTimeSymbol* t = AsTimeSymbol(AsStaveSymbol(symbol));
  if (!t || !t->GetSinglePartMuz() || !t->GetNoteStave()) return false;
  const int kind = t->GetNoteLengthKind();
  const int points = t->GetPoints() + delta;
  if (points < 0 || points > MaxPoints(kind) || !IsShape(kind, points, t->GetMultiOol(), t->GetPosInOol()) ||
      !MuzData.LengthFits(t, kind, points))
    return false;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, t);
  SetLengthOf(t, kind, points);
  if (!edit.Kept()) return false;
  Edited(AsNote(t), true);
  return true;
}

// ---- Articulation and accidentals ----

bool TUnitMuz::CmdArticulation(int noteArtKind, bool checkOnly) {
  if (noteArtKind < noteArtNormal || noteArtKind > noteArtLegato) return false;
  auto set = [&] { NewNoteArtKind = static_cast<NoteArtKind>(noteArtKind); };
  return SettingCommand(pendingArticulation, checkOnly, set, set,
                        [&] { return DoArticulation(SelectedStave(), noteArtKind, checkOnly); });
}

bool TUnitMuz::DoArticulation(TStaveSymbol* symbol, int noteArtKind, bool checkOnly) {
  TMuzNote* note = AsNote(symbol);
  if (!note || !note->GetSinglePartMuz() || noteArtKind < noteArtNormal || noteArtKind > noteArtLegato) return false;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, note);
  MuzData.SetVoiceArticulation(note, static_cast<NoteArtKind>(noteArtKind));
  if (!edit.Kept()) return false;
  Edited(note, false);
  return true;
}

bool TUnitMuz::CmdNoteShift(int noteShiftKind, bool checkOnly) {
  if (noteShiftKind < noteShiftDoubleKruis || noteShiftKind > noteShiftDoubleMol) return false;
  const auto kind = static_cast<NoteShiftKind>(noteShiftKind);
  return SettingCommand(
      pendingNoteShift, checkOnly,
      [&] {
        // The same accidental again takes it away.
        NewNoteShiftKind = NewNoteShiftKind == kind ? noteShiftNone : kind;
        NewStaveSymbolKind = staveSymbolNote;
      },
      [&] { NewNoteShiftKind = kind; }, [&] { return DoNoteShift(SelectedStave(), noteShiftKind, checkOnly); });
}

bool TUnitMuz::DoNoteShift(TStaveSymbol* symbol, int noteShiftKind, bool checkOnly) {
  if (noteShiftKind < noteShiftDoubleKruis || noteShiftKind > noteShiftDoubleMol) return false;
  if (TMuzNote* note = AsNote(symbol)) {
    if (checkOnly) return true;
    note->SetNoteShift(static_cast<NoteShiftKind>(noteShiftKind));
    Edited(note, false);
    return true;
  }
  TClef* clef = AsClef(symbol);
  if (!clef || (noteShiftKind != noteShiftKruis && noteShiftKind != noteShiftMol)) return false;
  // A regular key gains or loses one accidental at the end of its order:
  // n sharps (n > 0), -n flats (n < 0) or none.
  int n = 0;
  if (!clef->GetKeySignatureCount(n)) return false;
  int height = 0;
  NoteShiftKind entry = noteShiftNormal;
  if (noteShiftKind == noteShiftKruis) {
    if (n >= 7) return false;
    if (n >= 0) {
      height = clef->KeyAccidentalHeight(noteShiftKruis, n);
      entry = noteShiftKruis;
    } else {
      height = clef->KeyAccidentalHeight(noteShiftMol, -n - 1);
    }
  } else {
    if (n < -6) return false;
    if (n > 0) {
      height = clef->KeyAccidentalHeight(noteShiftKruis, n - 1);
    } else {
      height = clef->KeyAccidentalHeight(noteShiftMol, -n);
      entry = noteShiftMol;
    }
  }
  if (checkOnly) return true;
  clef->SetKeyNoteShift(height, entry);
  Edited(nullptr, false);
  return true;
}

bool TUnitMuz::DoKeyStep(TClef* clef, int step, int noteShiftKind, bool checkOnly) {
  // Double accidentals have no place in a key signature.
  if (!clef || noteShiftKind < noteShiftKruis || noteShiftKind > noteShiftMol) return false;
  if (checkOnly) return true;
  clef->SetKeyNoteShift(step, static_cast<NoteShiftKind>(noteShiftKind));
  Edited(nullptr, false);
  return true;
}

// ---- Clefs ----

bool TUnitMuz::CmdClef(int clefKind, bool checkOnly) {
  if (!IsClefKind(clefKind)) return false;
  return SettingCommand(
      pendingClefKind, checkOnly,
      [&] {
        NewStaveSymbolKind = staveSymbolClef;
        NewClefKind = clefKind;
      },
      [&] { NewClefKind = clefKind; },
      [&] {
        TClef* clef = AsClef(SelectedStave());
        return clef && ChangeClef(clef, clefKind, clef->GetAddOctaves(), checkOnly);
      });
}

bool TUnitMuz::ChangeClef(TClef* clef, int clefKind, int addOctaves, bool checkOnly) {
  if (!IsClefKind(clefKind) || addOctaves < -2 || addOctaves > 2) return false;
  const int oldKind = clef->GetClefKind();
  const int oldOctaves = clef->GetAddOctaves();
  if (oldKind == clefKind && oldOctaves == addOctaves) return true;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, clef);
  if (MuzData.HasNoteBeforeNextClef(clef)) {
    switch (MuzFrame().AskYesNoCancel("Change the vertical positions of the Notes, to sound as before?",
                                      "Change Clef")) {
      case muzAnswerYes: break;  // the pitches stay: the notes sound as before
      case muzAnswerNo:          // the notes keep their place on the staff
        MuzData.ShiftNotesUntilNextClef(clef, (addOctaves - oldOctaves) * 7 + (clefKind - oldKind));
        break;
      default: return false;
    }
  }
  clef->SetClefKind(clefKind);
  clef->SetAddOctaves(addOctaves);
  if (!edit.Kept()) return false;
  Edited(nullptr, false);
  return true;
}

// ---- Tuplets ----

bool TUnitMuz::CmdTuplet(int multiOol, bool checkOnly) {
  if (multiOol < multiOolTwin || multiOol > kwintool || Busy()) return false;
  switch (Mode) {
    case unitMuzSel: return DoTuplet(SelectedStave(), multiOol, checkOnly);
    case unitMuzChange:
      if (!checkOnly) ChangeMultiOol = multiOol;
      return Pend(pendingTuplet, checkOnly);
    default: return false;
  }
}

bool TUnitMuz::DoTuplet(TStaveSymbol* symbol, int multiOol, bool checkOnly) {
  TMuzNote* note = AsNote(symbol);
  if (!note || multiOol < multiOolTwin || multiOol > kwintool) return false;
  TSinglePartMuz* part = note->GetSinglePartMuz();
  TNoteStave* staff = note->GetNoteStave();
  if (!part || !staff) return false;
  // Every note of the staff at the position becomes a tuplet of the note's
  // length, which must be able to (a dotted one for twins and quadruplets,
  // room for one more dot, the tuplet limits). A tuplet has one length: the
  // place may hold no rest and no note of another length or dots, else the
  // voices would end at different times inside one tuplet.
  const int kind = note->GetNoteLengthKind();
  const int points = note->GetPoints();
  if (MaxPoints(kind) < points + 1 || (points == 0 && (multiOol == 2 || multiOol == 4)) ||
      !IsShape(kind, points, multiOol, 0))
    return false;
  std::vector<TMuzNote*> notes;
  for (TStaveTimeSymbol* s : TimeGroupFrom(FirstAtPositionOf(note), staff)) {
    TMuzNote* n = AsNote(s);
    if (!n || n->GetMultiOol() != 1 || n->GetNoteLengthKind() != kind || n->GetPoints() != points) return false;
    notes.push_back(n);
  }
  if (checkOnly) return true;
  // The tuplet lasts as long as the note did: nothing after it moves, and
  // every voice of the place becomes a tuplet of its own, whole.
  TCheckedEdit edit(*this, note);
  for (TMuzNote* n : notes) {
    n->SetTuplet(multiOol, 0);
    for (int member = 1; member < multiOol; ++member)
      MuzData.CreateNote(staff, n->GetPosition(), n->GetNoteLengthKind(), n->GetPoints(), n->GetPitch(),
                         n->GetNoteGroup(), n->GetNoteShift(), multiOol, member, n->GetNoteArt(), part,
                         n->GetDrawStick(), n->GetAccord(), n->GetAccord4Kind(), n->GetAccordShiftCount(), n);
  }
  if (!edit.Kept()) return false;
  Edited(nullptr, false);
  return true;
}

// ---- Accords ----

bool TUnitMuz::CmdAccord(int accordKind, bool checkOnly) {
  if (accordKind < accordNormal || accordKind > accordMajeur) return false;
  const auto kind = static_cast<AccordKind>(accordKind);
  // The same accord again takes it away, also for change mode.
  auto toggle = [&] { NewAccordKind = NewAccordKind == kind ? accordNone : kind; };
  return SettingCommand(pendingAccord, checkOnly, toggle, toggle,
                        [&] { return DoAccord(SelectedStave(), accordToggleKind, accordKind, checkOnly); });
}

bool TUnitMuz::CmdAccord4(int variant, bool checkOnly) {
  if (variant < accord4Low || variant > accord4High) return false;
  const auto kind = static_cast<Accord4Kind>(variant);
  auto toggle = [&] { NewAccord4Kind = NewAccord4Kind == kind ? accord4None : kind; };
  return SettingCommand(pendingAccord, checkOnly, toggle, toggle,
                        [&] { return DoAccord(SelectedStave(), accordToggleVariant, variant, checkOnly); });
}

bool TUnitMuz::CmdAccordJump(int direction, bool checkOnly) {
  if ((direction != 1 && direction != -1) || Busy()) return false;
  switch (Mode) {
    case unitMuzNew: {
      const int jump = NewAccordJump + direction;
      if (jump < -5 || jump > 5) return false;
      if (!checkOnly) NewAccordJump = jump;
      return true;
    }
    case unitMuzSel: return DoAccord(SelectedStave(), accordJump, direction, checkOnly);
    case unitMuzChange: return Pend(direction > 0 ? pendingAccordJumpUp : pendingAccordJumpDown, checkOnly);
    default: return false;
  }
}

bool TUnitMuz::DoAccord(TStaveSymbol* symbol, AccordEdit edit, int value, bool checkOnly) {
  TMuzNote* note = AsNote(symbol);
  // An accord belongs to a note that stands alone at its place.
  if (!note || !note->GetSinglePartMuz() || !MuzData.IsAloneAtPlace(note)) return false;
  int accord = note->GetAccord();
  int variant = note->GetAccord4Kind();
  int jump = note->GetAccordShiftCount();
  switch (edit) {
    case accordToggleKind: accord = accord == value ? accordNone : value; break;
    case accordToggleVariant:
      // The four-note variant belongs to an accord.
      if (accord == accordNone) return false;
      variant = variant == value ? accord4None : value;
      break;
    case accordJump:
      if (accord == accordNone || jump + value < -5 || jump + value > 5) return false;
      jump += value;
      break;
    case accordSetPending:
      accord = NewAccordKind;
      variant = NewAccord4Kind;
      break;
  }
  if (checkOnly) return true;
  note->SetAccord(static_cast<AccordKind>(accord), static_cast<Accord4Kind>(variant), jump);
  Edited(note, false);
  return true;
}

// ---- Stems ----

bool TUnitMuz::CmdStem(int drawStickKind, bool checkOnly) {
  if ((drawStickKind != drawStickUp && drawStickKind != drawStickDown) || Busy()) return false;
  const auto kind = static_cast<DrawStickKind>(drawStickKind);
  switch (Mode) {
    case unitMuzNew:
      if (NewStaveSymbolKind != staveSymbolNote) return false;
      if (!checkOnly) NewDrawStickKind = NewDrawStickKind == kind ? drawStickAuto : kind;
      return true;
    case unitMuzSel: return DoStem(SelectedStave(), drawStickKind, checkOnly);
    case unitMuzChange:
      if (!checkOnly) NewDrawStickKind = kind;
      return Pend(pendingStem, checkOnly);
    default: return false;
  }
}

bool TUnitMuz::DoStem(TStaveSymbol* symbol, int drawStickKind, bool checkOnly) {
  TMuzNote* note = AsNote(symbol);
  if (!note || !note->GetSinglePartMuz() || !note->GetNoteGroup()) return false;
  if (drawStickKind != drawStickUp && drawStickKind != drawStickDown) return false;
  // The note group decides: its own direction stays, the other one is
  // refused, and only under an automatic group the voice changes.
  const DrawStickKind groupStem = note->GetNoteGroup()->GetDrawStick();
  if (groupStem == drawStickKind) return true;
  if (groupStem != drawStickAuto) return false;
  // The note joins the voice only where that keeps both voices whole: no
  // note of it sounds across the note's own start, a tuplet stays whole in
  // each voice (a member moves alone only into the same tuplet of the
  // other voice), no voice holds a pitch twice.
  const auto stem = static_cast<DrawStickKind>(drawStickKind);
  if (note->GetDrawStick() != stem && !MuzData.StemsFit({note}, stem)) return false;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, note);
  MuzData.SetVoiceStem(note, stem);
  if (!edit.Kept()) return false;
  Edited(note, false);
  return true;
}

// ---- Commands on the selection in Add and Select mode alike ----

template <typename Work>
bool TUnitMuz::OnSelection(MusicPendingChange pending, bool checkOnly, Work work) {
  if (Busy()) return false;
  switch (Mode) {
    case unitMuzNew:
    case unitMuzSel: return work(SelectedStave());
    case unitMuzChange: return Pend(pending, checkOnly);
    default: return false;
  }
}

// ---- Delete ----

bool TUnitMuz::CmdDelete(bool checkOnly) {
  return OnSelection(pendingDelete, checkOnly, [&](TStaveSymbol* s) { return DoDelete(s, true, checkOnly); });
}

bool TUnitMuz::DoDelete(TStaveSymbol* symbol, bool selectNeighbour, bool checkOnly) {
  if (!symbol || !symbol->GetSinglePartMuz() || !symbol->GetNoteStave()) return false;
  TSinglePartMuz* part = symbol->GetSinglePartMuz();
  TNoteStave* staff = symbol->GetNoteStave();
  const double t = symbol->GetPosition();
  TStaveTimeSymbol* timeSymbol = AsTimeSymbol(symbol);
  if (symbol->IsClef() && t == 0.0 && part->CountClefsAtStart(staff) <= 1) return false;
  if (symbol->IsRest() && timeSymbol->GetMultiOol() > 1) return false;
  // Where the place keeps its time without the symbol (a longer note or
  // rest sounds across it), a rest has nothing to give way to.
  if (symbol->IsRest() && TPlaceTimeChange::RemovalHolds(MuzData, symbol)) return false;
  // A removal never puts anything later: the place keeps its time with a
  // rest at it, or what follows closes up (TPlaceTime). So a deletion never
  // takes the staff beyond where a music file takes it.
  if (checkOnly) return true;

  const bool wasSelected = SelectedSymbol == symbol;
  TStaveSymbol* next = TSinglePartMuz::NextOnStave(staff, symbol);
  TStaveSymbol* prev = PrevOnStave(staff, symbol);
  TCheckedEdit edit(*this, symbol);
  // A note whose place keeps its time leaves a rest there, which is selected.
  TRest* held = RemoveSymbol(symbol, next, prev, true);
  if (!edit.Kept()) return false;
  if (held) SelectSymbol(held);
  if (selectNeighbour && wasSelected && !SelectedSymbol) SelectSymbol(next ? next : prev);
  Edited(nullptr, true);
  return true;
}

TRest* TUnitMuz::RemoveSymbol(TStaveSymbol* symbol, TStaveSymbol*& next, TStaveSymbol*& prev, bool selectStandIn) {
  TSinglePartMuz* part = symbol->GetSinglePartMuz();
  TNoteStave* staff = symbol->GetNoteStave();
  const double t = symbol->GetPosition();
  TStaveTimeSymbol* timeSymbol = AsTimeSymbol(symbol);
  // A note that goes is not previewed: its sound would be made on the
  // worker while the note no longer exists.
  TPlaceTimeChange change(MuzData, part, staff, t, TPlaceTimeChange::removal, symbol);
  if (!timeSymbol || timeSymbol->GetMultiOol() == 1) {
    ReleaseSymbol(symbol);
  } else {
    // A tuplet keeps its length and every member in each of its voices: a
    // rest stands in for the note unless every voice of the tuplet still
    // has a note at the member.
    const int kind = timeSymbol->GetNoteLengthKind();
    const int points = timeSymbol->GetPoints();
    const int multiOol = timeSymbol->GetMultiOol();
    const int posInOol = timeSymbol->GetPosInOol();
    TStaveSymbol* before = LastSymbolBefore(part, t, symbol);
    ReleaseSymbol(symbol);
    if (MuzData.TupletMemberNeedsRest(part, staff, t, multiOol, posInOol, before ? before : part->GetFirstSymbol())) {
      TRest* rest = MuzData.CreateRest(staff, t, kind, points, multiOol, posInOol, part, before);
      if (selectStandIn) SelectSymbol(rest);
      CollapseRestTuplet(rest, next, prev);
    }
  }
  TRest* held = change.Settle();
  if (next) MuzData.RenumberClefsAt(next, staff);
  return held;
}

// ---- Moves ----

bool TUnitMuz::CmdMoveStep(int direction, bool checkOnly) {
  if (direction != 1 && direction != -1) return false;
  return OnSelection(direction > 0 ? pendingMoveUp : pendingMoveDown, checkOnly,
                     [&](TStaveSymbol* s) { return DoMoveStep(s, direction, checkOnly); });
}

bool TUnitMuz::DoMoveStep(TStaveSymbol* symbol, int direction, bool checkOnly) {
  TMuzNote* note = AsNote(symbol);
  if (!note || !note->GetSinglePartMuz()) return false;
  // The next step up or down that holds at most one note of the chord.
  int pitch = 0;
  const bool free = direction > 0 ? MuzData.NextFreePitchUp(note, pitch) : MuzData.NextFreePitchDown(note, pitch);
  return free && MoveNoteTo(note, pitch, checkOnly);
}

bool TUnitMuz::MoveNoteTo(TMuzNote* note, int pitch, bool checkOnly) {
  // A voice holds a pitch once.
  if (MuzData.VoiceHasPitch(note, pitch, note->GetDrawStick())) return false;
  if (checkOnly) return true;
  TCheckedEdit edit(*this, note);
  TSinglePartMuz* part = note->GetSinglePartMuz();
  note->SetPitch(pitch);
  note->SetNoteShift(
      MuzData.AccidentalInForce(pitch, note->GetPosition(), note->GetPosInOol(), part, note->GetNoteStave(), note));
  part->MoveSymbol(note);
  if (!edit.Kept()) return false;
  Edited(note, false);
  return true;
}

bool TUnitMuz::CmdMoveOctave(int direction, bool checkOnly) {
  if (direction != 1 && direction != -1) return false;
  return OnSelection(direction > 0 ? pendingOctaveUp : pendingOctaveDown, checkOnly,
                     [&](TStaveSymbol* s) { return DoMoveOctave(s, direction, checkOnly); });
}

bool TUnitMuz::DoMoveOctave(TStaveSymbol* symbol, int direction, bool checkOnly) {
  if (TClef* clef = AsClef(symbol))
    return ChangeClef(clef, clef->GetClefKind(), clef->GetAddOctaves() + direction, checkOnly);
  TMuzNote* note = AsNote(symbol);
  if (!note || !note->GetSinglePartMuz()) return false;
  // Near the ends of the range the note goes as far as the highest or
  // lowest pitch; at that end already there is nothing to move.
  const int pitch = std::clamp(note->GetPitch() + 7 * direction, kMinPitch, kMaxPitch);
  if (pitch == note->GetPitch() || MuzData.CountNotesAtPitch(pitch, note) > 1) return false;
  return MoveNoteTo(note, pitch, checkOnly);
}

bool TUnitMuz::CmdMovePlace(int direction, bool checkOnly) {
  if (direction != muzMoveEarlier && direction != muzMoveLater) return false;
  return OnSelection(direction == muzMoveEarlier ? pendingMovePrev : pendingMoveNext, checkOnly,
                     [&](TStaveSymbol* s) { return DoMovePlace(s, direction, checkOnly); });
}

bool TUnitMuz::DoMovePlace(TStaveSymbol* symbol, int direction, bool checkOnly) {
  if (!symbol || !symbol->GetSinglePartMuz() || !symbol->GetNoteStave()) return false;
  if (checkOnly) return MuzData.MovePlace(symbol, direction, true);
  TCheckedEdit edit(*this, symbol);
  if (!MuzData.MovePlace(symbol, direction, false) || !edit.Kept()) return false;
  Edited(nullptr, false);
  return true;
}

// ---- Note groups and playing ----

bool TUnitMuz::CmdNoteGroupStep(bool checkOnly, int step) {
  if (step != 0 && step != 1) return false;
  return OnSelection(step == 1 ? pendingNoteGroupNext : pendingNoteGroupPrev, checkOnly,
                     [&](TStaveSymbol* s) { return DoNoteGroupStep(s, step, checkOnly); });
}

bool TUnitMuz::DoNoteGroupStep(TStaveSymbol* symbol, int step, bool checkOnly) {
  TMuzNote* note = AsNote(symbol);
  if (!note || !note->GetNoteGroup() || !note->GetNoteStave()) return false;
  TNoteStave* staff = note->GetNoteStave();
  TNoteGroup* group = note->GetNoteGroup();
  TNoteGroup* target = step == 1 ? group->GetNext() : staff->PreviousNoteGroup(group);
  if (!target) target = step == 1 ? staff->GetStartNoteGroup() : staff->LastNoteGroup();
  if (!target || target == group) return false;
  if (checkOnly) return true;
  staff->SetSelectedNoteGroup(target);
  note->SetNoteGroup(target);
  Edited(note, false);
  return true;
}

bool TUnitMuz::CmdPlayNote(bool checkOnly) {
  // The sound is a job of its own, which cannot start beside another.
  return OnSelection(pendingPlayNote, checkOnly, [&](TStaveSymbol* s) { return DoPlayNote(s, checkOnly); });
}

bool TUnitMuz::DoPlayNote(TStaveSymbol* symbol, bool checkOnly) {
  TMuzNote* note = AsNote(symbol);
  if (!note) return false;
  if (!checkOnly) MuzNoteSound().PlaySymbolSound(*note);
  return true;
}

// ---- Moving the selection (also while a job runs) ----

bool TUnitMuz::CmdSelectUpDown(int direction, bool checkOnly) {
  if ((direction != 1 && direction != -1) || (Mode != unitMuzNew && Mode != unitMuzSel)) return false;
  TMuzNote* note = AsNote(SelectedStave());
  if (!note) return false;
  // At one place the higher note comes first in the list.
  TStaveSymbol* s = note;
  do {
    s = direction > 0 ? s->GetPrev() : s->GetNext();
  } while (s && s->GetNoteStave() != note->GetNoteStave());
  TMuzNote* other = AsNote(s);
  if (!other || other->GetPosition() != note->GetPosition() || other->GetPosInOol() != note->GetPosInOol())
    return false;
  if (checkOnly) return true;
  SelectAndShow(other);
  Redraw();
  return true;
}

bool TUnitMuz::CmdSelectPrevNext(int direction, bool checkOnly) {
  if ((direction != 1 && direction != -1) || (Mode != unitMuzNew && Mode != unitMuzSel)) return false;
  TNoteStave* staff = GetCurrentStave();
  if (!SelectedSymbol || !staff) return false;
  TPartMuz* owner = SelectedSymbol->GetPartMuz();
  TXTouchMuzSymbol* target =
      direction < 0 ? owner->StaveSymbolBefore(staff, SelectedSymbol) : owner->StaveSymbolAfter(staff, SelectedSymbol);
  if (!target) return false;
  if (checkOnly) return true;
  SelectAndShow(target);
  Redraw();
  return true;
}
