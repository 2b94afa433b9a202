// The "Music Parts" window: a tool window on top of the main window that
// shows the tree of music parts of the active music document and edits it.
// Its "Music Structure" tab holds single parts, repeats, turns and turn
// items; beside the tree a panel shows and edits the selected node, a box
// chooses the note group whose volume factors and players the panel shows,
// and a settings area edits the basic tempo and the four time margins. Its
// commands insert, wrap, move, merge and delete parts, and its buttons play,
// generate or export the selected subtree. Edited texts reach the model when
// the user leaves the field, changes the tree selection or switches tabs.
// What it asks of the main window it asks its host.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "foundation/Fundamenteel/lifetoken.h"
#include "widgets/DialogForm.h"
#include "widgets/RefusedText.h"

class TMusTreeItem;
class TMuzData;
class TTreeDataResult;
class TNoteGroup;
class TNoteStave;
class TPartMuz;
class TUnitMuz;
class TXMLItem;

// What the window asks of the main window.
class TDlgMusTreeHost {
 public:
  virtual ~TDlgMusTreeHost() = default;
  // The main window's frame in screen pixels.
  virtual QRect MainWindowRect() = 0;
  // The main window's command that shows the window is unchecked.
  virtual void UncheckPartsAction() = 0;
  virtual void SetHourGlass() = 0;
  virtual void RestoreCursor() = 0;
  // The MIDI export of the document, limited to the part or the result node.
  virtual void ExportMidi(TUnitMuz* document, TPartMuz* part, TMusTreeItem* resultNode) = 0;
  // The players of the players document of that name (empty when none).
  virtual std::vector<std::string> PlayerNames(const std::string& playerSet) = 0;
};

class TDlgMusTree : public TDialogForm {
 public:
  TDlgMusTree(QWidget* owner, TDlgMusTreeHost& host);
  ~TDlgMusTree() override;

  // The property panel rows, top to bottom as they may show.
  enum PanelRow {
    rowCount, rowPitch, rowOctave, rowTempo, rowTempoStart, rowTempoEnd, rowTimeStart, rowTimeEnd, rowTimeLength,
    rowPositionStart, rowPositionEnd, rowPositionLength, rowResultTempoStart, rowResultTempoEnd, rowTurnItem,
    rowVolInputStart, rowVolInputEnd, rowVolOutputStart, rowVolOutputEnd, rowVolInput, rowVolOutput,
    rowAssignPlayer, rowPlayerSet, rowPlayer, rowCountOfRows
  };
  struct TPanelRow {
    QLabel* Label = nullptr;
    QWidget* Field = nullptr;
    QWidget* Second = nullptr;
  };

  // ---- controls ----
  QMenuBar* MainMenuMuzTree;
  QToolBar* ToolBar1;
  QToolBar* ToolBar2;
  QTabBar* tcMusic;
  QTreeWidget* tvMusParts;
  QLabel* lblContextNoteGroup;
  QComboBox* cboContextNoteGroup;
  QGroupBox* grpMusParts;
  // The rows of the selected node, scrolled inside the group above its buttons.
  QScrollArea* panelScroll;
  QWidget* panelRows;
  QLineEdit* editCount;
  QLineEdit* editPitch;
  QLineEdit* editOctave;
  QLineEdit* editTempoFactor;
  QLineEdit* editTempoStart;
  QLineEdit* editTempoEnd;
  QLineEdit* editTimeStart;
  QLineEdit* editTimeEnd;
  QLineEdit* editTimeLength;
  QLineEdit* editPositionStart;
  QLineEdit* editPositionEnd;
  QLineEdit* editPositionLength;
  QLineEdit* editTempoStart2;
  QLineEdit* editTempoStart2Extra;
  QLineEdit* editTempoEnd2;
  QLineEdit* editTempoEnd2Extra;
  QLineEdit* editTurnItem;
  QLineEdit* editVolFactorInputStart;
  QLineEdit* editVolFactorInputEnd;
  QLineEdit* editVolFactorOutputStart;
  QLineEdit* editVolFactorOutputEnd;
  QLineEdit* editVolFactorInput;
  QLineEdit* editVolFactorOutput;
  QCheckBox* chkAssignPlayer;
  QComboBox* cboPlayerSet;
  QComboBox* cboPlayer;
  QCheckBox* chkPlayDraw;
  QPushButton* btnPlay;
  QPushButton* btnGen;
  QPushButton* btnMidiExport;
  QLineEdit* editTempoTime;
  QLineEdit* editTimeMarginBeforeNotes;
  QLineEdit* editTimeMarginAfterNotes;
  QLineEdit* editTimeMarginBeforeResult;
  QLineEdit* editTimeMarginAfterResult;
  QPushButton* btnClose;
  QPushButton* HelpBtn;
  QStatusBar* StatusBar;

  QAction* cmdInsertSingle;
  QAction* cmdAppendSingle;
  QAction* cmdAddLoop;
  QAction* cmdAddTurns;
  QAction* cmdAddTurn;
  QAction* cmdMoveForward;
  QAction* cmdMoveBackward;
  QAction* cmdMoveForwardIn;
  QAction* cmdMoveBackwardIn;
  QAction* cmdMoveForwardOut;
  QAction* cmdMoveBackwardOut;
  QAction* cmdDelete;
  QAction* cmdMergeNextSingle;
  QAction* cmdMergePrevSingle;
  QAction* cmdGotoBegin;
  QAction* cmdGotoEnd;
  QAction* cmdTreeExpand;
  QAction* cmdTreeExpandAll;
  QAction* cmdTreeCollapse;
  QAction* cmdTreeCollapseAll;

  // ---- state ----
  QTreeWidgetItem* SelectedNode = nullptr;
  int UpdateCount = 0;
  bool EditRefused = false;
  QTreeWidgetItem* RefusedNode = nullptr;
  QLineEdit* EditedControl = nullptr;
  bool SkipNextExit = false;
  bool FillingStructure = false;
  // The document shown; once it has gone the window shows none.
  TGuardedPointer<TUnitMuz> UnitMuz{[this] {
    // Its refused texts have nowhere to go.
    ReleaseRefusedTextsIn(this);
    Bind(true);
    RebuildAll();
  }};
  TMuzData* MuzData = nullptr;
  TNoteGroup* ContextNoteGroup = nullptr;
  // The expanded result shown on the "Music Result" tab (a root result
  // node); none on the structure tab.
  TMusTreeItem* ResultTree = nullptr;
  static constexpr int PanelFirstRow = 32;
  int PanelTop = 0;
  // The width of the panel's captions: the widest at the dialog's font.
  int PanelLabelWidth = 150;

  // ---- what the main window tells it ----
  void SetDocument(TUnitMuz* document);
  void SetContextNoteGroup(TNoteGroup* group, TUnitMuz* document);
  void MusicChanged(TUnitMuz* document);
  void PartsChanged(TUnitMuz* document);
  void NoteGroupsChanged(TUnitMuz* document);
  void NoteGroupChanged(TNoteGroup* group, TUnitMuz* document);
  void StaveChanged(TNoteStave* staff, TUnitMuz* document);
  // Left, Top, Width and Height (the first given and its next siblings);
  // false with the error, line and column of the one that failed, bounds kept.
  bool ReadWindowRectXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column);

  // ---- its own operations ----
  void RebuildAll();
  void RebuildTree();
  void RebuildSettings();
  void FillContextNoteGroups();
  void ShowNode(QTreeWidgetItem* node);
  void ShowResultPanel(const TTreeDataResult* result);
  void DropResultTree();
  // The commands of the action list.
  std::vector<QAction*> Commands() const;
  // The part of the selected node; null without one.
  TPartMuz* GetSelectedPart() const;
  static TMusTreeItem* ItemOf(const QTreeWidgetItem* node);
  // Commits the recorded edit as leaving it would, then tries every text of
  // the window refused before again; false when one was refused.
  bool CommitPending();
  // The edit's text into the model; false when refused (its box shown), the
  // text then held as refused (widgets/RefusedText.h).
  bool StoreEdit(QLineEdit* edit);
  const TPanelRow& Row(PanelRow row) const { return rows[row]; }
  bool RowShown(PanelRow row) const;
  // Placed at the main window's lower right corner, inside the screen.
  void PlaceBesideMainWindow();
  // Whether the panel edits are the given control's (not a settings edit).
  bool IsPanelEdit(const QLineEdit* edit) const;

  // ---- handlers ----
  void tvMusPartsChange(QTreeWidgetItem* node);
  void editChange(QLineEdit* edit);
  // The store of an edit as it is left; false when its text was refused.
  bool editExit(QLineEdit* edit);
  // The store of the edit's text for the item it is typed for now.
  TStoreTypedText EditStore(QLineEdit* edit);
  // Shows the document that became active meanwhile once the text is stored.
  bool FollowIfStored(bool stored);
  void chkPlayDrawClick();
  void btnPlayClick();
  void btnGenClick();
  void btnMidiExportClick();
  void chkAssignPlayerClick();
  void cboPlayerSetChange();
  void cboPlayerChange();

 protected:
  void FormShow() override;
  void showEvent(QShowEvent* event) override;
  void reject() override;
  bool FormClose(int result) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildActions();
  // Takes the data of the document now shown (none when it has gone); a new
  // document drops what pointed into the old one.
  void Bind(bool newDocument);
  QWidget* settingsArea = nullptr;
  QLineEdit* NewPanelEdit(const char* name);
  void AddRow(PanelRow row, const char* caption, QWidget* field, QWidget* second = nullptr);
  void HideRows();
  void ShowRow(PanelRow row, bool writable);
  void Gap() { PanelTop += 8; }
  void ShowPartPanel(TPartMuz* part);
  void ShowTurnItemPanel(QTreeWidgetItem* node);
  void DisplayTurnItemPlayer();
  // The turn item's player is kept by the music file with both names or not
  // at all: a box whose name the file would not keep (empty, say, while the
  // other is typed) holds it, unstored, until it is mended or the
  // assignment goes; leaving it, or a road, asks with the box.
  void HoldUnkeptTurnNames();
  // A held name's retry: the box's name into the turn item's player, or
  // false with its box.
  bool StoreTurnPlayerName(QComboBox* box);
  void UpdateEnabling(QTreeWidgetItem* node);
  void ShowOctave();
  void SetPlayButtons(bool enabled);
  void SortTurnItems(QTreeWidgetItem* node);
  void CommitRecordedEdit();
  // The store of an edit, and its retry: a panel edit into the item it was
  // typed for (selected again first), a setting into the music data.
  bool CommitEdit(QLineEdit* edit, TMusTreeItem* item);
  // Shows the document that became active while a text was refused.
  void FollowActiveDocument();
  bool CommitPanelEdit(QLineEdit* edit, TMusTreeItem* item);
  bool CommitSetting(QLineEdit* edit);
  void RefreshAfterEdit();
  void RefillPlayers();
  int AbsoluteIndexOf(QTreeWidgetItem* node) const;
  QTreeWidgetItem* NodeAtAbsoluteIndex(int index) const;
  QTreeWidgetItem* NodeOfItem(const TMusTreeItem* item) const;
  // Each command first commits the recorded edit: a refused one cancels it.
  bool StartCommand();
  void FinishCommand();
  void RunSound(bool play);
  // CommitPending, then the texts refused in every other window.
  bool SettledForRun();
  void Expand(bool expand, bool all);
  bool Busy() const;

  TDlgMusTreeHost& host;
  TPanelRow rows[rowCountOfRows];
  bool committing = false;
  // The active document waits to be shown until no text here is refused.
  bool followLater = false;
  TWeakPointer<TUnitMuz> laterDocument;
};
