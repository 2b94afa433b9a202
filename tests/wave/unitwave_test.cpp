// The wave document: construction, selection, repaints, the edit bracket,
// format and envelope conversion, the status texts and the action situation.
#include <gtest/gtest.h>

#include <functional>

#include "sound/SoundContainer.h"
#include "tests/support/wave_memory.h"
#include "tests/wave/wave_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Each case builds its own document inside its closure. The closures capture the fixture by
// reference, so they share its window, main window and message sink; the loop at the end empties
// only the sink between cases.
TEST_F(WaveDocTest, EdgeCasesOfTheDocument) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"a new 44100 Hz stereo 16-bit document is empty and needs no save",
       [&] {
         // An empty document is the one kind without a file name that needs no save. Panel(4)
         // holds the bits per sample, 2 bytes giving "16", and Panel(5) the channel text.
         auto doc = EmptyDoc(2, 44100, 2);
         EXPECT_EQ(doc->GetValues(), 0);
         EXPECT_FALSE(doc->CanSaveFile());
         EXPECT_FALSE(doc->NeedsSave());
         const TWaveStatusTexts s = doc->UpdateStatusBar();
         EXPECT_EQ(s.Panel(4), "16");
         EXPECT_EQ(s.Panel(5), "ST");
       }},
      {"SetSelection(10, 5) shows the box and still clamps and stores both ends",
       [&] {
         auto doc = MonoDoc(Ramp(8));
         // The ends come in the wrong order, which costs exactly one box and no more. Afterwards
         // the second argument, 5, is in Anchor, and the first, 10, is in OtherEnd, cut to the 8
         // samples of the wave.
         doc->SetSelection(10, 5);
         EXPECT_EQ(AssertionBoxes(), 1);
         EXPECT_EQ(doc->Anchor, 5);
         EXPECT_EQ(doc->OtherEnd, 8);
       }},
      {"the cursor line stays at the end where it was",
       [&] {
         auto doc = MonoDoc(Ramp(200));
         // The fields are set directly to choose the side the cursor line is on. With Anchor 100
         // above OtherEnd 50, SetSelection(10, 20) must put 20 in Anchor; with the two swapped,
         // the same call must put 10 there.
         doc->Anchor = 100;
         doc->OtherEnd = 50;
         doc->SetSelection(10, 20);
         EXPECT_EQ(doc->Anchor, 20);
         EXPECT_EQ(doc->OtherEnd, 10);
         doc->Anchor = 50;
         doc->OtherEnd = 100;
         doc->SetSelection(10, 20);
         EXPECT_EQ(doc->Anchor, 10);
         EXPECT_EQ(doc->OtherEnd, 20);
       }},
      {"without a selection the range is the whole wave",
       [&] {
         auto doc = MonoDoc(Ramp(4000));
         // The cursor position must not leak into the range: begin and end are 0 and 4000, and
         // 4000 samples at 8000 Hz last 0.5 s.
         doc->SetCursorPos(1234);
         EXPECT_EQ(doc->GetSelBegin(), 0);
         EXPECT_EQ(doc->GetSelEnd(), 4000);
         EXPECT_DOUBLE_EQ(doc->GetSelSeconds(), 0.5);
       }},
      {"a whole-wave edit with only a cursor scales the cursor with the length",
       [&] {
         auto doc = MonoDoc(Ramp(4000));
         doc->SetCursorPos(1000);
         // BeginEdit has to come before the sound is replaced, while the old length can still be
         // read. The cursor at 1000 of 4000 then lands at 1000 x 2000 / 4000 = 500, the same
         // relative place in the new wave.
         doc->BeginEdit(0, 4000);
         doc->SetTheSound(new TSountorySound(new MonoSound(MakeWave(Ramp(2000)), 8000, 2)));
         doc->EndEdit(0, 2000);
         EXPECT_EQ(doc->Anchor, 500);
         EXPECT_EQ(doc->OtherEnd, 500);
       }},
      {"renaming marks the shadow settings changed even with tracking off",
       [&] {
         auto doc = MonoDoc(Ramp(10));
         doc->TrackChanges = 0;
         // The name counts as a shadow setting, so only that flag rises. TrackChanges at 0
         // suppresses the marks of SetChanged and SetShadowChanged, but not this one.
         doc->SetName("Other");
         EXPECT_TRUE(doc->ShadowChanged);
         EXPECT_FALSE(doc->WaveChanged);
         EXPECT_EQ(doc->GetName(), "Other");
       }},
      {"44100 Hz to 22050 Hz halves the selection ends, truncated",
       [&] {
         auto doc = MonoDoc(Ramp(1000), 44100);
         // At half the frequency 301 becomes 150.5 and 99 becomes 49.5, and both lose their
         // fraction. Anchor starts above OtherEnd to show that the conversion keeps the side of
         // the cursor line.
         doc->Anchor = 301;
         doc->OtherEnd = 99;
         doc->SetWaveFileProps(TWaveFileProps(1, 44100, 2), TWaveFileProps(1, 22050, 2));
         EXPECT_EQ(doc->GetSampleFreq(), 22050);
         EXPECT_EQ(doc->Anchor, 150);
         EXPECT_EQ(doc->OtherEnd, 49);
       }},
      {"16 to 8 bits keeps the samples and puts a new handle on the same sound",
       [&] {
         auto doc = MonoDoc(Ramp(10));
         TSountorySound* oldHandle = doc->TheSound;
         Sound* oldSound = doc->GetSound();
         // No second handle shares the sound here, so it can be kept and only its handle is
         // replaced. With an undo handle on the same sound the document must take a copy instead,
         // see BytesPerSampleChangeNeverTouchesASharedSound.
         doc->SetWaveFileProps(TWaveFileProps(1, 8000, 2), TWaveFileProps(1, 8000, 1));
         EXPECT_NE(doc->TheSound, oldHandle);
         EXPECT_EQ(doc->GetSound(), oldSound);
         EXPECT_EQ(doc->GetBytesPerSample(), 1);
         EXPECT_EQ(Read(static_cast<MonoSound*>(doc->GetSound())->GetWave()), Ramp(10));
       }},
      {"SaveAs of a named document with both flags clear writes nothing and succeeds",
       [&] {
         auto doc = MonoDoc(Ramp(10));
         // The folder does not exist, so an attempt to write the wave would fail and leave a
         // message. Success together with an empty sink shows that no write was tried.
         doc->FileName = "/nonexistent-folder/never.wav";
         EXPECT_TRUE(doc->SaveAs(doc->FileName));
         EXPECT_TRUE(sink.messages().empty());
       }},
      {"a never-saved drawing needs saving before its first change",
       [&] {
         auto doc = EmptyDoc(1, 44100, 2);
         // The same empty document needs no save before StartDrawing; entering the draw mode alone
         // is enough to change that.
         doc->StartDrawing(DrawLinear);
         EXPECT_TRUE(doc->NeedsSave());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AssertionBoxes and the message checks must see the messages of this case alone.
    sink.clear();
    c.run();
  }
}

TEST_F(WaveDocTest, NewDocumentsHaveTheirFormatAndNoChanges) {
  auto doc = EmptyDoc(1, 22050, 1);
  EXPECT_EQ(doc->DocumentKind, DocumentKindWave);
  EXPECT_EQ(doc->GetMonoStereo(), 1);
  EXPECT_EQ(doc->GetSampleFreq(), 22050);
  EXPECT_EQ(doc->GetBytesPerSample(), 1);
  EXPECT_FALSE(doc->WaveChanged || doc->ShadowChanged || doc->UserDrawing);
  // Construction must leave WaveCreator empty, although the wave itself carries the creator text
  // checked below.
  EXPECT_EQ(WaveCreator, "");
  EXPECT_TRUE(sink.messages().empty());

  // The waves of a new document carry the constructor as their creator.
  EXPECT_EQ(static_cast<MonoSound*>(doc->GetSound())->GetWave()->Creator,
            "TUnitWave::TUnitWave(const TWaveFileProps &waveFileProps, AnsiString name, AnsiString fileName)");

  // Three channels and four bytes break one condition each. The constructor goes on after the
  // first box, so both texts arrive, channels first.
  auto bad = EmptyDoc(3, 8000, 4);
  const Calls texts = Texts(sink.messages());
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("waveFileProps.MonoStereo == 1 || waveFileProps.MonoStereo == 2"), std::string::npos);
  EXPECT_NE(texts[1].find("waveFileProps.BytesPSample == 1 || waveFileProps.BytesPSample == 2"), std::string::npos);
}

TEST_F(WaveDocTest, TheDestructorEmptiesTheUndoSlotFirst) {
  auto doc = MonoDoc(Ramp(10));
  // The pointer is kept only for its address. After the reset the document is gone, so raw may be
  // compared but not followed.
  TUnitWave* raw = doc.get();
  doc.reset();
  ASSERT_EQ(mainWindow.dropped.size(), 1u);
  EXPECT_EQ(mainWindow.dropped[0], raw);
}

TEST_F(WaveDocTest, SettersClampToTheWave) {
  auto doc = MonoDoc(Ramp(100));
  doc->SetAnchor(-5);
  EXPECT_EQ(doc->Anchor, 0);
  // A position may equal the sample count: 100 is the place behind the last sample of a wave of
  // 100, so 500 is cut to 100 and not to 99.
  doc->SetOtherEnd(500);
  EXPECT_EQ(doc->OtherEnd, 100);
  doc->SetCursorPos(140);
  EXPECT_EQ(doc->Anchor, 100);
  EXPECT_EQ(doc->OtherEnd, 100);
  doc->SetSelection(-3, 250);
  EXPECT_EQ(doc->GetSelBegin(), 0);
  EXPECT_EQ(doc->GetSelEnd(), 100);
  // A collapsed selection puts the cursor line at its end.
  doc->SetSelection(40, 40);
  // The two pairs of getters differ for a bare cursor: GetSelMin reports its position, 40, while
  // GetSelBegin falls back to the start of the whole wave.
  EXPECT_EQ(doc->GetSelMin(), 40);
  EXPECT_EQ(doc->GetSelBegin(), 0);
}

// Which strips repaint, in which order, for one selection change.
TEST_F(WaveDocTest, SelectionChangesRepaintOnlyWhatChanged) {
  // anchor and otherEnd are the state before the move, with the cursor line at anchor. expected is
  // the complete call log of the window, so an extra repaint or another order fails too.
  struct Case {
    const char* name;
    int anchor, otherEnd;
    std::function<void(TUnitWave&)> move;
    Calls expected;
  };
  // The old cursor line is wiped first, and only if Anchor moves; then come the changed strips,
  // the notice, and the new line last. For the overlapping move, 100..300 becomes 50..150: the
  // strip 150..300 is given up and 50..100 is gained, while 100..150 stays selected and is not
  // repainted. A selection that jumps clear repaints the whole old range and then the whole new
  // one.
  const std::vector<Case> cases = {
      {"cursor moves",
       100,
       100,
       [](TUnitWave& d) { d.MoveCursor(200); },
       {"InvalidateAtPosition 100", "WaveSelectionChanged", "DrawCursorLine"}},
      {"cursor stays", 100, 100, [](TUnitWave& d) { d.MoveCursor(100); }, {"WaveSelectionChanged"}},
      {"selection grows to the right",
       300,
       100,
       [](TUnitWave& d) { d.MoveAnchor(400); },
       {"InvalidateAtPosition 300", "InvalidateRange 300 400", "WaveSelectionChanged", "DrawCursorLine"}},
      {"selection shrinks at its left end",
       300,
       100,
       [](TUnitWave& d) { d.MoveAnchorAndOtherEnd(300, 150); },
       {"InvalidateRange 100 150", "WaveSelectionChanged"}},
      {"selection moves left, overlapping",
       300,
       100,
       [](TUnitWave& d) { d.MoveSelection(50, 150); },
       {"InvalidateAtPosition 300", "InvalidateRange 150 300", "InvalidateRange 50 100", "WaveSelectionChanged",
        "DrawCursorLine"}},
      {"selection jumps clear of the old one",
       200,
       100,
       [](TUnitWave& d) { d.MoveAnchorAndOtherEnd(600, 500); },
       {"InvalidateAtPosition 200", "InvalidateRange 100 200", "InvalidateRange 500 600", "WaveSelectionChanged",
        "DrawCursorLine"}},
      {"a cursor becomes a selection",
       100,
       100,
       [](TUnitWave& d) { d.MoveSelection(100, 250); },
       {"InvalidateAtPosition 100", "InvalidateRange 100 250", "WaveSelectionChanged", "DrawCursorLine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = MonoDoc(Ramp(1000));
    doc->Anchor = c.anchor;
    doc->OtherEnd = c.otherEnd;
    // Calls logged while the document was set up are dropped, so that the log starts with the
    // move.
    window.calls.clear();
    c.move(*doc);
    EXPECT_EQ(window.calls, c.expected);
  }

  // An empty sound repaints nothing and tells nobody.
  auto empty = EmptyDoc(1, 8000, 2);
  window.calls.clear();
  // The cases above may have raised this counter, so it starts again from 0.
  mainWindow.selectionNotices = 0;
  empty->MoveCursor(5);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(mainWindow.selectionNotices, 0);
}

TEST_F(WaveDocTest, SelectionMovesMarkOnlyTheShadowSettings) {
  auto doc = MonoDoc(Ramp(100));
  doc->MoveSelection(10, 20);
  EXPECT_TRUE(doc->ShadowChanged);
  EXPECT_FALSE(doc->WaveChanged);
  // The flags must be cleared while tracking is still on, because ClearChanged does nothing with
  // TrackChanges at 0.
  doc->ClearChanged();
  doc->TrackChanges = 0;
  // This does move the cursor to 50, only unmarked. The next MoveCursor(50), with tracking on
  // again, therefore changes nothing.
  doc->MoveCursor(50);
  EXPECT_FALSE(doc->ShadowChanged);

  // A move that leaves the selection the shadow file keeps changes no byte of it.
  doc->TrackChanges = 1;
  doc->MoveCursor(50);
  EXPECT_FALSE(doc->ShadowChanged);
  doc->MoveAnchorAndOtherEnd(20, 10);
  EXPECT_TRUE(doc->ShadowChanged);
  doc->ClearChanged();
  doc->MoveAnchorAndOtherEnd(10, 20);  // the cursor line at the other end
  doc->MoveSelection(10, 20);
  EXPECT_FALSE(doc->ShadowChanged);
}

TEST_F(WaveDocTest, TheEditBracketKeepsZoomAndSelection) {
  auto doc = MonoDoc(Ramp(1000));
  // A selection: the result's range becomes the selection.
  doc->SetSelection(100, 300);
  window.calls.clear();
  // The edit turns the 200 samples of 100..300 into 100 samples, so the wave shrinks from 1000 to
  // 900. BeginEdit gets the range in the old wave and EndEdit the range in the new one.
  doc->BeginEdit(100, 300);
  doc->SetTheSound(new TSountorySound(new MonoSound(MakeWave(Ramp(900)), 8000, 2)));
  doc->EndEdit(100, 200);
  EXPECT_EQ(window.calls, (Calls{"BeginZoomEdit 100 300", "EndZoomEdit 100 200"}));
  EXPECT_EQ(doc->GetSelMin(), 100);
  EXPECT_EQ(doc->GetSelMax(), 200);

  // A cursor with an edit that is not the whole wave: the cursor becomes the new range.
  doc->SetCursorPos(50);
  // The range 50..50 is an insertion at the cursor, not the whole wave, so the cursor is not
  // scaled; the 30 positions reported by EndEdit become selected.
  doc->BeginEdit(50, 50);
  doc->EndEdit(50, 80);
  EXPECT_EQ(doc->GetSelMin(), 50);
  EXPECT_EQ(doc->GetSelMax(), 80);

  // The old length 0: the cursor goes to 0.
  auto empty = EmptyDoc(1, 8000, 2);
  // The range 0..0 is the whole of an empty wave. Scaling the cursor by new over old length would
  // divide by 0, so this case needs its own rule.
  empty->BeginEdit(0, 0);
  empty->SetTheSound(new TSountorySound(new MonoSound(MakeWave(Ramp(50)), 8000, 2)));
  empty->EndEdit(0, 50);
  EXPECT_EQ(empty->Anchor, 0);
  EXPECT_EQ(empty->OtherEnd, 0);
  EXPECT_EQ(AssertionBoxes(), 0);

  // Without a view group the box names it, and the selection rules still apply.
  window.hasViewGroup = false;
  window.calls.clear();
  doc->SetSelection(10, 20);
  doc->BeginEdit(10, 20);
  doc->EndEdit(10, 15);
  // One box comes from BeginEdit and one from EndEdit. No box was shown earlier in this test, so
  // the count covers just this bracket.
  EXPECT_EQ(AssertionBoxes(), 2);
  EXPECT_NE(sink.messages()[0].text.find("\"viewWaveGroup\""), std::string::npos);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(doc->GetSelMax(), 15);
}

TEST_F(WaveDocTest, StereoToMonoAveragesAChannelsPrivateCopy) {
  auto doc = StereoDoc({100, 200, 300}, {300, 0, -300});
  // The undo snapshot's handle shares the sound: it must stay as it was.
  TSountorySound undo(*doc->TheSound);
  window.calls.clear();
  doc->SetWaveFileProps(TWaveFileProps(2, 8000, 2), TWaveFileProps(1, 8000, 2));
  EXPECT_EQ(window.calls, (Calls{"SetIconByChannels 1", "StopVolumeWriter", "RefreshViews"}));
  EXPECT_EQ(doc->GetMonoStereo(), 1);
  // Each mono sample is the mean of the two channels: (100 + 300) / 2 = 200, (200 + 0) / 2 = 100
  // and (300 - 300) / 2 = 0.
  EXPECT_EQ(Read(static_cast<MonoSound*>(doc->GetSound())->GetWave()), (Samples{200, 100, 0}));
  const auto* kept = static_cast<const StereoSound*>(undo.GetContentSound());
  EXPECT_EQ(Read(kept->GetWaveLeft()), (Samples{100, 200, 300}));
  EXPECT_EQ(Read(kept->GetWaveRight()), (Samples{300, 0, -300}));
}

TEST_F(WaveDocTest, BytesPerSampleChangeNeverTouchesASharedSound) {
  auto doc = MonoDoc(Ramp(5));
  // The copied handle refers to the same sound. That second reference forces the document to copy
  // before it changes the byte count, which undo would otherwise see as well.
  TSountorySound undo(*doc->TheSound);
  doc->SetWaveFileProps(TWaveFileProps(1, 8000, 2), TWaveFileProps(1, 8000, 1));
  EXPECT_EQ(doc->GetBytesPerSample(), 1);
  EXPECT_EQ(undo.GetBytesPerSample(), 2);
  EXPECT_NE(doc->GetSound(), undo.GetContentSound());
  EXPECT_EQ(Read(static_cast<MonoSound*>(doc->GetSound())->GetWave()), Ramp(5));
}

TEST_F(WaveDocTest, MonoToStereoAtANewFrequencyResamplesThenDoubles) {
  auto doc = MonoDoc({0, 100, 200, 300, 400}, 8000, 1);
  doc->SetSelection(2, 4);
  // Five samples span 4 intervals, so doubling the frequency gives 4 x 2 + 1 = 9 samples. The
  // selection ends double likewise, 2 to 4 and 4 to 8.
  doc->SetWaveFileProps(TWaveFileProps(1, 8000, 1), TWaveFileProps(2, 16000, 2));
  EXPECT_EQ(doc->GetMonoStereo(), 2);
  EXPECT_EQ(doc->GetSampleFreq(), 16000);
  EXPECT_EQ(doc->GetBytesPerSample(), 2);
  EXPECT_EQ(doc->GetValues(), 9);  // trunc(4 x 2 + 1)
  const auto* s = static_cast<const StereoSound*>(doc->GetSound());
  // Both channels come from the one resampled mono wave, so they must be equal sample for sample.
  EXPECT_EQ(Read(s->GetWaveLeft()), Read(s->GetWaveRight()));
  EXPECT_EQ(doc->GetSelMin(), 4);
  EXPECT_EQ(doc->GetSelMax(), 8);
}

TEST_F(WaveDocTest, AStopRequestKeepsTheOldSound) {
  auto doc = StereoDoc(Ramp(100), Ramp(100));
  Sound* old = doc->GetSound();
  doc->SetSelection(10, 20);
  // The request is set before the conversion starts, so it is already pending at the first look.
  // The engine state lies outside the document, hence the reset directly after the call.
  RuntimeEngine().SetState(engineStopRequested);
  doc->SetWaveFileProps(TWaveFileProps(2, 8000, 2), TWaveFileProps(1, 4000, 1));
  ResetEngine();
  // None of the three requested changes may be applied in part: the sound is the same object,
  // still with 2 bytes, and the selection end stays 20 instead of being halved to 10. A stop is
  // not an error, so no message appears.
  EXPECT_EQ(doc->GetSound(), old);
  EXPECT_EQ(doc->GetBytesPerSample(), 2);
  EXPECT_EQ(doc->GetSelMax(), 20);
  EXPECT_TRUE(sink.messages().empty());
}

// The samples as a sound would hold them after a conversion between the two envelopes.
Samples Converted(const Samples& samples, const TEnvelope& from, const TEnvelope& to) {
  Samples out;
  for (int s : samples) {
    bool outOfRange = false;
    // Each sample is turned into its value under the old envelope and back into a sample under the
    // new one. The out-of-range flag is required by the call but not looked at here.
    out.push_back(to.GetSample(from.GetValue(static_cast<std::int16_t>(s)), outOfRange));
  }
  return out;
}

// The range is twice as wide as the default -1 .. 1, so a conversion between the two has to change
// samples.
TEnvelope WideEnvelope() {
  TEnvelope e;
  e.SetValueBottom(TSountoryValue(-2.0, GHDFactor));
  e.SetValueTop(TSountoryValue(2.0, GHDFactor));
  return e;
}

// A pool of 50000 samples holding a stereo document of 2 x 20000 samples.
class FullPoolTest : public WaveDocTest {
 protected:
  // The document takes 40000 of the 50000 samples and leaves 10000. That is too little for even
  // one more channel of 20000, so a new mono sound and a private copy both fail.
  FullPoolTest() : small(100000, 100000, 100) {}
  // As a member it exists before the test body starts and outlives the documents created there.
  ScopedWaveMemory small;
};

TEST_F(FullPoolTest, AConversionWithoutRoomKeepsTheOldSound) {
  auto doc = StereoDoc(Ramp(20000), Ramp(20000));
  Sound* old = doc->GetSound();
  doc->SetSelection(100, 200);
  window.calls.clear();
  // The mono sound finds no room.
  doc->SetWaveFileProps(TWaveFileProps(2, 8000, 2), TWaveFileProps(1, 8000, 1));
  EXPECT_EQ(doc->GetSound(), old);
  EXPECT_EQ(doc->GetMonoStereo(), 2);
  // The byte count was to change as well, but a failed channel conversion must leave it at 2.
  EXPECT_EQ(doc->GetBytesPerSample(), 2);
  EXPECT_EQ(doc->GetSelMax(), 200);
  EXPECT_EQ(Read(static_cast<StereoSound*>(old)->GetWaveLeft()), Ramp(20000));
  EXPECT_EQ(Texts(sink.messages()), std::vector<std::string>{"Out of memory."});
  EXPECT_EQ(sink.messages()[0].caption, "Error");
  EXPECT_EQ(window.calls, (Calls{"SetIconByChannels 1", "StopVolumeWriter", "RefreshViews"}));
}

TEST_F(FullPoolTest, APrivateCopyWithoutRoomKeepsTheSharedSound) {
  auto doc = StereoDoc(Ramp(20000), Ramp(20000));
  Sound* old = doc->GetSound();
  // The change from 16 to 8 bits needs no new sample memory by itself. It is this second handle
  // that makes a copy of 2 x 20000 samples necessary, and so makes the call fail.
  TSountorySound undo(*doc->TheSound);
  doc->SetWaveFileProps(TWaveFileProps(2, 8000, 2), TWaveFileProps(2, 8000, 1));
  EXPECT_EQ(doc->GetSound(), old);
  EXPECT_EQ(old->BytesPerSample, 2);
  EXPECT_EQ(Texts(sink.messages()), std::vector<std::string>{"Out of memory."});

  // Each step must give exactly one message, so the previous one is removed first.
  sink.clear();
  doc->ConvertEnvelopeWave(TEnvelope(), WideEnvelope());
  EXPECT_EQ(doc->GetSound(), old);
  EXPECT_EQ(Read(static_cast<StereoSound*>(old)->GetWaveRight()), Ramp(20000));
  EXPECT_EQ(Texts(sink.messages()), std::vector<std::string>{"Out of memory."});

  // The clipboard keeps what it held when the extract finds no room.
  sink.clear();
  // Two channels of 15000 samples exceed the 10000 still free. The clipboard held nothing before,
  // so it must still be null.
  doc->CopyToClipboard(0, 15000);
  EXPECT_EQ(mainWindow.clipboard(), nullptr);
  EXPECT_EQ(Texts(sink.messages()), std::vector<std::string>{"Out of memory."});
}

TEST_F(WaveDocTest, EnvelopeConversionChangesAPrivateCopyInPlace) {
  const Samples samples{-32767, 0, 16000, 32767};
  auto doc = MonoDoc(samples);
  TSountorySound undo(*doc->TheSound);
  const TEnvelope oldEnvelope;  // -1 .. 1
  const TEnvelope newEnvelope = WideEnvelope();
  window.calls.clear();
  doc->ConvertEnvelopeWave(oldEnvelope, newEnvelope);
  // Unlike a change of format, an envelope conversion sets no icon and refreshes no views itself.
  EXPECT_EQ(window.calls, (Calls{"StopVolumeWriter"}));
  // The expected samples use the same envelope calls as a reference. The test thus checks that the
  // document converts every sample of its own copy, not the arithmetic of the envelope.
  const Samples expected = Converted(samples, oldEnvelope, newEnvelope);
  // Without a real difference the two checks below could not tell the copy from the shared sound.
  EXPECT_NE(expected, samples);
  EXPECT_EQ(Read(static_cast<MonoSound*>(doc->GetSound())->GetWave()), expected);
  EXPECT_EQ(Read(static_cast<const MonoSound*>(undo.GetContentSound())->GetWave()), samples);
}

TEST_F(WaveDocTest, EnvelopeConversionWhileDrawingMapsTheNodes) {
  auto doc = EmptyDoc(1, 100, 2);
  doc->StartDrawing(DrawLinear);
  doc->InsertDrawNode(new TDrawNode(16000, 0.5, 0));
  const TEnvelope oldEnvelope;
  const TEnvelope newEnvelope = WideEnvelope();
  doc->ConvertEnvelopeWave(oldEnvelope, newEnvelope);
  const int expected = Converted({16000}, oldEnvelope, newEnvelope)[0];
  // DrawNodes is the start node, so the inserted node is its Next.
  EXPECT_EQ(doc->DrawNodes->Next->WaveValue, expected);
  // Rendered again: the middle sample (x = 50 / 101) lies just before the node.
  const std::int16_t* data = static_cast<MonoSound*>(doc->GetSound())->GetWave()->data;
  EXPECT_EQ(data[0], 0);
  // Sample 50 lies at 50 / 101 on a line that rises from 0 to the node at 0.5, so it reaches 100 /
  // 101 of the node's value. Even for a value of 16000 it falls short by only about 158, within
  // the 200 allowed.
  EXPECT_NEAR(data[50], expected, 200);
}

TEST_F(WaveDocTest, StatusTexts) {
  auto doc = MonoDoc(Ramp(8000), 8000, 2);
  TWaveStatusTexts s = doc->UpdateStatusBar();
  // 8000 samples at 8000 Hz last 1 s, and 8000 x 2 bytes / 1024 = 15.625, shown as 15.63 kb. Text
  // counts from 0 while Panel counts from 2, so Panel(7) is the last entry.
  EXPECT_EQ(s.Text, (std::array<std::string, 6>{"1.00000 s", "8000 hz", "16", "MO", "15.63 kb", "New"}));

  auto stereo = StereoDoc(Ramp(4), Ramp(4), 44100, 1);
  stereo->FileName = "take.wav";
  s = stereo->UpdateStatusBar();
  EXPECT_EQ(s.Panel(4), "8");
  EXPECT_EQ(s.Panel(5), "ST");
  // 4 samples x 2 channels x 1 byte make 8 bytes, a size still shown in bytes.
  EXPECT_EQ(s.Panel(6), "8 b");
  // A document with a file name and no changes leaves this panel empty; without a name it reads
  // "New", and a change of the shadow settings alone turns it into "Changed".
  EXPECT_EQ(s.Panel(7), "");
  stereo->SetShadowChanged();
  EXPECT_EQ(stereo->UpdateStatusBar().Panel(7), "Changed");

  // While drawing the length is the drawn length.
  auto drawing = EmptyDoc(1, 8000, 2);
  drawing->StartDrawing(DrawLinear);
  drawing->DrawLength = 2.5;
  EXPECT_EQ(drawing->UpdateStatusBar().Panel(2), "2.50000 s");
}

TEST_F(WaveDocTest, TheDocumentAnswersTheActionRules) {
  auto doc = StereoDoc(Ramp(10), Ramp(10));
  doc->SetSelection(2, 7);
  // The same record is filled again and again below, so each call must overwrite what the previous
  // document or state left in it.
  TWaveSituation w;
  w.zoomMode = 2;  // the window's own field stays
  doc->GetWaveSituation(w);
  EXPECT_EQ(w.values, 10);
  EXPECT_TRUE(w.stereo);
  EXPECT_EQ(w.selMin, 2);
  EXPECT_EQ(w.selMax, 7);
  // Nothing was edited, but a document with samples and no file name needs a save.
  EXPECT_TRUE(w.needsSave);
  EXPECT_TRUE(w.canSaveFile);
  EXPECT_FALSE(w.hasFileName);
  // A wave that already has samples cannot be drawn. The empty document below can, unless the
  // window shows the volume diagram, and it still may switch to another kind once drawing has
  // begun.
  EXPECT_FALSE(w.canDrawLinear);
  EXPECT_EQ(w.zoomMode, 2);

  auto empty = EmptyDoc(1, 8000, 2);
  empty->GetWaveSituation(w);
  EXPECT_TRUE(w.canDrawParabola);
  window.windKind = 1;  // the volume diagram: no drawing
  empty->GetWaveSituation(w);
  EXPECT_FALSE(w.canDrawBendingPoint);
  EXPECT_FALSE(w.showsWave);
  window.windKind = 0;
  empty->StartDrawing(DrawBendingPoint);
  empty->GetWaveSituation(w);
  EXPECT_TRUE(w.drawMode);
  // Drawing starts with two nodes before any is inserted.
  EXPECT_EQ(w.drawNodeCount, 2);
  EXPECT_EQ(w.drawKind, 2);
  EXPECT_TRUE(w.canDrawLinear);
}

TEST_F(WaveDocTest, CopyToClipboardHandsTheMainWindowAnExtract) {
  auto doc = MonoDoc(Ramp(10));
  doc->CopyToClipboard(2, 5);
  ASSERT_NE(mainWindow.clipboard(), nullptr);
  // The end of the range is exclusive: 2..5 takes the samples 2, 3 and 4 of the ramp and leaves 5
  // out.
  EXPECT_EQ(Read(static_cast<const MonoSound*>(mainWindow.clipboard()->GetContentSound())->GetWave()),
            (Samples{2, 3, 4}));
}

TEST_F(WaveDocTest, CopyAllPropsTakesEverySetting) {
  TWaveCommandSettings last;
  // The settings changed here differ in kind: a number in a field object, a plain integer and a
  // linked list of records that has to be copied record by record.
  last.SilenceProps.Length.SetValue(0.25);
  last.NotchProps.FreqKind = 1;
  auto records = std::make_unique<TMFreqBrowseRecord>();
  records->LinkAfter(std::make_unique<TMFreqBrowseRecord>());
  last.MFreqProps.Records.SetRecords(std::move(records), 0);
  auto doc = MonoDoc(Ramp(3));
  doc->CopyAllProps(last);
  EXPECT_DOUBLE_EQ(doc->Settings.SilenceProps.Length.GetValue(), 0.25);
  EXPECT_EQ(doc->Settings.NotchProps.FreqKind, 1);
  // Only NotchProps was given FreqKind 1; the field of the same name in ResonantProps must keep
  // its 0, so the groups are not mixed up.
  EXPECT_EQ(doc->Settings.ResonantProps.FreqKind, 0);
  EXPECT_EQ(doc->Settings.MFreqProps.Records.GetCount(), 2);
  // The records are the document's own.
  EXPECT_NE(doc->Settings.MFreqProps.Records.GetIterRecord(), last.MFreqProps.Records.GetIterRecord());
}

}  // namespace
