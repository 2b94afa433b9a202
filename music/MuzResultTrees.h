// The expansion the MIDI export walks, served by the music's own result tree:
// the result nodes are the export's nodes, and the compound players they
// resolved answer through views that the tree keeps while it lives.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "music/MidiExportSources.h"

class TCompoundPlayer;

// The export's view of compound players, one per player, made on demand.
class TMidiPlayerViews {
 public:
  const TMidiExportPlayer* ViewOf(const TCompoundPlayer* player);

 private:
  std::map<const TCompoundPlayer*, std::unique_ptr<TMidiExportPlayer>> Views;
};

class TMuzResultTrees : public TMidiResultTrees {
 public:
  // A new root filled by TMuzData::FillResultTree.
  std::unique_ptr<TMidiExportNode> FillResultTree(TMuzData& muzData, TNoteStave* staff, TNoteGroup* group,
                                                  TPartMuz* part) override;
  // TTreeDataResult::ResolvePlayers on a node of the result tree.
  bool ResolvePlayers(TMidiExportNode& node, std::string& error) override;
};
