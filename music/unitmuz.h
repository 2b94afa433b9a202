// The music document: the music data of one music window with the editing
// state that the music commands, the window and the music dialogs share (the
// edit mode, the selected symbol, the cursor staff, the settings of the next
// symbol to add and the pending change of change mode), the commands of the
// music menu and toolbars, the operations behind the window's clicks and
// keys, the texts of the music status bar and the edits of the part tree.
//
// Every command takes a check-only flag: with it the command only answers
// whether it would apply now, and changes, asks, shows and plays nothing.
// While a job runs (the job engine's IsWaiting) its worker reads the music,
// so every operation that would change the music answers false; selecting,
// moving the selection and the modes go on.
//
// The document reaches its window through TMuzWindow, the main window
// through TMuzFrame and TMuzPartsDialog, and the sound of a note through
// TMuzNoteSound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/ActionSources.h"
#include "document/unitFile.h"
#include "music/MuzData.h"
#include "music/MuzDocument.h"
#include "music/MuzEditNet.h"
#include "music/MuzSymbolKinds.h"
#include "music/unitmuzFrame.h"

class TMidiFile;
class TMuzWindow;
class TMusTreeItem;
struct TMDIChildMuzInitProps;
class TMusTreeNodeSink;
class TMuzBar;
class TCountSelectPartItem;
class TSelectPartMuz;
struct TMuzSoundRequest;
class TActionCreateSound;
class TJobEngine;
class TRuntimeEngine;

enum UnitMuzMode : std::uint8_t {
  unitMuzNew = 0,     // "&Add": clicks add symbols, commands set the next symbol
  unitMuzSel = 1,     // "&Select": clicks select, commands change the selection
  unitMuzChange = 2,  // "&Change": commands record a change that each click applies
  unitMuzSplit = 3,   // "&Split": a click splits a single part
};

// The change that change mode applies to each clicked symbol.
enum MusicPendingChange : std::uint8_t {
  pendingNoteShift = 0,      // NewNoteShiftKind
  pendingArticulation = 1,   // NewNoteArtKind
  pendingClefKind = 2,       // NewClefKind
  pendingTuplet = 3,         // ChangeMultiOol
  pendingLength = 4,         // NewNoteLengthKind
  pendingPointAdd = 5,
  pendingPointDelete = 6,
  pendingMovePrev = 7,
  pendingMoveNext = 8,
  pendingMoveUp = 9,
  pendingMoveDown = 10,
  pendingOctaveUp = 11,
  pendingOctaveDown = 12,
  pendingStem = 13,          // NewDrawStickKind
  pendingDelete = 14,
  pendingPlayNote = 15,
  pendingNoteGroupNext = 16,
  pendingNoteGroupPrev = 17,
  pendingAccord = 18,        // NewAccordKind and NewAccord4Kind
  pendingAccordJumpUp = 19,
  pendingAccordJumpDown = 20,
};

// One entry of a list of note groups: its text and its group.
struct TNoteGroupItem {
  std::string Text;
  TNoteGroup* NoteGroup = nullptr;
  bool operator==(const TNoteGroupItem& other) const = default;
};

// What the note-group box of the music toolbar shows; the window copies it
// from its box, lets the document bring it up to date and applies it.
struct TNoteGroupComboState {
  std::vector<TNoteGroupItem> Items;
  int ItemIndex = -1;  // the shown item, -1 for none
  bool Enabled = false;
  bool DroppedDown = false;  // the list is open: the shown item is left alone
};

// The most dots a note or rest of the length kind takes: 2 for a 16th, 1 for
// a 32nd, 0 for a 64th, 3 for every longer kind.
int MaxPoints(int noteLengthKind);

class TUnitMuz : public TSoundUnit, public TMuzDocument, public TMusicActionQueries {
 public:
  // An empty document of kind Music; the music data keeps the preferences.
  TUnitMuz(const std::string& name, const std::string& fileName, TPrefMusic* prefMusic);
  ~TUnitMuz() override;

  // ---- Document ----
  // Marks the document changed, then renames it.
  bool SetName(const std::string& newName) override;
  int GetSampleFreq() override { return MuzData.GetSampleFreq(); }
  int GetMonoStereo() override { return MuzData.GetMonoStereo(); }
  int GetBytesPerSample() override { return MuzData.GetBytesPerSample(); }
  void SetWaveFileProps(const TWaveFileProps& oldProps, const TWaveFileProps& newProps) override {
    MuzData.SetWaveFileProps(oldProps, newProps);
  }
  // New music: one single part (tempo factors 1.0) with a 4/4 bar as the
  // root's child, one default staff, unchanged, its clef selected.
  void InitNew();
  // The same with another bar (music made from a MIDI file has 8/8).
  void InitNewWithBar(int beatUnit, int beatsPerBar);
  void SetWindow(TMuzWindow* window) { MuzWindow = window; }
  TMuzWindow* GetWindow() const { return MuzWindow; }
  // Changed, never saved (no file name), or a choice that the file keeps
  // (the selected symbol, the parts dialog's part, the staves dialog's staff,
  // a staff's note group, the place of the view) is other than the file holds.
  bool IsChanged() override { return IsChangedNow(); }
  bool IsChangedNow() const { return Changed || FileName.empty() || StoredChoices() != FileChoices; }
  bool HasFileName() override { return !FileName.empty(); }
  void SetChanged() { Changed = true; }
  // The music as it stands is what its file holds.
  void ClearChanged() {
    Changed = false;
    FileChoices = StoredChoices();
  }
  TMuzData& GetMuzData() { return MuzData; }
  const TMuzData& GetMuzData() const { return MuzData; }

  // ---- The music file (unitmuzFile.cpp) ----
  // Reads the document's file into this new, empty document; false with the
  // message (placed at its line and column). initProps gets the window's
  // saved scroll offsets. An opened document counts as changed.
  bool LoadFromFile(std::string& error, TMDIChildMuzInitProps& initProps);
  // This new, empty document becomes a copy of the source through the
  // file's tree; it keeps its own name, and its first symbol is selected.
  bool DuplicateFrom(const TUnitMuz& source, std::string& error, TMDIChildMuzInitProps& initProps);
  // SaveToFile under the document's own file name.
  bool Save();
  // Writes the music file (the old file stays until the new one is complete);
  // on failure the "FileError" box and false. The changed flag is the caller's.
  bool SaveToFile(const std::string& fileName);

  // ---- MIDI (unitmuzMidi.cpp) ----
  // Writes the music as a MIDI file: the result node given, else the result
  // tree of the part (the root part when none) restricted to the staff and
  // note group. A failure shows its box ("Error") and writes nothing; the
  // part's PlayForced is cleared again and the document stays unchanged.
  bool ExportMidi(const std::string& fileName, TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                  TMidiExportNode* node);
  // Its two halves, so that the music is checked before a file is asked for:
  // the MIDI model of the music, or null after the failure's box; and the
  // model written to the file, false after the writer's box.
  std::unique_ptr<TMidiFile> BuildMidiExport(TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                                             TMidiExportNode* node);
  static bool WriteMidiExport(const std::string& fileName, const TMidiFile& model);
  // The MIDI import for this new document, whose file name is the MIDI file:
  // a file that reads is written back beside it as its name + ".saved"
  // (failures are not reported); the music is new music with an 8/8 bar.
  void ImportMidi();
  // The music file name of a MIDI import: the path cut before the first
  // ".mid" (in any case) of its file name, else the whole path, and ".bqm".
  static std::string ImportedMusicFileName(const std::string& midiPath);

  // ---- Selection and display ----
  TXTouchMuzSymbol* GetSelectedSymbol() const override { return SelectedSymbol; }
  // 0 bar, 1 loop marker, 2 stave symbol, 3 nothing selected.
  MuzSymbolKind GetSelMuzSymbolKind() const;
  // The staff of a selected stave symbol becomes the cursor staff first.
  void SelectSymbol(TXTouchMuzSymbol* symbol);
  // SelectSymbol, then the window shows the symbol and a note sounds.
  void SelectAndShow(TXTouchMuzSymbol* symbol);
  // The cursor staff for a bar or loop marker, the staff of a stave symbol,
  // null with nothing selected.
  TNoteStave* GetCurrentStave() const;
  TNoteStave* GetSelectedInStave() const override { return SelectedInStave; }
  TXTouchMuzSymbol* GetHotspotSymbol() const override { return HotspotSymbol; }
  // Stores it; redraws when it differs.
  void SetHotspotSymbol(TXTouchMuzSymbol* symbol);
  // Repaints the window and updates the status bar.
  void Redraw();
  // Hands the status texts to the main window.
  void UpdateStatusBar();
  // The texts of panels 1 to 7 of the music status bar as they are now.
  TMuzStatusTexts GetStatusTexts() const;
  // Forgets the symbol wherever the document holds it, then deletes it.
  void ReleaseSymbol(TStaveSymbol* symbol);
  // Before a part is deleted: the hotspot, the selection and the parts
  // dialog's item let go of it and of everything inside it.
  void ForgetPart(TPartMuz* part);
  // After a part command dropped the selection, the staff the user worked in
  // stays current (Begin, End and the note-group box follow it): the bar of
  // part's first single part is selected in that staff.
  void KeepCurrentStaff(TNoteStave* staff, TPartMuz* part);
  TNoteStave* GetDialogStave() const { return DialogStave; }

  // ---- TMuzDocument ----
  void DropSelectionIfDisabled() override;
  void ClearSelectedSymbol() override { SelectedSymbol = nullptr; }
  void ClearHotspotSymbol() override { HotspotSymbol = nullptr; }
  void ClearSelectedInStave() override { SelectedInStave = nullptr; }
  void SetDialogStave(TNoteStave* staff) override { DialogStave = staff; }
  // Notes or staves changed: the Music Parts dialog hears of it.
  void NotifyDocumentChanged() override;
  void NotifyPartTreeChanged();
  void NotifyNamesChanged();
  void NotifyNoteGroupChanged(TNoteGroup* noteGroup);
  void NotifyStaveChanged(TNoteStave* staff);

  // ---- Settings of the next symbol and the current values ----
  UnitMuzMode GetUnitMuzMode() const { return Mode; }
  MusicPendingChange GetPendingChangeKind() const { return PendingChange; }
  int GetNewNoteLengthKind() const { return NewNoteLengthKind; }
  NoteArtKind GetNewNoteArtKind() const { return NewNoteArtKind; }
  int GetNewPoints() const { return NewPoints; }
  StaveSymbolKind GetNewStaveSymbolKind() const { return NewStaveSymbolKind; }
  NoteShiftKind GetNewNoteShiftKind() const { return NewNoteShiftKind; }
  int GetNewClefKind() const { return NewClefKind; }
  DrawStickKind GetNewDrawStickKind() const { return NewDrawStickKind; }
  int GetChangeMultiOol() const { return ChangeMultiOol; }
  AccordKind GetNewAccordKind() const { return NewAccordKind; }
  Accord4Kind GetNewAccord4Kind() const { return NewAccord4Kind; }
  int GetNewAccordJump() const { return NewAccordJump; }
  // The next symbol's setting in Add mode, otherwise the symbol's own value
  // (a length kind 4, everything else 0 when it has none).
  int GetCurrentLengthKind(const TStaveSymbol* symbol) const;
  int GetCurrentPoints(const TStaveSymbol* symbol) const;
  NoteArtKind GetCurrentArticulation(const TStaveSymbol* symbol) const;
  AccordKind GetCurrentAccord(const TStaveSymbol* symbol) const;
  Accord4Kind GetCurrentAccord4(const TStaveSymbol* symbol) const;
  int GetCurrentAccordJump(const TStaveSymbol* symbol) const;
  DrawStickKind GetCurrentStem(const TStaveSymbol* symbol) const;
  // A note's own group; in Add mode, or for another symbol, the staff's
  // group for new notes.
  TNoteGroup* GetCurrentNoteGroup(const TStaveSymbol* symbol, const TNoteStave* staff) const;
  // NewClefKind in Add mode, else 6.
  int GetCurrentClefKind() const;
  // What the keys work on: -1 for none. The time kind is 1 note or 2 rest;
  // the length is the length of one member (a bar's beat unit in Select).
  int GetCurrentTimeKind() const;
  int GetCurrentLength() const;
  int GetCurrentArticulationKey() const;

  // ---- Modes (always possible) ----
  void SetModeAdd() override;
  void SetModeSelect() override;
  void SetModeChange() override;
  void SetModeSplit() override;

  // ---- Editing commands: true when they apply (check-only) or applied ----
  bool CmdNoteLength(int noteLengthKind, bool checkOnly) override;
  bool CmdRestLength(int noteLengthKind, bool checkOnly) override;
  bool CmdPointAdd(bool checkOnly) override;
  bool CmdPointDelete(bool checkOnly) override;
  bool CmdArticulation(int noteArtKind, bool checkOnly) override;
  bool CmdNoteShift(int noteShiftKind, bool checkOnly) override;
  bool CmdClef(int clefKind, bool checkOnly) override;
  bool CmdTuplet(int multiOol, bool checkOnly) override;
  bool CmdAccord(int accordKind, bool checkOnly) override;
  bool CmdAccord4(int variant, bool checkOnly) override;
  // direction +1 up, -1 down.
  bool CmdAccordJump(int direction, bool checkOnly);
  bool CmdStem(int drawStickKind, bool checkOnly);
  bool CmdDelete(bool checkOnly) override;
  bool CmdMoveStep(int direction, bool checkOnly);
  bool CmdMoveOctave(int direction, bool checkOnly);
  // muzMoveEarlier (1) or muzMoveLater (2).
  bool CmdMovePlace(int direction, bool checkOnly);
  // step 0 the previous group, 1 the next one (cyclic).
  bool CmdNoteGroupStep(bool checkOnly, int step) override;
  bool CmdPlayNote(bool checkOnly) override;
  // direction +1 the note above, -1 the one below.
  bool CmdSelectUpDown(int direction, bool checkOnly);
  // direction -1 the previous symbol of the staff, +1 the next one.
  bool CmdSelectPrevNext(int direction, bool checkOnly);

  // The toolbar's command names (the actions' calls).
  bool CmdStemUp(bool checkOnly) override { return CmdStem(drawStickUp, checkOnly); }
  bool CmdStemDown(bool checkOnly) override { return CmdStem(drawStickDown, checkOnly); }
  bool SelectUp(bool checkOnly) override { return CmdSelectUpDown(1, checkOnly); }
  bool SelectDown(bool checkOnly) override { return CmdSelectUpDown(-1, checkOnly); }
  bool SelectPrev(bool checkOnly) override { return CmdSelectPrevNext(-1, checkOnly); }
  bool SelectNext(bool checkOnly) override { return CmdSelectPrevNext(1, checkOnly); }
  bool CmdMoveUp(bool checkOnly) override { return CmdMoveStep(1, checkOnly); }
  bool CmdMoveDown(bool checkOnly) override { return CmdMoveStep(-1, checkOnly); }
  bool CmdMoveOctUp(bool checkOnly) override { return CmdMoveOctave(1, checkOnly); }
  bool CmdMoveOctDown(bool checkOnly) override { return CmdMoveOctave(-1, checkOnly); }
  bool CmdMovePrev(bool checkOnly) override { return CmdMovePlace(muzMoveEarlier, checkOnly); }
  bool CmdMoveNext(bool checkOnly) override { return CmdMovePlace(muzMoveLater, checkOnly); }
  bool CmdAccordJumpUp(bool checkOnly) override { return CmdAccordJump(1, checkOnly); }
  bool CmdAccordJumpDown(bool checkOnly) override { return CmdAccordJump(-1, checkOnly); }

  // ---- TMusicActionQueries: the checked states ----
  int GetMode() override { return Mode; }
  int GetPendingChange() override { return PendingChange; }
  bool IsStemUp() override { return IsStem(drawStickUp); }
  bool IsStemDown() override { return IsStem(drawStickDown); }
  bool IsNoteLength(int length) override;
  bool IsRestLength(int length) override;
  bool IsArticulation(int kind) override;
  bool IsClef(int kind) override;
  bool IsNoteShift(int kind) override;
  bool IsTuplet(int kind) override;
  bool IsAccord(int kind) override;
  bool IsAccord4(int variant) override;
  // The current stem: the pending one in Change mode, the next note's in
  // Add mode, the selected note's in Select mode.
  bool IsStem(int drawStickKind);

  // ---- The note-group box of the toolbar ----
  // In Add or Select mode with a note selected the box lists exactly the
  // groups of the note's staff and (unless dropped down) shows the note's
  // group, enabled; otherwise it is empty and disabled. Answers whether the
  // state had to change.
  bool FillToolbarNoteGroups(TNoteGroupComboState& combo) const;
  // The group chosen in the box becomes the selected note's group and its
  // staff's group for new notes; nothing when the note is in it already.
  bool SetNoteGroupFromCombo(TNoteGroup* noteGroup, bool checkOnly);
  // Every note group of every staff as "staff - group"; with enabledOnly
  // only playing and drawn staves and their playing groups.
  std::vector<TNoteGroupItem> FillNoteGroupCombo(bool enabledOnly) const;

  // ---- Clicks and keys of the music window ----
  // Add-mode click on the staff at step (from the middle line), with the
  // note and the rest under the click and the staff's symbols left and right
  // of it. "No Music" when there is nothing to anchor to.
  bool AddSymbolAt(TNoteStave* staff, TMuzNote* note, TRest* rest, TStaveSymbol* before, TStaveSymbol* after,
                   int step, bool checkOnly);
  // A note, rest or clef next to the anchor (MuzInsertPlace), with the
  // current values; the new symbol is selected.
  bool AddNote(TNoteStave* staff, TStaveSymbol* anchor, int pitch, int step, int place, bool checkOnly);
  bool AddRest(TNoteStave* staff, TStaveSymbol* anchor, int place, bool checkOnly);
  bool AddClef(TNoteStave* staff, TStaveSymbol* anchor, int clefKind, int place, bool checkOnly);
  // The second key of the two-key entry, next to the selection: a note of
  // letter step (C 0 .. B 6, Alt -7, Shift +7), a rest, a clef.
  bool KeyAddNote(int place, int letterStep);
  bool KeyAddRest(int place);
  bool KeyAddClef(int place, int clefKind);
  // Change-mode click: the pending change on the clicked symbol at step.
  bool ApplyPendingChange(TXTouchMuzSymbol* symbol, int step, bool checkOnly);
  bool KeyLonger();
  bool KeyShorter();
  bool KeySetLength(int noteLengthKind);
  bool KeyMakeNote();
  bool KeyMakeRest();
  bool KeyArticulationLonger();
  bool KeyArticulationShorter();
  bool KeyClefUp();
  bool KeyClefDown();
  bool SelectFirstInStave();
  bool SelectLastInStave();
  bool SelectInPrevStave();
  bool SelectInNextStave();
  bool SelectInFirstStave();
  bool SelectInLastStave();

  // ---- Staves and note groups (Music Staves window, unitmuzStaves.cpp) ----
  // The staff goes with its symbols in every part (not the last staff): the
  // next staff, else the one before, becomes the dialog staff; the
  // selection, the hotspot and the cursor staff let go of it. False while
  // a job runs.
  bool DeleteStaff(TNoteStave* staff);
  // The note group goes (not the staff's last one), with its notes in every
  // single part, each as Delete takes a note (RemoveSymbol): a tuplet keeps
  // a rest for a member a voice of it still needs, a tuplet left with rests
  // only goes, the time of each place settles. The next group, else the
  // one before, becomes the staff's cursor group where the deleted group was
  // that, and its selected group where the deleted group was that. Refused, with the reason and nothing
  // changed, where the staff of a part would not stay whole (the net of an
  // edit judges every part first) or while a job runs. With checkOnly it
  // only answers.
  bool DeleteNoteGroup(TNoteGroup* group, bool checkOnly, std::string* reason = nullptr);

  // ---- The part tree (Music Parts dialog, split mode) ----
  TMusTreeItem* GetSelMusTreeItem() const { return SelMusTreeItem; }
  void SetSelMusTreeItem(TMusTreeItem* item) { SelMusTreeItem = item; }
  // The root part's nodes into an emptied view, SelMusTreeItem selected;
  // false when no item is selected (the view then shows no selection).
  bool FillStructureTree(TMusTreeNodeSink& sink) const;
  // Cuts the part at t (above 0, where no note or rest sounds across it)
  // and selects it in the parts dialog. Like every command below that adds
  // a level to the tree of parts or a repeat around a part, it is refused
  // where a music file could no longer hold the tree (MuzPartRules.h), with
  // the reader's words in a box (none for check-only).
  bool SplitSinglePart(double t, TSinglePartMuz* part, bool checkOnly = false);
  // A new single part (4/4, G clefs) beside the part; returns it (null when refused).
  TSinglePartMuz* InsertSinglePart(TPartMuz* part, bool after);
  // The part inside a new Repeat (partMuzLoop) or Turns (partMuzSelect) in
  // its place; returns it (null when refused).
  TPartMuz* WrapPart(TPartMuz* part, int partKind);
  // Merges the last part into the first one that it follows; asks the main
  // window for the bar and tempo factors when the two differ. The last part
  // is deleted. Refused where the merged music would pass the last place a
  // music file takes (TMuzData::MergeStaysInFile); check-only asks nothing.
  bool MergeSingleParts(TSinglePartMuz* first, TSinglePartMuz* last, bool checkOnly = false);
  // The two parts differ in their bar or their tempo factors.
  static bool PartsDiffer(const TSinglePartMuz* first, const TSinglePartMuz* last);

  // ---- Commands of the Music Parts dialog on the part tree ----
  // Each answers false and changes nothing while a job runs or where the
  // tree does not allow it; on success the new or moved item is the
  // selected music-tree item and the document is changed and redrawn.
  // The part beside `part` on its level of the dialog's tree (parts in the
  // same sequences, never an enclosing part), or null.
  static TPartMuz* PartBeside(TPartMuz* part, bool forward);
  // A turn item with the largest Count + 1, Pitch 0 and Tempo 100 %.
  TCountSelectPartItem* AddTurn(TSelectPartMuz* turns);
  // The turn item goes; its turns part is selected.
  bool DeleteTurnItem(TCountSelectPartItem* item);
  // A repeat or turns part goes; its content takes its place and is selected.
  bool UnwrapPart(TPartMuz* part);
  // The single part goes with every enclosing non-sequence part up to the
  // nearest sequence, which gives way to its other part; nothing selected.
  bool DeleteSinglePart(TSinglePartMuz* part);
  // Exchanges the part with the part beside it.
  bool MovePartAlong(TPartMuz* part, bool forward);
  // Into the repeat or turns beside it, as its first (forward) or last part.
  bool MovePartInto(TPartMuz* part, bool forward);
  // Out of the nearest repeat or turns, just after (forward) or before it.
  bool MovePartOut(TPartMuz* part, bool forward);
  // Enables play and draw of the part (and what it holds) or not.
  bool SetPartEnabled(TPartMuz* part, bool enable);
  // Starts the sound job the request describes (through the installed sound jobs).
  bool RunCreateSound(const TMuzSoundRequest& request);

  // ---- Sound of the music (unitmuzSound.cpp) ----
  // What a music-to-sound job plays, for its progress.
  struct TSoundJobStart {
    int NoteCount = 0;
    double PositionStart = 0.0;
    double PositionEnd = 0.0;
  };
  // Main thread, when the job starts: the job's result tree (a copy of the
  // subtree of its result node, else the music expanded for its staff, note
  // group and part), the number of notes it plays and the positions its
  // progress runs over.
  TSoundJobStart PrepareCreateSound(TActionCreateSound& job);
  // The job's body on the engine's worker: resolves the players and the
  // music processor factories, renders the notes, runs the processors,
  // widens the margins and leaves the sound in the job. False with the text
  // ("Cannot create music: ...") on failure.
  bool CreateSound(TRuntimeEngine& engine, TActionCreateSound& job, std::string& error);
  // A music job whose sound reaches beyond the margins asks on the main
  // thread whether they shall expand: true for Yes (any thread).
  static bool AskChangeMargins(TJobEngine& engine);
  // Either part's tempo factors at start and end differ, or the two starts do.
  static bool TempoFactorsDiffer(const TSinglePartMuz* first, const TSinglePartMuz* last);

 private:
  enum LengthConversion { lengthKeepKind, lengthToNote, lengthToRest };
  enum AccordEdit { accordToggleKind, accordToggleVariant, accordJump, accordSetPending };

  static bool Busy();
  TStaveSymbol* SelectedStave() const;
  void TouchPlay(TMuzNote* note);
  // After a change: a note sounds, the document is changed and redrawn and
  // the parts dialog hears of it when notify is set.
  void Edited(TMuzNote* touched, bool notify);
  // An edit of one staff of a single part made under the music data's net
  // (TMuzEditNet), opened before the edit changes anything. Kept answers
  // whether the edit stays; where it broke the staff, the music, the
  // selection and the cursor staff are put back as they were, and the
  // command is refused.
  class TCheckedEdit {
   public:
    TCheckedEdit(TUnitMuz& doc, TStaveSymbol* at);
    bool Kept();
    // Whether the edit holds (else the reason); a trial: the edit is taken
    // back either way, and the selection and the hotspot are as before.
    bool Tried(std::string* reason);

   private:
    void TakeBack();

    TUnitMuz& Doc;
    TMuzEditNet Net;
    TXTouchMuzSymbol* Selected;
    TNoteStave* SelectedInStave;
    TXTouchMuzSymbol* Hotspot;
  };
  // Records a pending change in Change mode.
  bool Pend(MusicPendingChange change, bool checkOnly);
  // A command that works on the selection in Add and Select mode alike and
  // records the pending change in Change mode.
  template <typename Work>
  bool OnSelection(MusicPendingChange pending, bool checkOnly, Work work);
  // A command of a setting: Add mode sets the next symbol, Select mode works
  // on the selection, Change mode records the setting with its pending change.
  template <typename SetNext, typename SetPending, typename Work>
  bool SettingCommand(MusicPendingChange pending, bool checkOnly, SetNext setNext, SetPending setPending, Work work);
  bool CmdLength(int noteLengthKind, StaveSymbolKind kind, bool checkOnly);
  // A setting of notes is checked when the next note has it (Add), the
  // selected note has it (Select) or change mode records it (Change).
  template <typename NoteValue>
  bool IsNoteSetting(int wanted, int next, MusicPendingChange pending, NoteValue noteValue) const;
  // The next symbol's setting in Add mode, else the note's own (or the fallback).
  template <typename NoteValue, typename Value>
  Value CurrentOfNote(const TStaveSymbol* symbol, Value next, Value fallback, NoteValue noteValue) const;
  bool SelectEndOfStave(bool last);
  // The hotspot and the selection let go of symbols about to be deleted.
  void ForgetSymbols(const std::vector<TStaveSymbol*>& doomed);
  void ForgetSymbol(TStaveSymbol* symbol) { ForgetSymbols({symbol}); }
  void BringIntoView(TXTouchMuzSymbol* symbol);

  // The work of the commands on one symbol (the selection, or a click's symbol).
  bool DoLength(TXTouchMuzSymbol* symbol, int noteLengthKind, LengthConversion conversion, bool checkOnly);
  bool DoTimeLength(TStaveTimeSymbol* symbol, int flagLength, LengthConversion conversion, bool checkOnly);
  bool DoPoints(TXTouchMuzSymbol* symbol, int delta, bool checkOnly);
  bool DoBarBeats(TMuzBar* bar, int beats, bool checkOnly);
  bool DoArticulation(TStaveSymbol* symbol, int noteArtKind, bool checkOnly);
  bool DoNoteShift(TStaveSymbol* symbol, int noteShiftKind, bool checkOnly);
  bool DoKeyStep(TClef* clef, int step, int noteShiftKind, bool checkOnly);
  bool ChangeClef(TClef* clef, int clefKind, int addOctaves, bool checkOnly);
  bool DoTuplet(TStaveSymbol* symbol, int multiOol, bool checkOnly);
  bool DoAccord(TStaveSymbol* symbol, AccordEdit edit, int value, bool checkOnly);
  bool DoStem(TStaveSymbol* symbol, int drawStickKind, bool checkOnly);
  bool DoDelete(TStaveSymbol* symbol, bool selectNeighbour, bool checkOnly);
  // The note or rest goes as Delete takes it, under the net the caller
  // opened: in a tuplet a rest stands in for it where a voice of the tuplet
  // needs one (selected with selectStandIn), a tuplet left with rests only
  // goes, and the place's time settles (TPlaceTimeChange). next and prev,
  // the symbols of the staff beside it, are never among the symbols that
  // go. Returns the rest that keeps the place's time, if one does.
  TRest* RemoveSymbol(TStaveSymbol* symbol, TStaveSymbol*& next, TStaveSymbol*& prev, bool selectStandIn);
  // Every note of the group in the single part goes as RemoveSymbol takes
  // it, under one net over the part's staff: kept where the staff holds,
  // else (and always for a trial) taken back; false with the reason then.
  bool RemoveGroupNotes(TSinglePartMuz* part, const TNoteGroup* group, bool trial, std::string* reason);
  bool DoMoveStep(TStaveSymbol* symbol, int direction, bool checkOnly);
  bool DoMoveOctave(TStaveSymbol* symbol, int direction, bool checkOnly);
  bool MoveNoteTo(TMuzNote* note, int pitch, bool checkOnly);
  bool DoMovePlace(TStaveSymbol* symbol, int direction, bool checkOnly);
  bool DoNoteGroupStep(TStaveSymbol* symbol, int step, bool checkOnly);
  bool DoPlayNote(TStaveSymbol* symbol, bool checkOnly);
  // When the tuplet at the rest's place holds only rests now, they go (the
  // change of the place's time that the caller opened settles what moves)
  // and the neighbours to select afterwards are none of them. True when it
  // collapsed.
  bool CollapseRestTuplet(TRest* rest, TStaveSymbol*& next, TStaveSymbol*& prev);
  // A single note or rest, or a whole tuplet, takes the length kind and dots.
  void SetLengthOf(TStaveTimeSymbol* symbol, int noteLengthKind, int points);
  bool SelectInStave(TNoteStave* target);
  bool KeyLength(int noteLengthKind);
  bool KeyArticulationStep(int step);

  // The choices the music file keeps beside the music: compared as they are
  // (every edit that deletes one of them marks the document).
  struct TStoredChoices {
    const void* Selected = nullptr;
    const void* TreeItem = nullptr;
    const void* DialogStave = nullptr;
    std::vector<const void*> NoteGroups;  // each staff's, in staff order
    int ViewLeft = 0;
    int ViewTop = 0;
    bool operator==(const TStoredChoices&) const = default;
  };
  TStoredChoices StoredChoices() const;

  TMuzData MuzData;
  TMuzWindow* MuzWindow = nullptr;  // not owned
  bool Changed = false;
  TStoredChoices FileChoices;  // as the file was last read or written
  TXTouchMuzSymbol* HotspotSymbol = nullptr;
  TXTouchMuzSymbol* SelectedSymbol = nullptr;
  TNoteStave* SelectedInStave = nullptr;
  TMusTreeItem* SelMusTreeItem = nullptr;
  TNoteStave* DialogStave = nullptr;
  int NewNoteLengthKind = noteLengthQuarter;
  NoteArtKind NewNoteArtKind = noteArtNormal;
  int NewPoints = 0;
  StaveSymbolKind NewStaveSymbolKind = staveSymbolNote;
  NoteShiftKind NewNoteShiftKind = noteShiftNormal;
  int NewClefKind = clefKindG;
  DrawStickKind NewDrawStickKind = drawStickUp;
  int ChangeMultiOol = 0;
  AccordKind NewAccordKind = accordNone;
  Accord4Kind NewAccord4Kind = accord4None;
  int NewAccordJump = 0;
  UnitMuzMode Mode = unitMuzNew;
  MusicPendingChange PendingChange = pendingNoteShift;
};
