// The cassette decoder in the real main window: a recording opened from its
// file is decoded through the main window's save dialogs into files, and the
// four windows open beside the recording's, zoomed on the error and with it
// selected when decoding failed. The recording the first test writes is left
// in the build folder as "tape.wav" for trying the program by hand.
#include <filesystem>

#include "sound/WaveFile.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/msx_tape.h"
#include "wave/Msx2.h"
#include "wave/WaveViewProps.h"
#include "wave/ui/QtViewWaveGroup.h"
#include "wave/ui/viewwave.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A short BASIC program as the tape stores it.
Bytes BasicProgram() {
  Bytes b = {0xFF, 0x10, 0x80, 0x0A, 0x00, 0x91, 0x20, 0x22, 0x48, 0x49, 0x22, 0x00};
  b.insert(b.end(), 7, 0);
  return b;
}
Bytes Marker() { return Bytes(MsxCasBlockMarker.begin(), MsxCasBlockMarker.end()); }
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class MsxWindowTest : public WaveDocumentsTest {
 protected:
  // Writes the samples as a mono 16-bit 44100 Hz wave file of that path.
  static void WriteRecording(const MsxTapeEncoder& tape, const std::string& path) {
    Wave* wave = NewWave(static_cast<std::int32_t>(tape.Samples().size()));
    std::copy(tape.Samples().begin(), tape.Samples().end(), wave->data);
    MonoSound sound(wave, 44100, 2);
    ASSERT_TRUE(saveWaveFile(sound, path, true, 0, sound.GetValues()));
  }
  // A BASIC program on tape: its header block and its data block.
  static MsxTapeEncoder BasicTape() {
    MsxTapeEncoder tape;
    tape.Silence(0.1);
    tape.Header(MsxTypeBasic, "HELLO");
    tape.Block(BasicProgram(), 100);
    return tape;
  }
  // Opens the recording in a window at a known place and makes it the active one.
  TMDIChildWave* OpenRecording(const std::string& path) {
    TUnitWave* document = form.OpenWaveDocument(0, path, "");
    EXPECT_NE(document, nullptr);
    TMDIChildWave* window = WindowOf(document);
    Sub(window)->setGeometry(20, 30, 600, 400);
    form.MdiArea->setActiveSubWindow(Sub(window));
    Spin(20);
    // Its new size counts as a change of its view; the test's own doing.
    document->ClearChanged();
    return window;
  }
  Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The four windows of the decoder, in the order they opened.
  std::vector<TMDIChildWave*> DiagnosticWindows(const std::string& of) {
    std::vector<TMDIChildWave*> windows;
    for (const char* kind : {"Filtered of ", "KlikKlak times of ", "KlikKlak log of ", "BitBatByte log of "}) {
      windows.push_back(WindowOf(form.FindWaveDocument(std::string(kind) + " 1 of " + of)));
    }
    return windows;
  }
};

TEST_F(MsxWindowTest, EachCommandWritesItsFileAndOpensTheFourWindowsUnzoomed) {
  const MsxTapeEncoder tape = BasicTape();
  const std::string recording = folder + "tape.wav";
  WriteRecording(tape, recording);
  // The same recording for a start by hand (scripts/run build/test/tape.wav).
  WriteRecording(tape, std::string(BRUMAPHON_BINARY_DIR) + "/tape.wav");
  struct Case {
    TActionId action;
    std::string title, proposed;
    int filterIndex;
    Bytes expected;
  };
  const Case cases[] = {
      {act_MsxWaveToFile, "Save MSX File", "tape_HELLO .bas", 1, BasicProgram()},
      {act_MsxWaveToFileBytes, "Save MSX File", "tape.byt", 4, MsxTapeEncoder::HeaderBytes(MsxTypeBasic, "HELLO")},
      {act_MsxWaveToCasFile, "Save MSX Cassette File", "tape.cas", 1,
       Concat({Marker(), MsxTapeEncoder::HeaderBytes(MsxTypeBasic, "HELLO"), Marker(), BasicProgram()})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proposed);
    TMDIChildWave* source = OpenRecording(recording);
    const std::string name = source->GetUnitWave()->Name;
    fileDialogs.clear();
    const std::string written = folder + "out_" + c.proposed;
    Choose({written});
    Trigger(c.action);
    Spin(20);

    ASSERT_EQ(fileDialogs.size(), 1u);
    const TFileDialogSpec& spec = fileDialogs[0].spec;
    EXPECT_EQ(fileDialogs[0].kind, TFileDialogKind::save);
    EXPECT_EQ(spec.Title, c.title);
    EXPECT_EQ(spec.FileName, c.proposed);
    EXPECT_EQ(spec.FilterIndex, c.filterIndex);
    // The dialog opens in the recording's folder.
    EXPECT_EQ(spec.InitialDir, folder);
    EXPECT_EQ(FileBytes(written), c.expected);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});

    const std::vector<TMDIChildWave*> windows = DiagnosticWindows(name);
    const int offsets[4] = {40, 20, 85, 60};
    for (int i = 0; i < 4; ++i) {
      TMDIChildWave* window = windows[static_cast<std::size_t>(i)];
      ASSERT_NE(window, nullptr) << i;
      TUnitWave* document = window->GetUnitWave();
      EXPECT_EQ(Sub(window)->geometry(), QRect(20 + offsets[i], 30 + offsets[i], 600, 400)) << i;
      EXPECT_EQ(document->GetSampleFreq(), 44100);
      EXPECT_EQ(document->GetValues(), source->GetUnitWave()->GetValues());
      EXPECT_EQ(document->GetMonoStereo(), i == 3 ? 2 : 1);
      EXPECT_TRUE(document->FileName.empty());
      EXPECT_FALSE(document->NeedsSave()) << i;
      EXPECT_FALSE(window->GetViewWaveGroup()->GetPane(2)->IsZoomed()) << i;
      EXPECT_EQ(document->GetSelMin(), document->GetSelMax()) << i;
      EXPECT_EQ(window->GetWaveViewProps().ValuesPerPixel.GetValue(), 60) << i;
    }
    // The third draws the filtered wave behind its own.
    const TWaveViewProps third = windows[2]->GetWaveViewProps();
    EXPECT_TRUE(third.DrawEnvelope);
    EXPECT_EQ(third.EnvelopeName.Name, windows[0]->GetUnitWave()->Name);
    // Nothing of them needs saving: closing everything asks nothing.
    ASSERT_TRUE(form.CloseAllDocuments());
    for (const AskedQuestion& q : questions.questions) ADD_FAILURE() << q.text;
    Spin(10);
  }
}

TEST_F(MsxWindowTest, AnErrorZoomsTheWindowsOnItAndTheLogsSelectIt) {
  MsxTapeEncoder tape;
  tape.Silence(0.1);
  tape.Leader(200);
  tape.Byte(0x41);
  const auto broken = static_cast<int>(tape.Samples().size());
  tape.Byte(0x42, false, false);  // the first stop bit is 0
  const auto after = static_cast<int>(tape.Samples().size());
  tape.Byte(0x43);
  tape.Silence(0.05);
  const std::string recording = folder + "broken.wav";
  WriteRecording(tape, recording);
  TMDIChildWave* source = OpenRecording(recording);
  const std::string name = source->GetUnitWave()->Name;
  Choose({folder + "broken.byt"});
  Trigger(act_MsxWaveToFileBytes);
  Spin(20);

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::error);
  EXPECT_FALSE(std::filesystem::exists(folder + "broken.byt"));
  const std::vector<TMDIChildWave*> windows = DiagnosticWindows(name);
  ASSERT_NE(windows[3], nullptr);
  // The logs select the error, inside the broken byte.
  TUnitWave* log = windows[1]->GetUnitWave();
  const int begin = log->GetSelMin();
  const int end = log->GetSelMax();
  EXPECT_GT(end, begin);
  EXPECT_GE(begin, broken);
  EXPECT_LE(end, after + 1);
  EXPECT_EQ(windows[0]->GetUnitWave()->GetSelMin(), windows[0]->GetUnitWave()->GetSelMax());
  const int width = end - begin;
  for (TMDIChildWave* window : windows) {
    TUnitWave* document = window->GetUnitWave();
    if (window != windows[0]) {
      EXPECT_EQ(document->GetSelMin(), begin) << document->Name;
      EXPECT_EQ(document->GetSelMax(), end) << document->Name;
    }
    TViewWave* pane = window->GetViewWaveGroup()->GetPane(2);
    ASSERT_TRUE(pane->IsZoomed()) << document->Name;
    const double perPixel = 11.0 * width / pane->GetWidth();
    EXPECT_NEAR(pane->ZoomBegin(), begin - 5 * width, 2 * perPixel) << document->Name;
    EXPECT_NEAR(pane->ZoomEnd(), end + 5 * width, 2 * perPixel) << document->Name;
  }
  Spin(50);
  form.grab().save(QString::fromStdString(ScreenshotPath("msx_windows_on_an_error.png")));
  // Zoomed and selected as they opened, they still close without a question.
  for (TMDIChildWave* window : windows) EXPECT_FALSE(window->GetUnitWave()->NeedsSave());
  ASSERT_TRUE(form.CloseAllDocuments());
  EXPECT_TRUE(questions.questions.empty());
}

TEST_F(MsxWindowTest, ASilentRecordingSaysSoAndLeavesNoFileAndNoWindow) {
  MsxTapeEncoder tape;
  tape.Silence(1);
  const std::string recording = folder + "silent.wav";
  WriteRecording(tape, recording);
  OpenRecording(recording);
  const std::string noBlock = "Error reading Block|No Block found in the wave.";
  const std::pair<TActionId, std::string> cases[] = {
      {act_MsxWaveToFile, noBlock}, {act_MsxWaveToFileBytes, noBlock}, {act_MsxWaveToCasFile, noBlock}};
  for (const auto& [action, box] : cases) {
    SCOPED_TRACE(ActionName(action));
    boxes.boxes.clear();
    Choose({folder + "out"});  // a name, were one asked
    Trigger(action);
    Spin(10);
    chosen.clear();
    EXPECT_EQ(Boxes(), std::vector<std::string>{box});
    EXPECT_TRUE(fileDialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(folder + "out"));
    EXPECT_EQ(Windows(), 1);
  }
}

TEST_F(MsxWindowTest, WithoutAWaveWindowTheCommandsDoNothing) {
  form.DecodeMsxWave(false, false);
  form.DecodeMsxWave(true, true);
  Spin(10);
  EXPECT_EQ(Windows(), 0);
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
