// The music side of the engine's music jobs: the result tree a job plays
// (made on the main thread when it starts) and its body on the worker.
#include <algorithm>
#include <functional>
#include <memory>

#include "document/Pref.h"
#include "factory/runtime/ActionCreateSound.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "music/MuzAssert.h"
#include "music/MuzResultTree.h"
#include "music/MuzSoundPart.h"
#include "music/MuzStave.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzPartsDialog.h"
#include "sound/OutOfMemoryWatch.h"
#include "sound/SoundContainer.h"

namespace {

const char cannotCreateMusic[] = "Cannot create music: ";

// A needed margin counts only when it exceeds the margin by more than
// rounding: otherwise every job would ask to change margins that already fit.
double Needed(double margin, double reach) { return reach > margin + 1e-9 ? reach : margin; }

// Whatever ends the job: its part counts as off again and the sound parts go.
class TCreateSoundEnd {
 public:
  TCreateSoundEnd(TRuntimeEngine& engine, TActionCreateSound& job, TMuzData& data)
      : engine(engine), job(job), data(data) {}
  ~TCreateSoundEnd() {
    data.DeleteSoundParts();
    if (job.Part == nullptr) return;
    try {
      // The main thread draws with the flag: it changes there.
      engine.RunOnMainThread([this] { job.Part->SetPlayForced(0); });
    } catch (...) {
      job.Part->SetPlayForced(0);
    }
  }
  TCreateSoundEnd(const TCreateSoundEnd&) = delete;
  TCreateSoundEnd& operator=(const TCreateSoundEnd&) = delete;

 private:
  TRuntimeEngine& engine;
  TActionCreateSound& job;
  TMuzData& data;
};

}  // namespace

TUnitMuz::TSoundJobStart TUnitMuz::PrepareCreateSound(TActionCreateSound& job) {
  if (job.Part != nullptr) job.Part->SetPlayForced(1);
  // A tree the job was given is played as it is.
  if (job.ResultTree == nullptr) {
    std::unique_ptr<TTreeDataResult> root;
    if (job.ResultNode != nullptr && job.ResultNode->GetMusTreeItemKind() == musTreeItemResult) {
      // The dialog that shows the node may drop its tree while the job runs.
      root = static_cast<const TTreeDataResult*>(job.ResultNode)->CopySubtree();
    } else {
      root = std::make_unique<TTreeDataResult>(&MuzData, nullptr, nullptr, 0, 0);
      MuzData.FillResultTree(root.get(), job.Stave, job.NoteGroup, job.Part);
    }
    job.ResultTree = std::shared_ptr<TMusTreeItem>(root.release());
  }
  MUZ_ASSERT(job.ResultTree->GetMusTreeItemKind() == musTreeItemResult);
  const auto* tree = static_cast<const TTreeDataResult*>(job.ResultTree.get());
  return {tree->CountNotes(), tree->GetPositionStart(), tree->GetPositionEnd()};
}

bool TUnitMuz::AskChangeMargins(TJobEngine& engine) {
  return engine.AskYesNo("Change the Margins of the Music?", "The Margins need to expand to contain the whole music.");
}

bool TUnitMuz::CreateSound(TRuntimeEngine& engine, TActionCreateSound& job, std::string& error) {
  TOutOfMemoryWatch watch;
  TCreateSoundEnd end(engine, job, MuzData);
  auto* root = static_cast<TTreeDataResult*>(job.ResultTree.get());
  MUZ_ASSERT(root != nullptr && root->GetMusTreeItemKind() == musTreeItemResult);
  std::string reason;
  const auto fail = [&](const std::string& text) {
    error = cannotCreateMusic + (watch.Refused() ? std::string("Out of memory.") : text);
    return false;
  };

  // The progress dialog shows the first step and every ProgressEvery-th
  // after it; the main thread showed the first when the job started.
  int step = 1;
  const std::function<void(double)> progress = [&](double position) {
    ++step;
    if (job.ProgressEvery > 0 && (step - 1) % job.ProgressEvery == 0) {
      job.ProgressStep = step;
      engine.SetProgress(position);
    }
  };

  if (!root->ResolvePlayers(reason)) return fail(reason);
  TNoteStave* staves = MuzData.GetStartStave();
  if (staves && !staves->ResolveProcessFactories(reason, job.ProcessNoteGroup, job.ProcessStave, job.Stave,
                                                 job.NoteGroup))
    return fail(reason);
  if (!MuzData.RenderMusic(root, job.Stave, job.NoteGroup, job.ProcessNoteGroup, job.ProcessStave, job.Part, reason,
                           &progress))
    return fail(reason);
  // A full pool skipped notes: the sound is not the music.
  if (watch.Refused()) return fail("Out of memory.");

  // The whole music starts at 0 and compares with 0; a part of it with its own times.
  const double timeStart = root->GetTimeStart();
  const double timeEnd = root->GetTimeEnd();
  const double notesBefore =
      Needed(MuzData.GetMarginBefore().GetValue(), timeStart - MuzData.EarliestSoundStart(timeStart));
  const double notesAfter =
      Needed(MuzData.GetMarginAfter().GetValue(), MuzData.LatestSoundEnd(timeEnd) - timeEnd);

  bool processed = true;
  if (staves) staves->RunProcessFactories(engine, job.MaxDepth, *MuzData.GetSoundPart(), processed, reason);
  if (!processed) return fail(reason);
  if (watch.Refused()) return fail("Out of memory.");

  const std::unique_ptr<TMuzSoundPart> music = MuzData.TakeSoundPart();
  const double resultBefore = Needed(MuzData.GetMarginBeforeResult().GetValue(), timeStart - music->GetMinimumStart());
  const double resultAfter = Needed(MuzData.GetMarginAfterResult().GetValue(), music->GetMaximumEnd() - timeEnd);
  job.SetResultSound(music->GetSound() != nullptr ? new TSountorySound(*music->GetSound()) : nullptr);

  const std::uint8_t modify = MuzData.GetPrefMusic() != nullptr ? MuzData.GetPrefMusic()->ModifyMarginKind
                                                                : std::uint8_t{ModifyMarginAsk};
  const bool differ =
      MuzData.NotesMarginsDiffer(notesBefore, notesAfter) || MuzData.ResultMarginsDiffer(resultBefore, resultAfter);
  if (modify == ModifyMarginNever || !differ) return true;
  if (modify == ModifyMarginAsk && !AskChangeMargins(engine)) return true;
  // The main thread may be saving the document: the margins change there.
  engine.RunOnMainThread([&] {
    MuzData.SetNotesMargins(notesBefore, notesAfter);
    MuzData.SetResultMargins(resultBefore, resultAfter);
    MuzPartsDialog().NotifyPartsDialogDocument(*this);
  });
  return true;
}
