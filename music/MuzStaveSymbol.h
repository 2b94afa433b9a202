// Stave symbols: the clefs, notes and rests that stand on a staff inside one
// single part's time-ordered list, and the numbers the rest of music reads
// from them: lengths and tuplet times, the time order of the list, sounding
// pitch, period and MIDI number, accord voicing and key signatures.
// Times are in whole notes from the start of the single part; heights are
// staff steps from the staff's middle line, positive upwards.
#pragma once

#include <cstdint>
#include <string>

#include "music/MuzNoteShift.h"
#include "music/MuzSymbolKinds.h"
#include "music/MuzTouchSymbol.h"

class TClef;
class TMuzCanvas;
class TMuzData;
class TMuzNote;
class TNoteGroup;
class TNoteStave;
class TSinglePartMuz;
class TSountorySound;
class TStaveTimeSymbol;
class TCompoundPlayer;

class TStaveSymbol : public TXTouchMuzSymbol {
 public:
  // Both links start empty; inserting into the owner's list sets them.
  TStaveSymbol(TSinglePartMuz* owner, double position, TNoteStave* noteStave);

  MuzSymbolKind GetMuzSymbolKind() const override { return muzSymbolStave; }
  TPartMuz* GetPartMuz() const override;
  virtual StaveSymbolKind GetStaveSymbolKind() const = 0;
  virtual void SetNext(TStaveSymbol* next) { Next = next; }
  // Vertical distance in pixels from y for hit tests.
  virtual int GetYDistance(int y) const = 0;

  TStaveSymbol* GetNext() const { return Next; }
  TStaveSymbol* GetPrev() const { return Prev; }
  void SetPrev(TStaveSymbol* prev) { Prev = prev; }
  TNoteStave* GetNoteStave() const { return NoteStave; }
  double GetPosition() const { return Position; }
  // The owner's MoveSymbol restores the order afterwards.
  void SetPosition(double position) {
    Touched(false);
    Position = position;
  }
  // Before anything of the symbol changes, or it is linked into or out of
  // its part's list: the net of an edit under way keeps what it was. values:
  // more than its Position or its place in the list changes.
  void Touched(bool values = true) {
    if (OpenEditNets > 0) TouchedUnderNet(values);
  }
  TSinglePartMuz* GetSinglePartMuz() const { return SinglePartMuz; }

  bool IsClef() const { return GetStaveSymbolKind() == staveSymbolClef; }
  bool IsNote() const { return GetStaveSymbolKind() == staveSymbolNote; }
  bool IsRest() const { return GetStaveSymbolKind() == staveSymbolRest; }
  bool IsTimeSymbol() const { return !IsClef(); }

  // This symbol when it is a clef of the staff, else the nearest clef of the
  // staff before it; null when there is none.
  TClef* FindClefAtOrBefore(const TNoteStave* staff);
  // This symbol when it is a note or rest, else the first later one of any staff.
  TStaveTimeSymbol* FirstTimeSymbolFromHere();
  // The first note or rest of any staff after this symbol.
  TStaveTimeSymbol* NextTimeSymbol() const;

  // The time order of a single part's list: earlier Position; at one Position
  // clefs first, then lower Volgnr (clefs) or lower posInOol (notes and rests),
  // then of two notes the higher Pitch. The staff takes no part. Neither comes
  // before the other when none of these tells them apart (a note and a rest,
  // two rests, two notes of one pitch at one place), so it is no total order.
  static bool IsBefore(const TStaveSymbol* a, const TStaveSymbol* b);

  // From this symbol on, unlink and delete every symbol of the staff (or every
  // note of the group); the first symbol that remains from here on, or null.
  // This symbol itself may be deleted.
  TStaveSymbol* RemoveStaveSymbols(const TNoteStave* staff);
  TStaveSymbol* RemoveNoteGroupNotes(const TNoteGroup* group);

 protected:
  TStaveSymbol* Next = nullptr;
  TStaveSymbol* Prev = nullptr;
  TNoteStave* NoteStave;
  double Position;
  TSinglePartMuz* SinglePartMuz;

 private:
  // Which edit's net has seen the symbol, and where it keeps it; how many
  // nets are open (the music is edited on the main thread only).
  friend class TMuzEditNet;
  std::uint32_t NetStamp = 0;
  std::uint32_t NetIndex = 0;
  static inline int OpenEditNets = 0;
  void TouchedUnderNet(bool values);

  template <typename Matches>
  TStaveSymbol* RemoveWhere(Matches matches);
};

// A note or a rest: a written length with dots, as a member of a tuplet.
class TStaveTimeSymbol : public TStaveSymbol {
 public:
  // 0 <= posInOol < multiOol; twins and quadruplets carry a dot; tuplets are
  // at most 32nds, quintuplets at most 16ths.
  TStaveTimeSymbol(TSinglePartMuz* owner, double position, TNoteStave* noteStave, int noteLengthKind, int points,
                   int multiOol, int posInOol);

  // The written length with its dots, covering the whole tuplet:
  // 1 / NoteLengthKind * (2 - 2^-Points).
  virtual double GetLength() const;
  // The same, for walks that ask every note.
  double NominalLength() const {
    // 2 - 2^-Points for the dots a length takes, the same numbers to the bit.
    static constexpr double kDotted[] = {1.0, 1.5, 1.75, 1.875};
    return 1.0 / NoteLengthKind * (Points >= 0 && Points <= 3 ? kDotted[Points] : DottedBeyondThree());
  }

  int GetNoteLengthKind() const { return NoteLengthKind; }
  int GetPoints() const { return Points; }
  // A new written length for the symbol, under the shape rules of the constructor.
  void SetLength(int noteLengthKind, int points);
  // A new tuplet count and member index, under the same rules; the owner's
  // MoveSymbol restores the order when the member index changed.
  void SetTuplet(int multiOol, int posInOol);
  // Length, dots, tuplet count and member at once, under the same rules.
  void SetShape(int noteLengthKind, int points, int multiOol, int posInOol);
  int GetMultiOol() const { return MultiOol; }
  int GetPosInOol() const { return posInOol; }
  // When the member starts: Position + GetLength * posInOol / MultiOol.
  double GetMemberStart() const;
  // How long one member lasts: GetLength / MultiOol.
  double GetMemberLength() const { return GetLength() / MultiOol; }

  // A temporary marker of the symbol edits: SetMark only on an unmarked
  // symbol with m != 0, ClearMark only on a marked one.
  void SetMark(int m);
  void ClearMark();
  int GetMark() const { return Mark; }

  // The length kind each member is drawn with: x2 for MultiOol 2 to 4, x4 for 5.
  int GetFlagLength() const;
  // Inverts GetFlagLength for this symbol's MultiOol; false (kind unchanged)
  // when the flag length is too long for the tuplet.
  bool LengthKindFromFlagLength(int flagLength, int& kind) const;

  // Along the Next links, among the notes and rests of this staff at this
  // Position: the last one (this symbol when none follows), the next one, and
  // the next one of the same tuplet member. The walks stop at the first symbol
  // of another Position.
  TStaveTimeSymbol* LastTimeSymbolAtSameTime();
  TStaveTimeSymbol* NextTimeSymbolAtSameTime() const;
  TStaveTimeSymbol* NextTimeSymbolAtSameTuplet() const;
  // Without a tuplet: a note or rest of this staff at this Position is shorter.
  // Always false for a tuplet member.
  bool HasShorterAtSameTime() const;

  // Layout sizes of a rest of this length in pixels: its width (4 more per
  // dot) and its extent above and below the centre.
  int GetRestWidth() const;
  void GetRestExtent(int& above, int& below) const;

 protected:
  double DottedBeyondThree() const;
  std::uint8_t NoteLengthKind;
  int Points;
  std::uint8_t MultiOol;
  int posInOol;
  int Mark = 0;
};

class TRest : public TStaveTimeSymbol {
 public:
  TRest(double position, TNoteStave* noteStave, int noteLengthKind, int points, int multiOol, int posInOol,
        TSinglePartMuz* owner);

  StaveSymbolKind GetStaveSymbolKind() const override { return staveSymbolRest; }
  // 0 within 15 pixels of the staff's middle line, else the distance minus 15.
  int GetYDistance(int y) const override;
  // The rest's glyph and dots at x, offset pixels below the middle line;
  // end is where it stops.
  void Draw(TMuzCanvas& canvas, int x, int& end, int offset, bool selected, bool hotspot) const;
};

// A clef with its key signature. Pitch = height + ClefKind + 7 * addOctaves.
class TClef : public TStaveSymbol {
 public:
  // The key signature starts all natural; addOctaves lies in -2..2.
  TClef(TMuzData* muzData, int clefKind, int addOctaves, double position, TNoteStave* noteStave, int volgnr,
        TSinglePartMuz* owner);

  StaveSymbolKind GetStaveSymbolKind() const override { return staveSymbolClef; }
  int GetYDistance(int y) const override;

  int GetClefKind() const { return ClefKind; }
  // Rotates the key signature so that every note letter keeps its accidental.
  void SetClefKind(int clefKind);
  int GetAddOctaves() const { return addOctaves; }
  // -2..2; the pitches of the notes after the clef stay as they are.
  void SetAddOctaves(int octaves);
  TMuzData* GetMuzData() const { return MuzData; }

  NoteShiftKind GetKeyNoteShift(int height) const { return KeySignature.Get(height); }
  void SetKeyNoteShift(int height, NoteShiftKind kind) {
    Touched();
    KeySignature.Set(height, kind);
  }
  const TNoteShiftKindSet& GetKeySignature() const { return KeySignature; }
  void SetKeySignature(const TNoteShiftKindSet& keySignature) {
    Touched();
    KeySignature = keySignature;
  }

  int HeightOfPitch(int pitch) const { return pitch - ClefKind - 7 * addOctaves; }
  int PitchOfHeight(int height) const { return height + ClefKind + 7 * addOctaves; }
  bool IsHeightInRange(int height) const;

  // The key-signature entry of the horPos-th (0..6) sharp of F C G D A E B or
  // flat of B E A D G C F under this clef; kind is noteShiftKruis or noteShiftMol.
  int KeyAccidentalHeight(NoteShiftKind kind, int horPos) const;
  // The lowest height at which key accidentals of the kind are drawn.
  int KeyAccidentalWindowStart(NoteShiftKind kind) const;
  // height moved by whole octaves into the drawing window of the kind.
  int KeyAccidentalDrawHeight(int height, NoteShiftKind kind) const;
  // s for the first s sharps of the order, -f for the first f flats, 0 when
  // all natural; false (count 0) for any other mixture.
  bool GetKeySignatureCount(int& count) const;

  // The clef that opens its staff in a single part: Volgnr 1 at Position 0.
  bool IsInitialClef() const { return Volgnr == 1 && Position == 0; }
  int GetVolgnr() const { return Volgnr; }
  void SetVolgnr(int volgnr) {
    Touched();
    Volgnr = volgnr;
  }
  // Layout width in pixels with the key signature.
  int GetWidth() const;
  // The clef, its octave mark and key signature at x; sets the x range.
  void Draw(TMuzCanvas& canvas, int x, int& end, bool selected, bool hotspot);

 protected:
  std::int8_t ClefKind;
  int addOctaves;
  TNoteShiftKindSet KeySignature;
  int Volgnr;
  TMuzData* MuzData;
};

// When a note sounds, in whole notes from the start of its single part: from
// Position + Tuplet * From / Count to Position + Tuplet * To / Count. Each
// term holds its value exactly wherever the music's times are sums of note
// lengths, so that a note that ends where the next one starts ends on the
// very time at which that one starts once the tuplet is divided out.
struct TNoteSpan {
  double Position;
  double Tuplet;  // the written length of the whole tuplet
  double From;    // the member
  double To;      // the member plus the played part of one member
  int Count;      // members of the tuplet
};

// How the players and the note sound see a note.
class TNote {
 public:
  virtual ~TNote() = default;
  // The next note of the list, whatever its staff and note group; null at the end.
  virtual TNote* GetNextNote() const = 0;
  // In whole notes from the start of the single part.
  virtual double GetStartTime() const = 0;
  // Seconds.
  virtual double GetPeriod() const = 0;
  virtual double GetPeriodWithFreqFactor() const = 0;
  virtual double GetOutputVolumeFactor() const = 0;
  virtual double GetInputVolumeFactor() const = 0;
  // In whole notes, with the articulation.
  virtual double GetPlayLength() const = 0;
  // The start and the end of the played length, as exact terms.
  virtual TNoteSpan GetSpan() const = 0;
  virtual int GetSemitonesFromA4() const = 0;
  virtual bool IsPlayEnabled() const = 0;
};

class TMuzNote : public TNote, public TStaveTimeSymbol {
 public:
  // The checks of TStaveTimeSymbol; on a staff, pitch lies in -43..43.
  TMuzNote(TMuzData* muzData, TNoteGroup* noteGroup, int noteLengthKind, int points, double position, int pitch,
           TNoteStave* noteStave, NoteShiftKind noteShift, int multiOol, int posInOol, NoteArtKind noteArt,
           TSinglePartMuz* owner, DrawStickKind drawStick, AccordKind accord, ::Accord4Kind accord4Kind,
           int accordShiftCount);

  // ---- TNote ----
  TNote* GetNextNote() const override;
  double GetStartTime() const override { return GetMemberStart(); }
  // 1 / (2^(semitones / 12) * 440).
  double GetPeriod() const override;
  double GetPeriodWithFreqFactor() const override;
  double GetOutputVolumeFactor() const override;
  double GetInputVolumeFactor() const override;
  // One member's length times 1, 0.5, 0.25, 1.5 or 2 by articulation (0 for others).
  double GetPlayLength() const override;
  TNoteSpan GetSpan() const override;
  // From A4: scale step, accidental and the staff's PitchShift.
  int GetSemitonesFromA4() const override;
  // The staff plays and draws and the note group plays.
  bool IsPlayEnabled() const override;

  // ---- Stave symbol ----
  StaveSymbolKind GetStaveSymbolKind() const override { return staveSymbolNote; }
  void SetNext(TStaveSymbol* next) override;
  int GetYDistance(int y) const override;

  TNoteGroup* GetNoteGroup() const { return NoteGroup; }
  // Main thread: the note group's player is found among the open players
  // documents and resolves (else the note cannot sound).
  bool CanSound() const;
  // On the engine's worker: the sound of the note alone (a new handle), or
  // null when it cannot be made.
  TSountorySound* CreateSymbolSound() const;
  // The note alone through the player, shifted by semitones, at position
  // and time with the given total bars: a new handle, or null (success
  // false with the text after a failure).
  TSountorySound* RenderSound(TCompoundPlayer* player, int semitones, double tempo, std::int16_t channels,
                              std::int32_t sampleFreq, std::int16_t bytesPerSample, double position, double time,
                              double totalMusicBars, bool& success, std::string& error) const;
  // One note of the result tree (every note of its chord) into the effective
  // sound part of its note group: input and output factors of the node at
  // the note, the node's position start, time start and pitch offset, the
  // tempo at the note. False with the player's text.
  bool RenderIntoSoundPart(TCompoundPlayer* player, double inputFactor, double outputFactor, double positionStart,
                           double timeStart, double totalMusicBars, std::string& error, int pitchOffset,
                           double tempo, std::int16_t channels) const;
  void SetNoteGroup(TNoteGroup* noteGroup) {
    Touched();
    NoteGroup = noteGroup;
  }
  TMuzData* GetMuzData() const { return MuzData; }
  int GetPitch() const { return Pitch; }
  // Clamped into -43..43.
  void SetPitch(int pitch);
  // The height under the clef in force on its own staff (the pitch itself
  // when no clef stands before it).
  int GetHeight();
  NoteShiftKind GetNoteShift() const { return NoteShift; }
  void SetNoteShift(NoteShiftKind noteShift) {
    Touched();
    NoteShift = noteShift;
  }
  NoteArtKind GetNoteArt() const { return NoteArt; }
  void SetNoteArt(NoteArtKind noteArt) {
    Touched();
    NoteArt = noteArt;
  }
  AccordKind GetAccord() const { return Accord; }
  ::Accord4Kind GetAccord4Kind() const { return static_cast<::Accord4Kind>(Accord4Kind); }
  int GetAccordShiftCount() const { return AccordShiftCount; }
  // Under the rules of CheckAccord; without an accord the variant and the
  // jump are 0 (the constructor keeps this too).
  void SetAccord(AccordKind accord, ::Accord4Kind accord4Kind, int accordShiftCount);
  DrawStickKind GetDrawStick() const { return DrawStick; }
  // Up or down only: automatic stems are settled by the staff's relayout.
  void SetDrawStickKind(DrawStickKind kind);
  // Set by drawing.
  void SetDrawnHeight(int height) { DrawnHeight = height; }

  // 1 without accord, else 3, or 4 with a four-note variant.
  int CountNotesInAccord() const;
  // Semitones of accord note indexNote (0 .. count - 1) above the note's own pitch.
  int GetAccordNoteOffset(int indexNote) const;
  // The step and accidental an accord note is drawn with: the written tone
  // (without the staff's PitchShift) raised by offset semitones; a tone
  // between two steps takes the step below with a sharp for keyDirection >= 0,
  // the step above with a flat otherwise.
  void SpellAccordNote(int offset, int keyDirection, int& step, NoteShiftKind& accidental) const;
  int GetMidiNoteNumber() const { return GetSemitonesFromA4() + 69; }

  int DrawnHeight = 0;

 protected:
  // Semitones from A4 of the written tone, without the staff's PitchShift.
  int WrittenSemitonesFromA4() const;
  // The part of a member's length that is played: 1, 0.5, 0.25, 1.5 or 2 by articulation (0 for others).
  double PlayedPart() const;

  TNoteGroup* NoteGroup;
  TMuzData* MuzData;
  int Pitch;
  NoteShiftKind NoteShift;
  NoteArtKind NoteArt;
  AccordKind Accord;
  std::uint8_t Accord4Kind;
  int AccordShiftCount;
  DrawStickKind DrawStick;
};

// The views of a stave symbol by its kind; null for another kind or null.
inline TStaveTimeSymbol* AsTimeSymbol(TStaveSymbol* s) {
  return s && s->IsTimeSymbol() ? static_cast<TStaveTimeSymbol*>(s) : nullptr;
}
inline TMuzNote* AsNote(TStaveSymbol* s) { return s && s->IsNote() ? static_cast<TMuzNote*>(s) : nullptr; }
inline TRest* AsRest(TStaveSymbol* s) { return s && s->IsRest() ? static_cast<TRest*>(s) : nullptr; }
inline TClef* AsClef(TStaveSymbol* s) { return s && s->IsClef() ? static_cast<TClef*>(s) : nullptr; }
inline const TStaveTimeSymbol* AsTimeSymbol(const TStaveSymbol* s) {
  return s && s->IsTimeSymbol() ? static_cast<const TStaveTimeSymbol*>(s) : nullptr;
}
inline const TMuzNote* AsNote(const TStaveSymbol* s) {
  return s && s->IsNote() ? static_cast<const TMuzNote*>(s) : nullptr;
}
inline const TClef* AsClef(const TStaveSymbol* s) {
  return s && s->IsClef() ? static_cast<const TClef*>(s) : nullptr;
}
// The stave symbol behind a clickable symbol; null for bars and loop markers.
inline TStaveSymbol* AsStaveSymbol(TXTouchMuzSymbol* s) {
  return s && s->GetMuzSymbolKind() == muzSymbolStave ? static_cast<TStaveSymbol*>(s) : nullptr;
}
