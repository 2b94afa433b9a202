// The one undo step of the program and the sound clipboard, as the main
// window keeps them: Undo toggles, the slot belongs to one document at a
// time, and Copy touches neither.
#include <gtest/gtest.h>

#include "sound/SoundContainer.h"
#include "tests/wave/wave_ops_fixture.h"
#include "wave/UndoClipboard.h"

namespace {

using Calls = std::vector<std::string>;

class UndoTest : public WaveOpsTest {
 protected:
  TUndoClipboard& slots = mainWindow.undoSlots;

  std::size_t WavesInPool() {
    std::size_t n = 0;
    for (int i = 0; i < pool.GetBlockCount(); ++i) n += pool.GetBlock(i)->waves.size();
    return n;
  }
  struct State {
    Samples samples;
    int anchor;
    int otherEnd;
    bool operator==(const State&) const = default;
  };
  static State StateOf(const TUnitWave& doc) { return {Left(*doc.GetSound()), doc.Anchor, doc.OtherEnd}; }
};

TEST_F(UndoTest, UndoExchangesSoundAndSelectionSoASecondUndoRedoes) {
  auto doc = MonoDoc(Signal(1000));
  doc->SetSelection(100, 300);
  const State before = StateOf(*doc);
  WaveMainWindow().CreateUndoPoint(doc.get());
  // The snapshot is a second handle on the same sound, not a copy.
  ASSERT_TRUE(slots.HasUndo());
  EXPECT_EQ(slots.GetUndo()->SoundHandle->GetContentSound(), doc->GetSound());
  EXPECT_EQ(WaveCreator.Get(), "");
  doc->EditDelete();
  const State after = StateOf(*doc);
  ASSERT_EQ(after.samples.size(), 800u);

  doc->ClearChanged();
  window.calls.clear();
  slots.Undo();
  EXPECT_EQ(StateOf(*doc), before);
  EXPECT_TRUE(doc->WaveChanged);
  EXPECT_EQ(window.calls, (Calls{"StopVolumeWriter", "RefreshViews"}));
  slots.Undo();
  EXPECT_EQ(StateOf(*doc), after);
  slots.Undo();
  EXPECT_EQ(StateOf(*doc), before);
  EXPECT_TRUE(slots.HasUndo());  // Undo keeps the slot filled

  // Extract, then Undo, brings the extracted samples back.
  doc->SetSelection(10, 20);
  const State unextracted = StateOf(*doc);
  WaveMainWindow().CreateUndoPoint(doc.get());
  doc->EditExtract();
  EXPECT_NE(StateOf(*doc), unextracted);
  slots.Undo();
  EXPECT_EQ(StateOf(*doc), unextracted);
}

TEST_F(UndoTest, TheSlotBelongsToTheDocumentOfTheLastCommand) {
  auto a = MonoDoc(Signal(1000, 1));
  auto b = MonoDoc(Signal(1000, 2));
  WaveMainWindow().CreateUndoPoint(a.get());
  a->Reverse();
  const State aAfter = StateOf(*a);
  const State bBefore = StateOf(*b);
  WaveMainWindow().CreateUndoPoint(b.get());
  b->Reverse();
  slots.Undo();
  EXPECT_EQ(StateOf(*a), aAfter);  // A's earlier state is gone
  EXPECT_EQ(StateOf(*b), bBefore);

  // Closing A leaves B's snapshot; closing B empties the slot.
  a.reset();
  EXPECT_TRUE(slots.HasUndo());
  b.reset();
  EXPECT_FALSE(slots.HasUndo());
}

TEST_F(UndoTest, DeleteUndoFreesTheKeptSoundOnlyWhenNothingElseNeedsIt) {
  auto doc = MonoDoc(Signal(1000));
  Sound* first = doc->GetSound();
  WaveMainWindow().CreateUndoPoint(doc.get());
  doc->Reverse();
  const std::size_t waves = WavesInPool();
  slots.DeleteUndo();
  EXPECT_EQ(WavesInPool(), waves - 1);  // the sound before Reverse went with the snapshot
  EXPECT_NE(doc->GetSound(), first);

  // A snapshot taken without a change since keeps the document's own sound alive only.
  WaveMainWindow().CreateUndoPoint(doc.get());
  slots.DeleteUndo();
  EXPECT_EQ(WavesInPool(), waves - 1);
  EXPECT_EQ(doc->GetValues(), 1000);
}

TEST_F(UndoTest, CopyLeavesDocumentSlotAndFlagsAloneAndReplacesTheClipboard) {
  auto doc = MonoDoc(Signal(1000));
  doc->SetSelection(100, 200);
  WaveMainWindow().CreateUndoPoint(doc.get());
  doc->Reverse();
  TUndoUnit* snapshot = slots.GetUndo();
  doc->ClearChanged();
  const State state = StateOf(*doc);
  const std::size_t waves = WavesInPool();
  doc->EditCopy();
  EXPECT_EQ(slots.GetUndo(), snapshot);
  EXPECT_EQ(StateOf(*doc), state);
  EXPECT_FALSE(doc->WaveChanged);
  EXPECT_FALSE(doc->ShadowChanged);
  EXPECT_EQ(WavesInPool(), waves + 1);
  // A second copy replaces the first, which goes at once.
  doc->SetSelection(300, 350);
  doc->EditCopy();
  EXPECT_EQ(WavesInPool(), waves + 1);
  EXPECT_EQ(Left(*mainWindow.clipboard()->GetContentSound()), Samples(state.samples.begin() + 300,
                                                                       state.samples.begin() + 350));
  slots.ClearClipBoardSound();
  EXPECT_FALSE(slots.HasClipBoardSound());
  EXPECT_EQ(WavesInPool(), waves);
}

TEST_F(UndoTest, TheActionRulesAskWhetherTheSnapshotsDocumentDraws) {
  auto doc = EmptyDoc(1, 8000, 2);
  EXPECT_FALSE(slots.HasUndo());
  EXPECT_FALSE(slots.UndoDocumentDraws());
  WaveMainWindow().CreateUndoPoint(doc.get());
  EXPECT_FALSE(slots.UndoDocumentDraws());
  doc->StartDrawing(DrawLinear);
  EXPECT_TRUE(slots.UndoDocumentDraws());
}

}  // namespace
