// The staves' and note groups' side of a music-to-sound job: which music
// processor factories they use, the sound parts of their own that those
// factories process, and the merge of those parts into the music's sound.
#include <memory>
#include <string>

#include "factory/runtime/sntRuntimeEngine.h"
#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzSoundPart.h"
#include "music/MuzStave.h"
#include "music/PlayersFrame.h"

namespace {

// Runs the part's factory on its sound (only while ok) and merges the
// result into the destination; the part is deleted whatever happened.
void ProcessAndMerge(TRuntimeEngine& engine, int maxDepth, TUnitSountory* factory, TMuzSoundPart*& part,
                     TMuzSoundPart& destination, bool& ok, std::string& error) {
  std::unique_ptr<TMuzSoundPart> own(part);
  part = nullptr;
  if (!ok) return;
  ok = engine.RunMusicProcessor(factory, maxDepth, *own, error);
  if (ok) destination.Merge(*own);
}

}  // namespace

bool TNoteStave::TakesPart(const TNoteStave* staffFilter, const TNoteGroup* groupFilter) const {
  return (staffFilter == nullptr && EnablePlayAndDraw != 0) || staffFilter == this || groupFilter != nullptr;
}

bool TNoteStave::ResolveProcessFactories(std::string& error, bool useGroupFactories, bool useStaffFactories,
                                         const TNoteStave* staffFilter, const TNoteGroup* groupFilter) {
  // Nothing of an earlier job stays: a factory may have closed since.
  for (TNoteStave* staff = this; staff; staff = staff->GetNextStave()) {
    staff->ProcessFactory = nullptr;
    for (TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext())
      group->ProcessFactory = nullptr;
  }
  for (TNoteStave* staff = this; staff; staff = staff->GetNextStave()) {
    // A staff generated on its own plays also when it does not play and
    // draw, so its factories are needed as well.
    if (staff->EnablePlayAndDraw == 0 && !staff->TakesPart(staffFilter, groupFilter)) continue;
    if (staff->UseFactory && useStaffFactories) {
      staff->ProcessFactory = PlayersFrame().FindFactoryDocument(staff->SoundFactory);
      if (staff->ProcessFactory == nullptr) {
        error = "Cannot find Music Process Factory \"" + staff->SoundFactory + "\" for a Stave.";
        return false;
      }
    }
    if (!useGroupFactories) continue;
    for (TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext()) {
      if (!group->GetUseFactory()) continue;
      group->ProcessFactory = PlayersFrame().FindFactoryDocument(group->GetSoundFactory());
      if (group->ProcessFactory == nullptr) {
        error = "Cannot find Music Process Factory \"" + group->GetSoundFactory() + "\" for a Note Group.";
        return false;
      }
    }
  }
  return true;
}

void TNoteStave::CreateSoundParts(const TMuzSoundPartFormat& format, const TNoteStave* staffFilter,
                                  const TNoteGroup* groupFilter, bool useGroupFactories, bool useStaffFactories) {
  for (TNoteStave* staff = this; staff; staff = staff->GetNextStave()) {
    if (!staff->TakesPart(staffFilter, groupFilter)) continue;
    MUZ_ASSERT(staff->SoundPart == nullptr);
    if (staff->UseFactory && useStaffFactories) staff->SoundPart = new TMuzSoundPart(format);
    if (!useGroupFactories) continue;
    for (TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext())
      if (group->TakesPart(groupFilter) && group->GetUseFactory()) group->SoundPart = new TMuzSoundPart(format);
  }
}

TMuzSoundPart* TNoteStave::GetEffectiveSoundPart() const {
  return SoundPart ? SoundPart : MuzData->GetSoundPart();
}

TMuzSoundPart* TNoteGroup::GetEffectiveSoundPart() const {
  return SoundPart ? SoundPart : NoteStave->GetEffectiveSoundPart();
}

void TNoteStave::RunProcessFactories(TRuntimeEngine& engine, int maxDepth, TMuzSoundPart& target, bool& ok,
                                     std::string& error) {
  for (TNoteStave* staff = this; staff; staff = staff->GetNextStave()) {
    for (TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext()) {
      if (group->SoundPart == nullptr) continue;
      TMuzSoundPart* destination = staff->GetEffectiveSoundPart();
      MUZ_ASSERT(destination != nullptr);
      ProcessAndMerge(engine, maxDepth, group->ProcessFactory, group->SoundPart, *destination, ok, error);
    }
    if (staff->SoundPart != nullptr)
      ProcessAndMerge(engine, maxDepth, staff->ProcessFactory, staff->SoundPart, target, ok, error);
  }
  DeleteSoundParts();
}

void TNoteStave::DeleteSoundParts() {
  for (TNoteStave* staff = this; staff; staff = staff->GetNextStave()) {
    delete staff->SoundPart;
    staff->SoundPart = nullptr;
    for (TNoteGroup* group = staff->GetStartNoteGroup(); group; group = group->GetNext()) {
      delete group->SoundPart;
      group->SoundPart = nullptr;
    }
  }
}
