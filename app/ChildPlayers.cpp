// The players window: its controls, what it shows, and what it forwards to the players document.
#include "app/ChildPlayers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "jobs/RuntimeState.h"
#include "music/ui/MidiNameCombos.h"
#include "foundation/guialg.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TextWidths.h"
#include "widgets/TypedTexts.h"

namespace {

// Used for the maximum width and for sizeHint, so the width the window asks for is also the widest
// it can get.
constexpr int playersWidth = 620;

// The index is the player kind. KindChosen stores the clicked tab's index as the kind, and
// ShowOnePlayer uses the kind as page index, so this order, the order of the pages in
// BuildControls and the kind values must stay the same.
const char* const pageCaptions[8] = {"Factory",          "Midi",           "Reference",        "Simple One Sampler",
                                     "Resonant Sampler", "Repeat Wave Form", "Roll Out Sampler", "Roll Out Wave Form"};

// The name a box shows, to look up by: a text no document holds names nothing.
std::string TextOf(const QWidget* control) {
  // The result of LookUpText is not looked at; the text starts empty, and FillPlayerCombo takes an
  // empty name as no set at all.
  std::string text;
  LookUpText(TypedText(control), text);
  return text;
}
QString IntegerText(int n) { return QString::number(n); }

// The General MIDI groups, and the eight instruments of a group.
void FillMidiGroups(QComboBox* combo) { FillMidiGroupCombo(combo); }
void FillMidiInstruments(QComboBox* combo, int group) { FillMidiInstrumentCombo(combo, group); }

// The form in a window too low or too narrow for it (a main window too
// small, a size a project stored): it scrolls, and asks for its whole height
// where there is room (a scroll area asks for a few lines).
class TFormScroll : public QScrollArea {
 public:
  explicit TFormScroll(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
  }
  QSize sizeHint() const override {
    // The larger value counts in each direction: a form whose layout asks for 450 pixels of height
    // but whose minimum is 492 gives 492. Before a form is set, the scroll area's own hint is
    // used.
    return widget() != nullptr ? widget()->sizeHint().expandedTo(widget()->minimumSize()) : QScrollArea::sizeHint();
  }
};

// For the Count and Cursor boxes, which only display. Without the focus policy the Tab key would
// still stop at them. The edit is returned so that it can be made and placed in one expression.
QLineEdit* ReadOnly(QLineEdit* edit) {
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

}  // namespace

TMDIChildDlgPlayers::~TMDIChildDlgPlayers() {
  // Its boxes store into it no more.
  ForgetTypedTextsIn(this);
}

TMDIChildDlgPlayers::TMDIChildDlgPlayers(TMainForm& mainForm) : TMDIChildDocument(&mainForm) {
  setWindowTitle("Music Players");
  // 620 pixels wide where there is room; narrower, the form scrolls.
  setMaximumWidth(playersWidth);
  setMaximumHeight(565);
  // BuildControls comes first, because the two calls after it use the control pointers it assigns.
  // The group list is filled once here; the instrument list depends on the group and is filled
  // whenever a group is shown or chosen.
  BuildControls();
  FillMidiGroups(cboMidiProgramGroup);
  ConnectControls();
}

void TMDIChildDlgPlayers::SetUnit(TUnitPlayers* document) {
  // UnitPlayers is the typed pointer to the same document the base keeps and deletes, so the two
  // are set together. No control is filled here; that is left to Refresh.
  UnitPlayers = document;
  SetDocument(document);
  if (document != nullptr) document->SetPlayersWindow(this);
}

// ---- the controls ----------------------------------------------------------------------------

void TMDIChildDlgPlayers::BuildControls() {
  // The window's own margin stays its background, where a click activates it.
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new TFormScroll(this);
  outer->addWidget(scroll);
  auto* form = new QWidget(scroll);
  // The window shows at least 510 pixels of height where there is room.
  form->setMinimumHeight(510 - outer->contentsMargins().top() - outer->contentsMargins().bottom());
  scroll->setWidget(form);
  auto* top = new QVBoxLayout(form);
  top->setContentsMargins(0, 0, 0, 0);
  grpPlay = new QGroupBox("Player", form);
  top->addWidget(grpPlay);
  auto* playLayout = new QVBoxLayout(grpPlay);

  grpSub = new QGroupBox("Player Part", grpPlay);
  playLayout->addWidget(grpSub);
  auto* subLayout = new QVBoxLayout(grpSub);

  // The page tabs: checkable buttons over the pages; the page index is the kind.
  auto* tabs = new QGridLayout;
  // The group keeps one tab checked when the user clicks. Its button ids are the kinds, which
  // idClicked hands to KindChosen.
  pcPlayTabs = new QButtonGroup(this);
  pcPlayTabs->setExclusive(true);
  for (int kind = 0; kind < 8; ++kind) {
    auto* tab = new QPushButton(pageCaptions[kind], grpSub);
    tab->setCheckable(true);
    tab->setObjectName(QString("tab%1").arg(kind));
    pcPlayTabs->addButton(tab, kind);
    // Four tabs to a line: kind 6 goes to row 1, column 2.
    tabs->addWidget(tab, kind / 4, kind % 4);
  }
  subLayout->addLayout(tabs);
  pcPlay = new QStackedWidget(grpSub);
  subLayout->addWidget(pcPlay);

  // Each call adds the next page to the stack, so the order of the calls below gives the page
  // indexes and has to follow pageCaptions.
  auto page = [this]() {
    auto* widget = new QWidget(pcPlay);
    auto* grid = new QGridLayout(widget);
    pcPlay->addWidget(widget);
    return grid;
  };
  // Adds a caption and its box below what the grid holds. An empty QGridLayout already counts one
  // row, so the first pair lands in row 1 and the second in row 2. The label and the box get their
  // parent from the layout.
  auto row = [](QGridLayout* grid, const char* caption, QWidget* control) {
    const int r = grid->rowCount();
    grid->addWidget(new QLabel(caption), r, 0);
    grid->addWidget(control, r, 1);
  };
  auto editable = []() {
    auto* combo = new QComboBox;
    combo->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list, which is meant to hold
    // just the names the fill methods put there.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
  };
  QGridLayout* g = page();  // Factory
  row(g, "Name Factory", cboFactory = editable());
  row(g, "Input Volume Factor", editPlayFactInputVolumeFactor = new QLineEdit);
  g = page();  // Midi
  row(g, "Midi Program Number", editMidiProgramNumber = new QLineEdit);
  row(g, "Group Midi Instruments", cboMidiProgramGroup = new QComboBox);
  row(g, "Midi Instrument", cboMidiProgram = new QComboBox);
  g = page();  // Reference
  row(g, "Name Player Set", cboPlayerSet = editable());
  row(g, "Name Player", cboPlayer = editable());
  row(g, "Input Volume Factor", editPlayRefInputVolumeFactor = new QLineEdit);
  g = page();
  row(g, "Sample Wave", cboPlaySOSSampleWave = editable());
  row(g, "Basic Frequency", editPlaySOSBasicFreq = new QLineEdit);
  g = page();
  row(g, "Sample Wave", cboPlayRSSampleWave = editable());
  row(g, "Resonant Factor", editPlayRSResonantFactor = new QLineEdit);
  g = page();
  row(g, "Sample Wave", cboPlayRWFSampleWave = editable());
  g = page();
  row(g, "Sample Wave", cboPlayROSSampleWave = editable());
  row(g, "Basic Frequency", editPlayROSBasicFreq = new QLineEdit);
  g = page();
  row(g, "Sample Wave", cboPlayROWFSampleWave = editable());
  // Every page's rows start at its top, their boxes in one column: a page of
  // one row shows its box where the pages of two show their first.
  int captionWidth = 0;
  // The widest caption of all eight pages sets the column: with captions of 70 and 130 pixels,
  // every page reserves 130, so the boxes do not jump sideways when the page changes.
  for (QLabel* caption : pcPlay->findChildren<QLabel*>()) captionWidth = std::max(captionWidth, caption->sizeHint().width());
  for (int i = 0; i < pcPlay->count(); ++i) {
    // The cast holds because the page lambda above gives each page a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(pcPlay->widget(i)->layout());
    grid->setColumnMinimumWidth(0, captionWidth);
    grid->setColumnStretch(1, 1);
    // The stretch goes to the row after the last one used, which is empty and takes up the spare
    // height. A page with two pairs counts 3 rows, so row 3 gets it.
    grid->setRowStretch(grid->rowCount(), 1);
  }

  // The common settings and the balance box.
  auto* common = new QGridLayout;
  // These settings lie outside the pages, since they are shown for every kind. Only the two labels
  // that ShowKindLabels changes later are kept in members.
  common->addWidget(new QLabel("Frequency Factor"), 0, 0);
  common->addWidget(editPlayFreqFactor = new QLineEdit, 0, 1);
  common->addWidget(lblPlayFreqUp = new QLabel("Frequency Add"), 1, 0);
  common->addWidget(editPlayFreqUp = new QLineEdit, 1, 1);
  common->addWidget(lblPlayOutputVolumeFactor = new QLabel("Output Volume Factor"), 2, 0);
  common->addWidget(editPlayOutputVolumeFactor = new QLineEdit, 2, 1);
  common->addWidget(new QLabel("Time Offset"), 3, 0);
  common->addWidget(editPlayTimeOffset = new QLineEdit, 3, 1);
  common->addWidget(chkPlayBalance = new QCheckBox("Balance"), 0, 2);
  common->addWidget(editPlayBalance = new QLineEdit, 0, 3);
  common->addWidget(chkPlayBalTimeDiff = new QCheckBox("Time Difference"), 1, 2, 1, 2);
  rgrPlayBalVolDiff = new QGroupBox("Volume Difference");
  auto* radios = new QHBoxLayout(rgrPlayBalVolDiff);
  rgrPlayBalVolDiffItems = new QButtonGroup(this);
  const char* volDiffs[3] = {"None", "Volume", "Filter"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(volDiffs[i]);
    // The id is the value stored as VolDiff: VolDiffClicked passes it on, and ShowBalance finds
    // the radio button by it.
    rgrPlayBalVolDiffItems->addButton(radio, i);
    radios->addWidget(radio);
  }
  common->addWidget(rgrPlayBalVolDiff, 2, 2, 2, 2);
  subLayout->addLayout(common);

  // Navigation of both lists: drawn buttons that take the focus, so a pending edit commits first.
  auto navigation = [](QWidget* parent, QBoxLayout* into, QPushButton** first, QPushButton** previous,
                       QPushButton** next, QPushButton** last, QLineEdit** count, QLineEdit** cursor,
                       QPushButton** insert, QPushButton** append, QPushButton** remove, QPushButton** movePrev,
                       QPushButton** moveNext) {
    auto* line = new QHBoxLayout;
    auto button = [&](const char* text) {
      auto* b = new QPushButton(text, parent);
      b->setFocusPolicy(Qt::StrongFocus);
      // Up to 60 wide, and as wide as its caption needs at the font in use.
      const int least = ButtonWidthForCaption(b);
      b->setMinimumWidth(least);
      // A caption that needs 25 pixels gives a button between 25 and 60 wide; one that needs 72 is
      // fixed at 72, as the maximum must not fall below the minimum.
      b->setMaximumWidth(std::max(60, least));
      line->addWidget(b);
      return b;
    };
    *first = button("|<");
    *previous = button("<");
    *next = button(">");
    *last = button(">|");
    line->addWidget(new QLabel("Count", parent));
    line->addWidget(*count = ReadOnly(new QLineEdit(parent)));
    line->addWidget(new QLabel("Cursor", parent));
    line->addWidget(*cursor = ReadOnly(new QLineEdit(parent)));
    *insert = button("Insert");
    *append = button("Append");
    *remove = button("Delete");
    *movePrev = button("<<");
    *moveNext = button(">>");
    (*count)->setMaximumWidth(40);
    (*cursor)->setMaximumWidth(40);
    into->addLayout(line);
  };
  // The row is added after the tabs, the pages and the common settings, so it lies below them
  // inside the Player Part box.
  navigation(grpSub, subLayout, &btnSubFirst, &btnSubPrevious, &btnSubNext, &btnSubLast, &editSubCount,
             &editSubCursor, &btnSubInsert, &btnSubAppend, &btnSubDelete, &btnSubMovePrev, &btnSubMoveNext);

  auto* names = new QHBoxLayout;
  names->addWidget(new QLabel("Name Player", grpPlay));
  names->addWidget(editNamePlayer = new QLineEdit(grpPlay));
  names->addWidget(new QLabel("Input Volume", grpPlay));
  names->addWidget(editInputVolume = new QLineEdit(grpPlay));
  playLayout->addLayout(names);

  // This row belongs to the form, not to the Player box. ShowOnePlayer disables that box when
  // there is no current one-player, and the buttons here must stay usable to walk to another
  // player.
  navigation(form, top, &btnPlayFirst, &btnPlayPrevious, &btnPlayNext, &btnPlayLast, &editPlayCount,
             &editPlayCursor, &btnPlayInsert, &btnPlayAppend, &btnPlayDelete, &btnPlayMovePrev, &btnPlayMoveNext);
}

void TMDIChildDlgPlayers::AddCommit(QWidget* control, std::function<bool()> commit) {
  // CommitText finds the commit by its control, so a box has to be registered here before leaving
  // it can store anything.
  commits.emplace_back(control, std::move(commit));
  // What is typed or chosen is stored as the box is left; what the window
  // shows is its own, and so is what changes while a commit runs.
  StoreWhenLeft(control, [this, control] { return CommitText(control); },
                [this] { return UpdateCount != 0 || committing != nullptr || UnitPlayers == nullptr; });
}

void TMDIChildDlgPlayers::ConnectControls() {
  // Each box commits its text into its field of the document, which refuses what it cannot take.
  const std::pair<QWidget*, TPlayersField> fields[] = {
      {editNamePlayer, TPlayersField::namePlayer},
      {editInputVolume, TPlayersField::inputVolume},
      {editPlayFreqFactor, TPlayersField::freqFactor},
      {editPlayFreqUp, TPlayersField::freqUp},
      {editPlayOutputVolumeFactor, TPlayersField::volumeFactor},
      {editPlayTimeOffset, TPlayersField::timeOffset},
      {editPlayBalance, TPlayersField::balance},
      {cboFactory, TPlayersField::factory},
      {editPlayFactInputVolumeFactor, TPlayersField::factoryInputVolume},
      {cboPlayer, TPlayersField::player},
      {editPlayRefInputVolumeFactor, TPlayersField::referenceInputVolume},
      {cboPlaySOSSampleWave, TPlayersField::simpleSampleWave},
      {editPlaySOSBasicFreq, TPlayersField::simpleBasicFreq},
      {cboPlayRSSampleWave, TPlayersField::resonantSampleWave},
      {editPlayRSResonantFactor, TPlayersField::resonantFactor},
      {cboPlayRWFSampleWave, TPlayersField::repeatSampleWave},
      {cboPlayROSSampleWave, TPlayersField::rollOutSampleWave},
      {editPlayROSBasicFreq, TPlayersField::rollOutBasicFreq},
      {cboPlayROWFSampleWave, TPlayersField::rollOutWaveFormSampleWave},
  };
  for (const auto& field : fields) {
    // The control and the field are copied into the lambda, because the array above is gone by the
    // time a box is left. After a success ShowKept puts back the name as the document holds it;
    // after a refusal the typed text stays to be mended.
    AddCommit(field.first, [this, control = field.first, id = field.second]() {
      if (!CommitField(control, id)) return false;
      ShowKept(control, id);
      return true;
    });
  }
  // The set is stored with the player unchanged, and the player box offers the set's players.
  AddCommit(cboPlayerSet, [this]() {
    const bool ok = CommitField(cboPlayerSet, TPlayersField::playerSet);
    if (ok) ShowKept(cboPlayerSet, TPlayersField::playerSet);
    // The refill runs after a refusal too, since the player list follows the text in the set box
    // rather than the stored set. The player box keeps its own text through the refill.
    if (CurrentOnePlayer() != nullptr) {
      ++UpdateCount;
      FillPlayerCombo();
      --UpdateCount;
    }
    return ok;
  });
  // Typing another set empties the player box: the player is stored only when that box is left.
  connect(cboPlayerSet, &QComboBox::currentTextChanged, this, [this]() {
    // The set box also changes when the window fills it. Without this test FillPlayerSetCombo,
    // which clears the box and writes its text back, would wipe the player's name as well.
    if (UpdateCount != 0) return;
    ++UpdateCount;
    cboPlayer->setEditText(QString());
    --UpdateCount;
  });
  // The group and instrument boxes show the stored program, after a refusal too.
  AddCommit(editMidiProgramNumber, [this]() {
    const bool ok = CommitField(editMidiProgramNumber, TPlayersField::midiProgram);
    if (TOnePlayer* one = CurrentOnePlayer()) {
      ++UpdateCount;
      // The program is read back from the document and not from the box, so a refused text does
      // not move the two boxes away from what is stored.
      SelectMidiProgram(static_cast<int>(one->GetMidiPlayerProps().MidiProgram.GetValue()));
      --UpdateCount;
    }
    return ok;
  });
  // activated is sent for a choice by the user and not for setCurrentIndex, so SelectMidiProgram
  // can set both boxes without storing a program.
  connect(cboMidiProgramGroup, qOverload<int>(&QComboBox::activated), this, &TMDIChildDlgPlayers::MidiGroupChosen);
  connect(cboMidiProgram, qOverload<int>(&QComboBox::activated), this, &TMDIChildDlgPlayers::MidiInstrumentChosen);
  connect(editPlayBalance, &QLineEdit::textEdited, this, [this]() {
    // Typing a factor can switch the balance on. The check boxes and radio buttons are then
    // updated, but false leaves the factor box alone; writing the stored factor there would
    // replace what the user is typing.
    if (UpdateCount == 0 && CurrentOnePlayer() != nullptr && UnitPlayers->StartCurrentBalance()) ShowBalance(false);
  });

  // Neither idClicked nor clicked is sent when the code calls setChecked, so showing a player does
  // not start these handlers.
  connect(pcPlayTabs, &QButtonGroup::idClicked, this, &TMDIChildDlgPlayers::KindChosen);
  connect(chkPlayBalance, &QCheckBox::clicked, this, &TMDIChildDlgPlayers::BalanceClicked);
  connect(chkPlayBalTimeDiff, &QCheckBox::clicked, this, &TMDIChildDlgPlayers::TimeDiffClicked);
  connect(rgrPlayBalVolDiffItems, &QButtonGroup::idClicked, this, &TMDIChildDlgPlayers::VolDiffClicked);

  // The walks and the two button arrays are matched by index, so all three keep the order first,
  // previous, next, last.
  const TPlayersWalk walks[4] = {TPlayersWalk::first, TPlayersWalk::previous, TPlayersWalk::next,
                                 TPlayersWalk::last};
  QPushButton* const playWalks[4] = {btnPlayFirst, btnPlayPrevious, btnPlayNext, btnPlayLast};
  QPushButton* const subWalks[4] = {btnSubFirst, btnSubPrevious, btnSubNext, btnSubLast};
  for (int i = 0; i < 4; ++i) {
    const TPlayersWalk walk = walks[i];
    connect(playWalks[i], &QPushButton::clicked, this, [this, walk]() { WalkPlayers(walk); });
    connect(subWalks[i], &QPushButton::clicked, this, [this, walk]() { WalkOnePlayers(walk); });
  }
  // The structure commands, each of the compound players (false) or of the one-players (true).
  struct Command {
    QPushButton* button;
    bool onePlayers;
    std::function<bool(TUnitPlayers&)> run;
  };
  // The argument false stands for Insert and for the move towards the front, true for Append and
  // for the move towards the end.
  const Command commands[10] = {
      {btnPlayInsert, false, [](TUnitPlayers& set) { return set.InsertPlayer(false); }},
      {btnPlayAppend, false, [](TUnitPlayers& set) { return set.InsertPlayer(true); }},
      {btnPlayDelete, false, [](TUnitPlayers& set) { return set.DeletePlayer(); }},
      {btnPlayMovePrev, false, [](TUnitPlayers& set) { return set.MovePlayer(false); }},
      {btnPlayMoveNext, false, [](TUnitPlayers& set) { return set.MovePlayer(true); }},
      {btnSubInsert, true, [](TUnitPlayers& set) { return set.InsertOnePlayer(false); }},
      {btnSubAppend, true, [](TUnitPlayers& set) { return set.InsertOnePlayer(true); }},
      {btnSubDelete, true, [](TUnitPlayers& set) { return set.DeleteOnePlayer(); }},
      {btnSubMovePrev, true, [](TUnitPlayers& set) { return set.MoveOnePlayer(false); }},
      {btnSubMoveNext, true, [](TUnitPlayers& set) { return set.MoveOnePlayer(true); }},
  };
  for (const Command& command : commands) {
    // The function is copied out of the table, which does not outlive this method.
    connect(command.button, &QPushButton::clicked, this, [this, run = command.run, onePlayers = command.onePlayers]() {
      ForwardStructureCommand(run, onePlayers);
    });
  }
}

// ---- committing on exit ----------------------------------------------------------------------

bool TMDIChildDlgPlayers::CommitText(QWidget* control) {
  // The refusal's box takes the focus: that exit commits nothing.
  if (committing != nullptr || UnitPlayers == nullptr) return false;
  // Set for the length of the commit. A second call of CommitText meanwhile returns false at once,
  // and the condition given to StoreWhenLeft in AddCommit holds until this is null again.
  committing = control;
  // A control without an entry in the list counts as stored, because nothing sets this to false.
  bool ok = true;
  for (const auto& [c, commit] : commits) {
    if (c == control) ok = commit();
  }
  committing = nullptr;
  return ok;
}

// Stores what is still being typed before a command goes on. SetFieldText is told the field but no
// player, so a text has to be stored before the walk or command changes the current player. After
// a refusal the caller must stop; a tab the user has just clicked, for example, goes back to the
// stored kind.
bool TMDIChildDlgPlayers::Settled() {
  if (SettleEditsOf(this)) return true;
  // What the refused click changed shows as the document holds it.
  ShowOnePlayerListQuietly();
  return false;
}

bool TMDIChildDlgPlayers::CommitField(QWidget* control, TPlayersField field) {
  // Every refusal names its field.
  std::string text, error;
  if (!TakeDocumentText(TypedText(control), PlayersFieldName(field), text)) return false;
  // The document reports its reason in error, which is shown here. A text that TakeDocumentText
  // turns down has returned above and never reaches the document.
  if (UnitPlayers->SetFieldText(field, text, error)) return true;
  TGuiAlg().InputError(error);
  return false;
}

// Writes a stored name back into its box after a commit, as the document may keep it in another
// form than it was typed. Only names are handled: numbers fall to the default case, kept stays
// null, and the box is left as it is. kept points to the document's own string, so it is used at
// once and not stored.
void TMDIChildDlgPlayers::ShowKept(QWidget* control, TPlayersField field) {
  const TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  const TOnePlayer* one = CurrentOnePlayer();
  const TOnePlayerProps* props = one != nullptr ? &one->GetOnePlayerProps() : nullptr;
  const std::string* kept = nullptr;
  switch (field) {
    case TPlayersField::namePlayer:
      if (player != nullptr) kept = &player->GetNamePlayer();
      break;
    case TPlayersField::factory:
      if (props != nullptr) kept = &props->FactoryPlayerProps.Factory;
      break;
    case TPlayersField::playerSet:
      if (props != nullptr) kept = &props->ReferencePlayerProps.PlayerSet;
      break;
    case TPlayersField::player:
      if (props != nullptr) kept = &props->ReferencePlayerProps.Player;
      break;
    case TPlayersField::simpleSampleWave:
      if (props != nullptr) kept = &props->SimpleSamplerProps.SampleWave.Name;
      break;
    case TPlayersField::resonantSampleWave:
      if (props != nullptr) kept = &props->ResonantSamplerProps.SampleWave.Name;
      break;
    case TPlayersField::repeatSampleWave:
      if (props != nullptr) kept = &props->RepeatWaveFormProps.SampleWave.Name;
      break;
    case TPlayersField::rollOutSampleWave:
      if (props != nullptr) kept = &props->RollOutSamplerProps.SampleWave.Name;
      break;
    case TPlayersField::rollOutWaveFormSampleWave:
      if (props != nullptr) kept = &props->RollOutWaveFormProps.SampleWave.Name;
      break;
    default: break;
  }
  // An equal text is not written again, since setting a text also moves the caret. Both sides are
  // compared as they are shown.
  if (kept == nullptr || TypedText(control) == ShownText(*kept)) return;
  ++UpdateCount;
  // Only one of the two casts succeeds, depending on whether the field has a line edit or a combo
  // box.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(ShownText(*kept));
  if (auto* box = qobject_cast<QComboBox*>(control)) box->setEditText(ShownText(*kept));
  --UpdateCount;
}

// ---- showing ---------------------------------------------------------------------------------

TOnePlayer* TMDIChildDlgPlayers::CurrentOnePlayer() const {
  // A result other than null also means that UnitPlayers is set; the handlers below rely on this
  // and test only the one-player.
  return UnitPlayers != nullptr ? UnitPlayers->GetCurrentOnePlayer() : nullptr;
}

// The show methods ask this when they run, so the buttons reflect the state at the last showing.
// ForwardStructureCommand therefore asks again at the click.
bool TMDIChildDlgPlayers::Editable() const { return !RuntimeEngine().IsWaiting(); }

void TMDIChildDlgPlayers::Refresh() {
  // UpdateCount is a depth and not a flag, because the show methods call each other. From here it
  // reaches 2 in ShowCompoundPlayer, 3 in ShowOnePlayerList, 4 in ShowOnePlayer and 5 in
  // ShowBalance. Handlers that must react only to the user test for 0, so each raise needs its
  // matching decrease on every way out.
  ++UpdateCount;
  FillPlayerSetCombo();
  ShowCompoundPlayer();
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowPlayer(TCompoundPlayer* player) {
  if (UnitPlayers == nullptr) return;
  // The document keeps the current player; the window holds no copy and reads it again in Refresh.
  UnitPlayers->SetCurrentPlayer(player);
  Refresh();
}

// Top of a chain: it shows the place among the compound players, then their properties, then the
// list of one-players and at last the current one-player. A change lower down can start at its own
// link, as WalkOnePlayers does with ShowOnePlayerList.
void TMDIChildDlgPlayers::ShowCompoundPlayer() {
  ++UpdateCount;
  const TPlayersPlace place = UnitPlayers != nullptr ? UnitPlayers->GetPlayerPlace() : TPlayersPlace();
  const int count = place.Count;
  const int position = place.Position;
  const bool edit = Editable() && UnitPlayers != nullptr;
  editPlayCount->setText(IntegerText(count));
  editPlayCursor->setText(IntegerText(position));
  // Positions count from 1. At position 1 of 3, First and Previous are off while Next and Last are
  // on; at 3 of 3 it is the other way round. These four ignore a running job, as walking changes
  // no data.
  btnPlayFirst->setEnabled(position > 1);
  btnPlayPrevious->setEnabled(position > 1);
  btnPlayNext->setEnabled(position < count);
  btnPlayLast->setEnabled(position < count);
  btnPlayInsert->setEnabled(edit);
  btnPlayAppend->setEnabled(edit);
  // The last remaining player cannot be deleted.
  btnPlayDelete->setEnabled(edit && count > 1);
  btnPlayMovePrev->setEnabled(edit && position > 1);
  btnPlayMoveNext->setEnabled(edit && position < count);
  ShowCompoundPlayerProps();
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowCompoundPlayerProps() {
  TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  // Without a current player both boxes are emptied and disabled; during a job they are disabled
  // but keep their texts.
  const bool edit = player != nullptr && Editable();
  editNamePlayer->setEnabled(edit);
  editInputVolume->setEnabled(edit);
  editNamePlayer->setText(player != nullptr ? ShownText(player->GetNamePlayer()) : QString());
  editInputVolume->setText(player != nullptr ? ShownText(player->GetInputVolumeFactor().ToText()) : QString());
  ShowOnePlayerList();
}

void TMDIChildDlgPlayers::ShowOnePlayerListQuietly() {
  ++UpdateCount;
  ShowOnePlayerList();
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowOnePlayerList() {
  ++UpdateCount;
  TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  const TPlayersPlace place = player != nullptr ? UnitPlayers->GetOnePlayerPlace() : TPlayersPlace();
  const int count = place.Count;
  const int position = place.Position;
  // Without a compound player the boxes are empty instead of showing a count of 0.
  if (player != nullptr) {
    editSubCount->setText(IntegerText(count));
    editSubCursor->setText(IntegerText(position));
  } else {
    editSubCount->clear();
    editSubCursor->clear();
  }
  const bool edit = player != nullptr && Editable();
  btnSubFirst->setEnabled(position > 1);
  btnSubPrevious->setEnabled(position > 1);
  btnSubNext->setEnabled(position < count);
  btnSubLast->setEnabled(position < count);
  btnSubInsert->setEnabled(edit);
  btnSubAppend->setEnabled(edit);
  // As with the compound players, one has to remain.
  btnSubDelete->setEnabled(edit && count > 1);
  btnSubMovePrev->setEnabled(edit && position > 1);
  btnSubMoveNext->setEnabled(edit && position < count);
  ShowOnePlayer();
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowOnePlayer() {
  ++UpdateCount;
  TOnePlayer* one = CurrentOnePlayer();
  QLineEdit* commonEdits[5] = {editPlayFreqFactor, editPlayFreqUp, editPlayOutputVolumeFactor, editPlayTimeOffset,
                               editPlayBalance};
  // Without a one-player there are no properties to read, so the pages are hidden and the common
  // settings emptied and disabled.
  if (one == nullptr) {
    pcPlay->setVisible(false);
    grpPlay->setEnabled(false);
    for (QLineEdit* edit : commonEdits) {
      edit->clear();
      edit->setEnabled(false);
    }
    chkPlayBalance->setEnabled(false);
    chkPlayBalTimeDiff->setEnabled(false);
    rgrPlayBalVolDiff->setEnabled(false);
    // This early way out has to lower the count too; otherwise it would never return to 0 and the
    // handlers that test it would stay silent.
    --UpdateCount;
    return;
  }
  const bool edit = Editable();
  grpPlay->setEnabled(true);
  // While a job runs the fields keep their texts but take no input; navigation stays.
  for (QAbstractButton* tab : pcPlayTabs->buttons()) tab->setEnabled(edit);
  pcPlay->setEnabled(edit);
  for (QLineEdit* e : commonEdits) e->setEnabled(edit);
  editNamePlayer->setEnabled(edit);
  editInputVolume->setEnabled(edit);
  chkPlayBalance->setEnabled(edit);
  chkPlayBalTimeDiff->setEnabled(edit);
  rgrPlayBalVolDiff->setEnabled(edit);

  const TOnePlayerProps& props = one->GetOnePlayerProps();
  editPlayFreqFactor->setText(ShownText(props.FreqFactor.ToText()));
  editPlayFreqUp->setText(ShownText(props.FreqUp.ToText()));
  editPlayOutputVolumeFactor->setText(ShownText(props.VolumeFactor.ToText()));
  editPlayTimeOffset->setText(ShownText(props.TimeOffset.ToText()));
  ShowBalance(true);

  const std::uint8_t kind = props.NotePlayerKind;
  // Eight kinds have a page. A document holding kind 9, say, shows no page and checks no tab, and
  // the switch below ends in its default case.
  const bool hasKind = kind < 8;
  pcPlay->setVisible(hasKind);
  // An exclusive group does not let its checked button be unchecked, which is needed when the kind
  // matches no tab. The rule is lifted while the marks are set.
  pcPlayTabs->setExclusive(false);
  for (QAbstractButton* tab : pcPlayTabs->buttons()) tab->setChecked(pcPlayTabs->id(tab) == kind);
  pcPlayTabs->setExclusive(true);
  if (hasKind) pcPlay->setCurrentIndex(kind);
  // Only the page of the current kind is filled. The other pages may hold texts of an earlier
  // player, but they are hidden, and KindChosen comes back here before another page is used.
  switch (kind) {
    case notePlayerFactory: {
      const TFactoryPlayerProps p = one->GetFactoryPlayerProps();
      cboFactory->setEditText(ShownText(p.Factory));
      editPlayFactInputVolumeFactor->setText(ShownText(p.InputVolumeFactor.ToText()));
      break;
    }
    case notePlayerMidi: {
      const TMidiPlayerProps p = one->GetMidiPlayerProps();
      editMidiProgramNumber->setText(ShownText(p.MidiProgram.ToText()));
      SelectMidiProgram(static_cast<int>(p.MidiProgram.GetValue()));
      break;
    }
    case notePlayerReference: {
      const TReferencePlayerProps p = one->GetReferencePlayerProps();
      // The order matters: FillPlayerCombo reads the set's name from its box and keeps the old
      // text of the player box, so the set goes in before it and the player after it.
      cboPlayerSet->setEditText(ShownText(p.PlayerSet));
      FillPlayerCombo();
      cboPlayer->setEditText(ShownText(p.Player));
      editPlayRefInputVolumeFactor->setText(ShownText(p.InputVolumeFactor.ToText()));
      break;
    }
    case notePlayerSimpleSampler: {
      const TSimpleSamplerProps p = one->GetSimpleSamplerProps();
      cboPlaySOSSampleWave->setEditText(ShownText(p.SampleWave.GetText()));
      editPlaySOSBasicFreq->setText(ShownText(p.BasicFreq.ToText()));
      break;
    }
    case notePlayerResonantSampler: {
      const TResonantSamplerProps p = one->GetResonantSamplerProps();
      cboPlayRSSampleWave->setEditText(ShownText(p.SampleWave.GetText()));
      editPlayRSResonantFactor->setText(ShownText(p.ResFactor.ToText()));
      break;
    }
    case notePlayerRepeatWaveForm:
      cboPlayRWFSampleWave->setEditText(ShownText(one->GetRepeatWaveFormProps().SampleWave.GetText()));
      break;
    case notePlayerRollOutSampler: {
      const TRollOutSamplerProps p = one->GetRollOutSamplerProps();
      cboPlayROSSampleWave->setEditText(ShownText(p.SampleWave.GetText()));
      editPlayROSBasicFreq->setText(ShownText(p.BasicFreq.ToText()));
      break;
    }
    case notePlayerRollOutWaveForm:
      cboPlayROWFSampleWave->setEditText(ShownText(one->GetRollOutWaveFormProps().SampleWave.GetText()));
      break;
    default: break;
  }
  ShowKindLabels(kind);
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowKindLabels(std::uint8_t kind) {
  // Factory and Reference have an Input Volume Factor on their own page, so the common factor is
  // named as the output one there. The other kinds have just the one volume factor.
  const bool output = kind == notePlayerFactory || kind == notePlayerReference;
  lblPlayOutputVolumeFactor->setText(output ? "Output Volume Factor" : "Volume Factor");
  // The label and its box are hidden together for Midi and shown again for every other kind.
  lblPlayFreqUp->setVisible(kind != notePlayerMidi);
  editPlayFreqUp->setVisible(kind != notePlayerMidi);
}

// ---- the boxes -------------------------------------------------------------------------------

void TMDIChildDlgPlayers::FillWaveAndFactoryCombos() {
  ++UpdateCount;
  for (QComboBox* combo : {cboPlaySOSSampleWave, cboPlayRSSampleWave, cboPlayRWFSampleWave, cboPlayROSSampleWave,
                           cboPlayROWFSampleWave}) {
    // Clearing an editable combo box empties its text as well. The text is saved and written back,
    // so a name that is in no list stays as it was. The other fill methods do the same.
    const QString text = combo->currentText();
    combo->clear();
    Form().FillWaveList(combo, 0);
    combo->setEditText(text);
  }
  const QString factory = cboFactory->currentText();
  cboFactory->clear();
  // When the factories window is not shown the list stays empty, but the stored name is still put
  // back below.
  if (Form().FactoriesWindowShown()) {
    Form().FillWithFactoryNames([this](const std::string& text, void*) { cboFactory->addItem(ShownText(text)); }, 2,
                              nullptr, false);
  }
  cboFactory->setEditText(factory);
  --UpdateCount;
}

void TMDIChildDlgPlayers::FillPlayerSetCombo() {
  ++UpdateCount;
  const QString text = cboPlayerSet->currentText();
  cboPlayerSet->clear();
  Form().FillWithPlayersNames(cboPlayerSet);
  cboPlayerSet->setEditText(text);
  // The players offered depend on the set's name, so their list is filled after the set box has
  // its text again.
  FillPlayerCombo();
  --UpdateCount;
}

void TMDIChildDlgPlayers::FillPlayerCombo() {
  ++UpdateCount;
  const QString text = cboPlayer->currentText();
  cboPlayer->clear();
  const std::string setName = TextOf(cboPlayerSet);
  if (!setName.empty()) {
    // A player cannot refer to itself; from another set, unnamed players are left out.
    std::string excluded;
    TCompoundPlayer* current = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
    // In a document named Lead with the current player Bass, the set Lead is listed without Bass.
    // For the set Drums the excluded name stays empty.
    if (UnitPlayers != nullptr && setName == UnitPlayers->GetName() && current != nullptr) {
      excluded = current->GetNamePlayer();
    }
    Form().FillWithPlayerNames([this](const std::string& name, void*) { cboPlayer->addItem(ShownText(name)); }, setName,
                             excluded);
  }
  cboPlayer->setEditText(text);
  --UpdateCount;
}

void TMDIChildDlgPlayers::SelectMidiProgram(int program) {
  ++UpdateCount;
  // Each group has eight instruments: program 42 is group 5 (42 / 8) and instrument 2 (42 % 8).
  // The instruments are filled in before one is selected, because an index needs its entry in the
  // list.
  if (program >= 0 && program <= 127) {
    FillMidiInstruments(cboMidiProgram, program / 8);
    cboMidiProgramGroup->setCurrentIndex(program / 8);
    cboMidiProgram->setCurrentIndex(program % 8);
  } else {
    // A number from a file outside the table: neither box selects anything.
    cboMidiProgram->clear();
    // The index -1 selects no group, and MidiInstrumentChosen refuses to work without one.
    cboMidiProgramGroup->setCurrentIndex(-1);
  }
  --UpdateCount;
}

// Stores a program picked in the boxes and shows its number. Both callers raise UpdateCount first,
// so writing the number is not taken for typing.
void TMDIChildDlgPlayers::SetMidiProgram(int program) {
  TOnePlayer* one = CurrentOnePlayer();
  if (one == nullptr) return;
  UnitPlayers->SetCurrentMidiProgram(program);
  // The program chosen is the user's word on the number typed.
  ReleaseRefusedText(editMidiProgramNumber);
  // The number is read back from the document instead of using the argument, so the box shows what
  // is stored.
  editMidiProgramNumber->setText(ShownText(one->GetMidiPlayerProps().MidiProgram.ToText()));
}

void TMDIChildDlgPlayers::MidiGroupChosen(int group) {
  if (UpdateCount != 0 || group < 0) return;
  ++UpdateCount;
  FillMidiInstruments(cboMidiProgram, group);
  cboMidiProgram->setCurrentIndex(0);
  // A new group starts at its first instrument, in line with index 0 selected above: group 5
  // stores program 40.
  SetMidiProgram(8 * group);
  --UpdateCount;
}

void TMDIChildDlgPlayers::MidiInstrumentChosen(int instrument) {
  const int group = cboMidiProgramGroup->currentIndex();
  // Without a selected group the program cannot be worked out, so nothing is stored.
  if (UpdateCount != 0 || group < 0 || instrument < 0) return;
  ++UpdateCount;
  // The reverse of SelectMidiProgram: group 5 and instrument 2 give 42.
  SetMidiProgram(8 * group + instrument);
  --UpdateCount;
}

// ---- kind and balance ------------------------------------------------------------------------

void TMDIChildDlgPlayers::KindChosen(int kind) {
  // Settled is tested last because it may store a text or show a refusal, which must not happen
  // when the click is going to be ignored anyway.
  if (CurrentOnePlayer() == nullptr || UpdateCount != 0 || !Settled()) return;
  UnitPlayers->SetCurrentKind(static_cast<std::uint8_t>(kind));
  // The new kind has its own page, labels and values, so the whole one-player is shown again and
  // not just the page switched.
  ShowOnePlayer();
}

// Shows the balance settings from the document. factorToo matters only while the balance is on; it
// is false when the user is typing the factor at that moment.
void TMDIChildDlgPlayers::ShowBalance(bool factorToo) {
  TOnePlayer* one = CurrentOnePlayer();
  if (one == nullptr) return;
  const TOnePlayerProps& props = one->GetOnePlayerProps();
  ++UpdateCount;
  chkPlayBalance->setChecked(props.Balance != 0);
  // As with the tabs, the group's rule is lifted so that all radio buttons can be cleared; with
  // the balance off none is selected.
  rgrPlayBalVolDiffItems->setExclusive(false);
  for (QAbstractButton* radio : rgrPlayBalVolDiffItems->buttons()) radio->setChecked(false);
  rgrPlayBalVolDiffItems->setExclusive(true);
  if (props.Balance != 0) {
    if (factorToo) editPlayBalance->setText(ShownText(props.BalanceFactor.ToText()));
    chkPlayBalTimeDiff->setChecked(props.TimeDiff != 0);
    // button returns null for an id the group does not have, so a stored value other than 0, 1 or
    // 2 leaves all three unselected.
    if (QAbstractButton* radio = rgrPlayBalVolDiffItems->button(props.VolDiff)) radio->setChecked(true);
  } else {
    editPlayBalance->clear();
    chkPlayBalTimeDiff->setChecked(false);
  }
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowBalanceSwitchedOn() {
  // The balance switched on by the user is the user's word on the factor typed.
  ReleaseRefusedText(editPlayBalance);
  // The refused text is released before this line replaces it with the stored factor.
  ShowBalance(true);
}

void TMDIChildDlgPlayers::BalanceClicked() {
  if (CurrentOnePlayer() == nullptr || UpdateCount != 0) return;
  // So is the balance switched on or off.
  ReleaseRefusedText(editPlayBalance);
  // The check box has already changed when clicked arrives, so isChecked gives the state the user
  // wants.
  UnitPlayers->SetCurrentBalance(chkPlayBalance->isChecked());
  ShowBalance(true);
}

void TMDIChildDlgPlayers::TimeDiffClicked() {
  if (CurrentOnePlayer() == nullptr || UpdateCount != 0) return;
  // Only when the document answers true is the balance shown again, with its factor. Otherwise
  // nothing is redrawn, as the check box already shows the click.
  if (UnitPlayers->SetCurrentTimeDiff(chkPlayBalTimeDiff->isChecked())) ShowBalanceSwitchedOn();
}

void TMDIChildDlgPlayers::VolDiffClicked(int item) {
  if (CurrentOnePlayer() == nullptr || UpdateCount != 0) return;
  // The item is the radio button's id, 0 to 2, and goes to the document unchanged.
  if (UnitPlayers->SetCurrentVolDiff(static_cast<std::uint8_t>(item))) ShowBalanceSwitchedOn();
}

// ---- navigation and structure ----------------------------------------------------------------

void TMDIChildDlgPlayers::WalkPlayers(TPlayersWalk walk) {
  // The tests run from left to right: open texts are stored while the old player is still current,
  // and only then does the document move. If a text is refused or the walk returns false, nothing
  // is shown anew.
  if (UnitPlayers == nullptr || !Settled() || !UnitPlayers->WalkPlayers(walk)) return;
  ++UpdateCount;
  ShowCompoundPlayer();
  --UpdateCount;
}

void TMDIChildDlgPlayers::WalkOnePlayers(TPlayersWalk walk) {
  if (UnitPlayers == nullptr || !Settled() || !UnitPlayers->WalkOnePlayers(walk)) return;
  ++UpdateCount;
  // The compound player stays the same, so showing starts at the list of its parts.
  ShowOnePlayerList();
  --UpdateCount;
}

void TMDIChildDlgPlayers::ForwardStructureCommand(const std::function<bool(TUnitPlayers&)>& command,
                                                  bool onePlayers) {
  // The command runs last, after the open texts are stored, and its false means that there is
  // nothing to show.
  if (UnitPlayers == nullptr || !Editable() || !Settled() || !command(*UnitPlayers)) return;
  if (onePlayers) {
    ShowOnePlayerListQuietly();
  } else {
    // A command on the compound players can change which names the player box may offer, so the
    // name lists are filled again too. A command on the one-players leaves those names alone and
    // needs only the list below.
    Refresh();
  }
}

// ---- the window's life -----------------------------------------------------------------------

QSize TMDIChildDlgPlayers::sizeHint() const { return {playersWidth, 510}; }

void TMDIChildDlgPlayers::SetCursor(int cursor) {
  // Only -11, the number SetHourGlassCursor sends, gives the wait cursor. The draw and zoom
  // numbers have no use in a form of boxes and show the arrow.
  setCursor(cursor == -11 ? Qt::WaitCursor : Qt::ArrowCursor);
}

void TMDIChildDlgPlayers::EvFormActivate() {
  // Refresh fills the set and player lists but not the waves and factories, so names changed in
  // other windows since are fetched here. Typed texts survive the filling.
  FillWaveAndFactoryCombos();
  FillPlayerSetCombo();
  Form().ActionSet->ActivatePlayersWindow(this);
  Refresh();
}

const TFileUnit* TMDIChildDlgPlayers::UnsavedDocument() {
  // Null lets FormCloseQuery close without asking. That is the answer for an unchanged document,
  // for a window without one, and while CloseWithoutQuestion is not 0.
  return CloseWithoutQuestion == 0 && UnitPlayers != nullptr && UnitPlayers->IsModified() ? UnitPlayers : nullptr;
}

// FormCloseQuery calls this only after UnsavedDocument returned a document, so UnitPlayers is set
// here.
bool TMDIChildDlgPlayers::SaveDocument() { return Form().SavePlayersDocument(UnitPlayers); }

void TMDIChildDlgPlayers::mousePressEvent(QMouseEvent* event) {
  // A click on the background activates the window again.
  EvFormActivate();
  TMDIChildBrumaphon::mousePressEvent(event);
}

void TMDIChildDlgPlayers::EvFormClose() {
  // The base tells the main window first; then the document lets go of the window, so that it does
  // not call a window on its way out.
  TMDIChildDocument::EvFormClose();
  if (UnitPlayers != nullptr) UnitPlayers->SetPlayersWindow(nullptr);
}
