// The music of one music document: the list of staves with their note groups,
// the root of the tree of music parts (whose single parts hold the stave
// symbols), the basic tempo, the four time margins and the output format of
// the generated sound. It owns all of them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Values/ValuesAlg.h"

class TMusTreeItem;
class TMusTreeNodeSink;
class TNoteGroup;
class TNoteStave;
class TPartMuz;
class TPrefMusic;
class TSinglePartMuz;
class TStartPartMuz;
class TStaveSymbol;
class TWaveFileProps;

class TMuzData {
 public:
  // No staff, a root part without child, tempo 1.0 s, margins 1.0 / 5.0 s
  // before and after the notes and the result, 1 channel, 22050 Hz, 2 bytes.
  explicit TMuzData(TPrefMusic* prefMusic);
  TMuzData(const TMuzData&) = delete;
  TMuzData& operator=(const TMuzData&) = delete;
  // Deletes the part tree with every symbol, then every staff with its groups.
  virtual ~TMuzData();

  // ---- Output format ----
  virtual int GetSampleFreq() { return SampleFreq; }
  virtual int GetMonoStereo() { return MonoStereo; }
  virtual int GetBytesPerSample() { return BytesPerSample; }
  // Takes the three numbers of the new format; the old one is not used.
  virtual void SetWaveFileProps(const TWaveFileProps& oldProps, const TWaveFileProps& newProps);

  // ---- Staves ----
  TNoteStave* GetStartStave() const { return StartStave; }
  // The staff's 1-based place (-1 when absent) and the number of staves.
  void StaffIndex(const TNoteStave* staff, int& index, int& count) const;
  // The first staff whose stored name equals the text exactly; default names
  // ("Staff 2") are not stored and never match.
  TNoteStave* FindStaffByName(const std::string& name) const;
  TNoteGroup* FindNoteGroupByName(const std::string& name, const TNoteStave* staff) const;
  // Links the staff in behind `after`, which must be in the list; with a null
  // `after` (or no staves) the staff becomes the first.
  void InsertStaffAfter(TNoteStave* after, TNoteStave* staff);
  // A new staff with these fields behind `after`; its note groups and clefs
  // are the caller's to add.
  TNoteStave* NewStaff(TNoteStave* after, const std::string& name, int foregroundColor, int backgroundColor,
                       const unitValue& roomUp, const unitValue& roomDown, std::uint8_t groupFlags,
                       std::uint8_t extraLines, std::uint8_t useFactory, const std::string& soundFactory,
                       std::uint8_t enablePlayAndDraw, int pitchShift);

  // ---- The part tree, through the root ----
  TStartPartMuz* GetStartPartMuz() const { return StartPartMuz; }
  // The root's child becomes the part; the previous child is handed back.
  TPartMuz* SetRootChild(TPartMuz* part);
  TStaveSymbol* GetFirstEnabledSymbol() const;
  TSinglePartMuz* GetFirstSinglePart() const;
  void InsertSymbol(TStaveSymbol* symbol);
  // Unlinks the symbol from its single part and deletes it.
  void DeleteSymbol(TStaveSymbol* symbol);
  // Restores the time order after the symbol's position, pitch or kind changed.
  void MoveSymbol(TStaveSymbol* symbol);
  // The parts tree at the top level of the sink, with selectedItem selected.
  void AddStructureTreeNodes(TMusTreeNodeSink& sink, const TMusTreeItem* selectedItem) const;

  // ---- Settings ----
  TPrefMusic* GetPrefMusic() const { return PrefMusic; }
  const unitValue& GetTempo() const { return Tempo; }
  void SetTempo(const unitValue& tempo) { Tempo = tempo; }
  const unitValue& GetMarginBefore() const { return MarginBefore; }
  const unitValue& GetMarginAfter() const { return MarginAfter; }
  const unitValue& GetMarginBeforeResult() const { return MarginBeforeResult; }
  const unitValue& GetMarginAfterResult() const { return MarginAfterResult; }

 private:
  TNoteStave* StartStave = nullptr;
  TStartPartMuz* StartPartMuz;
  TPrefMusic* PrefMusic;
  unitValue Tempo;
  unitValue MarginBefore;
  unitValue MarginAfter;
  unitValue MarginBeforeResult;
  unitValue MarginAfterResult;
  std::int16_t MonoStereo = 1;
  int SampleFreq = 22050;
  std::int16_t BytesPerSample = 2;
};
