/*
 * Runs the tool window that edits the staves and note groups of one music document. The window
 * keeps no staff or group of its own: the document's dialog stave and that stave's cursor group
 * say what is shown, and the Refill methods copy them into the controls. Connect wires the way
 * back, from a control through a model setter to Changed. UpdateCount, raised during a refill,
 * keeps the window's own writing from being stored as typing. Texts that were refused hold up
 * stepping, closing and a change of document until Settled succeeds.
 */
#include "music/ui/DMusStaves.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/unitmuz.h"
#include "music/unitmuzSoundJobs.h"
#include "platform/colorbox.h"
#include "platform/help.h"
#include "platform/onscreen.h"
#include "widgets/DocumentText.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TextWindow.h"
#include "widgets/TypedStore.h"
#include "widgets/TypedTexts.h"

namespace {

// A name as the group keeps it: without the blanks at its ends.
std::string Trimmed(const std::string& name) { return TextShown(ShownText(name).trimmed()); }
// The name a box shows, to look up by; a text no document holds names nothing.
std::string Trimmed(const QComboBox* box) {
  std::string name;
  // A text that cannot be looked up gives an empty name, which UpdateGoToPlayer treats as no name
  // at all.
  return LookUpText(box->currentText(), name) ? Trimmed(name) : std::string();
}
void SetText(QLineEdit* edit, const std::string& text) { edit->setText(ShownText(text)); }
void SetText(QComboBox* box, const std::string& text) { box->setEditText(ShownText(text)); }

void FillTexts(QComboBox* box, const std::vector<std::string>& texts) {
  // Clearing and filling the list disturbs the edit text, so the text is saved first and put back
  // after. Callers raise UpdateCount around this, because the box reports these changes as it
  // would typing.
  const QString shown = box->currentText();
  box->clear();
  for (const std::string& t : texts) box->addItem(ShownText(t));
  box->setEditText(shown);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(x, y, w, 23);
  return button;
}

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int w) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, w, 22);
  return edit;
}

void Label(QWidget* parent, const char* caption, int x, int y, int w) {
  (new QLabel(caption, parent))->setGeometry(x, y, w, 22);
}

QComboBox* Combo(QWidget* parent, const char* name, int x, int y, int w, bool editable) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setGeometry(x, y, w, 22);
  box->setEditable(editable);
  return box;
}

// The room limits a music file keeps, in its reader's words.
bool RoomInRange(const unitValue& room, const char* field) {
  // An empty refusal means that the room is accepted; otherwise its words go to the input error
  // box together with the field's name.
  const std::string why = StaveRoomRefusal(room.GetValue());
  if (why.empty()) return true;
  TGuiAlg().InputErrorIn(field, why);
  return false;
}

}  // namespace

// The order of the entries is their meaning. Entry 16, "C (standard)", stores 0; entry 4, "C, 1
// octave higher", stores 12; the last, entry 33, stores -17. An entry put in or taken out would
// shift the stored values of its neighbours, in the pitch handler of Connect and in RefillStaff
// alike.
const std::vector<std::string>& TDlgMusic::PitchShiftTexts() {
  // Each entry is labelled by the value it stores (16 - its index).
  static const std::vector<std::string> texts = {
      "E, 1 octave higher",  "D#, 1 octave higher", "D, 1 octave higher",  "C#, 1 octave higher",
      "C, 1 octave higher",  "B, 1 octave higher",  "A#, 1 octave higher", "A, 1 octave higher",
      "G#",                  "G",                   "F#",                  "F",
      "E",                   "D#",                  "D",                   "C#",
      "C (standard)",        "B",                   "A#",                  "A",
      "G#, 1 octave lower",  "G, 1 octave lower",   "F#, 1 octave lower",  "F, 1 octave lower",
      "E, 1 octave lower",   "D#, 1 octave lower",  "D, 1 octave lower",   "C#, 1 octave lower",
      "C, 1 octave lower",   "B, 1 octave lower",   "A#, 1 octave lower",  "A, 1 octave lower",
      "G#, 2 octaves lower", "G, 2 octaves lower"};
  return texts;
}

// The walking rows of the staves and the note groups, in the order of their
// buttons: first, previous, next, last, insert, append, delete, move up, move down.
const TDlgMusic::TNavigation TDlgMusic::kStaveNavigation = {
    &TDlgMusic::btnStaveFirst,  &TDlgMusic::btnStavePrevious, &TDlgMusic::btnStaveNext,
    &TDlgMusic::btnStaveLast,   &TDlgMusic::btnStaveInsert,   &TDlgMusic::btnStaveAppend,
    &TDlgMusic::btnStaveDelete, &TDlgMusic::btnStaveMovePrev, &TDlgMusic::btnStaveMoveNext};
// Pointers to members let BuildNavigation and ShowPlace serve both rows with one piece of code.
// The order must match the places table in the one and the enabled table in the other.
const TDlgMusic::TNavigation TDlgMusic::kGroupNavigation = {
    &TDlgMusic::btnGroupFirst,  &TDlgMusic::btnGroupPrevious, &TDlgMusic::btnGroupNext,
    &TDlgMusic::btnGroupLast,   &TDlgMusic::btnGroupInsert,   &TDlgMusic::btnGroupAppend,
    &TDlgMusic::btnGroupDelete, &TDlgMusic::btnGroupMovePrev, &TDlgMusic::btnGroupMoveNext};

void TDlgMusic::BuildNavigation(QWidget* parent, const char* kind, const TNavigation& buttons, QLineEdit*& count,
                                QLineEdit*& cursor) {
  const struct {
    const char* name;
    const char* caption;
    int x, width;
  } places[] = {{"First", "|<", 8, 26},       {"Previous", "<", 36, 26},      {"Next", ">", 64, 26},
                {"Last", ">|", 92, 26},       {"Insert", "Insert", 282, 56}, {"Append", "Append", 340, 56},
                {"Delete", "Delete", 398, 56}, {"MovePrev", "^", 458, 32},    {"MoveNext", "v", 492, 32}};
  for (int i = 0; i < 9; ++i) {
    // The object name is put together from the row's kind and the button's place, so kind "Stave"
    // with "First" gives btnStaveFirst.
    const std::string name = std::string("btn") + kind + places[i].name;
    this->*buttons[i] = Button(parent, name.c_str(), places[i].caption, places[i].x, 20, places[i].width);
  }
  Label(parent, "Count", 124, 20, 36);
  count = Edit(parent, (std::string("edit") + kind + "Count").c_str(), 160, 20, 36);
  Label(parent, "Cursor", 200, 20, 40);
  cursor = Edit(parent, (std::string("edit") + kind + "Cursor").c_str(), 240, 20, 36);
  count->setReadOnly(true);
  cursor->setReadOnly(true);
}

void TDlgMusic::ShowPlace(const TNavigation& buttons, QLineEdit* count, QLineEdit* cursor, int p, int n) {
  // n 0: nothing to walk; otherwise place p of n.
  count->setEnabled(n > 0);
  cursor->setEnabled(n > 0);
  if (n == 0) {
    count->clear();
    cursor->clear();
  } else {
    SetText(cursor, unitValue(GHDInteger, p, EHNone).ToText());
    SetText(count, unitValue(GHDInteger, n, EHNone).ToText());
  }
  // One condition for each button, in the navigation order. At place 1 of 3, first, previous and
  // move up are off and the rest are on. Delete needs more than one item, so the last one cannot
  // go. With p and n both 0 all nine are off.
  const bool enabled[] = {p > 1, p > 1, p < n, p < n, n > 0, n > 0, n > 1, p > 1, p < n};
  for (int i = 0; i < 9; ++i) (this->*buttons[i])->setEnabled(enabled[i]);
}

TDlgMusic::~TDlgMusic() {
  // Its fields store into it no more.
  ForgetTypedTextsIn(this);
}

// The host is kept by reference and must outlive the window. The controls have to exist before
// Connect wires them, and no document is attached yet, so the first Refill shows the empty state.
TDlgMusic::TDlgMusic(QWidget* owner, TDlgMusicHost& h) : TDialogForm(owner), host(h) {
  setObjectName("DlgMusic");
  setWindowTitle("Music Staves");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setModal(false);
  // The keys typed here are its edits', not the main window's shortcuts.
  MarkTextWindow(this);
  SetHelpContext(51);
  SetClientSize(clientWidth, clientHeight);
  BuildControls();
  Connect();
  Refill();
}

// Makes the controls at fixed places and leaves their signals to Connect. The staff box goes into
// a scroll area, while Apply, Close and Help are children of the window itself and so stay in view
// when the box scrolls.
void TDlgMusic::BuildControls() {
  // The staff's box scrolls above the buttons when the screen is too short
  // for the whole window.
  staffArea = new QScrollArea(this);
  staffArea->setObjectName("staffArea");
  staffArea->setFrameShape(QFrame::NoFrame);
  staffArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* staffContent = new QWidget;
  staffContent->resize(clientWidth, buttonsTop - buttonsGap);
  // The scroll area takes ownership of the content widget.
  staffArea->setWidget(staffContent);
  grpStaff = new QGroupBox("Staff", staffContent);
  grpStaff->setGeometry(8, 8, 545, 690);
  QWidget* s = grpStaff;
  BuildNavigation(s, "Stave", kStaveNavigation, editStaveCount, editStaveCursor);
  Label(s, "Name", 8, 50, 90);
  editStaveName = Edit(s, "editStaveName", 100, 50, 220);
  btnGoToStave = Button(s, "btnGoToStave", "Go To Staff", 330, 50, 100);
  chkStaveEnablePlayAndDraw = new QCheckBox("Enable Play and Draw", s);
  chkStaveEnablePlayAndDraw->setGeometry(8, 78, 200, 22);
  chkStaveExtraLines = new QCheckBox("Draw Extra Horizontal Lines", s);
  chkStaveExtraLines->setGeometry(260, 78, 260, 22);
  chkStaveFactory = new QCheckBox("Process by Factory", s);
  chkStaveFactory->setGeometry(8, 104, 150, 22);
  cboStaveFactory = Combo(s, "cboStaveFactory", 160, 104, 220, true);
  Label(s, "Play Notes in", 8, 130, 150);
  cboPitchShift = Combo(s, "cboPitchShift", 160, 130, 220, false);
  for (const std::string& t : PitchShiftTexts()) cboPitchShift->addItem(ShownText(t));
  Label(s, "Group Flags", 8, 156, 150);
  cboStaveGroupFlags = Combo(s, "cboStaveGroupFlags", 160, 156, 220, false);
  // The index of an entry is the value stored as the staff's group flags, so the order here is
  // part of the data.
  cboStaveGroupFlags->addItems({"No Groups", "Group 1/8", "Group 1/4", "Group 3/8", "Group 1/2", "Group All"});
  Label(s, "Room Up", 8, 182, 90);
  editStaveRoomUp = Edit(s, "editStaveRoomUp", 100, 182, 80);
  Label(s, "Room Down", 200, 182, 90);
  editStaveRoomDown = Edit(s, "editStaveRoomDown", 290, 182, 80);
  Label(s, "Foreground", 8, 208, 90);
  colbStaveForeground = new TColorBox(s);
  colbStaveForeground->setGeometry(100, 208, 150, 22);
  Label(s, "Background", 260, 208, 90);
  colbStaveBackground = new TColorBox(s);
  colbStaveBackground->setGeometry(350, 208, 150, 22);
  Label(s, "Play or Generate: Staff Before Factory", 8, 236, 300);
  btnStavePlayBeforeFact = Button(s, "btnStavePlayBeforeFact", "Play", 320, 236, 70);
  btnStaveGenBeforeFact = Button(s, "btnStaveGenBeforeFact", "Generate", 394, 236, 70);
  Label(s, "Play or Generate: Staff After Factory", 8, 262, 300);
  btnStavePlayAfterFact = Button(s, "btnStavePlayAfterFact", "Play", 320, 262, 70);
  btnStaveGenAfterFact = Button(s, "btnStaveGenAfterFact", "Generate", 394, 262, 70);
  Label(s, "Export to Midi File", 8, 288, 300);
  btnStaveMidiExport = Button(s, "btnStaveMidiExport", "Midi", 320, 288, 70);

  grpNoteGroup = new QGroupBox("Note Group", s);
  grpNoteGroup->setGeometry(8, 318, 529, 368);
  QWidget* g = grpNoteGroup;
  BuildNavigation(g, "Group", kGroupNavigation, editGroupCount, editGroupCursor);
  Label(g, "Name", 8, 50, 90);
  editNoteGroupName = Edit(g, "editNoteGroupName", 100, 50, 200);
  cmdEditMusicParts = Button(g, "cmdEditMusicParts", "Edit Music Parts...", 330, 50, 140);
  chkPlayEnablePlay = new QCheckBox("Enable Play", g);
  chkPlayEnablePlay->setGeometry(8, 78, 140, 22);
  chkNoteGroupFactory = new QCheckBox("Process by Factory", g);
  chkNoteGroupFactory->setGeometry(150, 78, 150, 22);
  cboNoteGroupFactory = Combo(g, "cboNoteGroupFactory", 300, 78, 220, true);
  Label(g, "Name Player Set", 8, 104, 150);
  cboPlayerSet = Combo(g, "cboPlayerSet", 160, 104, 220, true);
  Label(g, "Name Player", 8, 130, 150);
  cboPlayer = Combo(g, "cboPlayer", 160, 130, 220, true);
  btnGoToPlayer = Button(g, "btnGoToPlayer", "Go To", 390, 130, 70);
  Label(g, "Notes Frequency Factor", 8, 156, 170);
  editPlayFreqFactor = Edit(g, "editPlayFreqFactor", 180, 156, 100);
  Label(g, "Output Volume Factor", 8, 182, 170);
  editPlayOutputVolumeFactor = Edit(g, "editPlayOutputVolumeFactor", 180, 182, 100);
  Label(g, "Input / Midi Volume Factor", 8, 208, 170);
  editPlayInputMidiVolumeFactor = Edit(g, "editPlayInputMidiVolumeFactor", 180, 208, 100);
  chkGroupDrawSticksUp = new QCheckBox("Stem Facing Up", g);
  chkGroupDrawSticksUp->setGeometry(8, 234, 140, 22);
  chkGroupDrawSticksDown = new QCheckBox("Stem Facing Down", g);
  chkGroupDrawSticksDown->setGeometry(150, 234, 140, 22);
  grpGroupNoteShape = new QGroupBox("Note Head Shape", g);
  grpGroupNoteShape->setGeometry(300, 156, 220, 104);
  NoteShapeButtons = new QButtonGroup(this);
  const char* shapes[] = {"Normal", "Rectangle", "Triangle", "Diagonal Cross"};
  for (int i = 0; i < 4; ++i) {
    optNoteShape[i] = new QRadioButton(shapes[i], grpGroupNoteShape);
    optNoteShape[i]->setGeometry(8, 18 + 20 * i, 200, 20);
    // The button's id is its index, and the shape handler stores that id as the note shape.
    NoteShapeButtons->addButton(optNoteShape[i], i);
  }
  Label(g, "Note Head", 8, 262, 90);
  colbGroupNoteColor = new TColorBox(g);
  colbGroupNoteColor->setGeometry(100, 262, 150, 22);
  Label(g, "Play or Generate: Note Group Before Factory", 8, 290, 300);
  btnGroupPlayBeforeFact = Button(g, "btnGroupPlayBeforeFact", "Play", 310, 290, 70);
  btnGroupGenBeforeFact = Button(g, "btnGroupGenBeforeFact", "Generate", 384, 290, 70);
  Label(g, "Play or Generate: Note Group After Factory", 8, 316, 300);
  btnGroupPlayAfterFact = Button(g, "btnGroupPlayAfterFact", "Play", 310, 316, 70);
  btnGroupGenAfterFact = Button(g, "btnGroupGenAfterFact", "Generate", 384, 316, 70);
  Label(g, "Export to Midi File", 8, 340, 200);
  btnGroupPlayMidiExport = Button(g, "btnGroupPlayMidiExport", "Midi", 310, 340, 70);

  btnApply = Button(this, "btnApply", "Apply", 300, buttonsTop, 75);
  // As the default button, Apply answers the Enter key, which stores the field being edited.
  btnApply->setDefault(true);
  btnClose = Button(this, "btnClose", "Close", 385, buttonsTop, 75);
  HelpBtn = Button(this, "HelpBtn", "&Help", 470, buttonsTop, 75);
  HelpBtn->hide();
  FitClient(clientHeight);
}

// Limits the client height to what the screen area leaves inside the window frame. An empty area
// sets no limit, and leastHeight wins where the area is smaller still.
void TDlgMusic::FitToArea(const QRect& area) {
  const QMargins frame = FrameMarginsOf(this, AnchorOf(this));
  int height = clientHeight;
  if (!area.isEmpty()) height = std::min(height, area.height() - frame.top() - frame.bottom());
  FitClient(std::max(height, leastHeight));
}

void TDlgMusic::FitClient(int height) {
  // A shorter window is wider by the scroll bar it then shows.
  const int bar = height < clientHeight ? staffArea->verticalScrollBar()->sizeHint().width() : 0;
  setFixedSize(clientWidth + bar, height);
  // Keeps the buttons at the same distance from the bottom edge: at full height top equals
  // buttonsTop, and a window 100 shorter has them 100 higher. The scroll area gets what is left
  // above them.
  const int top = height - (clientHeight - buttonsTop);
  staffArea->setGeometry(0, 0, clientWidth + bar, top - buttonsGap);
  for (QPushButton* button : {btnApply, btnClose, HelpBtn}) button->move(button->x(), top);
}

// Wires the controls to the model. Handlers that store a value test Acting and the presence of a
// staff or group first, so neither a refill nor a running job lets them change the music.
void TDlgMusic::Connect() {
  auto click = [this](QPushButton* b, auto fn) { connect(b, &QPushButton::clicked, this, fn); };
  // The numbers are the cases of StaveStep and GroupStep: 0 first, 1 previous, 2 next, 3 last.
  click(btnStaveFirst, [this] { StaveStep(0); });
  click(btnStavePrevious, [this] { StaveStep(1); });
  click(btnStaveNext, [this] { StaveStep(2); });
  click(btnStaveLast, [this] { StaveStep(3); });
  click(btnGroupFirst, [this] { GroupStep(0); });
  click(btnGroupPrevious, [this] { GroupStep(1); });
  click(btnGroupNext, [this] { GroupStep(2); });
  click(btnGroupLast, [this] { GroupStep(3); });
  click(btnStaveInsert, [this] { StaveInsert(false); });
  click(btnStaveAppend, [this] { StaveInsert(true); });
  click(btnStaveDelete, [this] { StaveDelete(); });
  click(btnStaveMovePrev, [this] { StaveMove(false); });
  click(btnStaveMoveNext, [this] { StaveMove(true); });
  click(btnGroupInsert, [this] { GroupInsert(false); });
  click(btnGroupAppend, [this] { GroupInsert(true); });
  click(btnGroupDelete, [this] { GroupDelete(); });
  click(btnGroupMovePrev, [this] { GroupMove(false); });
  click(btnGroupMoveNext, [this] { GroupMove(true); });
  click(btnGoToStave, [this] {
    if (UnitMuz && Staff()) host.GoToStave(UnitMuz, Staff());
  });
  click(cmdEditMusicParts, [this] {
    if (UnitMuz) host.ShowPartsDialogFor(UnitMuz, Group());
  });
  click(btnGoToPlayer, [this] { GoToPlayerClick(); });
  // The first argument tells playing from generating, the second whether the factory named in the
  // button's label takes part.
  click(btnStavePlayBeforeFact, [this] { SoundOfStaff(true, false); });
  click(btnStaveGenBeforeFact, [this] { SoundOfStaff(false, false); });
  click(btnStavePlayAfterFact, [this] { SoundOfStaff(true, true); });
  click(btnStaveGenAfterFact, [this] { SoundOfStaff(false, true); });
  click(btnGroupPlayBeforeFact, [this] { SoundOfGroup(true, false); });
  click(btnGroupGenBeforeFact, [this] { SoundOfGroup(false, false); });
  click(btnGroupPlayAfterFact, [this] { SoundOfGroup(true, true); });
  click(btnGroupGenAfterFact, [this] { SoundOfGroup(false, true); });
  click(btnStaveMidiExport, [this] {
    // SettledForRun comes last in the condition, so texts are not tried again when there is no
    // staff to export.
    if (UnitMuz && Staff() && SettledForRun()) host.ExportMidi(UnitMuz, Staff(), nullptr);
  });
  click(btnGroupPlayMidiExport, [this] {
    if (UnitMuz && Group() && SettledForRun()) host.ExportMidi(UnitMuz, Staff(), Group());
  });
  click(btnApply, [this] { ApplyClick(); });
  click(btnClose, [this] { close(); });
  click(HelpBtn, [this] { ShowHelpContext(HelpContext()); });

  // What the user types is stored as the field is left; what the window
  // shows is its own.
  for (QLineEdit* edit : {editStaveName, editStaveRoomUp, editStaveRoomDown, editNoteGroupName, editPlayFreqFactor,
                          editPlayOutputVolumeFactor, editPlayInputMidiVolumeFactor})
    StoreWhenLeft(edit, [this, edit] { return StoreEdit(edit); }, [this] { return UpdateCount > 0; },
                  TLeftStores::typed);
  // Makes the click handler of a staff check box from the setter to apply and whether the drawing
  // changes. It listens to clicked, which setChecked does not emit, so a refill does not come
  // through here.
  auto staffFlag = [this](QCheckBox* box, auto apply, bool redraw) {
    connect(box, &QCheckBox::clicked, this, [this, box, apply, redraw] {
      if (!Acting() || !Staff()) return;
      apply(Staff(), box->isChecked());
      Changed(redraw);
    });
  };
  staffFlag(chkStaveEnablePlayAndDraw, [this](TNoteStave* staff, bool on) {
    staff->SetEnablePlayAndDraw(on ? 1 : 0);
    if (!on) {
      // The selection goes when it lies on the staff that is no longer drawn.
      TXTouchMuzSymbol* selected = UnitMuz->GetSelectedSymbol();
      const TStaveSymbol* symbol = AsStaveSymbol(selected);
      // Two cases count as lying on the staff: the selected symbol belongs to it, or the document
      // names it as the staff selected in.
      if ((symbol && symbol->GetNoteStave() == staff) || UnitMuz->GetSelectedInStave() == staff)
        UnitMuz->SelectSymbol(nullptr);
    }
  }, true);
  staffFlag(chkStaveExtraLines, [](TNoteStave* staff, bool on) { staff->SetExtraLines(on ? 1 : 0); }, true);
  connect(chkPlayEnablePlay, &QCheckBox::clicked, this, [this] {
    if (!Acting() || !Group()) return;
    Group()->SetEnablePlay(chkPlayEnablePlay->isChecked() ? 1 : 0);
    Changed(false);
  });
  // Process by Factory unticked: the staff or group plays without its
  // factory and keeps the name; ticked again, that factory comes back. With
  // no name kept there is no factory to tick: the box stays clear and the
  // keys go to the box for the name.
  auto factoryBox = [this](QCheckBox* box, QComboBox* names, auto holder) {
    connect(box, &QCheckBox::clicked, this, [this, box, names, holder] {
      // The holder is asked for its staff or group once Acting has been tested, so a busy or
      // detached window gives null and leaves the model alone.
      auto* held = Acting() ? holder() : nullptr;
      if (held == nullptr) return;
      // A tick with no name behind it is taken back at once, before UseFactory is touched.
      if (box->isChecked() && held->GetSoundFactory().empty()) {
        ++UpdateCount;
        box->setChecked(false);
        --UpdateCount;
        names->setFocus();
        return;
      }
      held->SetUseFactory(box->isChecked() ? 1 : 0);
      ++UpdateCount;
      // A name refused before goes with the box's text.
      ReleaseRefusedText(names->lineEdit());
      // The box is emptied when the factory is switched off although the model keeps the name.
      // UpdateCount must be raised here: otherwise the handler of the changed text would take the
      // empty box for a cleared name and wipe the kept one.
      SetText(names, box->isChecked() ? held->GetSoundFactory() : std::string());
      --UpdateCount;
      Changed(false);
    });
  };
  factoryBox(chkStaveFactory, cboStaveFactory, [this] { return Staff(); });
  factoryBox(chkNoteGroupFactory, cboNoteGroupFactory, [this] { return Group(); });
  // The names typed into the boxes go to the staff or note group as they
  // change, without the blanks at their ends; a name a document cannot hold
  // is not taken and stays as typed, refused (widgets/TypedStore.h).
  auto storeTyped = [this](QComboBox* box, const char* field, bool ofGroup, auto store) {
    StoreTypedChange(box, field, [this, ofGroup, store](const std::string& name) {
      // Tried again while a job reads the music, or with nothing to take it:
      // the boxes show what the music holds.
      if (!Acting() || !(ofGroup ? Group() != nullptr : Staff() != nullptr)) {
        if (UnitMuz) RefillStaff();
        return true;
      }
      store(Trimmed(name));
      return true;
    });
  };
  connect(cboStaveFactory, &QComboBox::editTextChanged, this, [this, storeTyped] {
    if (!Acting() || !Staff()) return;
    storeTyped(cboStaveFactory, "Process by Factory", false, [this](const std::string& name) {
      Staff()->SetSoundFactory(name);
      // Typing a name also switches the factory on, and emptying the box switches it off. Unlike
      // unticking the box, emptying it clears the name in the model as well.
      Staff()->SetUseFactory(name.empty() ? 0 : 1);
      chkStaveFactory->setChecked(!name.empty());
      Changed(false);
    });
  });
  connect(cboNoteGroupFactory, &QComboBox::editTextChanged, this, [this, storeTyped] {
    if (!Acting() || !Group()) return;
    storeTyped(cboNoteGroupFactory, "Process by Factory", true, [this](const std::string& name) {
      Group()->SetSoundFactory(name);
      Group()->SetUseFactory(name.empty() ? 0 : 1);
      chkNoteGroupFactory->setChecked(!name.empty());
      Changed(false);
    });
  });
  connect(cboPlayerSet, &QComboBox::editTextChanged, this, [this, storeTyped] {
    if (Acting() && Group()) {
      storeTyped(cboPlayerSet, "Name Player Set", true, [this](const std::string& name) {
        Group()->SetPlayerSet(name);
        Changed(false);
      });
    }
    // The players follow the set, also while the window refills.
    SetPlayersOf(Trimmed(cboPlayerSet));
    UpdateGoToPlayer();
  });
  connect(cboPlayer, &QComboBox::editTextChanged, this, [this, storeTyped] {
    if (Acting() && Group()) {
      storeTyped(cboPlayer, "Name Player", true, [this](const std::string& name) {
        Group()->SetPlayer(name);
        Changed(false);
      });
    }
    UpdateGoToPlayer();
  });
  connect(cboStaveGroupFlags, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    // Index -1 means that no entry is chosen, as RefillStaff leaves the box without a staff, and
    // is not a value to store.
    if (!Acting() || !Staff() || index < 0) return;
    Staff()->SetGroupFlags(static_cast<std::uint8_t>(index));
    Changed(true);
  });
  connect(cboPitchShift, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!Acting() || !Staff() || index < 0) return;
    // The reverse of the sum in RefillStaff: entry 17, "B", stores -1.
    Staff()->SetPitchShift(16 - index);
    Changed(true);
  });
  connect(NoteShapeButtons, &QButtonGroup::idClicked, this, [this](int id) {
    if (!Acting() || !Group()) return;
    Group()->SetNoteShape(static_cast<std::uint8_t>(id));
    Changed(true);
  });
  colbStaveForeground->OnChange = [this] {
    if (!Acting() || !Staff()) return;
    Staff()->SetForegroundColor(static_cast<int>(colbStaveForeground->Selected()));
    Changed(true);
  };
  colbStaveBackground->OnChange = [this] {
    if (!Acting() || !Staff()) return;
    Staff()->SetBackgroundColor(static_cast<int>(colbStaveBackground->Selected()));
    Changed(true);
  };
  colbGroupNoteColor->OnChange = [this] {
    if (!Acting() || !Group()) return;
    Group()->SetNoteColor(static_cast<int>(colbGroupNoteColor->Selected()));
    Changed(true);
  };
  // The two stem boxes share one handler, since ticking one has to clear the other.
  connect(chkGroupDrawSticksUp, &QCheckBox::clicked, this, [this] { StemClick(true); });
  connect(chkGroupDrawSticksDown, &QCheckBox::clicked, this, [this] { StemClick(false); });
}

// ---- state ----

bool TDlgMusic::Acting() const { return UpdateCount == 0 && UnitMuz && !RuntimeEngine().IsWaiting(); }

// Looked up at each call instead of being kept, so a staff that was deleted or exchanged leaves no
// old pointer in the window.
TNoteStave* TDlgMusic::Staff() const { return UnitMuz ? UnitMuz->GetDialogStave() : nullptr; }

TNoteGroup* TDlgMusic::Group() const { return Staff() ? Staff()->GetCursorNoteGroup() : nullptr; }

// Needs an attached document. Handlers pass false for what does not show in the score, such as
// player names and volume factors, which saves a redraw; the document is marked as changed in both
// cases.
void TDlgMusic::Changed(bool redraw) {
  if (redraw) UnitMuz->Redraw();
  UnitMuz->SetChanged();
}

// Called after staves or note groups were inserted or moved.
void TDlgMusic::StructureChanged() {
  // Default names follow the places: the parts window lists them again.
  UnitMuz->NotifyNamesChanged();
}

void TDlgMusic::AttachMusicWindow(TUnitMuz* document) {
  // A refused text belongs to the music shown: other music is shown once
  // the text is stored.
  if (document != UnitMuz && UnitMuz && !Settled()) {
    followLater = true;
    // The document waits in a weak pointer, because it may be closed before the refused text is
    // mended. StoreEdit or FollowActiveDocument takes it up later.
    laterDocument = document ? TWeakPointer<TUnitMuz>(document, document->Life) : TWeakPointer<TUnitMuz>();
    return;
  }
  // Going through with the change drops an earlier postponed one, so an old request cannot replace
  // the document attached now.
  followLater = false;
  laterDocument.Reset();
  UnitMuz = document;
  MuzData = document ? &document->GetMuzData() : nullptr;
  // The document's dialog staff is one of its staves (a new document has none set).
  if (UnitMuz && !UnitMuz->GetDialogStave()) UnitMuz->SetDialogStave(MuzData->GetStartStave());
  Refill();
}

// Lets a change made elsewhere reach the window; one to a staff that is not shown is ignored.
void TDlgMusic::StaveChanged(TNoteStave* staff) {
  if (staff && staff == Staff()) RefillStaff();
}

bool TDlgMusic::ReadPositionFromXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) {
  int values[2] = {};
  // The values come back in the order of the names, left and then top. The window is moved after
  // both were read, so a failed reading leaves it where it was.
  if (!ReadPlacementElements(first, {"Left", "Top"}, values, error, line, column)) return false;
  PlaceAtStored(this, QPoint(values[0], values[1]));
  return true;
}

// ---- refilling ----

void TDlgMusic::Refill() {
  // UpdateCount is a count and not a flag because refills nest: Refill calls RefillStaff, which
  // calls RefillGroup, which calls SetPlayersOf. Each lowers it by one, and storing starts again
  // when the outermost is done.
  ++UpdateCount;
  btnApply->setEnabled(UnitMuz != nullptr);
  RefillStaff();
  --UpdateCount;
}

// Shows the staff and then its cursor group. With no staff, p and n stay 0, the walking row goes
// off, and the controls are disabled and mostly emptied.
void TDlgMusic::RefillStaff() {
  ++UpdateCount;
  TNoteStave* staff = Staff();
  int p = 0;
  int n = 0;
  if (UnitMuz && staff) MuzData->StaffIndex(staff, p, n);
  ShowPlace(kStaveNavigation, editStaveCount, editStaveCursor, p, n);
  QWidget* staffControls[] = {editStaveName, btnGoToStave, chkStaveEnablePlayAndDraw, chkStaveFactory,
                              cboStaveFactory, cboPitchShift, chkStaveExtraLines, cboStaveGroupFlags,
                              editStaveRoomUp, editStaveRoomDown, colbStaveForeground, colbStaveBackground,
                              btnStavePlayBeforeFact, btnStaveGenBeforeFact, btnStavePlayAfterFact,
                              btnStaveGenAfterFact, btnStaveMidiExport};
  for (QWidget* w : staffControls) w->setEnabled(staff != nullptr);
  if (staff) {
    SetText(editStaveName, staff->GetName());
    SetText(editStaveRoomUp, staff->GetRoomUp().ToText());
    SetText(editStaveRoomDown, staff->GetRoomDown().ToText());
    cboStaveGroupFlags->setCurrentIndex(staff->GetGroupFlags());
    const int entry = 16 - staff->GetPitchShift();
    // A shift that has no entry shows an empty box instead of a wrong name: a shift of 20 gives
    // entry -4 and so -1. The stored shift stays as it is, because the index handler does not act
    // during a refill.
    cboPitchShift->setCurrentIndex(entry >= 0 && entry < cboPitchShift->count() ? entry : -1);
    chkStaveEnablePlayAndDraw->setChecked(staff->GetEnablePlayAndDraw() != 0);
    chkStaveExtraLines->setChecked(staff->GetExtraLines() != 0);
    colbStaveForeground->SetSelected(static_cast<TColor>(staff->GetForegroundColor()));
    colbStaveBackground->SetSelected(static_cast<TColor>(staff->GetBackgroundColor()));
    chkStaveFactory->setChecked(staff->GetUseFactory() != 0);
    // A factory name that is kept but not in use is not shown, in line with what unticking the box
    // does.
    SetText(cboStaveFactory, staff->GetUseFactory() ? staff->GetSoundFactory() : "");
  } else {
    for (QLineEdit* e : {editStaveName, editStaveRoomUp, editStaveRoomDown}) e->clear();
    cboStaveGroupFlags->setCurrentIndex(-1);
    chkStaveEnablePlayAndDraw->setChecked(true);
  }
  RefillGroup();
  --UpdateCount;
}

// Takes the place of the cursor group among the staff's groups; with no staff both numbers stay 0
// and the row is switched off.
void TDlgMusic::RefillGroupNavigation() {
  TNoteStave* staff = Staff();
  int p = 0;
  int n = 0;
  if (staff) staff->NoteGroupIndex(staff->GetCursorNoteGroup(), p, n);
  ShowPlace(kGroupNavigation, editGroupCount, editGroupCursor, p, n);
}

// Shows the cursor group, or empties the group's controls when there is none. The staff's own
// controls are left alone, which is why GroupStep can call it by itself.
void TDlgMusic::RefillGroup() {
  ++UpdateCount;
  RefillGroupNavigation();
  TNoteGroup* group = Group();
  QWidget* groupControls[] = {editNoteGroupName, chkPlayEnablePlay, chkNoteGroupFactory, cboNoteGroupFactory,
                              cboPlayerSet, cboPlayer, editPlayFreqFactor, editPlayOutputVolumeFactor,
                              editPlayInputMidiVolumeFactor, chkGroupDrawSticksUp, chkGroupDrawSticksDown,
                              grpGroupNoteShape, colbGroupNoteColor, cmdEditMusicParts, btnGroupPlayBeforeFact,
                              btnGroupGenBeforeFact, btnGroupPlayAfterFact, btnGroupGenAfterFact,
                              btnGroupPlayMidiExport};
  for (QWidget* w : groupControls) w->setEnabled(group != nullptr);
  if (group) {
    chkGroupDrawSticksUp->setChecked(group->GetDrawStick() == drawStickUp);
    chkGroupDrawSticksDown->setChecked(group->GetDrawStick() == drawStickDown);
    // Guards the array of four buttons; a shape of 4 or more leaves the buttons as they were.
    if (group->GetNoteShape() < 4) optNoteShape[group->GetNoteShape()]->setChecked(true);
    colbGroupNoteColor->SetSelected(static_cast<TColor>(group->GetNoteColor()));
    SetText(editNoteGroupName, group->GetName());
    SetText(cboPlayerSet, group->GetPlayerSet());
    // The list of players is filled before the player's name is set, because filling puts the old
    // text of the box back.
    SetPlayersOf(group->GetPlayerSet());
    SetText(cboPlayer, group->GetPlayer());
    SetText(editPlayOutputVolumeFactor, group->GetOutputVolumeFactor().ToText());
    SetText(editPlayFreqFactor, group->GetFreqFactor().ToText());
    SetText(editPlayInputMidiVolumeFactor, group->GetInputVolumeFactor().ToText());
    SetText(cboNoteGroupFactory, group->GetUseFactory() ? group->GetSoundFactory() : "");
    chkPlayEnablePlay->setChecked(group->GetEnablePlay() != 0);
    chkNoteGroupFactory->setChecked(group->GetUseFactory() != 0);
  } else {
    chkGroupDrawSticksUp->setChecked(false);
    chkGroupDrawSticksDown->setChecked(false);
    // An exclusive button group does not let its checked button be cleared, so exclusiveness is
    // lifted while the four are unchecked.
    NoteShapeButtons->setExclusive(false);
    for (QRadioButton* b : optNoteShape) b->setChecked(false);
    NoteShapeButtons->setExclusive(true);
    for (QLineEdit* e : {editNoteGroupName, editPlayFreqFactor, editPlayOutputVolumeFactor,
                         editPlayInputMidiVolumeFactor})
      e->clear();
    for (QComboBox* c : {cboPlayerSet, cboPlayer, cboNoteGroupFactory}) c->setEditText("");
  }
  UpdateGoToPlayer();
  --UpdateCount;
}

// Refills the list of player names for the set and keeps the text in the player box, so a player
// can be named whose set is not open.
void TDlgMusic::SetPlayersOf(const std::string& playerSet) {
  ++UpdateCount;
  FillTexts(cboPlayer, host.PlayerNames(playerSet));
  --UpdateCount;
}

// Going to a player takes both names, so the button is off while either box is blank.
void TDlgMusic::UpdateGoToPlayer() {
  btnGoToPlayer->setEnabled(Group() != nullptr && !Trimmed(cboPlayer).empty() && !Trimmed(cboPlayerSet).empty());
}

// Lists the names the host knows now; the texts shown in the boxes stay. The players are fetched
// for the set named in the box, after its own list was refilled.
void TDlgMusic::RefillLists() {
  ++UpdateCount;
  FillTexts(cboPlayerSet, host.PlayersDocumentNames());
  SetPlayersOf(Trimmed(cboPlayerSet));
  const std::vector<std::string> factories = host.FactoryNames();
  FillTexts(cboStaveFactory, factories);
  FillTexts(cboNoteGroupFactory, factories);
  --UpdateCount;
}

// ---- handlers ----

void TDlgMusic::StaveStep(int which) {
  TNoteStave* staff = Staff();
  // Walking does not change the music, so the test is on UpdateCount and not on Acting: the user
  // can look through the staves while a job runs. Settled comes last, since it tries to store
  // texts.
  if (UpdateCount > 0 || !staff || !Settled()) return;
  TNoteStave* target = nullptr;
  switch (which) {
    case 0: target = MuzData->GetStartStave(); break;
    case 1: target = staff->GetPrevStave(); break;
    case 2: target = staff->GetNextStave(); break;
    default:
      target = staff;
      while (target->GetNextStave()) target = target->GetNextStave();
      break;
  }
  // At either end previous or next gives null, and the window stays on the staff it shows.
  if (!target) return;
  UnitMuz->SetDialogStave(target);
  RefillStaff();
}

void TDlgMusic::GroupStep(int which) {
  TNoteStave* staff = Staff();
  TNoteGroup* group = Group();
  // A group implies a staff, because Group() gets it from Staff(), so staff needs no test of its
  // own.
  if (UpdateCount > 0 || !group || !Settled()) return;
  TNoteGroup* target = nullptr;
  switch (which) {
    case 0: target = staff->GetStartNoteGroup(); break;
    case 1: target = staff->PreviousNoteGroup(group); break;
    case 2: target = group->GetNext(); break;
    default: target = staff->LastNoteGroup(); break;
  }
  if (!target) return;
  // The cursor belongs to the staff, so each staff remembers its own group when the user walks
  // away and returns.
  staff->SetCursorNoteGroup(target);
  RefillGroup();
}

void TDlgMusic::StaveInsert(bool append) {
  TNoteStave* staff = Staff();
  if (!Acting() || !staff || !Settled()) return;
  // The new staff goes after the one given. To insert before the present staff its predecessor is
  // passed, which is null when the present staff is the first.
  MuzData->AddDefaultStaff(append ? staff : staff->GetPrevStave(), UnitMuz);
  Refill();
  Changed(true);
  StructureChanged();
}

void TDlgMusic::StaveDelete() {
  TNoteStave* staff = Staff();
  // The only staff of a document is not deleted, the same rule by which ShowPlace disables the
  // button.
  if (!Acting() || !staff || (!staff->GetNextStave() && !staff->GetPrevStave()) || !Settled()) return;
  if (UnitMuz->DeleteStaff(staff)) Refill();
}

// Moves by unlinking the staff and linking it in after another. In A B C D, C moved up goes after
// A and gives A C B D; moved down it goes after D. B moved up gets a null anchor, which stands for
// the front.
void TDlgMusic::StaveMove(bool next) {
  TNoteStave* staff = Staff();
  if (!Acting() || !staff || !Settled()) return;
  TNoteStave* after = nullptr;
  if (next) {
    after = staff->GetNextStave();
    if (!after) return;
  } else {
    if (!staff->GetPrevStave()) return;
    after = staff->GetPrevStave()->GetPrevStave();
  }
  // The anchor was found before this, while the staff's neighbours could still be read from its
  // links.
  MuzData->UnlinkStaff(staff, UnitMuz);
  MuzData->InsertStaffAfter(after, staff);
  Refill();
  Changed(true);
  StructureChanged();
}

void TDlgMusic::GroupInsert(bool append) {
  TNoteStave* staff = Staff();
  TNoteGroup* group = Group();
  if (!Acting() || !staff || !group || !Settled()) return;
  // The new group is handed to the staff by the insertion and then made the cursor group, so the
  // refill shows it and the user can name it at once.
  auto* added = new TNoteGroup(staff);
  staff->InsertNoteGroupAfter(append ? group : staff->PreviousNoteGroup(group), added);
  staff->SetCursorNoteGroup(added);
  RefillGroup();
  Changed(true);
  StructureChanged();
}

void TDlgMusic::GroupDelete() {
  TNoteGroup* group = Group();
  if (!Acting() || !group || !Settled()) return;
  // Its notes go as Delete takes them, or the group stays whole where the
  // music would break.
  std::string reason;
  if (!UnitMuz->DeleteNoteGroup(group, false, &reason)) {
    // An empty reason means that there is nothing to tell the user, so no box appears.
    if (!reason.empty())
      ShowSinkMessage("Cannot delete the note group: " + reason, "Music Staves", TMessageIcon::error);
    return;
  }
  RefillGroup();
}

// Works as StaveMove does, except that previous groups are asked of the staff. The anchor is again
// found before the group is taken out, and null stands for the front.
void TDlgMusic::GroupMove(bool next) {
  TNoteStave* staff = Staff();
  TNoteGroup* group = Group();
  if (!Acting() || !group || !Settled()) return;
  TNoteGroup* after = nullptr;
  if (next) {
    after = group->GetNext();
    if (!after) return;
  } else {
    TNoteGroup* previous = staff->PreviousNoteGroup(group);
    if (!previous) return;
    after = staff->PreviousNoteGroup(previous);
  }
  staff->RemoveNoteGroup(group);
  staff->InsertNoteGroupAfter(after, group);
  RefillGroup();
  Changed(true);
  StructureChanged();
}

bool TDlgMusic::StoreEdit(QLineEdit* edit) {
  // The result goes back to the store mechanism: false marks the text as refused and keeps it in
  // the field.
  const bool stored = StoreText(edit);
  // A music window that became active meanwhile is served once nothing is refused.
  if (stored && followLater) QTimer::singleShot(0, this, [this] { FollowActiveDocument(); });
  return stored;
}

// Stores one field in the model. True means stored or nothing to store, false that the text was
// refused and the user told. Values are read into a copy first, so a refused text leaves the model
// as it was.
bool TDlgMusic::StoreText(QLineEdit* edit) {
  if (!Acting()) {
    // A job reads the music: the field shows the model's value again.
    ReleaseRefusedText(edit);
    if (UnitMuz) RefillStaff();
    return true;
  }
  TNoteStave* staff = Staff();
  TNoteGroup* group = Group();
  // A character no document holds is refused before the field's own reader.
  bool ok = true;
  if (edit == editStaveName && staff) {
    const std::string text = TakeDocumentText(ok, edit->text(), "Name");
    if (!ok) return false;
    // An empty text is not looked up, because it asks for the default name. Finding the staff
    // itself is no clash, so leaving the field unchanged passes.
    const TNoteStave* other = text.empty() ? nullptr : MuzData->FindStaffByName(text);
    return TakeName(edit, text, other && other != staff, "Staff ",
                    "A Staff with this name already exists, try another name", [staff](const std::string& name) {
                      // Hands back the name the staff gives afterwards, which can differ from the
                      // text: an empty one brings back the default.
                      staff->SetName(name);
                      return staff->GetName();
                    });
  }
  if (edit == editNoteGroupName && group) {
    const std::string text = TakeDocumentText(ok, edit->text(), "Name");
    if (!ok) return false;
    // The search is limited to the present staff, so groups on different staves may share a name.
    const TNoteGroup* other = text.empty() ? nullptr : MuzData->FindNoteGroupByName(text, staff);
    return TakeName(edit, text, other && other != group, "Note Group ",
                    "A Note Group with this name already exists in this Staff, try another name",
                    [group](const std::string& name) {
                      group->SetName(name);
                      return group->GetName();
                    });
  }
  if ((edit == editStaveRoomUp || edit == editStaveRoomDown) && staff) {
    const bool up = edit == editStaveRoomUp;
    const char* field = up ? "Room Up" : "Room Down";
    unitValueLimit room = up ? staff->GetRoomUp() : staff->GetRoomDown();
    room.FromTextWithMessage(ok, TakeDocumentText(ok, edit->text(), field), field);
    // Two tests in turn: the text has to parse, and the value has to be one that a music file
    // takes. The staff gets the room after both, and then needs a redraw.
    if (!ok || !RoomInRange(room, field)) return false;
    (up ? staff->GetRoomUp() : staff->GetRoomDown()) = room;
    Changed(true);
    return true;
  }
  // The fields left belong to the note group; with no group there is nothing to store, which
  // counts as done.
  if (!group) return true;
  if (edit == editPlayFreqFactor) {
    unitValue v = group->GetFreqFactor();
    v.FromTextWithMessage(ok, TakeDocumentText(ok, edit->text(), "Frequency Factor"), "Frequency Factor");
    if (ok) group->SetFreqFactor(v);
  } else if (edit == editPlayOutputVolumeFactor) {
    unitValue v = group->GetOutputVolumeFactor();
    v.FromTextWithMessage(ok, TakeDocumentText(ok, edit->text(), "Volume Factor"), "Volume Factor");
    if (ok) group->SetOutputVolumeFactor(v);
  } else if (edit == editPlayInputMidiVolumeFactor) {
    unitValue v = group->GetInputVolumeFactor();
    const char* field = "Input / Midi Volume Factor";
    v.FromTextWithMessage(ok, TakeDocumentText(ok, edit->text(), field), field);
    if (ok) group->SetInputVolumeFactor(v);
  } else {
    return true;
  }
  // These factors change the sound and not the score, so no redraw is asked for.
  if (ok) Changed(false);
  return ok;
}

// Refuses a name in use and then a reserved one, and otherwise calls rename and shows what it
// returns. The caller decides whether the name is taken, which lets staves and note groups share
// these steps.
bool TDlgMusic::TakeName(QLineEdit* edit, const std::string& text, bool taken, const std::string& reserved,
                         const char* takenText, const std::function<std::string(const std::string&)>& rename) {
  if (taken) {
    TGuiAlg().InputError(takenText);
    return false;
  }
  // The default names ("Staff 2") follow the place; an empty field brings them back.
  if (text.rfind(reserved, 0) == 0) {
    TGuiAlg().InputError("A name starting with \"" + reserved +
                         "\" is a reserved name. If you want to revert to such a default name, empty this field.");
    return false;
  }
  const std::string shown = rename(text);
  UnitMuz->SetChanged();
  UnitMuz->NotifyNamesChanged();
  ++UpdateCount;
  // Shows the name the model now has, so an emptied field fills with the default name; the raised
  // count marks this as the window's own writing.
  SetText(edit, shown);
  --UpdateCount;
  return true;
}

void TDlgMusic::StemClick(bool up) {
  TNoteGroup* group = Group();
  if (!Acting() || !group) return;
  QCheckBox* clicked = up ? chkGroupDrawSticksUp : chkGroupDrawSticksDown;
  QCheckBox* other = up ? chkGroupDrawSticksDown : chkGroupDrawSticksUp;
  ++UpdateCount;
  if (clicked->isChecked()) other->setChecked(false);
  --UpdateCount;
  // The two boxes stand for three kinds: up, down, and automatic when neither is ticked.
  DrawStickKind kind = drawStickAuto;
  if (chkGroupDrawSticksDown->isChecked()) kind = drawStickDown;
  else if (chkGroupDrawSticksUp->isChecked()) kind = drawStickUp;
  // The question comes before the model is touched, and when existing stems would change. After
  // Cancel the boxes are set back from the group, which still has its old kind.
  if (MuzData->NoteGroupHasOtherStems(kind, group) &&
      !AskSinkOkCancel("This will change the stems of one or more music notes, which cannot be undone",
                       "Change Music", TMessageIcon::warning)) {
    ++UpdateCount;
    chkGroupDrawSticksUp->setChecked(group->GetDrawStick() == drawStickUp);
    chkGroupDrawSticksDown->setChecked(group->GetDrawStick() == drawStickDown);
    --UpdateCount;
    return;
  }
  MuzData->SetNoteGroupStem(kind, group);
  Changed(true);
}

void TDlgMusic::GoToPlayerClick() {
  const std::string playerSet = Trimmed(cboPlayerSet);
  const std::string player = Trimmed(cboPlayer);
  // The host reports which of the two names it could not find, so the message can name the set or
  // the player; other results need no message.
  switch (host.GoToPlayer(playerSet, player)) {
    case TDlgMusicHost::noPlayerSet:
      ShowSinkMessage("Cannot find Player Set \"" + playerSet + "\".", "Error", TMessageIcon::error);
      break;
    case TDlgMusicHost::noPlayer:
      ShowSinkMessage("Cannot find Player \"" + player + "\" in Player Set \"" + playerSet + "\".", "Error",
                      TMessageIcon::error);
      break;
    default: break;
  }
}

// The factories of the note groups take part in both cases; before or after concerns the staff's
// own factory.
void TDlgMusic::SoundOfStaff(bool play, bool afterFactory) {
  TNoteStave* staff = Staff();
  if (!UnitMuz || !staff || !SettledForRun()) return;
  TMuzSoundRequest request;
  request.Staff = staff;
  request.StaveFactories = afterFactory;
  request.GroupFactories = true;
  RunSound(request, play, "Staff " + staff->GetName());
}

// The staff's factory is left out in both cases, so the group is heard by itself, with or without
// its own factory.
void TDlgMusic::SoundOfGroup(bool play, bool afterFactory) {
  TNoteGroup* group = Group();
  if (!UnitMuz || !group || !SettledForRun()) return;
  TMuzSoundRequest request;
  request.NoteGroup = group;
  request.StaveFactories = false;
  request.GroupFactories = afterFactory;
  RunSound(request, play, "Note Group " + group->GetName());
}

void TDlgMusic::RunSound(TMuzSoundRequest& request, bool play, const std::string& ofWhat) {
  request.Play = play;
  if (!play) {
    // A window is named when a wave is to be generated, for example "of Music Staff 2"; playing
    // leaves these fields unset.
    request.WindowKind = "Wave";
    request.WindowSuffix = "of Music " + ofWhat;
  }
  host.SetHourGlass();
  UnitMuz->RunCreateSound(request);
  host.RestoreCursor();
}

void TDlgMusic::ApplyClick() {
  // The field being edited applies its text as leaving it would, and every
  // text refused before is tried again.
  Settled();
}

// Has the window's edits store their texts and tells whether none was refused. Steps that would
// change what the fields stand for ask this first, so typed text is not lost or stored in the
// wrong staff.
bool TDlgMusic::Settled() { return SettleEditsOf(this); }

bool TDlgMusic::SettledForRun() {
  // A run and an export read the players and factories too: a text refused
  // in any window stops them.
  return Settled() && SettleRefusedTexts(nullptr);
}

bool TDlgMusic::FormClose(int) {
  // What is typed in the window goes into the document first; a refused
  // text keeps the window open, to be mended.
  return Settled();
}

void TDlgMusic::FollowActiveDocument() {
  // Tests for refused texts first, because AttachMusicWindow would otherwise only postpone the
  // change once more.
  if (followLater && !HoldsRefusedTextIn(this)) AttachMusicWindow(laterDocument.Get());
}

// ---- the form ----

void TDlgMusic::PlaceBesideMainWindow() {
  const QRect main = host.MainWindowRect();
  // Passes the lower right corner of the main window as the point to place at.
  PlaceAtCornerOf(this, main.x() + main.width(), main.y() + main.height());
}

void TDlgMusic::FormShow() {
  // The size is fitted before the window is placed.
  FitToArea(ScreenAreaOf(AnchorOf(this)));
  PlaceBesideMainWindow();
  Refill();
}

void TDlgMusic::showEvent(QShowEvent* event) { QDialog::showEvent(event); }

void TDlgMusic::reject() {
  // Closing (the close box, Close, Escape, the main window's command) hides
  // the window and unchecks its command.
  TDialogForm::reject();
  // FormClose may have kept the window open for a refused text, so the command is unchecked when
  // the window has really gone.
  if (!isVisible()) host.UncheckStavesAction();
}

void TDlgMusic::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // Documents may have been opened, closed or renamed while another window was active, so the
    // name lists are fetched again on each activation. They come before the refill, which then
    // puts the model's names into the boxes.
    RefillLists();
    // A refused text stays for correction: the refill leaves it as typed.
    Refill();
  }
  QDialog::changeEvent(event);
}


