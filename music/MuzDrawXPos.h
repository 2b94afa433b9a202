// The horizontal layout of one bar: layout items (what one staff contributes
// to one column: notes of one stem direction, a rest, clefs, accidentals),
// and the columns of the music data that all staves share. Symbols that sound
// at the same time stand in one column; each column is as wide as the widest
// thing in it needs. Items live from the moment their symbol is added until
// their bar is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "music/MuzNoteShift.h"
#include "music/MuzSymbolKinds.h"

class TClef;
class TDrawXPosMusItem;
class TMuzCanvas;
class TMuzNote;
class TNoteGroup;
class TNoteStave;
class TRectAlignContainer;
class TRectAlignItem;
class TRest;
class TSinglePartMuz;

enum DrawXPosKind : int {
  drawXPosNotes = 0,
  drawXPosRest = 1,
  drawXPosClefs = 2,
  drawXPosAccidentals = 3,
};

// The room an item asks for in its column, in pixels.
class TDrawXPosUse {
 public:
  TDrawXPosUse(TNoteStave* noteStave, TSinglePartMuz* part, double position)
      : NoteStave(noteStave), SinglePartMuz(part), Position(position) {}
  TDrawXPosUse(const TDrawXPosUse&) = delete;
  TDrawXPosUse& operator=(const TDrawXPosUse&) = delete;
  // Leaves its column.
  virtual ~TDrawXPosUse();

  virtual int GetDrawXPosKind() const = 0;
  // The time of the column the item belongs to.
  virtual double GetColumnPosition() const = 0;
  virtual void ComputeWidths() = 0;

  // From Left to the centre of the normal heads; halves truncate toward zero.
  int AnchorOffset() const;
  // The column's anchor: the centre of its normal heads.
  int GetX() const { return Left + AnchorOffset(); }
  void SetX(int x) { Left = x - AnchorOffset(); }
  int GetRight() const;
  int HeadLeft() const { return GetX() - WidthHeads / 2; }
  int HeadRight() const { return GetX() + WidthHeads / 2; }
  // Every width at least as large as the other's.
  void RaiseWidthsTo(const TDrawXPosUse& other);
  void TakeWidths(const TDrawXPosUse& other);

  TNoteStave* NoteStave;
  TSinglePartMuz* SinglePartMuz;
  double Position;
  int WidthShifts = 0;       // accidentals
  int WidthLeftHeads = 0;    // heads displaced left of the stem
  int WidthHeads = 0;        // normal heads
  int WidthRightHeads = 0;   // heads displaced right of the stem
  int WidthBefore = 0;       // room in front (clefs)
  int WidthCentred = 0;      // a symbol centred on the column (rests)
  int WidthAfter = 0;        // dots and flags right of the heads
  int WidthAfterRight = 0;   // dots right of displaced heads
  int Left = 0;
  // The column holding the item; null while it stands in none.
  TDrawXPosMusItem* Column = nullptr;
};

// A written length, or (while LengthIsBroken) a stretch still to be written
// as tied notes.
struct TDrawXLength {
  bool LengthIsBroken = false;
  int NoteLengthKind = 4;
  int Points = 0;
  double BrokenLength = 0.0;
  // BrokenLength, or the written length with its dots.
  double Nominal() const;
};

// One sounding note of a stave note: an accord sounds three or four.
struct TVirtualNote {
  TMuzNote* Note = nullptr;
  int Pitch = 0;
  NoteShiftKind NoteShift = noteShiftNormal;
  std::uint8_t IsFirst = 1;
};

// What drawing needs of one head.
class TDrawNote {
 public:
  virtual ~TDrawNote() = default;
  // Head width and right extent (with the dots).
  void GetSize(int& headWidth, int& rightExtent) const;
  // The head between a and b, with its dots; the pixels it covered come back.
  void Draw(TMuzCanvas& canvas, int a, int b, int& left, int& right, bool selected, bool hotspot) const;

  TNoteGroup* NoteGroup = nullptr;
  TNoteStave* NoteStave = nullptr;
  int FlagLength = 4;
  int Points = 0;
  int Height = 0;
  NoteShiftKind ShownNoteShift = noteShiftNone;
  std::uint8_t IsFirst = 1;
};

// One head of a notes item.
struct TDrawXNoteItem {
  // Shared with the copies made when the item is split or broken.
  std::shared_ptr<TVirtualNote> VirtualNote;
  std::unique_ptr<TDrawNote> DrawNote;
  std::uint8_t Selected = 0;
  std::uint8_t Hotspot = 0;
  std::uint8_t Displaced = 0;
};

// The notes of one staff with one stem direction at one time and one place
// of a tuplet.
class TDrawXNotesItem : public TDrawXPosUse {
 public:
  TDrawXNotesItem(TNoteStave* noteStave, TSinglePartMuz* part, double position, ::DrawStickKind stick,
                  const TDrawXLength& length, int multiOol, int posInOol);
  // All fields and heads; the heads share their virtual notes, have no drawn
  // head and are not displaced. Not linked, in no column.
  std::unique_ptr<TDrawXNotesItem> Copy() const;

  int GetDrawXPosKind() const override { return drawXPosNotes; }
  double GetColumnPosition() const override;
  void ComputeWidths() override;

  // The length each member is drawn with, at most 64.
  int GetFlagLength() const;
  static int FlagLengthOf(int noteLengthKind, int multiOol);
  // Dots as drawn: twins and quadruplets carry one dot for the tuplet.
  int GetDrawnPoints() const;
  int GetMultiOol() const { return MultiOol; }
  bool IsUp() const { return DrawStickKind == drawStickUp; }
  // Heights of the heads (0 without heads).
  int HighestHeight() const;
  int LowestHeight() const;
  // Height of one head under the clef in force when it was made.
  static int HeadHeight(const TDrawXNoteItem& head);
  // Absolute x of the stem.
  int StemAbsX() const { return Left + StemX; }

  // Makes each head's drawn head against the accidentals in force.
  void MakeDrawNotes(const TClef* clef, const TNoteShiftKindSet& inForce, int drawAccidentals);
  // Records every head's accidental at its height.
  void RecordAccidentals(const TClef* clef, TNoteShiftKindSet& sounding) const;

  TDrawXNotesItem* Next = nullptr;
  ::DrawStickKind DrawStickKind;
  ::NoteArtKind NoteArtKind = noteArtNormal;
  TDrawXLength Length;
  int StemEndY = 0;  // relative to MiddleY
  int BeamY = 0;     // relative to MiddleY
  int StemX = 0;     // relative to Left
  bool BeamStart = false;
  bool BeamEnd = false;
  bool LineStart = false;
  bool LineEnd = false;
  bool SlurBegin = false;
  bool SlurEnd = false;
  std::vector<TDrawXNoteItem> Heads;
  std::uint8_t MultiOol;
  int posInOol;
};

// One rest of one staff.
class TDrawXSilItem : public TDrawXPosUse {
 public:
  TDrawXSilItem(TRest* rest, std::uint8_t selected, std::uint8_t hotspot, double position);
  ~TDrawXSilItem() override;
  // Not linked, in no column, without its rest as drawn.
  std::unique_ptr<TDrawXSilItem> Copy() const;

  int GetDrawXPosKind() const override { return drawXPosRest; }
  double GetColumnPosition() const override;
  void ComputeWidths() override;
  // Moves the rest clear of the staff's heads in its column.
  void ComputeRestOffset(const TDrawXPosMusItem& column);
  int GetFlagLength() const { return TDrawXNotesItem::FlagLengthOf(Length.NoteLengthKind, MultiOol); }
  int GetDrawnPoints() const;

  TDrawXSilItem* Next = nullptr;
  TRest* Silence;
  TDrawXLength Length;
  std::uint8_t Selected;
  std::uint8_t Hotspot;
  std::unique_ptr<TRest> DrawSilence;
  int RestOffsetY = 0;  // pixels downwards
  std::uint8_t MultiOol;
  int posInOol;
};

struct TDrawXClefItem {
  TClef* Clef = nullptr;
  std::uint8_t Selected = 0;
  std::uint8_t Hotspot = 0;
};

// The clefs of one staff at one time.
class TDrawXClefsItem : public TDrawXPosUse {
 public:
  TDrawXClefsItem(TNoteStave* noteStave, TSinglePartMuz* part, double position)
      : TDrawXPosUse(noteStave, part, position) {}

  int GetDrawXPosKind() const override { return drawXPosClefs; }
  double GetColumnPosition() const override { return Position; }
  void ComputeWidths() override;
  // The last clef of the entries (null without any).
  TClef* TakeLastClef() const;

  TDrawXClefsItem* Next = nullptr;
  std::vector<TDrawXClefItem> Clefs;
};

struct TDrawXNoteShiftItem {
  TNoteShift NoteShift;
  std::uint8_t Selected = 0;
  int Height = 0;
  TRectAlignItem* AlignItem = nullptr;
};

// The accidentals in front of the heads of one staff in one column.
class TDrawXNoteShiftsItem : public TDrawXPosUse {
 public:
  TDrawXNoteShiftsItem(TNoteStave* noteStave, TSinglePartMuz* part, double position);
  ~TDrawXNoteShiftsItem() override;

  int GetDrawXPosKind() const override { return drawXPosAccidentals; }
  double GetColumnPosition() const override { return Position; }
  // Packs the accidentals right to left from x 0.
  void ComputeWidths() override;
  // Moves the packed accidentals by dx.
  void ShiftAccidentals(int dx);

  std::vector<TDrawXNoteShiftItem> Shifts;
  std::unique_ptr<TRectAlignContainer> AlignContainer;
};

// One column: the items of every staff at one time.
class TDrawXPosMusItem {
 public:
  TDrawXPosMusItem* Next = nullptr;
  double ColumnPosition = 0.0;
  // The Position of the item that made the column: the column belongs to the
  // bar that this time lies in.
  double BasePosition = 0.0;
  std::vector<TDrawXPosUse*> Users;  // not owned
};

// The column list, sorted by ColumnPosition, that every staff shares.
class TDrawXPosMusStart {
 public:
  TDrawXPosMusStart() = default;
  TDrawXPosMusStart(const TDrawXPosMusStart&) = delete;
  TDrawXPosMusStart& operator=(const TDrawXPosMusStart&) = delete;
  // Deletes the columns, not the items.
  ~TDrawXPosMusStart() { Clear(); }

  // Into the column whose ColumnPosition equals the item's exactly, else into
  // a new column; null is ignored.
  void InsertItem(TDrawXPosUse* item);
  // The item leaves its column.
  static void RemoveItem(TDrawXPosUse* item);
  // Appended to the column's entries whatever its time.
  static void AppendToColumn(TDrawXPosMusItem& column, TDrawXPosUse* item);
  void ComputeWidths(double barEnd);
  void ComputeRestOffsets(double barEnd);
  // Gives the bar's columns their x from x on; the x after the last one.
  int PlaceColumns(double barEnd, int x);
  // Deletes the bar's columns; an item of a later time that joined one of
  // them goes into a column of its own time.
  void DeleteColumns(double barEnd);
  static bool IsOfBar(const TDrawXPosMusItem& column, double barEnd) { return column.BasePosition < barEnd; }
  bool IsEmpty() const { return First == nullptr; }
  // Deletes every column; the items stand in none.
  void Clear();

  TDrawXPosMusItem* First = nullptr;
};
