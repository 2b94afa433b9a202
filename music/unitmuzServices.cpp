// The installed services of the music documents and the stand-ins that
// answer while none is installed.
#include "music/unitmuzFrame.h"
#include "music/unitmuzNoteSound.h"
#include "music/unitmuzPartsDialog.h"
#include "music/unitmuzSoundJobs.h"
#include "foundation/guialg.h"

namespace {

class TStandInFrame : public TMuzFrame {
 public:
  void ShowStatusTexts(TUnitMuz&, const TMuzStatusTexts&) override {}
  TMuzAnswer AskYesNoCancel(const std::string&, const std::string&) override { return muzAnswerCancel; }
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
TUnavailableSoundJobs unavailableSoundJobs;
TMuzSoundJobs* installedSoundJobs = nullptr;
TStandInPartsDialog standInPartsDialog;
TSilentNoteSound silentNoteSound;

TMuzFrame* installedFrame = nullptr;
TMuzPartsDialog* installedPartsDialog = nullptr;
TMuzNoteSound* installedNoteSound = nullptr;

template <typename Service>
Service* Exchange(Service*& slot, Service* service) {
  Service* previous = slot;
  slot = service;
  return previous;
}

}  // namespace

TMuzFrame* SetMuzFrame(TMuzFrame* frame) { return Exchange(installedFrame, frame); }
TMuzFrame& MuzFrame() { return installedFrame ? *installedFrame : standInFrame; }

TMuzPartsDialog* SetMuzPartsDialog(TMuzPartsDialog* dialog) { return Exchange(installedPartsDialog, dialog); }
TMuzPartsDialog& MuzPartsDialog() { return installedPartsDialog ? *installedPartsDialog : standInPartsDialog; }

TMuzNoteSound* SetMuzNoteSound(TMuzNoteSound* sound) { return Exchange(installedNoteSound, sound); }
TMuzNoteSound& MuzNoteSound() { return installedNoteSound ? *installedNoteSound : silentNoteSound; }

TMuzSoundJobs* SetMuzSoundJobs(TMuzSoundJobs* jobs) { return Exchange(installedSoundJobs, jobs); }
TMuzSoundJobs& MuzSoundJobs() { return installedSoundJobs ? *installedSoundJobs : unavailableSoundJobs; }
