// The music's side of a music-to-sound job: its sound part over the window
// of the music, the notes played into it, and how far their sound reaches.
#include <algorithm>

#include "document/Pref.h"
#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzResultTree.h"
#include "music/MuzSoundPart.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"

// Drops the previous job's parts first, then gives the data and its staves and groups new ones
// before PlayNotes runs. StartPartMuz must exist, because its duration sets the scale for
// progress. When playing fails, all the new parts go again, so a false return leaves no
// half-filled sound behind.
bool TMuzData::RenderMusic(TTreeDataResult* root, TNoteStave* staff, TNoteGroup* noteGroup, bool processNoteGroups,
                           bool processStaves, TPartMuz*, std::string& error,
                           const std::function<void(double)>* progress) {
  MUZ_ASSERT(root != nullptr);
  DeleteSoundParts();
  TMuzSoundPartFormat format;
  format.Channels = MonoStereo;
  format.SampleFreq = SampleFreq;
  format.BytesPerSample = BytesPerSample;
  format.Mode = PrefMusic != nullptr ? PrefMusic->AddToSilKind : std::uint8_t{AddToSilCut};
  // The window is the tree's time range widened by the margins: a range of 0 to 10 with margins
  // 0.5 and 2 gives -0.5 to 12.
  format.Start = root->GetTimeStart() - MarginBefore.GetValue();
  format.MinimumStart = format.Start;
  format.MaximumEnd = root->GetTimeEnd() + MarginAfter.GetValue();
  SoundPart = std::make_unique<TMuzSoundPart>(format);
  if (StartStave) StartStave->CreateSoundParts(format, staff, noteGroup, processNoteGroups, processStaves);
  double totalMusicBars = StartPartMuz->GetDuration(1);
  // The negated test also catches a NaN duration, so PlayNotes gets a total above zero.
  if (!(totalMusicBars > 0)) totalMusicBars = 0.001;
  if (!root->PlayNotes(error, totalMusicBars, progress)) {
    DeleteSoundParts();
    return false;
  }
  return true;
}

namespace {

// Calls fn with the effective sound part of every staff and note group.
template <typename Fn>
void ForEachEffectiveSoundPart(const TNoteStave* staves, Fn fn) {
  for (const TNoteStave* staff = staves; staff; staff = staff->GetNextStave()) {
    if (const TMuzSoundPart* part = staff->GetEffectiveSoundPart()) fn(*part);
    for (const TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext())
      if (const TMuzSoundPart* part = group->GetEffectiveSoundPart()) fn(*part);
  }
}

}  // namespace

// Starts at from and can move only to an earlier time, so without effective sound parts the result
// is from itself.
double TMuzData::EarliestSoundStart(double from) const {
  double lowest = from;
  ForEachEffectiveSoundPart(StartStave, [&](const TMuzSoundPart& part) {
    lowest = std::min(lowest, part.GetMinimumStart());
  });
  return lowest;
}

// The mirror of EarliestSoundStart: the result is at least from.
double TMuzData::LatestSoundEnd(double from) const {
  double highest = from;
  ForEachEffectiveSoundPart(StartStave, [&](const TMuzSoundPart& part) {
    highest = std::max(highest, part.GetMaximumEnd());
  });
  return highest;
}

// Hands over ownership and leaves SoundPart null; the parts of the staves and groups stay until
// DeleteSoundParts.
std::unique_ptr<TMuzSoundPart> TMuzData::TakeSoundPart() { return std::move(SoundPart); }

void TMuzData::DeleteSoundParts() {
  if (StartStave) StartStave->DeleteSoundParts();
  SoundPart.reset();
}
