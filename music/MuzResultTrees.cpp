// The result tree as the MIDI export's expansion, and the players' views.
#include "music/MuzResultTrees.h"

#include "music/MuzAssert.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzData.h"
#include "music/MuzNotePlay.h"
#include "music/MuzResultTree.h"

namespace {

// Adapts one compound player to the export's interface. It owns neither the player nor the view
// store, so both have to outlive it, and values are read from the player at each call.
class TCompoundPlayerView : public TMidiExportPlayer {
 public:
  TCompoundPlayerView(const TCompoundPlayer& player, TMidiPlayerViews& views) : Player(player), Views(views) {}

  double GetInputVolumeFactor() const override { return Player.GetInputVolumeFactor().GetValue(); }
  int CountOnePlayers() const override {
    int count = 0;
    for (const TOnePlayer* one = Player.GetStartOnePlayer(); one; one = one->GetNext()) ++count;
    return count;
  }
  // The index counts from 0 and has to be below CountOnePlayers(). Each call walks the list from
  // its start.
  TMidiOnePlayerView GetOnePlayer(int index) const override {
    const TOnePlayer* one = Player.GetStartOnePlayer();
    for (int i = 0; one && i < index; ++i) one = one->GetNext();
    MUZ_ASSERT(one != nullptr);
    const TOnePlayerProps& props = one->GetOnePlayerProps();
    TMidiOnePlayerView view;
    view.Kind = props.NotePlayerKind;
    view.FreqFactor = props.FreqFactor.GetValue();
    view.VolumeFactor = props.VolumeFactor.GetValue();
    if (props.NotePlayerKind == notePlayerMidi) view.MidiProgram = props.MidiPlayerProps.MidiProgram.GetValue();
    if (props.NotePlayerKind == notePlayerReference) {
      bool ok = false;
      // On failure the reason goes into ReferenceError and Referenced is not set.
      const TCompoundPlayer* referenced = props.ReferencePlayerProps.GetResolvedPlayer(ok, view.ReferenceError);
      // Going through the shared store gives one view per player. Making a view does not follow
      // its references, so players that refer to each other cause no endless recursion here.
      if (ok && referenced) view.Referenced = Views.ViewOf(referenced);
    }
    return view;
  }

 private:
  const TCompoundPlayer& Player;
  TMidiPlayerViews& Views;
};

}  // namespace

const TMidiExportPlayer* TMidiPlayerViews::ViewOf(const TCompoundPlayer* player) {
  if (!player) return nullptr;
  // The first lookup inserts an empty entry, which the next line fills; later calls return the
  // same view.
  std::unique_ptr<TMidiExportPlayer>& view = Views[player];
  if (!view) view = std::make_unique<TCompoundPlayerView>(*player, *this);
  return view.get();
}

std::unique_ptr<TMidiExportNode> TMuzResultTrees::FillResultTree(TMuzData& muzData, TNoteStave* staff,
                                                                 TNoteGroup* group, TPartMuz* part) {
  // A root has no part and no parent; the caller owns it and the tree below it.
  auto root = std::make_unique<TTreeDataResult>(&muzData, nullptr, nullptr, 0, 0);
  muzData.FillResultTree(root.get(), staff, group, part);
  return root;
}

bool TMuzResultTrees::ResolvePlayers(TMidiExportNode& node, std::string& error) {
  // The interface passes plain export nodes, but only nodes of this result tree can be resolved.
  auto* result = dynamic_cast<TTreeDataResult*>(&node);
  MUZ_ASSERT(result != nullptr);
  return result->ResolvePlayers(error);
}
