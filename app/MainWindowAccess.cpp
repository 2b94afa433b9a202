/*
 * Carries requests from the wave views, the factory model and the players to the main form. The
 * constructor registers the object itself for the views and a small adapter for each of the other
 * two, and offers its result trees for the MIDI export; the destructor takes these registrations
 * back. A call on an adapter first moves to the main thread, then goes on through the access or
 * straight to the form. A call on the access itself stays on the caller's thread, so code on a
 * worker has to come through an adapter.
 */
#include "app/MainWindowAccess.h"

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/FactoryMainWindow.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "music/MuzResultTrees.h"
#include "music/PlayersFrame.h"
#include "platform/canvas.h"
#include "platform/mainthread.h"
#include "sound/OutOfMemoryWatch.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

// The factory model's side of the facade. Factories are validated on the job
// engine's worker too, while the main thread serves the worker's calls: the
// finders and the stamps run on the main thread, where the windows are.
class TMainWindowAccess::TFactoryFrame : public TFactoryMainWindow {
 public:
  explicit TFactoryFrame(TMainWindowAccess& access) : access(access) {}

  int NextPassStamp() override {
    int stamp = 0;
    // The lambda writes to a local of this frame by reference, and the local is read as soon as
    // the call returns. That holds only because RunOnMainThread waits until the lambda has run; a
    // queued call would return 0 here and write to a dead variable later. The finders below rest
    // on the same rule.
    RunOnMainThread([&] { stamp = access.NextPassStamp(); });
    return stamp;
  }
  TUnitSountory* FindFactoryDocument(const std::string& name) override {
    TUnitSountory* found = nullptr;
    RunOnMainThread([&] { found = access.FindFactoryDocument(name); });
    return found;
  }
  TUnitTable* FindTableDocument(const std::string& name) override {
    TUnitTable* found = nullptr;
    RunOnMainThread([&] { found = access.FindTableDocument(name); });
    return found;
  }
  TFileUnit* FindWaveDocument(const std::string& name) override {
    TFileUnit* found = nullptr;
    RunOnMainThread([&] { found = access.FindWaveDocument(name); });
    return found;
  }
  void NameRevertedFactory(TUnitSountory& fresh, const std::string& stored, const TUnitSountory& old) override {
    RunOnMainThread([&] { access.form.ActionSet->Registry().NameReadDocument(fresh, stored, &old); });
  }
  // The run's sound stays with the run's handles; the new document owns a copy.
  void NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                              TFileUnit* source) override {
    // A null sound makes no window. The watch is set up before Clone so that it covers the copy's
    // allocations: a copy can come back non-null and still be incomplete, which is why Failed is
    // asked as well. In that case the partial copy is deleted here (deleting null does nothing),
    // the failure is reported and no window opens. Otherwise the copy is passed on to the form and
    // not deleted here.
    RunOnMainThread([&] {
      if (sound == nullptr) return;
      TOutOfMemoryWatch watch;
      Sound* copy = sound->Clone();
      if (copy == nullptr || watch.Failed()) {
        delete copy;
        watch.ReportIfRefused();
        return;
      }
      access.form.NewWaveWindowFromSound(name, begin, end, copy, source);
    });
  }
  void RestoreCursor() override {
    RunOnMainThread([&] { access.form.RestoreCursor(); });
  }

 private:
  TMainWindowAccess& access;
};

// The players' side of the facade. Music to sound resolves its players on
// the job engine's worker: the finders run on the main thread.
class TMainWindowAccess::TPlayersSide : public TPlayersFrame {
 public:
  explicit TPlayersSide(TMainWindowAccess& access) : access(access) {}

  // Goes through the access's own FindPlayer, so the worker and the main thread get their answer
  // by the same look-up; only the thread hop is added here.
  TCompoundPlayer* FindPlayer(const std::string& playersName, const std::string& playerName) override {
    TCompoundPlayer* found = nullptr;
    RunOnMainThread([&] { found = access.FindPlayer(playersName, playerName); });
    return found;
  }
  TUnitSountory* FindFactoryDocument(const std::string& name) override {
    TUnitSountory* found = nullptr;
    RunOnMainThread([&] { found = access.FindFactoryDocument(name); });
    return found;
  }

 private:
  TMainWindowAccess& access;
};

// Members are initialized in the order the header declares them, not in the order of this list.
// Each adapter has to be declared before the pointer whose initializer registers it, or get()
// would be called on a unique_ptr not yet constructed. The adapters only store the reference to
// this object while it is still being built.
TMainWindowAccess::TMainWindowAccess(TMainForm& mainForm)
    : form(mainForm),
      previousViews(SetWaveViewMainWindow(this)),
      factoryFrame(std::make_unique<TFactoryFrame>(*this)),
      previousFactories(SetFactoryMainWindow(factoryFrame.get())),
      playersSide(std::make_unique<TPlayersSide>(*this)),
      previousPlayers(SetPlayersFrame(playersSide.get())),
      resultTrees(std::make_unique<TMuzResultTrees>()),
      previousResultTrees(GetMidiResultTrees()) {
  // A stand-in installed before the window (a test's) keeps serving.
  if (!previousResultTrees) SetMidiResultTrees(resultTrees.get());
}

// Each setter returns what was installed until then, so the previous one is put back first and the
// returned one compared with ours. If another was installed on top of this object, it comes back
// from the setter, differs from ours and is installed again. All this happens in the body, while
// the adapters still exist: the members are destroyed only afterwards, when the setters' pointers
// no longer lead to them.
TMainWindowAccess::~TMainWindowAccess() {
  // Others installed since stay.
  TWaveViewMainWindow* views = SetWaveViewMainWindow(previousViews);
  if (views != this) SetWaveViewMainWindow(views);
  TFactoryMainWindow* factories = SetFactoryMainWindow(previousFactories);
  if (factories != factoryFrame.get()) SetFactoryMainWindow(factories);
  TPlayersFrame* players = SetPlayersFrame(previousPlayers);
  if (players != playersSide.get()) SetPlayersFrame(players);
  // Asked first instead of swapped, since ours may never have been installed. Where it was,
  // previousResultTrees is null, so this leaves no result trees installed rather than a pointer to
  // the ones about to be destroyed.
  if (GetMidiResultTrees() == resultTrees.get()) SetMidiResultTrees(previousResultTrees);
}

int TMainWindowAccess::FillWaveList(QComboBox* control, int filter) { return form.FillWaveList(control, filter); }

void TMainWindowAccess::WriteDtdFile(const std::string& fileName, TDTDItem* grammar) {
  form.WriteDtdFile(fileName, grammar);
}

TMDIChildWave* TMainWindowAccess::GetActiveWaveWindow() { return form.GetActiveWaveWindow(); }
TMDIChildBrumaphon* TMainWindowAccess::GetActiveMusicWindow() { return form.GetActiveMusicWindow(); }

bool TMainWindowAccess::CheckDocumentNameFree(const std::string& name, TFileUnit* document) {
  return form.CheckDocumentNameFree(name, document);
}

void TMainWindowAccess::UncheckSelectWave() { form.UncheckSelectWave(); }
void TMainWindowAccess::UncheckMusicDialogParts() { form.UncheckMusicDialogParts(); }
void TMainWindowAccess::UncheckMusicDialogStaves() { form.UncheckMusicDialogStaves(); }
void TMainWindowAccess::UncheckEditNameAction() { form.UncheckEditNameAction(); }
// Gives out the form's own list, not a copy, so the reference is good only as long as the form
// lives.
const std::vector<QPixmap>& TMainWindowAccess::GetImageListIcons() { return form.ImageListIcons; }

TUnitWave* TMainWindowAccess::FindWaveDocument(const std::string& name) { return form.FindWaveDocument(name); }
// The form's result is narrowed by a checked cast: a document of another type comes back as null,
// just like a name that is not found. FindTableDocument does the same.
TUnitSountory* TMainWindowAccess::FindFactoryDocument(const std::string& name) {
  return dynamic_cast<TUnitSountory*>(form.FindFactoryDocument(name));
}
TFileUnit* TMainWindowAccess::FindPlayersDocument(const std::string& name) { return form.FindPlayersDocument(name); }
TUnitTable* TMainWindowAccess::FindTableDocument(const std::string& name) {
  return dynamic_cast<TUnitTable*>(form.FindTableDocument(name));
}

bool TMainWindowAccess::PlaySound(const Sound* sound, bool maximal, std::uint8_t playKind) {
  return form.PlaySound(sound, maximal, playKind);
}

void TMainWindowAccess::GetMainWindowRect(TRect& rect) { form.GetMainWindowRect(rect); }

// A view window that is not a TMDIChildWave becomes null in the cast; the form's method asserts on
// null and returns without repainting.
void TMainWindowAccess::RefreshWaveWindowsReferencing(TWaveViewWindow* window) {
  form.RefreshWaveWindowsReferencing(dynamic_cast<TMDIChildWave*>(window));
}

void TMainWindowAccess::WaveViewZoomChanged(TWaveViewWindow* window, int pane) {
  form.WaveViewZoomChanged(dynamic_cast<TMDIChildWave*>(window), pane);
}

QLabel* TMainWindowAccess::GetStatusPanel(int index) { return form.GetStatusPanel(index); }

void TMainWindowAccess::RepaintReferencingViews(TQtViewWaveGroup* group, const TVolumeColumns& columns) {
  form.RepaintReferencingViews(group, columns);
}

void TMainWindowAccess::SetEditNameDialogText(const std::string& name) { form.SetEditNameDialogText(name); }
void TMainWindowAccess::GetToolBarBitmap(int index, QPixmap& bitmap) { form.GetToolBarBitmap(index, bitmap); }
void TMainWindowAccess::SetToolBarImages(QComboBox* combo) { form.SetToolBarImages(combo); }

// The four factory fillers share one method of the form and differ only in the role, the factory
// left out and the last flag. This is the only one that passes true for the flag, which brings in
// the role 0 factories too.
int TMainWindowAccess::FillFactoryListBox(const TAddItem& add, int role) {
  return form.FillWithFactoryNames(add, role, nullptr, true);
}
int TMainWindowAccess::FillWithFactoryNamesOfRole(const TAddItem& add, int role) {
  return form.FillWithFactoryNames(add, role, nullptr, false);
}
int TMainWindowAccess::FillWithFactoryNames(const TAddItem& add) {
  return form.FillWithFactoryNames(add, 255, nullptr, false);
}
int TMainWindowAccess::FillWithFactoryNamesExcept(const TAddItem& add, TFileUnit* factory, int role) {
  return form.FillWithFactoryNames(add, role, factory, false);
}
int TMainWindowAccess::FillWithTableNames(QComboBox* control) { return form.FillWithTableNames(control); }
int TMainWindowAccess::FillWithPlayersNames(QComboBox* control) { return form.FillWithPlayersNames(control); }
int TMainWindowAccess::FillWithPlayerNames(const TAddItem& add, const std::string& playersName,
                                           const std::string& excludedPlayer) {
  return form.FillWithPlayerNames(add, playersName, excludedPlayer);
}
TCompoundPlayer* TMainWindowAccess::FindPlayer(const std::string& playersName, const std::string& playerName) {
  return form.FindPlayer(playersName, playerName);
}

void TMainWindowAccess::SetHourGlass() { form.SetHourGlass(); }
void TMainWindowAccess::RestoreCursor() { form.RestoreCursor(); }

void TMainWindowAccess::NewWaveWindow(Sound* sound, const std::string& kindWord, const std::string& suffix) {
  form.NewWaveWindow(sound, kindWord, suffix);
}

void TMainWindowAccess::SetClosingChild(TMDIChildBrumaphon* window) { form.SetClosingChild(window); }
int TMainWindowAccess::NextPassStamp() { return form.NextPassStamp(); }
TMainForm* TMainWindowAccess::GetMainForm() { return &form; }
void TMainWindowAccess::RepaintMusicWindows() { form.RepaintMusicWindows(); }

bool TMainWindowAccess::ExportMidi(TFileUnit* music, TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                                   TMidiExportNode* resultNode) {
  return form.ExportMidi(music, staff, group, part, resultNode);
}

void TMainWindowAccess::ShowPartsDialogFor(TFileUnit* music, TNoteGroup* group) {
  form.ShowPartsDialogFor(music, group);
}
