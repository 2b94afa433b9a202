// The players window: its controls, what it shows, and its editing.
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
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "music/ui/MidiNameCombos.h"
#include "foundation/RuntimeState.h"
#include "foundation/guialg.h"

namespace {

const char* const pageCaptions[8] = {"Factory",          "Midi",           "Reference",        "Simple One Sampler",
                                     "Resonant Sampler", "Repeat Wave Form", "Roll Out Sampler", "Roll Out Wave Form"};

QString Latin1(const std::string& text) { return QString::fromLatin1(text.c_str()); }
std::string TextOf(const QLineEdit* edit) { return edit->text().toLatin1().toStdString(); }
std::string TextOf(const QComboBox* combo) { return combo->currentText().toLatin1().toStdString(); }
QString IntegerText(int n) { return QString::number(n); }

// The General MIDI groups, and the eight instruments of a group.
void FillMidiGroups(QComboBox* combo) { FillMidiGroupCombo(combo); }
void FillMidiInstruments(QComboBox* combo, int group) { FillMidiInstrumentCombo(combo, group); }

// The 1-based position of item in a chain walked by next, and the chain's length.
template <typename T, typename Next>
void CountChain(T* first, T* item, Next next, int& count, int& position) {
  count = 0;
  position = 0;
  for (T* p = first; p != nullptr; p = next(p)) {
    ++count;
    if (p == item) position = count;
  }
}

// Where a walk of step goes from current in a chain: -2 to the first, -1 to
// the one before, 1 to the one after, 2 to the last; null where there is none.
template <typename T, typename Previous>
T* WalkTarget(T* current, int step, T* first, Previous previous) {
  switch (step) {
    case -2: return first;
    case -1: return previous(current);
    case 1: return current->GetNext();
    case 2:
      while (current->GetNext() != nullptr) current = current->GetNext();
      return current;
    default: return current;
  }
}

QLineEdit* ReadOnly(QLineEdit* edit) {
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

}  // namespace

TMDIChildDlgPlayers::TMDIChildDlgPlayers(TMainForm& mainForm) : TMDIChildDocument(&mainForm), form(mainForm) {
  setWindowTitle("Music Players");
  setFixedWidth(620);
  setMinimumHeight(510);
  setMaximumHeight(565);
  BuildControls();
  FillMidiGroups(cboMidiProgramGroup);
  ConnectControls();
}

void TMDIChildDlgPlayers::SetUnit(TUnitPlayers* document) {
  UnitPlayers = document;
  SetDocument(document);
  if (document != nullptr) document->SetPlayersWindow(this);
}

// ---- the controls ----------------------------------------------------------------------------

void TMDIChildDlgPlayers::BuildControls() {
  auto* top = new QVBoxLayout(this);
  grpPlay = new QGroupBox("Player", this);
  top->addWidget(grpPlay);
  auto* playLayout = new QVBoxLayout(grpPlay);

  grpSub = new QGroupBox("Player Part", grpPlay);
  playLayout->addWidget(grpSub);
  auto* subLayout = new QVBoxLayout(grpSub);

  // The page tabs: checkable buttons over the pages; the page index is the kind.
  auto* tabs = new QGridLayout;
  pcPlayTabs = new QButtonGroup(this);
  pcPlayTabs->setExclusive(true);
  for (int kind = 0; kind < 8; ++kind) {
    auto* tab = new QPushButton(pageCaptions[kind], grpSub);
    tab->setCheckable(true);
    tab->setObjectName(QString("tab%1").arg(kind));
    pcPlayTabs->addButton(tab, kind);
    tabs->addWidget(tab, kind / 4, kind % 4);
  }
  subLayout->addLayout(tabs);
  pcPlay = new QStackedWidget(grpSub);
  subLayout->addWidget(pcPlay);

  auto page = [this]() {
    auto* widget = new QWidget(pcPlay);
    auto* grid = new QGridLayout(widget);
    pcPlay->addWidget(widget);
    return grid;
  };
  auto row = [](QGridLayout* grid, const char* caption, QWidget* control) {
    const int r = grid->rowCount();
    grid->addWidget(new QLabel(caption), r, 0);
    grid->addWidget(control, r, 1);
  };
  auto editable = []() {
    auto* combo = new QComboBox;
    combo->setEditable(true);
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
  for (QLabel* caption : pcPlay->findChildren<QLabel*>()) captionWidth = std::max(captionWidth, caption->sizeHint().width());
  for (int i = 0; i < pcPlay->count(); ++i) {
    auto* grid = static_cast<QGridLayout*>(pcPlay->widget(i)->layout());
    grid->setColumnMinimumWidth(0, captionWidth);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(grid->rowCount(), 1);
  }

  // The common settings and the balance box.
  auto* common = new QGridLayout;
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
      b->setMaximumWidth(60);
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
  navigation(grpSub, subLayout, &btnSubFirst, &btnSubPrevious, &btnSubNext, &btnSubLast, &editSubCount,
             &editSubCursor, &btnSubInsert, &btnSubAppend, &btnSubDelete, &btnSubMovePrev, &btnSubMoveNext);

  auto* names = new QHBoxLayout;
  names->addWidget(new QLabel("Name Player", grpPlay));
  names->addWidget(editNamePlayer = new QLineEdit(grpPlay));
  names->addWidget(new QLabel("Input Volume", grpPlay));
  names->addWidget(editInputVolume = new QLineEdit(grpPlay));
  playLayout->addLayout(names);

  navigation(this, top, &btnPlayFirst, &btnPlayPrevious, &btnPlayNext, &btnPlayLast, &editPlayCount,
             &editPlayCursor, &btnPlayInsert, &btnPlayAppend, &btnPlayDelete, &btnPlayMovePrev, &btnPlayMoveNext);
}

void TMDIChildDlgPlayers::AddCommit(QWidget* control, std::function<bool()> commit) {
  commits.emplace_back(control, std::move(commit));
  control->installEventFilter(this);
  auto changed = [this]() {
    if (UpdateCount == 0) EditChanged = 1;
  };
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    connect(edit, &QLineEdit::textChanged, this, changed);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    connect(combo, &QComboBox::currentTextChanged, this, changed);
  }
}

void TMDIChildDlgPlayers::ConnectControls() {
  // The numbers read in place, under the field names of their boxes.
  auto inPlace = [this](QLineEdit* edit, const char* field, std::function<unitValue*()> value) {
    AddCommit(edit, [edit, field, value]() {
      unitValue* target = value();
      if (target == nullptr) return true;
      bool ok = true;
      target->FromTextWithMessage(ok, TextOf(edit), field);
      return ok;
    });
  };
  inPlace(editInputVolume, "Input / Midi Volume", [this]() -> unitValue* {
    TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
    return player != nullptr ? &player->GetInputVolumeFactor() : nullptr;
  });
  auto common = [this](unitValue TOnePlayerProps::*member) {
    return [this, member]() -> unitValue* {
      TOnePlayer* one = CurrentOnePlayer();
      return one != nullptr ? &(one->GetOnePlayerProps().*member) : nullptr;
    };
  };
  inPlace(editPlayFreqFactor, "Freq Factor", common(&TOnePlayerProps::FreqFactor));
  inPlace(editPlayFreqUp, "Freq Up", common(&TOnePlayerProps::FreqUp));
  inPlace(editPlayOutputVolumeFactor, "Output Volume Factor", common(&TOnePlayerProps::VolumeFactor));
  inPlace(editPlayTimeOffset, "Time Offset", common(&TOnePlayerProps::TimeOffset));
  AddCommit(editPlayBalance, [this]() {
    TOnePlayer* one = CurrentOnePlayer();
    if (one == nullptr) return true;
    bool ok = true;
    one->GetOnePlayerProps().BalanceFactor.FromTextWithMessage(ok, TextOf(editPlayBalance), "Balance");
    if (ok) one->SetBalance();
    return ok;
  });
  connect(editPlayBalance, &QLineEdit::textEdited, this, [this]() {
    TOnePlayer* one = CurrentOnePlayer();
    if (UpdateCount == 0 && one != nullptr && one->GetOnePlayerProps().Balance == 0) {
      ++UpdateCount;
      one->SetBalance();
      one->SetVolDiff(1);
      one->SetTimeDiff(0);
      rgrPlayBalVolDiffItems->button(1)->setChecked(true);
      chkPlayBalance->setChecked(true);
      chkPlayBalTimeDiff->setChecked(false);
      --UpdateCount;
      MarkModified();
    }
  });

  // A kind's settings: a copy with one field replaced, stored by the setter only on success.
  auto kindValue = [this](QLineEdit* edit, const char* field, auto get, auto set, auto member) {
    AddCommit(edit, [this, edit, field, get, set, member]() {
      TOnePlayer* one = CurrentOnePlayer();
      if (one == nullptr) return true;
      auto props = (one->*get)();
      bool ok = true;
      (props.*member).FromTextWithMessage(ok, TextOf(edit), field);
      if (ok) (one->*set)(props);
      return ok;
    });
  };
  kindValue(editPlayFactInputVolumeFactor, "Input Volume Factor", &TOnePlayer::GetFactoryPlayerProps,
            &TOnePlayer::SetFactoryPlayer, &TFactoryPlayerProps::InputVolumeFactor);
  kindValue(editPlayRefInputVolumeFactor, "Input Volume Factor", &TOnePlayer::GetReferencePlayerProps,
            &TOnePlayer::SetReferencePlayer, &TReferencePlayerProps::InputVolumeFactor);
  kindValue(editPlaySOSBasicFreq, "Basic Frequency", &TOnePlayer::GetSimpleSamplerProps,
            &TOnePlayer::SetSimpleSampler, &TSimpleSamplerProps::BasicFreq);
  kindValue(editPlayROSBasicFreq, "Basic Frequency", &TOnePlayer::GetRollOutSamplerProps,
            &TOnePlayer::SetRollOutSampler, &TRollOutSamplerProps::BasicFreq);
  kindValue(editPlayRSResonantFactor, "Resonant Factor", &TOnePlayer::GetResonantSamplerProps,
            &TOnePlayer::SetResonantSampler, &TResonantSamplerProps::ResFactor);

  // The sample waves: a wave reference by name, refused when empty.
  auto sampleWave = [this](QComboBox* combo, auto get, auto set) {
    AddCommit(combo, [this, combo, get, set]() {
      TOnePlayer* one = CurrentOnePlayer();
      if (one == nullptr) return true;
      auto props = (one->*get)();
      props.SampleWave.SetFromText(TextOf(combo));
      if (props.SampleWave.Name.empty()) {
        TGuiAlg().EmptyFieldError("Sample Wave");
        return false;
      }
      (one->*set)(props);
      return true;
    });
  };
  sampleWave(cboPlaySOSSampleWave, &TOnePlayer::GetSimpleSamplerProps, &TOnePlayer::SetSimpleSampler);
  sampleWave(cboPlayRSSampleWave, &TOnePlayer::GetResonantSamplerProps, &TOnePlayer::SetResonantSampler);
  sampleWave(cboPlayRWFSampleWave, &TOnePlayer::GetRepeatWaveFormProps, &TOnePlayer::SetRepeatWaveForm);
  sampleWave(cboPlayROSSampleWave, &TOnePlayer::GetRollOutSamplerProps, &TOnePlayer::SetRollOutSampler);
  sampleWave(cboPlayROWFSampleWave, &TOnePlayer::GetRollOutWaveFormProps, &TOnePlayer::SetRollOutWaveForm);

  // The three name boxes are stored as typed.
  AddCommit(cboFactory, [this]() {
    if (TOnePlayer* one = CurrentOnePlayer()) {
      TFactoryPlayerProps props = one->GetFactoryPlayerProps();
      props.Factory = TextOf(cboFactory);
      one->SetFactoryPlayer(props);
    }
    return true;
  });
  AddCommit(cboPlayerSet, [this]() {
    if (TOnePlayer* one = CurrentOnePlayer()) {
      TReferencePlayerProps props = one->GetReferencePlayerProps();
      props.PlayerSet = TextOf(cboPlayerSet);
      one->SetReferencePlayer(props);
      ++UpdateCount;
      FillPlayerCombo();
      --UpdateCount;
    }
    return true;
  });
  connect(cboPlayerSet, &QComboBox::currentTextChanged, this, [this]() {
    if (UpdateCount != 0) return;
    ++UpdateCount;
    cboPlayer->setEditText(QString());
    --UpdateCount;
  });
  AddCommit(cboPlayer, [this]() {
    if (TOnePlayer* one = CurrentOnePlayer()) {
      TReferencePlayerProps props = one->GetReferencePlayerProps();
      props.Player = TextOf(cboPlayer);
      one->SetReferencePlayer(props);
    }
    return true;
  });

  AddCommit(editMidiProgramNumber, [this]() {
    TOnePlayer* one = CurrentOnePlayer();
    if (one == nullptr) return true;
    TMidiPlayerProps props = one->GetMidiPlayerProps();
    bool ok = true;
    props.MidiProgram.FromTextWithMessage(ok, TextOf(editMidiProgramNumber), "Midi Program Number");
    if (ok && props.MidiProgram.GetValue() > 127) {
      TGuiAlg().InputErrorIn("Midi Program Number", "Maximum Value is 127.");
      ok = false;
    }
    if (ok) one->SetMidiPlayer(props);
    ++UpdateCount;
    SelectMidiProgram(static_cast<int>(one->GetMidiPlayerProps().MidiProgram.GetValue()));
    --UpdateCount;
    return ok;
  });
  connect(cboMidiProgramGroup, qOverload<int>(&QComboBox::activated), this, &TMDIChildDlgPlayers::MidiGroupChosen);
  connect(cboMidiProgram, qOverload<int>(&QComboBox::activated), this, &TMDIChildDlgPlayers::MidiInstrumentChosen);

  // Name Player: a name another player bears is refused; so is an empty one,
  // which the players file could not read back.
  AddCommit(editNamePlayer, [this]() {
    TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
    if (player == nullptr) return true;
    const std::string name = TextOf(editNamePlayer);
    if (name.empty()) {
      TGuiAlg().EmptyFieldError("Name Player");
      return false;
    }
    if (UnitPlayers->NameExists(name, player)) {
      TGuiAlg().InputErrorIn("Name Player", "Name already exists in the set of Players.");
      return false;
    }
    player->SetNamePlayer(name);
    return true;
  });

  connect(pcPlayTabs, &QButtonGroup::idClicked, this, &TMDIChildDlgPlayers::KindChosen);
  connect(chkPlayBalance, &QCheckBox::clicked, this, &TMDIChildDlgPlayers::BalanceClicked);
  connect(chkPlayBalTimeDiff, &QCheckBox::clicked, this, &TMDIChildDlgPlayers::TimeDiffClicked);
  connect(rgrPlayBalVolDiffItems, &QButtonGroup::idClicked, this, &TMDIChildDlgPlayers::VolDiffClicked);

  connect(btnPlayFirst, &QPushButton::clicked, this, [this]() { WalkPlayers(-2); });
  connect(btnPlayPrevious, &QPushButton::clicked, this, [this]() { WalkPlayers(-1); });
  connect(btnPlayNext, &QPushButton::clicked, this, [this]() { WalkPlayers(1); });
  connect(btnPlayLast, &QPushButton::clicked, this, [this]() { WalkPlayers(2); });
  connect(btnSubFirst, &QPushButton::clicked, this, [this]() { WalkOnePlayers(-2); });
  connect(btnSubPrevious, &QPushButton::clicked, this, [this]() { WalkOnePlayers(-1); });
  connect(btnSubNext, &QPushButton::clicked, this, [this]() { WalkOnePlayers(1); });
  connect(btnSubLast, &QPushButton::clicked, this, [this]() { WalkOnePlayers(2); });
  connect(btnPlayInsert, &QPushButton::clicked, this, [this]() { InsertPlayer(false); });
  connect(btnPlayAppend, &QPushButton::clicked, this, [this]() { InsertPlayer(true); });
  connect(btnPlayDelete, &QPushButton::clicked, this, &TMDIChildDlgPlayers::DeletePlayer);
  connect(btnPlayMovePrev, &QPushButton::clicked, this, [this]() { MovePlayer(false); });
  connect(btnPlayMoveNext, &QPushButton::clicked, this, [this]() { MovePlayer(true); });
  connect(btnSubInsert, &QPushButton::clicked, this, [this]() { InsertOnePlayer(false); });
  connect(btnSubAppend, &QPushButton::clicked, this, [this]() { InsertOnePlayer(true); });
  connect(btnSubDelete, &QPushButton::clicked, this, &TMDIChildDlgPlayers::DeleteOnePlayer);
  connect(btnSubMovePrev, &QPushButton::clicked, this, [this]() { MoveOnePlayer(false); });
  connect(btnSubMoveNext, &QPushButton::clicked, this, [this]() { MoveOnePlayer(true); });
}

// ---- committing on exit ----------------------------------------------------------------------

bool TMDIChildDlgPlayers::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (const auto& [control, commit] : commits) {
      if (control == watched) Commit(control);
    }
  }
  return TMDIChildBrumaphon::eventFilter(watched, event);
}

void TMDIChildDlgPlayers::Commit(QWidget* control) {
  // The refusal's box takes the focus: that exit commits nothing.
  if (UpdateCount != 0 || EditChanged == 0 || committing != nullptr || UnitPlayers == nullptr) return;
  committing = control;
  bool ok = true;
  for (const auto& [c, commit] : commits) {
    if (c == control) ok = commit();
  }
  EditChanged = 0;
  committing = nullptr;
  // Marked also after a refusal, as the document's other edits are.
  MarkModified();
  // The focus goes back after the focus change has finished.
  if (!ok) QTimer::singleShot(0, control, [control]() { control->setFocus(); });
}

void TMDIChildDlgPlayers::MarkModified() {
  if (UnitPlayers != nullptr) UnitPlayers->SetModified();
}

// ---- showing ---------------------------------------------------------------------------------

TOnePlayer* TMDIChildDlgPlayers::CurrentOnePlayer() const {
  return UnitPlayers != nullptr ? UnitPlayers->GetCurrentOnePlayer() : nullptr;
}

bool TMDIChildDlgPlayers::Editable() const { return !RuntimeEngine().IsWaiting(); }

void TMDIChildDlgPlayers::Refresh() {
  ++UpdateCount;
  FillPlayerSetCombo();
  ShowCompoundPlayer();
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowPlayer(TCompoundPlayer* player) {
  if (UnitPlayers == nullptr) return;
  UnitPlayers->SetCurrentPlayer(player);
  Refresh();
}

void TMDIChildDlgPlayers::ShowCompoundPlayer() {
  ++UpdateCount;
  int count = 0;
  int position = 0;
  if (UnitPlayers != nullptr) {
    CountChain(UnitPlayers->GetFirstPlayer(), UnitPlayers->GetCurrentPlayer(),
               [](TCompoundPlayer* p) { return p->GetNext(); }, count, position);
  }
  const bool edit = Editable() && UnitPlayers != nullptr;
  editPlayCount->setText(IntegerText(count));
  editPlayCursor->setText(IntegerText(position));
  btnPlayFirst->setEnabled(position > 1);
  btnPlayPrevious->setEnabled(position > 1);
  btnPlayNext->setEnabled(position < count);
  btnPlayLast->setEnabled(position < count);
  btnPlayInsert->setEnabled(edit);
  btnPlayAppend->setEnabled(edit);
  btnPlayDelete->setEnabled(edit && count > 1);
  btnPlayMovePrev->setEnabled(edit && position > 1);
  btnPlayMoveNext->setEnabled(edit && position < count);
  ShowCompoundPlayerProps();
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowCompoundPlayerProps() {
  TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  const bool edit = player != nullptr && Editable();
  editNamePlayer->setEnabled(edit);
  editInputVolume->setEnabled(edit);
  editNamePlayer->setText(player != nullptr ? Latin1(player->GetNamePlayer()) : QString());
  editInputVolume->setText(player != nullptr ? Latin1(player->GetInputVolumeFactor().ToText()) : QString());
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
  int count = 0;
  int position = 0;
  if (player != nullptr) {
    CountChain(player->GetStartOnePlayer(), player->GetCurrentOnePlayer(),
               [](TOnePlayer* p) { return p->GetNext(); }, count, position);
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
  editPlayFreqFactor->setText(Latin1(props.FreqFactor.ToText()));
  editPlayFreqUp->setText(Latin1(props.FreqUp.ToText()));
  editPlayOutputVolumeFactor->setText(Latin1(props.VolumeFactor.ToText()));
  editPlayTimeOffset->setText(Latin1(props.TimeOffset.ToText()));
  chkPlayBalance->setChecked(props.Balance != 0);
  rgrPlayBalVolDiffItems->setExclusive(false);
  for (QAbstractButton* radio : rgrPlayBalVolDiffItems->buttons()) radio->setChecked(false);
  rgrPlayBalVolDiffItems->setExclusive(true);
  if (props.Balance != 0) {
    editPlayBalance->setText(Latin1(props.BalanceFactor.ToText()));
    chkPlayBalTimeDiff->setChecked(props.TimeDiff != 0);
    if (QAbstractButton* radio = rgrPlayBalVolDiffItems->button(props.VolDiff)) radio->setChecked(true);
  } else {
    editPlayBalance->clear();
    chkPlayBalTimeDiff->setChecked(false);
  }

  const std::uint8_t kind = props.NotePlayerKind;
  const bool hasKind = kind < 8;
  pcPlay->setVisible(hasKind);
  pcPlayTabs->setExclusive(false);
  for (QAbstractButton* tab : pcPlayTabs->buttons()) tab->setChecked(pcPlayTabs->id(tab) == kind);
  pcPlayTabs->setExclusive(true);
  if (hasKind) pcPlay->setCurrentIndex(kind);
  switch (kind) {
    case notePlayerFactory: {
      const TFactoryPlayerProps p = one->GetFactoryPlayerProps();
      cboFactory->setEditText(Latin1(p.Factory));
      editPlayFactInputVolumeFactor->setText(Latin1(p.InputVolumeFactor.ToText()));
      break;
    }
    case notePlayerMidi: {
      const TMidiPlayerProps p = one->GetMidiPlayerProps();
      editMidiProgramNumber->setText(Latin1(p.MidiProgram.ToText()));
      SelectMidiProgram(static_cast<int>(p.MidiProgram.GetValue()));
      break;
    }
    case notePlayerReference: {
      const TReferencePlayerProps p = one->GetReferencePlayerProps();
      cboPlayerSet->setEditText(Latin1(p.PlayerSet));
      FillPlayerCombo();
      cboPlayer->setEditText(Latin1(p.Player));
      editPlayRefInputVolumeFactor->setText(Latin1(p.InputVolumeFactor.ToText()));
      break;
    }
    case notePlayerSimpleSampler: {
      const TSimpleSamplerProps p = one->GetSimpleSamplerProps();
      cboPlaySOSSampleWave->setEditText(Latin1(p.SampleWave.GetText()));
      editPlaySOSBasicFreq->setText(Latin1(p.BasicFreq.ToText()));
      break;
    }
    case notePlayerResonantSampler: {
      const TResonantSamplerProps p = one->GetResonantSamplerProps();
      cboPlayRSSampleWave->setEditText(Latin1(p.SampleWave.GetText()));
      editPlayRSResonantFactor->setText(Latin1(p.ResFactor.ToText()));
      break;
    }
    case notePlayerRepeatWaveForm:
      cboPlayRWFSampleWave->setEditText(Latin1(one->GetRepeatWaveFormProps().SampleWave.GetText()));
      break;
    case notePlayerRollOutSampler: {
      const TRollOutSamplerProps p = one->GetRollOutSamplerProps();
      cboPlayROSSampleWave->setEditText(Latin1(p.SampleWave.GetText()));
      editPlayROSBasicFreq->setText(Latin1(p.BasicFreq.ToText()));
      break;
    }
    case notePlayerRollOutWaveForm:
      cboPlayROWFSampleWave->setEditText(Latin1(one->GetRollOutWaveFormProps().SampleWave.GetText()));
      break;
    default: break;
  }
  ShowKindLabels(kind);
  --UpdateCount;
}

void TMDIChildDlgPlayers::ShowKindLabels(std::uint8_t kind) {
  const bool output = kind == notePlayerFactory || kind == notePlayerReference;
  lblPlayOutputVolumeFactor->setText(output ? "Output Volume Factor" : "Volume Factor");
  lblPlayFreqUp->setVisible(kind != notePlayerMidi);
  editPlayFreqUp->setVisible(kind != notePlayerMidi);
}

// ---- the boxes -------------------------------------------------------------------------------

void TMDIChildDlgPlayers::FillWaveAndFactoryCombos() {
  ++UpdateCount;
  for (QComboBox* combo : {cboPlaySOSSampleWave, cboPlayRSSampleWave, cboPlayRWFSampleWave, cboPlayROSSampleWave,
                           cboPlayROWFSampleWave}) {
    const QString text = combo->currentText();
    combo->clear();
    form.FillWaveList(combo, 0);
    combo->setEditText(text);
  }
  const QString factory = cboFactory->currentText();
  cboFactory->clear();
  if (form.FactoriesWindowShown()) {
    form.FillWithFactoryNames([this](const std::string& text, void*) { cboFactory->addItem(Latin1(text)); }, 2,
                              nullptr, false);
  }
  cboFactory->setEditText(factory);
  --UpdateCount;
}

void TMDIChildDlgPlayers::FillPlayerSetCombo() {
  ++UpdateCount;
  const QString text = cboPlayerSet->currentText();
  cboPlayerSet->clear();
  form.FillWithPlayersNames(cboPlayerSet);
  cboPlayerSet->setEditText(text);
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
    if (UnitPlayers != nullptr && setName == UnitPlayers->GetName() && current != nullptr) {
      excluded = current->GetNamePlayer();
    }
    form.FillWithPlayerNames([this](const std::string& name, void*) { cboPlayer->addItem(Latin1(name)); }, setName,
                             excluded);
  }
  cboPlayer->setEditText(text);
  --UpdateCount;
}

void TMDIChildDlgPlayers::SelectMidiProgram(int program) {
  ++UpdateCount;
  if (program >= 0 && program <= 127) {
    FillMidiInstruments(cboMidiProgram, program / 8);
    cboMidiProgramGroup->setCurrentIndex(program / 8);
    cboMidiProgram->setCurrentIndex(program % 8);
  } else {
    // A number from a file outside the table: neither box selects anything.
    cboMidiProgram->clear();
    cboMidiProgramGroup->setCurrentIndex(-1);
  }
  --UpdateCount;
}

void TMDIChildDlgPlayers::SetMidiProgram(int program) {
  TOnePlayer* one = CurrentOnePlayer();
  if (one == nullptr) return;
  TMidiPlayerProps props = one->GetMidiPlayerProps();
  props.MidiProgram.SetValue(program);
  one->SetMidiPlayer(props);
  editMidiProgramNumber->setText(Latin1(props.MidiProgram.ToText()));
}

void TMDIChildDlgPlayers::MidiGroupChosen(int group) {
  if (UpdateCount != 0 || group < 0) return;
  ++UpdateCount;
  FillMidiInstruments(cboMidiProgram, group);
  cboMidiProgram->setCurrentIndex(0);
  SetMidiProgram(8 * group);
  --UpdateCount;
  MarkModified();
}

void TMDIChildDlgPlayers::MidiInstrumentChosen(int instrument) {
  const int group = cboMidiProgramGroup->currentIndex();
  if (UpdateCount != 0 || group < 0 || instrument < 0) return;
  ++UpdateCount;
  SetMidiProgram(8 * group + instrument);
  --UpdateCount;
  MarkModified();
}

// ---- kind and balance ------------------------------------------------------------------------

void TMDIChildDlgPlayers::KindChosen(int kind) {
  TOnePlayer* one = CurrentOnePlayer();
  if (one == nullptr || UpdateCount != 0) return;
  // The other kinds' settings stay in the one-player.
  one->GetOnePlayerProps().NotePlayerKind = static_cast<std::uint8_t>(kind);
  MarkModified();
  ShowOnePlayer();
}

void TMDIChildDlgPlayers::SwitchBalanceOn(std::uint8_t timeDiff) {
  TOnePlayer* one = CurrentOnePlayer();
  ++UpdateCount;
  one->SetBalance();
  editPlayBalance->setText("0 '");
  bool ok = true;
  one->GetOnePlayerProps().BalanceFactor.FromTextWithMessage(ok, "0 '", "Balance");
  rgrPlayBalVolDiffItems->button(1)->setChecked(true);
  one->SetVolDiff(1);
  one->SetTimeDiff(timeDiff);
  chkPlayBalance->setChecked(true);
  --UpdateCount;
}

void TMDIChildDlgPlayers::BalanceClicked() {
  TOnePlayer* one = CurrentOnePlayer();
  if (one == nullptr || UpdateCount != 0) return;
  if (chkPlayBalance->isChecked()) {
    SwitchBalanceOn(0);
    ++UpdateCount;
    chkPlayBalTimeDiff->setChecked(false);
    --UpdateCount;
  } else {
    // The stored factor, volume and time differences stay for the next switch-on.
    ++UpdateCount;
    one->ClearBalance();
    editPlayBalance->clear();
    rgrPlayBalVolDiffItems->setExclusive(false);
    for (QAbstractButton* radio : rgrPlayBalVolDiffItems->buttons()) radio->setChecked(false);
    rgrPlayBalVolDiffItems->setExclusive(true);
    chkPlayBalTimeDiff->setChecked(false);
    --UpdateCount;
  }
  MarkModified();
}

void TMDIChildDlgPlayers::TimeDiffClicked() {
  TOnePlayer* one = CurrentOnePlayer();
  if (one == nullptr || UpdateCount != 0) return;
  if (one->GetOnePlayerProps().Balance == 0) SwitchBalanceOn(0);
  one->SetTimeDiff(chkPlayBalTimeDiff->isChecked() ? 1 : 0);
  MarkModified();
}

void TMDIChildDlgPlayers::VolDiffClicked(int item) {
  TOnePlayer* one = CurrentOnePlayer();
  if (one == nullptr || UpdateCount != 0) return;
  if (one->GetOnePlayerProps().Balance == 0) {
    SwitchBalanceOn(0);
    ++UpdateCount;
    chkPlayBalTimeDiff->setChecked(false);
    rgrPlayBalVolDiffItems->button(item)->setChecked(true);
    --UpdateCount;
  }
  one->SetVolDiff(static_cast<std::uint8_t>(item));
  MarkModified();
}

// ---- navigation and structure ----------------------------------------------------------------

void TMDIChildDlgPlayers::WalkPlayers(int step) {
  if (UnitPlayers == nullptr || UnitPlayers->GetCurrentPlayer() == nullptr) return;
  TCompoundPlayer* target =
      WalkTarget(UnitPlayers->GetCurrentPlayer(), step, UnitPlayers->GetFirstPlayer(),
                 [this](TCompoundPlayer* player) { return UnitPlayers->GetPreviousPlayer(player); });
  if (target == nullptr) return;
  ++UpdateCount;
  UnitPlayers->SetCurrentPlayer(target);
  ShowCompoundPlayer();
  --UpdateCount;
}

void TMDIChildDlgPlayers::WalkOnePlayers(int step) {
  TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  if (player == nullptr || player->GetCurrentOnePlayer() == nullptr) return;
  TOnePlayer* target = WalkTarget(player->GetCurrentOnePlayer(), step, player->GetStartOnePlayer(),
                                  [player](TOnePlayer* one) { return player->GetPreviousOnePlayer(one); });
  if (target == nullptr) return;
  ++UpdateCount;
  player->SetCurrentOnePlayer(target);
  ShowOnePlayerList();
  --UpdateCount;
}

void TMDIChildDlgPlayers::InsertPlayer(bool append) {
  if (UnitPlayers == nullptr || !Editable()) return;
  TCompoundPlayer* current = UnitPlayers->GetCurrentPlayer();
  TCompoundPlayer* after = append ? current : UnitPlayers->GetPreviousPlayer(current);
  UnitPlayers->InsertNewPlayerAfter(after);
  MarkModified();
  Refresh();
}

void TMDIChildDlgPlayers::DeletePlayer() {
  if (UnitPlayers == nullptr || !Editable()) return;
  TCompoundPlayer* current = UnitPlayers->GetCurrentPlayer();
  if (current == nullptr || (current == UnitPlayers->GetFirstPlayer() && current->GetNext() == nullptr)) return;
  TCompoundPlayer* next = current->GetNext() != nullptr ? current->GetNext() : UnitPlayers->GetPreviousPlayer(current);
  UnitPlayers->RemovePlayer(current);
  UnitPlayers->SetCurrentPlayer(next);
  delete current;
  MarkModified();
  Refresh();
}

void TMDIChildDlgPlayers::MovePlayer(bool next) {
  if (UnitPlayers == nullptr || !Editable()) return;
  TCompoundPlayer* current = UnitPlayers->GetCurrentPlayer();
  if (current == nullptr) return;
  if (next) {
    TCompoundPlayer* after = current->GetNext();
    if (after == nullptr) return;
    UnitPlayers->RemovePlayer(current);
    UnitPlayers->InsertPlayerAfter(after, current);
  } else {
    TCompoundPlayer* before = UnitPlayers->GetPreviousPlayer(current);
    if (before == nullptr) return;
    UnitPlayers->RemovePlayer(before);
    UnitPlayers->InsertPlayerAfter(current, before);
  }
  UnitPlayers->SetCurrentPlayer(current);
  MarkModified();
  Refresh();
}

void TMDIChildDlgPlayers::InsertOnePlayer(bool append) {
  TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  if (player == nullptr || !Editable()) return;
  TOnePlayer* current = player->GetCurrentOnePlayer();
  TOnePlayer* after = append ? current : player->GetPreviousOnePlayer(current);
  UnitPlayers->InsertNewOnePlayerAfter(after);
  MarkModified();
  ShowOnePlayerListQuietly();
}

void TMDIChildDlgPlayers::DeleteOnePlayer() {
  TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  if (player == nullptr || !Editable()) return;
  TOnePlayer* current = player->GetCurrentOnePlayer();
  if (current == nullptr || (current == player->GetStartOnePlayer() && current->GetNext() == nullptr)) return;
  TOnePlayer* next = current->GetNext() != nullptr ? current->GetNext() : player->GetPreviousOnePlayer(current);
  player->RemoveOnePlayer(current);
  player->SetCurrentOnePlayer(next);
  delete current;
  MarkModified();
  ShowOnePlayerListQuietly();
}

void TMDIChildDlgPlayers::MoveOnePlayer(bool next) {
  TCompoundPlayer* player = UnitPlayers != nullptr ? UnitPlayers->GetCurrentPlayer() : nullptr;
  if (player == nullptr || !Editable()) return;
  TOnePlayer* current = player->GetCurrentOnePlayer();
  if (current == nullptr) return;
  TOnePlayer* after = nullptr;
  if (next) {
    after = current->GetNext();
    if (after == nullptr) return;
  } else {
    TOnePlayer* before = player->GetPreviousOnePlayer(current);
    if (before == nullptr) return;
    after = player->GetPreviousOnePlayer(before);  // null: to the front
  }
  player->RemoveOnePlayer(current);
  player->InsertOnePlayerAfter(after, current);
  player->SetCurrentOnePlayer(current);
  MarkModified();
  ShowOnePlayerListQuietly();
}

// ---- the window's life -----------------------------------------------------------------------

QSize TMDIChildDlgPlayers::sizeHint() const { return {620, 510}; }

void TMDIChildDlgPlayers::SetCursor(int cursor) {
  setCursor(cursor == -11 ? Qt::WaitCursor : Qt::ArrowCursor);
}

void TMDIChildDlgPlayers::EvFormActivate() {
  form.SetTextEditing(false);
  FillWaveAndFactoryCombos();
  FillPlayerSetCombo();
  form.ActionSet->ActivatePlayersWindow(this);
  Refresh();
}

const TFileUnit* TMDIChildDlgPlayers::UnsavedDocument() {
  return CloseWithoutQuestion == 0 && UnitPlayers != nullptr && UnitPlayers->IsModified() ? UnitPlayers : nullptr;
}

bool TMDIChildDlgPlayers::SaveDocument() { return form.SavePlayersDocument(UnitPlayers); }

void TMDIChildDlgPlayers::mousePressEvent(QMouseEvent* event) {
  // A click on the background activates the window again.
  EvFormActivate();
  TMDIChildBrumaphon::mousePressEvent(event);
}

void TMDIChildDlgPlayers::EvFormClose() {
  TMDIChildDocument::EvFormClose();
  if (UnitPlayers != nullptr) UnitPlayers->SetPlayersWindow(nullptr);
}
