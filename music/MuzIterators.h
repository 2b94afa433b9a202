// Cursors over the music model: over the staves of a music data, over the
// note groups of a staff, and over the time-ordered symbol list of one single
// part filtered by staff, note group, kind, exact time and tuplet member.
// They are plain values that live in one call; they own nothing, and the list
// must not change under them except for the symbol just received.
#pragma once

#include <cstdint>

class TClef;
class TMuzData;
class TMuzNote;
class TNoteGroup;
class TNoteStave;
class TRest;
class TSinglePartMuz;
class TStaveSymbol;
class TStaveTimeSymbol;

class TNoteStaveIterator {
 public:
  explicit TNoteStaveIterator(const TMuzData* muzData) : MuzData(muzData) {}
  void Reset() { Current = nullptr; }
  // The first staff after a reset or at the end, else the next one; null at the end.
  TNoteStave* Next();
  // The same, passing over staves that neither play nor draw.
  TNoteStave* NextEnabled();
  TNoteStave* GetCurrent() const { return Current; }

 private:
  TNoteStave* Current = nullptr;
  const TMuzData* MuzData;
};

class TNoteGroupIterator {
 public:
  explicit TNoteGroupIterator(const TNoteStave* noteStave) : NoteStave(noteStave) {}
  void Reset() { Current = nullptr; }
  TNoteGroup* Next();
  // The same, passing over groups that do not play.
  TNoteGroup* NextEnabled();
  TNoteGroup* GetCurrent() const { return Current; }

 private:
  TNoteGroup* Current = nullptr;
  const TNoteStave* NoteStave;
};

class TStaveSymbolIterator {
 public:
  // Only symbols of filterStave (all staves when null); NextNote yields only
  // notes of filterGroup (all groups when null). The cursor starts outside the
  // list and the time and tuplet filters off.
  TStaveSymbolIterator(TSinglePartMuz* singlePart, TNoteStave* filterStave, TNoteGroup* filterGroup = nullptr);
  virtual ~TStaveSymbolIterator() = default;

  TStaveSymbol* GetCursor() const { return CursorStaveSymbol; }
  // Filters off; the cursor stands on the symbol (null allowed).
  void SetCursor(TStaveSymbol* symbol);

  // ---- Positioning (each walks the list from its head; Positions compare exactly) ----
  // Filters off; on the symbol just before the first one at or after t, so
  // that the next forward step yields it. Null when that symbol heads the list
  // or no symbol lies at or after t.
  void PositionBefore(double t);
  // Filters off; on the last symbol at or before t, so that the next forward
  // step yields the first one after t. Null when none lies at or before t, or
  // none lies after t.
  virtual void PositionAfter(double t);
  // Filters off; on the first symbol at or after t; null when there is none.
  virtual void PositionAt(double t);
  // Filters off; on the first note or rest at t whose posInOol is at least pos
  // (passing over the clefs at t), else on the first symbol after t, else null.
  virtual void PositionAtTuplet(double t, int pos);
  // PositionAtTuplet, then one step back when the cursor is not null.
  void PositionAtTupletBefore(double t, int pos);
  // PositionBefore(t) with the time filter on: searches yield only symbols at t.
  void PositionAtTime(double t);
  // PositionAtTime(t) with the tuplet filter on, placed so that NextNote,
  // NextRest and NextTimeSymbol yield the notes and rests of member pos at t.
  void PositionAtTimeTuplet(double t, int pos);

  // ---- Single steps, ignoring the filters; from null they start at the head or the last symbol ----
  virtual void StepBack();
  virtual void StepForward();

  // ---- Searches: one step, then on through the links to a symbol of the kind
  // that passes the staff (and group) filter; a found symbol outside a
  // switched-on tuplet or time filter gives null and leaves the cursor null. ----
  TStaveSymbol* Next();
  TStaveSymbol* Prev();
  TStaveTimeSymbol* NextTimeSymbol();
  TRest* NextRest();
  TMuzNote* NextNote();
  TClef* NextClef();
  TClef* PrevClef();
  // Null when the cursor is null, else Next or Prev: they never wrap around.
  TStaveSymbol* NextIfPositioned();
  TStaveSymbol* PrevIfPositioned();

 private:
  template <typename Accept>
  TStaveSymbol* Search(bool forward, bool tupletFilterApplies, Accept accept);
  void FiltersOff();
  TStaveSymbol* FirstAtOrAfter(double t) const;

  TNoteStave* FilterNoteStave;
  TNoteGroup* FilterNoteGroup;
  std::uint8_t TimeFilterOn = 0;
  double FilterTime = 0.0;
  std::uint8_t TupletFilterOn = 0;
  double FilterPosInOol = 0.0;
  TSinglePartMuz* SinglePartMuz;
  TStaveSymbol* CursorStaveSymbol = nullptr;
};
