// The effects that run on the main thread, and what five of them do to the
// draw nodes while the document draws by hand.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/WaveOperation.h"
#include "wave/unitwave.h"

namespace {

// An effect on the command range; the length stays, so no bracket.
template <class Effect>
void ApplyEffect(TUnitWave& document, Effect effect) {
  // The range is read once, so the operation and the effect work on the same samples. The effect
  // returns a new sound, or null if it has none, and Finish gets it without a range because the
  // selection is not to move.
  const int begin = document.GetSelBegin(), end = document.GetSelEnd();
  TWaveOperation operation(document, false, begin, end);
  operation.Finish(effect(*document.GetSound(), begin, end));
}

}  // namespace

void TUnitWave::Rotate(const TRotateProps& props) {
  Settings.RotateProps = props;
  // The stored settings may give the shift relative to the selection, so its length in seconds
  // goes in and a time comes out.
  const double shift = Settings.RotateProps.GetRotateTime(GetSelSeconds());
  ApplyEffect(*this, [&](const Sound& sound, int begin, int end) { return sound.Rotate(shift, begin, end); });
}

void TUnitWave::Block(const TBlockProps& props) {
  Settings.BlockProps = props;
  const TBlockProps& p = Settings.BlockProps;
  // A direction whose kind is 0 is passed on as 0, and its getter is not asked.
  const double blockTime = p.HorKind != 0 ? p.GetBlockTime(GetSelSeconds()) : 0;
  const int levels = p.VertKind != 0 ? p.GetBlockLevels() : 0;
  ApplyEffect(*this, [&](const Sound& sound, int begin, int end) { return sound.Block(blockTime, levels, begin, end); });
}

void TUnitWave::MaxVolume() {
  if (UserDrawing) {
    ChangeDrawing(*this, [&] {
      int largest = 0;
      for (const TDrawNode* node = DrawNodes; node != nullptr; node = node->Next)
        largest = std::max(largest, std::abs(static_cast<int>(node->WaveValue)));
      // With all nodes at zero, or no nodes, there is no peak to scale by. Returning false avoids
      // the division by zero and reports that the drawing did not change.
      if (largest == 0) return false;
      // The largest node lands on full scale and the others keep their proportion: with a peak of
      // 16384, a node at -16384 becomes -32767. The value is a double, so the product cannot
      // overflow an integer.
      MapNodeValues(DrawNodes, [&](double value) { return value * 32767 / largest; });
      return true;
    });
    return;
  }
  ApplyEffect(*this, [](const Sound& sound, int begin, int end) { return sound.NormalizeMax(begin, end); });
}

void TUnitWave::EditMix(const TMixProps& props) {
  Settings.MixProps = props;
  TSountorySound* handle = WaveMainWindow().GetClipBoardSound();
  const Sound* clip = handle != nullptr ? handle->GetContentSound() : nullptr;
  if (clip == nullptr) return;
  // The length is -1, not 0, when nothing is selected or the document is empty. A selection from
  // 100 to 400 gives 300.
  const int length = Anchor != OtherEnd && GetValues() > 0 ? GetSelMax() - GetSelMin() : -1;
  const int selMin = GetSelMin(), selMax = GetSelMax();
  const std::uint8_t place = Settings.MixProps.Place;
  // The result grows where the clipboard sound reaches beyond an end; the selection stays.
  ApplyEffect(*this, [&](const Sound& sound, int begin, int end) -> Sound* {
    // The aligned mixes use the selection's own ends and ignore the range ApplyEffect passes in;
    // only the stretched mix uses that. The lambda names its return type because a null pointer
    // literal and a Sound pointer would not deduce to one type.
    switch (place) {
      case 0: return sound.MixAlignBegin(clip, selMin, length, false);
      case 1: return sound.MixAlignEnd(clip, selMax, length, true);
      case 2: return sound.MixStretch(clip, begin, end);
      default: return nullptr;
    }
  });
}

void TUnitWave::MoveVertically(const TUpProps& props) {
  Settings.UpProps = props;
  // The amount is converted to a sample value once, so drawn nodes and samples move by the same
  // step.
  const std::int16_t add = WaveValueArg(Settings.UpProps.AddValue);
  if (UserDrawing) {
    ChangeDrawing(*this, [&] {
      MapNodeValues(DrawNodes, [&](double value) { return value + add; });
      return true;
    });
    return;
  }
  ApplyEffect(*this, [&](const Sound& sound, int begin, int end) { return sound.MoveVertically(add, begin, end); });
}

void TUnitWave::NormalizeVertically() {
  if (UserDrawing) {
    ChangeDrawing(*this, [&] {
      // A single node spans no width, so the division below would be zero by zero. Its mean is its
      // own value, and taking that off leaves 0.
      if (DrawNodes->Next == nullptr) {
        DrawNodes->WaveValue = 0;
        return true;
      }
      // The area under the polyline through the nodes over its width.
      double sum = 0;
      const TDrawNode* last = DrawNodes;
      for (const TDrawNode* node = DrawNodes; node->Next != nullptr; node = node->Next) {
        // Each step adds twice the area of one trapezoid, which the 0.5 below halves again. Nodes
        // of 0, 100 and 0 at positions 0, 0.5 and 1 sum to 50 + 50 = 100, so the mean is 50 and
        // the nodes become -50, 50 and -50.
        sum += (static_cast<double>(node->WaveValue) + node->Next->WaveValue) * (node->Next->Position - node->Position);
        last = node->Next;
      }
      const double mean = WaveValueArg(sum / (last->Position - DrawNodes->Position) * 0.5);
      MapNodeValues(DrawNodes, [&](double value) { return value - mean; });
      return true;
    });
    return;
  }
  ApplyEffect(*this, [](const Sound& sound, int begin, int end) { return sound.NormalizeVertically(begin, end); });
}

void TUnitWave::Reverse() {
  if (UserDrawing) {
    ChangeDrawing(*this, [&] {
      // Positions are shares of the drawing from 0 to 1, so 0.2 becomes 0.8. That turns their
      // order round while the links stay, so the list must be sorted again before anything walks
      // it from left to right.
      for (TDrawNode* node = DrawNodes; node != nullptr; node = node->Next) node->Position = 1 - node->Position;
      ResortDrawNodes();
      return true;
    });
    return;
  }
  ApplyEffect(*this, [](const Sound& sound, int begin, int end) { return sound.Reverse(begin, end); });
}

void TUnitWave::ChangeLength(const TLengthProps& props) {
  Settings.LengthProps = props;
  const TLengthProps& p = Settings.LengthProps;
  if (UserDrawing) {
    ChangeDrawing(*this, [&] {
      // A factor that gives no length (or no number) leaves the drawing as it is.
      const double length = DrawLength * p.GetLengthFactor(DrawLength);
      // The negated comparison also catches a NaN, for which every comparison is false; the second
      // test stops an infinite length.
      if (!(length > 0) || !std::isfinite(length)) return false;
      DrawLength = length;
      return true;
    });
    return;
  }
  const double factor = p.GetLengthFactor(GetSelSeconds());
  std::int32_t begin = GetSelBegin(), end = GetSelEnd();
  // The bracket opens on the old range, before the new sound is made. ChangeLength then gets the
  // same two variables that go to Finish, so a range it moves reaches Finish as well.
  TWaveOperation operation(*this, true, begin, end);
  Sound* result = GetSound()->ChangeLength(factor, begin, end);
  operation.Finish(result, begin, end, begin, end);
}

void TUnitWave::MixLeftRight(const TLeftRightProps& props) {
  Settings.LeftRightProps = props;
  const TLeftRightProps& p = Settings.LeftRightProps;
  const auto* stereo = dynamic_cast<const StereoSound*>(GetSound());
  // A mono sound has no channels to mix, so the command only stores its settings.
  if (stereo == nullptr) return;
  // The lambda ignores the sound it is given, since stereo already points to the same one with the
  // type this call needs.
  ApplyEffect(*this, [&](const Sound&, int begin, int end) {
    return stereo->MixLeftRight(p.Left2Left.GetValue(), p.Left2Right.GetValue(), p.Right2Left.GetValue(),
                                p.Right2Right.GetValue(), begin, end);
  });
}
