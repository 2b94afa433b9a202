/*
 * Makes the sounds and window places for cutting one wave apart or joining two. The split
 * functions return parts that own their sounds, placed by the old window's bounds; the merges
 * convert their inputs step by step and return one new sound or null. SplitHorizontally takes its
 * cuts unchecked, so they come from SplitHorizontallyCuts first. The horizontal split and both
 * merges open a TOutOfMemoryWatch before any conversion and ask it before returning a result.
 */
#include "wave/SplitMerge.h"

#include <algorithm>
#include <utility>

#include "sound/OutOfMemoryWatch.h"
#include "wave/SoundStep.h"

std::string SplitSuffix(const std::string& documentName) { return "of " + documentName; }

std::string MergeSuffix(const std::string& firstName, const std::string& secondName) {
  return "of (" + firstName + " and " + secondName + ")";
}

// ---- split ----

std::array<TWindowPlace, 2> SplitVerticallyPlaces(const TWindowBounds& old) {
  // For Top 0 and Bottom 100, mid is 50: the upper window spans 0 to 49, the lower 50 to 100.
  const int mid = (old.Top + old.Bottom) / 2;
  return {TWindowPlace{old.Left, old.Top, old.Right - old.Left, (mid - 1) - old.Top},
          TWindowPlace{old.Left, mid, old.Right - old.Left, old.Bottom - mid}};
}

std::vector<TSplitPart> SplitVertically(const Sound& editSound, const TWindowBounds& old) {
  std::vector<TSplitPart> parts;
  if (editSound.MonoStereo != 2) return parts;
  const auto places = SplitVerticallyPlaces(old);
  const std::int32_t f = editSound.SampleFreq;
  const std::int16_t b = editSound.BytesPerSample;
  parts.push_back({"Left Part", std::make_unique<MonoSound>(editSound.GetLeftWave(), f, b), places[0]});
  parts.push_back({"Right Part", std::make_unique<MonoSound>(editSound.GetRightWave(), f, b), places[1]});
  return parts;
}

TSplitHorCuts SplitHorizontallyCuts(int anchor, int otherEnd, std::uint8_t resultKind) {
  if (anchor == otherEnd) return {anchor, anchor, 2};
  const int min = std::min(anchor, otherEnd);
  const int max = std::max(anchor, otherEnd);
  switch (resultKind) {
    case TSplitHorProps::threeParts:
      return {min, max, 3};
    case TSplitHorProps::twoPartsInclusive:
      // The cuts trade places so that the parts overlap: a selection from 100 to 300 gives [0,
      // 300) and [100, n).
      return {max, min, 2};
    default:
      // The exclusive kind, like an unknown one, leaves the selection out: [0, 100) and [300, n).
      return {min, max, 2};
  }
}

int SplitColumn(int c, int n, int left, int right) {
  if (n <= 0) return (left + right) / 2;
  // In 32 bits, 10,000,000 samples times 1,000 pixels would overflow. Sample 250 of 1000 between
  // 10 and 410 gives 10 + 250 * 400 / 1000 = 110.
  return left + static_cast<int>(std::int64_t{c} * (std::int64_t{right} - left) / n);
}

std::vector<TSplitPart> SplitHorizontally(const Sound& sound, const TSplitHorCuts& cuts, const TWindowBounds& old) {
  const int n = sound.GetValues();
  // With inclusive cuts x1 lies right of x2, so the windows overlap as their samples do.
  const int x1 = SplitColumn(cuts.First, n, old.Left, old.Right);
  const int x2 = SplitColumn(cuts.Second, n, old.Left, old.Right);
  const int height = old.Bottom - old.Top;
  TOutOfMemoryWatch watch;
  std::vector<TSplitPart> parts;
  parts.push_back(
      {"First Part", std::unique_ptr<Sound>(sound.Extract(0, cuts.First)), {old.Left, old.Top, x1 - old.Left, height}});
  if (cuts.Parts == 3) {
    parts.push_back({"Middle Part",
                     std::unique_ptr<Sound>(sound.Extract(cuts.First, cuts.Second)),
                     {x1, old.Top, x2 - x1, height}});
  }
  parts.push_back(
      {"Last Part", std::unique_ptr<Sound>(sound.Extract(cuts.Second, n)), {x2, old.Top, old.Right - x2, height}});
  // The old window closes once the parts are open: a part without its samples would lose them.
  if (watch.ReportIfRefused()) parts.clear();
  return parts;
}

// ---- merge ----

std::unique_ptr<Sound> MergeHorizontally(const Sound& first, const Sound& last, const TMergeHorProps& props,
                                         const std::function<void(int step)>& beforeStep) {
  const auto step = [&](int next) {
    // An empty std::function would throw when called.
    if (beforeStep) beforeStep(next);
  };
  TOutOfMemoryWatch watch;
  // f and d borrow the inputs and own only what a conversion made, so every return frees the
  // intermediates and leaves the inputs alone.
  TSoundStep f(&first);
  TSoundStep d(&last);
  const bool firstHasSamples = first.GetValues() > 0;
  const bool lastHasSamples = last.GetValues() > 0;
  step(1);
  // Mixing down comes before resampling and widening to stereo after it, so a first sound that
  // changes channels is resampled as mono.
  if (props.MonoStereo == 1 && firstHasSamples && f->MonoStereo == 2) f.Become(new MonoSound(*f));
  step(2);
  if (props.MonoStereo == 1 && lastHasSamples && d->MonoStereo == 2) d.Become(new MonoSound(*d));
  step(3);
  if (firstHasSamples && static_cast<std::int64_t>(props.SampleFreq) != first.SampleFreq) {
    f.Become(f->Resample(props.SampleFreq));
    // Become has already stored the null, and the steps below would dereference it.
    if (f.get() == nullptr) {
      watch.ReportIfRefused();
      return nullptr;
    }
  }
  step(4);
  if (props.MonoStereo == 2 && firstHasSamples && f->MonoStereo == 1) f.Become(new StereoSound(*f));
  step(5);
  if (props.MonoStereo == 2 && lastHasSamples && d->MonoStereo == 1) d.Become(new StereoSound(*d));
  step(6);
  const int m = f->GetValues();
  // The empty range from m to m, just past the first sound's samples, makes this an append.
  std::unique_ptr<Sound> result(f->Replace(d.get(), m, m));
  step(7);
  if (watch.ReportIfRefused() || result == nullptr) return nullptr;
  result->BytesPerSample = props.BytesPerSample;
  return result;
}

TWindowPlace MergeHorizontallyPlace(const TWindowBounds& first, const TWindowBounds& last) {
  // Windows spanning 0 to 100 and 120 to 220 give gap 10, left 10 and right 211. Overlapping
  // windows give a negative gap, which moves the edges outwards instead.
  const int gap = (last.Left - first.Right) / 2;
  const int left = first.Left + gap;
  const int top = (first.Top + last.Top) / 2;
  const int right = last.Right - gap + 1;
  const int bottom = (first.Bottom + last.Bottom) / 2;
  return {left, top, right - left, bottom - top};
}

namespace {

// One channel of a vertical merge: a wave of a source sound (not to be
// changed) or one made here, which the result adopts or this deletes.
class ChannelWave {
 public:
  ChannelWave(Wave* wave, bool isNew) : wave(wave), isNew(isNew) {}
  ~ChannelWave() {
    // A wave adopted by a sound has a count above 0 and stays; one made here but never adopted, as
    // after an early return, still has 0.
    if (isNew && wave != nullptr && wave->GetRefCount() == 0) delete wave;
  }
  ChannelWave(const ChannelWave&) = delete;
  ChannelWave& operator=(const ChannelWave&) = delete;

  Wave* Get() const { return wave; }
  int Values() const { return wave != nullptr ? wave->values : 0; }
  // The next wave must be made before this call, since the old one it comes from may be deleted
  // here. A null is kept as an owned one, so MakePrivate does not try to copy it.
  void Replace(Wave* next) {
    if (isNew) delete wave;
    wave = next;
    isNew = true;
  }
  void Zeros(int length) { Replace(new Wave(length, true)); }
  // A step that found no room leaves nothing to work on: the ones after it do nothing.
  void InsertZeros(int length, bool atEnd) {
    if (wave == nullptr) return;
    // Begin and end are the same position, so the zeros push in between samples and replace none.
    std::int32_t begin = atEnd ? Values() : 0;
    std::int32_t end = begin;
    Replace(wave->InsertSilence(length, begin, end));
  }
  void MakePrivate() {
    if (!isNew) Replace(CopyWave(wave));
  }
  void Resample(int length) {
    if (wave != nullptr) Replace(wave->ResampleToLength(length, false));
  }

 private:
  Wave* wave;
  bool isNew;
};

}  // namespace

std::unique_ptr<Sound> MergeVertically(const Sound& left, const Sound& right, const TMergeVertProps& props) {
  TOutOfMemoryWatch watch;
  const double dA = left.GetSeconds();
  const double dB = right.GetSeconds();
  const auto freq = static_cast<std::int32_t>(props.SampleFreq);
  bool isNew = false;
  Wave* a = left.GetMonoMixAtFreq(freq, isNew);
  // wA copies the flag now, because the second call below reuses the same variable.
  ChannelWave wA(a, isNew);
  Wave* b = right.GetMonoMixAtFreq(freq, isNew);
  ChannelWave wB(b, isNew);
  if (wA.Get() == nullptr || wB.Get() == nullptr) {
    watch.ReportIfRefused();
    return nullptr;
  }
  const int nA = wA.Values();
  const int nB = wB.Values();
  // The rule applies only to differing durations; equal ones that resampling left at 1000 and 1001
  // samples go straight to the padding below.
  if (dA != dB) {
    switch (props.MakeLengthsEqual) {
      case TMergeVertProps::silenceAtBegin:
      case TMergeVertProps::silenceAtEnd: {
        const bool atEnd = props.MakeLengthsEqual == TMergeVertProps::silenceAtEnd;
        if (nA > nB) {
          wB.InsertZeros(nA - nB, atEnd);
        } else {
          wA.InsertZeros(nB - nA, atEnd);
        }
        break;
      }
      case TMergeVertProps::stretchShortest:
        // An empty wave has nothing to stretch, so it becomes zeros of the other's length. nA and
        // nB keep the earlier counts, so the resampling below is then skipped.
        if (nA == 0 && nB > 0) wA.Zeros(nB);
        if (nB == 0 && nA > 0) wB.Zeros(nA);
        if (nA > 0 && nB > 0) {
          if (nA > nB) {
            wB.Resample(nA);
          } else {
            wA.Resample(nB);
          }
        }
        break;
      case TMergeVertProps::stretchLongest:
        // The longer wave would have to shrink to nothing, so a new Wave takes its place without
        // resampling.
        if (nA == 0 && nB > 0) wB.Replace(new Wave());
        if (nB == 0 && nA > 0) wA.Replace(new Wave());
        if (nA > 0 && nB > 0) {
          if (nA > nB) {
            wA.Resample(nB);
          } else {
            wB.Resample(nA);
          }
        }
        break;
      default:
        break;
    }
  }
  // Equal durations resampled to another rate may leave the channels a sample
  // apart, and an unknown rule leaves them as they were: the shorter one gets
  // zeros at its end, as a stereo sound needs channels of one length.
  if (wA.Get() != nullptr && wB.Get() != nullptr && wA.Values() != wB.Values()) {
    if (wA.Values() < wB.Values()) {
      wA.InsertZeros(wB.Values() - wA.Values(), true);
    } else {
      wB.InsertZeros(wA.Values() - wB.Values(), true);
    }
  }
  if (watch.ReportIfRefused() || wA.Get() == nullptr || wB.Get() == nullptr) return nullptr;
  // A channel still a source's own wave is copied: the result may be edited.
  wA.MakePrivate();
  wB.MakePrivate();
  if (wA.Get() == nullptr || wB.Get() == nullptr) return nullptr;
  // The sound is built before wA and wB are destroyed, so their destructors find the waves already
  // counted.
  return std::make_unique<StereoSound>(wA.Get(), wB.Get(), freq, props.BytesPerSample);
}

TWindowPlace MergeVerticallyPlace(const TWindowBounds& left, const TWindowBounds& right) {
  // The horizontal merge's rule with the axes exchanged: here the tops and bottoms move by half
  // the gap, and the sides are averaged.
  const int gap = (right.Top - left.Bottom) / 2;
  const int l = (left.Left + right.Left) / 2;
  const int top = left.Top + gap;
  const int r = (left.Right + right.Right) / 2;
  const int bottom = right.Bottom - gap + 1;
  return {l, top, r - l, bottom - top};
}
