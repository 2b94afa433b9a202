// Stand-ins for what the MIDI export reads of the result tree and the
// players: compound players with chains of one-players, result nodes with
// their ramps and note-group items, and an expansion that hands out a
// prepared tree and resolves (or refuses) its players.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "music/MidiExportSources.h"
#include "music/MuzTreePart.h"

struct FakeMidiPlayer : TMidiExportPlayer {
  double GetInputVolumeFactor() const override { return inputVolumeFactor; }
  int CountOnePlayers() const override { return static_cast<int>(chain.size()); }
  TMidiOnePlayerView GetOnePlayer(int index) const override { return chain[static_cast<std::size_t>(index)]; }

  // A MIDI one-player of the program.
  FakeMidiPlayer& Midi(double program, double volumeFactor = 1.0, double freqFactor = 1.0) {
    TMidiOnePlayerView v;
    v.Kind = TMidiOnePlayerView::kindMidi;
    v.MidiProgram = program;
    v.VolumeFactor = volumeFactor;
    v.FreqFactor = freqFactor;
    chain.push_back(v);
    return *this;
  }
  // A one-player of a kind that writes nothing (a sampler).
  FakeMidiPlayer& Sampler() {
    TMidiOnePlayerView v;
    v.Kind = 3;
    chain.push_back(v);
    return *this;
  }
  FakeMidiPlayer& Reference(const TMidiExportPlayer* to, double volumeFactor = 1.0, double freqFactor = 1.0,
                            const std::string& error = "") {
    TMidiOnePlayerView v;
    v.Kind = TMidiOnePlayerView::kindReference;
    v.Referenced = to;
    v.VolumeFactor = volumeFactor;
    v.FreqFactor = freqFactor;
    v.ReferenceError = error;
    chain.push_back(v);
    return *this;
  }

  double inputVolumeFactor = 1.0;
  std::vector<TMidiOnePlayerView> chain;
};

struct FakeMidiNode : TMidiExportNode {
  const TMidiExportNode* GetFirstChild() const override { return children.empty() ? nullptr : children[0].get(); }
  const TMidiExportNode* GetNextSibling() const override { return next; }
  TSinglePartMuz* GetSinglePart() const override { return part; }
  double GetPositionStart() const override { return positionStart; }
  double GetPositionEnd() const override { return positionEnd; }
  double GetTempoStart() const override { return tempoStart; }
  double GetTempoEnd() const override { return tempoEnd; }
  int GetPitchOffset() const override { return pitchOffset; }
  bool FindNoteGroupItem(const TNoteGroup* group, TMidiExportGroupItem& item) const override {
    auto it = items.find(group);
    if (it == items.end()) return false;
    item = it->second;
    return true;
  }

  // A child node of the single part over [start, end), last of the children.
  FakeMidiNode& Child(TSinglePartMuz* singlePart, double start, double end) {
    children.push_back(std::make_unique<FakeMidiNode>());
    FakeMidiNode& child = *children.back();
    if (children.size() > 1) children[children.size() - 2]->next = &child;
    child.part = singlePart;
    child.positionStart = start;
    child.positionEnd = end;
    return child;
  }
  FakeMidiNode& Item(const TNoteGroup* group, const TMidiExportPlayer* player, double inStart = 1.0,
                     double inEnd = 1.0) {
    items[group] = TMidiExportGroupItem{player, inStart, inEnd};
    return *this;
  }

  std::vector<std::unique_ptr<FakeMidiNode>> children;
  const FakeMidiNode* next = nullptr;
  TSinglePartMuz* part = nullptr;
  double positionStart = 0.0, positionEnd = 0.0, tempoStart = 1.0, tempoEnd = 1.0;
  int pitchOffset = 0;
  std::map<const TNoteGroup*, TMidiExportGroupItem> items;
};

// Installed while it lives: FillResultTree hands out the prepared tree (once).
struct FakeMidiResultTrees : TMidiResultTrees {
  FakeMidiResultTrees() : previous(SetMidiResultTrees(this)) {}
  ~FakeMidiResultTrees() override { SetMidiResultTrees(previous); }
  FakeMidiResultTrees(const FakeMidiResultTrees&) = delete;
  FakeMidiResultTrees& operator=(const FakeMidiResultTrees&) = delete;

  std::unique_ptr<TMidiExportNode> FillResultTree(TMuzData&, TNoteStave* staff, TNoteGroup* group,
                                                  TPartMuz* part) override {
    filledStaff = staff;
    filledGroup = group;
    filledPart = part;
    forcedWhileFilled = part != nullptr && part->IsPlayForced() != 0;
    return std::move(tree);
  }
  bool ResolvePlayers(TMidiExportNode&, std::string& error) override {
    ++resolved;
    error = resolveError;
    return resolveError.empty();
  }

  std::unique_ptr<FakeMidiNode> tree = std::make_unique<FakeMidiNode>();
  std::string resolveError;
  int resolved = 0;
  TNoteStave* filledStaff = nullptr;
  TNoteGroup* filledGroup = nullptr;
  TPartMuz* filledPart = nullptr;
  bool forcedWhileFilled = false;  // the part's PlayForced while its tree was made
  TMidiResultTrees* previous;
};
