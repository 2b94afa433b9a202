// Seeded random runs of the music document's own commands, clicks and keys
// over three staves in a tree of single parts, splits and merges among them,
// with tuplets in one voice and in both, automatic stems and a note group's
// stems set at once; in some runs also the staves window's edits (a note
// group deleted with its notes, a group inserted, a staff appended or
// deleted). After every step each staff of each part is well formed
// (time groups without overlap or silent time between them, one length per
// tuplet with all its members, one length, dots and articulation per voice,
// no more dots than a length takes), every voice holds its time exactly
// once, each tuplet member by its own start and length and a tuplet's rests
// counted in every voice they stand in for (no note or such rest starts
// while its voice still holds the time, a tuplet a voice takes part in has
// every member in that voice or a rest there, no pitch twice at a place of
// a voice), the staff a step changed kept every other
// voice in time (all that follows the edited place stays, or moves alike:
// later for a longer place or a new symbol, earlier only where nothing
// sounds on across the place's new end), the clefs of each place are
// numbered 1..n in list order, the lists are in order, no automatic stem is
// left, and a check-only call has changed nothing and answered what the
// command then did (a menu item is enabled exactly when its command acts);
// every changed document is
// saved, opened again (the same music) and saved again to the same bytes.
// The seeds are fixed so that every run replays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "music/MuzBar.h"
#include "music/MuzStaffChecks.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_builder.h"
#include "tests/support/muz_file.h"

namespace {

class RandomEditRun {
 public:
  explicit RandomEditRun(unsigned seed, bool partEdits = true, bool stavesEdits = false)
      : random(seed), seed(seed), partEdits(partEdits), stavesEdits(stavesEdits) {
    Doc().InitNew();
    Doc().SetWindow(&window);
    Doc().FileName = MuzTestFolder() + "random_" + std::to_string(seed) + ".bqm";
    MuzBuilder b(Doc().GetMuzData());
    TMuzData& data = Doc().GetMuzData();
    TNoteStave* treble = data.GetStartStave();
    b.clefKinds[treble] = clefKindG;
    b.AddGroup(treble, "low");
    TNoteStave* bass = b.AddStaff("bass", clefKindF);
    TNoteStave* alto = b.AddStaff("alto", clefKindC);
    bass->SetGroupFlags(groupFlagsNone);
    alto->SetGroupFlags(groupFlagsAll);
    TSinglePartMuz* first = data.GetFirstSinglePart();
    TSinglePartMuz* second = b.NewSingle(8, 6, 1);
    first->WrapInConcat(second, true);
    auto* repeat = new TLoopPartMuz(&data, b.NewSingle(), unitValue(GHDInteger, 2, EHNone), PartTempoFactor(1.0),
                                    PartTempoFactor(1.0));
    second->WrapInConcat(repeat, true);
    TNoteGroup* low = treble->GetStartNoteGroup()->GetNext();
    TNoteGroup* altoLow = b.AddGroup(alto, "low");
    for (TSinglePartMuz* part : Parts()) {
      // Two voices on the treble staff: above a triplet and three quarters,
      // below a half and a triplet of halves.
      for (int k = 0; k < 3; ++k) b.Note(part, treble, 0.0, Pick(7, 12), 4, 0, 3, k);
      for (int i = 1; i < 4; ++i) b.Note(part, treble, i * 0.25, Pick(7, 12));
      b.Note(part, treble, 0.0, Pick(-3, 3), 2, 0, 1, 0, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
      for (int k = 0; k < 3; ++k)
        b.Note(part, treble, 0.5, Pick(-3, 3), 2, 0, 3, k, noteShiftNormal, low)->SetDrawStickKind(drawStickDown);
      // On the bass staff a triplet in both voices.
      b.Note(part, bass, 0.0, Pick(-12, 0));
      for (int k = 0; k < 3; ++k) {
        b.Note(part, bass, 0.25, Pick(-5, 0), 4, 0, 3, k);
        b.Note(part, bass, 0.25, Pick(-12, -6), 4, 0, 3, k)->SetDrawStickKind(drawStickDown);
      }
      for (int i = 2; i < 4; ++i) b.Note(part, bass, i * 0.25, Pick(-12, 0));
      b.Rest(part, bass, 0.5, 4);  // a rest beside a note
      for (int i = 0; i < 8; ++i) b.Note(part, alto, i * 0.125, Pick(-5, 5), 8);
      // Then on the alto staff above a triplet of wholes whose first member
      // is a rest, below quarters and a half of the group "low"; above a
      // quintuplet with a rest inside, below a twin whose second member is a
      // rest and a sixteenth; a quarter and a half in both voices.
      b.Rest(part, alto, 1.0, 1, 0, 3, 0);
      for (int k = 1; k < 3; ++k) b.Note(part, alto, 1.0, Pick(0, 5), 1, 0, 3, k);
      for (double t : {1.0, 1.25}) b.Note(part, alto, t, Pick(-6, -1), 4, 0, 1, 0, noteShiftNormal, altoLow);
      b.Note(part, alto, 1.5, Pick(-6, -1), 2, 0, 1, 0, noteShiftNormal, altoLow);
      for (int k = 0; k < 5; ++k)
        if (k == 2)
          b.Rest(part, alto, 2.0, 4, 0, 5, k);
        else
          b.Note(part, alto, 2.0, Pick(0, 5), 4, 0, 5, k);
      b.Note(part, alto, 2.0, Pick(-6, -1), 8, 1, 2, 0, noteShiftNormal, altoLow);
      b.Rest(part, alto, 2.0, 8, 1, 2, 1);
      b.Note(part, alto, 2.1875, Pick(-6, -1), 16, 0, 1, 0, noteShiftNormal, altoLow);
      for (auto [t, kind] : {std::pair{2.25, 4}, std::pair{2.5, 2}}) {
        b.Note(part, alto, t, Pick(0, 5), kind);
        b.Note(part, alto, t, Pick(-6, -1), kind, 0, 1, 0, noteShiftNormal, altoLow);
      }
      for (TStaveSymbol* s : SymbolsOf(part, alto))
        if (TMuzNote* n = AsNote(s); n && n->GetNoteGroup() == altoLow) n->SetDrawStickKind(drawStickDown);
    }
    frame.mergeOk = true;
    Doc().SaveToFile(Doc().FileName);
    lastGood = ReadMuzFileBytes(Doc().FileName);
    Doc().ClearChanged();
  }

  // Runs the steps; the first fault ("kind: what, where"), else empty.
  std::string Run(int steps) {
    for (step = 0; step < steps; ++step, ++stepsRun)
      if (!Step()) return fault;
    return {};
  }

  // Runs every step, and after a fault goes on from the music as it was
  // last saved and read back well formed; the faults found, by kind and
  // command ("kind (command)").
  std::vector<std::string> RunThrough(int steps) {
    std::vector<std::string> found;
    for (step = 0; step < steps; ++step, ++stepsRun) {
      if (Step()) continue;
      found.push_back(faultKind + " (" + faultOp + ")");
      faults.push_back(fault);
      fault.clear();
      frame.mergeOk = true;
      music = std::make_unique<TUnitMuz>("Music 1", Doc().FileName, &services.pref);
      WriteMuzFile(Doc().FileName, lastGood);
      Doc().SetWindow(&window);
      TMDIChildMuzInitProps props;
      std::string error;
      if (!Doc().LoadFromFile(error, props)) break;  // cannot happen: it read before
      Doc().ClearChanged();
    }
    return found;
  }

  std::string faultKind, faultOp;  // of the fault found
  int overlapChecks = 0;  // steps after which every voice was checked for sounding into its next note
  int timeChecks = 0;     // steps that changed the times of a staff, each checked for what moved
  std::map<std::string, int> timeKinds;  // of those: held, pushed, closed up, move
  std::vector<std::string> faults;  // the texts of those RunThrough found
  int applied = 0;    // steps that changed the music
  int stepsRun = 0;
  int refusals = 0;   // steps a command refused
  std::map<std::string, int> commandsDone;  // by command: the steps it acted in

 private:
  TUnitMuz& Doc() const { return *music; }

  // One step with its checks; false at a fault.
  bool Step() {
    const std::string before = MusicDump();
    beforeStep = before;
    stepTimes = TimeSnapshot();
    Edit();
    if (fault.empty()) CheckMusic();
    if (fault.empty()) CheckVoices();
    if (fault.empty() && MusicDump() != before) SaveAndReopen();
    return fault.empty();
  }

  template <typename T>
  T Pick(T low, T high) {
    return std::uniform_int_distribution<T>(low, high)(random);
  }
  template <typename T>
  T Pick(const std::vector<T>& from) {
    return from[Pick<std::size_t>(0, from.size() - 1)];
  }
  bool Chance(int percent) { return Pick(0, 99) < percent; }

  std::vector<TSinglePartMuz*> Parts() const {
    std::vector<TSinglePartMuz*> parts;
    for (TSinglePartMuz* p = Doc().GetMuzData().GetFirstSinglePart(); p; p = p->NextSingleViaParent())
      parts.push_back(p);
    return parts;
  }
  std::vector<TNoteStave*> Staves() const {
    std::vector<TNoteStave*> staves;
    for (TNoteStave* s = Doc().GetMuzData().GetStartStave(); s; s = s->GetNextStave()) staves.push_back(s);
    return staves;
  }
  static std::vector<TStaveSymbol*> SymbolsOf(const TSinglePartMuz* part, const TNoteStave* staff) {
    std::vector<TStaveSymbol*> symbols;
    for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext())
      if (s->GetNoteStave() == staff) symbols.push_back(s);
    return symbols;
  }
  // Every single part: its bar and its symbols with their details.
  static std::string MusicOf(const TUnitMuz& music) {
    std::string dump;
    const TMuzData& data = music.GetMuzData();
    for (TSinglePartMuz* part = data.GetFirstSinglePart(); part; part = part->NextSingleViaParent()) {
      const TMuzBar* bar = part->GetMuzBar();
      dump += "[" + std::to_string(bar->GetBeatsPerBar()) + "/" + std::to_string(bar->GetBeatUnit()) + " " +
              DumpSymbols(part, data, true) + "]";
    }
    return dump;
  }
  std::string MusicDump() const { return MusicOf(Doc()); }
  // A symbol with all it holds: staff, position, kind and values.
  static std::string Word(const TMuzData& data, const TStaveSymbol* s) {
    std::ostringstream word;
    int staff = 0;
    int count = 0;
    data.StaffIndex(s->GetNoteStave(), staff, count);
    word << staff << '@' << s->GetPosition();
    if (const TClef* c = AsClef(s)) {
      word << 'C' << c->GetVolgnr() << 'k' << c->GetClefKind() << 'o' << c->GetAddOctaves() << '#';
      for (NoteShiftKind k : c->GetKeySignature().NoteShiftKinds) word << int{k};
    }
    if (const TStaveTimeSymbol* t = AsTimeSymbol(s))
      word << (s->IsNote() ? 'N' : 'R') << t->GetNoteLengthKind() << '.' << t->GetPoints() << 'x' << t->GetMultiOol()
           << '/' << t->GetPosInOol();
    if (const TMuzNote* n = AsNote(s))
      word << 'p' << n->GetPitch() << "uda"[n->GetDrawStick()] << int{n->GetNoteShift()} << int{n->GetNoteArt()}
           << int{n->GetAccord()} << int{n->GetAccord4Kind()} << n->GetAccordShiftCount() << ' '
           << n->GetNoteGroup()->GetName();
    return word.str();
  }
  // The same with the symbols of each part sorted: symbols that the time
  // order cannot tell apart (of two staves, or a note and a rest at one
  // place) may come back in another order from a file or a merge.
  static std::string SortedMusicOf(const TUnitMuz& music) {
    std::string dump;
    const TMuzData& data = music.GetMuzData();
    for (TSinglePartMuz* part = data.GetFirstSinglePart(); part; part = part->NextSingleViaParent()) {
      std::vector<std::string> words;
      for (TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) words.push_back(Word(data, s));
      std::sort(words.begin(), words.end());
      dump += "[";
      for (const std::string& w : words) dump += w + ";";
      dump += "]";
    }
    return dump;
  }

  void Fault(const std::string& kind, const std::string& what) {
    if (!fault.empty()) return;
    faultKind = kind;
    faultOp = op;
    std::ostringstream text;
    text << kind << ": " << what << " (seed " << seed << ", step " << step << ", " << op << ")\nbefore: "
         << beforeStep << "\nafter:  " << MusicDump();
    fault = text.str();
  }

  // A command as the main window runs it: check-only first, which changes
  // nothing and gives the same answer as the real call.
  void Command(const char* name, const std::function<bool(bool)>& command) {
    op = name;
    const std::string state = MuzDocState(Doc());
    const bool allowed = command(true);
    if (MuzDocState(Doc()) != state) return Fault("check-only", "a check-only call changed the document");
    const std::size_t questions = frame.questions.size();
    const Snapshot times = TimeSnapshot();
    const bool done = command(false);
    CheckStaffTimes(times);
    // Only a question the user cancels may turn a yes into a no.
    const bool cancelled = frame.questions.size() > questions && frame.answer == muzAnswerCancel;
    if (done != allowed && !(cancelled && !done))
      return Fault("check-only", "the check-only answer differs from the real call");
    if (!done) ++refusals;
    if (done) ++commandsDone[op];
  }
  // What the window does without a check-only call.
  void Act(const char* name, const std::function<bool()>& action) {
    op = name;
    const Snapshot times = TimeSnapshot();
    if (action())
      ++commandsDone[op];
    else
      ++refusals;
    CheckStaffTimes(times);
  }

  // ---- How a step moved the notes and rests of the staff it changed ----
  // A note or rest by its time alone: position, kind, length, dots, tuplet
  // and member (pitches, stems and the rest do not move anything); a note's
  // stem comes beside.
  struct TimeEntry {
    double position = 0.0;
    double length = 0.0;
    std::string word;
    bool rest = false;
    char stem = ' ';  // of a note: u or d
    bool operator<(const TimeEntry& o) const {
      return position != o.position ? position < o.position : word < o.word;
    }
    bool operator==(const TimeEntry& o) const { return position == o.position && word == o.word; }
  };
  using StaffKey = std::pair<const TSinglePartMuz*, const TNoteStave*>;
  struct Snapshot {
    std::vector<const TSinglePartMuz*> parts;
    std::map<StaffKey, std::vector<TimeEntry>> staves;  // sorted
  };
  Snapshot TimeSnapshot() const {
    Snapshot snapshot;
    for (TSinglePartMuz* part : Parts()) {
      snapshot.parts.push_back(part);
      for (TNoteStave* staff : Staves()) {
        std::vector<TimeEntry>& entries = snapshot.staves[{part, staff}];
        for (TStaveSymbol* s : SymbolsOf(part, staff))
          if (const TStaveTimeSymbol* t = AsTimeSymbol(s)) {
            std::ostringstream word;
            word << (s->IsNote() ? 'N' : 'R') << t->GetNoteLengthKind() << '.' << t->GetPoints() << 'x'
                 << t->GetMultiOol() << '/' << t->GetPosInOol();
            const TMuzNote* n = AsNote(s);
            entries.push_back({s->GetPosition(), t->GetLength(), word.str(), s->IsRest(),
                               n ? "uda"[n->GetDrawStick()] : ' '});
          }
        std::sort(entries.begin(), entries.end());
      }
    }
    return snapshot;
  }
  static bool IsMove(const std::string& command) {
    return command == "Move place" || command == "Change click: move previous" || command == "Change click: move next";
  }
  // Steps that may change several places (of several parts) at once, or
  // make or take a staff.
  static bool IsPartEdit(const std::string& command) {
    return command == "Split" || command == "Merge" || command == "Split and merge back" || command == "Group stem" ||
           command == "Group delete" || command == "Staff append" || command == "Staff delete";
  }
  static double ShortestAt(const std::vector<TimeEntry>& entries, double t) {
    double shortest = 0.0;
    for (const TimeEntry& e : entries)
      if (e.position == t && (shortest == 0.0 || e.length < shortest)) shortest = e.length;
    return shortest;
  }
  // The notes of one stem at t: their length (0 for none).
  static std::map<char, double> VoicesAt(const std::vector<TimeEntry>& entries, double t) {
    std::map<char, double> voices;
    for (const TimeEntry& e : entries)
      if (e.position == t && !e.rest) voices[e.stem] = e.length;
    return voices;
  }
  static std::string Entries(const std::vector<TimeEntry>& entries) {
    std::ostringstream text;
    for (const TimeEntry& e : entries) text << e.word << e.stem << '@' << e.position << ' ';
    return text.str();
  }

  // A step changes the notes and rests of one staff of one part, at one
  // place t0 (a move: at the two places it exchanges). Every other voice of
  // that staff keeps each note's and rest's start and length, but for one
  // shift dt of everything after the place alike: later for a longer place
  // or a new symbol, earlier only where nothing sounds on across the
  // place's new end. The only symbols besides are rests that fill time the
  // place gave up or a push opened. At the place itself at most one voice
  // changes its length, but in a tuplet, which keeps one length for all.
  void CheckStaffTimes(const Snapshot& before) {
    if (!fault.empty() || IsPartEdit(op)) return;
    const Snapshot after = TimeSnapshot();
    if (after.parts != before.parts) return Fault("parts", "a step that is no part edit changed the parts");
    std::vector<StaffKey> changed;
    for (const auto& [key, entries] : after.staves)
      if (before.staves.at(key) != entries) changed.push_back(key);
    if (changed.empty()) return;
    if (changed.size() > 1) return Fault("other staff moved", "one step changed the times of two staves");
    ++timeChecks;
    const std::vector<TimeEntry>& b = before.staves.at(changed.front());
    const std::vector<TimeEntry>& a = after.staves.at(changed.front());
    std::size_t i = 0;
    while (i < b.size() && i < a.size() && b[i] == a[i]) ++i;
    const double t0 = std::min(i < b.size() ? b[i].position : 1e300, i < a.size() ? a[i].position : 1e300);
    const std::string detail = "\nbefore: " + Entries(b) + "\nafter:  " + Entries(a);
    if (IsMove(op)) {
      // The two places exchanged keep their time together; nothing after them moves.
      double end = t0 + ShortestAt(b, t0);
      end += ShortestAt(b, end);
      std::vector<TimeEntry> restBefore, restAfter;
      for (const TimeEntry& e : b)
        if (e.position >= end) restBefore.push_back(e);
      for (const TimeEntry& e : a)
        if (e.position >= end) restAfter.push_back(e);
      if (restBefore != restAfter) return Fault("other voice moved", "a move changed what follows the places" + detail);
      ++timeKinds["move"];
      return;
    }
    std::vector<TimeEntry> at, late;
    for (const TimeEntry& e : b)
      if (e.position >= t0) (e.position == t0 ? at : late).push_back(e);
    // The shifts to try: none, and each that takes the first symbol after
    // the place (else one at it) to a symbol like it.
    std::vector<double> shifts = {0.0};
    const TimeEntry* first = !late.empty() ? &late.front() : !at.empty() ? &at.front() : nullptr;
    if (first)
      for (const TimeEntry& e : a)
        if (e.word == first->word && e.position != first->position) shifts.push_back(e.position - first->position);
    // Of the shifts that explain what follows, the one that leaves the
    // fewest new rests (rests alike may match either way).
    bool found = false;
    double dt = 0.0;
    std::size_t fewest = 0;
    std::vector<TimeEntry> place;  // what the place holds afterwards, but for what moved to it
    for (double d : shifts) {
      std::multiset<TimeEntry> rest;
      for (const TimeEntry& e : a)
        if (e.position >= t0) rest.insert(e);
      bool ok = true;
      for (const TimeEntry& e : late) {
        auto it = rest.find({e.position + d, e.length, e.word, e.rest});
        if (it == rest.end()) {
          ok = false;
          break;
        }
        rest.erase(it);
      }
      // What stood at the place may come after a new symbol there.
      std::multiset<TimeEntry> pushed;
      if (d != 0.0)
        for (const TimeEntry& e : at)
          if (e.position == t0) pushed.insert({e.position + d, e.length, e.word, e.rest});
      std::size_t newRests = 0;
      for (const TimeEntry& e : rest) {
        if (!ok || e.position == t0) continue;  // the place holds what the edit made
        if (auto it = pushed.find(e); it != pushed.end()) {
          pushed.erase(it);
        } else {
          ok = e.rest;
          ++newRests;
        }
      }
      if (ok && (!found || newRests < fewest)) {
        found = true;
        dt = d;
        fewest = newRests;
        place.clear();
        for (const TimeEntry& e : rest)
          if (e.position == t0) place.push_back(e);
      }
    }
    if (!found)
      return Fault("other voice moved", "what follows the place at " + std::to_string(t0) + " did not keep its time" +
                                            detail);
    if (dt < 0.0) {
      const double end = t0 + ShortestAt(place, t0);
      for (const TimeEntry& e : a)
        if (e.position < t0 && e.position + e.length > end) place.push_back(e);
      for (const TimeEntry& e : place)
        if (e.position + e.length > end)
          return Fault("other voice moved", "what follows moved earlier under a voice that sounds across " +
                                                std::to_string(end) + detail);
    }
    bool tuplet = false;
    for (const TimeEntry& e : b)
      tuplet = tuplet || (e.position == t0 && e.word.find("x1/") == std::string::npos);
    const std::map<char, double> voicesBefore = VoicesAt(b, t0);
    const std::map<char, double> voicesAfter = VoicesAt(a, t0);
    int lengthened = 0;
    for (const auto& [stem, length] : voicesBefore)
      if (auto it = voicesAfter.find(stem); it != voicesAfter.end() && it->second != length) ++lengthened;
    if (!tuplet && lengthened > 1)
      return Fault("other voice moved", "both voices at " + std::to_string(t0) + " changed their length" + detail);
    ++timeKinds[dt > 0.0 ? "pushed" : dt < 0.0 ? "closed up" : "held"];
  }

  // A symbol of a random staff in a random part, now and then the part's bar.
  TXTouchMuzSymbol* AnySymbol() {
    TSinglePartMuz* part = Pick(Parts());
    if (Chance(5)) return part->GetMuzBar();
    std::vector<TStaveSymbol*> symbols = SymbolsOf(part, Pick(Staves()));
    return Pick(symbols);
  }
  int AnyLength() { return 1 << Pick(0, 6); }

  // One random edit of the document.
  void Edit() {
    if (Chance(15)) Doc().SelectSymbol(AnySymbol());
    switch (Pick(0, 9)) {
      case 0: Mode(); break;
      case 1:
      case 2: Add(); break;
      case 3:
      case 4:
      case 5:
      case 6: MenuCommand(); break;
      case 7: Keys(); break;
      case 8: ChangeClick(); break;
      default:
        if (stavesEdits && Chance(40))
          StavesEdit();
        else if (Chance(30))
          GroupStem();
        else if (partEdits)
          PartEdit(Pick(0, 3));
        else
          MenuCommand();
        break;
    }
    KeepSmall();
  }

  // The stems of a note group at once, as the staves dialog sets them.
  void GroupStem() {
    TNoteStave* staff = Pick(Staves());
    std::vector<TNoteGroup*> groups;
    for (TNoteGroup* g = staff->GetStartNoteGroup(); g; g = g->GetNext()) groups.push_back(g);
    TNoteGroup* group = Pick(groups);
    const auto kind = static_cast<DrawStickKind>(Pick(0, 2));
    Act("Group stem", [&] {
      Doc().GetMuzData().SetNoteGroupStem(kind, group);
      return true;
    });
  }

  // The edits of the staves window that make or take symbols: a note group
  // deleted with its notes (each as Delete takes a note), a staff appended
  // (its clef in every part) or deleted with its symbols; and a group
  // inserted, which then receives the staff's new notes.
  void StavesEdit() {
    const std::vector<TNoteStave*> staves = Staves();
    TNoteStave* staff = Pick(staves);
    std::vector<TNoteGroup*> groups;
    for (TNoteGroup* g = staff->GetStartNoteGroup(); g; g = g->GetNext()) groups.push_back(g);
    switch (Pick(0, 5)) {
      case 0:
      case 1:
      case 2: {
        TNoteGroup* group = Pick(groups);
        bool notes = false;
        for (TSinglePartMuz* part : Parts())
          for (TStaveSymbol* s : SymbolsOf(part, staff))
            notes = notes || (s->IsNote() && AsNote(s)->GetNoteGroup() == group);
        const int done = commandsDone["Group delete"];
        Command("Group delete", [&](bool c) { return Doc().DeleteNoteGroup(group, c); });
        if (notes && commandsDone["Group delete"] > done) ++commandsDone["Group delete, notes with it"];
        break;
      }
      case 3:
        if (groups.size() < 4)
          Act("Group insert", [&] {
            auto* added = new TNoteGroup(staff);
            staff->InsertNoteGroupAfter(Pick(groups), added);
            staff->SetSelectedNoteGroup(added);
            return true;
          });
        break;
      case 4:
        if (staves.size() < 5)
          Act("Staff append", [&] { return Doc().GetMuzData().AddDefaultStaff(staff, &Doc()) != nullptr; });
        break;
      default: Act("Staff delete", [&] { return Doc().DeleteStaff(staff); }); break;
    }
  }

  void Mode() {
    switch (Pick(0, 3)) {
      case 0: Doc().SetModeAdd(); break;
      case 1:
      case 2: Doc().SetModeSelect(); break;
      default: Doc().SetModeChange(); break;
    }
    op = "mode";
  }

  // The settings of the next symbol and an Add-mode click or two-key entry.
  void Add() {
    Doc().SetModeAdd();
    switch (Pick(0, 5)) {
      case 0: Command("Rest length", [&, k = AnyLength()](bool c) { return Doc().CmdRestLength(k, c); }); break;
      case 1: Command("Clef", [&, k = Pick(std::vector<int>{6, 0, -6})](bool c) { return Doc().CmdClef(k, c); }); break;
      case 2: Command("Dots add", [&](bool c) { return Doc().CmdPointAdd(c); }); break;
      case 3: Command("Dots delete", [&](bool c) { return Doc().CmdPointDelete(c); }); break;
      default: Command("Note length", [&, k = AnyLength()](bool c) { return Doc().CmdNoteLength(k, c); }); break;
    }
    if (Chance(30)) Command("Stem", [&, s = Pick(0, 1)](bool c) { return Doc().CmdStem(s, c); });
    // The same stem again leaves it to the program.
    if (Doc().GetNewDrawStickKind() != drawStickAuto && Chance(20))
      Command("Stem", [&, s = int{Doc().GetNewDrawStickKind()}](bool c) { return Doc().CmdStem(s, c); });
    if (Chance(20)) Command("Articulation", [&, a = Pick(0, 4)](bool c) { return Doc().CmdArticulation(a, c); });
    if (Chance(10)) Command("Accord", [&, a = Pick(1, 3)](bool c) { return Doc().CmdAccord(a, c); });
    TSinglePartMuz* part = Pick(Parts());
    TNoteStave* staff = Pick(Staves());
    std::vector<TStaveSymbol*> symbols = SymbolsOf(part, staff);
    const std::size_t i = Pick<std::size_t>(0, symbols.size() - 1);
    TStaveSymbol* at = symbols[i];
    TStaveSymbol* next = i + 1 < symbols.size() ? symbols[i + 1] : nullptr;
    const int step = Pick(-12, 12);
    switch (Pick(0, 4)) {
      case 0:  // on a note or rest: into its chord
        Command("Click on",
                [&](bool c) { return Doc().AddSymbolAt(staff, AsNote(at), AsRest(at), at, next, step, c); });
        break;
      case 1:  // between two symbols
        Command("Click between", [&](bool c) { return Doc().AddSymbolAt(staff, nullptr, nullptr, at, next, step, c); });
        break;
      case 2:  // left of the first symbol after the initial clef
        Command("Click before",
                [&](bool c) { return Doc().AddSymbolAt(staff, nullptr, nullptr, nullptr, at, step, c); });
        break;
      default: {
        Doc().SelectSymbol(at);
        const int place = Pick(1, 3);
        switch (Pick(0, 4)) {
          case 0: Act("Key rest", [&] { return Doc().KeyAddRest(place); }); break;
          case 1:
            Act("Key clef", [&, k = Pick(std::vector<int>{6, 0, -6})] { return Doc().KeyAddClef(place, k); });
            break;
          default: Act("Key note", [&, l = Pick(-7, 13)] { return Doc().KeyAddNote(place, l); }); break;
        }
      }
    }
  }

  // A command of the music menu on the selection, in Add or Select mode.
  void MenuCommand() {
    if (Doc().GetUnitMuzMode() == unitMuzChange || Doc().GetUnitMuzMode() == unitMuzSplit) Doc().SetModeSelect();
    if (!Doc().GetSelectedSymbol() || Chance(30)) Doc().SelectSymbol(AnySymbol());
    switch (Pick(0, 17)) {
      case 0:
      case 1: Command("Note length", [&, k = AnyLength()](bool c) { return Doc().CmdNoteLength(k, c); }); break;
      case 2: Command("Rest length", [&, k = AnyLength()](bool c) { return Doc().CmdRestLength(k, c); }); break;
      case 3: Command("Dots add", [&](bool c) { return Doc().CmdPointAdd(c); }); break;
      case 4: Command("Dots delete", [&](bool c) { return Doc().CmdPointDelete(c); }); break;
      case 5: Command("Articulation", [&, a = Pick(0, 4)](bool c) { return Doc().CmdArticulation(a, c); }); break;
      case 6: Command("Accidental", [&, k = Pick(0, 4)](bool c) { return Doc().CmdNoteShift(k, c); }); break;
      case 7:
        frame.answer = Pick(std::vector<TMuzAnswer>{muzAnswerYes, muzAnswerNo, muzAnswerCancel});
        Command("Clef", [&, k = Pick(std::vector<int>{6, 0, -6})](bool c) { return Doc().CmdClef(k, c); });
        break;
      case 8: Command("Tuplet", [&, m = Pick(2, 5)](bool c) { return Doc().CmdTuplet(m, c); }); break;
      case 9:
        switch (Pick(0, 3)) {
          case 0: Command("Accord variant", [&, v = Pick(1, 2)](bool c) { return Doc().CmdAccord4(v, c); }); break;
          case 1: Command("Accord jump", [&, d = Pick(0, 1) * 2 - 1](bool c) { return Doc().CmdAccordJump(d, c); }); break;
          default: Command("Accord", [&, a = Pick(1, 3)](bool c) { return Doc().CmdAccord(a, c); }); break;
        }
        break;
      case 10: Command("Stem", [&, s = Pick(0, 1)](bool c) { return Doc().CmdStem(s, c); }); break;
      case 11:
      case 12: Command("Delete", [&](bool c) { return Doc().CmdDelete(c); }); break;
      case 13: Command("Move step", [&, d = Pick(0, 1) * 2 - 1](bool c) { return Doc().CmdMoveStep(d, c); }); break;
      case 14:
        frame.answer = Pick(std::vector<TMuzAnswer>{muzAnswerYes, muzAnswerNo});
        Command("Move octave", [&, d = Pick(0, 1) * 2 - 1](bool c) { return Doc().CmdMoveOctave(d, c); });
        break;
      case 15: Command("Move place", [&, d = Pick(1, 2)](bool c) { return Doc().CmdMovePlace(d, c); }); break;
      case 16: Command("Note group", [&, s = Pick(0, 1)](bool c) { return Doc().CmdNoteGroupStep(c, s); }); break;
      default:
        Command("Select", [&, d = Pick(0, 1) * 2 - 1](bool c) { return Doc().CmdSelectPrevNext(d, c); });
        break;
    }
  }

  // The keys of the music window without an action.
  void Keys() {
    if (!Doc().GetSelectedSymbol()) Doc().SelectSymbol(AnySymbol());
    switch (Pick(0, 6)) {
      case 0: Act("Key longer", [&] { return Doc().KeyLonger(); }); break;
      case 1: Act("Key shorter", [&] { return Doc().KeyShorter(); }); break;
      case 2: Act("Key length", [&, k = AnyLength()] { return Doc().KeySetLength(k); }); break;
      case 3: Act("Key make note", [&] { return Doc().KeyMakeNote(); }); break;
      case 4: Act("Key make rest", [&] { return Doc().KeyMakeRest(); }); break;
      case 5: Act("Key articulation", [&] { return Doc().KeyArticulationShorter(); }); break;
      default: Act("Key articulation", [&] { return Doc().KeyArticulationLonger(); }); break;
    }
  }

  // Change mode: a pending change, then a click on a symbol.
  void ChangeClick() {
    Doc().SetModeChange();
    switch (Pick(0, 9)) {
      case 0: Command("Pending length", [&, k = AnyLength()](bool c) { return Doc().CmdNoteLength(k, c); }); break;
      case 1: Command("Pending dots", [&](bool c) { return Doc().CmdPointAdd(c); }); break;
      case 2: Command("Pending tuplet", [&, m = Pick(2, 5)](bool c) { return Doc().CmdTuplet(m, c); }); break;
      case 3: Command("Pending delete", [&](bool c) { return Doc().CmdDelete(c); }); break;
      case 4: Command("Pending move", [&, d = Pick(1, 2)](bool c) { return Doc().CmdMovePlace(d, c); }); break;
      case 5: Command("Pending stem", [&, s = Pick(0, 1)](bool c) { return Doc().CmdStem(s, c); }); break;
      case 6:
        Command("Pending articulation", [&, a = Pick(0, 4)](bool c) { return Doc().CmdArticulation(a, c); });
        break;
      case 7: Command("Pending octave", [&](bool c) { return Doc().CmdMoveOctUp(c); }); break;
      default: break;  // the change recorded before
    }
    frame.answer = muzAnswerNo;
    static const char* const pendings[] = {"Change click: accidental", "Change click: articulation",
                                           "Change click: clef", "Change click: tuplet",
                                           "Change click: length", "Change click: dots add",
                                           "Change click: dots delete", "Change click: move previous",
                                           "Change click: move next", "Change click: move up",
                                           "Change click: move down", "Change click: octave up",
                                           "Change click: octave down", "Change click: stem",
                                           "Change click: delete", "Change click: play",
                                           "Change click: group next", "Change click: group previous",
                                           "Change click: accord", "Change click: jump up",
                                           "Change click: jump down"};
    TXTouchMuzSymbol* s = AnySymbol();
    const int h = Pick(-8, 8);
    clicked = s;
    Command(pendings[Doc().GetPendingChangeKind()], [&](bool c) { return Doc().ApplyPendingChange(s, h, c); });
    clicked = nullptr;
  }

  // Splits and merges of single parts.
  void PartEdit(int what) {
    std::vector<TSinglePartMuz*> parts = Parts();
    TSinglePartMuz* part = Pick(parts);
    std::vector<TStaveSymbol*> symbols = SymbolsOf(part, Pick(Staves()));
    const double t = Pick(symbols)->GetPosition();
    switch (what) {
      case 0:
        if (parts.size() < 7) Act("Split", [&] { return Doc().SplitSinglePart(t, part); });
        break;
      case 1: {
        frame.mergeChoice.BarChoice = Pick(0, 1);
        frame.mergeChoice.TempoStart = PartTempoFactor(Pick(std::vector<double>{0.5, 1.0, 1.5}));
        frame.mergeChoice.TempoEnd = PartTempoFactor(Pick(std::vector<double>{0.75, 1.0, 2.0}));
        Act("Merge", [&] { return Doc().MergeSingleParts(part, part->NextSingleViaParent()); });
        break;
      }
      default: SplitAndMergeBack(part, t); break;
    }
  }

  // A clef at t of a staff only repeats the one in force before it (the
  // merge leaves out such a clef, which changes nothing).
  bool RepeatedClefAt(const TSinglePartMuz* part, double t) const {
    for (TNoteStave* staff : Staves()) {
      const TClef* before = nullptr;
      for (TStaveSymbol* s : SymbolsOf(part, staff)) {
        const TClef* clef = AsClef(s);
        if (!clef || s->GetPosition() > t) continue;
        if (s->GetPosition() < t) {
          before = clef;
        } else {
          if (before && clef->GetClefKind() == before->GetClefKind() &&
              clef->GetAddOctaves() == before->GetAddOctaves() &&
              clef->GetKeySignature() == before->GetKeySignature())
            return true;
          break;
        }
      }
    }
    return false;
  }

  // A split and a merge at the same place give back the music as it was
  // (but for a clef at the place that only repeats the one in force).
  void SplitAndMergeBack(TSinglePartMuz* part, double t) {
    op = "Split and merge back";
    const std::string before = SortedMusicOf(Doc());
    const bool exact = !RepeatedClefAt(part, t);
    if (!Doc().SplitSinglePart(t, part)) return;
    CheckMusic();
    TSinglePartMuz* next = part->NextSingleViaParent();
    frame.mergeChoice.BarChoice = 0;
    frame.mergeChoice.TempoStart = part->GetTempoStart();
    frame.mergeChoice.TempoEnd = next->GetTempoEnd();
    if (!Doc().MergeSingleParts(part, next)) return Fault("split-merge", "the merge refused");
    // The tempo factors of the part may change on the way: the symbols may not.
    if (exact && SortedMusicOf(Doc()) != before)
      Fault("split-merge", "split at " + std::to_string(t) + " and merge changed\n" + before);
  }

  // Music that grows too long loses its end: everything of the part from a
  // symbol on goes, as a part's end goes when it is split off.
  void KeepSmall() {
    for (TSinglePartMuz* part : Parts())
      for (TNoteStave* staff : Staves()) {
        std::vector<TStaveSymbol*> symbols = SymbolsOf(part, staff);
        if (symbols.size() < 50 || !(symbols[40]->GetPosition() > 0.0)) continue;
        Doc().SelectSymbol(nullptr);
        Doc().SetHotspotSymbol(nullptr);
        part->DeleteSymbolsFrom(symbols[40]->GetPosition());
        return;
      }
  }

  // No step, whatever it does, breaks a voice: time it holds twice (each
  // tuplet member by its own start and length, a tuplet's rests counted in
  // the voices they stand in for), a tuplet not whole in a voice that takes
  // part in it, a pitch twice at a place of a voice.
  // The staff's own judge of the voices, and the time each voice holds
  // reckoned here on its own from the symbols.
  void CheckVoices() {
    ++overlapChecks;
    const Snapshot now = TimeSnapshot();
    for (TSinglePartMuz* part : Parts())
      for (TNoteStave* staff : Staves()) {
        TStaffFault overlap;
        std::string reason;
        if (FindVoiceFault(part, staff, overlap))
          reason = overlap.Reason;
        else
          reason = HeldTwiceOrMissing(SymbolsOf(part, staff));
        if (reason.empty()) continue;
        const auto before = stepTimes.staves.find({part, staff});
        return Fault(VoiceFaultKind(reason),
                     reason + "\nstaff before: " +
                         (before != stepTimes.staves.end() ? Entries(before->second) : std::string("(new)")) +
                         "\nstaff after:  " + Entries(now.staves.at({part, staff})));
      }
  }

  // Each stem's time, from the staff's symbols: the member of every note,
  // and in a tuplet (Position and count) the stem has notes in, every member
  // it has no note at, held by a rest there. A member held by nothing, or
  // two members or notes of a stem that overlap, is a fault.
  static std::string HeldTwiceOrMissing(const std::vector<TStaveSymbol*>& symbols) {
    struct Span {
      double from, to;
      std::string what;
    };
    using Tuplet = std::pair<double, int>;  // Position, count
    std::map<int, std::map<std::pair<Tuplet, int>, Span>> held;  // per stem, per member
    std::map<int, std::set<Tuplet>> tuplets;  // per stem, those it has notes in
    auto span = [](const TStaveTimeSymbol* t, const char* kind) {
      const double member = t->GetLength() / t->GetMultiOol();
      std::ostringstream what;
      what << kind << '@' << t->GetPosition() << '/' << t->GetPosInOol() << "of" << t->GetMultiOol();
      return Span{t->GetPosition() + member * t->GetPosInOol(), t->GetPosition() + member * (t->GetPosInOol() + 1),
                  what.str()};
    };
    for (const TStaveSymbol* s : symbols)
      if (const TMuzNote* n = AsNote(s)) {
        const Tuplet tuplet{s->GetPosition(), n->GetMultiOol()};
        held[n->GetDrawStick()].emplace(std::make_pair(tuplet, n->GetPosInOol()), span(n, "N"));
        if (n->GetMultiOol() > 1) tuplets[n->GetDrawStick()].insert(tuplet);
      }
    for (auto& [stem, counts] : tuplets) {
      for (const Tuplet& tuplet : counts)
        for (int k = 0; k < tuplet.second; ++k) {
          if (held[stem].count({tuplet, k})) continue;
          const TStaveTimeSymbol* rest = nullptr;
          for (const TStaveSymbol* s : symbols)
            if (const TStaveTimeSymbol* t = AsTimeSymbol(s); s->IsRest() && s->GetPosition() == tuplet.first &&
                                                             t->GetMultiOol() == tuplet.second && t->GetPosInOol() == k)
              rest = t;
          if (!rest) {
            std::ostringstream text;
            text << "the tuplet at " << tuplet.first << " lacks a member in the voice of one of its notes (by hand)";
            return text.str();
          }
          held[stem].emplace(std::make_pair(tuplet, k), span(rest, "R"));
        }
    }
    for (const auto& [stem, members] : held) {
      std::vector<Span> spans;
      for (const auto& [member, s] : members) spans.push_back(s);
      std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
      const Span* latest = nullptr;  // of those before, the one that lasts longest
      for (const Span& span : spans) {
        if (latest && span.from < latest->to - 1e-9) {
          std::ostringstream text;
          text << "a voice holds its time twice: " << latest->what << " and " << span.what << " (by hand)";
          return text.str();
        }
        if (!latest || span.to > latest->to) latest = &span;
      }
    }
    return {};
  }

  void CheckMusic() {
    TMuzData& data = Doc().GetMuzData();
    data.GetStartPartMuz()->CheckParentLinks(nullptr);
    for (TSinglePartMuz* part : Parts()) {
      const TStaveSymbol* last = nullptr;
      for (const TStaveSymbol* s = part->GetFirstSymbol(); s; s = s->GetNext()) {
        if (s->GetPrev() != last || s->GetSinglePartMuz() != part) return Fault("list", "broken links");
        if (last && TStaveSymbol::IsBefore(s, last)) return Fault("list", "out of order");
        for (const TStaveSymbol* e = last; e && e->GetPosition() == s->GetPosition(); e = e->GetPrev())
          if (TStaveSymbol::IsBefore(s, e)) return Fault("list", "out of order at one position");
        if (const TMuzNote* n = AsNote(s); n && n->GetDrawStick() == drawStickAuto)
          return Fault("auto stem", "a note keeps an automatic stem");
        if (const TStaveTimeSymbol* t = AsTimeSymbol(s); t && t->GetMark() != 0) return Fault("mark", "left marked");
        if (const TStaveTimeSymbol* t = AsTimeSymbol(s); t && t->GetPoints() > MaxPoints(t->GetNoteLengthKind()))
          return Fault("dots", "more dots than the length takes");
        last = s;
      }
      for (TNoteStave* staff : Staves()) {
        const TClef* initial = MuzBuilder::InitialClef(part, staff);
        if (!initial || !initial->IsInitialClef()) return Fault("initial clef", "a staff opens without its clef");
        TStaffFault staffFault;
        if (FindStaffFault(part, staff, staffFault)) return Fault(StaffFaultKind(staffFault.Reason), staffFault.Reason);
        std::map<double, int> clefs;  // per position: the clefs so far
        for (TStaveSymbol* s : SymbolsOf(part, staff))
          if (const TClef* clef = AsClef(s); clef && clef->GetVolgnr() != ++clefs[s->GetPosition()])
            return Fault("clef numbers", "the clefs at " + std::to_string(s->GetPosition()) + " are not 1..n");
      }
    }
  }

  static std::string VoiceFaultKind(const std::string& reason) {
    if (reason.find("twice:") != std::string::npos) return "voice time held twice";
    if (reason.find("in the voice of") != std::string::npos) return "tuplet of a voice";
    if (reason.find("same pitch") != std::string::npos) return "pitch twice in a voice";
    return "voice overlap";
  }

  static std::string StaffFaultKind(const std::string& reason) {
    if (reason.find("members of the") != std::string::npos) return "tuplet lengths";
    if (reason.find("lacks its") != std::string::npos) return "tuplet members";
    if (reason.find("one voice") != std::string::npos) return "voice values";
    if (reason.find("starts before") != std::string::npos) return "group overlap";
    if (reason.find("Nothing sounds") != std::string::npos) return "silent time";
    if (reason.find("of its voice") != std::string::npos) return "voice overlap";
    return "staff";
  }

  void SaveAndReopen() {
    ++applied;
    const std::string first = Doc().FileName;
    const std::string second = first + ".again.bqm";
    if (!Doc().SaveToFile(first)) return Fault("file", "the music is not saved");
    TUnitMuz reopened("Reopened", first, &services.pref);
    RecordingMuzWindow reopenedWindow;
    reopened.SetWindow(&reopenedWindow);
    TMDIChildMuzInitProps props;
    std::string error;
    if (!reopened.LoadFromFile(error, props)) return Fault("file refused", error);
    if (!reopened.SaveToFile(second)) return Fault("file", "the reopened music is not saved");
    const std::string bytes = ReadMuzFileBytes(first);
    if (bytes != ReadMuzFileBytes(second)) return Fault("file bytes", "saved again it differs");
    if (SortedMusicOf(reopened) != SortedMusicOf(Doc()))
      return Fault("file reopened", "the music read back differs\n" + MusicOf(reopened));
    lastGood = bytes;
  }

  MuzServices services;
  RecordingMuzWindow window;
  RecordingMuzFrame& frame = services.frame;
  std::unique_ptr<TUnitMuz> music = std::make_unique<TUnitMuz>("Music 1", "", &services.pref);
  std::mt19937 random;
  unsigned seed;
  bool partEdits;    // splits and merges of single parts among the steps
  bool stavesEdits;  // the staves window's edits among the steps
  int step = 0;
  std::string op = "start";
  std::string lastGood;  // the file of the music last saved and read back well formed
  std::string fault;
  std::string beforeStep;  // the music before the step
  Snapshot stepTimes;      // the times of the notes and rests before the step
  TXTouchMuzSymbol* clicked = nullptr;  // the symbol of a change-mode click
};

// The seeds every run replays: the first ten, two that reach a tuplet made
// beside a rest within their steps, and one that makes notes in the place of
// a rest beside a voice with an articulation (by the Insert key and by a
// note length); and some with the staves window's edits among the steps.
// They run in a few parts, each a test of its own, so that each stays short
// on a busy machine.
struct SeedRange {
  const char* name;
  std::vector<unsigned> seeds;
  bool stavesEdits = false;
  friend void PrintTo(const SeedRange& range, std::ostream* out) { *out << "seeds " << range.name; }
};

class RandomEditsTest : public ::testing::TestWithParam<SeedRange> {};

TEST_P(RandomEditsTest, SeededRunsKeepEveryStaffWellFormed) {
  constexpr int steps = 150;
  for (unsigned seed : GetParam().seeds) {
    RandomEditRun run(seed, true, GetParam().stavesEdits);
    EXPECT_EQ(run.Run(steps), "");
    EXPECT_GT(run.applied, steps / 4) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest,
                         ::testing::Values(SeedRange{"1to3", {1u, 2u, 3u}}, SeedRange{"4to6", {4u, 5u, 6u}},
                                           SeedRange{"7to9", {7u, 8u, 9u}}, SeedRange{"10and1014", {10u, 1014u}},
                                           SeedRange{"1023and3167", {1023u, 3167u}},
                                           SeedRange{"staves11to13", {11u, 12u, 13u}, true},
                                           SeedRange{"staves14to16", {14u, 15u, 16u}, true}),
                         [](const ::testing::TestParamInfo<SeedRange>& info) { return std::string(info.param.name); });

// Many more seeds by hand: BRUMAPHON_RANDOM_EDIT_RUNS=<sequences>,
// BRUMAPHON_RANDOM_EDIT_STEPS=<steps of each> (300 by default),
// BRUMAPHON_RANDOM_EDIT_FIRST=<first seed> (1000), BRUMAPHON_RANDOM_EDIT_PARTS=0
// (no splits and merges of parts), BRUMAPHON_RANDOM_EDIT_STAVES=1 (the staves
// window's edits among the steps), BRUMAPHON_RANDOM_EDIT_SHOW=<kind> (the
// faults of that kind in full) with --gtest_also_run_disabled_tests. After a
// fault a sequence goes on from its music as last saved; prints the faults
// by kind and command, how often each check applied and how often each
// command acted.
TEST(RandomEditsManyTest, DISABLED_ManySeeds) {
  auto number = [](const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
  };
  const int count = number("BRUMAPHON_RANDOM_EDIT_RUNS", 100);
  const int steps = number("BRUMAPHON_RANDOM_EDIT_STEPS", 300);
  const int first = number("BRUMAPHON_RANDOM_EDIT_FIRST", 1000);
  const bool partEdits = number("BRUMAPHON_RANDOM_EDIT_PARTS", 1) != 0;
  const bool stavesEdits = number("BRUMAPHON_RANDOM_EDIT_STAVES", 0) != 0;
  const char* show = std::getenv("BRUMAPHON_RANDOM_EDIT_SHOW");  // prints the faults of this kind in full
  std::map<std::string, int> kinds;
  std::map<std::string, int> timeKinds;
  std::map<std::string, int> commandsDone;
  long long total = 0;
  long long saves = 0;  // changed steps, each saved, reopened and saved again
  long long overlapChecks = 0;
  long long timeChecks = 0;
  int clean = 0;
  for (int seed = first; seed < first + count; ++seed) {
    RandomEditRun run(static_cast<unsigned>(seed), partEdits, stavesEdits);
    const std::vector<std::string> found = run.RunThrough(steps);
    total += run.stepsRun;
    saves += run.applied;
    overlapChecks += run.overlapChecks;
    timeChecks += run.timeChecks;
    if (found.empty()) ++clean;
    for (const std::string& kind : found) ++kinds[kind];
    for (const auto& [kind, n] : run.timeKinds) timeKinds[kind] += n;
    for (const auto& [command, n] : run.commandsDone) commandsDone[command] += n;
    for (const std::string& text : run.faults)
      if (show && text.compare(0, std::strlen(show), show) == 0) std::cout << text << "\n" << std::endl;
  }
  std::cout << count << " sequences (part edits " << (partEdits ? "on" : "off") << ", staves edits "
            << (stavesEdits ? "on" : "off") << "), " << total << " steps, "
            << saves << " saves and reopens, " << clean << " without a fault\n";
  for (const auto& [kind, n] : kinds) std::cout << n << "  " << kind << "\n";
  std::cout << "Steps checked for a voice sounding into its next note: " << overlapChecks << "\n";
  std::cout << "Steps that changed a staff's times, checked for what moved: " << timeChecks << "\n";
  for (const auto& [kind, n] : timeKinds) std::cout << n << "  " << kind << "\n";
  std::cout << "Steps each command acted in:\n";
  for (const auto& [command, n] : commandsDone) std::cout << n << "  " << command << "\n";
}

}  // namespace
