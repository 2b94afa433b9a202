// The installed services of the music documents and the stand-ins that
// answer while none is installed.
#include "music/unitmuzFrame.h"
#include "music/unitmuzNoteSound.h"
#include "music/unitmuzPartsDialog.h"
#include "music/unitmuzSoundJobs.h"
#include "foundation/Fundamenteel/installed.h"
#include "foundation/guialg.h"

namespace {

class TStandInFrame : public TMuzFrame {
 public:
  void ShowStatusTexts(TUnitMuz&, const TMuzStatusTexts&) override {}
  // Cancel is the answer that agrees to nothing, so a question put while no frame is installed
  // ends as if the user had backed out.
  TMuzAnswer AskYesNoCancel(const std::string&, const std::string&) override { return muzAnswerCancel; }
  // Returns false and leaves the merge choice untouched, so a caller may read the choice only
  // after true.
  bool ChooseMerge(TUnitMuz&, TSinglePartMuz*, TSinglePartMuz*, TMuzMergeChoice&) override { return false; }
};

class TStandInPartsDialog : public TMuzPartsDialog {
 public:
  void NotifyPartsDialogDocument(TUnitMuz&) override {}
  void NotifyPartsDialogPartTree(TUnitMuz&) override {}
  void NotifyPartsDialogNames(TUnitMuz&) override {}
  void NotifyPartsDialogNoteGroup(TNoteGroup*, TUnitMuz&) override {}
  void NotifyPartsDialogStave(TNoteStave*, TUnitMuz&) override {}
};

class TSilentNoteSound : public TMuzNoteSound {
 public:
  void PlayPreview(TMuzNote&) override {}
  void PlaySymbolSound(TMuzNote&) override {}
};

class TUnavailableSoundJobs : public TMuzSoundJobs {
 public:
  bool RunCreateSound(TUnitMuz&, const TMuzSoundRequest&) override {
    ShowSinkMessage("Making sound of music is not available yet.", "Error", TMessageIcon::information);
    return false;
  }
};

TStandInFrame standInFrame;
TStandInPartsDialog standInPartsDialog;
TSilentNoteSound silentNoteSound;
TUnavailableSoundJobs unavailableSoundJobs;

// With constinit the build fails unless the holder is initialised at compile time. A service
// installed during the static initialisation of another source file therefore cannot be
// overwritten by a constructor that runs later.
constinit TInstalled<TMuzFrame> installedFrame(standInFrame);
constinit TInstalled<TMuzPartsDialog> installedPartsDialog(standInPartsDialog);
constinit TInstalled<TMuzNoteSound> installedNoteSound(silentNoteSound);
constinit TInstalled<TMuzSoundJobs> installedSoundJobs(unavailableSoundJobs);

}  // namespace

// Handing back the previous receiver lets a test install its fake and put the old one back
// afterwards.
TMuzFrame* SetMuzFrame(TMuzFrame* frame) { return installedFrame.Install(frame); }
TMuzFrame& MuzFrame() { return installedFrame.Get(); }

TMuzPartsDialog* SetMuzPartsDialog(TMuzPartsDialog* dialog) { return installedPartsDialog.Install(dialog); }
TMuzPartsDialog& MuzPartsDialog() { return installedPartsDialog.Get(); }

TMuzNoteSound* SetMuzNoteSound(TMuzNoteSound* sound) { return installedNoteSound.Install(sound); }
TMuzNoteSound& MuzNoteSound() { return installedNoteSound.Get(); }

TMuzSoundJobs* SetMuzSoundJobs(TMuzSoundJobs* jobs) { return installedSoundJobs.Install(jobs); }
TMuzSoundJobs& MuzSoundJobs() { return installedSoundJobs.Get(); }
