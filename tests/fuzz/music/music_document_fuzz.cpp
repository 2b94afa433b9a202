// Fuzz target of the music document: any bytes, read as a run of editing
// operations (modes, commands, clicks, keys, change clicks, part edits, the
// selection, the hotspot, jobs starting and ending) on music that the first
// byte chooses: new music, or (an odd byte) a rich piece read from its file
// (two staves with key signatures, tuplets, a repeat, turns). Never a
// crash, a hang, a leak or a fatal assertion; after every operation the
// music holds together (list order, an opening clef per staff and part,
// pitches in range, parent links), the selection and the hotspot designate
// symbols that exist, a check-only call changes nothing, and nothing changes
// the music while a job runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/Pref.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "music/MuzBar.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzFrame.h"
#include "music/unitmuzWindow.h"
#include "tests/support/muz_builder.h"

namespace {

// Deals out the input from front to back, and every choice of the run is taken from here: which
// operation, its arguments, and the answers of Frame. One position is shared by all of them, so a
// byte read more or less in one place shifts the meaning of everything after it.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  // Past the end this gives 0 without moving, so an operation cut short still finishes with zeros
  // for its missing arguments.
  int Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  // From 0 to n - 1: a byte of 7 with n = 3 gives 1. With n of 0 or less no byte is used up.
  int Below(int n) { return n > 0 ? Next() % n : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Swallows the assertion box with all the others, unlike AbortAtAssertionSink. Here a broken rule
// ends the run through Fail.
class QuietSink : public TMessageSink {
 public:
  void ShowMessage(const std::string&, const std::string&, TMessageIcon) override {}
};

// Answers the questions and the merge dialog as the bytes say.
class Frame : public TMuzFrame {
 public:
  void ShowStatusTexts(TUnitMuz&, const TMuzStatusTexts&) override {}
  TMuzAnswer AskYesNoCancel(const std::string&, const std::string&) override {
    return static_cast<TMuzAnswer>(bytes->Below(3));
  }
  bool ChooseMerge(TUnitMuz&, TSinglePartMuz*, TSinglePartMuz*, TMuzMergeChoice& choice) override {
    // Both bytes are read whatever the answer, so a refused merge uses up as much input as an
    // accepted one.
    choice.BarChoice = bytes->Below(2);
    return bytes->Below(2) == 1;
  }
  static void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
  // Borrowed from the entry function, which must set it before the frame is installed; the answers
  // above read through it unchecked.
  Bytes* bytes = nullptr;
};

void Fail(const char* what) { Frame::Fail(what); }

// Every clickable symbol of the music: stave symbols and bars of every single
// part, and the markers of every repeat.
std::vector<TXTouchMuzSymbol*> AllSymbols(TUnitMuz& doc) {
  std::vector<TXTouchMuzSymbol*> all;
  // Several single parts may lie inside the same repeat, and each of them meets it on its way up.
  // The set keeps its two markers from being listed more than once.
  std::set<TLoopPartMuz*> loops;
  for (TSinglePartMuz* part = doc.GetMuzData().GetFirstSinglePart(); part; part = part->NextSingleViaParent()) {
    all.push_back(part->GetMuzBar());
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) all.push_back(s);
    for (TPartMuz* p = part->GetParent(); p; p = p->GetParent())
      if (p->GetPartMuzKind() == partMuzLoop) loops.insert(static_cast<TLoopPartMuz*>(p));
  }
  for (TLoopPartMuz* loop : loops) {
    all.push_back(loop->GetLeftLoopSymbol());
    all.push_back(loop->GetRightLoopSymbol());
  }
  return all;
}

// The pointers hold until the next edit, which may delete or add parts, so callers gather the list
// afresh instead of keeping it.
std::vector<TSinglePartMuz*> AllParts(TUnitMuz& doc) {
  std::vector<TSinglePartMuz*> parts;
  for (TSinglePartMuz* part = doc.GetMuzData().GetFirstSinglePart(); part; part = part->NextSingleViaParent())
    parts.push_back(part);
  return parts;
}

std::vector<TNoteStave*> AllStaves(TUnitMuz& doc) {
  std::vector<TNoteStave*> staves;
  for (TNoteStave* s = doc.GetMuzData().GetStartStave(); s; s = s->GetNextStave()) staves.push_back(s);
  return staves;
}

// A text of what must stay still during a job: bar, tempo and symbols of each part, then the
// selected note group of each staff. Comparing two such texts stands in for comparing two models.
std::string Music(TUnitMuz& doc) {
  std::ostringstream out;
  for (TSinglePartMuz* part : AllParts(doc)) {
    const TMuzBar* bar = part->GetMuzBar();
    out << '[' << bar->GetBeatsPerBar() << '/' << bar->GetBeatUnit() << '/' << bar->GetUpbeatBeats() << ' '
        << part->GetTempoStart().GetValue() << ' ' << part->GetTempoEnd().GetValue() << ' '
        << DumpSymbols(part, doc.GetMuzData(), true) << ']';
  }
  for (TNoteStave* staff : AllStaves(doc)) out << ' ' << staff->GetSelectedNoteGroup();
  return out.str();
}

// Adds to Music the mode, the settings for new symbols, the selection, the hotspot and the changed
// flag. Symbols are written as addresses, so moving the selection to another symbol that looks
// alike still shows. Such texts compare only within one run of one document.
std::string State(TUnitMuz& doc) {
  std::ostringstream out;
  out << Music(doc) << doc.GetMode() << ' ' << doc.GetPendingChange() << ' ' << doc.GetNewNoteLengthKind() << ' '
      << doc.GetNewPoints() << ' ' << int{doc.GetNewNoteArtKind()} << int{doc.GetNewStaveSymbolKind()}
      << int{doc.GetNewNoteShiftKind()} << doc.GetNewClefKind() << int{doc.GetNewDrawStickKind()}
      << doc.GetChangeMultiOol() << int{doc.GetNewAccordKind()} << int{doc.GetNewAccord4Kind()}
      << doc.GetNewAccordJump() << ' ' << doc.GetSelectedSymbol() << ' ' << doc.GetSelectedInStave() << ' '
      << doc.GetHotspotSymbol() << ' ' << doc.GetSelMusTreeItem() << ' ' << doc.IsChanged();
  return out.str();
}

// Goes from the structure to what relies on it: the parent links come first because AllSymbols
// climbs them later, and the bar of each part is checked before AllSymbols lists it.
void CheckMusic(TUnitMuz& doc) {
  doc.GetMuzData().GetStartPartMuz()->CheckParentLinks(nullptr);
  const std::vector<TNoteStave*> staves = AllStaves(doc);
  for (TSinglePartMuz* part : AllParts(doc)) {
    if (!part->GetMuzBar()) Fail("a part without a bar");
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
      if (s->GetSinglePartMuz() != part) Fail("a symbol of another part");
      if (s->GetNext() && s->GetNext()->GetPrev() != s) Fail("broken links");
      if (s->GetNext() && TStaveSymbol::IsBefore(s->GetNext(), s)) Fail("out of order");
      // Written as a negated comparison so that a position that is not a number fails too; a plain
      // "< 0.0" would let it through.
      if (!(s->GetPosition() >= 0.0)) Fail("a negative position");
      if (const TMuzNote* n = AsNote(s); n && (n->GetPitch() < kMinPitch || n->GetPitch() > kMaxPitch))
        Fail("a pitch out of range");
    }
    // Every pair of part and staff needs a clef at exactly 0.0, so an operation that adds a part
    // or a staff has to supply the clefs for all the new pairs.
    for (TNoteStave* staff : staves) {
      const TClef* first = MuzBuilder::InitialClef(part, staff);
      if (!first || first->GetPosition() != 0.0) Fail("a staff without its opening clef");
    }
  }
  const std::vector<TXTouchMuzSymbol*> all = AllSymbols(doc);
  // The selection and the hotspot are looked up by address and not followed, so a pointer to a
  // deleted symbol is reported without reading its memory.
  const std::set<TXTouchMuzSymbol*> known(all.begin(), all.end());
  if (doc.GetSelectedSymbol() && !known.count(doc.GetSelectedSymbol())) Fail("a selection that is gone");
  if (doc.GetHotspotSymbol() && !known.count(doc.GetHotspotSymbol())) Fail("a hotspot that is gone");
}

// One result more than the list holds, the extra one being null, so calls are tried without a
// target too. With three entries a byte of 5 picks the second and a byte of 7 gives null. An empty
// list still uses up a byte.
template <typename T>
T* Pick(Bytes& in, const std::vector<T*>& list) {
  const int i = in.Below(static_cast<int>(list.size()) + 1);
  return i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

// With a null staff this matches just the symbols that have no staff; when there are none, the
// result is null.
TStaveSymbol* PickOnStaff(Bytes& in, TUnitMuz& doc, TNoteStave* staff) {
  std::vector<TStaveSymbol*> on;
  for (TSinglePartMuz* part : AllParts(doc))
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (s->GetNoteStave() == staff) on.push_back(s);
  return Pick(in, on);
}

// A power of two from 1 to 64: a byte of 10 gives 1 << 3, which is 8.
int Length(Bytes& in) { return 1 << in.Below(7); }

// One command; true when it ran with its check-only flag set.
bool RunCommand(Bytes& in, TUnitMuz& doc, int op, bool check) {
  // Read for every command, also those without a direction, so the arguments of each command start
  // at the same distance from its operation byte.
  const int sign = in.Below(2) ? 1 : -1;
  switch (op) {
    case 0: doc.CmdNoteLength(Length(in), check); break;
    case 1: doc.CmdRestLength(Length(in), check); break;
    case 2: doc.CmdPointAdd(check); break;
    case 3: doc.CmdPointDelete(check); break;
    case 4: doc.CmdArticulation(in.Below(6), check); break;
    case 5: doc.CmdNoteShift(in.Below(6), check); break;
    // Gives -6, 0 or 6.
    case 6: doc.CmdClef(6 * (in.Below(3) - 1), check); break;
    case 7: doc.CmdTuplet(in.Below(7), check); break;
    case 8: doc.CmdAccord(in.Below(4), check); break;
    case 9: doc.CmdAccord4(in.Below(3), check); break;
    case 10: doc.CmdAccordJump(sign, check); break;
    case 11: doc.CmdStem(in.Below(3), check); break;
    case 12: doc.CmdDelete(check); break;
    case 13: doc.CmdMoveStep(sign, check); break;
    case 14: doc.CmdMoveOctave(sign, check); break;
    case 15: doc.CmdMovePlace(1 + in.Below(2), check); break;
    case 16: doc.CmdNoteGroupStep(check, in.Below(2)); break;
    case 17: doc.CmdPlayNote(check); break;
    case 18: doc.CmdSelectUpDown(sign, check); break;
    case 19: doc.CmdSelectPrevNext(sign, check); break;
    case 20: {
      // The four symbols are picked independently: they may be null, the same one, or in the wrong
      // order, and AddSymbolAt has to cope. Separate statements fix the order in which the bytes
      // are read.
      TNoteStave* staff = Pick(in, AllStaves(doc));
      TStaveSymbol* note = PickOnStaff(in, doc, staff);
      TStaveSymbol* rest = PickOnStaff(in, doc, staff);
      TStaveSymbol* before = PickOnStaff(in, doc, staff);
      TStaveSymbol* after = PickOnStaff(in, doc, staff);
      doc.AddSymbolAt(staff, AsNote(note), AsRest(rest), before, after, in.Below(30) - 15, check);
      break;
    }
    case 21: {
      const std::vector<TXTouchMuzSymbol*> all = AllSymbols(doc);
      doc.ApplyPendingChange(Pick(in, all), in.Below(20) - 10, check);
      break;
    }
    case 22: {
      TNoteGroupComboState combo;
      // The box starts with an entry that has no group, so filling it is tried on a box already in
      // use. If it holds entries afterwards, one of them must be chosen.
      combo.Items.push_back({"x", nullptr});
      doc.FillToolbarNoteGroups(combo);
      if (!combo.Items.empty() && combo.ItemIndex < 0) Fail("a box without its group");
      std::vector<TNoteGroup*> groups;
      for (TNoteStave* staff : AllStaves(doc))
        for (TNoteGroup* g = staff->GetStartNoteGroup(); g; g = g->GetNext()) groups.push_back(g);
      doc.SetNoteGroupFromCombo(Pick(in, groups), check);
      break;
    }
    // The caller takes the number modulo 23, which keeps it within the cases; a new case needs
    // that divisor raised as well. The result says that a command ran, whatever check was.
    default: return false;
  }
  return true;
}

void RunOther(Bytes& in, TUnitMuz& doc, int op) {
  switch (op) {
    case 0: doc.SetModeAdd(); break;
    case 1: doc.SetModeSelect(); break;
    case 2: doc.SetModeChange(); break;
    case 3: doc.SetModeSplit(); break;
    case 4: doc.KeyAddNote(1 + in.Below(3), in.Below(21) - 7); break;
    case 5: doc.KeyAddRest(1 + in.Below(3)); break;
    case 6: doc.KeyAddClef(1 + in.Below(3), 6 * (in.Below(3) - 1)); break;
    case 7: doc.KeyLonger(); break;
    case 8: doc.KeyShorter(); break;
    case 9: doc.KeySetLength(Length(in)); break;
    case 10: doc.KeyMakeNote(); break;
    case 11: doc.KeyMakeRest(); break;
    case 12: doc.KeyArticulationLonger(); break;
    case 13: doc.KeyArticulationShorter(); break;
    case 14: doc.KeyClefUp(); break;
    case 15: doc.KeyClefDown(); break;
    case 16: doc.SelectFirstInStave(); break;
    case 17: doc.SelectLastInStave(); break;
    case 18: doc.SelectInPrevStave(); break;
    case 19: doc.SelectInNextStave(); break;
    case 20: doc.SelectInFirstStave(); break;
    case 21: doc.SelectInLastStave(); break;
    case 22: doc.SelectSymbol(Pick(in, AllSymbols(doc))); break;
    case 23: doc.SetHotspotSymbol(Pick(in, AllSymbols(doc))); break;
    case 24: {
      TSinglePartMuz* part = Pick(in, AllParts(doc));
      // Aims the cut at the edges of the part: at its first or last symbol, or 0.125 or 0.25 after
      // it. Without a symbol the cut is at 0.5, and a null part is passed on as it is.
      TStaveSymbol* at = part ? Pick(in, std::vector<TStaveSymbol*>{part->GetFirstSymbol(), part->GetLastSymbol()})
                              : nullptr;
      doc.SplitSinglePart(at ? at->GetPosition() + in.Below(3) * 0.125 : 0.5, part);
      break;
    }
    case 25: {
      TSinglePartMuz* part = Pick(in, AllParts(doc));
      TPartMuz* target = part;
      // Climbs up to two levels, and may end at the topmost part, which has no parent.
      for (int up = in.Below(3); target && up > 0 && target->GetParent(); --up) target = target->GetParent();
      doc.InsertSinglePart(target, in.Below(2));
      break;
    }
    case 26: {
      TPartMuz* part = Pick(in, AllParts(doc));
      for (int up = in.Below(3); part && up > 0 && part->GetParent(); --up) part = part->GetParent();
      doc.WrapPart(part, in.Below(5));
      break;
    }
    case 27: {
      TSinglePartMuz* part = Pick(in, AllParts(doc));
      doc.MergeSingleParts(part, part ? part->NextSingleViaParent() : nullptr);
      break;
    }
    case 28:
      // Adds a staff only while there are fewer than four, which bounds the work of State and
      // CheckMusic, since both visit every staff after each step.
      if (AllStaves(doc).size() < 4) doc.GetMuzData().AddDefaultStaff(Pick(in, AllStaves(doc)), &doc);
      break;
    case 29:
      if (TNoteStave* staff = Pick(in, AllStaves(doc)))
        staff->InsertNoteGroupAfter(staff->LastNoteGroup(), new TNoteGroup(staff));
      break;
    case 30:
      if (TSinglePartMuz* part = Pick(in, AllParts(doc))) part->SetEnablePlayAndDraw(in.Below(2), &doc);
      break;
    case 31:
      // Switches between a job running and none. The entry function lets this operation through
      // during a job, so that a job can also end.
      RuntimeEngine().SetState(RuntimeEngine().IsWaiting() ? engineIdle : engineRunning);
      break;
    default: {
      // The part commands of the parts dialog, on a single part or a part above it.
      TPartMuz* part = Pick(in, AllParts(doc));
      // Unlike the climbs above, this one stops below the topmost part: it moves up only if the
      // parent has a parent itself.
      for (int up = in.Below(3); part && up > 0 && part->GetParent() && part->GetParent()->GetParent(); --up)
        part = part->GetParent();
      if (!part) break;
      const bool forward = in.Below(2) != 0;
      // Null when the nearest enclosing part is a repeat, or when there is none; the two turn
      // commands then do nothing.
      auto* turns = dynamic_cast<TSelectPartMuz*>(part->GetNearestLoopOrSelect());
      switch (op) {
        case 32:
          if (turns) doc.AddTurn(turns);
          break;
        case 33: doc.UnwrapPart(part); break;
        case 34:
          if (auto* single = dynamic_cast<TSinglePartMuz*>(part)) doc.DeleteSinglePart(single);
          break;
        case 35: doc.MovePartAlong(part, forward); break;
        case 36: doc.MovePartInto(part, forward); break;
        case 37: doc.MovePartOut(part, forward); break;
        case 38:
          // Deletes the second item, and only if there is one, so the first item is left in place.
          if (turns && turns->GetSelectPartItems()->GetNext())
            doc.DeleteTurnItem(static_cast<TCountSelectPartItem*>(turns->GetSelectPartItems()->GetNext()));
          break;
        default: doc.SetPartEnabled(part, forward); break;
      }
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static because the message sink stays installed after this function returns.
  static QuietSink sink;
  SetMessageSink(&sink);
  Bytes in(data, size);
  Frame frame;
  frame.bytes = &in;
  // The frame lives on this stack, so the previous one must be put back before returning.
  TMuzFrame* previous = SetMuzFrame(&frame);
  RuntimeEngine().SetState(engineIdle);
  {
    // Declared before the document, which is given its address, so it is destroyed after it. The
    // inner block ends the document while the frame that answers its questions is still installed.
    TPrefMusic pref;
    TUnitMuz doc("Music 1", "", &pref);
    // An empty input reads as 0: new music is made and no step runs.
    if (in.Next() % 2 == 1) {
      doc.FileName = BRUMAPHON_FUZZ_RICH_MUSIC;
      TMDIChildMuzInitProps props;
      std::string error;
      if (!doc.LoadFromFile(error, props)) Fail("the rich piece does not read");
    } else {
      doc.InitNew();
    }
    // A short run keeps each input quick; long runs come from many inputs.
    for (int steps = 0; steps < 400 && !in.Empty(); ++steps) {
      const int op = in.Next();
      const std::string before = State(doc);
      const std::string music = Music(doc);
      // Taken before the operation, since the operation itself may start or end a job.
      const bool busy = RuntimeEngine().IsWaiting();
      if (op < 128) {
        // The lowest bit is the check-only flag and the rest picks the command: 47 is check-only
        // with 23 % 23 = 0, a note length.
        const bool check = (op & 1) != 0;
        // RunCommand has to stand first in the condition, or commands without the flag would not
        // run at all.
        if (RunCommand(in, doc, (op >> 1) % 23, check) && check && State(doc) != before)
          Fail("a check-only call changed the document");
      } else if (!busy || (op - 128) % 40 < 28 || (op - 128) % 40 >= 31) {
        // The staves and parts dialogs that add staves, groups and switch
        // parts off keep still while a job runs; they are not run then (the
        // part commands refuse by themselves).
        RunOther(in, doc, (op - 128) % 40);
      }
      // Judged only if the job ran both before and after the step. Music is compared and not
      // State, because the mode and the selection may change during a job.
      if (busy && RuntimeEngine().IsWaiting() && Music(doc) != music) Fail("the music changed during a job");
      CheckMusic(doc);
    }
  }
  // The engine is shared by all inputs, so a job left running here must not reach whatever runs
  // next.
  RuntimeEngine().SetState(engineIdle);
  SetMuzFrame(previous);
  return 0;
}
