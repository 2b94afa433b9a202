// The music of one music document: the list of staves with their note groups,
// the root of the tree of music parts (whose single parts hold the stave
// symbols), the basic tempo, the four time margins and the output format of
// the generated sound. It owns all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Values/ValuesAlg.h"
#include "music/MuzEditNet.h"
#include "music/MuzSymbolKinds.h"
#include "music/MuzSymbolState.h"

class TClef;
class TDrawXPosMusStart;
class TMidiExportNode;
class TMidiFile;
class TMusTreeItem;
class TMusTreeNodeSink;
class TMuzDocument;
class TMuzNote;
class TMuzSoundPart;
class TNoteGroup;
class TNoteStave;
class TPartMuz;
class TPlaceTimeChange;
class TPrefMusic;
class TRest;
class TSinglePartMuz;
class TStartPartMuz;
class TStaveSymbol;
class TStaveTimeSymbol;
class TTreeDataResult;
class TWaveFileProps;
class TXTouchMuzSymbol;

// Where the insert edits put a new symbol relative to their anchor.
enum MuzInsertPlace : int {
  muzPlaceAtAnchor = 0,  // a clef or rest at the anchor's own Position, as before it
  muzPlaceBefore = 1,
  muzPlaceAfter = 2,
  muzPlaceChord = 3,  // a note into the anchor's chord; a clef or rest as before it
};

// The two ways MovePlace moves a symbol.
enum MuzMoveDirection : int {
  muzMoveEarlier = 1,
  muzMoveLater = 2,
};

class TMuzData {
 public:
  // No staff, a root part without child, tempo 1.0 s, margins 1.0 / 5.0 s
  // before and after the notes and the result, 1 channel, 22050 Hz, 2 bytes.
  explicit TMuzData(TPrefMusic* prefMusic);
  TMuzData(const TMuzData&) = delete;
  TMuzData& operator=(const TMuzData&) = delete;
  // Deletes the part tree with every symbol, then every staff with its groups.
  virtual ~TMuzData();

  // ---- Output format ----
  virtual int GetSampleFreq() { return SampleFreq; }
  virtual int GetMonoStereo() { return MonoStereo; }
  virtual int GetBytesPerSample() { return BytesPerSample; }
  // Takes the three numbers of the new format; the old one is not used.
  virtual void SetWaveFileProps(const TWaveFileProps& oldProps, const TWaveFileProps& newProps);

  // ---- Staves ----
  TNoteStave* GetStartStave() const { return StartStave; }
  // The staff's 1-based place (-1 when absent) and the number of staves.
  void StaffIndex(const TNoteStave* staff, int& index, int& count) const;
  // The first staff whose stored name equals the text exactly; default names
  // ("Staff 2") are not stored and never match.
  TNoteStave* FindStaffByName(const std::string& name) const;
  TNoteGroup* FindNoteGroupByName(const std::string& name, const TNoteStave* staff) const;
  // Links the staff in behind `after`, which must be in the list; with a null
  // `after` (or no staves) the staff becomes the first.
  void InsertStaffAfter(TNoteStave* after, TNoteStave* staff);
  // A new staff with these fields behind `after`; its note groups and clefs
  // are the caller's to add.
  TNoteStave* NewStaff(TNoteStave* after, const std::string& name, int foregroundColor, int backgroundColor,
                       const unitValue& roomUp, const unitValue& roomDown, std::uint8_t groupFlags,
                       std::uint8_t extraLines, std::uint8_t useFactory, const std::string& soundFactory,
                       std::uint8_t enablePlayAndDraw, int pitchShift);

  // A staff with the settings of a new staff behind `after`: no name, black
  // on white, rooms of 80, "Group1_4", playing and drawn, no factory; an
  // initial G clef in every single part; one default note group that is its
  // cursor and selected group. The document (when given) shows it in its
  // staves dialog.
  TNoteStave* AddDefaultStaff(TNoteStave* after, TMuzDocument* document);
  // Unlinks the staff from the list without deleting it; the document hears
  // that the music changed.
  void UnlinkStaff(TNoteStave* staff, TMuzDocument* document);
  // Before an unlinked staff is deleted: the document lets go of the
  // selection, the hotspot and the cursor staff where they go with it; its
  // symbols and note-group entries leave every part; the document hears of it.
  void RemoveStaffContents(TNoteStave* staff, TMuzDocument* document);
  // The same for a note group unlinked from its staff. The caller fills the
  // gaps its notes leave with FillRests once the group is deleted.
  void RemoveNoteGroupContents(TNoteGroup* noteGroup, TMuzDocument* document);
  // Rests in every gap of the staff in every single part.
  void FillRests(TNoteStave* staff);
  // The group's stem kind; unless it is automatic, every note of the group
  // joins the voice of that stem.
  void SetNoteGroupStem(DrawStickKind kind, TNoteGroup* noteGroup);
  // A note of the group would change with SetNoteGroupStem (never for automatic).
  bool NoteGroupHasOtherStems(DrawStickKind kind, const TNoteGroup* noteGroup) const;
  // Automatic stems of every staff in every single part.
  void RelayoutAllStaves();

  // ---- The part tree, through the root ----
  TStartPartMuz* GetStartPartMuz() const { return StartPartMuz; }
  // Expands the part (the root part when null) under root, a node the caller
  // made and owns, and lays out positions, tempos, times and the note-group
  // items of the staves and note groups that play: the given staff (or every
  // staff when a note group is given, else those enabled) and the given note
  // group (else those enabled).
  void FillResultTree(TTreeDataResult* root, TNoteStave* staff, TNoteGroup* noteGroup, TPartMuz* part);
  // The whole music expanded under root, then shown at the top level of the sink.
  void FillResultTreeView(TMusTreeNodeSink& sink, TTreeDataResult* root);
  // The root's child becomes the part; the previous child is handed back.
  TPartMuz* SetRootChild(TPartMuz* part);
  TStaveSymbol* GetFirstEnabledSymbol() const;
  TSinglePartMuz* GetFirstSinglePart() const;
  void InsertSymbol(TStaveSymbol* symbol);
  // Unlinks the symbol from its single part and deletes it.
  void DeleteSymbol(TStaveSymbol* symbol);
  // Restores the time order after the symbol's position, pitch or kind changed.
  void MoveSymbol(TStaveSymbol* symbol);
  // The parts tree at the top level of the sink, with selectedItem selected.
  void AddStructureTreeNodes(TMusTreeNodeSink& sink, const TMusTreeItem* selectedItem) const;
  // The first and last symbol of the staff in the enabled part tree.
  TXTouchMuzSymbol* FirstStaveSymbol(TNoteStave* staff) const;
  TXTouchMuzSymbol* LastStaveSymbol(TNoteStave* staff) const;

  // ---- The orders by which a music file numbers parts and note groups ----
  // The single parts in play order (written order, however often repeats play).
  std::vector<TSinglePartMuz*> SinglePartsInPlayOrder() const;
  // Every note group: the staves in order, within a staff its groups in order.
  std::vector<TNoteGroup*> NoteGroupsInOrder() const;

  // ---- Splitting and merging single parts ----
  // Cuts the part at t into itself and a new part behind it, joined by a
  // concatenation: the tempo at the cut is interpolated over the part's
  // duration, the new part keeps the bar lines and opens every staff with
  // copies of its clefs at t (else of the clef in force there); the symbols
  // from t on move to it.
  // Returns the new part; null, and nothing changes, when CanSplitSinglePart
  // refuses.
  TSinglePartMuz* SplitSinglePart(double t, TSinglePartMuz* part);
  // A part (with its bar) can be cut at t above 0 where no note or rest of
  // any staff sounds across t: a cut never changes the music, and a merge
  // gives back what it cut.
  bool CanSplitSinglePart(double t, const TSinglePartMuz* part) const;
  // Appends the symbols of `second` to `first` behind first's duration and
  // takes `second` out of its concatenation, which is dissolved; `second`
  // is left free for the caller to delete. Both must have the same nearest
  // repeat or turns. With copyBar, first takes second's beats and beat unit.
  // A clef that opens a staff of `second` and repeats the clef in force at
  // first's end is left out; a staff that ends earlier than first's longest
  // one rests up to the join.
  void MergeSingleParts(TSinglePartMuz* first, TSinglePartMuz* second, bool copyBar, const unitValue& tempoStart,
                        const unitValue& tempoEnd);
  // Whether every staff of the merged part would lie where a music file
  // takes it (StaysInFile): the second part's music lands behind the first
  // part's end.
  bool MergeStaysInFile(const TSinglePartMuz* first, const TSinglePartMuz* second) const;

  // ---- Symbols read from a file: built and put in order in their part, nothing shifts ----
  // The search for the place starts at `near` (a symbol of the part) when
  // given: a reader passes the symbol it read before.
  TMuzNote* CreateNote(TNoteStave* staff, double position, int noteLengthKind, int points, int pitch,
                       TNoteGroup* noteGroup, NoteShiftKind noteShift, int multiOol, int posInOol, NoteArtKind noteArt,
                       TSinglePartMuz* part, DrawStickKind drawStick, AccordKind accord, Accord4Kind accord4Kind,
                       int accordShiftCount, TStaveSymbol* near = nullptr);
  TClef* CreateClef(TNoteStave* staff, double position, int addOctaves, int clefKind, int volgnr,
                    TSinglePartMuz* part, TStaveSymbol* near = nullptr);
  TRest* CreateRest(TNoteStave* staff, double position, int noteLengthKind, int points, int multiOol, int posInOol,
                    TSinglePartMuz* part, TStaveSymbol* near = nullptr);

  // ---- Questions about one staff of one single part ----
  // A staff's notes and rests at one Position form a time group; the next
  // group starts the group's length (its shortest note or rest) later. A
  // place is a Position with a posInOol; the notes at a place are a chord,
  // and those of one stem direction there are a voice.
  // The shortest length of the staff's notes and rests at exactly t, leaving
  // out `except`; 0 when there is none. Like every question here it starts
  // at `near` (a symbol of the part near t) when given, else where the
  // part's own searches start, and never walks the part for its own sake.
  double ShortestLengthAt(double t, TSinglePartMuz* part, const TNoteStave* staff,
                          const TStaveSymbol* except = nullptr, TStaveSymbol* near = nullptr) const;
  // The accidental a note of the pitch gets at (t, posInOol) when none is
  // given: that of an earlier note of the same letter in the same bar, else
  // the key of the clef in force, else natural.
  NoteShiftKind AccidentalInForce(int pitch, double t, int posInOol, TSinglePartMuz* part, TNoteStave* staff,
                                  TStaveSymbol* near = nullptr) const;
  // The notes at the note's place on its staff with the pitch (the note too).
  int CountNotesAtPitch(int pitch, TMuzNote* note) const;
  // Another note of the stem at the note's place has the pitch: a voice
  // holds a pitch once.
  bool VoiceHasPitch(TMuzNote* note, int pitch, DrawStickKind stem) const;
  bool IsAloneAtPlace(TMuzNote* note) const;
  // The nearest pitch above (below) the note's at which at most one note of
  // its place stands and none of its voice; false beyond 43 (-43).
  bool NextFreePitchUp(TMuzNote* note, int& pitch) const;
  bool NextFreePitchDown(TMuzNote* note, int& pitch) const;
  // A note or rest of the staff (of any staff for none) begins before t and
  // sounds on after it.
  bool SoundsAcross(const TSinglePartMuz* part, const TNoteStave* staff, double t,
                    TStaveSymbol* near = nullptr) const;
  // The voice of the stem on the staff holds time across t from a place
  // before t: a note of it, or a tuplet it takes part in (whose rests stand
  // in for it where it has no note), begins before t and lasts after it. A
  // note of that voice cannot start at t.
  bool VoiceSoundsAcross(const TSinglePartMuz* part, const TNoteStave* staff, double t, DrawStickKind stem,
                         TStaveSymbol* near = nullptr) const;
  // A note of the clef's staff comes after it before the staff's next clef.
  bool HasNoteBeforeNextClef(const TClef* clef) const;
  // Whether the staff of the part still lies where a music file takes it
  // (PositionInFile) after an edit that moves the staff's last symbol by
  // endShift and puts symbols as late as `latest` (kNothingPut: none). Every
  // edit that can move a symbol later, or put one behind the staff's end,
  // asks this with the exact result it would leave, before it changes
  // anything: an edit is refused only where that result passes the limit.
  static constexpr double kNothingPut = -std::numeric_limits<double>::infinity();
  bool StaysInFile(const TSinglePartMuz* part, const TNoteStave* staff, double endShift,
                   double latest = kNothingPut) const;

  // The note that a place of a staff takes, in the voice it joins.
  struct TVoiceNote {
    DrawStickKind Stem = drawStickUp;
    int LengthKind = 4;
    int Points = 0;
    NoteArtKind Art = noteArtNormal;
    int MultiOol = 1;
    int PosInOol = 0;
    bool RestGoes = false;  // the rest at the place goes for it
    bool Joins = false;     // the voice has notes at the place already
  };
  // The voice a note of the pitch joins at the place of the note or rest
  // (into its chord, or in place of the rest): a stem up or down names the
  // voice; an automatic stem chooses the voice whose values equal the given
  // ones (down first), else the missing voice, else (no voice at all) down
  // for step > 0 and up otherwise. The note takes the shape of the voice it
  // joins: its length, dots, articulation and tuplet count; in a voice of
  // its own a tuplet member, else the given values. A voice is taken only
  // where the place stays whole with the note (FindPlaceFault): no note of
  // the voice sounds on across its start, a tuplet stays one voice's whole,
  // no pitch twice in a voice. A rest at the place goes when it is plain and
  // the note is no longer (or replacesRest), or when it stands in a tuplet
  // whose voices no longer need it. False when no voice fits.
  // The states of the place with the note made in them (StatesNear) come
  // out in `placed` when it is given.
  bool ComputeVoiceValues(TStaveTimeSymbol* place, int pitch, int step, DrawStickKind stem, int noteLengthKind,
                          int points, NoteArtKind noteArt, bool replacesRest, TVoiceNote& voice,
                          std::vector<TSymbolState>* placed = nullptr) const;
  // The stem, length, dots and articulation a note gets at (t, posInOol) on
  // the staff as the rule above gives them, whatever its pitch.
  bool ComputeVoiceValues(TSinglePartMuz* part, TNoteStave* staff, double t, int posInOol, int step,
                          DrawStickKind& stem, int& noteLengthKind, int& points, NoteArtKind& noteArt) const;
  // Whether the notes, all of one Position of one staff, may join the voice
  // of the stem one by one as SetVoiceStem makes them, and their place stays
  // whole (FindPlaceFault) and the staff where a music file takes it
  // (TPlaceTime::StaysInFile).
  bool StemsFit(const std::vector<TMuzNote*>& notes, DrawStickKind stem) const;
  // Whether the length and dots, as SetVoiceLength (a single note's voice,
  // or a rest) or SetTupletLength (a tuplet member's whole tuplet) give them,
  // leave the place whole (FindPlaceFault): a voice that gets longer must
  // not sound into a later member of a tuplet of its own there; and the
  // staff where a music file takes it.
  bool LengthFits(TStaveTimeSymbol* symbol, int noteLengthKind, int points) const;
  // The same for a note made in a rest's place (voice as RestToNote gives
  // it) that then gets the length and dots. RestToNote alone leaves the
  // question of the file to this.
  bool RestNoteFits(TRest* rest, const TVoiceNote& voice, int noteLengthKind, int points) const;
  // The same for the note's voice that gets the length and dots and then
  // turns into a rest (NoteToRest; a tuplet left with rests only goes): the
  // place as LengthFits judges it, the staff as it is left at the end.
  bool LengthAsRestFits(TMuzNote* note, int noteLengthKind, int points) const;

  // ---- Symbol edits. With checkOnly they only answer whether they would
  // apply; a refusal (false) changes nothing. Inserted symbols belong to the
  // anchor's single part; later symbols of the staff shift so that each time
  // group still starts where the one before it ends. ----
  // A clef (no octaves, all natural) at the anchor's Position, for place 2
  // behind the time group there; it is numbered among the clefs of the staff
  // at its Position, which are numbered on after it. Always applies.
  bool InsertClef(TNoteStave* staff, TStaveSymbol* anchor, int place, int clefKind, TClef*& clef, bool checkOnly);
  // Places 1 and 2: a note before the anchor (not before the initial clef)
  // or after it (behind a note's or rest's time group); a tuplet takes new
  // symbols only before its first or after its last member. The later
  // symbols shift by the note's length; an accidental 5 (none) becomes the
  // one in force; an automatic stem lays the staff out again. Refused where
  // the note's voice (each voice, for an automatic stem) still sounds at its
  // place. Place 3: into the chord of the note or rest anchor (see the
  // note's voice values); the place's time changes as TPlaceTimeChange says.
  bool InsertNote(TNoteStave* staff, TStaveSymbol* anchor, int place, int pitch, int step, NoteShiftKind noteShift,
                  int noteLengthKind, int points, NoteArtKind noteArt, DrawStickKind drawStick, AccordKind accord,
                  Accord4Kind accord4Kind, int accordShiftCount, TNoteGroup* noteGroup, TMuzNote*& note,
                  bool checkOnly);
  // A rest as InsertNote places 1 and 2; every other place as place 1.
  bool InsertRest(TNoteStave* staff, TStaveSymbol* anchor, int place, int noteLengthKind, int points, TRest*& rest,
                  bool checkOnly);
  // Moves the symbols of the staff (s's when none is given) from s, or from
  // the one after s, to the end of the list by dt, each put back in order.
  void ShiftStaffSymbols(TStaveSymbol* start, double dt, bool startAfter, TNoteStave* staff);
  // Exchanges the symbol with its neighbour on the staff: time groups swap,
  // a clef moves behind or in front of a time group, two clefs of one
  // Position swap their numbers. False without a neighbour, for the initial
  // clef and a note or rest behind it, for clefs of two Positions, and for
  // two time groups whose exchange would start a note of a voice while a
  // note of that voice still sounds.
  bool MovePlace(TStaveSymbol* symbol, int direction, bool checkOnly);
  // After a deletion: the clefs of the staff at the Position of the symbol
  // that followed the deleted one are numbered 1, 2, ... in list order
  // (TSinglePartMuz::NumberClefsAt).
  void RenumberClefsAt(const TStaveSymbol* symbol, const TNoteStave* staff);
  // Every note of the clef's staff after it up to the next clef moves by
  // steps (within -43..43); accidentals stay.
  void ShiftNotesUntilNextClef(TClef* clef, int steps);

  // ---- Lengths and voices: each changes the time of its place as
  // TPlaceTimeChange says ----
  // A rest alone, or the voice of the note's stem at its Position (no tuplet).
  void SetVoiceLength(TStaveTimeSymbol* symbol, int noteLengthKind, int points);
  // Every note and rest of the staff at t in a tuplet of multiOol.
  void SetTupletLength(TNoteStave* staff, TSinglePartMuz* part, double t, int multiOol, int noteLengthKind,
                       int points, TStaveSymbol* near = nullptr);
  // Deletes the note's voice at its place. A rest of its length takes its
  // place unless a note stays there whose last one (in list order) is not
  // longer; in a tuplet, unless every voice of the tuplet still has a note
  // at the member (TupletMemberNeedsRest). Returns the rest, or null.
  TRest* NoteToRest(TMuzNote* note);
  // Whether the member of the tuplet of the count at t (of the staff) needs
  // a rest: no note or rest of the tuplet stands there, or a voice with
  // notes in the tuplet has none there, and no rest does.
  bool TupletMemberNeedsRest(TSinglePartMuz* part, TNoteStave* staff, double t, int multiOol, int posInOol,
                             TStaveSymbol* near = nullptr) const;
  // The same among states of the staff (those at t count).
  static bool TupletMemberNeedsRest(const std::vector<TSymbolState>& states, double t, int multiOol, int posInOol);
  // A note of the staff's selected group on the middle line under the clef
  // in force takes the rest's place, in the voice that stem (in and out)
  // chooses (ComputeVoiceValues), with that voice's shape (a voice of its
  // own plays normally); false when no voice fits. A rest of a tuplet that
  // another voice of it still needs stays beside the note. The values the
  // note gets come out in `voice` when it is given.
  bool RestToNote(TRest* rest, DrawStickKind& stem, TMuzNote*& note, bool checkOnly, TVoiceNote* voice = nullptr);
  // The note joins the voice of the stem (up or down), taking its length,
  // dots and articulation when that voice has notes of its tuplet count
  // there. The caller makes sure the voice takes it (StemsFit).
  void SetVoiceStem(TMuzNote* note, DrawStickKind stem);
  // Every note of the note's voice gets the articulation.
  void SetVoiceArticulation(TMuzNote* note, NoteArtKind noteArt);

  // ---- Layout ----
  // The columns of the bar being laid out, shared by all staves.
  TDrawXPosMusStart& GetDrawXPosMusStart() const { return *DrawXPosMusStart; }

  // ---- Music to sound (MuzDataSound.cpp), on the job's worker ----
  // Makes the music's sound part over the window of the tree's root (its
  // times widened by the margins) and the parts of the staves and note
  // groups whose factories run, then plays every note of the tree into them
  // (the part, if any, is already expanded in the tree).
  // False with the player's text (the music's part is deleted then).
  // progress, when given, hears the position after every note.
  bool RenderMusic(TTreeDataResult* root, TNoteStave* staff, TNoteGroup* noteGroup, bool processNoteGroups,
                   bool processStaves, TPartMuz* part, std::string& error,
                   const std::function<void(double)>* progress = nullptr);
  // The smallest minimum start (never above from) and largest maximum end
  // (never below from) over the effective sound parts of every staff and
  // note group. The whole music compares with 0, a part of it with its own
  // start and end.
  double EarliestSoundStart(double from = 0.0) const;
  double LatestSoundEnd(double from = 0.0) const;
  // The music's sound part while a job renders (null otherwise).
  TMuzSoundPart* GetSoundPart() const { return SoundPart.get(); }
  // Hands the music's sound part to the caller.
  std::unique_ptr<TMuzSoundPart> TakeSoundPart();
  // The parts of the job go: the music's and those of the staves and groups.
  void DeleteSoundParts();

  // ---- MIDI export (MidiExport.cpp) ----
  // The MIDI model of the node's notes: a conductor track and a track per
  // exported staff (the staff given, else every staff that plays and draws).
  // None with the error text when no staff is exported or a note cannot be
  // written.
  std::unique_ptr<TMidiFile> BuildMidiFile(const TMidiExportNode& node, std::string& error, TNoteStave* staff,
                                           TNoteGroup* group, TPartMuz* part);

  // ---- Settings ----
  TPrefMusic* GetPrefMusic() const { return PrefMusic; }
  const unitValue& GetTempo() const { return Tempo; }
  void SetTempo(const unitValue& tempo) { Tempo = tempo; }
  const unitValue& GetMarginBefore() const { return MarginBefore; }
  const unitValue& GetMarginAfter() const { return MarginAfter; }
  const unitValue& GetMarginBeforeResult() const { return MarginBeforeResult; }
  const unitValue& GetMarginAfterResult() const { return MarginAfterResult; }
  // Seconds; true when a stored margin differs from the given one.
  bool NotesMarginsDiffer(double before, double after) const;
  bool ResultMarginsDiffer(double before, double after) const;
  void SetNotesMargins(double before, double after);
  void SetResultMargins(double before, double after);
  // The margins of the notes and of the result all become these two values,
  // units included (a music file keeps one pair).
  void SetAllMargins(const unitValue& before, const unitValue& after);
  // One margin as typed, unit included: 0 before and 1 after the notes, 2
  // before and 3 after the result.
  void SetMargin(int which, const unitValue& margin);

 private:
  // Inserting edits: the common steps of the note and rest of places 1 and 2.
  // The Position of a new note or rest of the length, where the anchor takes
  // one; false where it does not, or where the staff would not stay where a
  // music file takes it.
  bool PlaceOfNewTimeSymbol(TNoteStave* staff, TStaveSymbol* anchor, int place, double length, double& position) const;
  void ShiftForNewSymbol(TStaveSymbol* anchor, bool after, double dt, TNoteStave* staff);
  bool AddToChord(TNoteStave* staff, TStaveSymbol* anchor, int pitch, int step, NoteShiftKind noteShift,
                  int noteLengthKind, int points, NoteArtKind noteArt, DrawStickKind drawStick, AccordKind accord,
                  Accord4Kind accord4Kind, int accordShiftCount, TNoteGroup* noteGroup, TMuzNote*& note,
                  bool checkOnly);
  // Moving one place.
  bool Exchange(TStaveSymbol* left, TStaveSymbol* right, bool checkOnly);
  // The clef to the position; the clefs of the staff at its old and its new
  // Position are numbered again.
  void MoveClef(TClef* clef, double position);
  void SwapTimeGroups(TStaveTimeSymbol* left, TStaveTimeSymbol* right);
  // Whether exchanging the two time groups starts no note of a voice while
  // a note of that voice still sounds (of the notes that move).
  bool SwapKeepsVoices(TStaveTimeSymbol* left, TStaveTimeSymbol* right) const;
  // Shifts the staff's symbols after t by dt (nothing for 0).
  void ShiftStaffAfter(TSinglePartMuz* part, TNoteStave* staff, double t, double dt, TStaveSymbol* near = nullptr);
  // ComputeVoiceValues at (t, posInOol) of the staff, with the note or rest
  // there (or null).
  bool ChooseVoice(TSinglePartMuz* part, TNoteStave* staff, double t, int posInOol, TStaveTimeSymbol* place, int pitch,
                   int step, DrawStickKind stem, int noteLengthKind, int points, NoteArtKind noteArt,
                   bool replacesRest, TVoiceNote& voice, std::vector<TSymbolState>* placed) const;
  // The staff's states near the symbol's place once the length and dots are
  // given as SetVoiceLength or SetTupletLength gives them.
  std::vector<TSymbolState> LengthStates(TStaveTimeSymbol* symbol, int noteLengthKind, int points) const;

  // The change of a place's time that is open, which settles for the edits
  // of its road (TPlaceTimeChange); null when none is.
  friend class TPlaceTimeChange;
  TPlaceTimeChange* OpenPlaceChange = nullptr;
  // The net of the edit under way (TMuzEditNet); null when none is. Its
  // lists live here, so that every edit reuses their room.
  friend class TMuzEditNet;
  TMuzEditNet* OpenEditNet = nullptr;
  std::uint32_t EditNetStamp = 0;
  std::vector<TMuzEditNet::TTouch> EditNetTouches;
  std::vector<TSymbolState> EditNetBefore;
  std::vector<TSymbolState> EditNetAfter;

 public:
  // The net of the edit under way, if any: it keeps the symbols its part
  // deletes until it knows whether the edit stays.
  TMuzEditNet* GetOpenEditNet() const { return OpenEditNet; }

 private:

  TNoteStave* StartStave = nullptr;
  TStartPartMuz* StartPartMuz;
  TDrawXPosMusStart* DrawXPosMusStart;
  TPrefMusic* PrefMusic;
  unitValue Tempo;
  unitValue MarginBefore;
  unitValue MarginAfter;
  unitValue MarginBeforeResult;
  unitValue MarginAfterResult;
  std::int16_t MonoStereo = 1;
  int SampleFreq = 22050;
  std::int16_t BytesPerSample = 2;
  std::unique_ptr<TMuzSoundPart> SoundPart;
};
