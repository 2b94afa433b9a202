/*
 * Runs the window of open factories: a tab for each factory, a tree of the runtimes a run has
 * made, and one view that shows either a factory's design or one runtime of it. What is shown
 * rests on shownDesign and shownRuntime, of which the showing methods set one and clear the other;
 * GetCurrentFactory derives the factory from them for scrolling, caption, messages and actions.
 * The list of factories and the tabs run in parallel, index by index, and changingTab keeps tab
 * changes made by code from showing a factory. Action states are worked out afresh from these
 * fields and the engine's state, not stored. Tree items hold bare runtime pointers, so a runtime
 * has to be forgotten here before it goes.
 */
#include "factory/ui/FormSountories.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <unordered_map>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "factory/ui/DResetDie.h"
#include "factory/ui/FactoryDrawing.h"
#include "factory/ui/FactoryPictures.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "platform/filenames.h"
#include "platform/fonts.h"
#include "platform/idlehandler.h"
#include "platform/menuletters.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "platform/onscreen.h"
#include "widgets/ActionHint.h"
#include "widgets/DocumentText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {

// Set at the end of building the window and cleared by its destructor, so Instance answers null
// outside that time.
TFormFactories* instance = nullptr;

// The toolbar and menu actions: caption, shortcut, status hint, where the
// toolbar puts a separator before it and the button's picture.
struct TActionRow {
  // Also the key by which Action finds the action, ampersand included, so each caption must be
  // unique.
  const char* caption;
  // An empty text means no shortcut; it is not a null pointer, since its first character is read.
  const char* shortcut;
  const char* hint;
  bool separatorBefore;
  TFactoryButtonPicture picture;
};

// The rows stand in toolbar order. Captions are repeated word for word in the connections, the
// menus and the state updates, so one changed here must be changed there too: Action answers null
// for an unknown caption and its callers use the result at once.
constexpr TActionRow actionRows[] = {
    {"New &factory...", "Ctrl+Shift+F", "New Factory|Create a new Factory", false, fbpNewFactory},
    {"Open factory...", "Ctrl+F", "Open Factory|Open a Factory file", false, fbpOpenFactory},
    {"&Duplicate", "D", "Duplicate|Duplicate the Factory", false, fbpDuplicate},
    {"&Save", "Ctrl+S", "Save|Save the Factory", true, fbpSave},
    {"Save a&ll", "Ctrl+Shift+S", "Save All|Save all Factories", false, fbpSaveAll},
    {"Save &as...", "Ctrl+A", "Save As|Save the Factory under a new name", false, fbpSaveAs},
    {"&Close", "", "Close|Close the Factory", true, fbpClose},
    {"&Revert", "Ctrl+Shift+R", "Revert|Read the Factory from its file again", false, fbpRevert},
    {"I/O &Drag", "Alt+D", "Mode Drag|Move and size Factory, Nodes, Inputs and Outputs", true, fbpModeDrag},
    {"I/O &Connect", "Alt+C", "Mode Connection|Create Connections by dragging", false, fbpModeConnect},
    {"Toggle I/O &Memory", "Ctrl+M", "Mode Toggle Memory|Keep the Wave of an Input or Output", false, fbpModeToggleMemory},
    {"&Delete Object", "Alt+Del", "Mode Delete|Delete Nodes, Inputs and Outputs by clicking", false, fbpModeDeleteObject},
    {"Delete &Wave", "Ctrl+Del", "Mode Delete Wave|Delete the Waves of a Runtime by clicking", false, fbpModeDeleteWave},
    {"Show &Hints", "Alt+H", "Show Hints|Show hints of Inputs and Outputs", true, fbpShowHints},
    {"&Validate", "", "Validate|Validate the Factory", true, fbpValidate},
    {"Filter Action Create &Waves", "Alt+W", "Filter Create Waves|Open Wave Windows of results", true, fbpFilterCreateWaves},
    {"Filter Action Create &Files", "Alt+F", "Filter Create Files|Write the files of results", false, fbpFilterCreateFiles},
    {"Filter Action Change &Table", "Alt+T", "Filter Change Table|Change the tables of results", false, fbpFilterChangeTable},
    {"Create Runtime object for &Node", "Alt+N", "Runtime per Node|One Runtime object per Node", true, fbpRuntimePerNode},
    {"Create Runtime object for It&eration", "Alt+I", "Runtime per Iteration|One Runtime object per Iteration", false, fbpRuntimePerIteration},
    {"Set Random &Seed", "Shift+S", "Random Seed|Set the Random Seed of runs", true, fbpRandomSeed},
    {"Run Factory &Direct", "Ctrl+R", "Run Factory Direct | Run Factory for only processing Inputs to Outputs", true, fbpRunDirect},
    {"Run Factory &Action", "Alt+Shift+R", "Run Factory Action|Run Factory with its Actions", false, fbpRunAction},
    {"Run Factory &Iteration", "Alt+R", "Run Factory Iteration|Run Factory for every Iteration", false, fbpRunIteration},
    {"&Stop Run", "Ctrl+Backspace", "Stop Run|Stop the running Factory", true, fbpStopRun},
};

// The position is the number of the edit mode: the command stores it in editMode and
// UpdateActionStates checks the entry whose index equals it. Reordering the captions would swap
// the modes.
const char* const modeCaptions[] = {"I/O &Drag", "I/O &Connect", "Toggle I/O &Memory", "&Delete Object",
                                    "Delete &Wave"};
// The position is the bit in runFilter: waves 1, files 2, table 4.
const char* const filterCaptions[] = {"Filter Action Create &Waves", "Filter Action Create &Files",
                                      "Filter Action Change &Table"};

// editError's colour: red 240, green 176, blue 176.
constexpr TColor errorColour = 11579632;

TRuntimeEngine* Engine() { return TRuntimeEngine::Current(); }
// Without an engine nothing can run, so the state counts as idle and commands need no test of
// their own.
RuntimeEngineState EngineState() { return Engine() != nullptr ? Engine()->GetState() : engineIdle; }

}  // namespace

// Null while no window exists, so callers must test it.
TFormFactories* TFormFactories::Instance() { return instance; }

TFormFactories::TFormFactories(TFactoriesFrameHooks frameHooks, QWidget* parent)
    : QMainWindow(parent), hooks(std::move(frameHooks)), maxDepth(GHDInteger, 100.0, EHNone, VDPositive) {
  setWindowTitle("Factories");
  // The designer's size, over the middle of the main window and as far as
  // its screen's free area allows, frame included.
  resize(868, 657);
  if (parent != nullptr) CentreOverWindow(this, parent);
  // The actions come before the controls, and the idle handler after both, because
  // UpdateActionStates reaches for the actions and for the reset button.
  BuildActions();
  BuildControls();
  instance = this;
  // Lets the engine reach this window; the destructor takes the pointer back.
  if (Engine() != nullptr) Engine()->SetFactoriesWindow(this);
  // The actions' states are worked out whenever the program is idle.
  idleHandler = new TIdleHandler([this] { UpdateActionStates(); }, this);
  UpdateCaption();
}

TFormFactories::~TFormFactories() {
  ForgetTypedTextsIn(this);
  // Nothing of the controls reaches the window while it goes (a focused edit
  // reports its last edit, the tab bar and the tree their last change).
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  // Deleted by hand although the window owns it: as a child it would go only after this
  // destructor's body, and could still ask for action states while the window is being taken
  // apart.
  delete idleHandler;
  // Only when the engine still points here, so that another window registered since is left alone.
  if (Engine() != nullptr && Engine()->GetFactoriesWindow() == this) Engine()->SetFactoriesWindow(nullptr);
  if (instance == this) instance = nullptr;
  // Factories that were not closed go with the window (the program ends).
  while (!factories.empty()) {
    TUnitSountory* factory = factories.back();
    // The factory leaves the list and loses its window pointer before it is deleted, so its
    // destruction cannot reach this window through either.
    factories.pop_back();
    factory->FactoriesWindow = nullptr;
    delete factory;
  }
}

void TFormFactories::BuildActions() {
  QToolBar* toolbar = addToolBar("Factories");
  toolbar->setMovable(false);
  toolbar->setIconSize(QSize(24, 24));
  toolbar->layout()->setSpacing(0);
  for (const TActionRow& row : actionRows) {
    auto* action = new QAction(QString::fromLatin1(row.caption), this);
    if (*row.shortcut != 0) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
    SetActionHint(*action, row.hint);
    action->setIcon(QIcon(FactoryButtonPicture(row.picture)));
    if (row.separatorBefore) toolbar->addSeparator();
    toolbar->addAction(action);
    // Flat buttons of 31 x 31 around their 24 x 24 pictures.
    if (QWidget* button = toolbar->widgetForAction(action)) button->setFixedSize(31, 31);
    // From here on Action can find it; the lines after the loop rely on all rows being entered.
    actions.emplace_back(row.caption, action);
  }
  // A checkable action flips its own mark when triggered. The mark is only a display:
  // UpdateActionStates sets it again from the window's fields.
  for (const char* caption : modeCaptions) Action(caption)->setCheckable(true);
  for (const char* caption : filterCaptions) Action(caption)->setCheckable(true);
  Action("Create Runtime object for &Node")->setCheckable(true);
  Action("Create Runtime object for It&eration")->setCheckable(true);
  Action("Show &Hints")->setCheckable(true);
  Action("&Stop Run")->setCheckable(true);

  // Each command stores the text being typed first, and stops when it is refused.
  auto on = [this](const char* caption, auto fn) { ConnectCommand(Action(caption), this, fn); };
  on("New &factory...", [this] { FileNewFactExecute(); });
  on("Open factory...", [this] { FileOpenFactExecute(); });
  on("&Duplicate", [this] { FileDuplicateFactExecute(); });
  on("&Save", [this] { FileSaveExecute(); });
  on("Save a&ll", [this] { FileSaveAllExecute(); });
  on("Save &as...", [this] { FileSaveAsExecute(); });
  on("&Close", [this] { FileCloseExecute(); });
  on("&Revert", [this] { FileRevertExecute(); });
  // The mode is captured by value, since the loop's variable is gone by the time the command runs.
  for (std::uint8_t mode = 0; mode < 5; ++mode) on(modeCaptions[mode], [this, mode] { SetEditModeCommand(mode); });
  on("Show &Hints", [this] { SntShowHintsExecute(); });
  on("&Validate", [this] { SntValidateExecute(); });
  for (int bit = 0; bit < 3; ++bit) {
    // Flips one bit and leaves the others: with waves and table on (5), the files command gives 7,
    // and the same command again gives 5.
    on(filterCaptions[bit], [this, bit] { runFilter = static_cast<std::uint8_t>(runFilter ^ (1 << bit)); });
  }
  on("Create Runtime object for &Node", [this] { runtimeObjectMode = 0; });
  on("Create Runtime object for It&eration", [this] { runtimeObjectMode = 1; });
  // The number is the kind of run handed on to the hook: 0 direct, 1 with actions, 2 for every
  // iteration.
  on("Run Factory &Direct", [this] { RunFactory(0); });
  on("Run Factory &Action", [this] { RunFactory(1); });
  on("Run Factory &Iteration", [this] { RunFactory(2); });
  on("&Stop Run", [this] { SntStopRunExecute(); });
  on("Set Random &Seed", [this] {
    TDlgResetDie dialog(this, resetDie);
    // The settings take over the dialog's values only when it is accepted.
    if (ShowModalDialog(&dialog) == QDialog::Accepted) resetDie.Assign(dialog.GetProps());
  });

  QMenu* file = menuBar()->addMenu("&File");
  for (const char* c : {"New &factory...", "Open factory...", "&Duplicate", "-", "&Save", "Save a&ll", "Save &as...",
                        "-", "&Close", "&Revert", "-", "&Stop Run"}) {
    // Compared as a std::string, because comparing two const char pointers would compare addresses
    // rather than text.
    if (std::string(c) == "-")
      file->addSeparator();
    else
      file->addAction(Action(c));
  }
  QMenu* modes = menuBar()->addMenu("&Mode");
  for (const char* c : modeCaptions) modes->addAction(Action(c));
  // The menu bar names Validate rather than showing its picture: an entry of
  // its own that follows the action's state.
  QAction* validate = menuBar()->addAction(Action("&Validate")->text());
  // Goes through the toolbar's action instead of calling the command, so a disabled action also
  // stays without effect from here and typed text is stored first.
  connect(validate, &QAction::triggered, Action("&Validate"), &QAction::trigger);
  connect(Action("&Validate"), &QAction::enabledChanged, validate, &QAction::setEnabled);
  QMenu* run = menuBar()->addMenu("&Run");
  for (const char* c :
       {"Run Factory &Direct", "Run Factory &Action", "Run Factory &Iteration", "-", "Filter Action Create &Waves",
        "Filter Action Create &Files", "Filter Action Change &Table", "-", "Create Runtime object for &Node",
        "Create Runtime object for It&eration", "-", "Set Random &Seed"}) {
    if (std::string(c) == "-")
      run->addSeparator();
    else
      run->addAction(Action(c));
  }
  QMenu* settings = menuBar()->addMenu("&Settings");
  settings->addAction(Action("Show &Hints"));
  // Alt+R runs the iteration and Alt+F switches the files filter: those
  // titles of the bar show no letter.
  std::vector<std::string> keys;
  // Gathers the shortcuts of all actions; this comes last because the menu bar must already have
  // its titles.
  for (const auto& [caption, action] : actions)
    keys.push_back(KeyText(action->shortcut()));
  YieldMenuLetters(menuBar(), keys);
}

// Looks for the exact caption from the start of the list and gives null when there is none.
QAction* TFormFactories::Action(const std::string& caption) const {
  for (const auto& [name, action] : actions) {
    if (name == caption) return action;
  }
  return nullptr;
}

void TFormFactories::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  // Without tracking, moves arrive only while a button is held, and the cursor could not change
  // when the pointer merely passes over the panel's edge. The filter hands these events to
  // eventFilter.
  central->setMouseTracking(true);
  central->installEventFilter(this);
  panSelect = new QWidget(central);
  panSelect->setGeometry(0, 36, 180, 500);
  optDesigntime = new QRadioButton("Design", panSelect);
  optDesigntime->setGeometry(8, 8, 80, 20);
  optDesigntime->setChecked(true);
  optRuntime = new QRadioButton("Runtime", panSelect);
  optRuntime->setGeometry(8, 30, 80, 20);
  btnResetRuntime = new QPushButton("Reset Runtime", panSelect);
  // As wide as its caption needs at the font in use, and the panel as wide as the button needs.
  btnResetRuntime->setGeometry(90, 8, std::max(85, btnResetRuntime->sizeHint().width()), 25);
  panSelect->resize(std::max(panSelect->width(), btnResetRuntime->geometry().right() + 6), panSelect->height());
  tree = new QTreeWidget(panSelect);
  tree->setHeaderHidden(true);
  tree->setIndentation(41);
  tree->setRootIsDecorated(false);
  // Long captions of nested runtimes scroll sideways instead of being cut.
  tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tree->header()->setStretchLastSection(false);
  tree->setGeometry(8, 56, panSelect->width() - 16, 300);
  follow = new QCheckBox("Follow Running Factory", panSelect);
  auto* lblMaxDepth = new QLabel("Max. Depth", panSelect);
  // The label is no member; LayoutControls finds it again by this name.
  lblMaxDepth->setObjectName("lblMaxDepth");
  editMaxDepth = new QLineEdit(panSelect);
  editError = new QPlainTextEdit(central);
  editError->setReadOnly(true);
  editError->setFrameShape(QFrame::NoFrame);
  editError->setStyleSheet(QString("background-color: %1;").arg(ToQColor(errorColour).name()));
  // Stays hidden until UpdateInfoAreas has a text for it.
  editError->hide();
  editDescription = new QPlainTextEdit(central);
  editDescription->setReadOnly(true);
  editDescription->setFrameShape(QFrame::NoFrame);
  // The description lies on the colour of the menu bar, not on a text field's.
  {
    QPalette palette = editDescription->palette();
    palette.setColor(QPalette::Base, menuBar()->palette().color(QPalette::Window));
    editDescription->setPalette(palette);
  }
  editDescription->hide();
  // Neither area scrolls, since UpdateInfoAreas makes each as high as its text. The document
  // margin counts in the 6 pixels it adds there, so the two belong together.
  for (QPlainTextEdit* edit : {editError, editDescription}) {
    edit->document()->setDocumentMargin(2);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  tabs = new QTabBar(central);
  // The tabs hang below the view, which is why LayoutControls puts the bar at the bottom.
  tabs->setShape(QTabBar::RoundedSouth);
  tabs->setUsesScrollButtons(true);
  tabs->setExpanding(false);
  view = new TViewSountory(central);
  // The view hands its scroll offsets h and v along with each call, so the methods here can
  // convert between the factory's coordinates and the canvas.
  view->OnPaint = [this](TCanvas& canvas, int h, int v) { PaintView(canvas, h, v); };
  view->OnMouseDown = [this](Qt::MouseButton b, Qt::MouseButtons, int x, int y, int h, int v) {
    ContentMouseDown(b, x, y, h, v);
  };
  view->OnMouseMove = [this](Qt::MouseButtons held, int x, int y, int h, int v) { ContentMouseMove(held, x, y, h, v); };
  view->OnMouseUp = [this](Qt::MouseButtons held, int x, int y, int h, int v) { ContentMouseUp(held, x, y, h, v); };
  // The tool tip flag makes it a window of its own that may reach beyond the view, while the view
  // as its parent still deletes it.
  auto* hintLabel = new QLabel(view, Qt::ToolTip | Qt::FramelessWindowHint);
  hintLabel->setWordWrap(true);
  hintLabel->setMaximumWidth(200);
  hintWindow = hintLabel;

  connect(tabs, &QTabBar::currentChanged, this, [this](int) {
    // Set while code moves the tabs; such callers decide for themselves what is shown.
    if (changingTab) return;
    optDesigntime->setChecked(true);
    ShowSelectedTab();
  });
  // The clicked signal comes from the user alone, not from setChecked, so the methods that set the
  // radio buttons do not end up here.
  connect(optDesigntime, &QRadioButton::clicked, this, [this] {
    ShowSelectedTab();
    InvalidateView();
  });
  connect(optRuntime, &QRadioButton::clicked, this, [this] {
    if (tree->currentItem() != nullptr) ShowRuntime(tree->currentItem());
  });
  connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The signal comes for setCurrentItem in code as well as for a click, and with null when the
    // tree is emptied, which ShowRuntime ignores.
    ShowRuntime(item);
    if (shownRuntime != nullptr) optRuntime->setChecked(true);
  });
  connect(btnResetRuntime, &QPushButton::clicked, this, [this] { ResetRuntime(); });
  // Only the user's typing is an edit of the depth: what the window shows is its own.
  StoreWhenLeft(editMaxDepth, [this] { return CommitMaxDepth(); }, {}, TLeftStores::typed);
  editMaxDepth->setText(QString::fromLatin1(maxDepth.ToText().c_str()));
  LayoutControls();
}

bool TFormFactories::CommitMaxDepth() {
  // Parsed into a copy, so a refused text leaves the depth in force untouched.
  unitValue parsed = maxDepth;
  bool ok = true;
  // A bad text keeps the old value after the parser's "Input Error" box; the
  // text stays as typed, held as refused, with the keys, to be mended:
  // leaving it or the next road tries it again.
  ReadTypedValue(ok, parsed, editMaxDepth, "Max. Depth");
  if (!ok) return false;
  maxDepth = parsed;
  return true;
}

void TFormFactories::SetMaxDepth(const unitValue& depth) {
  maxDepth = depth;
  // Replaces whatever the field holds, so the shown text and the stored value agree.
  if (editMaxDepth != nullptr) editMaxDepth->setText(QString::fromLatin1(maxDepth.ToText().c_str()));
}

// ---- The open factories ----

void TFormFactories::AddFactory(TUnitSountory* factory) {
  // The factory's place in the list must equal its tab's place, so both are appended together.
  factories.push_back(factory);
  factory->FactoriesWindow = this;
  // The first tab added to an empty bar becomes current at once and signals it; the guard keeps
  // that quiet and the last line shows the factory instead.
  changingTab = true;
  tabs->addTab(QString::fromLatin1(factory->GetName().c_str()));
  changingTab = false;
  // Only the first factory shows itself; a later one waits for ShowFactory or a click on its tab.
  if (factories.size() == 1) ShowDesignFactory(factory);
}

void TFormFactories::ShowFactory(TUnitSountory* factory) {
  // A factory that is not in the list is ignored.
  const int index = IndexOfFactory(factory);
  if (index < 0) return;
  // Without the guard the tab's signal would show the factory once, and the call at the end a
  // second time.
  changingTab = true;
  tabs->setCurrentIndex(index);
  changingTab = false;
  optDesigntime->setChecked(true);
  ShowDesignFactory(factory);
}

TUnitSountory* TFormFactories::FindFactory(const std::string& name) const {
  // Names need not be unique: the first match in tab order wins, and null means none.
  for (TUnitSountory* factory : factories) {
    if (factory->GetName() == name) return factory;
  }
  return nullptr;
}

int TFormFactories::IndexOfFactory(const TUnitSountory* factory) const {
  // Compares addresses only and gives -1 for a stranger. The result serves as tab index too.
  for (std::size_t i = 0; i < factories.size(); ++i) {
    if (factories[i] == factory) return static_cast<int>(i);
  }
  return -1;
}

void TFormFactories::ReplaceFactory(TUnitSountory* old, TUnitSountory* replacement) {
  const int index = IndexOfFactory(old);
  if (index < 0) return;
  // The replacement takes over the same place, so the tab keeps its position and only its text
  // changes. The old factory is released from the window but not deleted here.
  factories[index] = replacement;
  replacement->FactoriesWindow = this;
  // The run's error stays on view for the factory that takes the place.
  if (runError.Factory == old) runError.Factory = replacement;
  old->FactoriesWindow = nullptr;
  tabs->setTabText(index, QString::fromLatin1(replacement->GetName().c_str()));
  // Covers both ways the old factory can be on view. A shown runtime is given up, because it was
  // made from the old design, and the new design is shown instead.
  if (shownDesign == old || (shownRuntime != nullptr && GetCurrentFactory() == old)) {
    shownRuntime = nullptr;
    shownDesign = replacement;
    TellCurrentFactoryChanged();
  }
  // These may point at objects inside the old factory, so they are let go.
  if (touchedObject != nullptr || hintedObject != nullptr) {
    touchedObject = nullptr;
    HideHint();
  }
}

void TFormFactories::RemoveFactory(TUnitSountory* factory) {
  const int index = IndexOfFactory(factory);
  if (index < 0) return;
  // Asked first, because the shown pointers it depends on are cleared further down.
  const bool current = GetCurrentFactory() == factory;
  factories.erase(factories.begin() + index);
  factory->FactoriesWindow = nullptr;
  if (runError.Factory == factory) runError.Factory = nullptr;
  // Removing the current tab makes the bar pick a neighbour; the guard keeps that from showing a
  // factory halfway through the removal.
  changingTab = true;
  tabs->removeTab(index);
  changingTab = false;
  // Everything that may point into the factory is dropped, including a drag under way. The factory
  // itself is not deleted here.
  if (current) {
    shownRuntime = nullptr;
    shownDesign = nullptr;
    touchedObject = nullptr;
    dragObject = nullptr;
    dragging = connecting = false;
    HideHint();
  }
  UpdateCaption();
  if (current) TellCurrentFactoryChanged();
}

TUnitSountory* TFormFactories::GetCurrentFactory() const {
  // The design comes first; for a runtime the factory is asked for only while its design still
  // lives. Null means that nothing is shown, and callers test for it.
  if (shownDesign != nullptr) return shownDesign;
  if (shownRuntime != nullptr && shownRuntime->DesignAlive()) return shownRuntime->GetFactory();
  return nullptr;
}

bool TFormFactories::AnyFactoryNeedsSaving() const {
  for (const TUnitSountory* factory : factories) {
    if (factory->NeedsSaving()) return true;
  }
  return false;
}

void TFormFactories::DiscardAllChanges() {
  for (TUnitSountory* factory : factories) {
    factory->ClearModified();
    factory->FileName = ".";
  }
}

int TFormFactories::FillFactoryListBox(const std::function<void(const std::string&, void*)>& add,
                                       std::uint8_t role) const {
  int count = 0;
  for (TUnitSountory* factory : factories) {
    if (factory->GetName().empty()) continue;
    // Role 0 fits every request: asked for role 2, the list gets the factories of roles 2 and 0
    // and leaves out those of role 1. Factories without a name are skipped before this.
    if (factory->GetSntRoleKind() != role && factory->GetSntRoleKind() != 0) continue;
    add(factory->GetName(), factory);
    ++count;
  }
  return count;
}

int TFormFactories::GetTabIndex() const { return tabs->currentIndex(); }

void TFormFactories::SetTabIndex(int index) {
  // Moves only the bar's selection; with the guard set, the view keeps what it shows.
  changingTab = true;
  tabs->setCurrentIndex(index >= 0 && index < tabs->count() ? index : -1);
  changingTab = false;
}

// ---- What the view shows ----

void TFormFactories::ShowDesignFactory(TUnitSountory* factory) {
  // The scroll positions go into the factory still on view, so this must come before the shown
  // pointers change. Done afterwards, they would overwrite the positions of the factory about to
  // be shown.
  if (GetCurrentFactory() != nullptr) {
    StoreHorzScroll();
    StoreVertScroll();
  }
  ClearHighlight();
  HideHint();
  shownRuntime = nullptr;
  shownDesign = factory;
  RestoreHorzScroll();
  RestoreVertScroll();
  // Waves are deleted from runtimes only, so on a design this mode falls back to dragging.
  if (editMode == factoryEditDeleteWave) editMode = factoryEditDrag;
  InvalidateView();
  UpdateCaption();
  UpdateInfoAreas();
  // Told last, when the pointers, scroll positions and mode already belong to the new factory.
  TellCurrentFactoryChanged();
}

void TFormFactories::ShowRuntime(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  // The pointer turns null once the runtime has been forgotten; such an item stays in the tree but
  // shows nothing.
  auto* runtime = static_cast<TSountoryRuntime*>(item->data(0, Qt::UserRole).value<void*>());
  if (runtime == nullptr || runtime->GetFactory() == nullptr) return;
  // The tab follows the runtime's factory, so going back to the design shows the same factory.
  const int index = IndexOfFactory(runtime->GetFactory());
  if (index >= 0) {
    changingTab = true;
    tabs->setCurrentIndex(index);
    changingTab = false;
  }
  // As for a design, the positions are stored before the shown pointers change.
  if (GetCurrentFactory() != nullptr) {
    StoreHorzScroll();
    StoreVertScroll();
  }
  ClearHighlight();
  HideHint();
  shownDesign = nullptr;
  shownRuntime = runtime;
  RestoreHorzScroll();
  RestoreVertScroll();
  // On a runtime only dragging and deleting waves make sense; the other modes alter the design.
  if (editMode != factoryEditDrag && editMode != factoryEditDeleteWave) editMode = factoryEditDrag;
  InvalidateView();
  UpdateCaption();
  UpdateInfoAreas();
  TellCurrentFactoryChanged();
}

void TFormFactories::ShowSelectedTab() {
  const int index = tabs->currentIndex();
  // The index is -1 when the bar has no tab.
  if (index < 0 || index >= static_cast<int>(factories.size())) return;
  // The tab's place in the list, not its caption: two factories may share a name.
  ShowDesignFactory(factories[index]);
  InvalidateView();
}

void TFormFactories::UpdateCaption() {
  const TUnitSountory* current = GetCurrentFactory();
  if (current == nullptr)
    setWindowTitle("Factories");
  else if (current->HasNoFileName())
    setWindowTitle("Factories - New");
  else
    setWindowTitle("Factories - " + FileNameToQt(current->FileName));
}

void TFormFactories::RenameFactoryTab(TFileUnit* factory) {
  // Another kind of file unit casts to null, is not found in the list and leaves the tabs alone.
  const int index = IndexOfFactory(dynamic_cast<TUnitSountory*>(factory));
  if (index >= 0) tabs->setTabText(index, QString::fromLatin1(factory->GetName().c_str()));
}

void TFormFactories::ForgetRuntime(TSountoryRuntimeBase* runtime) {
  // The tree's items of the runtime go with it.
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    // The items store the address of the TSountoryRuntime, so the base pointer is cast to that
    // type before it becomes void*. The two addresses could differ, and a plain comparison might
    // then miss the item.
    if ((*it)->data(0, Qt::UserRole).value<void*>() == static_cast<void*>(static_cast<TSountoryRuntime*>(runtime))) {
      (*it)->setData(0, Qt::UserRole, QVariant::fromValue<void*>(nullptr));
    }
  }
  // The rest concerns only the runtime on view; forgetting another one leaves the view as it is.
  if (runtime == nullptr || static_cast<TSountoryRuntimeBase*>(shownRuntime) != runtime) return;
  DropShownRuntime();
}

void TFormFactories::DropShownRuntime() {
  // Cleared before the tab is shown: ShowDesignFactory then finds no current factory and does not
  // ask the departing runtime for one to store scroll positions in.
  shownRuntime = nullptr;
  touchedObject = nullptr;
  hintedObject = nullptr;
  optDesigntime->setChecked(true);
  ShowSelectedTab();
}

void TFormFactories::ForgetTreeRuntime(const void* runtime) {
  // The runtime is on its way out: its pointer is only compared.
  if (runtime == nullptr) return;
  // The items stay in the tree and keep their captions; only their pointers go, so a later click
  // on one does nothing.
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    if ((*it)->data(0, Qt::UserRole).value<void*>() == runtime)
      (*it)->setData(0, Qt::UserRole, QVariant::fromValue<void*>(nullptr));
  }
  if (static_cast<const void*>(shownRuntime) == runtime) DropShownRuntime();
}

// ---- Scrolling ----

void TFormFactories::StoreHorzScroll() {
  // The view keeps a margin of 15 left of the frame. With the frame at 100 and the view at 40 the
  // stored position is 125, and RestoreHorzScroll turns it back into 125 - 100 + 15 = 40. The two
  // formulas must change together.
  if (TUnitSountory* f = GetCurrentFactory()) f->SetHorScrollPos(view->HorzPosition() + f->GetRectangle().Left - 15);
}
void TFormFactories::StoreVertScroll() {
  // The same with a margin of 3 above the frame.
  if (TUnitSountory* f = GetCurrentFactory()) f->SetVertScrollPos(view->VertPosition() + f->GetRectangle().Top - 3);
}
void TFormFactories::RestoreHorzScroll() {
  TUnitSountory* f = GetCurrentFactory();
  if (f == nullptr) return;
  const TSntRect frame = f->GetRectangle();
  // The range comes first because the position is counted within it. A frame 600 wide gives 630,
  // the margin on both sides.
  view->SetHorzRange(frame.Right - frame.Left + 2 * 15);
  view->SetHorzPosition(f->GetHorScrollPos() - frame.Left + 15);
}
void TFormFactories::RestoreVertScroll() {
  TUnitSountory* f = GetCurrentFactory();
  if (f == nullptr) return;
  const TSntRect frame = f->GetRectangle();
  view->SetVertRange(frame.Bottom - frame.Top + 2 * 3);
  view->SetVertPosition(f->GetVertScrollPos() - frame.Top + 3);
}
void TFormFactories::UpdateScrollRanges() {
  TUnitSountory* f = GetCurrentFactory();
  if (f == nullptr) return;
  const TSntRect frame = f->GetRectangle();
  view->SetHorzRange(frame.Right - frame.Left + 15 + 15);
  // Leaves 18 below the frame where RestoreVertScroll leaves 3: a frame 400 high gives 421 here
  // and 406 there. The showing methods call InvalidateView after restoring, so this range is the
  // one that stays.
  view->SetVertRange(frame.Bottom - frame.Top + 3 + 18);
}

// ---- Drawing ----

void TFormFactories::InvalidateView() {
  // Dragging or reading may have changed the frame's size, so the ranges are renewed before the
  // repaint is asked for.
  UpdateScrollRanges();
  view->InvalidateView();
}

namespace {

// Calls visit (design port, its twin) for every run-time port of the
// runtime, the factory's inputs and outputs and those of every node, until
// visit answers true. An iteration's copy and a node's child runtime are
// twins of the same design objects as every other copy, and a design object
// points only at its newest twin: the runtime's own lists tell which twin
// belongs to it.
template <class Visit>
bool VisitRuntimePorts(const TSountoryRuntime& runtime, Visit visit) {
  // Seen from inside the factory, its inputs give sound and its outputs receive it, while for a
  // node it is the other way round. Hence a factory input and a node output fill the first member
  // of the twin, a factory output and a node input the second.
  for (const auto& input : runtime.Inputs()) {
    if (visit(static_cast<const TSountoryTouchable*>(input->GetDesignInput()), TRuntimePortTwin{input.get(), nullptr}))
      return true;
  }
  for (const auto& output : runtime.Outputs()) {
    if (visit(static_cast<const TSountoryTouchable*>(output->GetDesignOutput()),
              TRuntimePortTwin{nullptr, output.get()}))
      return true;
  }
  for (const auto& node : runtime.Nodes()) {
    for (const auto& input : node->Inputs()) {
      if (visit(static_cast<const TSountoryTouchable*>(input->GetDesignInput()),
                TRuntimePortTwin{nullptr, input.get()}))
        return true;
    }
    for (const auto& output : node->Outputs()) {
      if (visit(static_cast<const TSountoryTouchable*>(output->GetDesignOutput()),
                TRuntimePortTwin{output.get(), nullptr}))
        return true;
    }
  }
  return false;
}

// The runtime's node of each design node and the twin of each design port, for one paint.
struct TRuntimeIndex {
  // Bare pointers into the design and the runtime, so an index must not outlive either of them.
  std::unordered_map<const TSountoryNode*, const TSountoryRuntimeNode*> nodes;
  std::unordered_map<const TSountoryTouchable*, TRuntimePortTwin> ports;
};

TRuntimeIndex IndexRuntime(const TSountoryRuntime& runtime) {
  TRuntimeIndex index;
  for (const auto& node : runtime.Nodes()) index.nodes[node->GetDesignNode()] = node.get();
  VisitRuntimePorts(runtime, [&index](const TSountoryTouchable* design, const TRuntimePortTwin& twin) {
    // Keeps the first twin found for a design port. Answering false makes the walk go on to the
    // last port.
    index.ports.emplace(design, twin);
    return false;
  });
  return index;
}

TRuntimePortTwin TwinIn(const TRuntimeIndex& index, const TSountoryTouchable& port) {
  // Looks up without adding an entry. A port that has no twin gives an empty one, so callers test
  // both pointers.
  const auto found = index.ports.find(&port);
  return found == index.ports.end() ? TRuntimePortTwin{} : found->second;
}

}  // namespace

TRuntimePortTwin RuntimeTwinOf(const TSountoryTouchable* port, const TSountoryRuntime* runtime) {
  TRuntimePortTwin twin;
  if (runtime == nullptr || port == nullptr) return twin;
  // Walks the ports until one matches, which suits a single question; painting asks for many ports
  // and builds an index instead.
  VisitRuntimePorts(*runtime, [&](const TSountoryTouchable* design, const TRuntimePortTwin& found) {
    if (design != port) return false;
    twin = found;
    return true;
  });
  return twin;
}

void TFormFactories::PaintView(TCanvas& canvas, int h, int v) {
  TFactoryPaintStyle style;
  // Without the hook the style gets a null pixmap.
  style.Picture = [this](int index) { return hooks.ToolBarPicture ? hooks.ToolBarPicture(index) : QPixmap(); };
  if (shownRuntime != nullptr) {
    // When the design is gone there is no geometry to draw by, and the view stays empty.
    const TUnitSountory* design = shownRuntime->DesignAlive() ? shownRuntime->GetFactory() : nullptr;
    if (design == nullptr) return;
    // Shared, because the style's functions are copied and each copy must keep the index alive.
    auto index = std::make_shared<TRuntimeIndex>(IndexRuntime(*shownRuntime));
    style.NodeColour = [index](const TSountoryNode& node) {
      auto found = index->nodes.find(&node);
      // A node this runtime has no counterpart for keeps its design colour.
      return found == index->nodes.end() ? FactoryNodeDesignColour : RuntimeStatusColour(found->second->GetSntStatus());
    };
    // While a job runs only the statuses (atomic) are read; the sounds and
    // own values the worker changes wait for the repaint after the job.
    if (!(Engine() != nullptr && Engine()->IsWaiting())) {
      style.PortSound = [index](const TSountoryAlgInputOutput& port) {
        const TRuntimePortTwin twin = TwinIn(*index, port);
        const Sound* sound = nullptr;
        // Declared outside the branch so that it still holds the sound when MonoStereo is read
        // below.
        TRuntimeSoundLease lease;
        if (twin.Source != nullptr && twin.Source->GetSound() != nullptr) {
          sound = twin.Source->GetSound()->GetContentSoundConst();
        } else if (twin.Target != nullptr) {
          lease = twin.Target->GetSound();
          sound = lease.GetSound();
        }
        // 0 stands for a port without a sound.
        return sound != nullptr ? static_cast<int>(sound->MonoStereo) : 0;
      };
      style.Outlined = [index](const TSountoryAlgInputOutput& port, bool) {
        const TRuntimePortTwin twin = TwinIn(*index, port);
        return twin.Target != nullptr && twin.Target->HasOwnValue();
      };
    }
    DrawFactory(canvas, *design, h, v, style);
    return;
  }
  if (shownDesign == nullptr) return;
  DrawFactory(canvas, *shownDesign, h, v, style);
  if (!connecting || dragObject == nullptr) return;
  // The connection being dragged, from its start port to the pointer.
  auto* port = dynamic_cast<TSountoryAlgInputOutput*>(dragObject);
  if (port == nullptr) return;
  TSntPoint c{};
  int setback = 0;
  bool towardsStart = false;
  if (auto* source = dynamic_cast<TSountoryInputSource*>(dragObject)) c = source->GetConnectPoint();
  if (auto* target = dynamic_cast<TSountoryOutputTarget*>(dragObject)) {
    c = target->GetConnectPoint();
    // A target receives the sound, so the arrow points at it although the drag began there. From a
    // source the arrow points at the pointer.
    towardsStart = true;
    setback = dragKind == sntSountoryObjectOutput ? 10 : 6;
  }
  // Takes off the scroll offsets to get from the factory's coordinates to the canvas: 130 with h =
  // 85 is drawn at 45.
  const TSntPoint m{dragPoint.x - h, dragPoint.y - v};
  c = ShiftedPoint(c, h, v);
  DrawArrow(canvas, towardsStart ? m : c, towardsStart ? c : m, setback, port->IsWave() ? 2 : 1,
            port->GetGlyphColour());
}

void TFormFactories::RedrawRuntimeNode(TSountoryRuntimeNode* node) {
  if (shownRuntime == nullptr || node == nullptr || !shownRuntime->DesignAlive()) return;
  // The node is only compared by address until it is found in the shown runtime, so one from
  // another runtime is never looked into.
  bool ours = false;
  for (const auto& n : shownRuntime->Nodes()) ours = ours || n.get() == node;
  if (!ours) return;
  // Only the status (atomic) and the design geometry are read: the worker may be running.
  const TUnitSountory& design = *shownRuntime->GetFactory();
  const TSountoryNode& designNode = *node->GetDesignNode();
  TFactoryPaintStyle style;
  style.Picture = [this](int index) { return hooks.ToolBarPicture ? hooks.ToolBarPicture(index) : QPixmap(); };
  const TColor colour = RuntimeStatusColour(node->GetSntStatus());
  // The colour is read once beforehand, so the whole node is painted in one status even if the
  // worker changes it meanwhile.
  style.NodeColour = [colour](const TSountoryNode&) { return colour; };
  view->DrawNow([&](TCanvas& canvas, int h, int v) { DrawFactoryNode(canvas, design, designNode, h, v, style); });
}

void TFormFactories::RepaintRuntimeView() { InvalidateView(); }

// The null test matters: shownRuntime is null while a design is on view, and null would otherwise
// count as shown.
bool TFormFactories::IsRuntimeShown(TSountoryRuntime* runtime) { return runtime != nullptr && runtime == shownRuntime; }

// ---- The runtime tree ----

void TFormFactories::ClearRuntimeTree() {
  // A new run begins: the error of the one before goes with its runtimes.
  runError = TRunError();
  // Deletes the items only; the runtimes do not belong to them.
  tree->clear();
  UpdateInfoAreas();
}

void TFormFactories::AddRuntimeToTree(TSountoryRuntime* runtime, TSountoryRuntimeNode* node, TSountoryRuntime* parent,
                                      std::uint8_t imageKind) {
  const bool followRunning = follow->isChecked();
  const std::string factoryName = runtime->GetFactory() != nullptr ? runtime->GetFactory()->GetName() : "";
  std::string caption = factoryName;
  if (node != nullptr) {
    const std::string nodeName = node->GetDesignNode()->GetName();
    // Factory "Mix" used by node "Voice" gives "Mix - Voice"; when both are called "Mix" the name
    // appears once.
    caption = nodeName != factoryName ? factoryName + " - " + nodeName : nodeName;
  }
  QTreeWidgetItem* parentItem = nullptr;
  if (parent != nullptr) {
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      if ((*it)->data(0, Qt::UserRole).value<void*>() == static_cast<void*>(parent)) {
        parentItem = *it;
        break;
      }
    }
  }
  // Without a node, a runtime below another is one of its iterations. The number comes from the
  // count before the new item is added, so below two children it reads "iteration 3".
  if (node == nullptr && parentItem != nullptr) caption = "iteration " + std::to_string(parentItem->childCount() + 1);
  auto* item = new QTreeWidgetItem(QStringList(QString::fromLatin1(caption.c_str())));
  // Stored as TSountoryRuntime* turned into void*, the form in which the searches compare it.
  item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(runtime));
  item->setData(0, Qt::UserRole + 1, imageKind);
  item->setIcon(0, QIcon(RuntimeTreePicture(imageKind)));
  if (parentItem != nullptr) {
    parentItem->addChild(item);
    // Opened for its first child only, so a branch the user folds later stays folded while further
    // runtimes arrive.
    if (parentItem->childCount() == 1) parentItem->setExpanded(true);
  } else {
    tree->addTopLevelItem(item);
  }
  if (followRunning) {
    tree->setCurrentItem(item);
    // Called as well as setCurrentItem, since that signals only when the current item really
    // changes.
    ShowRuntime(item);
    optRuntime->setChecked(true);
    tree->setFocus();
  }
}

TSountoryRuntime* TFormFactories::RuntimeMadeByNodeAt(TSntPoint point) const {
  if (shownRuntime == nullptr) return nullptr;
  sntSountoryObject kind;
  TSountoryTouchable* object;
  sntTouchPart part;
  if (!HitTest(point, false, kind, object, part)) return nullptr;
  const TSountoryTouchable* designNode = nullptr;
  // A hit on one of a node's ports counts as a hit on the node. For anything else designNode stays
  // null.
  if (kind == sntSountoryObjectNode)
    designNode = object;
  else if (kind == sntSountoryObjectNodeInput || kind == sntSountoryObjectNodeOutput)
    designNode = dynamic_cast<TSountoryNodeInputOutput*>(object)->GetNode();
  // Only a node that uses a factory makes a runtime of its own; the cast gives null for the other
  // kinds.
  auto* node = dynamic_cast<const TSountoryRuntimeNodeUseFactory*>(RuntimeNodeOf(designNode));
  return node != nullptr ? node->GetChildRuntime() : nullptr;
}

QTreeWidgetItem* TFormFactories::FindRuntimeTreeItem(const TSountoryRuntime* runtime) const {
  if (runtime == nullptr) return nullptr;
  // Starts at the current item and goes on in tree order without wrapping round. Runtimes made by
  // the shown one are listed below it and so are found, while items above the current one are not.
  QTreeWidgetItemIterator it = tree->currentItem() != nullptr ? QTreeWidgetItemIterator(tree->currentItem())
                                                              : QTreeWidgetItemIterator(tree);
  for (; *it != nullptr; ++it) {
    if ((*it)->data(0, Qt::UserRole).value<void*>() == static_cast<const void*>(runtime)) return *it;
  }
  return nullptr;
}

bool TFormFactories::NavigateToRuntimeFactory() {
  // Uses the last pointer position kept in dragPoint; false tells the caller that there was
  // nothing to go to.
  QTreeWidgetItem* item = FindRuntimeTreeItem(RuntimeMadeByNodeAt(dragPoint));
  if (item == nullptr) return false;
  // Selecting the item shows its runtime, as a click on it does.
  tree->setCurrentItem(item);
  return true;
}

void TFormFactories::RefreshRuntime() {
  // Must come before the areas are filled, as they show what it collects.
  TakeRunError();
  editMaxDepth->setText(QString::fromLatin1(maxDepth.ToText().c_str()));
  UpdateInfoAreas();
  InvalidateView();
  update();
}

void TFormFactories::ResetRuntime() {
  if (Engine() != nullptr) Engine()->ResetFinished();
  runError = TRunError();
  // The view returns to the design and the tree is emptied before any runtime is destroyed, so
  // neither keeps a pointer to one that is gone.
  optDesigntime->setChecked(true);
  ShowSelectedTab();
  tree->clear();
  // Every runtime of the last run goes with its factory's current runtime,
  // and the latest music job with the runtimes it made.
  if (Engine() != nullptr) {
    Engine()->DestroyRuntime(factories);
  } else {
    for (TUnitSountory* factory : factories) factory->SetRuntime(nullptr);
  }
  shownRuntime = nullptr;
  InvalidateView();
}

// ---- Layout ----

void TFormFactories::TakeRunError() {
  runError = TRunError();
  const TRuntimeEngine* engine = Engine();
  if (engine == nullptr) return;
  runError.Text = engine->GetMessage();
  // A factory job's runtime is its factory's current one: it lives until the next run or Reset Runtime.
  const TJobWorker* worker = engine->GetWorker();
  // The factory is taken over only for a factory job, the kind whose runtime is known to be still
  // there. Otherwise only names found in the text tie the message to a factory.
  if (worker != nullptr && worker->GetJobKind() == threadJobFactory && engine->FactoryJob.Runtime != nullptr)
    runError.Factory = engine->FactoryJob.Runtime->GetFactory();
  // "At Node "<node>" of Factory "<factory>":", "... at Factory "<factory>"." and the like.
  static const std::string mark = "Factory \"";
  // Collects each quoted name that follows the word Factory. From a text with Factory "Mix" and
  // later Factory "Main" it keeps Mix and Main. The position moves past each name, so the loop
  // ends, and a missing closing quote stops it.
  for (std::size_t at = runError.Text.find(mark); at != std::string::npos; at = runError.Text.find(mark, at)) {
    at += mark.size();
    const std::size_t end = runError.Text.find('"', at);
    if (end == std::string::npos) break;
    runError.NamedFactories.push_back(runError.Text.substr(at, end - at));
    at = end + 1;
  }
}

std::string TFormFactories::ShownRunError() const {
  // Reset Runtime, here or by the main window, ends the run's time on view.
  if (runError.Text.empty() || EngineState() == engineIdle) return std::string();
  const TUnitSountory* current = GetCurrentFactory();
  if (current == nullptr) return std::string();
  // The factory that ran shows the message, and so does any factory named in it. That second match
  // goes by name, so factories sharing a name all show it.
  if (current == runError.Factory) return runError.Text;
  for (const std::string& name : runError.NamedFactories) {
    if (current->GetName() == name) return runError.Text;
  }
  return std::string();
}

void TFormFactories::UpdateInfoAreas() {
  auto fill = [](QPlainTextEdit* edit, const std::string& text) {
    if (text.empty()) {
      edit->hide();
      edit->setFixedHeight(0);
      return;
    }
    const QString shown = ShownText(text);
    // The text is set only when it differs. This method also runs on every update request, and
    // setting the text each time would ask for yet another repaint and drop the user's selection.
    if (edit->toPlainText() != shown) edit->setPlainText(shown);
    int lines = 1;
    // The last character is not looked at, so a closing line break adds no empty line: "a\nb\n"
    // counts 2 lines. With a font 16 high that makes 2 * 18 + 6 = 42 pixels.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) lines += text[i] == '\n' ? 1 : 0;
    const int fontHeight = edit->fontMetrics().height();
    edit->setFixedHeight(lines * (fontHeight + 2) + 6);
    edit->show();
  };
  fill(editError, ShownRunError());
  // With no factory shown the areas tell nothing.
  fill(editDescription, GetCurrentFactory() != nullptr ? GetCurrentFactory()->GetDescription() : std::string());
  // The height of the areas decides where the view begins, so the layout follows once both are
  // filled.
  LayoutControls();
}

void TFormFactories::LayoutControls() {
  QWidget* client = centralWidget();
  // A resize may arrive before BuildControls has made everything; there is nothing to lay out
  // then.
  if (client == nullptr || tabs == nullptr) return;
  const int width = client->width(), height = client->height();
  const int x0 = panSelect->x() + panSelect->width() + 10;
  // The difference is what the menu bar and toolbar take. With 30 pixels of bars the top is 10;
  // with 57 it would be -17 and becomes 4.
  int y = 40 - (this->height() - height);  // the form's top 40 counts from the window's client top
  if (y < 4) y = 4;
  for (QWidget* w : {static_cast<QWidget*>(editError), static_cast<QWidget*>(editDescription)}) {
    w->setGeometry(x0, y, std::max(0, width - x0 - 10), w->height());
    // A hidden area takes no room. In a window not yet on screen isVisible is false for every
    // control, so the layout done at the Show event is the one that counts both areas.
    if (w->isVisible()) y += w->height() + 10;
  }
  // View and tab bar share what is left below the areas. The zero limits here and below keep a
  // very small window from giving negative sizes.
  const int tabsHeight = std::max(0, height - y - 10);
  const int barHeight = tabs->sizeHint().height();
  tabs->setGeometry(x0, y + tabsHeight - barHeight, std::max(0, width - x0 - 10), barHeight);
  view->setGeometry(x0 + 1, y + 1, std::max(0, width - x0 - 12), std::max(0, tabsHeight - barHeight - 2));
  panSelect->setGeometry(0, 0, panSelect->width(), height);
  // Leaves 94 pixels at the bottom for the check box and the depth field, which are placed from
  // the lower edge.
  tree->setGeometry(tree->x(), tree->y(), tree->width(), std::max(20, height - tree->y() - 94));
  follow->setGeometry(8, height - 88, 170, 20);
  panSelect->findChild<QLabel*>("lblMaxDepth")->setGeometry(8, height - 62, 70, 20);
  editMaxDepth->setGeometry(80, height - 64, 90, 22);
}

void TFormFactories::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutControls();
}

bool TFormFactories::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The hook is optional.
    if (hooks.Activated) hooks.Activated();
  }
  // A description or error changed elsewhere thus appears with the next repaint, without the
  // changer having to tell this window.
  if (e->type() == QEvent::UpdateRequest || e->type() == QEvent::Show) UpdateInfoAreas();
  return QMainWindow::event(e);
}

void TFormFactories::changeEvent(QEvent* e) { QMainWindow::changeEvent(e); }

int TFormFactories::PanelWidth() const { return panSelect->width(); }

void TFormFactories::BeginSplitterDrag(int x) {
  splitterStartX = x;
  // Widths as they were at the press. DragSplitterTo works from these rather than from the last
  // move, so rounding and limits do not add up along the way.
  splitterStartPanel = panSelect->width();
  splitterStartTree = tree->width();
  splitterDragging = true;
}

void TFormFactories::DragSplitterTo(int x) {
  // Between 40 and the window's width less 80; in a window narrower than 120 the 40 wins. Pressed
  // at 182 with a panel of 180 and moved to 232, the panel becomes 230.
  const int width = std::max(40, std::min(x + splitterStartPanel - splitterStartX, this->width() - 80));
  panSelect->resize(width, panSelect->height());
  LayoutControls();
  // Comes after LayoutControls, which keeps the tree's old width. The tree stays as much narrower
  // than the panel as at the start: 164 in 180 becomes 214 in 230.
  tree->resize(width + (splitterStartTree - splitterStartPanel), tree->height());
}

bool TFormFactories::eventFilter(QObject* watched, QEvent* e) {
  if (watched != centralWidget()) return QMainWindow::eventFilter(watched, e);
  auto* mouse = dynamic_cast<QMouseEvent*>(e);
  // Other events go on to the central widget untouched; the mouse events handled below are
  // consumed.
  if (mouse == nullptr) return false;
  const int x = mouse->position().toPoint().x();
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      BeginSplitterDrag(x);
      return true;
    case QEvent::MouseButtonRelease:
      splitterDragging = false;
      return true;
    case QEvent::MouseMove:
      if (splitterDragging) {
        DragSplitterTo(x);
      } else {
        const int edge = panSelect->width();
        // The resize cursor shows within 7 pixels on either side of the edge: from 173 to 187 for
        // a panel of 180.
        centralWidget()->setCursor(x >= edge - 7 && x <= edge + 7 ? Qt::SizeHorCursor : Qt::ArrowCursor);
      }
      return true;
    default:
      return false;
  }
}

// ---- Action states ----

void TFormFactories::UpdateActionStates() {
  const RuntimeEngineState s = EngineState();
  const bool idle = s == engineIdle;
  // A finished run is neither idle nor waiting: saving is allowed again, but starting another run
  // or changing the design has to wait for Reset Runtime.
  const bool waiting = s == engineRunning || s == engineStopRequested;
  TUnitSountory* f = GetCurrentFactory();
  TUnitSountory* d = shownDesign;
  auto enable = [this](const char* caption, bool on) { Action(caption)->setEnabled(on); };
  auto check = [this](const char* caption, bool on) { Action(caption)->setChecked(on); };
  enable("&Stop Run", waiting);
  // Checked from the request until the engine has really stopped.
  check("&Stop Run", s == engineStopRequested);
  enable("&Revert", f != nullptr && idle && !f->HasNoFileName() && f->NeedsSaving());
  // Nothing is saved while a job runs, as in the main window.
  enable("&Save", f != nullptr && !waiting && f->NeedsSaving());
  enable("Save a&ll", f != nullptr && !waiting && AnyFactoryNeedsSaving());
  enable("Save &as...", f != nullptr && !waiting);
  enable("&Duplicate", f != nullptr);
  const bool design = d != nullptr;
  enable("&Close", design && idle);
  enable("&Validate", design && idle);
  enable("I/O &Connect", design && idle);
  enable("Toggle I/O &Memory", design && idle);
  enable("&Delete Object", design && idle);
  // Needs a runtime on view and no job at work, since the worker may be using the waves.
  enable("Delete &Wave", !design && shownRuntime != nullptr && !waiting);
  enable("I/O &Drag", true);
  for (int mode = 0; mode < 5; ++mode) check(modeCaptions[mode], editMode == mode);
  for (int bit = 0; bit < 3; ++bit) {
    enable(filterCaptions[bit], design && !waiting);
    // The filter keeps its bits while a runtime is shown; they are just not displayed as checked.
    check(filterCaptions[bit], design && (runFilter & (1 << bit)) != 0);
  }
  enable("Create Runtime object for &Node", design && idle);
  enable("Create Runtime object for It&eration", design && idle);
  check("Create Runtime object for &Node", design && runtimeObjectMode == 0);
  check("Create Runtime object for It&eration", design && runtimeObjectMode == 1);
  enable("Set Random &Seed", design && idle);
  enable("Run Factory &Direct", design && idle);
  // The test of design comes first and keeps a null d from being used.
  enable("Run Factory &Action", design && idle && d->CanRunAction());
  enable("Run Factory &Iteration", design && idle && d->CanRunIteration());
  check("Show &Hints", hooks.GetShowHints && hooks.GetShowHints());
  btnResetRuntime->setEnabled(s == engineFinished);
}

// ---- Commands ----

void TFormFactories::SetEditModeCommand(std::uint8_t mode) {
  // The mode belongs to the window (the project keeps it), not to a factory:
  // no factory file holds it, so choosing one changes no factory.
  editMode = mode;
  // Updates the marks at once instead of at the next idle moment; a click on the mode already in
  // force has just unchecked its own action.
  UpdateActionStates();
}

void TFormFactories::SntValidateExecute() {
  if (shownDesign != nullptr) shownDesign->ValidateAndReport();
}

void TFormFactories::SntShowHintsExecute() {
  // Without the hook the hints count as off, so the command asks for them to be shown.
  const bool show = !(hooks.GetShowHints && hooks.GetShowHints());
  if (hooks.SetShowHints) hooks.SetShowHints(show);
  if (!show) HideHint();
}

void TFormFactories::RunFactory(int runKind) {
  // A failed save is reported, but the run still goes ahead.
  if (hooks.AutoSaveBeforeRun && !hooks.AutoSaveBeforeRun()) {
    ShowMessageBox("Error when auto saving Project before run Factory", "Error when saving Project",
                   TMessageIcon::error);
  }
  // The shortcut, the menu and the toolbar are disabled in this state, but action states are only
  // renewed when idle, so the conditions are tested again here.
  if (shownDesign == nullptr || EngineState() != engineIdle) return;
  if (!hooks.RunFactory) {
    ShowMessageBox("Running factories is not available yet.", "Error", TMessageIcon::information);
    return;
  }
  // The engine seeds the run's random sequence from the settings when the job starts.
  hooks.RunFactory(shownDesign, runKind, static_cast<int>(maxDepth.GetValue()), runFilter);
}

bool TFormFactories::RunOnWaveWindow(TUnitSountory* factory, TFileUnit* waveDocument,
                                     const std::function<void()>& beforeRun) {
  if (hooks.AutoSaveBeforeRun && !hooks.AutoSaveBeforeRun()) {
    ShowMessageBox("Error when auto saving Project before run Factory", "Error when saving Project",
                   TMessageIcon::error);
  }
  if (factory == nullptr || waveDocument == nullptr) return false;
  // Runs once the factory and document are known to be there, and before the hook is looked for,
  // so it may have run even when the answer is false.
  if (beforeRun) beforeRun();
  if (!hooks.RunChangeWaveWindow) {
    ShowMessageBox("Running factories is not available yet.", "Error", TMessageIcon::information);
    return false;
  }
  std::string error;  // the engine reports its own failures
  return hooks.RunChangeWaveWindow(factory, static_cast<int>(maxDepth.GetValue()), waveDocument, error);
}

void TFormFactories::SntStopRunExecute() {
  if (Engine() != nullptr) Engine()->StopRun("Stopped by User.");
}

// ---- Placement in a project ----

void TFormFactories::WriteWindowState(TXMLComplexElement* element) {
  if (hooks.WriteWindowPlacement) hooks.WriteWindowPlacement(this, element);
}

bool TFormFactories::ReadWindowState(TXMLItem*& item, std::string& error, std::int32_t& line,
                                     std::int32_t& column) {
  // Without the hook there is nothing to read and the answer is success, with item left where it
  // was.
  return !hooks.ReadWindowPlacement || hooks.ReadWindowPlacement(this, item, error, line, column);
}

// ---- Closing ----

bool TFormFactories::CloseQuery() {
  // The depth being typed, or refused before, is part of what closes; a
  // refused one keeps the window open, to be mended.
  if (!SettleEditsOf(this)) return false;
  // The worker uses the factories, so none is closed until the run has ended.
  if (EngineState() == engineRunning || EngineState() == engineStopRequested) {
    ShowMessageBox("You cannot close this Window.", "There are runnings factories.", TMessageIcon::none);
    return false;
  }
  while (!factories.empty()) {
    TUnitSountory* last = factories.back();
    // Factories are asked about and closed one at a time from the last tab. Cancelling keeps the
    // window open with the remaining ones, but those closed before stay closed.
    if (!QuerySaveFactory(last)) return false;
    CloseFactory(last);
  }
  return true;
}

// Closes without asking about unsaved changes; CloseQuery is the way that asks. The loop relies on
// CloseFactory taking the factory off the list.
void TFormFactories::CloseAllFactories() {
  while (!factories.empty()) CloseFactory(factories.back());
}

void TFormFactories::closeEvent(QCloseEvent* event) {
  if (!CloseQuery()) {
    // Ignoring the event keeps the window open.
    event->ignore();
    return;
  }
  event->accept();
}
