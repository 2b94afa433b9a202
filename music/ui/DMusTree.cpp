/*
 * Runs a tool window that edits the part tree of one music document, with a tab for the structure
 * and a tab for the expanded result. RebuildTree fills the view with nodes that carry raw item
 * pointers, and ShowNode turns the node chosen into a panel and a set of enabled commands. Typed
 * text is recorded by editChange and goes through CommitEdit into the document when the field is
 * left or an action needs it. Code that fills controls itself raises UpdateCount, so that the
 * handlers do not take its changes for the user's. The note group chosen as context decides which
 * fields can be written.
 */
#include "music/ui/DMusTree.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "music/MuzData.h"
#include "music/MuzPartRules.h"
#include "music/MuzResultTree.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzTouchSymbol.h"
#include "music/MuzTreeNodeSink.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "music/unitmuzSoundJobs.h"
#include "platform/help.h"
#include "platform/onscreen.h"
#include "widgets/ActionHint.h"
#include "widgets/DocumentText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TextWidths.h"
#include "widgets/TextWindow.h"
#include "widgets/TypedStore.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {

// Each node keeps the address of its TMusTreeItem under this role as an integer: AddNode writes it
// and ItemOf reads it back. Both must use the same integer type.
constexpr int kItemRole = Qt::UserRole + 1;

// Setting the text emits textChanged just as typing does, so a field that records edits is filled
// only while UpdateCount is raised; otherwise the shown value would count as typed.
void SetText(QLineEdit* edit, const std::string& text) { edit->setText(ShownText(text)); }
void ShowEditText(QComboBox* box, const std::string& text) {
  const QString shown = ShownText(text);
  if (box->currentText() != shown) box->setEditText(shown);
}

// The tree view's images: repeat, single part, turn item, turns; drawn once.
const QIcon& TreeImage(int image) {
  // The icons are made on the first call and not at program start, because a QPixmap needs the
  // running GUI application. The position in the vector is the image number, so the order of the
  // colours matters.
  static const std::vector<QIcon> images = [] {
    const QColor colours[] = {QColor(0, 128, 0), QColor(0, 0, 160), QColor(160, 96, 0), QColor(128, 0, 128)};
    std::vector<QIcon> icons;
    for (int i = 0; i < 4; ++i) {
      QPixmap pixmap(16, 16);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setPen(Qt::black);
      painter.setBrush(colours[i]);
      if (i == musTreeImageTurnItem) painter.drawEllipse(3, 3, 10, 10);
      else painter.drawRect(2, 2, 11, 11);
      painter.end();
      icons.emplace_back(pixmap);
    }
    return icons;
  }();
  // A number outside the list takes the nearest image: -1 gives image 0 and 7 gives image 3.
  return images[std::clamp(image, 0, 3)];
}

// Fills the tree widget from the part tree. The nodes are built apart from
// the view and go into it at once (a view told of each node on its own is
// slow for large trees); their expanded states and the selection follow.
class TTreeWidgetSink : public TMusTreeNodeSink {
 public:
  // A node with a parent is attached to it by its constructor, while a top node is only collected
  // in tops. The handle returned is the widget item itself under another type, which Node casts
  // back when the filler passes it in again.
  TMusTreeNode* AddNode(TMusTreeNode* parent, const std::string& text, TMusTreeItem* item, int image) override {
    auto* node = parent ? new QTreeWidgetItem(Node(parent)) : new QTreeWidgetItem();
    if (!parent) tops.append(node);
    node->setText(0, QString::fromLatin1(text.c_str()));
    node->setIcon(0, TreeImage(image));
    // The node does not own the item. Whoever destroys items has to clear the view first, or
    // ItemOf would hand out a dangling pointer.
    node->setData(0, kItemRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(item)));
    // Labels are edited on the structure tab.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return reinterpret_cast<TMusTreeNode*>(node);
  }
  // Only expanded nodes are noted, since a new node starts collapsed. The state cannot be set
  // here: QTreeWidgetItem::setExpanded has no effect until the item is in a view.
  void SetExpanded(TMusTreeNode* node, bool expanded) override {
    if (expanded) this->expanded.push_back(Node(node));
  }
  void SelectNode(TMusTreeNode* node) override { selected = Node(node); }

  // Until addTopLevelItems hands them to the widget, these nodes have no owner; the sink itself
  // deletes nothing.
  QList<QTreeWidgetItem*> tops;
  std::vector<QTreeWidgetItem*> expanded;
  QTreeWidgetItem* selected = nullptr;

 private:
  static QTreeWidgetItem* Node(TMusTreeNode* node) { return reinterpret_cast<QTreeWidgetItem*>(node); }
};

// Answers null for a null item, a turn item and a result node, so callers can pass whatever ItemOf
// gives them and test only the result.
TPartMuz* AsPart(TMusTreeItem* item) {
  return item && item->GetMusTreeItemKind() == musTreeItemPartMuz ? static_cast<TPartMuz*>(item) : nullptr;
}

TCountSelectPartItem* AsTurnItem(TMusTreeItem* item) {
  return item && item->GetMusTreeItemKind() == musTreeItemTurn ? dynamic_cast<TCountSelectPartItem*>(item) : nullptr;
}

// A null part is of no kind, which lets the callers below test a neighbour or a selection that may
// not exist without a check of their own.
bool IsKind(const TPartMuz* part, PartMuzKind kind) { return part && part->GetPartMuzKind() == kind; }

// The second argument is true for a field that can be written, the reverse of what the function's
// name suggests. Only line edits follow it: a combo box or check box is enabled either way, so a
// caller that wants one locked has to disable it after ShowRow.
void SetReadOnly(QWidget* field, bool writable) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setReadOnly(!writable);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, writable ? edit->style()->standardPalette().color(QPalette::Base)
                                              : edit->style()->standardPalette().color(QPalette::Button));
    edit->setPalette(palette);
  } else if (field) {
    field->setEnabled(true);
  }
}

}  // namespace

// The order of the steps counts: BuildActions puts its actions into the menu bar and tool bars
// made by BuildControls, and ShowNode disables those actions and hides the rows, so it needs both
// to have run.
TDlgMusTree::TDlgMusTree(QWidget* owner, TDlgMusTreeHost& h) : TDialogForm(owner), host(h) {
  setObjectName("DlgMusTree");
  setWindowTitle("Music Parts");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setModal(false);
  // The keys typed here are its edits' and its tree's, not the main window's shortcuts.
  MarkTextWindow(this);
  SetHelpContext(52);
  BuildControls();
  // The project file keeps its size: the window is sizeable.
  SetSizeable(240, 200);
  resize(640, 560);
  BuildActions();
  ShowNode(nullptr);
  RebuildSettings();
}

TDlgMusTree::~TDlgMusTree() {
  // Its fields store into it no more.
  ForgetTypedTextsIn(this);
  // The result tree belongs to the window; the view's nodes point into it.
  tvMusParts->clear();
  DropResultTree();
}

// The cast gives back the type with which RebuildTree created the tree, so that the right
// destructor runs. Clearing the pointer makes a second call harmless, as deleting null does
// nothing.
void TDlgMusTree::DropResultTree() {
  delete static_cast<TTreeDataResult*>(ResultTree);
  ResultTree = nullptr;
}

// The parent given here is also the mark of a panel field: IsPanelEdit compares it to tell fields
// of the selected node from the settings of the whole document.
QLineEdit* TDlgMusTree::NewPanelEdit(const char* name) {
  auto* edit = new QLineEdit(panelRows);
  edit->setObjectName(name);
  return edit;
}

// The caption serves twice: it labels the row, and CommitPanelEdit uses it to name the field when
// a text holds a character the document cannot take. The second widget is optional and shares the
// row's field area with the first.
void TDlgMusTree::AddRow(PanelRow row, const char* caption, QWidget* field, QWidget* second) {
  auto* label = new QLabel(caption, panelRows);
  rows[row] = TPanelRow{label, field, second};
}

void TDlgMusTree::BuildControls() {
  MainMenuMuzTree = new QMenuBar(this);
  MainMenuMuzTree->setGeometry(0, 0, 640, 22);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setGeometry(0, 22, 640, 26);
  ToolBar2 = new QToolBar(this);
  ToolBar2->setGeometry(0, 48, 640, 26);
  for (QToolBar* bar : {ToolBar1, ToolBar2}) bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

  tcMusic = new QTabBar(this);
  tcMusic->addTab("Music Structure");
  tcMusic->addTab("Music Result");
  tcMusic->setGeometry(8, 78, 300, 24);
  tvMusParts = new QTreeWidget(this);
  tvMusParts->setObjectName("tvMusParts");
  tvMusParts->setGeometry(8, 102, 300, 330);
  tvMusParts->setHeaderHidden(true);
  tvMusParts->setIndentation(28);
  tvMusParts->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

  lblContextNoteGroup = new QLabel("Note Group", this);
  lblContextNoteGroup->setGeometry(320, 80, 100, 20);
  cboContextNoteGroup = new QComboBox(this);
  cboContextNoteGroup->setGeometry(420, 80, 210, 22);

  grpMusParts = new QGroupBox("Music Part", this);
  grpMusParts->setGeometry(320, 108, 312, 324);
  panelScroll = new QScrollArea(grpMusParts);
  panelScroll->setObjectName("panelScroll");
  panelScroll->setFrameShape(QFrame::NoFrame);
  panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panelScroll->setGeometry(2, 20, 308, 216);
  // Made without a parent because setWidget gives it to the scroll area. It has to exist before
  // the first NewPanelEdit, which makes it the parent of the fields.
  panelRows = new QWidget;
  // As wide as the scroll area leaves beside its scroll bar, which tall panels show.
  panelRows->resize(panelScroll->width() - panelScroll->verticalScrollBar()->sizeHint().width(), 0);
  panelScroll->setWidget(panelRows);
  editCount = NewPanelEdit("editCount");
  editPitch = NewPanelEdit("editPitch");
  editOctave = NewPanelEdit("editOctave");
  editTempoFactor = NewPanelEdit("editTempoFactor");
  editTempoStart = NewPanelEdit("editTempoStart");
  editTempoEnd = NewPanelEdit("editTempoEnd");
  editTimeStart = NewPanelEdit("editTimeStart");
  editTimeEnd = NewPanelEdit("editTimeEnd");
  editTimeLength = NewPanelEdit("editTimeLength");
  editPositionStart = NewPanelEdit("editPositionStart");
  editPositionEnd = NewPanelEdit("editPositionEnd");
  editPositionLength = NewPanelEdit("editPositionLength");
  editTempoStart2 = NewPanelEdit("editTempoStart2");
  editTempoStart2Extra = NewPanelEdit("editTempoStart2Extra");
  editTempoEnd2 = NewPanelEdit("editTempoEnd2");
  editTempoEnd2Extra = NewPanelEdit("editTempoEnd2Extra");
  editTurnItem = NewPanelEdit("editTurnItem");
  editVolFactorInputStart = NewPanelEdit("editVolFactorInputStart");
  editVolFactorInputEnd = NewPanelEdit("editVolFactorInputEnd");
  editVolFactorOutputStart = NewPanelEdit("editVolFactorOutputStart");
  editVolFactorOutputEnd = NewPanelEdit("editVolFactorOutputEnd");
  editVolFactorInput = NewPanelEdit("editVolFactorInput");
  editVolFactorOutput = NewPanelEdit("editVolFactorOutput");
  chkAssignPlayer = new QCheckBox("Assign Player", panelRows);
  cboPlayerSet = new QComboBox(panelRows);
  cboPlayerSet->setEditable(true);
  cboPlayer = new QComboBox(panelRows);
  cboPlayer->setEditable(true);
  AddRow(rowCount, "Count", editCount);
  AddRow(rowPitch, "Pitch", editPitch);
  AddRow(rowOctave, "Octave", editOctave);
  AddRow(rowTempo, "Tempo", editTempoFactor);
  AddRow(rowTempoStart, "Tempo Start", editTempoStart);
  AddRow(rowTempoEnd, "Tempo End", editTempoEnd);
  AddRow(rowTimeStart, "Time Start", editTimeStart);
  AddRow(rowTimeEnd, "Time End", editTimeEnd);
  AddRow(rowTimeLength, "Time Length", editTimeLength);
  AddRow(rowPositionStart, "Position Start", editPositionStart);
  AddRow(rowPositionEnd, "Position End", editPositionEnd);
  AddRow(rowPositionLength, "Position Length", editPositionLength);
  AddRow(rowResultTempoStart, "Tempo Start", editTempoStart2, editTempoStart2Extra);
  AddRow(rowResultTempoEnd, "Tempo End", editTempoEnd2, editTempoEnd2Extra);
  AddRow(rowTurnItem, "Turn Item", editTurnItem);
  AddRow(rowVolInputStart, "Input Volume Factor Start", editVolFactorInputStart);
  AddRow(rowVolInputEnd, "Input Volume Factor End", editVolFactorInputEnd);
  AddRow(rowVolOutputStart, "Output Volume Factor Start", editVolFactorOutputStart);
  AddRow(rowVolOutputEnd, "Output Volume Factor End", editVolFactorOutputEnd);
  AddRow(rowVolInput, "Input Volume Factor", editVolFactorInput);
  AddRow(rowVolOutput, "Output Volume Factor", editVolFactorOutput);
  // The check box carries its own caption, so the row has no label and ShowRow starts the field at
  // the left edge.
  rows[rowAssignPlayer] = TPanelRow{nullptr, chkAssignPlayer, nullptr};
  AddRow(rowPlayerSet, "Name Player Set", cboPlayerSet);
  AddRow(rowPlayer, "Name Player", cboPlayer);
  // One width for all captions, taken from the widest, keeps the fields in a single column
  // whichever rows a node shows.
  PanelLabelWidth = 0;
  for (const TPanelRow& r : rows) {
    if (r.Label != nullptr) PanelLabelWidth = std::max(PanelLabelWidth, FieldWidthForText(r.Label, r.Label->text()));
  }

  chkPlayDraw = new QCheckBox("Enable Play and Draw Subtree", grpMusParts);
  chkPlayDraw->setTristate(true);
  chkPlayDraw->setGeometry(8, 240, std::max(290, chkPlayDraw->sizeHint().width()), 20);
  auto* lblPlay = new QLabel("Play or Generate: Sub Tree", grpMusParts);
  lblPlay->setGeometry(8, 266, 170, 22);
  btnPlay = new QPushButton("Play", grpMusParts);
  btnPlay->setGeometry(180, 266, 56, 22);
  btnGen = new QPushButton("Generate", grpMusParts);
  btnGen->setGeometry(240, 266, 64, 22);
  auto* lblMidi = new QLabel("Export to Midi File", grpMusParts);
  lblMidi->setGeometry(8, 294, 170, 22);
  btnMidiExport = new QPushButton("Midi", grpMusParts);
  btnMidiExport->setGeometry(180, 294, 56, 22);
  // Without a focus policy a click on these buttons leaves the focus in the field being edited, so
  // the field's exit does not run. That is why RunSound and btnMidiExportClick store the pending
  // text themselves through SettledForRun.
  for (QPushButton* b : {btnPlay, btnGen, btnMidiExport}) b->setFocusPolicy(Qt::NoFocus);

  // The settings and the buttons below the tree follow the bottom edge.
  settingsArea = new QWidget(this);
  settingsArea->setGeometry(0, 436, 640, 100);
  auto* lblTempo = new QLabel("Basic Tempo", settingsArea);
  lblTempo->setGeometry(8, 4, 100, 20);
  editTempoTime = new QLineEdit(settingsArea);
  editTempoTime->setObjectName("editTempoTime");
  editTempoTime->setGeometry(8, 26, 120, 22);
  auto* grpMargin = new QGroupBox("Time Margin", settingsArea);
  grpMargin->setGeometry(140, 0, 320, 84);
  auto* lblBefore = new QLabel("Before", grpMargin);
  lblBefore->setGeometry(70, 14, 110, 18);
  auto* lblAfter = new QLabel("After", grpMargin);
  lblAfter->setGeometry(190, 14, 110, 18);
  auto* lblNotes = new QLabel("Notes", grpMargin);
  lblNotes->setGeometry(8, 34, 60, 20);
  auto* lblResult = new QLabel("Result", grpMargin);
  lblResult->setGeometry(8, 58, 60, 20);
  auto marginEdit = [&](const char* name, int x, int y) {
    auto* edit = new QLineEdit(grpMargin);
    edit->setObjectName(name);
    edit->setGeometry(x, y, 110, 22);
    return edit;
  };
  editTimeMarginBeforeNotes = marginEdit("editTimeMarginBeforeNotes", 70, 34);
  editTimeMarginAfterNotes = marginEdit("editTimeMarginAfterNotes", 190, 34);
  editTimeMarginBeforeResult = marginEdit("editTimeMarginBeforeResult", 70, 58);
  editTimeMarginAfterResult = marginEdit("editTimeMarginAfterResult", 190, 58);

  btnClose = new QPushButton("Close", settingsArea);
  btnClose->setGeometry(552, 26, 80, 25);
  HelpBtn = new QPushButton("&Help", settingsArea);
  HelpBtn->setGeometry(552, 56, 80, 25);
  HelpBtn->hide();
  StatusBar = new QStatusBar(this);
  StatusBar->setGeometry(0, 536, 640, 24);
  StatusBar->setSizeGripEnabled(false);

  // Every edit records a change and stores it as it is left; the octave
  // follows the pitch.
  for (QLineEdit* edit : {editCount, editTempoFactor, editTempoStart, editTempoEnd, editVolFactorInputStart,
                          editVolFactorInputEnd, editVolFactorOutputStart, editVolFactorOutputEnd, editVolFactorInput,
                          editVolFactorOutput, editPitch, editTempoTime, editTimeMarginBeforeNotes,
                          editTimeMarginAfterNotes, editTimeMarginBeforeResult, editTimeMarginAfterResult}) {
    // Only fields that can be typed into are connected here. The octave, time, position, result
    // tempo and turn item fields are left out because they are shown read-only and store nothing.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { editChange(edit); });
    StoreWhenLeft(edit, [this, edit] { return editExit(edit); }, [this] { return UpdateCount > 0 || committing; });
  }
  // ShowOctave does not look at UpdateCount, so the octave also follows when a panel fills in the
  // pitch. The panels therefore show the octave row without setting its text.
  connect(editPitch, &QLineEdit::textChanged, this, [this] { ShowOctave(); });

  connect(tvMusParts, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { tvMusPartsChange(current); });
  auto expandedChanged = [this](QTreeWidgetItem* node, bool expanded) {
    // RebuildTree expands nodes while UpdateCount is raised; without this test, merely drawing the
    // tree would mark the document as changed.
    if (UpdateCount > 0 || !UnitMuz) return;
    TPartMuz* part = AsPart(ItemOf(node));
    if (IsKind(part, partMuzLoop)) static_cast<TLoopPartMuz*>(part)->SetExpanded(expanded);
    else if (IsKind(part, partMuzSelect)) static_cast<TSelectPartMuz*>(part)->SetExpanded(expanded);
    else return;
    UnitMuz->SetChanged();
  };
  connect(tvMusParts, &QTreeWidget::itemExpanded, this, [expandedChanged](QTreeWidgetItem* n) { expandedChanged(n, true); });
  connect(tvMusParts, &QTreeWidget::itemCollapsed, this,
          [expandedChanged](QTreeWidgetItem* n) { expandedChanged(n, false); });
  connect(tvMusParts, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) {
    // itemChanged reports any change of a node's data, so changes made during a refill are left
    // out. Labels are taken only on the structure tab, the one with index 0.
    if (UpdateCount > 0 || !UnitMuz || tcMusic->currentIndex() != 0) return;
    TMusTreeItem* item = ItemOf(node);
    if (!item || Busy()) return;
    std::string label;
    if (!TakeDocumentText(node->text(0), "Part Label", label)) {
      // The tree shows again the labels the parts keep, once the edit has ended.
      QTimer::singleShot(0, this, [this] { RebuildTree(); });
      return;
    }
    item->SetPartLabel(label);
    UnitMuz->SetChanged();
  });
  // A refused edit keeps the tab.
  tcMusic->installEventFilter(this);
  // The order matters. The list of groups depends on the tab, RebuildSettings then finds the
  // context group in the new list or drops it, and RebuildTree comes last because its panels read
  // the values of that group.
  connect(tcMusic, &QTabBar::currentChanged, this, [this](int) {
    FillContextNoteGroups();
    RebuildSettings();
    RebuildTree();
  });
  connect(cboContextNoteGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    // Clearing the box reports index -1, and filling it selects the first entry; neither is a
    // choice of the user's. The entry "<all>" carries a null pointer, which means no context
    // group.
    if (UpdateCount > 0 || index < 0) return;
    SetContextNoteGroup(static_cast<TNoteGroup*>(cboContextNoteGroup->itemData(index).value<void*>()), UnitMuz);
  });
  connect(chkPlayDraw, &QCheckBox::clicked, this, [this] { chkPlayDrawClick(); });
  connect(btnPlay, &QPushButton::clicked, this, [this] { btnPlayClick(); });
  connect(btnGen, &QPushButton::clicked, this, [this] { btnGenClick(); });
  connect(btnMidiExport, &QPushButton::clicked, this, [this] { btnMidiExportClick(); });
  connect(chkAssignPlayer, &QCheckBox::clicked, this, [this] { chkAssignPlayerClick(); });
  connect(cboPlayerSet, &QComboBox::editTextChanged, this, [this] { cboPlayerSetChange(); });
  connect(cboPlayer, &QComboBox::editTextChanged, this, [this] { cboPlayerChange(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpContext(HelpContext()); });
}

void TDlgMusTree::BuildActions() {
  // Takes the member pointer by reference, so creating an action and storing it in its member is
  // one step. The object name equals the member's name.
  auto action = [this](QAction*& a, const char* name, const char* caption, const char* hint) {
    a = new QAction(caption, this);
    a->setObjectName(name);
    SetActionHint(*a, hint);
  };
  action(cmdInsertSingle, "cmdInsertSingle", "&Insert Single",
         "Insert Single before|Insert a new Single Music Part before the selected Music Part");
  action(cmdAppendSingle, "cmdAppendSingle", "&Append Single",
         "Append Single after|Append a new Single Music Part after the selected Music Part");
  action(cmdAddLoop, "cmdAddLoop", "&Repeat", "Add Repeat|Add a new Repeat Music Part in the Tree");
  action(cmdAddTurns, "cmdAddTurns", "&Turns", "Add Turns|Add a new Turns Music Part in the Tree");
  action(cmdAddTurn, "cmdAddTurn", "T&urn", "Add Turn Item|Add a new Turn Item to the selected Repeat Music Part");
  action(cmdMoveForward, "cmdMoveForward", "&Forward", "Move Forward|Move selected Subtree Forward");
  action(cmdMoveBackward, "cmdMoveBackward", "&Backward", "Move Backward|Move selected Subtree Backward");
  action(cmdMoveForwardIn, "cmdMoveForwardIn", "Forward into &Next",
         "Move Forward Into|Move selected Subtree Forward into the Next Subtree");
  action(cmdMoveBackwardIn, "cmdMoveBackwardIn", "Backward into &Previous",
         "Move Backward Into|Move selected Subtree Backward into the Previous Subtree");
  action(cmdMoveForwardOut, "cmdMoveForwardOut", "Forward &out",
         "Move Forward Out|Move selected Subtree Forward out of the Parent Subtree");
  action(cmdMoveBackwardOut, "cmdMoveBackwardOut", "Backward o&ut",
         "Move Backward Out|Move selected Subtree Backward out of the Parent Subtree");
  action(cmdDelete, "cmdDelete", "&Delete", "Delete Music Part");
  action(cmdMergeNextSingle, "cmdMergeNextSingle", "&Next Single Music Part", "");
  action(cmdMergePrevSingle, "cmdMergePrevSingle", "&Previous Single Music Part", "");
  action(cmdGotoBegin, "cmdGotoBegin", "&Begin", "Go to First Symbol of Selected Music Part");
  action(cmdGotoEnd, "cmdGotoEnd", "&End", "");
  action(cmdTreeExpand, "cmdTreeExpand", "&Expand", "Expand");
  action(cmdTreeExpandAll, "cmdTreeExpandAll", "E&xpand All", "Expand All");
  action(cmdTreeCollapse, "cmdTreeCollapse", "&Collapse", "Collapse");
  action(cmdTreeCollapseAll, "cmdTreeCollapseAll", "C&ollapse All", "Collapse All");

  QMenu* add = MainMenuMuzTree->addMenu("&Add");
  add->addActions({cmdInsertSingle, cmdAppendSingle});
  add->addSeparator();
  add->addActions({cmdAddLoop, cmdAddTurns});
  add->addSeparator();
  add->addAction(cmdAddTurn);
  QMenu* moveMenu = MainMenuMuzTree->addMenu("&Move");
  moveMenu->addActions({cmdMoveForward, cmdMoveBackward});
  moveMenu->addSeparator();
  moveMenu->addActions({cmdMoveForwardIn, cmdMoveBackwardIn});
  moveMenu->addSeparator();
  moveMenu->addActions({cmdMoveForwardOut, cmdMoveBackwardOut});
  QMenu* del = MainMenuMuzTree->addMenu("&Delete");
  QAction* part = del->addAction("&Part");
  part->setObjectName("mnuDeletePart");
  // The menu shows an action of its own with another caption, which only forwards to cmdDelete.
  // The next connection copies the enabled state each time cmdDelete changes, so the two cannot
  // drift apart.
  connect(part, &QAction::triggered, cmdDelete, &QAction::trigger);
  connect(cmdDelete, &QAction::changed, part, [this, part] { part->setEnabled(cmdDelete->isEnabled()); });
  QMenu* mergeMenu = MainMenuMuzTree->addMenu("&Merge");
  mergeMenu->addActions({cmdMergeNextSingle, cmdMergePrevSingle});
  QMenu* goMenu = MainMenuMuzTree->addMenu("&Go To Symbol");
  goMenu->addActions({cmdGotoBegin, cmdGotoEnd});
  QMenu* view = MainMenuMuzTree->addMenu("&View");
  view->addActions({cmdTreeExpand, cmdTreeExpandAll});
  view->addSeparator();
  view->addActions({cmdTreeCollapse, cmdTreeCollapseAll});

  ToolBar1->addActions({cmdInsertSingle, cmdAddLoop, cmdAddTurns, cmdAddTurn});
  ToolBar1->addSeparator();
  ToolBar1->addActions({cmdMoveForward, cmdMoveForwardIn, cmdMoveForwardOut});
  ToolBar1->addSeparator();
  ToolBar1->addActions({cmdMergeNextSingle, cmdGotoBegin, cmdTreeExpand, cmdTreeExpandAll});
  ToolBar2->addActions({cmdAppendSingle, cmdDelete});
  ToolBar2->addSeparator();
  ToolBar2->addActions({cmdMoveBackward, cmdMoveBackwardIn, cmdMoveBackwardOut});
  ToolBar2->addSeparator();
  ToolBar2->addActions({cmdMergePrevSingle, cmdGotoEnd, cmdTreeCollapse, cmdTreeCollapseAll});
  // Short texts on the buttons; the hints say the rest.
  const std::pair<QAction*, const char*> buttonTexts[] = {
      {cmdInsertSingle, "Insert"}, {cmdAppendSingle, "Append"},   {cmdAddLoop, "Repeat"},
      {cmdAddTurns, "Turns"},      {cmdAddTurn, "Turn"},          {cmdDelete, "Delete"},
      {cmdMoveForward, "Fwd"},     {cmdMoveBackward, "Back"},     {cmdMoveForwardIn, "Fwd In"},
      {cmdMoveBackwardIn, "Back In"}, {cmdMoveForwardOut, "Fwd Out"}, {cmdMoveBackwardOut, "Back Out"},
      {cmdMergeNextSingle, "Merge Next"}, {cmdMergePrevSingle, "Merge Prev"}, {cmdGotoBegin, "Begin"},
      {cmdGotoEnd, "End"},         {cmdTreeExpand, "+"},          {cmdTreeExpandAll, "++"},
      {cmdTreeCollapse, "-"},      {cmdTreeCollapseAll, "--"}};
  for (const auto& [a, text] : buttonTexts) a->setIconText(text);
  // An action sits on one of the two bars and widgetForAction answers null for the other, so both
  // are asked. As with the buttons, a click then leaves the focus in the edit, and StartCommand
  // stores its text.
  for (QAction* a : ToolBar1->actions() + ToolBar2->actions()) {
    if (QWidget* button = ToolBar1->widgetForAction(a)) button->setFocusPolicy(Qt::NoFocus);
    if (QWidget* button = ToolBar2->widgetForAction(a)) button->setFocusPolicy(Qt::NoFocus);
  }
  // The long text of a hint shows in the status bar.
  for (QAction* a : Commands())
    connect(a, &QAction::hovered, this, [this, a] { StatusBar->showMessage(a->statusTip()); });

  // Each command runs on the selected part once the recorded edit is in;
  // when it changed the tree, the document's selected item is shown.
  auto command = [this](QAction* action, std::function<bool(TPartMuz*)> work) {
    // The selected part is read only after StartCommand, because storing the pending text can move
    // the selection back to the node it was typed for. StartCommand guarantees a document and a
    // selected node, but the part is still null when that node is a turn item. A work that returns
    // false skips FinishCommand, so nothing is rebuilt or marked changed.
    connect(action, &QAction::triggered, this, [this, work = std::move(work)] {
      if (StartCommand() && work(GetSelectedPart())) FinishCommand();
    });
  };
  command(cmdInsertSingle, [this](TPartMuz* part) { return UnitMuz->InsertSinglePart(part, false) != nullptr; });
  command(cmdAppendSingle, [this](TPartMuz* part) { return UnitMuz->InsertSinglePart(part, true) != nullptr; });
  command(cmdAddLoop, [this](TPartMuz* part) { return UnitMuz->WrapPart(part, partMuzLoop) != nullptr; });
  command(cmdAddTurns, [this](TPartMuz* part) { return UnitMuz->WrapPart(part, partMuzSelect) != nullptr; });
  command(cmdAddTurn, [this](TPartMuz* part) {
    return IsKind(part, partMuzSelect) && UnitMuz->AddTurn(static_cast<TSelectPartMuz*>(part)) != nullptr;
  });
  command(cmdDelete, [this](TPartMuz* part) {
    // The turn item is tested first because the part is null for it. A repeat or turns part is
    // unwrapped without a question, while a single part asks first; Cancel ends the condition
    // before DeleteSinglePart is called, and the false result leaves the tree alone.
    if (TCountSelectPartItem* turn = AsTurnItem(ItemOf(SelectedNode))) return UnitMuz->DeleteTurnItem(turn);
    if (IsKind(part, partMuzLoop) || IsKind(part, partMuzSelect)) return UnitMuz->UnwrapPart(part);
    if (!IsKind(part, partMuzSingle)) return false;
    return AskSinkOkCancel("Do you want to delete a part of music?", "A Single Part containing music is selected",
                           TMessageIcon::warning) &&
           UnitMuz->DeleteSinglePart(static_cast<TSinglePartMuz*>(part));
  });
  command(cmdMoveForward, [this](TPartMuz* part) { return UnitMuz->MovePartAlong(part, true); });
  command(cmdMoveBackward, [this](TPartMuz* part) { return UnitMuz->MovePartAlong(part, false); });
  command(cmdMoveForwardIn, [this](TPartMuz* part) { return UnitMuz->MovePartInto(part, true); });
  command(cmdMoveBackwardIn, [this](TPartMuz* part) { return UnitMuz->MovePartInto(part, false); });
  command(cmdMoveForwardOut, [this](TPartMuz* part) { return UnitMuz->MovePartOut(part, true); });
  command(cmdMoveBackwardOut, [this](TPartMuz* part) { return UnitMuz->MovePartOut(part, false); });
  // MergeSingleParts takes its parts in the order of the music. With next the selected part comes
  // first; otherwise the neighbour does, so the two roles are swapped before the call. PartBeside
  // may find nothing, which the kind test turns into a refusal.
  auto merge = [this](TPartMuz* part, bool next) {
    TPartMuz* other = TUnitMuz::PartBeside(part, next);
    if (!IsKind(part, partMuzSingle) || !IsKind(other, partMuzSingle)) return false;
    auto* first = static_cast<TSinglePartMuz*>(next ? part : other);
    auto* last = static_cast<TSinglePartMuz*>(next ? other : part);
    return UnitMuz->MergeSingleParts(first, last);
  };
  command(cmdMergeNextSingle, [merge](TPartMuz* part) { return merge(part, true); });
  command(cmdMergePrevSingle, [merge](TPartMuz* part) { return merge(part, false); });
  // Moves only the selection in the music and so does not go through FinishCommand: the tree stays
  // and the document is not marked changed. Nothing happens for a turn item, without a current
  // staff, or when the part has no symbol in that staff.
  auto go = [this](bool begin) {
    if (!StartCommand()) return;
    TPartMuz* part = GetSelectedPart();
    TNoteStave* staff = UnitMuz->GetCurrentStave();
    if (!part || !staff) return;
    TXTouchMuzSymbol* symbol = begin ? part->FirstStaveSymbol(staff) : part->LastStaveSymbol(staff);
    if (!symbol) return;
    UnitMuz->SelectAndShow(symbol);
    UnitMuz->Redraw();
  };
  connect(cmdGotoBegin, &QAction::triggered, this, [go] { go(true); });
  connect(cmdGotoEnd, &QAction::triggered, this, [go] { go(false); });
  connect(cmdTreeExpand, &QAction::triggered, this, [this] { Expand(true, false); });
  connect(cmdTreeExpandAll, &QAction::triggered, this, [this] { Expand(true, true); });
  connect(cmdTreeCollapse, &QAction::triggered, this, [this] { Expand(false, false); });
  connect(cmdTreeCollapseAll, &QAction::triggered, this, [this] { Expand(false, true); });
}

// ---- binding and notifications ----

std::vector<QAction*> TDlgMusTree::Commands() const {
  // ShowNode disables everything in this list before it enables what fits the node. A command left
  // out would keep the state of the node shown before and would have no hint in the status bar.
  return {cmdInsertSingle,   cmdAppendSingle,    cmdAddLoop,       cmdAddTurns,       cmdAddTurn,
          cmdMoveForward,    cmdMoveBackward,    cmdMoveForwardIn, cmdMoveBackwardIn, cmdMoveForwardOut,
          cmdMoveBackwardOut, cmdDelete,         cmdMergeNextSingle, cmdMergePrevSingle, cmdGotoBegin,
          cmdGotoEnd,        cmdTreeExpand,      cmdTreeExpandAll, cmdTreeCollapse,   cmdTreeCollapseAll};
}

// Handlers that change the parts or settings ask this first, since a running job reads the same
// tree.
bool TDlgMusTree::Busy() const { return RuntimeEngine().IsWaiting(); }

// Shows another document, or none for null. While a text of the present document stays refused,
// the switch is only noted, and FollowActiveDocument makes it later. Being given the same document
// again cancels a noted switch.
void TDlgMusTree::SetDocument(TUnitMuz* document) {
  // A refused text belongs to the document shown: another one is shown
  // once the text is stored.
  if (document != UnitMuz && UnitMuz && !SettleRefusedTexts(this)) {
    followLater = true;
    // A weak pointer, because the document may be closed before the text is mended; Get then gives
    // null and the window ends up showing no document.
    laterDocument = document ? TWeakPointer<TUnitMuz>(document, document->Life) : TWeakPointer<TUnitMuz>();
    return;
  }
  followLater = false;
  laterDocument.Reset();
  const bool newDocument = document != UnitMuz;
  // Worked out before Bind, which clears the context group. For the same document without a group
  // there is nothing new to show and the rebuild is left out.
  const bool differs = newDocument || ContextNoteGroup != nullptr;
  UnitMuz = document;
  Bind(newDocument);
  if (differs) RebuildAll();
}

// Attaches the window to whatever UnitMuz holds, so UnitMuz has to be set before the call. MuzData
// points into the document and must be renewed with it. The record of an unfinished edit is
// dropped only for a new document.
void TDlgMusTree::Bind(bool newDocument) {
  if (newDocument) {
    // The old document's nodes go with its binding.
    EditedControl = nullptr;
    RefusedNode = nullptr;
    SkipNextExit = false;
  }
  TUnitMuz* document = UnitMuz.Get();
  MuzData = document ? &document->GetMuzData() : nullptr;
  ContextNoteGroup = nullptr;
  FillContextNoteGroups();
}

void TDlgMusTree::FollowActiveDocument() {
  // Runs from a timer, so the refused texts are checked again here: another one may have come up
  // between the store and this call.
  if (followLater && !HoldsRefusedTextIn(this)) SetDocument(laterDocument.Get());
}

void TDlgMusTree::SetContextNoteGroup(TNoteGroup* group, TUnitMuz* document) {
  // The panel shows the values of the group chosen: a refused text keeps it.
  if ((group != ContextNoteGroup || document != UnitMuz) && !SettleRefusedTexts(this)) {
    // The combo box already shows the group clicked, so this puts it back to the group still in
    // force.
    RebuildSettings();
    return;
  }
  ContextNoteGroup = group;
  if (document != UnitMuz) {
    SetDocument(document);
    return;
  }
  // The nodes do not depend on the group, so on a change of group only the panel of the current
  // node and the settings are shown again.
  ShowNode(tvMusParts->currentItem());
  RebuildSettings();
}

void TDlgMusTree::MusicChanged(TUnitMuz* document) {
  if (!document || document != UnitMuz || ContextNoteGroup) return;
  ++UpdateCount;
  // A rebuild replaces the nodes, so the place is kept as a number and not as a pointer. With
  // UpdateCount raised, selecting the node again shows its panel but neither stores an edit nor
  // marks the document changed.
  const int index = AbsoluteIndexOf(tvMusParts->currentItem());
  if (tcMusic->currentIndex() == 1) RebuildTree();
  tvMusParts->setCurrentItem(NodeAtAbsoluteIndex(index));
  RebuildSettings();
  --UpdateCount;
}

void TDlgMusTree::PartsChanged(TUnitMuz* document) {
  if (!document || document != UnitMuz) return;
  ++UpdateCount;
  RebuildAll();
  --UpdateCount;
}

void TDlgMusTree::NoteGroupsChanged(TUnitMuz* document) {
  if (!document || document != UnitMuz) return;
  ++UpdateCount;
  // The list is rebuilt before the settings: RebuildSettings looks for the context group in it,
  // and a group no longer listed falls back to "<all>".
  FillContextNoteGroups();
  RebuildSettings();
  --UpdateCount;
}

void TDlgMusTree::NoteGroupChanged(TNoteGroup* group, TUnitMuz* document) {
  if (!document || document != UnitMuz) return;
  ++UpdateCount;
  // The pointer is only compared and then dropped, before the rebuild below could read values
  // through it.
  if (group == ContextNoteGroup) ContextNoteGroup = nullptr;
  FillContextNoteGroups();
  RebuildAll();
  --UpdateCount;
}

void TDlgMusTree::StaveChanged(TNoteStave* staff, TUnitMuz* document) {
  if (!document || document != UnitMuz) return;
  ++UpdateCount;
  // This reads through the context group to find its staff, so a staff's groups must still exist
  // when its change is reported here.
  if (ContextNoteGroup && ContextNoteGroup->GetNoteStave() == staff) ContextNoteGroup = nullptr;
  FillContextNoteGroups();
  RebuildAll();
  --UpdateCount;
}

bool TDlgMusTree::ReadWindowRectXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) {
  int values[4] = {};
  if (!ReadPlacementElements(first, {"Left", "Top", "Width", "Height"}, values, error, line, column)) return false;
  // The values come in the order of the names above: the first two are the position, the last two
  // the size. When reading fails, the window stays where it is.
  PlaceAtStored(this, QPoint(values[0], values[1]), QSize(values[2], values[3]));
  return true;
}

// ---- rebuilding ----

void TDlgMusTree::RebuildAll() {
  // The settings come before the tree because RebuildSettings may drop a context group that is no
  // longer listed, and the panel shown by RebuildTree reads its factors through that pointer.
  ++UpdateCount;
  RefillPlayers();
  RebuildSettings();
  RebuildTree();
  --UpdateCount;
}

void TDlgMusTree::RebuildTree() {
  ++UpdateCount;
  // The nodes go: nothing may point at them.
  SelectedNode = nullptr;
  RefusedNode = nullptr;
  // The view is cleared before the result tree is destroyed, as its nodes hold addresses inside
  // that tree.
  tvMusParts->clear();
  DropResultTree();
  if (UnitMuz && tcMusic->currentIndex() == 0) {
    // While this is set, tvMusPartsChange shows an empty panel for whatever node becomes current.
    // The real panel is built once, by the ShowNode call after the flag is cleared.
    FillingStructure = true;
    TTreeWidgetSink sink;
    UnitMuz->FillStructureTree(sink);
    for (QTreeWidgetItem* top : sink.tops) SortTurnItems(top);
    tvMusParts->addTopLevelItems(sink.tops);
    // Has to follow addTopLevelItems, since an item outside a view cannot be expanded. The same
    // goes for the current item set next, which may be null when the document has none selected.
    for (QTreeWidgetItem* node : sink.expanded) node->setExpanded(true);
    tvMusParts->setCurrentItem(sink.selected);
    FillingStructure = false;
    chkPlayDraw->show();
    ShowNode(tvMusParts->currentItem());
  } else if (UnitMuz && MuzData) {
    // The music as it is played, expanded afresh: it follows the parts,
    // staves and tempos of this moment.
    chkPlayDraw->hide();
    auto* root = new TTreeDataResult(MuzData, nullptr, nullptr, 0, 0);
    // The nodes about to be made point into this tree, so the window keeps it until the next
    // rebuild or its own end.
    ResultTree = root;
    TTreeWidgetSink sink;
    MuzData->FillResultTreeView(sink, root);
    // Labels are edited on the structure tab only.
    std::vector<QTreeWidgetItem*> pending(sink.tops.begin(), sink.tops.end());
    // Walks all nodes with a stack of its own, so a deeply nested result does not use up the call
    // stack. AddNode made each label editable; the flag is taken off while the nodes are outside
    // the view, so no itemChanged is sent.
    while (!pending.empty()) {
      QTreeWidgetItem* node = pending.back();
      pending.pop_back();
      node->setFlags(node->flags() & ~Qt::ItemIsEditable);
      for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
    }
    tvMusParts->addTopLevelItems(sink.tops);
    for (QTreeWidgetItem* node : sink.expanded) node->setExpanded(true);
    ShowNode(nullptr);
  } else {
    chkPlayDraw->hide();
    ShowNode(nullptr);
  }
  --UpdateCount;
}

void TDlgMusTree::SortTurnItems(QTreeWidgetItem* node) {
  // Only the order of the view's nodes changes, not that of the document's items. Turn items with
  // counts 3, 1, 2 are shown as 1, 2, 3, and the parts behind them keep their places.
  if (IsKind(AsPart(ItemOf(node)), partMuzSelect)) {
    // Only the turn items (the first children) are ordered, by Count.
    int turnItems = 0;
    while (turnItems < node->childCount() && AsTurnItem(ItemOf(node->child(turnItems)))) ++turnItems;
    std::vector<QTreeWidgetItem*> taken;
    // Child 0 is taken each time because the remaining children move up by one.
    for (int i = 0; i < turnItems; ++i) taken.push_back(node->takeChild(0));
    // The sort is stable, so items whose counts are equal as whole numbers keep the order in which
    // the document gave them.
    std::stable_sort(taken.begin(), taken.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
      return static_cast<int>(AsTurnItem(ItemOf(a))->GetCount().GetValue()) <
             static_cast<int>(AsTurnItem(ItemOf(b))->GetCount().GetValue());
    });
    for (int i = 0; i < turnItems; ++i) node->insertChild(i, taken[i]);
  }
  // Goes on into every child, since a turns part can lie anywhere below a repeat or another turns
  // part.
  for (int i = 0; i < node->childCount(); ++i) SortTurnItems(node->child(i));
}

void TDlgMusTree::RebuildSettings() {
  ++UpdateCount;
  QLineEdit* settings[] = {editTempoTime, editTimeMarginBeforeNotes, editTimeMarginAfterNotes,
                           editTimeMarginBeforeResult, editTimeMarginAfterResult};
  if (MuzData) {
    const unitValue* values[] = {&MuzData->GetTempo(), &MuzData->GetMarginBefore(), &MuzData->GetMarginAfter(),
                                 &MuzData->GetMarginBeforeResult(), &MuzData->GetMarginAfterResult()};
    // The two arrays run in parallel: the value at an index belongs to the field at the same
    // index.
    for (int i = 0; i < 5; ++i) {
      settings[i]->setEnabled(true);
      SetText(settings[i], values[i]->ToText());
    }
    // Entry 0 is "<all>", so the search begins at 1, and a group that is not found leaves 0. The
    // context is then cleared below, so that no pointer to an unlisted group stays in use.
    int chosen = 0;
    for (int i = 1; i < cboContextNoteGroup->count(); ++i)
      if (cboContextNoteGroup->itemData(i).value<void*>() == ContextNoteGroup) chosen = i;
    cboContextNoteGroup->setCurrentIndex(chosen);
    cboContextNoteGroup->setEnabled(true);
    if (chosen == 0) ContextNoteGroup = nullptr;
  } else {
    for (QLineEdit* edit : settings) {
      edit->clear();
      edit->setEnabled(false);
    }
    cboContextNoteGroup->setEnabled(false);
  }
  --UpdateCount;
}

void TDlgMusTree::FillContextNoteGroups() {
  // Clearing and filling the box changes its index, first to -1 and then to 0. UpdateCount keeps
  // the handler from taking this for a choice and dropping the context group, which
  // RebuildSettings selects again afterwards.
  ++UpdateCount;
  cboContextNoteGroup->clear();
  if (UnitMuz) {
    cboContextNoteGroup->addItem("<all>", QVariant::fromValue<void*>(nullptr));
    for (const TNoteGroupItem& item : UnitMuz->FillNoteGroupCombo(tcMusic->currentIndex() == 1))
      cboContextNoteGroup->addItem(ShownText(item.Text), QVariant::fromValue<void*>(item.NoteGroup));
  }
  --UpdateCount;
}

void TDlgMusTree::RefillPlayers() {
  ++UpdateCount;
  // Clearing an editable box also empties its text, so the name shown is kept aside and put back,
  // even when the set has no player of that name.
  const QString shown = cboPlayer->currentText();
  cboPlayer->clear();
  // A set name no document holds names no players document.
  if (std::string set; LookUpText(cboPlayerSet->currentText(), set)) {
    for (const std::string& name : host.PlayerNames(set)) cboPlayer->addItem(ShownText(name));
  }
  cboPlayer->setEditText(shown);
  --UpdateCount;
}

// ---- showing a node ----

TMusTreeItem* TDlgMusTree::ItemOf(const QTreeWidgetItem* node) {
  // Null comes out for a null node. The address is taken as it was stored and is valid only as
  // long as the item lives.
  return node ? reinterpret_cast<TMusTreeItem*>(node->data(0, kItemRole).value<quintptr>()) : nullptr;
}

TPartMuz* TDlgMusTree::GetSelectedPart() const { return UnitMuz ? AsPart(ItemOf(SelectedNode)) : nullptr; }

void TDlgMusTree::HideRows() {
  for (TPanelRow& row : rows) {
    for (QWidget* w : {static_cast<QWidget*>(row.Label), row.Field, row.Second})
      if (w) w->hide();
  }
}

// Asks whether the row was hidden by HideRows, not whether it can be seen. A row scrolled out of
// view, or one in a closed window, still counts as shown.
bool TDlgMusTree::RowShown(PanelRow row) const { return !rows[row].Field->isHidden(); }

// Places the row at the running height PanelTop and moves that down by 24. The first row stands at
// 10 and the second at 34, each 22 high. After two rows the widget is 48 + 12 = 60 high, which
// leaves 4 below the last field's end at 56.
void TDlgMusTree::ShowRow(PanelRow row, bool writable) {
  TPanelRow& r = rows[row];
  // The rows' own widget starts where the first row stands in the group.
  const int y = PanelTop - PanelFirstRow + 10;
  // The caption as wide as the widest needs, the fields to the panel's right edge.
  const int right = panelRows->width() - 4;
  const int left = r.Label ? 6 + PanelLabelWidth + 2 : 6;
  if (r.Label) {
    r.Label->setGeometry(6, y, PanelLabelWidth, 22);
    r.Label->show();
  }
  r.Field->setGeometry(left, y, right - left, 22);
  r.Field->show();
  SetReadOnly(r.Field, writable);
  if (r.Second) {
    // Two fields split the row with a gap of 4 between them. With left 158 and right 282 the
    // middle is 220: the first runs from 158 to 218, the second from 222 to 282, each 60 wide.
    const int middle = (left + right) / 2;
    r.Field->resize(middle - 2 - left, 22);
    r.Second->setGeometry(middle + 2, y, right - middle - 2, 22);
    r.Second->show();
    SetReadOnly(r.Second, writable);
  }
  PanelTop += 24;
  // Tall panels (a result node of a note group) scroll instead of running under the buttons.
  panelRows->resize(panelRows->width(), PanelTop - PanelFirstRow + 12);
}

void TDlgMusTree::SetPlayButtons(bool enabled) {
  for (QPushButton* b : {btnPlay, btnGen, btnMidiExport}) b->setEnabled(enabled);
}

void TDlgMusTree::ShowNode(QTreeWidgetItem* node) {
  // Filling the fields emits their change signals, and these must not be recorded as edits of the
  // node. A null node, or no document, leaves an empty panel with all commands off.
  ++UpdateCount;
  PanelTop = PanelFirstRow;
  HideRows();
  panelRows->resize(panelRows->width(), 0);
  panelScroll->ensureVisible(0, 0);
  for (QAction* a : Commands()) a->setEnabled(false);
  chkPlayDraw->setCheckState(Qt::Unchecked);
  chkPlayDraw->setEnabled(false);
  SetPlayButtons(false);
  TMusTreeItem* item = ItemOf(node);
  if (node && UnitMuz && item) {
    const bool children = node->childCount() > 0;
    for (QAction* a : {cmdTreeExpand, cmdTreeExpandAll, cmdTreeCollapse, cmdTreeCollapseAll}) a->setEnabled(children);
    UpdateEnabling(node);
    if (TPartMuz* part = AsPart(item)) ShowPartPanel(part);
    else if (item->GetMusTreeItemKind() == musTreeItemResult) ShowResultPanel(static_cast<TTreeDataResult*>(item));
    else if (AsTurnItem(item)) {
      // Set early for a turn item, because DisplayTurnItemPlayer finds its item through
      // SelectedNode and would otherwise show the player of the node selected before.
      SelectedNode = node;
      ShowTurnItemPanel(node);
    }
  }
  --UpdateCount;
  SelectedNode = node;
}

void TDlgMusTree::UpdateEnabling(QTreeWidgetItem* node) {
  TMusTreeItem* item = ItemOf(node);
  QTreeWidgetItem* parentNode = node->parent();
  // Finds the node beside this one under the same parent or among the top nodes, and null at
  // either end. Turn items are siblings of the parts in a turns part, so AsPart decides below
  // which neighbours count as parts.
  auto sibling = [&](int offset) -> QTreeWidgetItem* {
    const int index = parentNode ? parentNode->indexOfChild(node) : tvMusParts->indexOfTopLevelItem(node);
    const int count = parentNode ? parentNode->childCount() : tvMusParts->topLevelItemCount();
    const int other = index + offset;
    if (other < 0 || other >= count) return nullptr;
    return parentNode ? parentNode->child(other) : tvMusParts->topLevelItem(other);
  };
  QTreeWidgetItem* prev = sibling(-1);
  QTreeWidgetItem* next = sibling(1);
  TPartMuz* prevPart = AsPart(ItemOf(prev));
  TPartMuz* nextPart = AsPart(ItemOf(next));
  TPartMuz* part = AsPart(item);
  if (AsTurnItem(item)) {
    cmdDelete->setEnabled(true);
    return;
  }
  if (!part) return;
  const auto isWrap = [](TPartMuz* p) { return IsKind(p, partMuzLoop) || IsKind(p, partMuzSelect); };
  // A merge as the document answers it, check-only.
  const auto mergeable = [this](TPartMuz* first, TPartMuz* last) {
    // The last argument only asks whether the merge is possible, so the command is offered by the
    // same rule by which it is later carried out. The kinds are tested first because the casts
    // depend on them.
    return IsKind(first, partMuzSingle) && IsKind(last, partMuzSingle) &&
           UnitMuz->MergeSingleParts(static_cast<TSinglePartMuz*>(first), static_cast<TSinglePartMuz*>(last), true);
  };
  cmdMergeNextSingle->setEnabled(mergeable(part, nextPart));
  cmdMergePrevSingle->setEnabled(mergeable(prevPart, part));
  cmdMoveBackward->setEnabled(prevPart != nullptr);
  cmdMoveBackwardIn->setEnabled(isWrap(prevPart));
  cmdMoveForward->setEnabled(nextPart != nullptr);
  cmdMoveForwardIn->setEnabled(isWrap(nextPart));
  // Moving out needs a parent and another node that stays behind. The part behind the turn items
  // may have a turn item before it, so prevPart is asked and not prev: a lone part after three
  // turn items has neither prevPart nor next and cannot move out.
  const bool out = parentNode && (next != nullptr || prevPart != nullptr);
  cmdMoveBackwardOut->setEnabled(out);
  cmdMoveForwardOut->setEnabled(out);
  for (QAction* a : {cmdInsertSingle, cmdAppendSingle, cmdAddLoop, cmdAddTurns}) a->setEnabled(true);
  const bool staff = UnitMuz->GetCurrentStave() != nullptr;
  cmdGotoBegin->setEnabled(staff);
  cmdGotoEnd->setEnabled(staff);
  cmdAddTurn->setEnabled(IsKind(part, partMuzSelect));
  // A repeat or turns part can be deleted even when alone, since deleting it only unwraps it. A
  // single part needs another part beside it.
  cmdDelete->setEnabled(isWrap(part) || (IsKind(part, partMuzSingle) && (next != nullptr || prevPart != nullptr)));
}

void TDlgMusTree::ShowPartPanel(TPartMuz* part) {
  const bool context = ContextNoteGroup != nullptr;
  SetText(editTempoStart, part->GetTempoStart().ToText());
  SetText(editTempoEnd, part->GetTempoEnd().ToText());
  // With a context group the panel is about that group: its volume factors can be written, while
  // the values shared by all groups, the tempos and the count, are locked.
  ShowRow(rowTempoStart, !context);
  ShowRow(rowTempoEnd, !context);
  if (context) {
    Gap();
    SetText(editVolFactorInputStart, part->GetInputVolumeFactorStart(ContextNoteGroup).ToText());
    SetText(editVolFactorInputEnd, part->GetInputVolumeFactorEnd(ContextNoteGroup).ToText());
    SetText(editVolFactorOutputStart, part->GetOutputVolumeFactorStart(ContextNoteGroup).ToText());
    SetText(editVolFactorOutputEnd, part->GetOutputVolumeFactorEnd(ContextNoteGroup).ToText());
    for (PanelRow row : {rowVolInputStart, rowVolInputEnd, rowVolOutputStart, rowVolOutputEnd}) ShowRow(row, true);
  }
  if (IsKind(part, partMuzLoop)) {
    SetText(editCount, static_cast<TLoopPartMuz*>(part)->GetCount().ToText());
    ShowRow(rowCount, !context);
  }
  const TPartMuz* parent = part->GetParent();
  const bool ancestors = parent == nullptr || parent->IsEnabledPlayDraw();
  Qt::CheckState state = Qt::Unchecked;
  // The box joins the part's own flag with those above it. Flag off gives unchecked, flag on under
  // enabled ancestors gives checked, and flag on under a disabled ancestor gives grayed. Only a
  // checked part can be played, generated or exported.
  if (part->GetEnablePlayAndDraw()) state = ancestors ? Qt::Checked : Qt::PartiallyChecked;
  chkPlayDraw->setEnabled(true);
  chkPlayDraw->setCheckState(state);
  SetPlayButtons(state == Qt::Checked);
}

void TDlgMusTree::ShowResultPanel(const TTreeDataResult* result) {
  const auto seconds = [](double t) { return unitValue(GHDTime, t, EHS).ToText(); };
  const auto percent = [](double f) { return unitValue(GHDFactor, f, EHPerc).ToText(); };
  SetText(editTimeStart, seconds(result->GetTimeStart()));
  SetText(editTimeEnd, seconds(result->GetTimeEnd()));
  SetText(editTimeLength, seconds(result->GetTimeEnd() - result->GetTimeStart()));
  for (PanelRow row : {rowTimeStart, rowTimeEnd, rowTimeLength}) ShowRow(row, false);
  Gap();
  // Also tells the tempo lambda below whether the node spans any notes; at 0 both tempo fields
  // stay empty.
  const double length = result->GetPositionEnd() - result->GetPositionStart();
  SetText(editPositionStart, unitValue(GHDFactor, result->GetPositionStart(), EHNone).ToText());
  SetText(editPositionEnd, unitValue(GHDFactor, result->GetPositionEnd(), EHNone).ToText());
  SetText(editPositionLength, unitValue(GHDFactor, length, EHNone).ToText());
  for (PanelRow row : {rowPositionStart, rowPositionEnd, rowPositionLength}) ShowRow(row, false);
  Gap();
  SetText(editPitch, std::to_string(result->GetPitchOffset()));
  ShowRow(rowPitch, false);
  ShowRow(rowOctave, false);
  Gap();
  // A node that spans no notes has no tempo to show.
  const auto tempo = [&](double t, QLineEdit* time, QLineEdit* frequency) {
    SetText(time, length != 0.0 ? seconds(t) : std::string());
    // The second field shows the same tempo as a frequency: a time of 0.5 gives 1 / 0.5 = 2. A
    // time of 0 leaves it empty and so avoids the division by zero.
    SetText(frequency, length != 0.0 && t != 0.0 ? unitValue(GHDFrequency, 1.0 / t, EHHZ).ToText() : std::string());
  };
  tempo(result->GetTempoStart(), editTempoStart2, editTempoStart2Extra);
  tempo(result->GetTempoEnd(), editTempoEnd2, editTempoEnd2Extra);
  ShowRow(rowResultTempoStart, false);
  ShowRow(rowResultTempoEnd, false);
  Gap();
  if (ContextNoteGroup) {
    SetText(editVolFactorInputStart, percent(result->GetInputVolumeFactorStart(ContextNoteGroup)));
    SetText(editVolFactorInputEnd, percent(result->GetInputVolumeFactorEnd(ContextNoteGroup)));
    SetText(editVolFactorOutputStart, percent(result->GetOutputVolumeFactorStart(ContextNoteGroup)));
    SetText(editVolFactorOutputEnd, percent(result->GetOutputVolumeFactorEnd(ContextNoteGroup)));
    for (PanelRow row : {rowVolInputStart, rowVolInputEnd, rowVolOutputStart, rowVolOutputEnd}) ShowRow(row, false);
    Gap();
    cboPlayerSet->setEditText(QString::fromLatin1(result->GetPlayerSetName(ContextNoteGroup).c_str()));
    cboPlayer->setEditText(QString::fromLatin1(result->GetPlayerName(ContextNoteGroup).c_str()));
    ShowRow(rowPlayerSet, false);
    ShowRow(rowPlayer, false);
    // ShowRow enables a combo box even when asked for a read-only row, so the two boxes are
    // disabled after their rows are shown.
    cboPlayerSet->setEnabled(false);
    cboPlayer->setEnabled(false);
    Gap();
  }
  if (result->HasTurnLabel()) {
    SetText(editTurnItem, result->GetTurnLabel());
    ShowRow(rowTurnItem, false);
  }
  // A result node without a part behind it, or with one that is disabled itself or by an ancestor,
  // cannot be played.
  const TPartMuz* part = result->GetPart();
  SetPlayButtons(part != nullptr && part->IsEnabledPlayDraw());
}

void TDlgMusTree::ShowTurnItemPanel(QTreeWidgetItem* node) {
  TCountSelectPartItem* turn = AsTurnItem(ItemOf(node));
  const bool context = ContextNoteGroup != nullptr;
  SetText(editCount, turn->GetCount().ToText());
  SetText(editPitch, turn->GetPitch().ToText());
  SetText(editTempoFactor, turn->GetTempo().ToText());
  ShowRow(rowCount, !context);
  ShowRow(rowPitch, !context);
  ShowRow(rowOctave, false);
  ShowRow(rowTempo, !context);
  Gap();
  // Without a context group the item's count, pitch and tempo can be written and the panel ends
  // here. With one they are locked, and the group's volume factors and player follow.
  if (!context) return;
  SetText(editVolFactorInput, turn->GetInputVolumeFactor(ContextNoteGroup).ToText());
  SetText(editVolFactorOutput, turn->GetOutputVolumeFactor(ContextNoteGroup).ToText());
  ShowRow(rowVolInput, true);
  ShowRow(rowVolOutput, true);
  Gap();
  ShowRow(rowAssignPlayer, true);
  ShowRow(rowPlayerSet, true);
  ShowRow(rowPlayer, true);
  // Comes after the rows, because showing them enables the player boxes and this call sets them by
  // whether a player is assigned.
  DisplayTurnItemPlayer();
}

void TDlgMusTree::DisplayTurnItemPlayer() {
  TCountSelectPartItem* turn = AsTurnItem(ItemOf(SelectedNode));
  if (!turn || !ContextNoteGroup) return;
  ++UpdateCount;
  std::string playerSet;
  std::string player;
  const bool assigned = turn->GetPlayer(ContextNoteGroup, playerSet, player);
  // Without an assignment the boxes show the note group's own player, disabled, so the user sees
  // which one applies.
  if (!assigned) {
    playerSet = ContextNoteGroup->GetPlayerSet();
    player = ContextNoteGroup->GetPlayer();
  }
  chkAssignPlayer->setChecked(assigned);
  cboPlayerSet->setEnabled(assigned);
  cboPlayer->setEnabled(assigned);
  // The names as typed: a box showing them already keeps its caret.
  ShowEditText(cboPlayerSet, playerSet);
  // The list is refilled between the two texts, since it depends on the set just shown and the
  // player's name must be the last thing written into its box.
  RefillPlayers();
  ShowEditText(cboPlayer, player);
  --UpdateCount;
}

void TDlgMusTree::ShowOctave() {
  // The octave follows each key, of a pitch the field would take; the text
  // itself is judged when the field is left (a "-" begins a pitch).
  std::string text;
  unitValue pitch;
  std::string error;
  if (!LookUpText(editPitch->text(), text) || !ReadTurnPitch(text, "Pitch", pitch, error)) {
    editOctave->clear();
    return;
  }
  // The division of whole numbers cuts toward zero: pitch 26 gives octave 2, and -14 gives -1.
  SetText(editOctave, std::to_string(static_cast<long long>(pitch.GetValue()) / 12));
}

// ---- recording and committing edits ----

bool TDlgMusTree::IsPanelEdit(const QLineEdit* edit) const {
  return edit->parentWidget() == panelRows;
}

void TDlgMusTree::editChange(QLineEdit* edit) {
  if (UpdateCount > 0) return;
  EditedControl = edit;
  // Ties the text to the node it is typed for, so that EditStore and CommitEdit can still find its
  // item after the current node has moved on.
  if (IsPanelEdit(edit)) SelectedNode = tvMusParts->currentItem();
}

// The mark set by tvMusPartsChange holds for one exit only: it is read and cleared in the same
// step, and the text stays refused without a second message. Any later exit stores as usual.
bool TDlgMusTree::editExit(QLineEdit* edit) {
  // The edit refused as the tree was clicked: its leaving asks nothing again.
  if (std::exchange(SkipNextExit, false)) return false;
  return FollowIfStored(EditStore(edit)());
}

// Builds the store that may be tried again much later. It holds the item and not the node, because
// a rebuild replaces the nodes. A setting has no item, so it is stored whatever node is selected.
TStoreTypedText TDlgMusTree::EditStore(QLineEdit* edit) {
  // A panel's text belongs to the item it was typed for.
  TMusTreeItem* item = IsPanelEdit(edit) ? ItemOf(SelectedNode) : nullptr;
  return [this, edit, item] { return CommitEdit(edit, item); };
}

// The switch to the waiting document runs from a timer, after the present event, so the controls
// are not refilled in the middle of the store that led here.
bool TDlgMusTree::FollowIfStored(bool stored) {
  // A document that became active meanwhile is shown once nothing is refused.
  if (stored && followLater) QTimer::singleShot(0, this, [this] { FollowActiveDocument(); });
  return stored;
}

bool TDlgMusTree::StoreEdit(QLineEdit* edit) { return FollowIfStored(StoreTypedText(edit, EditStore(edit))); }

bool TDlgMusTree::CommitEdit(QLineEdit* edit, TMusTreeItem* item) {
  // A commit can open a message box, which takes the focus from the field and may set off its exit
  // again. The second call ends here and counts as not stored.
  if (committing) return false;
  if (item != nullptr && ItemOf(SelectedNode) != item) {
    QTreeWidgetItem* node = NodeOfItem(item);
    // The item has gone, and with it the place of the text.
    if (node == nullptr) return true;
    // Selecting the node fills the panel with the stored values and would overwrite the typed
    // text. So the text is kept and put back, with UpdateCount raised so that neither step counts
    // as typing.
    const QString typed = edit->text();
    ++UpdateCount;
    tvMusParts->setCurrentItem(node);
    edit->setText(typed);
    --UpdateCount;
  }
  EditedControl = edit;
  // CommitRecordedEdit returns nothing and reports a refusal through this member, so it has to be
  // cleared before each run.
  EditRefused = false;
  committing = true;
  CommitRecordedEdit();
  committing = false;
  if (EditRefused) {
    // Remembers where the refused text belongs; tvMusPartsChange brings the selection back to this
    // node.
    RefusedNode = SelectedNode;
    return false;
  }
  if (EditedControl == edit) EditedControl = nullptr;
  return true;
}

bool TDlgMusTree::CommitPending() {
  // The text typed since the last store, then every text refused before (a
  // text refused while the event now at work was handled shows no box again).
  if (EditedControl && !HoldsRefusedText(EditedControl) && !StoreEdit(EditedControl)) return false;
  return SettleRefusedTexts(this);
}

// Sends the recorded edit either to the document's settings or to the item of the selected node,
// and turns a failed store into EditRefused.
void TDlgMusTree::CommitRecordedEdit() {
  QLineEdit* edit = EditedControl;
  if (!edit) return;
  if (!IsPanelEdit(edit)) {
    if (!CommitSetting(edit)) EditRefused = true;
    return;
  }
  // A panel text without a selected node has nowhere to go. It is given up together with all marks
  // of the edit, so that it cannot block later actions.
  if (!SelectedNode) {
    EditRefused = false;
    EditedControl = nullptr;
    SkipNextExit = false;
    RefusedNode = nullptr;
    return;
  }
  if (!CommitPanelEdit(edit, ItemOf(SelectedNode))) EditRefused = true;
}

// Returns false only for a refused text, which keeps the edit open. True also covers the cases in
// which nothing is stored: no document or item, a running job, or a field that does not belong to
// this kind of item.
bool TDlgMusTree::CommitPanelEdit(QLineEdit* edit, TMusTreeItem* item) {
  if (!UnitMuz || !item) return true;
  if (Busy()) {
    // The worker reads the tree: the text goes back to what the model holds.
    EditedControl = nullptr;
    ShowNode(SelectedNode);
    return true;
  }
  // A character no document holds is refused before the field's own reader.
  const auto* row = std::find_if(std::begin(rows), std::end(rows),
                                 [edit](const TPanelRow& r) { return r.Field == edit && r.Label != nullptr; });
  std::string text;
  if (!TakeDocumentText(edit->text(), row != std::end(rows) ? TextShown(row->Label->text()) : "Value", text))
    return false;
  bool ok = true;
  TPartMuz* part = AsPart(item);
  TCountSelectPartItem* turn = AsTurnItem(item);
  // The value comes in as a copy of the one in the model, and the text is read into that copy. The
  // model changes only through apply, after the text has been accepted.
  auto read = [&](unitValue value, const char* field, auto apply) {
    value.FromTextWithMessage(ok, text, field);
    if (ok) apply(value);
  };
  // A part's volume factors of the context note group.
  const struct {
    QLineEdit* edit;
    const char* field;
    unitValue (TPartMuz::*get)(const TNoteGroup*) const;
    void (TPartMuz::*set)(TNoteGroup*, const unitValue&);
  } partFactors[] = {
      {editVolFactorInputStart, "Input Volume Factor Start", &TPartMuz::GetInputVolumeFactorStart,
       &TPartMuz::SetInputVolumeFactorStart},
      {editVolFactorInputEnd, "Input Volume Factor End", &TPartMuz::GetInputVolumeFactorEnd,
       &TPartMuz::SetInputVolumeFactorEnd},
      {editVolFactorOutputStart, "Output Volume Factor Start", &TPartMuz::GetOutputVolumeFactorStart,
       &TPartMuz::SetOutputVolumeFactorStart},
      {editVolFactorOutputEnd, "Output Volume Factor End", &TPartMuz::GetOutputVolumeFactorEnd,
       &TPartMuz::SetOutputVolumeFactorEnd}};
  // The four volume factors of a part differ only in field, name and accessors, so one loop serves
  // them all. It passes over everything else, and the chain of tests below takes the remaining
  // fields.
  for (const auto& f : partFactors) {
    if (edit != f.edit || !part || !ContextNoteGroup) continue;
    read((part->*f.get)(ContextNoteGroup), f.field, [&](const unitValue& v) { (part->*f.set)(ContextNoteGroup, v); });
    if (!ok) return false;
    UnitMuz->Redraw();
    UnitMuz->SetChanged();
    return true;
  }
  // The values a music file holds to rules of its own are read by them.
  std::string error;
  // Returns false so that a caller can show the message and refuse in one statement.
  const auto refuse = [&error] {
    TGuiAlg().InputError(error);
    return false;
  };
  // The count field serves turn items and repeats alike, so the kind of the item decides which
  // rules apply.
  if (edit == editCount && turn) {
    // Kept as a copy, because the new count is set before it is checked and may have to be taken
    // back.
    const unitValue old = turn->GetCount();
    unitValue value;
    if (!ReadTurnCount(text, "Count", value, error)) return refuse();
    const int newCount = static_cast<int>(value.GetValue());
    if (newCount == static_cast<int>(old.GetValue())) return true;
    turn->SetCount(value);
    // The new count is already set, so the item counts itself and only more than 1 means a clash.
    // With counts 1, 2, 3, changing 3 to 2 finds two items and is undone, while changing 3 to 4
    // finds one and stays.
    if (static_cast<TSelectPartMuz*>(turn->GetOwner())->CountTurnsWithCount(newCount) > 1) {
      ShowSinkMessage("In Count: " + std::to_string(newCount) + " already exist", "Input Error",
                      TMessageIcon::information);
      turn->SetCount(old);
      return false;
    }
  } else if (edit == editCount && IsKind(part, partMuzLoop)) {
    auto* loop = static_cast<TLoopPartMuz*>(part);
    unitValue value;
    if (!ReadRepeatCountFor(*loop, text, "Count", value, error)) return refuse();
    loop->SetCount(value);
  } else if (edit == editPitch && turn) {
    unitValue value;
    if (!ReadTurnPitch(text, "Pitch", value, error)) return refuse();
    turn->SetPitch(value);
  } else if (edit == editTempoFactor && turn) {
    read(turn->GetTempo(), "Tempo", [&](const unitValue& v) { turn->SetTempo(v); });
  } else if (edit == editTempoStart && part) {
    read(part->GetTempoStart(), "Tempo Start", [&](const unitValue& v) { part->SetTempoStart(v); });
  } else if (edit == editTempoEnd && part) {
    read(part->GetTempoEnd(), "Tempo End", [&](const unitValue& v) { part->SetTempoEnd(v); });
  } else if (edit == editVolFactorInput && turn && ContextNoteGroup) {
    read(turn->GetInputVolumeFactor(ContextNoteGroup), "Input Volume Factor",
         [&](const unitValue& v) { turn->SetInputVolumeFactor(ContextNoteGroup, v); });
  } else if (edit == editVolFactorOutput && turn && ContextNoteGroup) {
    read(turn->GetOutputVolumeFactor(ContextNoteGroup), "Output Volume Factor",
         [&](const unitValue& v) { turn->SetOutputVolumeFactor(ContextNoteGroup, v); });
  } else {
    // The field has no meaning for this item, for example a volume factor without a context group.
    // Nothing was stored, so the document is not marked changed.
    return true;
  }
  if (!ok) return false;
  UnitMuz->Redraw();
  UnitMuz->SetChanged();
  return true;
}

// Stores the basic tempo or one of the four margins. During a job the typed text is replaced by
// the stored value and counts as settled, so it does not hold up what the user does next.
bool TDlgMusTree::CommitSetting(QLineEdit* edit) {
  if (!MuzData || !UnitMuz) return true;
  if (Busy()) {
    EditedControl = nullptr;
    RebuildSettings();
    return true;
  }
  bool ok = true;
  if (edit == editTempoTime) {
    unitValue tempo = MuzData->GetTempo();
    ReadTypedValue(ok, tempo, edit, "Basic Tempo");
    if (ok) MuzData->SetTempo(tempo);
  } else {
    const QLineEdit* margins[] = {editTimeMarginBeforeNotes, editTimeMarginAfterNotes, editTimeMarginBeforeResult,
                                  editTimeMarginAfterResult};
    const char* fields[] = {"Time Margin Before Notes", "Time Margin After Notes", "Time Margin Before Result",
                            "Time Margin After Result"};
    const unitValue* values[] = {&MuzData->GetMarginBefore(), &MuzData->GetMarginAfter(),
                                 &MuzData->GetMarginBeforeResult(), &MuzData->GetMarginAfterResult()};
    // The position in the list is also the number handed to SetMargin, so the three arrays must
    // keep one order: the margin before the result is 2. An unknown field gives 4 and is passed
    // over.
    const int which = static_cast<int>(std::find(std::begin(margins), std::end(margins), edit) - std::begin(margins));
    if (which >= 4) return true;
    // A copy is read into, so a refused text leaves the document's margin as it was.
    unitValue margin = *values[which];
    ReadTypedValue(ok, margin, edit, fields[which]);
    if (ok) MuzData->SetMargin(which, margin);
  }
  if (!ok) return false;
  EditedControl = nullptr;
  UnitMuz->Redraw();
  UnitMuz->SetChanged();
  RefreshAfterEdit();
  return true;
}

void TDlgMusTree::RefreshAfterEdit() {
  if (!UnitMuz) {
    tvMusParts->clear();
    return;
  }
  // Only the result tab shows values worked out from the settings. The structure tree stays, and
  // with it the user's selection.
  if (tcMusic->currentIndex() != 1) return;
  // Found before the rebuild, while the node still exists. If the new tree has fewer nodes than
  // this place, NodeAtAbsoluteIndex gives null and no node is current.
  const int index = AbsoluteIndexOf(tvMusParts->currentItem());
  RebuildTree();
  ++UpdateCount;
  tvMusParts->setCurrentItem(NodeAtAbsoluteIndex(index));
  --UpdateCount;
}

// Counts the nodes from top to bottom, each parent before its children and collapsed ones
// included. For A with children B and C, followed by D, the places are 0, 1, 2 and 3. A null or
// unknown node gives -1.
int TDlgMusTree::AbsoluteIndexOf(QTreeWidgetItem* node) const {
  if (!node) return -1;
  int index = 0;
  for (QTreeWidgetItemIterator it(tvMusParts); *it; ++it, ++index)
    if (*it == node) return index;
  return -1;
}

// The reverse of AbsoluteIndexOf: -1 or a place past the last node gives null, so a missing
// selection passes through both functions unchanged.
QTreeWidgetItem* TDlgMusTree::NodeAtAbsoluteIndex(int index) const {
  if (index < 0) return nullptr;
  int i = 0;
  for (QTreeWidgetItemIterator it(tvMusParts); *it; ++it, ++i)
    if (i == index) return *it;
  return nullptr;
}

// The item is only compared and never read through, so this may be asked about one that has since
// been deleted; the answer is then null.
QTreeWidgetItem* TDlgMusTree::NodeOfItem(const TMusTreeItem* item) const {
  for (QTreeWidgetItemIterator it(tvMusParts); *it; ++it)
    if (ItemOf(*it) == item) return *it;
  return nullptr;
}

// ---- tree events ----

void TDlgMusTree::tvMusPartsChange(QTreeWidgetItem* node) {
  if (UpdateCount == 0 && !committing && (EditedControl || HoldsRefusedTextIn(this))) {
    // Noted before CommitPending, which can clear EditedControl although another text stays
    // refused.
    QLineEdit* edited = EditedControl;
    if (!CommitPending()) {
      if (!edited) edited = EditedControl;
      // Back to the node being edited, its panel keeping the typed text.
      UpdateCount = 1;
      // A text refused earlier may belong to another node than the one last selected, so its own
      // node goes first.
      QTreeWidgetItem* back = RefusedNode ? RefusedNode : SelectedNode;
      {
        // With the tree's signals blocked, going back does not run this handler again, and no
        // ShowNode replaces the typed text with the stored value.
        const QSignalBlocker quiet(tvMusParts);
        tvMusParts->setCurrentItem(back);
      }
      UpdateCount = 0;
      // A click selects its row after the view heard of the change: the
      // node is selected again once the click is over.
      QTimer::singleShot(0, this, [this, index = AbsoluteIndexOf(back)] {
        const QSignalBlocker quiet(tvMusParts);
        // The place is used here and not the node, because the tree may have been rebuilt before
        // this runs.
        tvMusParts->setCurrentItem(NodeAtAbsoluteIndex(index));
      });
      // Where the edit still has the focus its exit is yet to come.
      if (edited) {
        // Set only while the exit is still to come. Without the focus there would be no exit to
        // skip now, and the mark would swallow a later, genuine one.
        SkipNextExit = edited->hasFocus();
        QTimer::singleShot(0, edited, [edited] { edited->setFocus(); });
      }
      return;
    }
  }
  ShowNode(!UnitMuz || FillingStructure ? nullptr : node);
  // Only a choice of the user's reaches the document as its selected item. Selections made by
  // refills, with UpdateCount raised, and those made during a job do not.
  if (UpdateCount <= 0 && UnitMuz && node && !Busy()) {
    UnitMuz->SetSelMusTreeItem(ItemOf(node));
    UnitMuz->SetChanged();
  }
}

// ---- the commands ----

bool TDlgMusTree::StartCommand() {
  // Checks the conditions for a command in order: a document and no refill, then all typed texts
  // stored, then no running job. The selected node is tested last, because storing a text can
  // change it.
  if (!UnitMuz || UpdateCount > 0) return false;
  if (!CommitPending()) return false;
  if (Busy()) {
    // Shows the stored state again, since a command cannot be carried out while a job reads the
    // tree.
    ShowNode(SelectedNode);
    return false;
  }
  return SelectedNode != nullptr;
}

// Called only after a command changed the parts. The nodes from before the command are gone
// afterwards, so a caller must not go on using one.
void TDlgMusTree::FinishCommand() {
  // The command made its item the document's selected one.
  RebuildTree();
  UnitMuz->Redraw();
  UnitMuz->SetChanged();
}

void TDlgMusTree::Expand(bool expand, bool all) {
  QTreeWidgetItem* node = tvMusParts->currentItem();
  if (!node) return;
  if (all) {
    std::vector<QTreeWidgetItem*> stack{node};
    while (!stack.empty()) {
      QTreeWidgetItem* n = stack.back();
      stack.pop_back();
      // The user's expansion runs with UpdateCount at 0, so expandedChanged stores the new state
      // of every repeat and turns part that changes. With all set, the walk takes in the current
      // node and everything below it.
      n->setExpanded(expand);
      for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
    }
  } else {
    node->setExpanded(expand);
  }
}

void TDlgMusTree::chkPlayDrawClick() {
  if (UpdateCount > 0) return;
  TPartMuz* part = GetSelectedPart();
  if (!part || !CommitPending() || Busy()) {
    // The click has already changed the box, so when the change is refused the panel is shown
    // again to put the stored state back.
    ShowNode(SelectedNode);
    return;
  }
  // The box cycles unchecked, grayed, checked; under a disabled ancestor a
  // checked box means nothing, under enabled ones a grayed box neither.
  Qt::CheckState state = chkPlayDraw->checkState();
  const bool ancestors = part->GetParent() == nullptr || part->GetParent()->IsEnabledPlayDraw();
  // Leaves two states to choose from. Under enabled ancestors an unchecked box goes to grayed and
  // is lifted to checked. Under a disabled one unchecked goes to grayed and stays, and the next
  // click would give checked, which becomes unchecked.
  if (ancestors && state == Qt::PartiallyChecked) state = Qt::Checked;
  if (!ancestors && state == Qt::Checked) state = Qt::Unchecked;
  ++UpdateCount;
  chkPlayDraw->setCheckState(state);
  --UpdateCount;
  SetPlayButtons(state == Qt::Checked);
  // Grayed sets the part's own flag as checked does; the difference lies only in the ancestors.
  UnitMuz->SetPartEnabled(part, state != Qt::Unchecked);
}

void TDlgMusTree::RunSound(bool play) {
  // The item is read after SettledForRun, because storing a setting on the result tab rebuilds the
  // tree and replaces its nodes and items.
  if (!UnitMuz || !SelectedNode || !SettledForRun()) return;
  TMusTreeItem* item = ItemOf(SelectedNode);
  TMuzSoundRequest request;
  if (item && item->GetMusTreeItemKind() == musTreeItemResult) request.ResultNode = item;
  else request.Part = AsPart(item);
  // The request names either a result node or a part. A turn item gives neither, and there is
  // nothing to play.
  if (!request.Part && !request.ResultNode) return;
  request.Play = play;
  if (!play) {
    request.WindowKind = "Wave";
    request.WindowSuffix = "of Music Tree " + UnitMuz->GetName();
  }
  // All early returns lie above this line, so the hourglass set here is taken back by
  // RestoreCursor at the end.
  host.SetHourGlass();
  UnitMuz->RunCreateSound(request);
  host.RestoreCursor();
}

void TDlgMusTree::btnPlayClick() { RunSound(true); }
void TDlgMusTree::btnGenClick() { RunSound(false); }

bool TDlgMusTree::SettledForRun() {
  // A run and an export read the players and factories too: a text refused
  // in any window stops them.
  return CommitPending() && SettleRefusedTexts(nullptr);
}

void TDlgMusTree::btnMidiExportClick() {
  if (!UnitMuz || !SelectedNode || !SettledForRun()) return;
  TMusTreeItem* item = ItemOf(SelectedNode);
  const bool result = item && item->GetMusTreeItemKind() == musTreeItemResult;
  host.SetHourGlass();
  // One of the two last arguments is null: a result node is passed as such, any other item as its
  // part. For a turn item both would be null, but ShowNode leaves the Midi button off there.
  host.ExportMidi(UnitMuz, result ? nullptr : AsPart(item), result ? item : nullptr);
  host.RestoreCursor();
}

// ---- turn-item players ----

void TDlgMusTree::chkAssignPlayerClick() {
  TCountSelectPartItem* turn = AsTurnItem(ItemOf(SelectedNode));
  if (UpdateCount > 0 || !turn || !ContextNoteGroup || Busy()) return;
  ++UpdateCount;
  // A new assignment starts with the note group's own set and player, the names the boxes were
  // showing, so checking the box changes no name by itself. Unchecking it removes the assignment.
  if (chkAssignPlayer->isChecked())
    turn->SetPlayer(ContextNoteGroup, ContextNoteGroup->GetPlayerSet(), ContextNoteGroup->GetPlayer());
  else
    turn->RemovePlayer(ContextNoteGroup);
  --UpdateCount;
  // The boxes show the assignment now: a name refused before goes.
  for (QComboBox* box : {cboPlayerSet, cboPlayer}) ReleaseRefusedText(box->lineEdit());
  DisplayTurnItemPlayer();
  HoldUnkeptTurnNames();
  UnitMuz->SetChanged();
}

// Looks at the names the turn item has now and holds each one that ReadTurnPlayerName does not
// accept, until the user mends it. Without an assignment there is nothing to hold.
void TDlgMusTree::HoldUnkeptTurnNames() {
  TCountSelectPartItem* turn = AsTurnItem(ItemOf(SelectedNode));
  std::string playerSet, player;
  if (!turn || !ContextNoteGroup || !turn->GetPlayer(ContextNoteGroup, playerSet, player)) return;
  const struct {
    QComboBox* box;
    const std::string& name;
  } names[] = {{cboPlayerSet, playerSet}, {cboPlayer, player}};
  for (const auto& n : names) {
    // A box held already asks by itself.
    if (HoldsRefusedText(n.box->lineEdit())) continue;
    std::string kept, error;
    if (ReadTurnPlayerName(n.box == cboPlayerSet ? "PlayerSet" : "Player", n.name, "", kept, error)) continue;
    // The box is captured by value, since the store may be tried long after this loop has ended.
    HoldUntilStored(n.box, [this, box = n.box] { return StoreTurnPlayerName(box); });
  }
}

// True means that nothing holds the box any longer: the name was stored, was unchanged, or the
// item shown now assigns no player. False keeps the text refused.
bool TDlgMusTree::StoreTurnPlayerName(QComboBox* box) {
  // Tried again: the turn item shown now takes it, when it assigns a player.
  TCountSelectPartItem* turn = AsTurnItem(ItemOf(SelectedNode));
  std::string playerSet, player;
  if (!turn || !ContextNoteGroup || Busy() || !turn->GetPlayer(ContextNoteGroup, playerSet, player)) return true;
  const bool ofSet = box == cboPlayerSet;
  const char* field = ofSet ? "Name Player Set" : "Name Player";
  std::string typed, name, error;
  if (!TakeDocumentText(box->currentText(), field, typed)) return false;
  if (!ReadTurnPlayerName(ofSet ? "PlayerSet" : "Player", typed, field, name, error)) {
    TGuiAlg().InputError(error);
    return false;
  }
  // Refers to whichever of the two names the box stands for. SetPlayer takes both together, so the
  // other one goes back as it was read.
  std::string& stored = ofSet ? playerSet : player;
  if (name == stored) return true;
  stored = name;
  turn->SetPlayer(ContextNoteGroup, playerSet, player);
  UnitMuz->SetChanged();
  return true;
}

void TDlgMusTree::cboPlayerSetChange() {
  TCountSelectPartItem* turn = AsTurnItem(ItemOf(SelectedNode));
  if (UpdateCount > 0 || !turn || !ContextNoteGroup || Busy()) {
    // Even when nothing is stored, as in a refill, the list of players has to match the set now
    // shown.
    RefillPlayers();
    return;
  }
  // The set typed goes to the assignment as it changes; a name a document
  // cannot hold is not taken and stays as typed, refused.
  StoreTypedChange(cboPlayerSet, "Name Player Set", [this](const std::string& set) {
    // Tried again: the turn item shown now takes it.
    TCountSelectPartItem* shown = AsTurnItem(ItemOf(SelectedNode));
    if (!shown || !ContextNoteGroup || Busy()) return true;
    ++UpdateCount;
    // A player belongs to its set, so a new set starts with no player. The box is cleared with
    // UpdateCount raised, or cboPlayerChange would take the empty text as typed.
    shown->SetPlayer(ContextNoteGroup, set, "");
    cboPlayer->clear();
    --UpdateCount;
    UnitMuz->SetChanged();
    DisplayTurnItemPlayer();
    return true;
  });
  HoldUnkeptTurnNames();
}

void TDlgMusTree::cboPlayerChange() {
  TCountSelectPartItem* turn = AsTurnItem(ItemOf(SelectedNode));
  if (UpdateCount > 0 || !turn || !ContextNoteGroup || Busy()) return;
  StoreTypedChange(cboPlayer, "Name Player", [this](const std::string& player) {
    TCountSelectPartItem* shown = AsTurnItem(ItemOf(SelectedNode));
    if (!shown || !ContextNoteGroup || Busy()) return true;
    std::string playerSet;
    std::string old;
    // Fetches the set only to hand it back unchanged; the old player's name is not used.
    shown->GetPlayer(ContextNoteGroup, playerSet, old);
    shown->SetPlayer(ContextNoteGroup, playerSet, player);
    UnitMuz->SetChanged();
    return true;
  });
  HoldUnkeptTurnNames();
}

// ---- the form ----

void TDlgMusTree::PlaceBesideMainWindow() {
  const QRect main = host.MainWindowRect();
  // The corner is worked out from position and size because QRect::right() and bottom() lie one
  // less. A main window at 0, 0 of 1000 by 700 gives the point 1000, 700.
  PlaceAtCornerOf(this, main.x() + main.width(), main.y() + main.height());
}

void TDlgMusTree::FormShow() {
  ++UpdateCount;
  // Done with UpdateCount raised, so that emptying the pitch is not recorded as an edit.
  editPitch->clear();
  --UpdateCount;
  PlaceBesideMainWindow();
}

void TDlgMusTree::resizeEvent(QResizeEvent* event) {
  // The tree and the panel take what the width and height give.
  const int w = width();
  const int h = height();
  // The 124 are the settings with 100 and the status bar with 24. At 640 by 560 the bottom is 436,
  // the tree 300 by 330 and the panel at 320, as BuildControls set them. At 240 by 200 the lower
  // limits hold: bottom 140, tree 120 by 40, panel 100 high.
  const int bottom = std::max(140, h - 124);
  const int treeWidth = std::max(120, w - 340);
  for (QWidget* bar : {static_cast<QWidget*>(MainMenuMuzTree), static_cast<QWidget*>(ToolBar1),
                       static_cast<QWidget*>(ToolBar2)})
    bar->resize(w, bar->height());
  tcMusic->resize(treeWidth, tcMusic->height());
  tvMusParts->setGeometry(8, 102, treeWidth, std::max(40, bottom - 106));
  const int right = 8 + treeWidth + 12;
  lblContextNoteGroup->move(right, 80);
  cboContextNoteGroup->move(right + 100, 80);
  grpMusParts->setGeometry(right, 108, 312, std::max(100, bottom - 112));
  settingsArea->setGeometry(0, bottom, w, 100);
  StatusBar->setGeometry(0, h - 24, w, 24);
  QDialog::resizeEvent(event);
}

void TDlgMusTree::showEvent(QShowEvent* event) {
  // Placed by FormShow, not centred as the modal dialogs are.
  QDialog::showEvent(event);
}

void TDlgMusTree::reject() {
  // Closing (the close box, Close, Return reaching Close, Escape, the main
  // window's command) hides the window and unchecks its command.
  TDialogForm::reject();
  // When a refused text has kept the window open it is still visible here, and its command in the
  // main window stays checked.
  if (!isVisible()) host.UncheckPartsAction();
}

bool TDlgMusTree::FormClose(int) {
  // What is typed in the window goes into the document first; a refused
  // text keeps the window open, to be mended.
  return SettleEditsOf(this);
}

bool TDlgMusTree::eventFilter(QObject* watched, QEvent* event) {
  // The press itself is stopped, because currentChanged comes only after the tab has switched.
  // Returning true uses up the event, so the tab bar never sees the click.
  if (watched == tcMusic && event->type() == QEvent::MouseButtonPress) {
    // A refused edit keeps the tab.
    if (!CommitPending()) return true;
  }
  return QDialog::eventFilter(watched, event);
}
