// The main window: a multiple-document frame that owns the program's global
// services. Its constructor builds them in a fixed order (the DTD export, the
// preferences, the cursors, ...) and its destructor deletes them in a fixed
// order; it opens a file named on the command line by its extension.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPixmap>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DocumentRegistry.h"
#include "factory/runtime/RuntimeWindows.h"
#include "frame/ActionIds.h"
#include "frame/CommandLine.h"
#include "factory/ResetDieProps.h"

class QComboBox;
class QLabel;
class TPref;
class TDTDItem;
class TMDIChildWave;
class TMainWindowAccess;
class TAudioPlayer;
class TFormMemory;
class TMediaPlayer;
class TMergeHorProps;
class TMergeVertProps;
class TMsxFileChooser;
class TSplitHorProps;
class TCompoundPlayer;
class TUnitPlayers;
class TNoteGroup;
class TNoteStave;
class TQtViewWaveGroup;
class TSountorySound;
class TMidiExportNode;
class TPartMuz;
class TUndoClipboard;
class THeldSubWindows;
class TUnitWave;
class TVoldViewProps;
struct TWaveCommandSettings;
class TWaveViewProps;
class TXMLComplexElement;
class TXMLItem;
struct TRect;
struct TVolumeColumns;
struct TWindowBounds;
struct TWindowPlace;

// The program folder: the folder of the executable, ending in "/".
std::string ProgramFolderOfExecutable();
class TMDIChildBrumaphon;
class TKeyHook;
class TRuntimeEngine;
class TMainActionSet;
class TFactoriesWindowState;
class TProjectFrame;
struct TWindowPlacement;
class TMainMusicLink;
class TMainThreadSampleHold;
class TMainWaveLink;
class TPrefDialogHost;
class TUnitMuz;
struct TMDIChildMuzInitProps;

// The job engine reaches the main window through TRuntimeMainWindow.
class TMainForm : public QMainWindow, public TRuntimeMainWindow {
 public:
  // programFolder: where the "DTD" folder and the preferences file are (the
  // folder of the executable; tests give another).
  explicit TMainForm(QWidget* owner = nullptr, const std::string& programFolder = ProgramFolderOfExecutable());
  ~TMainForm() override;
  // The size of the window when the program starts.
  static constexpr int defaultWidth = 900;
  static constexpr int defaultHeight = 640;

  // ---- Published components ----
  QMdiArea* MdiArea;
  std::vector<QPixmap> ImageListIcons;
  // The program icon (the first of ImageListIcons), or an empty picture.
  QPixmap ProgramIcon() const { return ImageListIcons.empty() ? QPixmap() : ImageListIcons[0]; }

  // ---- Start-up and the command line ----
  void FormCreate();
  // Runs once, right after the window is first shown: opens the command-line file.
  void FormShow();
  // The program's arguments after the program name (set by the entry).
  std::vector<std::string> CommandLineArguments;
  // Opens a file by its extension, or reports why it cannot.
  void OpenFileByExtension(const std::string& name);

  // ---- Title, cursors, the text edited ----
  void SetTitle(const std::string& projectFileName);
  void SetHourGlass();
  void RestoreCursor();
  void SetScreenCursor(int cursor);
  void RestoreScreenCursor();
  int SavedCursor() const { return savedCursor; }
  // Whether a text is edited now: the window the user is in is a tool window
  // whose texts take the keys typed in it.
  bool IsTextEditing() const;

  // ---- DTD export ----
  void WriteAllDtdFiles();
  bool WriteDtdFile(const std::string& fileName, TDTDItem* grammar);

  // ---- Jobs ----
  // 1 when a job starts, 0 when it ends: the music dialogs close while the
  // job runs, the other modeless dialogs stop or resume editing, and the
  // memory, table and players windows follow.
  void SetRunState(int state) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void NewWaveWindowFromSound(const std::string& name, std::int32_t begin, std::int32_t end, Sound* sound,
                              TFileUnit* source) override;
  void RefreshTableWindowRows() override;
  TRuntimeEngine* GetRuntimeEngine() const { return runtimeEngine; }

  // ---- Wave windows (MainWaveWindows.cpp) ----
  // A new wave window for the document, with copies of both settings,
  // captioned from the document, cascaded at three quarters of the area.
  TMDIChildWave* CreateWaveWindow(TUnitWave* document, const TVoldViewProps& voldViewProps,
                                  const TWaveViewProps& waveViewProps);
  TUnitWave* FindWaveDocument(const std::string& name);
  // Repaints every wave window but the closing one that shows its wave and
  // draws the wave of this name behind it (nothing for an empty name).
  void RefreshWaveWindowsReferencingName(const std::string& name);
  // The same for the name of the window's document.
  void RefreshWaveWindowsReferencing(TMDIChildWave* window);
  // Those windows (but the group's own) draw the new volume columns of the group's document.
  void RepaintReferencingViews(TQtViewWaveGroup* group, const TVolumeColumns& columns);
  void WaveViewZoomChanged(TMDIChildWave* window, int pane);
  // A panel of the wave status bar, or null.
  QLabel* GetStatusPanel(int index);

  // ---- Clipboard, zoom and draw-mode commands (MainWaveViewCommands.cpp) ----
  void EditClearClipboardExecute();
  // The active wave window's zoom mode: 1 (zoom in) or 2 (no zoom), or back
  // to 0 when it was that mode already.
  void ZoomInExecute();
  void NoZoomExecute();
  // Hand drawing of each kind: starts it, switches to that kind, or ends it
  // (keeping the drawn wave) when it draws with that kind already.
  void DrawWaveLinExecute();
  void DrawWaveMMExecute();
  void DrawWaveBPExecute();
  // Deletes the clipboard's sound handle: the clipboard is empty.
  void ClearClipBoardSound();

  // ---- The wave commands of the Make, Effects and Edit menus (MainWaveCommands.cpp) ----
  // Runs the command of that action on the active wave document along its
  // row of the command road; nothing for another action.
  void RunWaveCommand(TActionId action);

  // ---- The last-used settings given to new wave documents and windows ----
  TWaveCommandSettings& LastWaveSettings();
  TWaveViewProps& LastWaveViewProps();
  TVoldViewProps& LastVoldViewProps();
  // Copies the 27 last-used wave command settings into the document.
  void SeedWaveSettings(TUnitWave* document);

  // ---- Split and merge (MainSplitMerge.cpp) ----
  // New wave windows made of the active one or of two chosen ones, standing
  // where those stood; the consumed windows close without a question.
  void SplitVExecute();
  void SplitHExecute();
  void MergeHExecute();
  void MergeVExecute();
  // The choice of the Split Horizontally dialog, kept from OK to OK; the
  // records the merge dialogs open on (never written back).
  TSplitHorProps& SplitHorProps();
  TMergeHorProps& MergeHorProps();
  TMergeVertProps& MergeVertProps();

  // ---- The cassette decoder (MainMsx.cpp) ----
  void MsxWaveToFileExecute() { DecodeMsxWave(false, false); }
  void MsxWaveToFileBytesExecute() { DecodeMsxWave(true, false); }
  void MsxWaveToCasFileExecute() { DecodeMsxWave(true, true); }
  // Decodes the active wave into files (bytes: one ".byt" file; cas: a ".cas"
  // image) and opens four windows that show how it was read.
  void DecodeMsxWave(bool bytes, bool cas);

  // ---- The undo slot and the sound clipboard (MainUndo.cpp) ----
  TUndoClipboard& UndoAndClipboard();
  void CreateUndoPoint(TUnitWave* document);
  void UndoExecute();
  void DeleteUndo();
  void DeleteUndoExecute() { DeleteUndo(); }
  void DropUndoOfDocument(TUnitWave* document);
  TSountorySound* GetClipBoardSound();
  TSountorySound* SetClipBoardSound(TSountorySound* handle);

  // ---- Opening documents (MainOpen.cpp) ----
  void FileOpenWaveExecute();
  void FileOpenFactoryExecute() { AskAndOpenFactories(); }
  void FileOpenPlayExecute();
  void FileOpenTabExecute();
  void FileImportMidiExecute();
  // Opens the wave file (or a project's copy of it, tempFileName) with its
  // shadow file in a new window; null after its box. fromProject leaves
  // change tracking off for the project reader.
  TUnitWave* OpenWaveDocument(std::uint8_t fromProject, const std::string& fileName,
                              const std::string& tempFileName);
  // The same without a box: null with the text of the box in error.
  TUnitWave* ReadWaveDocument(std::uint8_t fromProject, const std::string& fileName, const std::string& tempFileName,
                              std::string& error);
  // The next numbers of a text file's stream as channel `channel` of the file.
  TUnitWave* OpenTextChannel(std::uint8_t fromProject, const std::string& fileName, int channel,
                             std::istream& stream);
  // A wave file, or the 19 channels of a text file (a path ending in "txt").
  void OpenWaveFile(const std::string& fileName);

  // ---- New, duplicated and computed documents (MainNew.cpp) ----
  void FileNewWaveExecute();
  void DuplicateWaveExecute();
  // A window for a sound computed elsewhere (the document takes the sound).
  TUnitWave* NewWaveWindow(Sound* sound, const std::string& kindWord, const std::string& suffix);
  TUnitWave* NewWaveWindowFromSountorySound(TSountorySound* handle);

  // ---- Saving, reverting and properties (MainSave.cpp) ----
  void FileSaveExecute();
  void FileSaveAsExecute();
  void FileSaveAllExecute();
  void FileRevertExecute();
  void FileExitExecute();
  void FilePropertiesExecute();
  void ViewWaveExecute();
  void ViewVoldExecute();
  void EnvPropsExecute();
  // The save the window's document needs (or any, with onlyWhenNeeded 0);
  // false when none was made or it failed.
  bool SaveDocumentOfWindow(TMDIChildBrumaphon* window, std::uint8_t onlyWhenNeeded);
  // Saves under the document's file name, or asks one; false after Cancel or a failed write.
  bool SaveWaveDocument(TUnitWave* document);
  bool SaveWaveDocumentAs(TUnitWave* document);
  bool RevertWaveDocument(TUnitWave* document);
  // After Save, Save As, Save All and Revert: the project is saved when one
  // is open, and a failure says so.
  void SaveProjectAfterCommand();
  // The dialogs of the view settings; unset, their commands stay disabled.
  // Each shows its dialog modally on a copy and returns true after OK with
  // the new settings in `settings`.
  std::function<bool(QWidget* owner, TWaveViewProps& defaults, TWaveViewProps& settings)> EditWaveViewProps;
  std::function<bool(QWidget* owner, int channels, int viewHeight, int totalWidth, int sampleFreq,
                     TVoldViewProps& defaults, TVoldViewProps& settings)>
      EditVoldViewProps;

  // ---- Projects (MainProject.cpp) ----
  void ProjectNewExecute();
  void ProjectOpenExecute();
  void ProjectCloseExecute();
  void ProjectSaveExecute();
  void ProjectExportExecute();
  void ProjectSettingsExecute();
  void ProjectRunExecute();
  // Where a window (the main window, or a document window's frame) stands, as a project keeps it.
  static TWindowPlacement PlacementOfWindow(const QWidget* window);
  // Opens the project file (the command line's too, without closing anything
  // first). A close of the program asked for meanwhile (while one of its
  // boxes is up) is refused and done once the open has ended.
  void OpenProject(const std::string& fileName);

  // ---- Closing, shutdown and the window list (MainClose.cpp) ----
  // The program may close: with a project, it is saved and every document
  // closes unasked (where the save fails, the user may still close without
  // it, told what is lost); without one, every document window asks (from
  // the first). While a project is being opened it may not: the close waits
  // for the open.
  bool CloseQuery();
  bool CloseAllDocuments();
  void FormClose();
  bool SaveProjectAndCloseAll();
  // Stops a wave window's writer, renames its document to "" and lets the window go.
  void ReleaseDocumentWindow(TMDIChildBrumaphon* window);
  void SetClosingChild(TMDIChildBrumaphon* window);
  void AddModelessDialogsXml(TXMLComplexElement* project);
  // The document windows from the highest child index (the bottom of the stack) down to 0 (the top).
  std::vector<TMDIChildBrumaphon*> WindowsForProject();
  void AddWindowsXml(TXMLComplexElement* project, std::uint8_t exportMode);
  void AddFactoriesWindowXml(TXMLComplexElement* project, std::uint8_t exportMode);
  bool ReadModelessDialogsXml(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column);

  // ---- The document kinds whose windows come with their own subsystems ----
  TFileUnit* OpenFactoryFile(const std::string& fileName);
  // A factory read from the file as a new tab of the factories window; null
  // with the text of the file error box in error.
  TFileUnit* OpenFactoryDocument(const std::string& fileName, std::string& error);
  TFileUnit* OpenTableFile(const std::string& fileName);
  // A table document read from the file in a new window; null with the
  // reason in error.
  TFileUnit* OpenTableDocument(const std::string& fileName, std::string& error);
  // Every table window drops its row editors while a job runs and reads its
  // rows again after it.
  void SetTableWindowsJobRunning(bool running);
  TFileUnit* OpenPlayersFile(const std::string& fileName);
  TFileUnit* ImportMidiFile(const std::string& fileName);
  void OpenProjectFile(const std::string& fileName);
  // The factories of the factories window in tab order (none without it).
  std::vector<TFileUnit*> FactoriesOfFactoriesWindow();
  // The factories window as the project reads it (made when absent); null without one.
  TFactoriesWindowState* FactoriesWindowStateForProject();
  void RepaintFactoriesWindow();
  // The factories window runs the factory directly (0), as action (1) or iterated (2).
  void StartFactoriesWindowRun(TFileUnit* factory, std::uint8_t runKind);
  // The project's main run: its factory started by the factories window.
  void RunMainFactory(bool& ok, std::string& reason);
  void AskAndOpenFactories();
  void FileNewFactoryExecute();
  void FileNewPlayExecute();
  void FileNewTabExecute();
  void DuplicatePlayExecute();
  void FileExportMidiExecute();
  // The active music rendered in the background into a new wave window
  // "Wave n of <music>" (MusicSoundJobs.cpp).
  void MusicGenerateExecute();
  // Exports the music, the staff, note group, part or result node given
  // (nothing given: all of it) to a MIDI file whose name it asks for ("Export
  // to Midi") once the music has been found to export (its players found).
  bool ExportMidi(TFileUnit* music, TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                  TMidiExportNode* resultNode);
  bool SavePlayersDocument(TFileUnit* document);
  bool SavePlayersDocumentAs(TFileUnit* document);
  bool RevertPlayersDocument(TFileUnit* document);
  // Players (PlayersFileCommands.cpp): a new players document named from the
  // base name, with its default player, shown in its window.
  TUnitPlayers* NewPlayersDocument(const std::string& baseName);
  TUnitPlayers* OpenPlayersDocument(const std::string& fileName, std::string& error);
  // A window for the document (which it owns from now on), shown and refreshed.
  TMDIChildBrumaphon* CreatePlayersWindow(TUnitPlayers* document);
  // The players window of the document selects the player and comes to the
  // front (the staves dialog's Go To); false when the document has no window.
  bool BringPlayerToFront(TFileUnit* players, TCompoundPlayer* player);
  // Every players window follows a job's start and end.
  void PlayersRunStateChanged();
  bool SaveTableDocument(TFileUnit* document);
  bool SaveTableDocumentAs(TFileUnit* document);
  // Reads the table's file again into a new table in its window (true), as
  // the music and players do; a table that cannot be read stays.
  bool RevertTableDocument(TFileUnit* document);
  // The changed marks of a music, players or table document (Properties, a project's close).
  void SetMusicChanged(TFileUnit* document);
  void ClearDocumentChanged(TFileUnit* document);
  // The factories window.
  bool FactoriesWindowShown();
  bool FactoriesWindowCloseQuery();
  void CloseFactoriesWindow();
  void MarkAllFactoriesSaved();
  void FactoriesWindowSaveAll();
  void WriteFactoriesWindowXml(TXMLComplexElement* project, std::uint8_t exportMode);
  // Lists of documents the factories window and the players keep.
  // The factories of a role (255 or 0: every role) but the excluded one,
  // with those of role 0 too when withCustom.
  int FillWithFactoryNames(const TAddItem& add, int role, TFileUnit* excluded, bool withCustom);
  int FillWithPlayerNames(const TAddItem& add, const std::string& playersName, const std::string& excluded);
  TCompoundPlayer* FindPlayer(const std::string& playersName, const std::string& playerName);

  // ---- What the other subsystems reach through the facade (MainDocuments.cpp) ----
  TMDIChildWave* GetActiveWaveWindow();
  TMDIChildBrumaphon* GetActiveMusicWindow();
  TUnitWave* GetActiveUnitWave();
  TFileUnit* FindFactoryDocument(const std::string& name);
  TFileUnit* FindPlayersDocument(const std::string& name);
  TFileUnit* FindTableDocument(const std::string& name);
  std::string MakeUniqueDocumentName(const std::string& kindWord, const std::string& suffix);
  bool CheckDocumentNameFree(const std::string& name, TFileUnit* document);
  int FillWaveList(QComboBox* control, int filter);
  int FillWithTableNames(QComboBox* control);
  int FillWithPlayersNames(QComboBox* control);
  void UncheckSelectWave();
  void UncheckMusicDialogParts();
  void UncheckMusicDialogStaves();
  void UncheckEditNameAction();
  void SetEditNameDialogText(const std::string& name);
  void ShowPartsDialogFor(TFileUnit* music, TNoteGroup* group);
  void RepaintMusicWindows();
  TMainWindowAccess* GetWindowAccess() const { return windowAccess; }
  // The audio player plays the whole sound; false when it does not. Any
  // thread: a call from a job runs on the main thread.
  bool PlaySound(const Sound* sound, bool maximal, std::uint8_t playKind);
  // Left, top, left + width, top + height of the main window.
  void GetMainWindowRect(TRect& rect) const;
  // The toolbar image list (the pictures of the builtin nodes), painted when
  // a picture is first asked for; an index without a picture leaves the
  // bitmap empty.
  mutable std::vector<QPixmap> ImageListToolBarButtons;
  void GetToolBarBitmap(int index, QPixmap& bitmap) const;
  void SetToolBarImages(QComboBox* combo) const;

  // ---- Services and members other parts of the frame use ----
  int NextPassStamp() { return ++passCounter; }
  void HelpAboutExecute();
  const std::string& GetProgramFolder() const { return programFolder; }
  TPref* GetPref() const { return pref; }

  // ---- Further commands (MainCommands.cpp) ----
  // The randomizer's seed settings: seed from the value 0 until changed.
  TResetDieProps ResetDieProps;
  void RandomizeActionExecute();
  // Mode 0 seeds the generator from the clock, mode 1 from the seed value; nothing is drawn.
  void ApplyRandomSeed(const TResetDieProps& settings);
  void actPrefExecute();
  // Runs a factory that changes a wave on the active wave document.
  void WaveRunSountoryExecute();
  // The factories window's hints, in memory only (the file is not written).
  bool GetShowFactoryHints() const;
  void SetShowFactoryHints(bool show);

  // ---- Music documents and their files (MusicFileCommands.cpp) ----
  // A new music window (TMDIChildMuz), not linked to a document yet; tests
  // may hand windows of their own in through MusicWindowMaker.
  TMDIChildBrumaphon* CreateMusicWindow();
  std::function<TMDIChildBrumaphon*()> MusicWindowMaker;
  // New music in a new window (MusicCommands.cpp).
  void FileNewMuzExecute();
  // The chosen note group of the toolbar's box becomes the selected note's.
  void cboNoteGroupsChange(int index);
  // The document of the file in a new window, or null with the reason.
  TUnitMuz* OpenMusicDocument(const std::string& fileName, std::string& error);
  // The same with the reason in the "File Error" box.
  TUnitMuz* OpenMusicFile(const std::string& fileName);
  void FileOpenMuzExecute();
  // Under its own file name, or one the save dialog gives when it has none;
  // true once written (its changed flag then cleared).
  bool SaveMusicDocument(TUnitMuz* document);
  // Always asks a name; a failed write keeps the old name and flag.
  bool SaveMusicDocumentAs(TUnitMuz* document);
  // Reads the document's file again into a new document in the same window.
  bool RevertMusicDocument(TUnitMuz* document);
  void DuplicateMuzExecute();

  // ---- Playing, recording and the memory windows (MainAudio.cpp) ----
  // The program's one audio player (null before it is made and after it went).
  TAudioPlayer* GetAudioPlayer() const;
  // Plays the window's document: the selection of a wave with samples (the
  // whole wave without one), music through the sound generated from it.
  void PlayActive(bool maximal, TMDIChildBrumaphon* window);
  void FilePlayExecute();
  void FilePlayMaxExecute();
  void FileStopExecute();
  void FilePauseExecute();
  // Records into the active wave window's empty wave, or ends the recording.
  void FileRecordExecute();
  // Plays the temporary MIDI file; no action is bound to it.
  void FilePlayMidiExecute();
  // The wave window goes: a recording into its wave stops and is dropped.
  void ForgetRecordTarget(TMDIChildWave* window);
  // The player plays and records through another media player (tests: a fake).
  void ReplaceMediaPlayer(std::unique_ptr<TMediaPlayer> media);
  // A new memory window, shown.
  void MemoryActionExecute();
  std::vector<TFormMemory*> MemoryWindows() const;
  // Music plays through the sound a background job renders from it (MusicSoundJobs.cpp).
  void PlayMusicDocument(TMDIChildBrumaphon* window, bool maximal);


  TMDIChildBrumaphon* ClosingChild = nullptr;
  // The actions, menus, toolbars, status bars, shortcut sets, document
  // registry and modeless dialogs, updated at idle moments. It holds the kind
  // of the applied action set and the note-group refill guard.
  TMainActionSet* ActionSet = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  // A running job is stopped and has ended before anything closes.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct TLastUsedSettings;
  struct TMainAudio;
  // Made after the modeless dialogs; deleted before the document windows go.
  void CreateAudioPlayer();
  void DeleteAudioPlayer();
  // Refresh and Defrag of the memory windows wait while a job runs.
  void SetMemoryWindowsJobRunning(bool running);
  // The steps of OpenProject: the project there and its lock, the recovery,
  // the read-only question, the read, its box.
  void OpenAndReadProject(const std::string& fileName);
  // Steps 3 to 10 of opening: the document of the sound read, its window,
  // its shadow file and the marks. With error given, a project's shadow
  // copy that cannot be read opens nothing (null, error says why) rather
  // than a wave whose settings the next save would overwrite.
  TUnitWave* OpenWaveSound(Sound* sound, const std::string& name, std::uint8_t fromProject,
                           const std::string& fileName, const std::string& tempFileName,
                           std::string* error = nullptr);
  // A new wave document of the sound in a new window with the last-used settings.
  TMDIChildWave* NewWaveDocumentWindow(Sound* sound, const std::string& name);
  // A trigger of each action runs its handler.
  void ConnectCommands(std::initializer_list<std::pair<TActionId, void (TMainForm::*)()>> commands);
  // Connects the file commands of the document kinds (open, new, save, close, undo).
  void ConnectDocumentCommands();
  void CreateActions();
  // Gives the action set the states of the services the main window owns.
  void ConnectActionSet();
  // The project manager's frame and the project commands.
  void ConnectProjectCommands();
  void DeleteProjectFrame();
  // No project is open any more: both file names empty, the title without one.
  void ForgetProject();
  friend class TMainProjectFrame;
  TProjectFrame* projectFrame = nullptr;
  void ReadPreferencesAtStart();
  // Connects the further commands and installs the frame's sides of the
  // preferences dialog and of the wave documents' search.
  void ConnectFurtherCommands();
  // The music actions, the note-group box and what music documents ask of the main window.
  void ConnectMusicCommands();
  void DisconnectMusicCommands();
  // A document window of the multiple-document area, shown and active: at
  // three quarters of the area, or at the window's own size (its size hint)
  // as far as the area allows. While a project is read, held instead: the
  // read gives it its place, and it is shown with the others.
  void ShowDocumentWindow(TMDIChildBrumaphon* window, bool atOwnSize = false);
  // Links the music document and its window both ways and scrolls the window.
  void LinkMusicWindow(TMDIChildBrumaphon* window, TUnitMuz* document, const TMDIChildMuzInitProps& props);
  void DisconnectFurtherCommands();
  void ConnectWaveViewCommands();
  void ConnectWaveCommands();
  void ConnectSplitMergeCommands();
  // The decoder's actions and its save dialogs.
  void ConnectMsxCommands();
  void DisconnectMsxCommands();
  // The window bounds of a document window: left, top, left + width, top + height.
  static TWindowBounds WindowBoundsOf(TMDIChildBrumaphon* window);
  // A new wave window of the kind at the place for a new document that adopts
  // the sound (without a file name), with copies of the settings.
  TMDIChildWave* OpenResultWindow(Sound* sound, const std::string& name, const TWaveViewProps& waveViewProps,
                                  const TVoldViewProps& voldViewProps, int waveWindKind, const TWindowPlace& place);
  // A window whose document a split or merge consumed goes as a closed one
  // does (its writer, its undo snapshot, the windows that draw its wave),
  // without the question about unsaved changes.
  void CloseConsumedWaveWindow(TMDIChildWave* window);
  // The merged sound of the two documents' sounds (null when there was no room).
  using TSoundMerge = std::function<std::unique_ptr<Sound>(const Sound& first, const Sound& second)>;
  // Both documents' windows give way to one window of the merged sound,
  // named kindText + a number + "of (first and second)", at the place between them.
  void MergeWindows(TUnitWave* first, TUnitWave* second, const std::string& kindText, const TSoundMerge& merge,
                    TWindowPlace (*place)(const TWindowBounds& first, const TWindowBounds& second),
                    const TWaveViewProps& waveViewProps, const TVoldViewProps& voldViewProps, int waveWindKind);
  void SwitchDrawMode(std::uint8_t kind);
  // The wave window of a document window, or null.
  static TMDIChildWave* WaveWindowOf(TMDIChildBrumaphon* child);
  // The wave windows, last to first, that show their wave and draw the wave of that name behind it.
  std::vector<TMDIChildWave*> WaveWindowsReferencing(const std::string& name);

  std::string programFolder;
  TPref* pref = nullptr;
  int savedCursor = 0;
  std::int32_t passCounter = 0;
  bool shownOnce = false;
  // A project is being opened; the program's close was asked for meanwhile.
  bool openingProject = false;
  bool closeAfterProjectOpen = false;
  TKeyHook* keyHook = nullptr;
  TRuntimeEngine* runtimeEngine = nullptr;
  TMainThreadSampleHold* sampleHold = nullptr;
  TPrefDialogHost* prefHost = nullptr;
  TMainWaveLink* waveLink = nullptr;
  TMainWindowAccess* windowAccess = nullptr;
  TMainMusicLink* musicLink = nullptr;
  TMsxFileChooser* msxChooser = nullptr;
  std::unique_ptr<TLastUsedSettings> lastUsed;
  TMainAudio* audio = nullptr;
  // The document windows a project's read adds, shown once it has added them all.
  std::unique_ptr<THeldSubWindows> heldWindows;
};

extern TMainForm* MainForm;
