// The sound and geometry steps of the split and merge commands: the new
// sounds made of one or two wave documents' sounds, and where the windows
// that show them stand. The main window asks the dialogs, opens the windows
// (names through its MakeUniqueDocumentName) and closes the consumed ones.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound.h"
#include "wave/SplitMergeProps.h"
#include "wave/WindowPlace.h"

// One new window of a split: its kind text, its sound and its place.
struct TSplitPart {
  std::string KindText;  // "Left Part", "Right Part", "First Part", "Middle Part", "Last Part"
  std::unique_ptr<Sound> TheSound;
  TWindowPlace Place;
};

// The suffix of every new window's name: "of " + the old document's name.
std::string SplitSuffix(const std::string& documentName);
// "of (" + first + " and " + second + ")".
std::string MergeSuffix(const std::string& firstName, const std::string& secondName);

// ---- Split Vertically ----
// The left and the right half of the old window, a pixel row between them.
std::array<TWindowPlace, 2> SplitVerticallyPlaces(const TWindowBounds& old);
// "Left Part" and "Right Part": mono sounds on the stereo sound's own waves
// (shared, not copied), at its frequency and bytes per sample. Nothing for a mono sound.
std::vector<TSplitPart> SplitVertically(const Sound& editSound, const TWindowBounds& old);

// ---- Split Horizontally ----
struct TSplitHorCuts {
  int First = 0;   // the end of the first part
  int Second = 0;  // the start of the last part
  int Parts = 2;   // 3: a middle part from First to Second
};
// Without a selection (anchor = otherEnd) both cuts at the anchor and two
// parts, whatever the result kind (the dialog is not shown); with one, by the kind.
TSplitHorCuts SplitHorizontallyCuts(int anchor, int otherEnd, std::uint8_t resultKind);
// The pixel column of sample c of n between left and right: left + c·(right − left)/n
// truncated (in 64 bits); the middle for an empty wave.
int SplitColumn(int c, int n, int left, int right);
// "First Part" [0, First), with three parts "Middle Part" [First, Second),
// and "Last Part" [Second, n), each a new sound, side by side in the old
// window's place. Nothing, after the box "Out of memory.", when there was no room.
std::vector<TSplitPart> SplitHorizontally(const Sound& sound, const TSplitHorCuts& cuts, const TWindowBounds& old);

// ---- Merge Horizontally ----
// The last sound appended to the first, converted as the settings ask (each
// conversion only for a sound that has samples; only the first sound is
// resampled, the last follows its rate and channels). Null, after the box
// "Out of memory.", when there was no room. beforeStep, when given, is told
// the step that comes next (1, 2: the mono copies of first and last; 3: the
// resampled first; 4, 5: the stereo copies; 6: the appending; 7: done), so
// that a caller can label the waves each step makes.
std::unique_ptr<Sound> MergeHorizontally(const Sound& first, const Sound& last, const TMergeHorProps& props,
                                         const std::function<void(int step)>& beforeStep = {});
// Between the two windows: from the left one's left to the right one's right,
// each moved inwards by half the gap; the average of their tops and bottoms.
TWindowPlace MergeHorizontallyPlace(const TWindowBounds& first, const TWindowBounds& last);

// ---- Merge Vertically ----
// The mono mix of each sound at the settings' frequency as the left and right
// channel; when the durations differ the lengths are made equal as the
// settings ask, and channels still unequal get zeros at the shorter one's
// end. The result's channels are its own (never a source's waves). Null,
// after the box "Out of memory.", when there was no room.
std::unique_ptr<Sound> MergeVertically(const Sound& left, const Sound& right, const TMergeVertProps& props);
TWindowPlace MergeVerticallyPlace(const TWindowBounds& left, const TWindowBounds& right);
