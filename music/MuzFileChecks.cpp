#include "music/MuzFileChecks.h"

#include <set>
#include <vector>

#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzPartRules.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"

namespace {

bool Found(std::string& reason, const TNoteStave* staff, std::size_t part, const std::string& what) {
  reason = "In the staff \"" + staff->GetName() + "\" of music part " + std::to_string(part + 1) + ": " + what;
  return true;
}

// The reader's refusals of one symbol: its position and a shape of note or rest.
bool SymbolFault(const TStaveSymbol* symbol, std::string& reason) {
  if (!CheckPosition(symbol->GetPosition(), reason)) return true;
  const TStaveTimeSymbol* t = AsTimeSymbol(symbol);
  if (!t) return false;
  if (t->GetPoints() > MaxPoints(t->GetNoteLengthKind())) {
    reason = "A length of " + std::to_string(t->GetNoteLengthKind()) + " takes at most " +
             std::to_string(MaxPoints(t->GetNoteLengthKind())) + " dots.";
    return true;
  }
  return !CheckTimeSymbolShape(t->GetNoteLengthKind(), t->GetPoints(), t->GetMultiOol(), t->GetPosInOol(), reason);
}

// The staff's fault as the reader finds it. Silent time the reader fills
// with rests is tried on a copy of the part, so the music stays as it is.
bool StaffFault(TSinglePartMuz* part, TNoteStave* staff, TStaffFault& fault) {
  if (!FindStaffFault(part, staff, fault)) return false;
  const TMuzBar* bar = part->GetMuzBar();
  if (!fault.Silence || !bar) return true;
  TSinglePartMuz copy(part->GetMuzData(), part->GetTempoStart(), part->GetTempoEnd());
  new TMuzBar(&copy, bar->GetBeatUnit(), bar->GetBeatsPerBar(), bar->GetUpbeatBeats());
  part->CopySymbolsFrom(0.0, &copy, 0.0, false);
  const bool found = MendAndFindStaffFault(&copy, staff, fault);
  fault.Symbol = nullptr;  // it went with the copy
  return found;
}

}  // namespace

bool FindUnreadableMusic(TMuzData& data, std::string& reason) {
  if (FindUnreadablePartTree(*data.GetStartPartMuz(), reason)) return true;
  const std::vector<TSinglePartMuz*> parts = data.SinglePartsInPlayOrder();
  for (std::size_t k = 0; k < parts.size(); ++k) {
    std::set<const TNoteStave*> opened;  // the staves whose first clef came
    for (const TStaveSymbol* s = parts[k]->GetFirstSymbol(); s; s = s->GetNext()) {
      std::string what;
      if (SymbolFault(s, what)) return Found(reason, s->GetNoteStave(), k, what);
      if (s->IsClef() && opened.insert(s->GetNoteStave()).second && s->GetPosition() != 0.0)
        return Found(reason, s->GetNoteStave(), k, "The first clef of a music part stands at 0.");
    }
    for (TNoteStave* staff = data.GetStartStave(); staff; staff = staff->GetNextStave()) {
      TStaffFault fault;
      if (StaffFault(parts[k], staff, fault)) return Found(reason, staff, k, fault.Reason);
    }
  }
  return false;
}
