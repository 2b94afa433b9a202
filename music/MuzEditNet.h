// The last guard of an edit of one staff of a single part: opened before the
// edit changes anything, it keeps what the staff held; afterwards it finds
// out whether the staff is still whole (FindEditFault: the music file's
// rules, the time groups, the tuplets and the voices), and where the edit
// broke a staff that was whole it puts everything back as it was. Symbols
// the edit deletes meanwhile are kept aside, so that exactly the symbols the
// staff had come back.
#pragma once

#include <string>
#include <vector>

#include "music/MuzSymbolState.h"

class TMuzData;
class TNoteStave;
class TSinglePartMuz;
class TStaveSymbol;

class TMuzEditNet {
 public:
  // A net opened while another one is open leaves the judging to that one.
  TMuzEditNet(TMuzData& data, TSinglePartMuz* part, TNoteStave* staff);
  TMuzEditNet(const TMuzEditNet&) = delete;
  TMuzEditNet& operator=(const TMuzEditNet&) = delete;
  // The symbols the edit deleted go now (unless Restore took them back).
  ~TMuzEditNet();

  // The staff after the edit is whole, or was broken already before it (the
  // net cannot tell what the edit did then); else false with the reason.
  bool Holds(std::string* reason = nullptr) const;
  // The symbols of the part that the edit made; Restore deletes them, so
  // whoever holds one lets go of it first.
  std::vector<TStaveSymbol*> NewSymbols() const;
  // The part's list in its old order, and every symbol of the staff with
  // what it held; the symbols the edit made are deleted.
  void Restore();

  // While this net is open: the part's deleted symbols wait here.
  bool Keeps(const TSinglePartMuz* part) const { return Outer && part == Part; }
  void Bury(TStaveSymbol* symbol) { Buried.push_back(symbol); }

 private:
  TMuzData& Data;
  TSinglePartMuz* Part;
  TNoteStave* Staff;
  bool Outer;
  bool Restored = false;
  std::vector<TStaveSymbol*> Order;   // the part's list before the edit
  std::vector<TSymbolState> Before;   // the staff's symbols before the edit
  std::vector<TStaveSymbol*> Buried;  // deleted by the edit
};
