// The last guard of an edit of one staff of a single part. Opened before
// the edit changes anything, it keeps, for every symbol of the part that
// the edit touches (changes, moves, links in or out), what the symbol held
// and where it stood in the list; symbols the edit deletes wait beside it.
// Afterwards it finds out whether the staff is still whole (FindEditFault:
// the music file's rules, the time groups, the tuplets and the voices)
// where the edit changed it, and whether its end still lies where a music
// file takes it; where the edit broke a staff that was whole there it puts
// everything back exactly as it was. What it keeps grows
// with what the edit touched, not with the music.
#pragma once

#include <cstdint>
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

  // The staff after the edit is whole where the edit changed it, or was
  // broken there already before it (the net cannot tell what the edit did
  // then), and ends where a music file takes it, or ended beyond before;
  // else false with the reason.
  bool Holds(std::string* reason = nullptr) const;
  // The symbols of the part that the edit made; Restore deletes them, so
  // whoever holds one lets go of it first.
  std::vector<TStaveSymbol*> NewSymbols() const;
  // Every symbol the edit touched holds what it held and stands where it
  // stood; the symbols the edit made are deleted.
  void Restore();

  // What the part and the symbols tell the net while it is open.
  bool Keeps(const TSinglePartMuz* part) const { return Outer && !Restoring && part == Part; }
  void Touch(TStaveSymbol* symbol, bool values);
  void Bury(TStaveSymbol* symbol) { Buried.push_back(symbol); }

  // A symbol the edit touched: what it held, and after which symbol that the
  // edit had not touched yet it stood (null: at the head), the first time.
  // Of a symbol that only moved the Position is all that is kept.
  struct TTouch {
    TStaveSymbol* Symbol = nullptr;
    bool Made = false;    // the edit made it
    bool Values = false;  // more than its Position changed: Old holds all
    double OldPosition = 0.0;
    TSymbolState Old;
    TStaveSymbol* After = nullptr;
  };

 private:
  bool IsTouched(const TStaveSymbol* symbol) const;
  // The staff's last symbol lies where a music file takes it, or the staff
  // ended beyond that before the edit.
  bool EndHolds(std::string* reason) const;
  // Whether the edit only moved the touched symbol, by dt (not 0).
  static bool MovedBy(const TTouch& touch, double dt);
  // What the symbol held before the edit.
  TSymbolState OldState(const TTouch& touch) const;
  bool InList(const TStaveSymbol* symbol) const;
  // The staff's states from lo to hi (each Position whole), as they are now
  // and as they were before the edit.
  void StatesNow(double lo, double hi, TStaveSymbol* near, std::vector<TSymbolState>& states) const;
  void StatesBefore(double lo, double hi, const std::vector<TSymbolState>& now,
                    std::vector<TSymbolState>& states) const;
  // Whether the staff beyond hi moved as one: every symbol of the staff
  // there was moved by the same time and changed nothing else.
  bool MovedAsOne(double hi, double dt) const;

  TMuzData& Data;
  TSinglePartMuz* Part;
  TNoteStave* Staff;
  bool Outer;
  bool Restoring = false;
  bool Restored = false;
  std::uint32_t Stamp = 0;
  std::vector<TTouch>& Touches;       // in the order the edit touched them
  std::vector<TStaveSymbol*> Buried;  // deleted by the edit
};
