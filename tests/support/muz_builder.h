// Builds music for tests: music data with staves, note groups, single parts
// with bars and initial clefs, and notes, rests and clefs inserted in order.
// Everything belongs to the builder's music data.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "document/Pref.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

class MuzBuilder {
 public:
  MuzBuilder() : ownData(&pref), data(ownData) {}
  // Builds into the music of a document.
  explicit MuzBuilder(TMuzData& music) : ownData(&pref), data(music) {}
  MuzBuilder(const MuzBuilder&) = delete;
  MuzBuilder& operator=(const MuzBuilder&) = delete;

  // A free single part with tempo factors 1.0, a bar and an initial clef for
  // every staff of the data (of the kind the staff was added with).
  TSinglePartMuz* NewSingle(int beatUnit = 4, int beatsPerBar = 4, int upbeatBeats = 0) {
    auto* part = new TSinglePartMuz(&data, PartTempoFactor(1.0), PartTempoFactor(1.0));
    new TMuzBar(part, beatUnit, beatsPerBar, upbeatBeats);
    for (TNoteStave* s = data.GetStartStave(); s; s = s->GetNextStave()) Clef(part, s, 0.0, clefKinds[s]);
    return part;
  }

  // A new single part as the root's only child (replacing and deleting any).
  TSinglePartMuz* RootSingle(int beatUnit = 4, int beatsPerBar = 4, int upbeatBeats = 0) {
    TSinglePartMuz* part = NewSingle(beatUnit, beatsPerBar, upbeatBeats);
    delete data.SetRootChild(part);
    return part;
  }

  // A staff with the new-staff defaults appended to the list, with one note
  // group (selected and cursor group) and an initial clef in every single
  // part of the tree.
  TNoteStave* AddStaff(const std::string& name = "", int clefKind = clefKindG) {
    TNoteStave* last = data.GetStartStave();
    while (last && last->GetNextStave()) last = last->GetNextStave();
    TNoteStave* staff = data.NewStaff(last, name, 0, 0xFFFFFF, unitValue(GHDInteger, 80, EHNone),
                                      unitValue(GHDInteger, 80, EHNone), 2, 0, 0, "", 1, 0);
    TNoteGroup* group = AddGroup(staff);
    staff->SetSelectedNoteGroup(group);
    staff->SetCursorNoteGroup(group);
    clefKinds[staff] = clefKind;
    for (TSinglePartMuz* part = data.GetFirstSinglePart(); part; part = part->NextSingleViaParent())
      Clef(part, staff, 0.0, clefKind);
    return staff;
  }

  // A default note group appended to the staff's list.
  TNoteGroup* AddGroup(TNoteStave* staff, const std::string& name = "") {
    auto* group = new TNoteGroup(staff);
    group->SetName(name);
    staff->InsertNoteGroupAfter(staff->LastNoteGroup(), group);
    return group;
  }

  TClef* Clef(TSinglePartMuz* part, TNoteStave* staff, double position, int clefKind = clefKindG, int volgnr = 1,
              int addOctaves = 0) {
    auto* clef = new TClef(&data, clefKind, addOctaves, position, staff, volgnr, part);
    part->InsertSymbol(clef);
    return clef;
  }

  TRest* Rest(TSinglePartMuz* part, TNoteStave* staff, double position, int kind = 4, int points = 0,
              int multiOol = 1, int posInOol = 0) {
    auto* rest = new TRest(position, staff, kind, points, multiOol, posInOol, part);
    part->InsertSymbol(rest);
    return rest;
  }

  // A note of the staff's selected group (or the given one), stem up.
  TMuzNote* Note(TSinglePartMuz* part, TNoteStave* staff, double position, int pitch, int kind = 4, int points = 0,
                 int multiOol = 1, int posInOol = 0, NoteShiftKind shift = noteShiftNormal,
                 TNoteGroup* group = nullptr, NoteArtKind art = noteArtNormal) {
    auto* note = new TMuzNote(&data, group ? group : staff->GetSelectedNoteGroup(), kind, points, position, pitch,
                              staff, shift, multiOol, posInOol, art, part, drawStickUp, accordNone, accord4None, 0);
    part->InsertSymbol(note);
    return note;
  }

  // The first clef of the staff in the part's list.
  static TClef* InitialClef(const TPartMuz* part, const TNoteStave* staff) {
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (s->GetNoteStave() == staff && s->IsClef()) return AsClef(s);
    return nullptr;
  }

  TPrefMusic pref;
  TMuzData ownData;
  TMuzData& data;
  std::map<const TNoteStave*, int> clefKinds;
};

// The symbols of a part in list order, one word each: kind letter (C clef,
// N note, R rest), staff place, "@" position, and for clefs "v" Volgnr, for
// notes "p" pitch, for notes and rests "/" posInOol when in a tuplet. With
// details also: for notes and rests ":" length kind, "." dots and tuplet
// count; for notes stem (u, d, a), accidental, articulation, accord, group
// name and "m" mark; for clefs kind, octaves and key signature.
inline std::string DumpSymbols(const TPartMuz* part, const TMuzData& data, bool details = false) {
  std::ostringstream out;
  for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
    int staff = 0;
    int count = 0;
    data.StaffIndex(s->GetNoteStave(), staff, count);
    if (s != part->GetFirstSymbol()) out << ' ';
    out << (s->IsClef() ? 'C' : s->IsNote() ? 'N' : 'R') << staff << '@' << s->GetPosition();
    if (const TClef* c = AsClef(s)) out << 'v' << c->GetVolgnr();
    if (const TMuzNote* n = AsNote(s)) out << 'p' << n->GetPitch();
    if (const TStaveTimeSymbol* t = AsTimeSymbol(s); t && t->GetMultiOol() > 1) out << '/' << t->GetPosInOol();
    if (!details) continue;
    if (const TStaveTimeSymbol* t = AsTimeSymbol(s))
      out << ':' << t->GetNoteLengthKind() << '.' << t->GetPoints() << 'x' << t->GetMultiOol() << 'm' << t->GetMark();
    if (const TMuzNote* n = AsNote(s))
      out << "uda"[n->GetDrawStick()] << int{n->GetNoteShift()} << int{n->GetNoteArt()} << int{n->GetAccord()}
          << int{n->GetAccord4Kind()} << n->GetAccordShiftCount() << n->GetNoteGroup()->GetName();
    if (const TClef* c = AsClef(s)) {
      out << 'k' << c->GetClefKind() << 'o' << c->GetAddOctaves() << '#';
      for (NoteShiftKind k : c->GetKeySignature().NoteShiftKinds) out << int{k};
    }
  }
  return out.str();
}
