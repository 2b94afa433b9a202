// TMainWindowAccess: the facade through which the other subsystems reach the
// main window. Each operation forwards to one operation of the main window
// and returns its result unchanged; rows of subsystems whose windows come
// later forward to the main window's seams for them. It answers the wave
// views (TWaveViewMainWindow) and the factory model (TFactoryMainWindow,
// whose finders may be asked on the job engine's worker: they run on the
// main thread through the synchronous call) and the players (TPlayersFrame,
// likewise), installing itself for each while it lives.
#pragma once

#include <QPixmap>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DocumentRegistry.h"
#include "wave/ui/WaveViewMainWindow.h"

class QComboBox;
class Sound;
class TCompoundPlayer;
class TDTDItem;
class TFactoryMainWindow;
class TPlayersFrame;
class TFileUnit;
class TMainForm;
class TMDIChildBrumaphon;
class TMDIChildWave;
class TNoteGroup;
class TNoteStave;
class TMidiExportNode;
class TMidiResultTrees;
class TMuzResultTrees;
class TPartMuz;
class TUnitSountory;
class TUnitTable;
struct TRect;

class TMainWindowAccess : public TWaveViewMainWindow {
 public:
  // Installs itself; the ones installed before come back when it goes.
  explicit TMainWindowAccess(TMainForm& form);
  ~TMainWindowAccess() override;
  TMainWindowAccess(const TMainWindowAccess&) = delete;
  TMainWindowAccess& operator=(const TMainWindowAccess&) = delete;

  int FillWaveList(QComboBox* control, int filter) override;
  void WriteDtdFile(const std::string& fileName, TDTDItem* grammar);
  TMDIChildWave* GetActiveWaveWindow();
  TMDIChildBrumaphon* GetActiveMusicWindow();
  bool CheckDocumentNameFree(const std::string& name, TFileUnit* document);
  void UncheckSelectWave();
  void UncheckMusicDialogParts();
  void UncheckMusicDialogStaves();
  void UncheckEditNameAction();
  const std::vector<QPixmap>& GetImageListIcons();
  TUnitWave* FindWaveDocument(const std::string& name) override;
  TUnitSountory* FindFactoryDocument(const std::string& name);
  TFileUnit* FindPlayersDocument(const std::string& name);
  TUnitTable* FindTableDocument(const std::string& name);
  // playKind 2 a note preview, 3 anything else.
  bool PlaySound(const Sound* sound, bool maximal, std::uint8_t playKind);
  void GetMainWindowRect(TRect& rect);
  void RefreshWaveWindowsReferencing(TWaveViewWindow* window) override;
  void WaveViewZoomChanged(TWaveViewWindow* window, int pane) override;
  QLabel* GetStatusPanel(int index) override;
  void RepaintReferencingViews(TQtViewWaveGroup* group, const TVolumeColumns& columns) override;
  void SetEditNameDialogText(const std::string& name);
  void GetToolBarBitmap(int index, QPixmap& bitmap);
  void SetToolBarImages(QComboBox* combo);
  // The named factories of the role and those of role 0 (Custom Factory).
  int FillFactoryListBox(const TAddItem& add, int role);
  int FillWithFactoryNamesOfRole(const TAddItem& add, int role);
  int FillWithFactoryNames(const TAddItem& add);
  int FillWithFactoryNamesExcept(const TAddItem& add, TFileUnit* factory, int role);
  int FillWithTableNames(QComboBox* control);
  int FillWithPlayersNames(QComboBox* control);
  int FillWithPlayerNames(const TAddItem& add, const std::string& playersName, const std::string& excludedPlayer);
  TCompoundPlayer* FindPlayer(const std::string& playersName, const std::string& playerName);
  void SetHourGlass();
  void RestoreCursor();
  // A new wave window for a computed sound (the document takes the sound).
  void NewWaveWindow(Sound* sound, const std::string& kindWord, const std::string& suffix);
  void SetClosingChild(TMDIChildBrumaphon* window);
  int NextPassStamp();
  TMainForm* GetMainForm();
  void RepaintMusicWindows();
  // Asks for a MIDI file name ("Export to Midi") and exports the music, the
  // staff, note group, part or result node given (nothing given: all of it).
  bool ExportMidi(TFileUnit* music, TNoteStave* staff, TNoteGroup* group, TPartMuz* part,
                  TMidiExportNode* resultNode);
  void ShowPartsDialogFor(TFileUnit* music, TNoteGroup* group);

 private:
  class TFactoryFrame;
  TMainForm& form;
  TWaveViewMainWindow* previousViews;
  std::unique_ptr<TFactoryFrame> factoryFrame;
  TFactoryMainWindow* previousFactories;
  class TPlayersSide;
  std::unique_ptr<TPlayersSide> playersSide;
  TPlayersFrame* previousPlayers;
  // The music's expansion for the MIDI export, unless one was installed before.
  std::unique_ptr<TMuzResultTrees> resultTrees;
  TMidiResultTrees* previousResultTrees;
};
