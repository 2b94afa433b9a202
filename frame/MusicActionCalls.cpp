// The one call of the music document behind each music action: the action
// rules make it check-only, the action's handler makes it for real, so an
// action can never be enabled for one command and run another.
#include "frame/ActionRules.h"

// Built once, at the first call, by walking the ids from act_MusicNote1 to act_MusicPlayNote, so
// the place of an id in the enumeration decides whether it is listed. A new id inside this range
// joins the list by itself and then needs a case in CallMusicCommand, which otherwise answers
// false for it.
const std::vector<TActionId>& MusicCommandActions() {
  static const std::vector<TActionId> actions = [] {
    std::vector<TActionId> list;
    for (int i = act_MusicNote1; i <= act_MusicPlayNote; ++i) {
      const auto a = static_cast<TActionId>(i);
      // CallMusicCommand has no case for these: the mode actions go through SetMusicModeOfAction.
      // Their ids must stay together, as the test takes them as a range.
      if (a == act_MusicGenerate || (a >= act_MusicModeAdd && a <= act_MusicModeSplit)) continue;
      list.push_back(a);
    }
    return list;
  }();
  return actions;
}

// Compares with the four ids one by one, so it does not depend on their order, unlike the ranges
// in CallMusicCommand.
bool IsMusicSelectAction(TActionId a) {
  return a == act_MusicSelectNext || a == act_MusicSelectPrev || a == act_MusicSelectUp || a == act_MusicSelectDown;
}

namespace {

// Length kinds of the note and rest actions, in the order of their ids.
constexpr int kLengths[7] = {1, 2, 4, 8, 16, 32, 64};

}  // namespace

bool CallMusicCommand(TMusicActionQueries& m, TActionId a, bool c) {
  // The seven note ids must follow each other in the order of kLengths, and the rest ids likewise:
  // the id two after act_MusicNote1 takes kLengths[2], length 4. An eighth id in the range would
  // read past the table.
  if (a >= act_MusicNote1 && a <= act_MusicNote64) return m.CmdNoteLength(kLengths[a - act_MusicNote1], c);
  if (a >= act_MusicRest1 && a <= act_MusicRest64) return m.CmdRestLength(kLengths[a - act_MusicRest1], c);
  switch (a) {
    case act_MusicClefG: return m.CmdClef(6, c);
    case act_MusicClefC: return m.CmdClef(0, c);
    case act_MusicClefF: return m.CmdClef(-6, c);
    case act_MusicNSDCross: return m.CmdNoteShift(0, c);
    case act_MusicNSCross: return m.CmdNoteShift(1, c);
    case act_MusicNSNormal: return m.CmdNoteShift(2, c);
    case act_MusicNSMol: return m.CmdNoteShift(3, c);
    case act_MusicNSDMol: return m.CmdNoteShift(4, c);
    case act_MusicPointAdd: return m.CmdPointAdd(c);
    case act_MusicPointDelete: return m.CmdPointDelete(c);
    case act_MusicArtNormal: return m.CmdArticulation(0, c);
    case act_MusicStaccato: return m.CmdArticulation(1, c);
    case act_MusicStaccatissimo: return m.CmdArticulation(2, c);
    case act_MusicPortato: return m.CmdArticulation(3, c);
    case act_MusicLegato: return m.CmdArticulation(4, c);
    case act_MusicTwin: return m.CmdTuplet(2, c);
    case act_MusicTriplet: return m.CmdTuplet(3, c);
    case act_MusicQuadruplet: return m.CmdTuplet(4, c);
    case act_MusicQuintuplet: return m.CmdTuplet(5, c);
    case act_MusicAccordNormal: return m.CmdAccord(1, c);
    case act_MusicAccordMineur: return m.CmdAccord(2, c);
    case act_MusicAccordMajeur: return m.CmdAccord(3, c);
    case act_MusicAccord4Low: return m.CmdAccord4(1, c);
    case act_MusicAccord4High: return m.CmdAccord4(2, c);
    case act_MusicAccordJumpUp: return m.CmdAccordJumpUp(c);
    case act_MusicAccordJumpDown: return m.CmdAccordJumpDown(c);
    case act_MusicSelectNext: return m.SelectNext(c);
    case act_MusicSelectPrev: return m.SelectPrev(c);
    case act_MusicSelectUp: return m.SelectUp(c);
    case act_MusicSelectDown: return m.SelectDown(c);
    case act_MusicMoveNext: return m.CmdMoveNext(c);
    case act_MusicMovePrev: return m.CmdMovePrev(c);
    case act_MusicMoveUp: return m.CmdMoveUp(c);
    case act_MusicMoveDown: return m.CmdMoveDown(c);
    case act_MusicMoveOctUp: return m.CmdMoveOctUp(c);
    case act_MusicMoveOctDown: return m.CmdMoveOctDown(c);
    case act_MusicDelete: return m.CmdDelete(c);
    case act_MusicNoteStickUp: return m.CmdStemUp(c);
    case act_MusicNoteStickDown: return m.CmdStemDown(c);
    // Here the check flag is the first argument and the direction the second, the reverse of the
    // two-argument calls above.
    case act_MusicNoteGroupPrev: return m.CmdNoteGroupStep(c, 0);
    case act_MusicNoteGroupNext: return m.CmdNoteGroupStep(c, 1);
    case act_MusicPlayNote: return m.CmdPlayNote(c);
    default: return false;
  }
}

// There is no check-only form: each call with a mode action sets the mode at once, so it cannot
// serve to ask whether the action is possible. True tells that the action was a mode action.
bool SetMusicModeOfAction(TMusicActionQueries& m, TActionId a) {
  switch (a) {
    case act_MusicModeAdd: m.SetModeAdd(); return true;
    case act_MusicModeEdit: m.SetModeSelect(); return true;
    case act_MusicModeChange: m.SetModeChange(); return true;
    case act_MusicModeSplit: m.SetModeSplit(); return true;
    default: return false;
  }
}
