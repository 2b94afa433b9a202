// The writer of music files: the root and the staves here, each part and
// turn item writing its own elements.
#include "music/MuzXMLSave.h"

#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/unitColor.h"
#include "music/MuzBar.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/MuzXMLNames.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

namespace {

// The elements go into the memory of the tree they are added to.
void AddText(TXMLComplexElement* parent, const char* name, const std::string& text) {
  parent->Add(parent->NewText(name, text));
}
// A marker is an element without content: its presence is the whole message, so a state that is
// off or default is told by leaving it out.
void AddMarker(TXMLComplexElement* parent, const char* name) { parent->Add(parent->NewComplex(name)); }
void AddMarkerIf(TXMLComplexElement* parent, const char* name, bool condition) {
  if (condition) AddMarker(parent, name);
}
void AddValue(TXMLComplexElement* parent, const char* name, const unitValue& value) {
  AddText(parent, name, value.StoredText());
}
void AddInteger(TXMLComplexElement* parent, const char* name, double number) {
  AddValue(parent, name, unitValue(GHDInteger, number, EHNone));
}
// An empty name is left out: the reader takes a missing name as empty.
void AddName(TXMLComplexElement* parent, const char* name, const std::string& text) {
  if (!text.empty()) AddText(parent, name, text);
}
// Whether the factor's stored text reads back as 1.0: a factor an edit left a
// hair below or above 1.0 is stored as "100 %" and read back as 1.0, so it is
// left out like 1.0 itself, and the music saved again gives the same file.
bool StoredAsOne(const unitValue& factor, const char* name) {
  if (factor.GetValue() == 1.0) return true;
  // The parse works on a copy, which starts out with the factor's own kind and unit and leaves the
  // caller's value alone.
  unitValue back(factor);
  std::string error;
  // A text that fails to parse counts as not 1.0, so such a factor is written rather than dropped;
  // the error text goes nowhere.
  return back.FromText(factor.StoredText(), name, error) && back.GetValue() == 1.0;
}
// Tempo factors are left out at 1.0 in any unit.
void AddTempoFactor(TXMLComplexElement* parent, const char* name, const unitValue& factor) {
  if (!StoredAsOne(factor, name)) AddValue(parent, name, factor);
}
// Volume factors are left out only at 1.0 in percent, what a group without an entry has.
void AddVolumeFactor(TXMLComplexElement* parent, const char* name, const unitValue& factor) {
  // The unit counts here: 1.0 held as a percentage is left out, while 1.0 in another unit is
  // written, so that the file keeps the unit.
  if (!(factor.GetUnit() == EHPerc && StoredAsOne(factor, name))) AddValue(parent, name, factor);
}
// The new element is already linked into its parent when it is returned, so the order of these
// calls is the order of the elements in the file.
TXMLComplexElement* AddComplex(TXMLComplexElement* parent, const char* name) {
  TXMLComplexElement* element = parent->NewComplex(name);
  parent->Add(element);
  return element;
}

// The stored texts of the numbers a save writes of its symbols, each made
// once a save: a music file writes the same positions, lengths and pitches
// over and over, and the text of a number is the same every time.
class TNumberTexts {
 public:
  // The reference stays valid while more numbers are added, since an unordered_map does not move
  // its elements when it grows. It ends with this object.
  const std::string& Position(double position) {
    // Keying by the bits means that only identical doubles share a text: 0.0 and -0.0 compare
    // equal as numbers but get an entry each.
    return TextOf(positions, std::bit_cast<std::uint64_t>(position),
                  [position] { return unitValue(GHDFactor, position, EHNone, VDPositive); });
  }
  const std::string& Integer(int number) {
    return TextOf(integers, number, [number] { return unitValue(GHDInteger, number, EHNone); });
  }

 private:
  template <class Key, class Make>
  static const std::string& TextOf(std::unordered_map<Key, std::string>& texts, Key key, Make make) {
    // One lookup does both jobs: a new key gets an empty string and made is true, so the text is
    // filled in just below; a known key skips make altogether.
    auto [at, made] = texts.try_emplace(key);
    if (made) at->second = make().StoredText();
    return at->second;
  }
  std::unordered_map<std::uint64_t, std::string> positions;  // by the bits of the double
  std::unordered_map<int, std::string> integers;
};

// One "NoteGroupPart" per note group of the music, also an empty one.
void AddNoteGroupParts(TXMLComplexElement* element, const TPartMuz& part) {
  // An entry does not name its group. Its place in NoteGroupsInOrder is all that ties the two
  // together, which is why a group with nothing to say still gets its empty entry.
  for (TNoteGroup* group : part.GetMuzData()->NoteGroupsInOrder()) {
    TXMLComplexElement* entry = AddComplex(element, "NoteGroupPart");
    AddVolumeFactor(entry, "InputVolumeFactorStart", part.GetInputVolumeFactorStart(group));
    AddVolumeFactor(entry, "InputVolumeFactorEnd", part.GetInputVolumeFactorEnd(group));
    AddVolumeFactor(entry, "OutputVolumeFactorStart", part.GetOutputVolumeFactorStart(group));
    AddVolumeFactor(entry, "OutputVolumeFactorEnd", part.GetOutputVolumeFactorEnd(group));
  }
}

void AddPosition(TXMLComplexElement* parent, double position, TNumberTexts& texts) {
  AddText(parent, "Position", texts.Position(position));
}
void AddInteger(TXMLComplexElement* parent, const char* name, int number, TNumberTexts& texts) {
  AddText(parent, name, texts.Integer(number));
}

// Length, dots and tuplet of a note or rest; Height stands between the dots
// and the tuplet of a note, so the caller adds what lies between.
void AddLengthAndPoints(TXMLComplexElement* element, const TStaveTimeSymbol& symbol, TNumberTexts& texts) {
  AddInteger(element, "Length", symbol.GetNoteLengthKind(), texts);
  // No "Points" element stands for zero dots; a note with two dots gets "Length" and then "Points"
  // with 2.
  if (symbol.GetPoints() > 0) AddInteger(element, "Points", symbol.GetPoints(), texts);
}
void AddTuplet(TXMLComplexElement* element, const TStaveTimeSymbol& symbol, TNumberTexts& texts) {
  const int multiOol = symbol.GetMultiOol();
  // The test keeps the index within the table and skips its two empty names: 3 gives "Triool",
  // while 1, a note outside a tuplet, gives no marker.
  if (multiOol >= 2 && multiOol <= 5) AddMarker(element, muzTupletNames[multiOol]);
  // The first member of a tuplet has position 0 and gets no element, so the three members of a
  // triplet write nothing, 1 and 2.
  if (symbol.GetPosInOol() > 0) AddInteger(element, "PosInOol", symbol.GetPosInOol(), texts);
}

void AddKey(TXMLComplexElement* keyPart, const TClef& clef, bool selected, TNumberTexts& texts) {
  TXMLComplexElement* key = AddComplex(keyPart, "Key");
  AddPosition(key, clef.GetPosition(), texts);
  // Every kind other than C and F is written as "G".
  AddText(key, "KeyKind", clef.GetClefKind() == clefKindC ? "C" : clef.GetClefKind() == clefKindF ? "F" : "G");
  if (clef.GetAddOctaves() != 0) AddInteger(key, "OctavesUp", clef.GetAddOctaves(), texts);
  AddMarkerIf(key, "Selected", selected);
  // The shifts are written by rising height, 0 to 6, and only where there is a cross or a mol. A
  // height without a "KeyNoteShift" is a plain one, so a clef without shifts adds nothing here.
  for (int height = 0; height < 7; ++height) {
    const NoteShiftKind kind = clef.GetKeyNoteShift(height);
    if (kind != noteShiftKruis && kind != noteShiftMol) continue;
    TXMLComplexElement* shift = AddComplex(key, "KeyNoteShift");
    AddMarker(shift, kind == noteShiftKruis ? "ShiftCross" : "ShiftMol");
    AddInteger(shift, "Height", height, texts);
  }
}

// A rest has no height, so the two halves of its time shape follow each other directly, unlike
// those of a note.
void AddSilence(TXMLComplexElement* keyPart, const TRest& rest, bool selected, TNumberTexts& texts) {
  TXMLComplexElement* silence = AddComplex(keyPart, "Silence");
  AddPosition(silence, rest.GetPosition(), texts);
  AddLengthAndPoints(silence, rest, texts);
  AddTuplet(silence, rest, texts);
  AddMarkerIf(silence, "Selected", selected);
}

// The order of the calls is part of the file format: the reader walks forward through the
// elements, expecting each at its place. A new element therefore has to be put in the same place
// here, in the reader and in the grammar.
void AddNote(TXMLComplexElement* notePart, const TMuzNote& note, bool selected, TNumberTexts& texts) {
  TXMLComplexElement* element = AddComplex(notePart, "Note");
  AddPosition(element, note.GetPosition(), texts);
  AddLengthAndPoints(element, note, texts);
  AddInteger(element, "Height", note.GetPitch(), texts);
  const NoteShiftKind shift = note.GetNoteShift();
  // A normal shift is told by the absence of a marker, although the table has a name for it; the
  // upper bound keeps other values from indexing past the table.
  if (shift <= noteShiftDoubleMol && shift != noteShiftNormal) AddMarker(element, muzNoteShiftNames[shift]);
  AddTuplet(element, note, texts);
  const NoteArtKind art = note.GetNoteArt();
  // Normal articulation gets no marker either: the range starts at staccato.
  if (art >= noteArtStaccato && art <= noteArtLegato) AddMarker(element, muzNoteArtNames[art]);
  if (note.GetDrawStick() <= drawStickDown) AddMarker(element, muzStickNames[note.GetDrawStick()]);
  const AccordKind accord = note.GetAccord();
  // The three accord elements go together: a note without an accord writes none of them, and one
  // with an accord writes all three, even when the shift count is 0.
  if (accord >= accordNormal && accord <= accordMajeur) {
    AddMarker(element, muzAccordNames[accord]);
    const int accord4 = note.GetAccord4Kind();
    // A value outside 0..2 falls back to "AccordExtraNone", so the index stays within the table.
    AddMarker(element, muzAccord4Names[accord4 >= 0 && accord4 <= 2 ? accord4 : 0]);
    AddInteger(element, "AccordShiftCount", note.GetAccordShiftCount(), texts);
  }
  AddMarkerIf(element, "Selected", selected);
}

// Makes the staff's element with its own properties but does not link it to root; AddStave does
// that before it adds the parts and groups below it.
TXMLComplexElement* StaveElement(TXMLComplexElement* root, const TNoteStave& staff, bool dialogStave) {
  TXMLComplexElement* element = root->NewComplex("Stave");
  AddName(element, "Name", staff.GetStoredName());
  AddValue(element, "RoomUp", staff.GetRoomUp());
  AddValue(element, "RoomDown", staff.GetRoomDown());
  // A value past groupFlagsAll is written as entry 0, "NoGroups", because this element is written
  // for every staff and needs some valid text.
  AddText(element, "GroupFlags", muzGroupFlagsNames[staff.GetGroupFlags() <= groupFlagsAll ? staff.GetGroupFlags() : 0]);
  AddMarkerIf(element, "Selected", dialogStave);
  AddMarkerIf(element, "EnablePlayAndDraw", staff.GetEnablePlayAndDraw() != 0);
  AddInteger(element, "PitchShift", staff.GetPitchShift());
  AddMarkerIf(element, "ExtraLines", staff.GetExtraLines() != 0);
  AddText(element, "ForegroundColor", HexOfColor(static_cast<TColor>(staff.GetForegroundColor())));
  AddText(element, "BackgroundColor", HexOfColor(static_cast<TColor>(staff.GetBackgroundColor())));
  // A factory without a name reads back as none.
  if (staff.GetUseFactory()) AddName(element, "SoundFactory", staff.GetSoundFactory());
  return element;
}

// Like StaveElement, this returns an element that is not yet linked; AddStave adds it to the staff
// and then fills in the notes.
TXMLComplexElement* NoteGroupElement(TXMLComplexElement* staffElement, const TNoteGroup& group, bool cursorGroup) {
  TXMLComplexElement* element = staffElement->NewComplex("NoteGroup");
  AddName(element, "Name", group.GetStoredName());
  AddText(element, "NoteColor", HexOfColor(static_cast<TColor>(group.GetNoteColor())));
  // The head is always written, so a shape out of range becomes "NoteShapeNormal"; the stem on the
  // next line is left out instead when it is neither up nor down.
  AddMarker(element, muzNoteShapeNames[group.GetNoteShape() <= noteShapeDiagonalCross ? group.GetNoteShape() : 0]);
  if (group.GetDrawStick() <= drawStickDown) AddMarker(element, muzStickNames[group.GetDrawStick()]);
  AddMarkerIf(element, "Selected", cursorGroup);
  AddMarkerIf(element, "EnablePlay", group.GetEnablePlay() != 0);
  // Here the two names are left out independently of each other, unlike in a turn, where
  // "UsePlayer" needs both.
  AddName(element, "PlayerSet", group.GetPlayerSet());
  AddName(element, "Player", group.GetPlayer());
  AddValue(element, "FreqFactor", group.GetFreqFactor());
  AddValue(element, "InputVolumeFactor", group.GetInputVolumeFactor());
  AddValue(element, "OutputVolumeFactor", group.GetOutputVolumeFactor());
  // The file has no separate marker for the use of a factory: the name stands for it, so it is
  // written only while the factory is in use.
  if (group.GetUseFactory()) AddName(element, "SoundFactory", group.GetSoundFactory());
  return element;
}

// "Stave": its own elements, one "KeyPart" per single part with its clefs
// and rests, one "NoteGroup" per group with one "NotePart" per single part.
void AddStave(TXMLComplexElement* root, const TUnitMuz& document, TNoteStave& staff,
              const std::vector<TSinglePartMuz*>& parts, TNumberTexts& texts) {
  // Selection is found by comparing addresses. With nothing selected this is null and matches no
  // symbol, since the symbols compared with it below are not null.
  const TXTouchMuzSymbol* selected = document.GetSelectedSymbol();
  TXMLComplexElement* element = StaveElement(root, staff, &staff == document.GetDialogStave());
  root->Add(element);
  // Each single part gets its "KeyPart", also when this staff has no clef or rest in it: the
  // element does not name its part, so leaving one out would shift the later ones to the wrong
  // part.
  for (TSinglePartMuz* part : parts) {
    TXMLComplexElement* keyPart = AddComplex(element, "KeyPart");
    // A part has one list for the symbols of all staves, hence the test on the staff. The list's
    // order is kept, because the reader searches for each symbol's place from the one read before
    // it.
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
      if (s->GetNoteStave() != &staff) continue;
      // Notes pass both tests unwritten; they follow below under their note group.
      if (const TClef* clef = AsClef(s)) AddKey(keyPart, *clef, clef == selected, texts);
      if (const TRest* rest = AsRest(s)) AddSilence(keyPart, *rest, rest == selected, texts);
    }
  }
  for (TNoteGroup* group = staff.GetStartNoteGroup(); group; group = group->GetNext()) {
    TXMLComplexElement* groupElement = NoteGroupElement(element, *group, group == staff.GetCursorNoteGroup());
    element->Add(groupElement);
    // The same parts in the same order as for the "KeyPart" elements, again with an empty element
    // where the group has no notes. The part's whole list is walked again for each group.
    for (TSinglePartMuz* part : parts) {
      TXMLComplexElement* notePart = AddComplex(groupElement, "NotePart");
      for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
        const TMuzNote* note = AsNote(s);
        if (note && note->GetNoteGroup() == group) AddNote(notePart, *note, note == selected, texts);
      }
    }
  }
}

}  // namespace

// Builds the tree from the top down: version and name, view, tempo and margins, then the parts,
// and last the staves. The parts come before the staves because the "KeyPart" and "NotePart"
// elements refer to single parts only by their order.
TXMLComplexElement* BuildXMLTreeOfUnitMuz(const TUnitMuz& document, bool withName) {
  const TMuzData& data = document.GetMuzData();
  auto* root = new TXMLComplexElement("UnitMuz");
  AddText(root, "Version", "10.0");
  if (withName) AddName(root, "Name", document.GetName());
  TMDIChildMuzInitProps offsets;
  // A document without a window writes the default offsets of the struct, so "View" is there in
  // either case.
  if (const TMuzWindow* window = document.GetWindow()) offsets = window->GetInitProps();
  TXMLComplexElement* view = AddComplex(root, "View");
  AddInteger(view, "Left", offsets.Left);
  AddInteger(view, "Top", offsets.Top);
  AddValue(root, "Tempo", data.GetTempo());
  // The margins of the result follow from these when the file is read.
  AddValue(root, "MarginBefore", data.GetMarginBefore());
  AddValue(root, "MarginAfter", data.GetMarginAfter());
  // Each part compares itself with the selected item and symbol passed along here, and marks its
  // own element when they match.
  data.GetStartPartMuz()->SaveXML(root, document.GetSelMusTreeItem(), document.GetSelectedSymbol());
  // One list serves all staves, so that the nth "KeyPart" or "NotePart" means the same part
  // everywhere.
  const std::vector<TSinglePartMuz*> parts = data.SinglePartsInPlayOrder();
  TNumberTexts texts;
  for (TNoteStave* staff = data.GetStartStave(); staff; staff = staff->GetNextStave())
    AddStave(root, document, *staff, parts, texts);
  return root;
}

// ---- The parts and turn items ----

void TMusTreeItem::WritePartNode(TXMLComplexElement* parent, bool expanded, bool selected,
                                 bool enablePlayAndDraw) const {
  // The node closes the element of a part or turn: the reader takes it after the entries for the
  // note groups, so callers write it last.
  TXMLComplexElement* node = AddComplex(parent, "PartNode");
  AddName(node, "PartLabel", PartLabel);
  AddMarkerIf(node, "Expanded", expanded);
  AddMarkerIf(node, "Selected", selected);
  AddMarkerIf(node, "EnablePlayAndDraw", enablePlayAndDraw);
}

// Writes only the bar, the factors and the node of the part. Its clefs, rests and notes are
// written per staff by AddStave.
void TSinglePartMuz::SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                             const TXTouchMuzSymbol* selectedSymbol) const {
  TXMLComplexElement* element = AddComplex(parent, "SingleMuzPart");
  TXMLComplexElement* bar = AddComplex(element, "Bar");
  AddInteger(bar, "Count", MuzBar->GetBeatsPerBar());
  AddInteger(bar, "Length", MuzBar->GetBeatUnit());
  // Without an upbeat the element is left out, so a missing "CountFirstBar" stands for 0.
  if (MuzBar->GetUpbeatBeats() != 0) AddInteger(bar, "CountFirstBar", MuzBar->GetUpbeatBeats());
  AddMarkerIf(bar, "Selected", selectedSymbol == MuzBar);
  AddTempoFactor(element, "TempoStart", TempoStart);
  AddTempoFactor(element, "TempoEnd", TempoEnd);
  AddNoteGroupParts(element, *this);
  WritePartNode(element, false, selMusTreeItem == this, EnablePlayAndDraw != 0);
}

// Parts are written children first and flat, as siblings under one parent, and the reader rebuilds
// the tree with a stack. Two single parts joined and then looped give "SingleMuzPart",
// "SingleMuzPart", "ConcatMuzPart", "LoopMuzPart". Swapping the first two calls would swap the
// halves of the music.
void TConcatPartMuz::SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                             const TXTouchMuzSymbol* selectedSymbol) const {
  FirstPart->SaveXML(parent, selMusTreeItem, selectedSymbol);
  SecondPart->SaveXML(parent, selMusTreeItem, selectedSymbol);
  // The join is an empty element: it has no factors, note group entries or node of its own to
  // store.
  AddComplex(parent, "ConcatMuzPart");
}

void TLoopPartMuz::SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                           const TXTouchMuzSymbol* selectedSymbol) const {
  // The child has to come before the loop's element, since the reader takes it from the stack when
  // it meets "LoopMuzPart".
  Child->SaveXML(parent, selMusTreeItem, selectedSymbol);
  TXMLComplexElement* element = AddComplex(parent, "LoopMuzPart");
  AddInteger(element, "Count", Count.GetValue());
  AddTempoFactor(element, "TempoStart", TempoStart);
  AddTempoFactor(element, "TempoEnd", TempoEnd);
  // Despite their names these two markers store the selection: they tell which of the loop's two
  // symbols was selected, and at most one fits when the symbols are distinct.
  AddMarkerIf(element, "DrawFirstLoopSymbol", selectedSymbol == LeftLoopSymbol);
  AddMarkerIf(element, "DrawLastLoopSymbol", selectedSymbol == RightLoopSymbol);
  AddNoteGroupParts(element, *this);
  WritePartNode(element, Expanded != 0, selMusTreeItem == this, EnablePlayAndDraw != 0);
}

void TSelectPartMuz::SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                             const TXTouchMuzSymbol* selectedSymbol) const {
  Child->SaveXML(parent, selMusTreeItem, selectedSymbol);
  TXMLComplexElement* element = AddComplex(parent, "SelectMuzPart");
  // The turns go inside the part's element and ahead of its tempo factors, whereas the child
  // stands before the element as a sibling.
  SelectPartItems->SaveXML(element, selMusTreeItem, *MuzData);
  AddTempoFactor(element, "TempoStart", TempoStart);
  AddTempoFactor(element, "TempoEnd", TempoEnd);
  AddNoteGroupParts(element, *this);
  WritePartNode(element, Expanded != 0, selMusTreeItem == this, EnablePlayAndDraw != 0);
}

void TStartPartMuz::SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                            const TXTouchMuzSymbol* selectedSymbol) const {
  // The start part has no element of its own; music without parts adds nothing here.
  if (Child) Child->SaveXML(parent, selMusTreeItem, selectedSymbol);
}

void TSelectPartItem::SaveXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                              const TMuzData& data) const {
  // Writes this item and those after it, so it must be called on the first of the list to store
  // all turns.
  for (const TSelectPartItem* item = this; item; item = item->Next) item->SaveItemXML(parent, selMusTreeItem, data);
}

void TCountSelectPartItem::SaveItemXML(TXMLComplexElement* parent, const TMusTreeItem* selMusTreeItem,
                                       const TMuzData& data) const {
  TXMLComplexElement* element = AddComplex(parent, "SelectMuzPartTurn");
  AddInteger(element, "Count", Count.GetValue());
  // A pitch of 0 is left out, while the count is written whatever its value.
  if (Pitch.GetValue() != 0) AddInteger(element, "Pitch", Pitch.GetValue());
  AddTempoFactor(element, "Tempo", Tempo);
  for (TNoteGroup* group : data.NoteGroupsInOrder()) {
    // As with "NoteGroupPart", every group gets an element, even an empty one, because only its
    // place tells which group it belongs to.
    TXMLComplexElement* turn = AddComplex(element, "NoteGroupTurn");
    std::string playerSet, player;
    // A player entry is written with both names or not at all.
    if (GetPlayer(group, playerSet, player) && !playerSet.empty() && !player.empty()) {
      TXMLComplexElement* use = AddComplex(turn, "UsePlayer");
      AddText(use, "PlayerSet", playerSet);
      AddText(use, "Player", player);
    }
    AddVolumeFactor(turn, "InputVolumeFactor", GetInputVolumeFactor(group));
    AddVolumeFactor(turn, "OutputVolumeFactor", GetOutputVolumeFactor(group));
  }
  // A turn's node carries at most a label and the selection; the other two markers are switched
  // off for it.
  WritePartNode(element, false, selMusTreeItem == this, false);
}
