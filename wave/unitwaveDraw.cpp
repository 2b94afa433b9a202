// Hand drawing: the node list, the drawing state and the rendering.
#include <cmath>
#include <limits>

#include "foundation/Fundamenteel/DeleteChain.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "sound/OutOfMemoryWatch.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

bool TUnitWave::CanDraw() {
  if (UserDrawing) return true;
  // Form is tested before it is asked for its kind, so a document without a window cannot begin a
  // drawing.
  return GetValues() == 0 && GetMonoStereo() == 1 && Form != nullptr && Form->GetWaveWindKind() == 0;
}

bool TUnitWave::CanDrawLinear() { return CanDraw(); }
bool TUnitWave::CanDrawParabola() { return CanDraw(); }
bool TUnitWave::CanDrawBendingPoint() { return CanDraw(); }

void TUnitWave::StartDrawing(std::uint8_t drawKind) {
  GUI_ASSERT(!UserDrawing);
  GUI_ASSERT(!DrawNodes);
  DeleteDrawNodes(DrawNodes);
  DrawNodes = nullptr;
  DrawKind = drawKind;
  DrawLength = 1.0;
  // The kind, the length and both nodes must be in place before RenderDrawNodes, which reads them
  // all and refuses fewer than two nodes.
  UserDrawing = true;
  InsertDrawNode(new TDrawNode(0, 0, 0));
  InsertDrawNode(new TDrawNode(0, 1.0, 0));
  RenderDrawNodes();
}

void TUnitWave::StopDrawing() {
  GUI_ASSERT(UserDrawing);
  DeleteDrawNodes(DrawNodes);
  DrawNodes = nullptr;
  UserDrawing = false;
}

// Takes ownership of the node, which may already be freed on return when its exact Position was
// taken. With nodes at 0 and 1, a node at 0.5 stops the search with before at 0 and after at 1,
// and is linked between them.
void TUnitWave::InsertDrawNode(TDrawNode* node) {
  TDrawNode* before = nullptr;
  TDrawNode* after = DrawNodes;
  while (after != nullptr && after->Position < node->Position) {
    before = after;
    after = after->Next;
  }
  if (after != nullptr && after->Position == node->Position) {
    delete node;
    return;
  }
  node->Prev = before;
  node->Next = after;
  if (after != nullptr) after->Prev = node;
  if (before != nullptr) {
    before->Next = node;
  } else {
    // No node lies before it, so it becomes the head of the list.
    DrawNodes = node;
  }
}

void TUnitWave::RemoveDrawNode(TDrawNode* node) {
  if (node->Prev != nullptr) {
    node->Prev->Next = node->Next;
  } else if (DrawNodes == node) {
    DrawNodes = node->Next;
  }
  if (node->Next != nullptr) node->Next->Prev = node->Prev;
  delete node;
}

// Rebuilds the list by inserting copies, which restores the order after Positions were changed in
// place. Of nodes with equal Positions the first in the old order stays. Pointers to the old nodes
// are invalid afterwards.
void TUnitWave::ResortDrawNodes() {
  TDrawNode* old = DrawNodes;
  DrawNodes = nullptr;
  for (const TDrawNode* n = old; n != nullptr; n = n->Next)
    InsertDrawNode(new TDrawNode(n->WaveValue, n->Position, n->RC));
  DeleteDrawNodes(old);
}

void TUnitWave::DeleteDrawNodes(TDrawNode* first) { DeleteChain(first, &TDrawNode::Next); }

int TUnitWave::GetDrawNodeCount() const {
  GUI_ASSERT(UserDrawing);
  return DrawNodes != nullptr ? DrawNodes->GetCount() : 0;
}

TSegmentCurve TUnitWave::GetSegmentCurve(double x0, double x1, double y0, double y1, double m0, double m1) const {
  return SegmentCurve(DrawKind, x0, x1, y0, y1, m0, m1);
}

TSegmentCurve TUnitWave::GetSegmentSlopeCurve(double x0, double x1, double y0, double y1, double m0, double m1) const {
  return SegmentSlopeCurve(DrawKind, x0, x1, y0, y1, m0, m1);
}

bool TUnitWave::RenderDrawNodes() {
  GUI_ASSERT(DrawNodes);
  if (DrawNodes == nullptr) return false;
  GUI_ASSERT(DrawNodes->GetNext());
  if (DrawNodes->GetNext() == nullptr) return false;
  // The frequency comes from the sound that is about to be replaced, so the format carries over
  // from one rendering to the next.
  const int freq = GetSampleFreq();
  // The count stays a double until its range is checked, since converting a value too large for 32
  // bits would be undefined.
  const double count = DrawnSampleCount(freq, DrawLength);
  TOutOfMemoryWatch watch;
  Wave* wave = nullptr;
  // A count no wave can hold counts as no room, as in the pool.
  if (count >= 1 && count <= std::numeric_limits<std::int32_t>::max()) wave = NewWave(static_cast<std::int32_t>(count));
  if (wave == nullptr || watch.Failed()) {
    delete wave;
    // The general message appears only when the watch reported no refusal and no stop was
    // requested.
    if (!watch.ReportIfRefused() && !StopRequested()) TGuiAlg().OutOfMemory();
    return false;
  }
  ::RenderDrawNodes(DrawNodes, DrawKind, wave->data, wave->values);
  // Installed only after the rendering is complete; the earlier returns leave the previous sound
  // in place.
  SetTheSound(new TSountorySound(new MonoSound(wave, freq, 2)));
  return true;
}
