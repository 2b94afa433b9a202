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
#include <string>
#include <vector>

#include "app/model/CommandLine.h"
#include "factory/runtime/JobWindows.h"
#include "factory/ResetDieProps.h"

class QLabel;
class TPref;
class TDTDItem;
class TMDIChildWave;
class TMainWindowAccess;
class TQtViewWaveGroup;
class TUnitWave;
class TVoldViewProps;
class TWaveViewProps;
struct TVolumeColumns;

// The program folder: the folder of the executable, ending in "/".
std::string ProgramFolderOfExecutable();
class TMDIChildBrumaphon;
class TTextEditKeyHook;
class TRuntimeEngine;
class TMainActionSet;
class TMainMusicLink;
class TMainThreadSampleHold;
class TMainWaveLink;
class TPrefDialogHost;
class TUnitMuz;
struct TMDIChildMuzInitProps;

// The job engine reaches the main window through TJobMainWindow.
class TMainForm : public QMainWindow, public TJobMainWindow {
 public:
  // programFolder: where the "DTD" folder and the preferences file are (the
  // folder of the executable; tests give another).
  explicit TMainForm(QWidget* owner = nullptr, const std::string& programFolder = ProgramFolderOfExecutable());
  ~TMainForm() override;

  // ---- Published components ----
  QMdiArea* MdiArea;
  QMenu* FileMenu;
  QMenu* HelpMenu;
  QAction* FilePlay;
  QAction* FilePlayMax;
  QAction* FilePause;
  QAction* FileRecord;
  QAction* FileStop;
  QAction* FileExit;
  QAction* EditNameAction;
  QAction* MusicDelete;
  QAction* HelpAbout;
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

  // ---- Title, cursors, text editing ----
  void SetTitle(const std::string& projectFileName);
  void SetHourGlass();
  void RestoreCursor();
  void SetScreenCursor(int cursor);
  void RestoreScreenCursor();
  int SavedCursor() const { return savedCursor; }
  void SetTextEditing(bool flag);
  bool IsTextEditing() const { return textEditing != 0; }

  // ---- DTD export ----
  void WriteAllDtdFiles();
  bool WriteDtdFile(const std::string& fileName, TDTDItem* grammar);

  // ---- Jobs ----
  // 1 when a job starts, 0 when it ends: the modeless dialogs stop or resume editing.
  void SetRunState(int state) override;
  bool IsDialogShown(int index) override;
  void ShowDialog(int index, bool show) override;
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

  // ---- Save, Save As, Save All and Revert by the window's kind (FileCommands.cpp) ----
  // The document of the window saved when it needs it (or always); true when written.
  bool SaveDocumentOfWindow(TMDIChildBrumaphon* window, bool onlyWhenNeeded);
  void FileSaveExecute();
  void FileSaveAsExecute();
  void FileSaveAllExecute();
  void FileRevertExecute();
  // The open project is saved after each of them; "Error when saving Project" when that fails.
  void SaveProjectAfterCommand();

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
  void CreateActions();
  // Gives the action set the states of the services the main window owns.
  void ConnectActionSet();
  void ReadPreferencesAtStart();
  // Connects the further commands and installs the frame's sides of the
  // preferences dialog and of the wave documents' search.
  void ConnectFurtherCommands();
  void ConnectFileCommands();
  // The music actions, the note-group box and what music documents ask of the main window.
  void ConnectMusicCommands();
  void DisconnectMusicCommands();
  // A document window of the multiple-document area, shown and active.
  void ShowDocumentWindow(TMDIChildBrumaphon* window);
  // Links the music document and its window both ways and scrolls the window.
  void LinkMusicWindow(TMDIChildBrumaphon* window, TUnitMuz* document, const TMDIChildMuzInitProps& props);
  void DisconnectFurtherCommands();
  void ConnectWaveViewCommands();
  void SwitchDrawMode(std::uint8_t kind);
  // The wave window of a document window, or null.
  static TMDIChildWave* WaveWindowOf(TMDIChildBrumaphon* child);
  // The wave windows, last to first, that show their wave and draw the wave of that name behind it.
  std::vector<TMDIChildWave*> WaveWindowsReferencing(const std::string& name);

  std::string programFolder;
  TPref* pref = nullptr;
  int savedCursor = 0;
  std::int32_t passCounter = 0;
  std::uint8_t textEditing = 0;
  bool shownOnce = false;
  TTextEditKeyHook* keyHook = nullptr;
  TRuntimeEngine* runtimeEngine = nullptr;
  TMainThreadSampleHold* sampleHold = nullptr;
  TPrefDialogHost* prefHost = nullptr;
  TMainWaveLink* waveLink = nullptr;
  TMainWindowAccess* windowAccess = nullptr;
  TMainMusicLink* musicLink = nullptr;
};

extern TMainForm* MainForm;
