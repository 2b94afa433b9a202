// Saving, reverting, properties with undo, closing and the program's close
// with wave documents in the main window, and the new and duplicated waves.
#include <QApplication>
#include <QComboBox>
#include <filesystem>
#include <sys/stat.h>

#include "app/DEditName.h"
#include "app/MainWindowAccess.h"
#include "factory/FactoryMainWindow.h"
#include "foundation/Files/xmlitem.h"
#include "jobs/RuntimeState.h"
#include "platform/canvas.h"
#include "project/ProjectManager.h"
#include "sound/Memory.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/shown.h"
#include "tests/support/text_room.h"
#include "wave/UndoClipboard.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/DEnvelopeProps.h"
#include "wave/ui/DWaveFileProp.h"
#include "wave/VoldViewProps.h"
#include "wave/VolumeArray.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/threadvold.h"
#include "wave/ui/viewwave.h"
#include "widgets/OKBottomDlg.h"

namespace {

std::size_t WavesInPool() {
  std::size_t n = 0;
  for (int i = 0; i < WaveMemory->GetBlockCount(); ++i) n += WaveMemory->GetBlock(i)->waves.size();
  return n;
}

// Answers the "Wave Properties" dialog with a format (bits, frequency row, channels as item indexes).
class PropertiesAnswer {
 public:
  // Row 1 of the frequencies gives 11025 Hz and row 2 gives 22050; bits 0 gives 8 bits, channels 0
  // gives mono and 1 stereo. So (0, 2, 1) is 8 bits, 22050 Hz, stereo.
  PropertiesAnswer(int bits, int frequencyRow, int channels) {
    // The hook runs after the constructor has returned, so the three indexes are captured by
    // value. Its parameter hides the member of the same name, which is why the member is reached
    // through this.
    previous = SetModalDialogHook([=, this](QDialog* shown) {
      auto* dialog = static_cast<TDlgWaveFileProp*>(shown);
      // Read before the answer goes in, so shown holds what the dialog offered.
      this->shown = dialog->GetProps();
      dialog->grpWaveValues->SetItemIndex(bits);
      dialog->lbSampleFreq->setCurrentRow(frequencyRow);
      dialog->grpMonoStereo->SetItemIndex(channels);
      dialog->OKBtn->click();
    });
  }
  // Puts the earlier hook back, so an answer holds only for its block; the braces in the tests end
  // it before the next dialog.
  ~PropertiesAnswer() { SetModalDialogHook(previous); }
  TWaveFileProps shown{0, 0, 0};

 private:
  TModalDialogHook previous;
};

// The children of an element as "name=text;" ("name{...}" for one with children).
std::string Outline(TXMLItem* element) {
  std::string text;
  for (TXMLItem* item = element->GetFirstChild(); item != nullptr; item = item->next) {
    if (auto* string = dynamic_cast<TXMLStringElement*>(item)) {
      text += item->GetElement() + "=" + string->GetText() + ";";
    } else {
      // Recursion keeps the order of the children, and an element without any comes out with empty
      // braces, as in "Normal{}".
      text += item->GetElement() + "{" + Outline(item) + "}";
    }
  }
  return text;
}

}  // namespace

// ---- Saving --------------------------------------------------------------------------------------

TEST_F(WaveDocumentsTest, SaveAsksANameForANewWaveAndCancelKeepsItsMarks) {
  Sound* sound = nullptr;
  std::string error;
  ASSERT_TRUE(readWaveFile(WriteWave("source.wav", 1, 500), sound, error));
  // The name given is a base: the document becomes "Wave 1". It counts as changed from the start,
  // since its sound is in no file of its own.
  TUnitWave* document = form.NewWaveWindow(sound, "Wave", "");
  ASSERT_TRUE(document->NeedsSave());
  Trigger(act_FileSave);  // Cancel
  ASSERT_EQ(fileDialogs.size(), 1u);
  const TFileDialogSpec& spec = fileDialogs[0].spec;
  EXPECT_EQ(fileDialogs[0].kind, TFileDialogKind::save);
  EXPECT_EQ(spec.Title, "Save Wave");
  EXPECT_EQ(spec.DefaultExt, "wav");
  EXPECT_EQ(spec.Filter, "Wave Files (*.wav)|*.wav|All files (*.*)|*.*");
  EXPECT_TRUE(spec.OverwritePrompt);
  EXPECT_TRUE(spec.FileName.empty());
  EXPECT_TRUE(document->NeedsSave());
  EXPECT_TRUE(document->HasNoFileName());

  const std::string target = folder + "new.wav";
  Choose({target});
  Trigger(act_FileSave);
  EXPECT_EQ(document->FileName, target);
  EXPECT_FALSE(document->NeedsSave());
  EXPECT_EQ(WindowOf(document)->windowTitle().toStdString(), "Wave 1 - " + target);
  // Saving a wave also writes its shadow file, with the same base name and the extension bqw.
  EXPECT_TRUE(std::filesystem::exists(folder + "new.bqw"));
  Sound* back = nullptr;
  ASSERT_TRUE(readWaveFile(target, back, error));
  EXPECT_EQ(back->GetValues(), 500);
  // The sound from readWaveFile belongs to the caller; the earlier one went to the new document
  // and is not deleted here.
  delete back;
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WaveDocumentsTest, AFailedWriteKeepsTheWindowItsMarksItsNameAndTheOldFile) {
  const std::string path = WriteWave("kept.wav", 1, 300);
  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  document->SetChanged();
  const std::string before = ReadFile(path);
  // Read-only permissions make the write fail. The account that runs the test has to be bound by
  // them; root is not.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

  EXPECT_FALSE(form.SaveWaveDocument(document));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "FileError");
  // The prefix is 18 characters long. The reason that follows it is not compared.
  EXPECT_EQ(boxes.boxes[0].text.substr(0, 18), "Cannot save Wave: ");
  EXPECT_TRUE(document->NeedsSave());
  EXPECT_EQ(ReadFile(path), before);

  // Save As into a folder that is not there keeps the name it had.
  Choose({folder + "nowhere/other.wav"});
  EXPECT_FALSE(form.SaveWaveDocumentAs(document));
  // The new name may be taken over only after a successful write, or the next save would go to a
  // place that does not exist.
  EXPECT_EQ(document->FileName, path);
  EXPECT_TRUE(document->NeedsSave());
  EXPECT_EQ(boxes.boxes.size(), 2u);

  // Yes in the close question, and the save fails: the window stays.
  questions.Answer({TQuestionAnswer::yes});
  Sub(WindowOf(document))->close();
  Spin(10);
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "You have unsaved changes");
  EXPECT_EQ(questions.questions[0].text, document->GetSaveQuestion());
  EXPECT_EQ(questions.questions[0].buttons, TQuestionButtons::yesNoCancel);
  EXPECT_EQ(form.FindWaveDocument("Wave 1"), document);
  // One box for each failed save: the plain one, Save As and the one from the close question.
  EXPECT_EQ(boxes.boxes.size(), 3u);
  ::chmod(path.c_str(), 0644);
}

TEST_F(WaveDocumentsTest, SaveAsOfAnEmptyWaveEndsAtOnceAndTheOthersSaveTheProjectAfter) {
  int projectSaves = 0;
  bool projectSaveWorks = true;
  ProjectManager->SetWriteFile(folder + "song.bqp");
  // Counts the project saves instead of doing them. The result is read through a reference, so the
  // test can let a later save fail.
  ProjectManager->SaveProject = [&] {
    ++projectSaves;
    return projectSaveWorks;
  };
  {
    PropertiesAnswer ok(1, 3, 1);
    Trigger(act_FileNewWave);
  }
  ASSERT_EQ(Windows(), 1);
  Spin(10);
  EXPECT_FALSE(form.ActionSet->Action(act_FileSaveAs)->isEnabled());
  // Called directly, past the disabled action, to show that the command itself also ends before
  // any dialog or project save.
  form.FileSaveAsExecute();
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_EQ(projectSaves, 0);

  form.OpenWaveDocument(0, WriteWave("a.wav", 1, 10), "");
  Trigger(act_FileSaveAs);  // Cancel
  EXPECT_EQ(fileDialogs.size(), 1u);
  // The project is saved even though the file dialog was cancelled: with a project open its save
  // follows the command, not the written file.
  EXPECT_EQ(projectSaves, 1);
  projectSaveWorks = false;
  // The new empty wave took "Wave 1", so a.wav is "Wave 2".
  form.FindWaveDocument("Wave 2")->SetChanged();
  Trigger(act_FileSave);
  EXPECT_EQ(projectSaves, 2);
  // The wave itself was saved without a box; this one comes from the project save that returned
  // false.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Error when saving Project");
  EXPECT_EQ(boxes.boxes[0].text, "Error when saving Project");
  EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::error);
  ProjectManager->SetWriteFile("");
}

TEST_F(WaveDocumentsTest, SaveAllWritesTheChangedFromTheLastWindowDown) {
  const std::string a = WriteWave("a.wav", 1, 100);
  const std::string b = WriteWave("b.wav", 1, 100);
  const std::string c = WriteWave("c.wav", 2, 100);
  TUnitWave* first = form.OpenWaveDocument(0, a, "");
  form.OpenWaveDocument(0, b, "");
  TUnitWave* third = form.OpenWaveDocument(0, c, "");
  first->SetChanged();
  third->SetChanged();
  Sound* sound = nullptr;
  std::string error;
  ASSERT_TRUE(readWaveFile(a, sound, error));
  TUnitWave* unnamed = form.NewWaveWindow(sound, "Wave", "");
  // With the files gone, a file that exists after the command must have been written by it.
  for (const std::string& path : {a, b, c}) std::filesystem::remove(path);
  const std::string named = folder + "named.wav";
  Choose({named});
  Trigger(act_FileSaveAll);
  // The newest first: the unnamed one asks for its name before the others are written.
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(unnamed->FileName, named);
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_FALSE(std::filesystem::exists(b));  // unchanged: not written again
  EXPECT_TRUE(std::filesystem::exists(c));
  EXPECT_FALSE(first->NeedsSave());
  EXPECT_FALSE(third->NeedsSave());
  EXPECT_TRUE(boxes.boxes.empty());
}

// ---- Revert -----------------------------------------------------------------------------------

TEST_F(WaveDocumentsTest, RevertReadsFileAndShadowAgainAndForgetsTheSnapshot) {
  const std::string path = WriteWave("r.wav", 2, 1000);
  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  document->SetSelection(10, 20);
  ASSERT_TRUE(document->SaveShadowFile(path));
  {
    PropertiesAnswer mono22(1, 2, 0);
    Trigger(act_FileProperties);
  }
  ASSERT_EQ(document->GetMonoStereo(), 1);
  ASSERT_TRUE(form.UndoAndClipboard().HasUndo());
  // Moves away from the saved selection, so 10 to 20 can come back only from the shadow file.
  document->SetCursorPos(0);
  Trigger(act_FileRevert);
  EXPECT_EQ(document->GetMonoStereo(), 2);
  EXPECT_EQ(document->GetSampleFreq(), 44100);
  EXPECT_EQ(document->GetValues(), 1000);
  EXPECT_EQ(document->GetSelMin(), 10);
  EXPECT_EQ(document->GetSelMax(), 20);
  EXPECT_FALSE(document->NeedsSave());
  EXPECT_FALSE(form.UndoAndClipboard().HasUndo());
  EXPECT_EQ(WindowOf(document)->GetIconIndex(), 0);
  EXPECT_TRUE(boxes.boxes.empty());

  // A shadow file that fails: the file's sound is in, the box has no ": ".
  const std::string shadow = folder + "r.bqw";
  std::string text = ReadFile(shadow);
  // 21 is the length of the replaced element: 9 characters for the opening tag, 2 digits and 10
  // for the closing tag. The first match is the start of the selection, which the box calls
  // "WavePos 1".
  text.replace(text.find("<WavePos>10</WavePos>"), 21, "<WavePos>ten</WavePos>");
  WriteText(shadow, text);
  document->SetChanged();
  EXPECT_FALSE(form.RevertWaveDocument(document));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string start = "Cannot revert the file: \"" + shadow + "\"In Part WavePos 1: ";
  EXPECT_EQ(boxes.boxes[0].text.substr(0, start.size()), start);
  EXPECT_EQ(boxes.boxes[0].caption, "File Error");

  // A wave file that cannot be read keeps what the document holds.
  WriteText(path, "broken");
  boxes.boxes.clear();
  EXPECT_FALSE(form.RevertWaveDocument(document));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"File Error|Cannot revert the file: \"" + path + "\"" +
                                               ReadError(path)}));
  // The new sound has to be read completely before the old one is given up, or this failure would
  // leave the document without a sound.
  EXPECT_EQ(document->GetValues(), 1000);
}

// ---- Properties and undo ----------------------------------------------------------------------

TEST_F(WaveDocumentsTest, PropertiesStoresASnapshotThatUndoSwapsBackAndForth) {
  TUnitWave* a = form.OpenWaveDocument(0, WriteWave("a.wav", 2, 4410), "");
  TUnitWave* b = form.OpenWaveDocument(0, WriteWave("b.wav", 1, 4410), "");
  ASSERT_EQ(form.GetActiveUnitWave(), b);
  TWaveFileProps shownForB(0, 0, 0);
  {
    PropertiesAnswer to22(0, 2, 1);  // 8 bits, 22 kHz, stereo
    Trigger(act_FileProperties);
    shownForB = to22.shown;
  }
  EXPECT_EQ(shownForB, TWaveFileProps(1, 44100, 2));
  EXPECT_EQ(b->GetSampleFreq(), 22050);
  EXPECT_EQ(b->GetMonoStereo(), 2);
  EXPECT_EQ(b->GetBytesPerSample(), 1);
  // Length in time is kept: 4410 frames at 44100 Hz last 0.1 s, which is 2205 frames at 22050 Hz.
  EXPECT_EQ(b->GetValues(), 2205);
  EXPECT_TRUE(b->WaveChanged);
  QAction* undo = form.ActionSet->Action(act_Undo);
  Spin(20);
  EXPECT_TRUE(undo->isEnabled());
  // Undo swaps the document's sound with the snapshot's, so the same command run again works as
  // redo.
  Trigger(act_Undo);
  EXPECT_EQ(b->GetSampleFreq(), 44100);
  EXPECT_EQ(b->GetMonoStereo(), 1);
  EXPECT_EQ(b->GetValues(), 4410);
  Trigger(act_Undo);  // redo
  EXPECT_EQ(b->GetSampleFreq(), 22050);
  EXPECT_EQ(b->GetValues(), 2205);

  // Properties on A, then on B: Undo changes B only.
  Sub(WindowOf(a))->setFocus();
  form.MdiArea->setActiveSubWindow(Sub(WindowOf(a)));
  {
    PropertiesAnswer toMono(1, 3, 0);
    Trigger(act_FileProperties);
  }
  form.MdiArea->setActiveSubWindow(Sub(WindowOf(b)));
  {
    PropertiesAnswer to11(1, 1, 1);
    Trigger(act_FileProperties);
  }
  // There is one snapshot slot. B's change to 11025 Hz replaced the one taken for A, so A stays
  // mono and B returns to 22050 Hz.
  Trigger(act_Undo);
  EXPECT_EQ(a->GetMonoStereo(), 1);
  EXPECT_EQ(b->GetSampleFreq(), 22050);

  // Delete Undo frees the kept sound; the document's stays.
  const std::size_t waves = WavesInPool();
  Trigger(act_Undo);  // B at 11025 again, the snapshot holds its 22050 sound
  Trigger(act_DeleteUndo);
  // A swap neither adds nor frees waves. The kept 22050 Hz sound is stereo, one wave for each
  // channel, so deleting it takes two out of the pool.
  EXPECT_EQ(WavesInPool(), waves - 2);
  EXPECT_EQ(b->GetSampleFreq(), 11025);
  Spin(20);
  EXPECT_FALSE(undo->isEnabled());

  // Closing the snapshot's document empties the slot.
  form.CreateUndoPoint(a);
  Sub(WindowOf(a))->close();  // No to the question
  Spin(20);
  // A snapshot that outlived its document would let Undo work on a document that is gone.
  EXPECT_FALSE(form.UndoAndClipboard().HasUndo());
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(boxes.boxes.empty());
}

// ---- Closing ----------------------------------------------------------------------------------

TEST_F(WaveDocumentsTest, TheCloseQueryRefusesDuringAJobAndAsksAboutChanges) {
  const std::string path = WriteWave("c.wav", 1, 100);
  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  document->SetChanged();
  QMdiSubWindow* sub = Sub(WindowOf(document));

  // Sets the engine's state by hand, so the refusal can be tested without a real job. It must be
  // idle again before the later closes, which would be refused too.
  RuntimeEngine().SetState(engineRunning);
  sub->close();
  RuntimeEngine().SetState(engineIdle);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "Unable to close Wave Window.|You cannot close this Window, because a proces is now running."}));
  // The job is checked before the changes: the document is changed, yet no question comes.
  EXPECT_TRUE(questions.questions.empty());

  questions.Answer({TQuestionAnswer::cancel});
  sub->close();
  EXPECT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(form.FindWaveDocument("Wave 1"), document);
  EXPECT_TRUE(document->NeedsSave());

  // Yes saves and closes; the last window keeps the wave status bar.
  std::filesystem::remove(path);
  questions.Answer({TQuestionAnswer::yes});
  sub->close();
  Spin(20);
  EXPECT_EQ(Windows(), 0);
  // The file was removed before the answer, so it exists again only because Yes saved it.
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(form.ActionSet->Actions().StatusBarWave->isVisible());
  // The mark for the closing window has to be taken back, since a document whose window is marked
  // is not found by name.
  EXPECT_EQ(form.ClosingChild, nullptr);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(WaveDocumentsTest, ClosingAWindowRepaintsTheWindowsThatDrawItsWave) {
  TUnitWave* reference = form.OpenWaveDocument(0, WriteWave("r.wav", 1, 400), "");
  TUnitWave* drawing = form.OpenWaveDocument(0, WriteWave("d.wav", 1, 400), "");
  TWaveViewProps behind;
  behind.DrawEnvelope = true;
  // The link to the other wave is by name alone, so it breaks and forms again as that document is
  // renamed or closed.
  behind.EnvelopeName.Name = "Wave 1";
  WindowOf(drawing)->SetViewProps(behind);
  Spin(30);
  TViewWave* pane = WindowOf(drawing)->GetViewWaveGroup()->GetPane(2);
  ASSERT_FALSE(pane->FullRepaintPending);
  // Renaming the reference repaints it too.
  reference->SetName("Reference");
  // Looked at before the event loop runs, because painting clears the flag.
  EXPECT_TRUE(pane->FullRepaintPending);
  Spin(30);
  // Gives the name back, so the drawing window refers to this wave again when it closes.
  reference->SetName("Wave 1");
  Spin(30);
  ASSERT_FALSE(pane->FullRepaintPending);
  // Takes back any mark the renames left, so closing brings no question.
  reference->ClearChanged();
  Sub(WindowOf(reference))->close();  // unchanged: no question
  EXPECT_TRUE(pane->FullRepaintPending);
  EXPECT_TRUE(questions.questions.empty());
  Spin(10);  // the closed window goes
}

TEST_F(WaveDocumentsTest, TheProgramAsksEachChangedWindowFromTheFirstAndCancelKeepsItOpen) {
  for (const char* name : {"1.wav", "2.wav", "3.wav"}) form.OpenWaveDocument(0, WriteWave(name, 1, 50), "")->SetChanged();
  questions.Answer({TQuestionAnswer::no, TQuestionAnswer::cancel});
  form.close();
  // Cancel at the second window ends the round, so "Wave 3" is never asked about.
  ASSERT_EQ(questions.questions.size(), 2u);
  EXPECT_NE(questions.questions[0].text.find("\"Wave 1\""), std::string::npos);
  EXPECT_NE(questions.questions[1].text.find("\"Wave 2\""), std::string::npos);
  EXPECT_TRUE(form.isVisible());
  // The No for "Wave 1" has closed nothing yet: windows go only after the questions have been
  // answered without a Cancel.
  EXPECT_EQ(Windows(), 3);

  // With a project open nothing is asked: the project is saved and the windows go.
  form.CreateUndoPoint(form.FindWaveDocument("Wave 1"));
  int projectSaves = 0;
  ProjectManager->SetWriteFile(folder + "p.bqp");
  ProjectManager->SaveProject = [&] { return ++projectSaves > 0; };
  form.close();
  // All three windows are still changed, yet the count stays at the two questions of the first
  // attempt.
  EXPECT_EQ(questions.questions.size(), 2u);
  EXPECT_EQ(projectSaves, 1);
  EXPECT_EQ(Windows(), 0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.UndoAndClipboard().HasUndo());
  ProjectManager->SetWriteFile("");
}

TEST_F(WaveDocumentsTest, CloseAllDocumentsGoesFromTheLastWindowAndStopsAtARefusal) {
  for (const char* name : {"1.wav", "2.wav", "3.wav"}) form.OpenWaveDocument(0, WriteWave(name, 1, 50), "");
  form.FindWaveDocument("Wave 2")->SetChanged();
  questions.Answer({TQuestionAnswer::cancel});
  EXPECT_FALSE(form.CloseAllDocuments());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wave 1", "Wave 2"}));  // Wave 3 went first
  // A project's close asks nothing and clears the marks of what it saved.
  TUnitWave* saved = form.FindWaveDocument("Wave 2");
  // 0 is a valid index of a project copy, so the document counts as saved there even though it is
  // still marked changed.
  saved->TempIndex = 0;
  ProjectManager->SetWriteFile(folder + "p.bqp");
  EXPECT_TRUE(form.CloseAllDocuments());
  EXPECT_EQ(Windows(), 0);
  EXPECT_EQ(questions.questions.size(), 1u);
  ProjectManager->SetWriteFile("");
}

// ---- New, duplicate and computed waves -----------------------------------------------------------

TEST_F(WaveDocumentsTest, NewWaveTakesTheDialogsFormatAndIsNotMarkedChanged) {
  PropertiesAnswer answer(0, 1, 0);  // 8 bits, 11 kHz, mono
  Trigger(act_FileNewWave);
  // The dialog offers stereo, 44100 Hz and 16 bits for a new wave; the answer then changes all
  // three.
  EXPECT_EQ(answer.shown, TWaveFileProps(2, 44100, 2));
  TUnitWave* document = form.FindWaveDocument("Wave 1");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetMonoStereo(), 1);
  EXPECT_EQ(document->GetSampleFreq(), 11025);
  EXPECT_EQ(document->GetBytesPerSample(), 1);
  EXPECT_EQ(document->GetValues(), 0);
  // An empty new wave starts unmarked, unlike one made from a sound, which starts out changed.
  EXPECT_FALSE(document->WaveChanged);
  EXPECT_TRUE(document->HasNoFileName());
  EXPECT_EQ(WindowOf(document)->GetIconIndex(), 1);
}

TEST_F(WaveDocumentsTest, DuplicateCopiesTheSelectionOrTheWholeWaveAndKeepsTheSplit) {
  // Two files first, so the source is "Wave 3" and its name in the copies cannot be mistaken for
  // their own number.
  for (const char* name : {"1.wav", "2.wav"}) form.OpenWaveDocument(0, WriteWave(name, 1, 10), "");
  TUnitWave* source = form.OpenWaveDocument(0, WriteWave("3.wav", 2, 1000), "");
  source->SetSelection(100, 300);
  WindowOf(source)->GetViewWaveGroup()->SetSplitPosition(0.3);
  Trigger(act_DuplicateWave);
  TUnitWave* copy = form.FindWaveDocument("Copy 1 of Wave 3");
  ASSERT_NE(copy, nullptr);
  // The end of the selection is not part of it: 300 - 100 gives 200 frames, and the first of them
  // is frame 100 of the source.
  EXPECT_EQ(copy->GetValues(), 200);
  EXPECT_EQ(copy->GetMonoStereo(), 2);
  EXPECT_EQ(SampleAt(copy, 0), SampleAt(source, 100));
  EXPECT_TRUE(copy->HasNoFileName());
  EXPECT_NEAR(WindowOf(copy)->GetViewWaveGroup()->GetSplitPosition(), 0.3, 0.01);
  // The copy is active now; back to the source, with only a cursor: the whole wave.
  form.MdiArea->setActiveSubWindow(Sub(WindowOf(source)));
  // A cursor is an empty selection, and with that the duplicate takes all 1000 frames.
  source->SetCursorPos(500);
  Trigger(act_DuplicateWave);
  TUnitWave* whole = form.FindWaveDocument("Copy 2 of Wave 3");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->GetValues(), 1000);
  EXPECT_EQ(form.SavedCursor(), 0);
}

TEST_F(WaveDocumentsTest, AComputedSoundGetsItsNameAndItsCursorOrSelection) {
  TUnitWave* source = form.OpenWaveDocument(0, WriteWave("s.wav", 1, 100), "");
  struct Case {
    const char* name;
    int begin, end;
    const char* expectedName;
    int selMin, selMax;
  };
  // The name "0" asks for a name built from the source document; "Echo" is a base that gets its
  // own number. A range that covers all 100 frames becomes a cursor at 0, while 0 to 60 stays a
  // selection.
  const Case cases[] = {
      {"0", 0, 100, "Wave 1 of Wave 1", 0, 0},  // the whole wave: a cursor at 0
      {"0", 40, 40, "Wave 2 of Wave 1", 40, 40},
      {"Echo", 10, 60, "Echo 1", 10, 60},
      {"Echo", 0, 60, "Echo 2", 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedName);
    // A fresh sound for each case, since each one goes to a document of its own.
    Sound* sound = source->GetSound()->Extract(0, 100);
    form.NewWaveWindowFromSound(c.name, c.begin, c.end, sound, source);
    TUnitWave* made = form.FindWaveDocument(c.expectedName);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSelMin(), c.selMin);
    EXPECT_EQ(made->GetSelMax(), c.selMax);
    EXPECT_TRUE(made->WaveChanged);
  }
}

// ---- The project's window list and the facade -------------------------------------------------

// From the highest child index (the bottom of the stack: the window opened
// first) down to the top one, so a project reopened in file order stacks
// its windows as they were.
TEST_F(WaveDocumentsTest, TheWindowListHoldsEachWindowFromTheBottomUpWithoutFilesWhenExported) {
  const std::string a = WriteWave("a.wav", 1, 10);
  TUnitWave* first = form.OpenWaveDocument(0, a, "");
  TUnitWave* second = form.OpenWaveDocument(0, WriteWave("b.wav", 1, 10), "");
  second->SetFileName("");
  // Without a file name the window is listed by this index, as TempFile=3.
  second->TempIndex = 3;
  Sub(WindowOf(first))->setGeometry(5, 6, 300, 200);
  Sub(WindowOf(second))->showMaximized();
  TXMLComplexElement normal("Project");
  form.AddWindowsXml(&normal, 0);
  // Read from the window because the maximized size depends on the room in the main window.
  const QRect area = Sub(WindowOf(second))->geometry();
  const std::string maximized = "Left=" + std::to_string(area.x()) + ";Top=" + std::to_string(area.y()) +
                                ";Width=" + std::to_string(area.width()) +
                                ";Height=" + std::to_string(area.height()) + ";Maximized{}";
  EXPECT_EQ(Outline(&normal), "Window{Wave{File=" + a + ";}Left=5;Top=6;Width=300;Height=200;Normal{}}" +
                                  "Window{Wave{TempFile=3;}" + maximized + "}");
  // An export leaves out file paths, so the first document needs an index too; 0 counts as one.
  first->TempIndex = 0;
  TXMLComplexElement exported("Project");
  form.AddWindowsXml(&exported, 1);
  EXPECT_EQ(Outline(&exported), "Window{Wave{TempFile=0;}Left=5;Top=6;Width=300;Height=200;Normal{}}" +
                                    std::string("Window{Wave{TempFile=3;}") + maximized + "}");
  // No dialog shown: an empty element; no factories window: nothing.
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, false);
  TXMLComplexElement dialogs("Project");
  form.AddModelessDialogsXml(&dialogs);
  form.AddFactoriesWindowXml(&dialogs, 0);
  EXPECT_EQ(Outline(&dialogs), "ModelessDialogs{}");
}

TEST_F(WaveDocumentsTest, TheFacadeAnswersAsTheMainWindowAlsoOnTheWorker) {
  TMainWindowAccess& access = *form.GetWindowAccess();
  // The window's outer place and size, frame included.
  form.move(10, 20);
  // resize sets the inside without the frame, so the frame's share is taken off first. The outer
  // size is then 800 by 600, and with the corner at 10, 20 the far edges are 810 and 620.
  form.resize(QSize(800, 600) - (form.frameGeometry().size() - form.size()));
  TRect rect;
  access.GetMainWindowRect(rect);
  EXPECT_EQ(rect.Left, 10);
  EXPECT_EQ(rect.Top, 20);
  EXPECT_EQ(rect.Right, 810);
  EXPECT_EQ(rect.Bottom, 620);
  EXPECT_EQ(access.GetMainForm(), &form);

  TUnitWave* mono = form.OpenWaveDocument(0, WriteWave("m.wav", 1, 10), "");
  TUnitWave* stereo = form.OpenWaveDocument(0, WriteWave("s.wav", 2, 10), "");
  EXPECT_EQ(access.GetActiveWaveWindow(), WindowOf(stereo));
  EXPECT_EQ(access.FindWaveDocument("Wave 1"), mono);
  QComboBox combo;
  EXPECT_EQ(WaveViewMainWindow().FillWaveList(&combo, 2), 1);  // the mono one, not the active stereo one
  EXPECT_EQ(combo.itemText(0).toStdString(), "Wave 1");
  form.SetClosingChild(WindowOf(mono));
  EXPECT_EQ(access.FindWaveDocument("Wave 1"), nullptr);  // a closing window is not found
  // The name of a closing document is free again, so a new one may take it.
  EXPECT_EQ(form.MakeUniqueDocumentName("Wave", ""), "Wave 1");
  form.SetClosingChild(nullptr);

  // The factory model asks from the job engine's worker: the answers come from the main thread.
  TFileUnit* found = nullptr;
  // Starts as something other than null, so null at the end shows that the worker got an answer.
  // The pointer is never followed.
  TUnitTable* table = reinterpret_cast<TUnitTable*>(1);
  int stamps[2] = {0, 0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    found = FactoryMainWindow().FindWaveDocument("Wave 2");
    table = FactoryMainWindow().FindTableDocument("Wave 2");
    stamps[0] = FactoryMainWindow().NextPassStamp();
    stamps[1] = FactoryMainWindow().NextPassStamp();
    done = true;
  });
  // The main thread has to keep handling events here: joining at once would block it while the
  // worker waits for its answers.
  SpinUntil([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(found, stereo);
  EXPECT_EQ(table, nullptr);  // a wave is no table
  EXPECT_EQ(stamps[1], stamps[0] + 1);
  // The stamps come from one counter, whether asked for by the worker or by the form.
  EXPECT_EQ(form.NextPassStamp(), stamps[1] + 1);
}

// ---- The window among the documents ---------------------------------------------------------------

TEST_F(WaveDocumentsTest, AnActiveWaveWindowEndsTextEditingShowsItsSplitterAndFillsTheStatusBar) {
  TUnitWave* first = form.OpenWaveDocument(0, WriteWave("1.wav", 1, 44100), "");
  TUnitWave* second = form.OpenWaveDocument(0, WriteWave("2.wav", 2, 100), "");
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
  ASSERT_TRUE(Activate(form.ActionSet->Dialogs().EditName()));
  EXPECT_TRUE(form.IsTextEditing());
  ASSERT_TRUE(Activate(&form));
  form.MdiArea->setActiveSubWindow(Sub(WindowOf(first)));
  EXPECT_FALSE(form.IsTextEditing());
  const auto handleColour = [](TMDIChildWave* window) {
    // Takes one pixel of the drawn splitter handle, because its colour is what shows the active
    // window.
    return window->Splitter->handle(1)->grab().toImage().pixel(1, 5);
  };
  Spin(20);
  EXPECT_EQ(handleColour(WindowOf(first)), form.palette().color(QPalette::Highlight).rgb());
  EXPECT_EQ(handleColour(WindowOf(second)), form.palette().color(QPalette::Mid).rgb());
  TStatusBarPanels* bar = form.ActionSet->Actions().StatusBarWave;
  EXPECT_EQ(bar->PanelText(5), "MO");
  EXPECT_EQ(bar->PanelText(4), "16");
  WindowOf(first)->SetZoomMode(1);
  TWaveSituation situation;
  WindowOf(first)->GetWaveSituation(situation);
  EXPECT_EQ(situation.zoomMode, 1);
  EXPECT_TRUE(situation.showsWave);
  EXPECT_EQ(situation.values, 44100);
  form.MdiArea->setActiveSubWindow(Sub(WindowOf(second)));
  Spin(20);
  EXPECT_EQ(bar->PanelText(5), "ST");
  EXPECT_EQ(handleColour(WindowOf(first)), form.palette().color(QPalette::Mid).rgb());
}

TEST_F(WaveDocumentsTest, TheStatusBarShowsOnlyWhatHoldsAndEachTextWhole) {
  TStatusBarPanels* bar = form.ActionSet->Actions().StatusBarWave;
  // The program's size at its start: the hints' panel gives way.
  form.resize(TMainForm::defaultWidth, TMainForm::defaultHeight);
  TUnitWave* first = form.OpenWaveDocument(0, WriteWave("1.wav", 1, 44100), "");
  Spin(20);
  ASSERT_TRUE(bar->isVisible());
  // The place under the mouse, as a pane writes it: wider than the panel's
  // 240 pixels (a factor of the envelope shows all its digits).
  for (const char* position : {"(1.535445 s, 33.50 % -> -32.9935605945 %)",
                               "(1.23456789 s, 51.25 % -> -29.37101351 dB of the envelope's scale)"}) {
    bar->Panel(1)->setText(QString::fromLatin1(position));
    Spin(20);
    EXPECT_TRUE(TextsWiderThanTheirRoom(bar).empty()) << Describe(TextsWiderThanTheirRoom(bar));
    // A wider panel pushes the others to the right; panel 7 must still end inside the bar.
    EXPECT_LE(bar->Panel(7)->geometry().right(), bar->width()) << position;
  }
  EXPECT_GT(bar->PanelWidth(1), StatusBarWaveWidths[1]);
  // A shorter text leaves the panel as wide, so the panels beside it stay where they are.
  const int wide = bar->PanelWidth(1);
  bar->Panel(1)->setText("(0 s, 0.00 % -> 0)");
  Spin(20);
  EXPECT_EQ(bar->PanelWidth(1), wide);

  // Another wave: none of the first one's texts stays.
  TUnitWave* second = form.OpenWaveDocument(0, WriteWave("2.wav", 2, 100), "");
  form.MdiArea->setActiveSubWindow(Sub(WindowOf(second)));
  Spin(20);
  EXPECT_EQ(bar->PanelText(1), "");
  // Another document sets the widened panel back to its starting width.
  EXPECT_EQ(bar->PanelWidth(1), StatusBarWaveWidths[1]);
  EXPECT_EQ(bar->PanelText(5), "ST");

  // Every document closed: the bar stays, empty.
  Sub(WindowOf(second))->close();
  Sub(WindowOf(first))->close();
  Spin(20);
  ASSERT_TRUE(form.MdiArea->subWindowList().empty());
  EXPECT_TRUE(bar->isVisible());
  for (int panel = 0; panel < bar->PanelCount(); ++panel) EXPECT_EQ(bar->PanelText(panel), "") << panel;
}

// ---- The view settings and the envelope of a wave window ----------------------------------------

TEST_F(WaveDocumentsTest, TheVolumeSettingsRestartTheDiagramOnlyWhenItsComputationChanges) {
  TUnitWave* document = form.OpenWaveDocument(0, WriteWave("v.wav", 2, 2000), "");
  TMDIChildWave* window = WindowOf(document);
  Spin(10);
  // With their dialogs both view commands are enabled.
  EXPECT_TRUE(form.ActionSet->Action(act_ViewWave)->isEnabled());
  EXPECT_TRUE(form.ActionSet->Action(act_ViewVold)->isEnabled());
  std::vector<std::string> asked;
  // The edit function calls whatever this holds at the time, so each step below swaps in its own
  // change before the command.
  std::function<void(TVoldViewProps&)> change;
  form.EditVoldViewProps = [&](QWidget*, int channels, int height, int width, int freq, TVoldViewProps&,
                               TVoldViewProps& settings) {
    asked.push_back(std::to_string(channels) + " " + std::to_string(freq) + " " + std::to_string(height > 0) +
                    " " + std::to_string(width > 0));
    change(settings);
    return true;
  };
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  const auto settle = [&] {
    // The diagram is computed by a writer in the background. No writer at all also counts as
    // settled, so this cannot wait for one that never started.
    SpinUntil([&] { return group->GetVolumeWriter() == nullptr || group->GetVolumeWriter()->isFinished(); });
  };
  change = [](TVoldViewProps&) {};
  Trigger(act_ViewVold);  // not shown before: the diagram starts
  settle();
  EXPECT_EQ(window->GetWaveWindKind(), waveWindVolume);
  EXPECT_TRUE(document->ShadowChanged);
  // The address is the evidence: the same array afterwards means no new computation, another one
  // means the diagram was started again.
  TVolumeArray* computed = group->GetVolumeArrayLeft();
  ASSERT_NE(computed, nullptr);
  change = [](TVoldViewProps& settings) { settings.SingleColor = 0x00FF00; };
  Trigger(act_ViewVold);  // colours only: repainted, not computed again
  EXPECT_EQ(group->GetVolumeArrayLeft(), computed);
  EXPECT_EQ(window->GetVoldViewProps().SingleColor, 0x00FF00u);
  change = [](TVoldViewProps& settings) { settings.YScale = 0; };
  Trigger(act_ViewVold);
  settle();
  EXPECT_NE(group->GetVolumeArrayLeft(), computed);
  EXPECT_EQ(asked, std::vector<std::string>(3, "2 44100 1 1"));

  // The wave settings: the window shows the wave with them.
  form.EditWaveViewProps = [](QWidget*, TWaveViewProps&, TWaveViewProps& settings) {
    settings.Strength = 0.25;
    return true;
  };
  Trigger(act_ViewWave);
  EXPECT_EQ(window->GetWaveWindKind(), waveWindWave);
  EXPECT_EQ(window->GetWaveViewProps().Strength.GetValue(), 0.25);
  EXPECT_TRUE(form.ActionSet->Action(act_ViewWave)->isChecked());
  EXPECT_FALSE(form.ActionSet->Action(act_ViewVold)->isChecked());
}

TEST_F(WaveDocumentsTest, TheVolumeSettingsWithOnePaneZoomedGiveTheWindowsHeight) {
  TUnitWave* document = form.OpenWaveDocument(0, WriteWave("z.wav", 1, 2000), "");
  TMDIChildWave* window = WindowOf(document);
  Spin(10);
  TQtViewWaveGroup* group = window->GetViewWaveGroup();
  TViewWave* first = group->GetPane(1);
  TViewWave* second = group->GetPane(2);
  ASSERT_GT(second->GetWidth(), 10);
  // Only the second pane is zoomed: its scroll bar takes part of its height.
  second->SetZoom(100, 600, true);
  Spin(10);
  ASSERT_TRUE(second->Zoomed);
  ASSERT_FALSE(first->Zoomed);
  // The panes now differ in inner height, so the check below can tell which height the dialog was
  // given.
  ASSERT_LT(second->GetHeight(), first->GetHeight());
  // Stays at -1 if the command never reaches the dialog, and no pane height equals that.
  int offered = -1;
  form.EditVoldViewProps = [&](QWidget*, int, int height, int, int, TVoldViewProps&, TVoldViewProps&) {
    offered = height;
    return false;
  };
  Trigger(act_ViewVold);
  // GetPaneHeight counts the scroll bar in and is the same for both panes, unlike GetHeight.
  EXPECT_EQ(offered, second->GetPaneHeight());
  EXPECT_EQ(offered, first->GetPaneHeight());
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
}

TEST_F(WaveDocumentsTest, EnvelopePropertiesEditTheDocumentsEnvelopeAndMarkTheShadow) {
  TUnitWave* document = form.OpenWaveDocument(0, WriteWave("e.wav", 1, 100), "");
  TEnvelope* edited = nullptr;
  TModalDialogHook previous = SetModalDialogHook([&](QDialog* shown) {
    // Set only when the dialog appears, so a pointer that is not null shows the command got that
    // far.
    edited = &document->Envelope;
    static_cast<TOKHelpBottomDlg*>(shown)->CancelBtn->click();
  });
  Trigger(act_EnvProps);
  EXPECT_NE(edited, nullptr);
  EXPECT_FALSE(document->ShadowChanged);  // Cancel
  // OK with nothing changed keeps the shadow as its file holds it.
  SetModalDialogHook([](QDialog* shown) { static_cast<TOKHelpBottomDlg*>(shown)->OKBtn->click(); });
  Trigger(act_EnvProps);
  EXPECT_FALSE(document->ShadowChanged);
  SetModalDialogHook([](QDialog* shown) {
    auto* dialog = static_cast<TDlgEnvelopeProps*>(shown);
    dialog->editValueTop->setText("2");
    dialog->OKBtn->click();
  });
  Trigger(act_EnvProps);
  EXPECT_TRUE(document->ShadowChanged);
  // Three hooks were set one after another, so the one saved at the first call is the one to put
  // back.
  SetModalDialogHook(previous);
}
