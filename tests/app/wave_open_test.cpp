// Opening wave documents in the main window: wave files with and without
// their shadow files, bad files, several files from the dialog, a project's
// copies, and the nineteen channels of a text file of numbers.
#include <QMenu>
#include <filesystem>

#include "app/MainActions.h"

#include "tests/app/wave_documents_fixture.h"
#include "wave/VoldViewProps.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/QtViewWaveGroup.h"

// Writes small wave, text and shadow files into the fixture's folder, opens them in the main
// window, and compares the document, its window and the recorded boxes with what the files held.
// Two roads lead in: OpenWaveDocument with a path and the name of a copy that is tried before it,
// and the Open Wave command with file names queued by Choose. A sound that cannot be read gives
// one box and no document; a shadow file that fails gives one box and keeps the document. Expected
// names such as "Wave 1" depend on the order of the opens inside a test.
TEST_F(WaveDocumentsTest, AWaveWithoutShadowOpensUnchangedWithTheLastUsedSettings) {
  const std::string path = WriteWave("a.wav", 2, 1000);
  // Both values are set before the open, so the checks below can tell settings taken over from the
  // last use from those a new document starts with.
  form.LastWaveViewProps().Strength = 0.5;
  form.LastWaveSettings().VolumeProps.VolumeFactor = 3;
  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(document->Name, "Wave 1");
  EXPECT_EQ(document->FileName, path);
  // GetValues counts frames, not single samples: 1000 frames of two channels give 1000, though the
  // file holds 4000 bytes of sound.
  EXPECT_EQ(document->GetValues(), 1000);
  EXPECT_EQ(document->GetMonoStereo(), 2);
  EXPECT_EQ(document->TrackChanges, 1);
  EXPECT_FALSE(document->NeedsSave());
  EXPECT_EQ(document->Settings.VolumeProps.VolumeFactor.GetValue(), 3);
  TMDIChildWave* window = WindowOf(document);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Wave 1 - " + path);
  EXPECT_EQ(window->GetWaveViewProps(), form.LastWaveViewProps());
  EXPECT_EQ(window->GetWaveWindKind(), waveWindWave);
  // Shown and painted, it is still unchanged.
  Spin(50);
  EXPECT_FALSE(document->NeedsSave());
  // Opened again, the same file is a document of its own.
  EXPECT_EQ(form.OpenWaveDocument(0, path, "")->Name, "Wave 2");
}

TEST_F(WaveDocumentsTest, ItsShadowFileBringsNameSelectionAndViewsAndLeavesItUnchanged) {
  const std::string path = WriteWave("drum.wav", 1, 4000);
  TUnitWave* first = form.OpenWaveDocument(0, path, "");
  first->SetName("Drum");
  first->SetSelection(100, 3000);
  TMDIChildWave* window = WindowOf(first);
  window->GetViewWaveGroup()->SetSplitPosition(0.25);
  window->SetVoldProps(window->GetVoldViewProps());  // shows the volume diagram
  ASSERT_TRUE(first->SaveShadowFile(path));
  Sub(window)->close();  // the question is answered No
  Spin(20);
  ASSERT_EQ(Windows(), 0);

  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  ASSERT_NE(document, nullptr);
  window = WindowOf(document);
  EXPECT_EQ(document->Name, "Drum");
  EXPECT_EQ(document->GetSelMin(), 100);
  EXPECT_EQ(document->GetSelMax(), 3000);
  EXPECT_EQ(window->GetWaveWindKind(), waveWindVolume);
  // The icon follows channels and view together: these tests see 0 for a stereo wave, 1 for a mono
  // wave and 3 for a mono volume diagram.
  EXPECT_EQ(window->GetIconIndex(), 3);
  EXPECT_NEAR(window->GetViewWaveGroup()->GetSplitPosition(), 0.25, 0.01);
  EXPECT_FALSE(document->NeedsSave());
  EXPECT_TRUE(boxes.boxes.empty());
  Spin(50);
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("wave_opened_with_shadow.png"))));
}

TEST_F(WaveDocumentsTest, BadWaveFilesGiveTheirBoxAndNoWindow) {
  // Starts with the RIFF tag of a real wave file, so a reader that looked at the first four bytes
  // alone would accept it.
  const std::string garbage = folder + "garbage.wav";
  WriteText(garbage, "RIFF not a wave at all");
  const std::string missing = folder + "missing.wav";
  for (const std::string& path : {garbage, missing}) {
    boxes.boxes.clear();
    EXPECT_EQ(form.OpenWaveDocument(0, path, ""), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "File Error");
    EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::information);
    // The reason follows the closing quote directly.
    EXPECT_EQ(boxes.boxes[0].text, "Cannot read the file: \"" + path + "\"" + ReadError(path));
    EXPECT_EQ(Windows(), 0);
  }
  // The loop takes its expected reason from the reader itself, so it would follow any change of
  // wording; this pins the text for a missing file.
  EXPECT_EQ(ReadError(missing), "Cannot open File.");
}

TEST_F(WaveDocumentsTest, ABadShadowFileKeepsTheWaveWithWhatWasReadBeforeIt) {
  const std::string path = WriteWave("take.wav", 1, 2000);
  TUnitWave* saved = form.OpenWaveDocument(0, path, "");
  saved->SetName("Take");
  saved->SetCursorPos(500);
  ASSERT_TRUE(saved->SaveShadowFile(path));
  // This window has to be gone before the second open, or the count at the end would be 2.
  form.ReleaseDocumentWindow(WindowOf(saved));
  const std::string shadow = folder + "take.bqw";
  ReplaceInFile(shadow, "<WavePos>500</WavePos>", "<WavePos>five</WavePos>");

  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "File Error");
  EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::information);
  // The box names the file and then the path of elements down to the bad value. Only this start
  // and the position are compared, which leaves the wording of the reason between them free.
  const std::string start = "Cannot read the file: \"" + shadow + "\": In Cursor WavePos: ";
  EXPECT_EQ(boxes.boxes[0].text.substr(0, start.size()), start);
  EXPECT_NE(boxes.boxes[0].text.find(" At line "), std::string::npos);
  EXPECT_EQ(document->Name, "Take");  // read before the error
  EXPECT_EQ(document->GetValues(), 2000);
  EXPECT_EQ(document->TrackChanges, 1);
  EXPECT_EQ(Windows(), 1);
}

TEST_F(WaveDocumentsTest, AShadowFileOfAnUnknownVersionIsUnreadableAndTheWaveOpensWithoutIt) {
  const std::string path = WriteWave("new.wav", 1, 2000);
  TUnitWave* saved = form.OpenWaveDocument(0, path, "");
  saved->SetName("Take");
  ASSERT_TRUE(saved->SaveShadowFile(path));
  form.ReleaseDocumentWindow(WindowOf(saved));
  const std::string shadow = folder + "new.bqw";
  ReplaceInFile(shadow, "<Version>10.0<", "<Version>11.0<");

  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  ASSERT_NE(document, nullptr);
  // One box, the reader's, and no assertion box.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"File Error|Cannot read the file: \"" + shadow +
                                               "\": Wave shadow files of version \"11.0\" cannot be read. At line 5, "
                                               "column 12."}));
  // Unlike a bad value further down, a wrong version is met before the name is taken over, so
  // "Take" does not appear.
  EXPECT_EQ(document->Name, "Wave 1");  // nothing of the file is applied
  EXPECT_EQ(document->GetValues(), 2000);
  EXPECT_EQ(document->TrackChanges, 1);
  EXPECT_EQ(Windows(), 1);
}

TEST_F(WaveDocumentsTest, OpenWaveOpensEachChosenFileAndGoesOnPastABadOne) {
  const std::string first = WriteWave("one.wav", 1, 100);
  const std::string bad = folder + "two.wav";
  WriteText(bad, "no wave");
  const std::string third = WriteWave("three.wav", 2, 100);
  // One answer with three files, the bad one in the middle, so the third shows that the loop goes
  // on.
  Choose({first, bad, third});
  Trigger(act_FileOpenWave);
  ASSERT_EQ(fileDialogs.size(), 1u);
  const TFileDialogSpec& spec = fileDialogs[0].spec;
  EXPECT_EQ(fileDialogs[0].kind, TFileDialogKind::open);
  EXPECT_EQ(spec.Title, "Open Wave");
  EXPECT_EQ(spec.DefaultExt, "wav");
  EXPECT_EQ(spec.Filter, "Wave Files (*.wav)|*.wav|All files (*.*)|*.*");
  EXPECT_TRUE(spec.FileMustExist);
  EXPECT_TRUE(spec.MultiSelect);
  // The bad file uses up no number: three.wav becomes "Wave 2", not "Wave 3".
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wave 1", "Wave 2"}));
  EXPECT_EQ(form.FindWaveDocument("Wave 2")->FileName, third);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"File Error|Cannot read the file: \"" + bad + "\"" + ReadError(bad)}));
  EXPECT_EQ(form.SavedCursor(), 0);
  // Cancel opens nothing.
  Trigger(act_FileOpenWave);
  EXPECT_EQ(Windows(), 2);
}

TEST_F(WaveDocumentsTest, ATextFileGivesNineteenChannelsThatKeepNoFileName) {
  // Three numbers for channel 1, then a word: the channels after it read nothing.
  const std::string text = folder + "numbers.txt";
  WriteText(text, "1.5 -2 3e-1\n");
  const std::string upper = folder + "wave.TXT";  // upper case: a wave file
  std::filesystem::copy_file(WriteWave("w.wav", 1, 10), upper);
  // Two answers for two commands: the first opens 19 channels, the second 19 more and one wave
  // file, 39 in all.
  Choose({text});
  Choose({text, upper});
  Trigger(act_FileOpenWave);
  ASSERT_EQ(Windows(), 19);
  Trigger(act_FileOpenWave);
  ASSERT_EQ(Windows(), 39);
  EXPECT_TRUE(boxes.boxes.empty());
  const std::vector<std::string> names = Names();
  EXPECT_EQ(names[0], "Wave kanaal 1 1");
  EXPECT_EQ(names[18], "Wave kanaal 19 1");
  // The last number counts within one channel's name, so the second round gives channel 1 a 2
  // while the single wave file still starts at "Wave 1".
  EXPECT_EQ(names[19], "Wave kanaal 1 2");
  EXPECT_EQ(names[38], "Wave 1");
  EXPECT_EQ(form.FindWaveDocument("Wave 1")->FileName, upper);
  TUnitWave* channel1 = form.FindWaveDocument("Wave kanaal 1 1");
  TUnitWave* channel2 = form.FindWaveDocument("Wave kanaal 2 1");
  EXPECT_EQ(channel1->GetValues(), 62713);
  EXPECT_EQ(channel1->GetSampleFreq(), 256);
  // Each number of the text is stored times 100: 1.5 becomes 150, -2 becomes -200 and 3e-1 becomes
  // 30. The channel keeps its full length although the text gave it three values.
  EXPECT_EQ(SampleAt(channel1, 0), 150);
  EXPECT_EQ(SampleAt(channel1, 1), -200);
  EXPECT_EQ(SampleAt(channel1, 2), 30);
  EXPECT_EQ(SampleAt(channel2, 0), 0);
  // No file name: Save asks for one, and an unchanged channel closes unasked.
  for (TUnitWave* channel : {channel1, channel2}) {
    EXPECT_TRUE(channel->HasNoFileName());
    EXPECT_EQ(channel->NoSaveWhenUnnamed, 1);
    EXPECT_FALSE(channel->NeedsSave());
  }
  EXPECT_EQ(WindowOf(channel1)->windowTitle().toStdString(), "Wave kanaal 1 1");
  Sub(WindowOf(channel1))->close();
  Spin(10);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_EQ(form.FindWaveDocument("Wave kanaal 1 1"), nullptr);
  fileDialogs.clear();
  // Save asks for a name even though the channel has no changes. No answer is queued, so the
  // dialog is cancelled.
  form.SaveWaveDocument(channel2);
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].spec.Title, "Save Wave");
  EXPECT_TRUE(ReadFile(text) == "1.5 -2 3e-1\n");
}

TEST_F(WaveDocumentsTest, AProjectCopyIsReadBeforeTheFileAndMarksTheDocumentChanged) {
  const std::string own = WriteWave("own.wav", 1, 300);
  // Channels and length differ from own.wav, so the two counts tell which of the files was read.
  const std::string temp = WriteWave("copy.wav", 2, 500);
  struct Case {
    const char* what;
    std::string tempName;
    std::uint8_t fromProject;
    int values, channels;
    bool tracking;
  };
  const Case cases[] = {
      {"the copy", temp, 0, 500, 2, true},
      {"the copy, for the project reader", temp, 1, 500, 2, false},
      {"no copy: the file", folder + "gone.wav", 0, 300, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TUnitWave* document = form.OpenWaveDocument(c.fromProject, own, c.tempName);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetValues(), c.values);
    EXPECT_EQ(document->GetMonoStereo(), c.channels);
    EXPECT_EQ(document->FileName, own);
    // Holds in the third case too, where the sound came from the file itself.
    EXPECT_TRUE(document->WaveChanged);
    EXPECT_EQ(document->TrackChanges != 0, c.tracking);
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // A copy that cannot be read names the copy, as the readers of the other kinds do.
  const std::string broken = folder + "broken.wav";
  WriteText(broken, "xx");
  // Falling back to own.wav is for a copy that does not exist. One that exists but cannot be read
  // ends the open, although own.wav is readable.
  EXPECT_EQ(form.OpenWaveDocument(0, own, broken), nullptr);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"File Error|Cannot read the file: \"" + broken + "\"" + ReadError(broken)}));
}

TEST_F(WaveDocumentsTest, AProjectWithBothFilesGoneGivesAnEmptyStereoWaveAndItsCopiedShadow) {
  // The project kept only a shadow copy: an empty mono 8-bit 8000 Hz wave named "Silence".
  TUnitWave kept(TWaveFileProps(1, 8000, 1), "Silence", "");
  ASSERT_TRUE(kept.SaveShadowFile(folder + "t1.wav"));
  // Neither song.wav nor t1.wav exists, only t1.bqw; the second call has no file at all to go by.
  TUnitWave* fromShadow = form.OpenWaveDocument(0, folder + "song.wav", folder + "t1.wav");
  TUnitWave* bare = form.OpenWaveDocument(0, folder + "song.wav", folder + "t2.wav");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetValues(), 0);
  EXPECT_EQ(bare->GetMonoStereo(), 2);
  EXPECT_EQ(bare->GetSampleFreq(), 44100);
  EXPECT_EQ(bare->GetBytesPerSample(), 2);
  EXPECT_TRUE(bare->WaveChanged);
  ASSERT_NE(fromShadow, nullptr);
  EXPECT_EQ(fromShadow->Name, "Silence");
  // The shadow's format replaces the stereo, 44100 Hz, 16-bit one that the bare document gets.
  EXPECT_EQ(fromShadow->GetMonoStereo(), 1);
  EXPECT_EQ(fromShadow->GetSampleFreq(), 8000);
  EXPECT_EQ(fromShadow->GetBytesPerSample(), 1);
  EXPECT_EQ(WindowOf(fromShadow)->GetIconIndex(), 1);
  EXPECT_TRUE(fromShadow->ShadowChanged);
  EXPECT_TRUE(boxes.boxes.empty());
}

// A file name that is not ASCII shows as the system's bytes read it, in the
// caption, in the Window menu and in the project's title.
TEST_F(WaveDocumentsTest, ANonAsciiNameShowsAsItIsInTheCaptionAndTheWindowMenu) {
  const std::string path = WriteWave("café ñ.wav", 1, 100);
  TUnitWave* document = form.OpenWaveDocument(0, path, "");
  ASSERT_NE(document, nullptr);
  TMDIChildWave* window = WindowOf(document);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8(("Wave 1 - " + path).c_str()));
  EXPECT_TRUE(window->windowTitle().endsWith(QString::fromUtf8("café ñ.wav")));
  QMenu* menu = form.ActionSet->Actions().Menu(menuWindow);
  // The list of windows is filled when the menu is about to open, so the signal is sent by hand
  // instead of showing the menu.
  emit menu->aboutToShow();
  bool listed = false;
  for (QAction* item : menu->actions()) listed = listed || item->text().endsWith(QString::fromUtf8("café ñ.wav"));
  EXPECT_TRUE(listed);
  form.SetTitle("/tmp/projekt ñ.bqp");
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Brumaphon 10.0 - /tmp/projekt ñ.bqp"));
}
