// TFormFactories: the one "Factories" window in which every open factory is
// a tab. It shows one factory (design view) or one runtime of the last run
// (runtime view), edits the design with the mouse, saves, reverts and closes
// factories, and is the job engine's window for the runtime tree and for
// node redraws. The main window makes it on first use and fills its hooks.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/DocumentWindow.h"
#include "factory/FactoriesWindowState.h"
#include "factory/runtime/RuntimeWindows.h"
#include "factory/sntTouchable.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCanvas;
class TSountoryRuntime;
class TViewSountory;
class TUnitSountory;

// What the window needs of the main window and the project.
struct TFactoriesFrameHooks {
  // The open project is saved (true also when no project is open).
  std::function<bool()> SaveProjectIfOpen;
  // The factories window became the active one.
  std::function<void()> Activated;
  // The factory the window shows changed: another tab, a copy, a reverted or
  // a closed factory.
  std::function<void()> CurrentFactoryChanged;
  std::function<bool()> GetShowHints;
  std::function<void(bool show)> SetShowHints;
  // A picture of the main toolbar by index (empty for none).
  std::function<QPixmap(int index)> ToolBarPicture;
  // "<kind> <n>" or "<kind> <n> <suffix>" with the smallest free n.
  std::function<std::string(const std::string& kind, const std::string& suffix)> MakeUniqueDocumentName;
  // The main window's New Factory and Open Factory commands.
  std::function<void()> NewFactory;
  std::function<void()> OpenFactories;
  // Saves the open project before a run when the preferences ask for it; false when that save failed.
  std::function<bool()> AutoSaveBeforeRun;
  // The engine's runs of a factory: direct, with its actions, or iterated
  // (kind 0, 1, 2); validates, builds the runtime, asks for values and starts
  // the job. False when it did not start. Unset, runs are not available.
  std::function<bool(TUnitSountory* factory, int runKind, int maxDepth, std::uint8_t filter)> RunFactory;
  // The engine's run of a factory that changes a wave document; true when the
  // document was changed. Unset, runs are not available.
  std::function<bool(TUnitSountory* factory, int maxDepth, TFileUnit* waveDocument, std::string& error)>
      RunChangeWaveWindow;
  // The window placement appended to a project element.
  std::function<void(const QWidget* window, TXMLComplexElement* element)> WriteWindowPlacement;
  // Reads such a placement from item on, stepping past it, and places the
  // window there; false with the error and its position. Unset, nothing is read.
  std::function<bool(QWidget* window, TXMLItem*& item, std::string& error, std::int32_t& line, std::int32_t& column)>
      ReadWindowPlacement;
};

class TFormFactories : public QMainWindow,
                       public TFactoryTabHost,
                       public TFactoriesWindowState,
                       public TJobFactoriesWindow {
 public:
  explicit TFormFactories(TFactoriesFrameHooks hooks, QWidget* parent = nullptr);
  ~TFormFactories() override;

  // The window while it exists, else null.
  static TFormFactories* Instance();

  // ---- The open factories ----
  void AddFactory(TUnitSountory* factory);
  void ShowFactory(TUnitSountory* factory);
  TUnitSountory* FindFactory(const std::string& name) const;
  int IndexOfFactory(const TUnitSountory* factory) const;
  void ReplaceFactory(TUnitSountory* old, TUnitSountory* replacement);
  void RemoveFactory(TUnitSountory* factory);
  TUnitSountory* GetCurrentFactory() const;
  TUnitSountory* GetShownDesign() const { return shownDesign; }
  TSountoryRuntime* GetShownRuntime() const { return shownRuntime; }
  bool AnyFactoryNeedsSaving() const;
  void DiscardAllChanges();
  // The named factories of the role and the Custom Factories (role 0).
  int FillFactoryListBox(const std::function<void(const std::string&, void*)>& add, std::uint8_t role) const;
  std::uint8_t GetRunFilter() const override { return runFilter; }
  std::uint8_t GetRuntimeObjectMode() const { return runtimeObjectMode; }

  // ---- File commands ----
  void FileNewFactExecute();
  void FileOpenFactExecute();
  void FileDuplicateFactExecute();
  void FileSaveExecute();
  void FileSaveAsExecute();
  void FileSaveAllExecute();
  void FileRevertExecute();
  void FileCloseExecute();
  // False when the write failed or the user cancelled the dialog.
  bool SaveFactory(TUnitSountory* factory);
  bool SaveFactoryAs(TUnitSountory* factory);
  bool RevertFactory(TUnitSountory* factory);
  // False for Cancel.
  bool QuerySaveFactory(TUnitSountory* factory);
  void CloseFactory(TUnitSountory* factory);
  // Every factory asked from the last to the first; false when one was cancelled or a job runs.
  bool CloseQuery();
  // Every factory closed without questions.
  void CloseAllFactories();
  // Writes the factories into <folder>/<base>TempSaveFiles/ for a project.
  bool SaveTempFiles(const std::string& projectFileName, bool all, int firstIndex);

  // ---- Commands ----
  void SetEditModeCommand(std::uint8_t mode);
  void SntValidateExecute();
  void SntShowHintsExecute();
  // Run Direct (0), Run Action (1), Run Iteration (2) on the design factory shown.
  void RunFactory(int runKind);
  // Runs the factory on a wave document; true when the run went through.
  // The project is auto-saved first; then beforeRun (the caller's hourglass
  // and undo snapshot) runs, so that a failed save is reported beforehand.
  bool RunOnWaveWindow(TUnitSountory* factory, TFileUnit* waveDocument,
                       const std::function<void()>& beforeRun = {});
  // Installs the engine's runs (hooks.RunFactory) after construction.
  void SetRunStarter(std::function<bool(TUnitSountory*, int, int, std::uint8_t)> starter) {
    hooks.RunFactory = std::move(starter);
  }
  void SntStopRunExecute();
  void ResetRuntime();
  void UpdateActionStates();
  QAction* Action(const std::string& caption) const;

  // ---- Drawing and scrolling ----
  void PaintView(TCanvas& canvas, int h, int v);
  void InvalidateView();
  void UpdateScrollRanges();
  TViewSountory* View() const { return view; }
  void UpdateCaption();

  // ---- Mouse (view coordinates and scroll positions) ----
  void ContentMouseDown(Qt::MouseButton button, int x, int y, int h, int v);
  void ContentMouseMove(Qt::MouseButtons held, int x, int y, int h, int v);
  void ContentMouseUp(Qt::MouseButtons held, int x, int y, int h, int v);
  bool IsConnecting() const { return connecting; }
  // The object popup menu at a point of the window (view point + view place):
  // shown at the screen point (window left + x + 15, window top + y - 30).
  void PopupAt(int x, int y);
  // Shows the object popup at a screen point; the object commands fill it.
  std::function<void(QPoint screenPoint)> ShowObjectPopup;
  TSntPoint GetDragPoint() const { return dragPoint; }
  // Deletes a design object as the Delete Object mode's click does: nothing
  // for one the role's template holds; a member of a group instance takes
  // its whole instance.
  void DeleteObject(sntSountoryObject kind, TSountoryTouchable* object);
  // Begins a connection from the port at the drag point, completed by the
  // next mouse release as a dragged connection is.
  void BeginConnectAtDragPoint() { BeginConnect(); }
  // The runtime that the node at a content point of the shown runtime made
  // (a node that uses a factory, hit on its body or a port); none when the
  // point holds no such node or the node has made none.
  TSountoryRuntime* RuntimeMadeByNodeAt(TSntPoint point) const;
  // The runtime tree's item of a runtime, searched from the selected item
  // on (from the first item when none is selected); none when not found.
  QTreeWidgetItem* FindRuntimeTreeItem(const TSountoryRuntime* runtime) const;
  // Selects, and so shows, the tree item of the runtime that the node at the
  // drag point made; false when there is none.
  bool NavigateToRuntimeFactory();
  // Ends any drag and connection before the popup opens.
  void EndDragAndConnect() {
    EndDrag();
    EndConnect();
  }

  // ---- TFactoryTabHost ----
  void RenameFactoryTab(TFileUnit* factory) override;
  void ForgetRuntime(TSountoryRuntimeBase* runtime) override;
  void StoreHorzScroll() override;
  void StoreVertScroll() override;
  void RestoreHorzScroll() override;
  void RestoreVertScroll() override;
  void RedrawRuntimeNode(TSountoryRuntimeNode* node) override;
  void RepaintRuntimeView() override;

  // ---- TFactoriesWindowState ----
  std::vector<TUnitSountory*> GetFactories() const override { return factories; }
  std::uint8_t GetEditMode() const override { return editMode; }
  void SetEditMode(std::uint8_t mode) override { editMode = mode; }
  int GetTabIndex() const override;
  void SetTabIndex(int index) override;
  void ShowSelectedTabFactory() override { ShowSelectedTab(); }
  unitValue GetMaxDepth() const override { return maxDepth; }
  void SetMaxDepth(const unitValue& depth) override;
  std::uint8_t GetCreateRuntimeKind() const override { return runtimeObjectMode; }
  void SetCreateRuntimeKind(std::uint8_t kind) override { runtimeObjectMode = kind; }
  TResetDieProps GetResetDieProps() const override { return resetDie; }
  void SetResetDieProps(const TResetDieProps& props) override { resetDie = props; }
  void WriteWindowState(TXMLComplexElement* element) override;
  bool ReadWindowState(TXMLItem*& item, std::string& error, std::int32_t& line, std::int32_t& column) override;

  // ---- TJobFactoriesWindow ----
  bool IsRuntimeShown(TSountoryRuntime* runtime) override;
  void ClearRuntimeTree() override;
  void AddRuntimeToTree(TSountoryRuntime* runtime, TSountoryRuntimeNode* node, TSountoryRuntime* parent,
                        std::uint8_t imageKind) override;
  void RefreshRuntime() override;
  void ForgetTreeRuntime(const void* runtime) override;
  void ApplyRandomSeed() override { resetDie.Apply(); }

  QTabBar* Tabs() const { return tabs; }
  QTreeWidget* RuntimeTree() const { return tree; }
  QCheckBox* FollowRunning() const { return follow; }
  QPlainTextEdit* ErrorArea() const { return editError; }
  QLineEdit* MaxDepthEdit() const { return editMaxDepth; }
  QWidget* HintWindow() const { return hintWindow; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  // The panel splitter: mouse events of the window's own surface beside the view.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildActions();
  void BuildControls();
  void ShowDesignFactory(TUnitSountory* factory);
  void ShowRuntime(QTreeWidgetItem* item);
  void ShowSelectedTab();
  void TellCurrentFactoryChanged() {
    if (hooks.CurrentFactoryChanged) hooks.CurrentFactoryChanged();
  }
  // Back to the design after the shown runtime went.
  void DropShownRuntime();
  void UpdateInfoAreas();
  // The error of the last run as the engine left it when the job ended, and
  // whose it is: the factory that ran and the factories the text names.
  void TakeRunError();
  // The run's error while that run is on view and the current factory is one
  // of its own; empty otherwise.
  std::string ShownRunError() const;
  void LayoutControls();
  void SaveProjectAfterCommand();
  // The depth as typed into the model; false after the "Input Error" box.
  bool CommitMaxDepth();
  // Hit test of what is shown at a content point (design or runtime geometry).
  bool HitTest(TSntPoint point, bool forDragging, sntSountoryObject& kind, TSountoryTouchable*& object,
               sntTouchPart& part) const;
  void BeginDrag();
  void EndDrag();
  void BeginConnect();
  void EndConnect();
  void TrackHover(TSntPoint point, int viewX, int viewY);
  void SetHighlight(TSountoryTouchable* object, sntTouchState state);
  void ClearHighlight();
  void ShowObjectHint(TSountoryTouchable* object, QPoint screenPoint);
  void HideHint();
  void MarkModified();
  // The shown runtime's node of a design node, or none.
  const TSountoryRuntimeNode* RuntimeNodeOf(const TSountoryTouchable* designNode) const;
  // The connection the pointer would make now: its touch state (0 when no pair).
  sntTouchState PairState(TSountoryTouchable* hit, sntSountoryObject hitKind, class TSountoryOutputTarget*& target,
                          class TSountoryInputSource*& source) const;

  TFactoriesFrameHooks hooks;
  TViewSountory* view = nullptr;
  QTabBar* tabs = nullptr;
  QWidget* panSelect = nullptr;
  QRadioButton* optDesigntime = nullptr;
  QRadioButton* optRuntime = nullptr;
  QPushButton* btnResetRuntime = nullptr;
  QTreeWidget* tree = nullptr;
  QCheckBox* follow = nullptr;
  QLineEdit* editMaxDepth = nullptr;
  QPlainTextEdit* editError = nullptr;
  QPlainTextEdit* editDescription = nullptr;
  QWidget* hintWindow = nullptr;
  QObject* idleHandler = nullptr;
  std::vector<std::pair<std::string, QAction*>> actions;

  std::vector<TUnitSountory*> factories;
  TSountoryRuntime* shownRuntime = nullptr;
  TUnitSountory* shownDesign = nullptr;
  bool dragging = false;
  bool connecting = false;
  TSntPoint dragPoint;
  sntSountoryObject dragKind = sntSountoryObjectNone;
  TSountoryTouchable* dragObject = nullptr;
  sntTouchPart dragPart = sntTouchInside;
  TSountoryTouchable* touchedObject = nullptr;
  TSountoryTouchable* hintedObject = nullptr;
  std::uint8_t editMode = factoryEditDrag;
  unitValue maxDepth;
  std::uint8_t runFilter = 7;
  std::uint8_t runtimeObjectMode = 0;
  TResetDieProps resetDie;
  bool changingTab = false;
  struct TRunError {
    std::string Text;
    const TUnitSountory* Factory = nullptr;
    std::vector<std::string> NamedFactories;
  } runError;
  // Where a splitter drag began: the mouse x, the panel's and the tree's widths.
  int splitterStartX = 0, splitterStartPanel = 0, splitterStartTree = 0;
  bool splitterDragging = false;

 public:
  // The splitter drag to x (window coordinates): the panel keeps 40 .. width - 80.
  void DragSplitterTo(int x);
  void BeginSplitterDrag(int x);
  int PanelWidth() const;
};

class TSountoryRuntimeSource;
class TSountoryRuntimeTarget;
// The run-time twin of a design port in a runtime: a source (factory inputs,
// node outputs) or a target (factory outputs, node inputs); none when the
// runtime has no twin of it.
struct TRuntimePortTwin {
  TSountoryRuntimeSource* Source = nullptr;
  TSountoryRuntimeTarget* Target = nullptr;
};
TRuntimePortTwin RuntimeTwinOf(const TSountoryTouchable* port, const TSountoryRuntime* runtime);

// What the user chose for a new factory: the role, the table and the number
// of instances of each input and output group of the role's template.
struct TFactoryCreateChoice {
  std::uint8_t Role = 0;
  std::string TableName;
  std::vector<int> InputGroupCounts;
  std::vector<int> OutputGroupCounts;
};
// The factory-creation dialog; false for Cancel. Unset, a new factory is a
// Custom Factory without a table.
using TFactoryCreator = std::function<bool(TFactoryCreateChoice& choice)>;
TFactoryCreator SetFactoryCreator(TFactoryCreator creator);
TFactoryCreator& FactoryCreator();
