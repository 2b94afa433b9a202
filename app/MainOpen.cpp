// Opening documents: the open commands of the document kinds, and the road of
// a wave file with a project's copy of it, its shadow file and the channels
// of a text file of numbers.
#include <QMdiSubWindow>
#include <QPointer>

#include "app/ChildWin.h"
#include "app/HeldSubWindows.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "foundation/Files/filesalg.h"
#include "platform/messagebox.h"
#include "platform/modalfront.h"
#include "project/ProjectFrame.h"
#include "sound/OutOfMemoryWatch.h"
#include "sound/SoundContainer.h"
#include "sound/TextValuesFile.h"
#include "sound/WaveFile.h"
#include "sound/sound.h"
#include "wave/ShadowFileName.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/unitwave.h"

namespace {

void ShowCannotRead(const std::string& text) { ShowMessageBox(text, "File Error", TMessageIcon::information); }

// The open command of a kind: its dialog, then each chosen file under one hourglass.
void OpenChosenFiles(TMainForm& form, const TFileDialogSpec& spec, const std::function<void(const std::string&)>& open) {
  std::vector<std::string> files;
  // Over the window whose command asks: the factories window's Open Factory, say.
  if (!RunOpenDialog(spec, files, ActiveWindowOr(&form))) return;
  form.SetHourGlass();
  for (const std::string& file : files) open(file);
  form.RestoreCursor();
}

// A path whose last three characters are exactly "txt" (case counts) is a text file of numbers.
bool IsTextValuesPath(const std::string& path) { return path.size() >= 3 && path.compare(path.size() - 3, 3, "txt") == 0; }

}  // namespace

// ---- The open commands -----------------------------------------------------------------

void TMainForm::FileOpenWaveExecute() {
  OpenChosenFiles(*this, OpenDialogWave(), [this](const std::string& file) { OpenWaveFile(file); });
}

void TMainForm::FileOpenMuzExecute() {
  OpenChosenFiles(*this, OpenDialogMuz(), [this](const std::string& file) { OpenMusicFile(file); });
}

void TMainForm::FileOpenPlayExecute() {
  OpenChosenFiles(*this, OpenDialogPlay(), [this](const std::string& file) { OpenPlayersFile(file); });
}

void TMainForm::FileOpenTabExecute() {
  OpenChosenFiles(*this, OpenDialogTable(), [this](const std::string& file) { OpenTableFile(file); });
}

void TMainForm::FileImportMidiExecute() {
  OpenChosenFiles(*this, OpenDialogMidi(), [this](const std::string& file) { ImportMidiFile(file); });
}

void TMainForm::AskAndOpenFactories() {
  OpenChosenFiles(*this, OpenDialogFact(), [this](const std::string& file) { OpenFactoryFile(file); });
}

void TMainForm::OpenWaveFile(const std::string& fileName) {
  if (!IsTextValuesPath(fileName)) {
    OpenWaveDocument(0, fileName, std::string());
    return;
  }
  TRegularFileStream stream;
  std::string error;
  if (!openInputFileStream(fileName, error, stream)) {
    TGuiAlg().FileError(error);
    return;
  }
  // Nineteen channels from one stream, each from the numbers after the one before.
  for (int channel = 1; channel <= 19; ++channel) {
    // A channel that could not be read (no room, a broken stream) ends the
    // import rather than repeating its box for the channels after it.
    if (OpenTextChannel(0, fileName, channel, stream) == nullptr) break;
  }
}

// ---- A wave file ------------------------------------------------------------------------

TUnitWave* TMainForm::OpenWaveDocument(std::uint8_t fromProject, const std::string& fileName,
                                       const std::string& tempFileName) {
  std::string error;
  TUnitWave* document = ReadWaveDocument(fromProject, fileName, tempFileName, error);
  if (document == nullptr) {
    RestoreCursor();
    ShowCannotRead(error);
  }
  return document;
}

TUnitWave* TMainForm::ReadWaveDocument(std::uint8_t fromProject, const std::string& fileName,
                                       const std::string& tempFileName, std::string& error) {
  Sound* sound = nullptr;
  std::string reason;
  // The project's copy when there is one, else the file.
  const bool fromCopy = !tempFileName.empty() && FileExists(tempFileName);
  const std::string& read = fromCopy ? tempFileName : fileName;
  if (!tempFileName.empty() && !fromCopy && !FileExists(fileName)) {
    // Neither the project's copy nor the file: an empty wave that the project will save.
    sound = new StereoSound(44100, 2);
  } else if (!readWaveFile(read, sound, reason)) {
    error = "Cannot read the file: \"" + read + "\"" + reason;
    return nullptr;
  }
  return OpenWaveSound(sound, ActionSet->Registry().MakeUniqueDocumentName("Wave", ""), fromProject, fileName,
                       tempFileName, &error);
}

TUnitWave* TMainForm::OpenTextChannel(std::uint8_t fromProject, const std::string& fileName, int channel,
                                      std::istream& stream) {
  MonoSound* sound = nullptr;
  std::string error;
  TOutOfMemoryWatch watch;
  if (!readTextValuesFile(fileName, sound, error, stream)) {
    if (error.empty() && watch.Refused()) error = "Out of memory.";
    RestoreCursor();
    ShowCannotRead("Cannot read the file: \"" + fileName + "\"" + error);
    return nullptr;
  }
  const std::string name =
      ActionSet->Registry().MakeUniqueDocumentName("Wave kanaal " + std::to_string(channel), "");
  TUnitWave* document = OpenWaveSound(sound, name, fromProject, fileName, std::string());
  // The channel is no wave file: keeping the text file's name would let Save
  // write a wave over the text, for nineteen documents at once. Without a name
  // Save asks for one, and an unchanged channel closes without a question.
  document->SetFileName(std::string());
  document->NoSaveWhenUnnamed = 1;
  return document;
}

TMDIChildWave* TMainForm::NewWaveDocumentWindow(Sound* sound, const std::string& name) {
  auto* document = new TUnitWave(sound, name, std::string());
  SeedWaveSettings(document);
  return CreateWaveWindow(document, LastVoldViewProps(), LastWaveViewProps());
}

TUnitWave* TMainForm::OpenWaveSound(Sound* sound, const std::string& name, std::uint8_t fromProject,
                                    const std::string& fileName, const std::string& tempFileName,
                                    std::string* error) {
  auto* document = new TUnitWave(sound, name, fileName);
  document->TrackChanges = 0;
  SeedWaveSettings(document);
  TMDIChildWave* window = CreateWaveWindow(document, LastVoldViewProps(), LastWaveViewProps());

  // The shadow file: the project's copy when there is one, else the file's own.
  const bool fromTemp = !tempFileName.empty();
  const std::string tempShadow = fromTemp ? ShadowFileName(tempFileName) : std::string();
  const bool shadowFromTemp = fromTemp && FileExists(tempShadow);
  const std::string shadowName = shadowFromTemp ? tempShadow : ShadowFileName(fileName);
  // The reader puts a sound of its own into the slot for a file of an empty
  // wave (deleting what the slot held); the document's sound stays out of its
  // reach until then.
  Sound* const placeholder = sound->CreateEmpty();
  Sound* slot = placeholder;
  std::string shadowError;
  // Tracking is off while the shadow file is read, but the rename by its
  // stored name marks the document changed all the same: every saved wave
  // would ask to be saved again. A document just opened counts as unchanged.
  const bool shadowChanged = document->ShadowChanged;
  // Its name stays the one given here unless the shadow file holds one.
  document->NameGivenAtOpen = 1;
  const int shadowRead = document->LoadShadowFile(shadowName, shadowError, fromProject != 0, slot);
  document->ShadowChanged = shadowChanged;
  if (shadowRead != 1 && shadowFromTemp && error != nullptr) {
    *error = "Cannot read the file: \"" + shadowName + "\": " +
             (shadowError.empty() ? std::string(noWaveSettingsText) : shadowError);
    delete (slot != placeholder ? slot : placeholder);
    ReleaseDocumentWindow(window);
    return nullptr;
  }
  if (shadowRead == 2) {
    RestoreCursor();
    ShowCannotRead("Cannot read the file: \"" + shadowName + "\": " + shadowError);
    document->TrackChanges = 1;
  }
  if (slot != placeholder) {
    window->StopVolumeWriter();
    document->SetTheSound(new TSountorySound(slot));
    window->SetIconByChannels(document->GetMonoStereo());
  } else {
    delete placeholder;
  }

  SetEditNameDialogText(document->Name);
  // A window a project's read holds is drawn once it is shown at its place.
  QPointer<TMDIChildWave> shown(window);
  heldWindows->WhenShown(qobject_cast<QMdiSubWindow*>(window->parentWidget()), [shown] {
    if (shown == nullptr) return;
    if (shown->GetWaveWindKind() == waveWindVolume) {
      shown->RestartVolumeWriter();
    } else {
      shown->RefreshViews();
    }
  });
  document->TrackChanges = 1;
  if (fromTemp) document->SetChanged();
  if (shadowFromTemp) document->SetShadowChanged();
  // The project reader switches tracking on once it has placed the window.
  if (fromProject != 0) document->TrackChanges = 0;
  return document;
}
