// The "Music Staves" window on a music document: without one, walking and
// editing staves and note groups, the name rules, the pitch-shift list, the
// factory boxes, the stem question, a note group deleted with its notes
// and saved, Go To a player, the sound jobs of a staff
// or group, refusals while a job runs, the window on a short screen, and a
// screenshot.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>
#include <filesystem>

#include <gtest/gtest.h>

#include "music/MuzData.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/ui/DMusStaves.h"
#include "music/unitmuzSoundJobs.h"
#include "platform/colorbox.h"
#include "platform/onscreen.h"
#include "tests/support/engine_state.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/leave_field.h"
#include "tests/support/muz_file.h"
#include "tests/support/recording_sound_jobs.h"
#include "widgets/RefusedText.h"
#include "widgets/TextWindow.h"

namespace {

// Answers the window's requests with fixed data and logs its actions as text in calls, in the
// order they come. Tests compare that list whole or look at its last entry, so logging one more
// method here changes what they see. UncheckStavesAction has its own counter, and GoToPlayer only
// answers without logging.
class FakeStavesHost : public TDlgMusicHost {
 public:
  QRect MainWindowRect() override { return QRect(0, 0, 200, 100); }
  void UncheckStavesAction() override { ++unchecks; }
  void SetHourGlass() override { calls.push_back("hourglass"); }
  void RestoreCursor() override { calls.push_back("restore"); }
  std::vector<std::string> PlayersDocumentNames() override { return {"Band"}; }
  std::vector<std::string> PlayerNames(const std::string& set) override {
    return set == "Band" ? std::vector<std::string>{"Piano"} : std::vector<std::string>{};
  }
  std::vector<std::string> FactoryNames() override { return {"Echo", "Hall"}; }
  // A null staff or group is written as "-", so the log tells an export of a whole staff ("midi
  // Staff 1 -") from that of one group ("midi Staff 1 Note Group 1").
  void ExportMidi(TUnitMuz*, TNoteStave* staff, TNoteGroup* group) override {
    calls.push_back(std::string("midi ") + (staff ? staff->GetName() : "-") + " " + (group ? group->GetName() : "-"));
  }
  void ShowPartsDialogFor(TUnitMuz*, TNoteGroup* group) override { calls.push_back("parts " + group->GetName()); }
  void GoToStave(TUnitMuz*, TNoteStave* staff) override { calls.push_back("go to " + staff->GetName()); }
  // The set is judged before the player: "Choir" with "Alto" gives noPlayerSet although the player
  // is unknown too, and noPlayer is kept for a known set.
  TGoToPlayer GoToPlayer(const std::string& set, const std::string& player) override {
    if (set != "Band") return noPlayerSet;
    return player == "Piano" ? playerShown : noPlayer;
  }
  int unchecks = 0;
  std::vector<std::string> calls;
};

// The window is built without a document, and each test calls Attach when it is ready. That leaves
// room to look at the empty window first, or to put notes into the music before the window sees
// it.
class StavesDialogTest : public MuzDocTest {
 public:
  StavesDialogTest() : dialog(nullptr, host) { doc.FileName = "song.bqm"; }

  void Attach() { dialog.AttachMusicWindow(&doc); }
  // Types the text and leaves the field; false when it was refused.
  bool Type(QLineEdit* edit, const std::string& text) {
    // Selecting everything makes the typed keys replace the old text. Empty text sends no keys at
    // all, so clearing a field takes the Delete press below. The result says only that no refused
    // text is left in the field; whether the model took the value has to be checked separately.
    edit->selectAll();
    if (text.empty()) QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
    LeaveField(edit);
    return !HoldsRefusedText(edit);
  }
  // Joins the stored names in list order, so "A,C,B" shows both which staves exist and how they
  // are ordered. A staff without a name of its own stores an empty one, while GetName gives it a
  // default such as "Staff 1"; tests about order therefore name their staves first.
  std::string Staves() {
    std::string names;
    for (TNoteStave* s = doc.GetMuzData().GetStartStave(); s; s = s->GetNextStave())
      names += (names.empty() ? "" : ",") + s->GetStoredName();
    return names;
  }
  std::string Groups(TNoteStave* staff) {
    std::string names;
    for (TNoteGroup* g = staff->GetStartNoteGroup(); g; g = g->GetNext())
      names += (names.empty() ? "" : ",") + g->GetStoredName();
    return names;
  }
  static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

  // Members are built in the order they are declared, so the host has to stand before the dialog
  // that receives it in its constructor. They are destroyed in reverse, which lets the dialog go
  // first.
  FakeStavesHost host;
  RecordingSoundJobs jobs;
  TDlgMusic dialog;
};

// No Attach here: this is the state of the window before it has any document.
TEST_F(StavesDialogTest, WithoutMusicOnlyCloseWorks) {
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Music Staves");
  EXPECT_EQ(dialog.HelpContext(), 51);
  EXPECT_EQ(dialog.size(), QSize(561, 737));
  EXPECT_TRUE(dialog.btnApply->isDefault());
  EXPECT_TRUE(dialog.HelpBtn->isHidden());
  // findChildren goes through all levels, so controls nested inside the group boxes and the scroll
  // area are covered too. Labels and containers fall through the casts below and may stay enabled.
  // Close is excepted because it must work, Help because it is hidden.
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (w == dialog.btnClose || w == dialog.HelpBtn) continue;
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QCheckBox*>(w))
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  EXPECT_TRUE(dialog.btnClose->isEnabled());
  EXPECT_EQ(Text(dialog.editStaveCount), "");
  EXPECT_EQ(Text(dialog.editGroupCount), "");
  EXPECT_TRUE(dialog.chkStaveEnablePlayAndDraw->isChecked());
}

// On a screen shorter than the window (1024 x 700) the window takes the
// screen's free height with its frame and no more: Apply and Close stay in
// it, and the staff box scrolls above them, whole in width. On a screen tall
// enough it has its full size again.
TEST_F(StavesDialogTest, OnAShortScreenTheStaffBoxScrollsAboveTheButtons) {
  const QRect small(0, 0, 1024, 700);
  dialog.FitToArea(small);
  // A widget's height leaves out the window frame, so the frame's top and bottom are added before
  // comparing with the 700 pixels of the screen.
  const QMargins frame = FrameMarginsOf(&dialog, nullptr);
  EXPECT_EQ(dialog.height() + frame.top() + frame.bottom(), small.height());
  // Equal minimum and maximum sizes mean the user cannot drag the window to another size, also
  // after it was shortened.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  for (QPushButton* button : {dialog.btnApply, dialog.btnClose}) {
    EXPECT_TRUE(dialog.rect().contains(button->geometry())) << button->objectName().toStdString();
    // In Qt the bottom of a rectangle is its last row, top + height - 1. A button that starts on a
    // greater row therefore doesn't overlap the scroll area.
    EXPECT_GT(button->y(), dialog.staffArea->geometry().bottom());
  }
  const QWidget* content = dialog.staffArea->widget();
  // The content is taller than the area, so there is something to scroll. The width check after it
  // takes off the vertical scroll bar and still wants room for the whole content, or a horizontal
  // bar would be needed.
  EXPECT_GT(content->height(), dialog.staffArea->height());
  EXPECT_GE(dialog.staffArea->width() - dialog.staffArea->verticalScrollBar()->sizeHint().width(),
            content->width());

  // The same window is fitted again, so the fixed size set for the short screen must be undone.
  // With the full 737 pixels the area is as high as its content and nothing scrolls.
  dialog.FitToArea(QRect(0, 0, 1280, 1024));
  EXPECT_EQ(dialog.size(), QSize(561, 737));
  EXPECT_EQ(dialog.btnApply->y(), 706);
  EXPECT_EQ(dialog.staffArea->height(), content->height());
}

// One chain of clicks, in which each step starts from the staff that the one before left showing.
// Names are set on the model directly, only to make the order readable through Staves.
TEST_F(StavesDialogTest, WalkingInsertingDeletingAndMovingStaves) {
  Attach();
  EXPECT_EQ(Text(dialog.editStaveCount), "1");
  EXPECT_EQ(Text(dialog.editStaveCursor), "1");
  EXPECT_FALSE(dialog.btnStaveDelete->isEnabled()) << "the last staff stays";
  Staff()->SetName("A");
  dialog.btnStaveAppend->click();
  // Append shows the staff it has just added, which is why GetDialogStave can be used to name it.
  EXPECT_EQ(doc.GetDialogStave(), Staff()->GetNextStave());
  doc.GetDialogStave()->SetName("B");
  dialog.btnStaveInsert->click();
  doc.GetDialogStave()->SetName("C");
  EXPECT_EQ(Staves(), "A,C,B") << "insert goes before the shown staff";
  EXPECT_EQ(Text(dialog.editStaveCount), "3");
  EXPECT_EQ(Text(dialog.editStaveCursor), "2");
  EXPECT_TRUE(dialog.btnStaveFirst->isEnabled());
  EXPECT_TRUE(dialog.btnStaveNext->isEnabled());
  // The window keeps showing the moved staff C, now in first place, so it can't move further back.
  // The two moves that follow take it through "A,C,B" to "A,B,C".
  dialog.btnStaveMovePrev->click();
  EXPECT_EQ(Staves(), "C,A,B");
  EXPECT_FALSE(dialog.btnStaveMovePrev->isEnabled());
  dialog.btnStaveMoveNext->click();
  dialog.btnStaveMoveNext->click();
  EXPECT_EQ(Staves(), "A,B,C");
  dialog.btnStaveFirst->click();
  EXPECT_EQ(doc.GetDialogStave()->GetStoredName(), "A");
  // From A, Next shows B, and B is the staff deleted. C follows it and is shown instead; when C is
  // deleted in turn nothing follows, so the window falls back to A.
  dialog.btnStaveNext->click();
  dialog.btnStaveDelete->click();
  EXPECT_EQ(Staves(), "A,C");
  EXPECT_EQ(doc.GetDialogStave()->GetStoredName(), "C") << "the next staff is shown";
  // The parts dialog has to hear that a staff is gone. The notice is searched for rather than
  // compared by place, since other steps may add notices as well.
  EXPECT_NE(std::find(partsDialog.notices.begin(), partsDialog.notices.end(), "staff"), partsDialog.notices.end());
  dialog.btnStaveDelete->click();
  EXPECT_EQ(Staves(), "A");
  EXPECT_EQ(doc.GetDialogStave()->GetStoredName(), "A") << "else the previous one";
  EXPECT_TRUE(doc.IsChanged());
}

// A staff keeps two groups apart: the cursor group, which the window shows, and the selected
// group, which receives new notes. Deleting a group can hit both roles at once, and each then
// needs a new holder.
TEST_F(StavesDialogTest, NoteGroupsAndTheGroupThatReceivesNewNotes) {
  Attach();
  TNoteStave* staff = Staff();
  staff->GetStartNoteGroup()->SetName("g1");
  dialog.btnGroupAppend->click();
  staff->GetCursorNoteGroup()->SetName("g2");
  dialog.btnGroupInsert->click();
  staff->GetCursorNoteGroup()->SetName("g3");
  // g3 was inserted while g2 was showing, so it lands between g1 and g2 and the cursor reads 2.
  // Moving it on gives "g1,g2,g3".
  EXPECT_EQ(Groups(staff), "g1,g3,g2");
  EXPECT_EQ(Text(dialog.editGroupCursor), "2");
  dialog.btnGroupMoveNext->click();
  EXPECT_EQ(Groups(staff), "g1,g2,g3");
  dialog.btnGroupFirst->click();
  EXPECT_EQ(staff->GetCursorNoteGroup()->GetStoredName(), "g1");
  // The group that receives new notes goes: the next one takes that role.
  staff->SetSelectedNoteGroup(staff->GetStartNoteGroup());
  // g1 is both shown and selected here, so this one click must hand both roles to g2.
  dialog.btnGroupDelete->click();
  EXPECT_EQ(Groups(staff), "g2,g3");
  EXPECT_EQ(staff->GetSelectedNoteGroup()->GetStoredName(), "g2");
  EXPECT_EQ(staff->GetCursorNoteGroup()->GetStoredName(), "g2");
  dialog.btnGroupLast->click();
  dialog.btnGroupDelete->click();
  EXPECT_EQ(staff->GetCursorNoteGroup()->GetStoredName(), "g2") << "else the previous one";
  // One group is left, and as with the last staff, Delete is switched off so that a staff keeps at
  // least one.
  EXPECT_FALSE(dialog.btnGroupDelete->isEnabled());
  EXPECT_NE(std::find(partsDialog.notices.begin(), partsDialog.notices.end(), "group"), partsDialog.notices.end());
}

// Two quarters typed, the first made a triplet, its second member moved to
// a second group, and that group deleted with the window's Delete: a rest
// stands in for the member, and the music saves and opens again.
TEST_F(StavesDialogTest, ANoteGroupDeletedLeavesMusicThatASaveTakes) {
  Append(0);
  Append(1);
  Attach();
  dialog.btnGroupAppend->click();
  dialog.btnGroupFirst->click();
  doc.SetModeSelect();
  // The clef is the first symbol in the music, so At(1) is the first quarter. Once that has become
  // a triplet, At(2) is the triplet's second member.
  doc.SelectSymbol(At(1));
  ASSERT_TRUE(doc.CmdTuplet(3, false));
  doc.SelectSymbol(At(2));
  ASSERT_TRUE(doc.CmdNoteGroupStep(false, 1));
  dialog.btnGroupLast->click();
  dialog.btnGroupDelete->click();
  EXPECT_TRUE(sink.boxes().empty());
  EXPECT_EQ(Text(dialog.editGroupCount), "1");
  // The number after the slash is the place in the triplet. The rest stands at /1, where the
  // deleted note was, so places 0 to 2 are all still filled; the second quarter at 0.25 is
  // untouched.
  EXPECT_EQ(Dump(), "C1@0v1 N1@0p7/0 R1@0/1 N1@0p7/2 N1@0.25p8");
  EXPECT_TRUE(doc.IsChanged());
  const std::string file = MuzTestFolder() + "group_deleted.bqm";
  ASSERT_TRUE(doc.SaveToFile(file));
  EXPECT_TRUE(sink.boxes().empty()) << sink.boxes().front();
  // The file is read into a separate document, so the check rests on what was written and not on
  // what is still in memory.
  TUnitMuz reopened("Reopened", file, &pref);
  TMDIChildMuzInitProps props;
  std::string error;
  EXPECT_TRUE(reopened.LoadFromFile(error, props)) << error;
}

// The first staff gets the name "Melody" while the window shows the second, so typing "Melody"
// there is a clash between two staves.
TEST_F(StavesDialogTest, NamesAreCheckedWhenTheFieldIsLeft) {
  Attach();
  dialog.btnStaveAppend->click();
  Staff()->SetName("Melody");
  // The rows run in order on the same window, so a row can build on an earlier one: "Bass" is
  // accepted first, and emptying the field then brings back the default "Staff 2". In a refused
  // row the last column is not looked at, and an empty box text means that only the number of
  // boxes and the caption are checked.
  const struct {
    QLineEdit* TDlgMusic::*edit;
    const char* text;
    bool ok;
    const char* box;
    const char* shown;
  } cases[] = {
      {&TDlgMusic::editStaveName, "Melody", false, "A Staff with this name already exists, try another name", ""},
      {&TDlgMusic::editStaveName, "Staff 7", false,
       "A name starting with \"Staff \" is a reserved name. If you want to revert to such a default name, empty this "
       "field.",
       ""},
      {&TDlgMusic::editStaveName, "Bass", true, "", "Bass"},
      {&TDlgMusic::editStaveName, "", true, "", "Staff 2"},
      {&TDlgMusic::editNoteGroupName, "Note Group 3", false,
       "A name starting with \"Note Group \" is a reserved name. If you want to revert to such a default name, empty "
       "this field.",
       ""},
      {&TDlgMusic::editNoteGroupName, "Left hand", true, "", "Left hand"},
      // The rooms a music file holds: 30 to 32767, refused in its reader's words.
      {&TDlgMusic::editStaveRoomUp, "29", false, "In Room Up: The room must be 30 to 32767 pixels.", ""},
      {&TDlgMusic::editStaveRoomUp, "30", true, "", "30"},
      {&TDlgMusic::editStaveRoomUp, "32768", false, "In Room Up: The room must be 30 to 32767 pixels.", ""},
      {&TDlgMusic::editStaveRoomDown, "32767", true, "", "32767"},
      {&TDlgMusic::editStaveRoomUp, "200", true, "", "200"},
      {&TDlgMusic::editStaveRoomDown, "5", false, "", ""},
      {&TDlgMusic::editStaveRoomDown, "many", false, "", ""},
      {&TDlgMusic::editPlayFreqFactor, "2", true, "", "2"},
      {&TDlgMusic::editPlayOutputVolumeFactor, "x", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    sink.clear();
    // The table holds pointers to members of the dialog class, and this picks the real field out
    // of this test's dialog.
    QLineEdit* edit = dialog.*c.edit;
    EXPECT_EQ(Type(edit, c.text), c.ok);
    if (c.ok) {
      EXPECT_TRUE(sink.boxes().empty());
      EXPECT_EQ(Text(edit), c.shown);
    } else {
      // Exactly one box: leaving a field with bad text must not complain twice.
      ASSERT_EQ(sink.boxes().size(), 1u);
      EXPECT_EQ(sink.messages()[0].caption, "Input Error");
      if (*c.box) EXPECT_EQ(sink.messages()[0].text, c.box);
    }
  }
  // The field showed "Staff 2", but that default is not stored: the model keeps an empty name. The
  // room is 200, the last value accepted, because the refused "32768" never reached the model.
  EXPECT_EQ(doc.GetDialogStave()->GetStoredName(), "");
  EXPECT_EQ(doc.GetDialogStave()->GetRoomUp().GetValue(), 200);
  EXPECT_NE(std::find(partsDialog.notices.begin(), partsDialog.notices.end(), "names"), partsDialog.notices.end());
  // A room field names its field.
  sink.clear();
  Type(dialog.editStaveRoomDown, "many");
  EXPECT_NE(sink.messages()[0].text.find("Room Down"), std::string::npos);
  sink.clear();
  Type(dialog.editPlayInputMidiVolumeFactor, "x");
  EXPECT_NE(sink.messages()[0].text.find("Input / Midi Volume Factor"), std::string::npos);
}

// The shift is 16 minus the entry's place and counts semitones: entry 0 gives 16, an octave and a
// third up, which is E; entry 16 gives 0; entry 33 gives -17. Adding or removing an entry above
// place 16 in the list would move every stored shift.
TEST_F(StavesDialogTest, PitchShiftEntriesStoreSixteenLessTheirPlace) {
  Attach();
  const auto& texts = TDlgMusic::PitchShiftTexts();
  ASSERT_EQ(texts.size(), 34u);
  EXPECT_EQ(dialog.cboPitchShift->count(), 34);
  const struct {
    int entry;
    int shift;
    const char* text;
  } cases[] = {{16, 0, "C (standard)"},       {0, 16, "E, 1 octave higher"},  {19, -3, "A"},
               {20, -4, "G#, 1 octave lower"}, {21, -5, "G, 1 octave lower"},  {23, -7, "F, 1 octave lower"},
               {28, -12, "C, 1 octave lower"}, {33, -17, "G, 2 octaves lower"}};
  for (const auto& c : cases) {
    EXPECT_EQ(texts[c.entry], c.text);
    dialog.cboPitchShift->setCurrentIndex(c.entry);
    EXPECT_EQ(Staff()->GetPitchShift(), c.shift) << c.text;
  }
  // Place 16 - 40 = -24 doesn't exist in the list, so the box shows no choice. Refilling must not
  // write that back, and the staff keeps its 40.
  Staff()->SetPitchShift(40);
  dialog.RefillStaff();
  EXPECT_EQ(dialog.cboPitchShift->currentIndex(), -1) << "a shift the list has no entry for";
  EXPECT_EQ(Staff()->GetPitchShift(), 40);
}

TEST_F(StavesDialogTest, FactoryBoxesAndFlags) {
  Attach();
  dialog.RefillLists();
  EXPECT_EQ(dialog.cboStaveFactory->count(), 2);
  // The blanks around the name are dropped before it is stored, and entering a name also switches
  // the factory on without a click on the check box.
  dialog.cboStaveFactory->setEditText(" Echo ");
  EXPECT_EQ(Staff()->GetSoundFactory(), "Echo");
  EXPECT_TRUE(Staff()->GetUseFactory());
  EXPECT_TRUE(dialog.chkStaveFactory->isChecked());
  dialog.chkStaveFactory->click();
  EXPECT_FALSE(Staff()->GetUseFactory());
  EXPECT_EQ(dialog.cboStaveFactory->currentText().toStdString(), "") << "unchecking empties the box";
  dialog.cboNoteGroupFactory->setEditText("Hall");
  EXPECT_TRUE(Staff()->GetCursorNoteGroup()->GetUseFactory());
  // Here the place in the list is the stored value itself, and the same holds for the note shape
  // buttons below.
  dialog.cboStaveGroupFlags->setCurrentIndex(5);
  EXPECT_EQ(Staff()->GetGroupFlags(), 5);
  dialog.optNoteShape[2]->click();
  EXPECT_EQ(Staff()->GetCursorNoteGroup()->GetNoteShape(), 2);
  dialog.chkPlayEnablePlay->click();
  EXPECT_FALSE(Staff()->GetCursorNoteGroup()->GetEnablePlay());
  // Switching a staff off drops a selection on it.
  ASSERT_NE(doc.GetSelectedSymbol(), nullptr);
  dialog.chkStaveEnablePlayAndDraw->click();
  EXPECT_FALSE(Staff()->GetEnablePlayAndDraw());
  EXPECT_EQ(doc.GetSelectedSymbol(), nullptr);
  dialog.colbStaveBackground->SetSelected(RGBColor(1, 2, 3));
  dialog.colbStaveBackground->OnChange();
  EXPECT_EQ(static_cast<TColor>(Staff()->GetBackgroundColor()), RGBColor(1, 2, 3));
  // The player set fills the players; Go To asks for both names.
  EXPECT_FALSE(dialog.btnGoToPlayer->isEnabled());
  // Entering a set name refills the player box from the host, which knows one player in "Band". Go
  // To stays off until a player is named as well.
  dialog.cboPlayerSet->setEditText("Band");
  EXPECT_EQ(dialog.cboPlayer->count(), 1);
  dialog.cboPlayer->setEditText("Piano");
  EXPECT_TRUE(dialog.btnGoToPlayer->isEnabled());
  EXPECT_EQ(Staff()->GetCursorNoteGroup()->GetPlayerSet(), "Band");
  EXPECT_EQ(Staff()->GetCursorNoteGroup()->GetPlayer(), "Piano");
}

TEST_F(StavesDialogTest, GoToMessages) {
  Attach();
  const struct {
    const char* set;
    const char* player;
    const char* box;
  } cases[] = {{"Choir", "Alto", "Cannot find Player Set \"Choir\"."},
               {"Band", "Drums", "Cannot find Player \"Drums\" in Player Set \"Band\"."},
               {"Band", "Piano", nullptr}};
  // A null box text marks the case in which the player is found and no message may appear.
  for (const auto& c : cases) {
    sink.clear();
    dialog.cboPlayerSet->setEditText(c.set);
    dialog.cboPlayer->setEditText(c.player);
    dialog.btnGoToPlayer->click();
    if (c.box == nullptr) {
      EXPECT_TRUE(sink.boxes().empty());
      continue;
    }
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].caption, "Error");
    EXPECT_EQ(sink.messages()[0].text, c.box);
  }
  dialog.btnGoToStave->click();
  dialog.cmdEditMusicParts->click();
  dialog.btnStaveMidiExport->click();
  dialog.btnGroupPlayMidiExport->click();
  // The whole log is compared, so these four clicks must reach the host once each, in this order,
  // and nothing else may be logged. The names are the defaults, as neither the staff nor the group
  // has been named.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"go to Staff 1", "parts Note Group 1", "midi Staff 1 -",
                                                  "midi Staff 1 Note Group 1"}));
}

// The two notes are added before the window is attached, because the question is about notes that
// would change.
TEST_F(StavesDialogTest, StemsOfNotesChangeOnlyAfterTheQuestion) {
  Append(0);
  Append(1);
  Attach();
  TNoteGroup* group = Staff()->GetCursorNoteGroup();
  const DrawStickKind before = group->GetDrawStick();
  // The answer has to be set before the click, since the question is asked and answered while the
  // click is being handled.
  sink.answerOkCancel(false);
  dialog.chkGroupDrawSticksDown->click();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "Change Music");
  EXPECT_EQ(sink.messages()[0].text, "This will change the stems of one or more music notes, which cannot be undone");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::warning);
  EXPECT_EQ(group->GetDrawStick(), before);
  // The click has already toggled the box by the time Cancel is chosen, so the window must set
  // both boxes again from the group's unchanged direction.
  EXPECT_EQ(dialog.chkGroupDrawSticksDown->isChecked(), before == drawStickDown) << "Cancel restores both boxes";
  EXPECT_EQ(dialog.chkGroupDrawSticksUp->isChecked(), before == drawStickUp);
  sink.answerOkCancel(true);
  dialog.chkGroupDrawSticksDown->click();
  EXPECT_EQ(group->GetDrawStick(), drawStickDown);
  // The new direction must reach the notes already in the group as well as the group's own
  // setting.
  EXPECT_FALSE(doc.GetMuzData().NoteGroupHasOtherStems(drawStickDown, group));
  dialog.chkGroupDrawSticksUp->click();
  EXPECT_FALSE(dialog.chkGroupDrawSticksDown->isChecked()) << "one box unchecks the other";
  EXPECT_EQ(group->GetDrawStick(), drawStickUp);
}

// The flags say which factories the sound passes through. "Before" on a staff still includes those
// of its groups, "after" adds the staff's own. For a group, "before" uses none and "after" only
// the group's, so the staff's factory stays out of it.
TEST_F(StavesDialogTest, SoundOfAStaffOrAGroup) {
  Attach();
  const struct {
    QPushButton* TDlgMusic::*button;
    bool staff, play, staves, groups;
    const char* suffix;
  } cases[] = {
      {&TDlgMusic::btnStavePlayBeforeFact, true, true, false, true, ""},
      {&TDlgMusic::btnStavePlayAfterFact, true, true, true, true, ""},
      {&TDlgMusic::btnStaveGenBeforeFact, true, false, false, true, "of Music Staff Staff 1"},
      {&TDlgMusic::btnGroupPlayBeforeFact, false, true, false, false, ""},
      {&TDlgMusic::btnGroupPlayAfterFact, false, true, false, true, ""},
      {&TDlgMusic::btnGroupGenAfterFact, false, false, false, true, "of Music Note Group Note Group 1"},
  };
  for (const auto& c : cases) {
    (dialog.*c.button)->click();
    ASSERT_FALSE(jobs.requests.empty());
    const TMuzSoundRequest& r = jobs.requests.back();
    SCOPED_TRACE((dialog.*c.button)->objectName().toStdString());
    // A request names either a staff or a group and leaves the other null.
    EXPECT_EQ(r.Staff, c.staff ? Staff() : nullptr);
    EXPECT_EQ(r.NoteGroup, c.staff ? nullptr : Staff()->GetCursorNoteGroup());
    EXPECT_EQ(r.Play, c.play);
    EXPECT_EQ(r.StaveFactories, c.staves);
    EXPECT_EQ(r.GroupFactories, c.groups);
    EXPECT_EQ(r.WindowSuffix, c.suffix);
    if (!c.play) EXPECT_EQ(r.WindowKind, "Wave");
    if (c.play) EXPECT_EQ(r.PlayFlags, 3);
    // The last thing logged after each click is the cursor being restored, so the hourglass
    // doesn't stay on once the job has been handed over.
    EXPECT_EQ(host.calls.back(), "restore");
  }
}

// The document is attached first and the engine state is set afterwards; it holds until the end of
// the test. The controls are still operated, and it is the model that must stay as it was: entry 0
// would otherwise store a shift of 16.
TEST_F(StavesDialogTest, NothingChangesWhileAJobRuns) {
  Attach();
  ScopedEngineState running(engineRunning);
  dialog.btnStaveAppend->click();
  dialog.btnGroupAppend->click();
  dialog.cboPitchShift->setCurrentIndex(0);
  EXPECT_TRUE(Type(dialog.editStaveName, "Bass")) << "the field shows the model again";
  EXPECT_EQ(Text(dialog.editStaveName), "Staff 1");
  EXPECT_EQ(Staves(), "");
  EXPECT_EQ(Groups(Staff()), "");
  EXPECT_EQ(Staff()->GetPitchShift(), 0);
}

TEST_F(StavesDialogTest, Screenshot) {
  Attach();
  dialog.show();
  const std::filesystem::path folder = std::filesystem::path(BRUMAPHON_BINARY_DIR) / "screenshots";
  // Saving an image does not create folders, so the folder must exist first. Creating one that is
  // already there does no harm.
  std::filesystem::create_directories(folder);
  const QImage shot = dialog.grab().toImage();
  shot.save(QString::fromStdString((folder / "music_staves.png").string()));
  // The grabbed image is measured in device pixels, so on a scaled screen it is larger than the
  // dialog: at a ratio of 2, twice as wide and high.
  EXPECT_EQ(shot.size(), dialog.size() * shot.devicePixelRatio());
  EXPECT_EQ(Text(dialog.editStaveName), "Staff 1");
  // Escape closes the window as the close box does.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  // The host must hear of the closing exactly once, so that its menu action no longer shows the
  // window as open.
  EXPECT_EQ(host.unchecks, 1);
  // Its texts take the keys typed in it whenever it is the window the user is in.
  EXPECT_TRUE(IsTextWindow(&dialog));
}

}  // namespace
