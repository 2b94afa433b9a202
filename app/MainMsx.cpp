// The cassette decoder in the main window: its three actions decode the
// active wave into typed files, one byte file or a cassette image, asking
// the names through the main window's save dialogs, and then open four
// windows that show how the recording was read (zoomed on the error when
// decoding failed; none when the recording held no block).
#include <QAction>

#include "app/ChildWin.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "wave/Msx2.h"
#include "wave/WavePane.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/unitwave.h"

namespace {

// The folder part of a file name, with its last "/" ("" without one).
std::string FolderOf(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// The decoder's save dialogs as the main window's file dialogs. They open in
// the recording's folder, and then where the last file went.
class TMainMsxFileChooser : public TMsxFileChooser {
 public:
  explicit TMainMsxFileChooser(QWidget* owner) : owner(owner) {}

  bool ChooseFile(TMsxSaveDialog dialog, std::string& fileName, int filterIndex) override {
    TFileDialogSpec spec = dialog == TMsxSaveDialog::cassette ? SaveDialogMsxCas() : SaveDialogMsx();
    spec.FileName = fileName;
    spec.FilterIndex = filterIndex;
    spec.InitialDir = Folder;
    std::string chosen;
    if (!RunSaveDialog(spec, chosen, owner)) return false;
    fileName = chosen;
    Folder = FolderOf(chosen);
    return true;
  }

  std::string Folder;

 private:
  QWidget* owner;
};

}  // namespace

void TMainForm::ConnectMsxCommands() {
  ConnectCommands({
      {act_MsxWaveToFile, &TMainForm::MsxWaveToFileExecute},
      {act_MsxWaveToFileBytes, &TMainForm::MsxWaveToFileBytesExecute},
      {act_MsxWaveToCasFile, &TMainForm::MsxWaveToCasFileExecute},
  });
  msxChooser = new TMainMsxFileChooser(this);
  SetMsxFileChooser(msxChooser);
}

void TMainForm::DisconnectMsxCommands() {
  // Another chooser installed since (a test's) stays.
  TMsxFileChooser* installed = SetMsxFileChooser(nullptr);
  if (installed != msxChooser) SetMsxFileChooser(installed);
  delete msxChooser;
  msxChooser = nullptr;
}

void TMainForm::DecodeMsxWave(bool bytes, bool cas) {
  TMDIChildWave* active = GetActiveWaveWindow();
  TUnitWave* document = active != nullptr ? active->GetUnitWave() : nullptr;
  if (document == nullptr) return;
  SetHourGlass();
  if (auto* chooser = static_cast<TMainMsxFileChooser*>(msxChooser); chooser != nullptr) {
    if (!document->FileName.empty()) chooser->Folder = FolderOf(document->FileName);
  }
  TMsxDecodeRequest request;
  request.Recording = document->GetSound();
  request.FileName = document->FileName;
  request.DocumentName = document->Name;
  request.Operation = MsxOperationOf(bytes, cas);
  request.ActiveWaveViewProps = active->GetWaveViewProps();
  request.ActiveBounds = WindowBoundsOf(active);
  request.MakeName = [this](const std::string& kindText, const std::string& suffix) {
    return MakeUniqueDocumentName(kindText, suffix);
  };
  TMsxDecodeResult result;
  // No room for the filtered sound or a log, or no block in the recording:
  // the box was shown, no window opens.
  if (!::DecodeMsxWave(request, result) || result.NoBlock) {
    RestoreCursor();
    return;
  }
  const TVoldViewProps voldViewProps = active->GetVoldViewProps();
  for (TMsxDiagnosticWindow& shown : result.Windows) {
    TMDIChildWave* window = OpenResultWindow(shown.TheSound.release(), shown.Name, shown.WaveViewProps, voldViewProps,
                                             waveWindWave, shown.Place);
    TUnitWave* diagnostic = window->GetUnitWave();
    diagnostic->NoSaveWhenUnnamed = 1;
    if (result.View.Zoomed) {
      if (TQtViewWaveGroup* group = window->GetViewWaveGroup()) {
        group->GetView(2)->SetZoom(result.View.ZoomBegin, result.View.ZoomEnd, true);
      }
      if (shown.SelectError) diagnostic->MoveSelection(result.View.ErrorBegin, result.View.ErrorEnd);
    }
    // What the decoder showed, zoom and selection included, needs no save
    // until the user changes it: closing it asks nothing.
    diagnostic->ClearChanged();
  }
  RestoreCursor();
}
