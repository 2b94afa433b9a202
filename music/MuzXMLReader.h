// The state of one read of a music file (MuzXMLLoad.cpp reads the root and
// the parts, MuzXMLLoadStave.cpp the staves with their symbols). The reader
// walks a tree its grammar has validated; what the grammar lets through but
// the music cannot hold is refused at the element with a message.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Values/ValuesAlg.h"
#include "music/MuzPartRules.h"
#include "music/MuzPartStack.h"

class TCountSelectPartItem;
class TMusTreeItem;
class TMuzData;
class TNoteGroup;
class TNoteStave;
class TPartMuz;
class TSelectPartMuz;
class TSinglePartMuz;
class TStaveSymbol;
class TUnitMuz;
class TXMLItem;
struct TMDIChildMuzInitProps;

class TMuzReader {
 public:
  TMuzReader(TUnitMuz& document, std::string& error, std::int32_t& line, std::int32_t& column);
  bool ReadRoot(TXMLItem* root, TMDIChildMuzInitProps& initProps);

 private:
  // ---- Parts (MuzXMLLoad.cpp) ----
  bool ReadPart(TXMLItem* element);
  bool ReadSinglePart(TXMLItem* element);
  bool ReadConcatPart(TXMLItem* element);
  bool ReadLoopPart(TXMLItem* element);
  bool ReadSelectPart(TXMLItem* element);
  bool ReadTurn(TXMLItem* element, TSelectPartMuz& part);
  // The optional tempo factors at item, under the field names prefix + "TempoStart" and "TempoEnd".
  bool ReadTempoFactors(TXMLItem*& item, const std::string& prefix, unitValue& start, unitValue& end);
  // The "NoteGroupPart" elements from item on, then the "PartNode" after them.
  bool ReadPartTail(TXMLItem* item, TPartMuz& part);
  bool ReadPartNode(TXMLItem* node, TMusTreeItem& item, TPartMuz* part);
  bool ReadNoteGroupPart(TXMLItem* element, int index, TPartMuz& part);
  bool ReadNoteGroupTurn(TXMLItem* element, int index, TCountSelectPartItem& turn);
  // Takes the last part from the stack; null when there is none.
  TPartMuz* PopPart(TPartShape& shape);
  // Pushes the part; false (and the part still pushed) when it nests too
  // deep or plays too often.
  bool PushPart(TXMLItem* element, TPartMuz* part, TPartShape shape);

  // ---- Staves (MuzXMLLoadStave.cpp) ----
  bool ReadStave(TXMLItem* element, TNoteStave*& previous);
  bool ReadKeyPart(TXMLItem* element, TNoteStave* staff, TSinglePartMuz* part);
  // Each symbol is put in its part's list by a search from the symbol read
  // before (previous), which it then becomes: a file lists a staff's
  // symbols in their order.
  // The Keys of a Key Part are numbered per Position in file order
  // (keysAt counts them); the first of the Key Part stands at 0.
  bool ReadKey(TXMLItem* element, TNoteStave* staff, TSinglePartMuz* part, bool first,
               std::map<double, int>& keysAt, TStaveSymbol*& previous);
  bool ReadSilence(TXMLItem* element, TNoteStave* staff, TSinglePartMuz* part, TStaveSymbol*& previous);
  bool ReadNoteGroup(TXMLItem* element, TNoteStave* staff, TNoteGroup*& previous);
  bool ReadNote(TXMLItem* element, TNoteGroup* group, TSinglePartMuz* part, int groupStick, TStaveSymbol*& previous);
  bool ReadPosition(TXMLItem*& item, const char* fieldName, double& position);
  // After its note groups: the staff of every single part gets rests where
  // nothing sounds between its time groups, and must then be well formed
  // (MuzStaffChecks.h); a fault is refused at the note or rest it shows in.
  bool MendAndCheckStaff(TXMLItem* element, TNoteStave* staff);
  // What makes the length of a note or rest, with the elements it came from.
  struct TTimeShape {
    TXMLItem* length = nullptr;
    TXMLItem* points = nullptr;
    TXMLItem* tuplet = nullptr;
    TXMLItem* member = nullptr;
    int lengthKind = 0;
    int dots = 0;
    int multiOol = 1;
    int posInOol = 0;
  };
  // "Length" and "Points" of a note or rest (what: "Note" or "Silence").
  bool ReadLength(TXMLItem*& item, const char* lengthField, const char* pointsField, TTimeShape& shape);
  // The tuplet marker and "PosInOol".
  bool ReadTuplet(TXMLItem*& item, TTimeShape& shape);
  // The shape must be one the music holds (memberField: "PosInSil" or "PosInNote").
  bool CheckTimeShape(const TTimeShape& shape, const char* what, const char* memberField);

  // ---- Elements ----
  // Fails with the text at the element (at the last element read when null).
  bool Fail(TXMLItem* at, const std::string& text);
  bool FailIn(TXMLItem* at, const std::string& fieldName, const std::string& reason);
  // The element's text parsed into the value as prepared, under the field name.
  bool Parse(TXMLItem* element, unitValue& value, const std::string& fieldName);
  bool Integer(TXMLItem* element, const std::string& fieldName, int& number, TValueDomain domain = VDAllValues);
  // The element the grammar demands at item; item moves past it.
  bool Expect(TXMLItem*& item, const char* name, TXMLItem*& element);
  // The element at item when it has the name (item moves past it), else null.
  TXMLItem* Optional(TXMLItem*& item, const char* name);
  void Mark(TXMLItem* element);

  TUnitMuz& document;
  TMuzData& data;
  bool v91 = false;
  std::unique_ptr<TPartMuzStackItem> stack;
  std::vector<TPartShape> shapes;  // of each part on the stack
  std::vector<TSinglePartMuz*> singleParts;
  // The element each note and rest of the staff being read came from, in
  // the order read (asked only of a fault).
  std::vector<std::pair<const TStaveSymbol*, TXMLItem*>> elements;
  std::string& error;
  std::int32_t& line;
  std::int32_t& column;
};
