// The wave's shadow file: its name, the files saved (compared with golden
// files byte for byte), reading them back at once and deferred, the older
// versions, bad files and a failing save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/Files/xmlescape.h"
#include "tests/wave/fake_panes.h"
#include "tests/wave/wave_fixture.h"
#include "wave/ShadowFileName.h"

namespace {

using Log = std::vector<std::string>;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Data(const std::string& name) { return std::string(BRUMAPHON_TEST_DATA) + "/" + name; }

TEnvelope CustomEnvelope() {
  TEnvelope e;
  e.SetValueTop(TSountoryValue(2000, GHDFrequency, EHKHZ));
  e.SetValueBottom(TSountoryValue(20, GHDFrequency, EHHZ));
  e.ValueKind = GHDFrequency;
  e.ValueDistribution = valueLog;
  e.ConvertEnvelopeWave = true;
  return e;
}

// What a read gave: the document's and the window's state as one text.
std::string NodesOf(const TUnitWave& doc) {
  std::string text;
  for (const TDrawNode* n = doc.DrawNodes; n != nullptr; n = n->Next)
    text += std::to_string(n->Position) + "/" + std::to_string(n->WaveValue) + "/" + std::to_string(n->RC) + "/" +
            std::to_string(n->AnchorLengthLeft) + "/" + std::to_string(n->AnchorLengthRight) + " ";
  return text;
}

}  // namespace

TEST(ShadowFileName, TheLastFourCharactersOfTheFileNameGiveWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"song.wav", "song.bqw"},
      {"/music/take.wave", "/music/take..bqw"},  // the last four, whatever they are
      {"a.b/c.WAV", "a.b/c.bqw"},
      {"takes/x", "takes/x.bqw"},        // never cuts into the folder
      {"takes/.wav", "takes/.wav.bqw"},  // four characters: appended
      {"takes/a.wav", "takes/a.bqw"},
      {"", ".bqw"},
      {"/", "/.bqw"},
  };
  for (const auto& [wave, shadow] : cases) EXPECT_EQ(ShadowFileName(wave), shadow) << wave;
}

class ShadowFileTest : public WaveDocTest {
 protected:
  ShadowFileTest() : folder(std::filesystem::temp_directory_path() / ("wave_shadow_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder);
    window.group = &views.group;
  }
  ~ShadowFileTest() override { std::filesystem::remove_all(folder); }

  std::string File(const std::string& name) const { return (folder / name).string(); }

  // Saves the document's shadow file beside "<name>.wav" and compares it with
  // the golden file "<name>.bqw"; a differing file is left in the build
  // folder for a look.
  void ExpectGolden(TUnitWave& doc, const std::string& name) {
    ASSERT_TRUE(doc.SaveShadowFile(File(name + ".wav")));
    const std::string written = ReadFile(File(name + ".bqw"));
    if (written != ReadFile(Data(name + ".bqw"))) {
      WriteFile(std::string(BRUMAPHON_BINARY_DIR) + "/" + name + ".bqw.actual", written);
      ADD_FAILURE() << name << ".bqw differs from its golden file:\n" << written;
    }
  }

  // Reads a shadow file into a document whose window has fresh fake panes.
  int Load(TUnitWave& doc, FakeViewGroup& group, const std::string& file, bool deferred, Sound*& slot,
           std::string& error) {
    readWindow.group = &group.group;
    readWindow.calls.clear();
    doc.SetForm(&readWindow);
    return doc.LoadShadowFile(file, error, deferred, slot);
  }

  // The same with a copy of the document's sound in the slot, left as it is.
  int LoadKeepingSound(TUnitWave& doc, FakeViewGroup& group, const std::string& file, std::string& error,
                       bool deferred = false) {
    Sound* slot = doc.GetSound()->Clone();
    const int result = Load(doc, group, file, deferred, slot, error);
    delete slot;
    return result;
  }
  // Reads a file of that text.
  int LoadText(TUnitWave& doc, FakeViewGroup& group, const std::string& text, std::string& error) {
    WriteFile(File("text.bqw"), text);
    return LoadKeepingSound(doc, group, File("text.bqw"), error);
  }

  std::filesystem::path folder;
  FakeViewGroup views;
  RecordingWaveWindow readWindow;
};

TEST_F(ShadowFileTest, AStereoWaveWithSelectionEnvelopeZoomAndVolumeViewReadsBackAsSaved) {
  auto doc = StereoDoc(Ramp(10000), Ramp(10000));
  doc->Name = "St\xE9r\xE9o";  // document text is ISO-8859-1
  doc->MoveAnchorAndOtherEnd(5000, 2000);
  doc->Envelope = CustomEnvelope();
  views.SetValues(10000);
  views.left.width = 250;
  views.right.width = 350;
  views.left.zoomed = true;
  views.left.zoomBegin = 1000.5;
  views.left.zoomEnd = 3000;
  views.group.WaveViewProps.DrawSingle = false;
  views.group.VoldViewProps.YScale = 0;
  views.group.SetShowKind(waveWindVolume);
  ExpectGolden(*doc, "stereo");

  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "deferred" : "at once");
    auto back = StereoDoc(Ramp(10000), Ramp(10000));
    back->TrackChanges = 0;
    FakeViewGroup group;
    group.SetValues(10000);
    Sound* slot = back->GetSound()->Clone();
    Sound* const read = slot;
    std::string error;
    ASSERT_EQ(Load(*back, group, File("stereo.bqw"), deferred, slot, error), 1) << error;
    EXPECT_EQ(slot, read);  // a wave with samples keeps the sound read from its file
    delete slot;
    EXPECT_EQ(back->Name, doc->Name);
    EXPECT_EQ(back->GetSelMin(), 2000);
    EXPECT_EQ(back->GetSelMax(), 5000);
    EXPECT_EQ(back->Anchor, 5000);
    EXPECT_TRUE(back->Envelope == doc->Envelope);
    EXPECT_EQ(group.group.waveWindKind, waveWindVolume);
    EXPECT_TRUE(group.group.WaveViewProps == views.group.WaveViewProps);
    EXPECT_FALSE(TVoldViewProps::NeedsRecompute(group.group.VoldViewProps, views.group.VoldViewProps));
    EXPECT_EQ(readWindow.calls, Log{deferred ? "ReadViewsXml deferred" : "ReadViewsXml"});
    if (deferred) {
      EXPECT_EQ(group.log, Log{});
      group.group.ApplyStoredSplitPosition();
      group.group.ApplyStoredZooms();
    }
    EXPECT_EQ(group.left.width, 250);
    // Saved again it is the same file.
    std::filesystem::rename(File("stereo.bqw"), File("first.bqw"));
    ExpectGolden(*back, "stereo");
  }
}

TEST_F(ShadowFileTest, ADrawingWithMovedAnchorsReadsBackNodeForNode) {
  auto doc = EmptyDoc(1, 8000, 2);
  doc->StartDrawing(DrawBendingPoint);
  doc->InsertDrawNode(new TDrawNode(16000, 0.5, 3.5));
  doc->InsertDrawNode(new TDrawNode(-32767, 0.25, -1));
  doc->DrawNodes->Next->AnchorLengthLeft = 0.125;
  doc->DrawNodes->Next->AnchorLengthRight = 0.5;
  doc->DrawLength = 2.5;
  ExpectGolden(*doc, "drawing");

  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "deferred" : "at once");
    auto back = MonoDoc(Ramp(100));
    FakeViewGroup group;
    std::string error;
    ASSERT_EQ(LoadKeepingSound(*back, group, File("drawing.bqw"), error, deferred), 1) << error;
    EXPECT_TRUE(back->UserDrawing);
    EXPECT_EQ(back->DrawKind, DrawBendingPoint);
    EXPECT_EQ(back->DrawLength, 2.5);
    EXPECT_EQ(NodesOf(*back), NodesOf(*doc));
    EXPECT_EQ(back->DrawNodes->Next->Prev, back->DrawNodes);
    // Not rendered: the document keeps the sound of its wave file.
    EXPECT_EQ(back->GetValues(), 100);
    EXPECT_EQ(readWindow.calls, (Log{"SetDrawCursor", deferred ? "ReadViewsXml deferred" : "ReadViewsXml"}));
    ExpectGolden(*back, "drawing");
  }
}

TEST_F(ShadowFileTest, AnEmptyWaveStoresItsFormatAndReplacesTheSoundOfTheSlot) {
  auto doc = EmptyDoc(2, 22050, 1);
  ExpectGolden(*doc, "empty");
  EXPECT_FALSE(std::filesystem::exists(File("empty.wav")));

  for (bool deferred : {false, true}) {
    auto back = EmptyDoc(2, 44100, 2);
    FakeViewGroup group;
    Sound* slot = new StereoSound(44100, 2);  // what a project makes for the missing wave file
    std::string error;
    ASSERT_EQ(Load(*back, group, File("empty.bqw"), deferred, slot, error), 1) << error;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->MonoStereo, 2);
    EXPECT_EQ(slot->SampleFreq, 22050);
    EXPECT_EQ(slot->BytesPerSample, 1);
    EXPECT_EQ(slot->GetValues(), 0);
    delete slot;
  }
}

TEST_F(ShadowFileTest, FilesOfEveryVersionRead) {
  struct Case {
    const char* file;
    const char* name;  // the document's after reading
    bool drawing;
    const char* nodes;
    int selMin, selMax;
    int envelopeKind;  // ValueKind of the document's envelope
    TColor gridHor, gridVert, paletteAtHalf;
    bool slopeLine;
  };
  const Case cases[] = {
      // 8.0: two positions per node, the older view settings, the first palette form.
      {"v80.bqw", "Wave 1", true,
       "0.000000/0/0.000000/0.020000/0.040000 0.500000/1000/0.000000/0.020000/0.040000 "
       "1.000000/-1000/0.000000/0.020000/0.040000 ",
       0, 0, GHDFactor, 0x808080, 0xFF0000, 0x0000FF, false},
      // 9.2: the second palette form.
      {"v92.bqw", "Wave 1", false, "", 30, 30, GHDFactor, 0x808080, 0x00FF00, 0x00FF00, false},
      // 9.3: a name, an envelope, slopes and anchors, the current view settings.
      {"v93.bqw", "Old Take", true, "0.000000/0/2.000000/0.100000/0.300000 1.000000/32767/-2.000000/0.020000/0.040000 ",
       0, 0, GHDTime, 0x0000FF, 0x00FF00, 0xFFFFFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RecordingSink boxes;
    auto back = MonoDoc(Ramp(100));
    FakeViewGroup group;
    std::string error;
    ASSERT_EQ(LoadKeepingSound(*back, group, Data(c.file), error), 1) << error;
    EXPECT_EQ(back->Name, c.name);
    EXPECT_EQ(back->UserDrawing, c.drawing);
    EXPECT_EQ(NodesOf(*back), c.nodes);
    EXPECT_EQ(back->GetSelMin(), c.selMin);
    EXPECT_EQ(back->GetSelMax(), c.selMax);
    EXPECT_EQ(back->Envelope.ValueKind, c.envelopeKind);
    EXPECT_EQ(group.group.WaveViewProps.GridHorLinesColor, c.gridHor);
    EXPECT_EQ(group.group.WaveViewProps.GridVertLinesColor, c.gridVert);
    EXPECT_EQ(group.group.WaveViewProps.SlopeLine, c.slopeLine);
    EXPECT_EQ(group.group.VoldViewProps.ColorPalette1D.ColorAt(0.5), c.paletteAtHalf);
    EXPECT_TRUE(boxes.messages().empty());
  }
}

TEST_F(ShadowFileTest, AnUnknownVersionIsAnUnreadableFileWithTheReadersText) {
  std::string text = ReadFile(Data("v93.bqw"));
  text.replace(text.find("<Version>9.3<"), 13, "<Version>9.1<");
  auto back = MonoDoc(Ramp(100));
  back->Name = "Mine";
  FakeViewGroup group;
  std::string error;
  EXPECT_EQ(LoadText(*back, group, text, error), 2);
  EXPECT_EQ(error, "Wave shadow files of version \"9.1\" cannot be read. At line 5, column 12.");
  EXPECT_EQ(back->Name, "Mine");  // nothing of it is applied
  EXPECT_EQ(group.log, Log{});
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ShadowFileTest, ANameAnotherDocumentBearsGetsUnderscoresAndNoNameKeepsTheWavesOwn) {
  struct Case {
    const char* own;  // the document's name before
    const char* file;
    const char* after;
  };
  const Case cases[] = {
      {"Wave 3", "Old Take", "Old Take__"},
      {"Old Take", "Old Take", "Old Take"},
      {"Wave 3", "Fresh", "Fresh"},
      // A name of nothing or of control characters (which the reader trims)
      // is none: the wave keeps its own, and its next save writes it.
      {"Wave 3", "", "Wave 3"},
      {"Wave 3", "\x01\x1f", "Wave 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto other = MonoDoc(Ramp(10));
    mainWindow.documents = {{"Old Take", other.get()}};
    mainWindow.otherNames = {"Old Take_"};  // a factory, say
    std::string text = ReadFile(Data("v93.bqw"));
    text.replace(text.find("<Name>Old^WTake<"), 16, "<Name>" + std::string(c.file) + "<");
    auto back = MonoDoc(Ramp(100));
    back->Name = c.own;
    FakeViewGroup group;
    std::string error;
    EXPECT_EQ(LoadText(*back, group, text, error), 1) << error;
    EXPECT_EQ(back->Name, c.after);
    ASSERT_TRUE(back->SaveShadowFile(File("named.wav")));
    EXPECT_NE(ReadFile(File("named.bqw")).find("<Name>" + EscapeXMLText(c.after) + "<"), std::string::npos);
  }
}

TEST_F(ShadowFileTest, ADrawingReadsBackAsManySamplesAsItRenders) {
  struct Case {
    int freq;
    const char* length;  // typed as the New Length
    const char* stored;  // the text of DrawLength in the file
    int samples;
  };
  const Case cases[] = {
      // The default digits would read back one sample longer.
      {44100, "7.77777777 s", "7.77777777^Ws", 343000},
      {8000, "0.12499999 s", "0.12499999^Ws", 1000},
      // Where they give as many samples, they are written.
      {44100, "1.23456789 s", "1.234568^Ws", 54445},
      {8000, "2.5 s", "2.5^Ws", 20001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    auto doc = EmptyDoc(1, c.freq, 2);
    doc->StartDrawing(DrawLinear);
    TLengthProps props;
    props.LengthKind = lengthNew;
    std::string error;
    ASSERT_TRUE(props.LengthNew.FromText(c.length, "New Length", error)) << error;
    doc->ChangeLength(props);
    EXPECT_EQ(doc->GetValues(), c.samples);
    ASSERT_TRUE(doc->SaveShadowFile(File("length.wav")));
    const std::string saved = ReadFile(File("length.bqw"));
    EXPECT_NE(saved.find("<DrawLength>" + std::string(c.stored) + "<"), std::string::npos) << saved;

    auto back = EmptyDoc(1, c.freq, 2);
    FakeViewGroup group;
    ASSERT_EQ(LoadKeepingSound(*back, group, File("length.bqw"), error), 1) << error;
    ASSERT_TRUE(back->RenderDrawNodes());
    EXPECT_EQ(back->GetValues(), c.samples);
    // Saved again, the file is the same.
    ASSERT_TRUE(back->SaveShadowFile(File("again.wav")));
    EXPECT_EQ(ReadFile(File("again.bqw")), saved);
  }
}

// The save's check reads a drawing's length at the wave's own rate: a text
// that would open as another number of samples there is refused, one that
// opens as as many is taken, whatever it gives at 44.1 kHz.
TEST_F(ShadowFileTest, TheSavesCheckCountsADrawingsSamplesAtTheWavesOwnRate) {
  struct Case {
    int freq;
    const char* length;  // the drawing's own
    const char* text;    // the length the checked text holds
    const char* refusal;  // empty when taken
  };
  const Case cases[] = {
      // 1000 samples at 8000 Hz, the text 1001; at 44.1 kHz both are 5513.
      {8000, "0.12499999 s", "0.125 s", "In DrawLength: The drawing opens as 1001 samples at 8000 Hz instead of 1000."},
      // 7 samples each at 96 kHz; at 44.1 kHz 3 and 4.
      {96000, "0.000068027 s", "0.000068028 s", ""},
  };
  auto drawing = [this](int freq, const char* length) {
    auto doc = EmptyDoc(1, freq, 2);
    doc->StartDrawing(DrawLinear);
    TLengthProps props;
    props.LengthKind = lengthNew;
    std::string error;
    EXPECT_TRUE(props.LengthNew.FromText(length, "New Length", error)) << error;
    doc->ChangeLength(props);
    return doc;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    auto doc = drawing(c.freq, c.length);
    const std::string text = drawing(c.freq, c.text)->ShadowText();
    std::string error;
    EXPECT_EQ(doc->ShadowTextReads(text, error), std::string(c.refusal).empty()) << error;
    EXPECT_EQ(error, c.refusal);
  }
}

TEST_F(ShadowFileTest, NothingToReadGivesZero) {
  auto doc = MonoDoc(Ramp(10));
  Sound* slot = nullptr;
  std::string error = "kept";
  FakeViewGroup group;
  EXPECT_EQ(Load(*doc, group, File("missing.bqw"), false, slot, error), 0);
  WriteFile(File("blank.bqw"), "<?xml version=\"1.0\"?>\r\n<!DOCTYPE x>\r\n\r\n  \r\n");
  EXPECT_EQ(Load(*doc, group, File("blank.bqw"), false, slot, error), 0);
  EXPECT_EQ(error, "kept");
  EXPECT_EQ(group.log, Log{});
}

TEST_F(ShadowFileTest, BadFilesGiveTwoWithTheReasonAndWhereItStands) {
  const std::string stereo = ReadFile(Data("stereo.bqw"));
  const std::string drawing = ReadFile(Data("drawing.bqw"));
  const std::string empty = ReadFile(Data("empty.bqw"));
  struct Case {
    const std::string* base;
    const char* from;
    const char* to;
    const char* error;  // the whole message, position included
  };
  const Case cases[] = {
      // Every value of the shadow file's own elements.
      {&stereo, "<WavePos>2000<", "<WavePos>x<", "In Part WavePos 1: Invalid value: \"x\". At line 9, column 16."},
      {&stereo, "<WavePos>5000<", "<WavePos>-5<", "In Part WavePos 2: Value must be positive. At line 10, column 16."},
      {&drawing, "<Position>0.25<", "<Position>1.25<",
       "In DrawPoint Position: Value must be no more than 1. At line 17, column 17."},
      {&drawing, "<WaveValue>16000^W$<", "<WaveValue>loud<", "In DrawPoint WaveValue: "},
      {&drawing, "<RC>3.5<", "<RC>steep<", "In DrawPoint RC: "},
      {&drawing, "<AnchorLengthLeft>0.125<", "<AnchorLengthLeft>-1<",
       "In DrawPoint AnchorLengthLeft: Value must be positive. At line 20, column 25."},
      {&drawing, "<AnchorLengthRight>0.5<", "<AnchorLengthRight>?<", "In DrawPoint AnchorLengthRight: "},
      {&drawing, "<DrawLength>2.5^Ws<", "<DrawLength>-1^Ws<", "In DrawLength: Value must be positive."},
      {&empty, "<SampleFreq>22050<", "<SampleFreq>0<", "In SampleFreq: "},
      {&empty, "<BytesPerSample>1<", "<BytesPerSample>none<", "In BytesPerSample: "},
      // What the drawing and the empty wave rely on.
      {&empty, "<BytesPerSample>1<", "<BytesPerSample>3<",
       "In BytesPerSample: Value must be 1 or 2. At line 95, column 21."},
      {&empty, "<SampleFreq>22050<", "<SampleFreq>3000000000<", "In SampleFreq: Invalid value: "},
      {&drawing, "<Position>0.25<", "<Position>0.75<",
       "In DrawPoint Position: Value must be more than the position before it. At line 24, column 17."},
      {&drawing, "<Position>0<", "<Position>0.1<", "In DrawPoint Position: The first point must lie at 0."},
      {&drawing, "<Position>1<", "<Position>0.9<", "In DrawPoint Position: The last point must lie at 1."},
      {&drawing, "<WaveValue>-32767^W$<", "<WaveValue>-32768^W$<",
       "In DrawPoint WaveValue: Value must lie between -32767 and 32767."},
      // Values of the view state and the settings.
      {&stereo, "<SplitPosition>", "<SplitPosition>2", "In SplitPosition: "},
      {&stereo, "<WavePos>1000<", "<WavePos>at<", "In Zoom WavePos 1: "},
      {&stereo, "<WavePos>3000<", "<WavePos>at<", "In Zoom WavePos 2: "},
      {&stereo, "<ValuesPerPixel>15<", "<ValuesPerPixel>0<", "In ValuesPerPixel: "},
      {&stereo, "<SingleColor>000000<", "<SingleColor>GG<",
       "In SingleColor: Invalid Hexdecimal value: \"GG\". At line 52, column 18."},
      {&stereo, "<SingleColor>FFFFFF<", "<SingleColor>GG<",
       "In SingleColor: Invalid Hexdecimal value: \"GG\". At line 74, column 18."},
      {&stereo, "<TimeBottom>", "<TimeBottom>-", "In Timebottom: "},
      {&stereo, "<ValueDistribution>valueLog<", "<ValueDistribution>valueCubic<",
       "ValueDistribution \"valueCubic\" does not exists. At line 30, column 24."},
      // The grammars.
      {&stereo, "<Version>10.0</Version>", "<Version>9.2</Version>", "Name"},
      {&stereo, "<ShowVolume />", "", "ShowVolume"},
      {&stereo, "<DrawSingle />\r\n  </ViewVolume>", "</ViewVolume>", "DrawJoined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = *c.base;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    auto back = MonoDoc(Ramp(100));
    FakeViewGroup group;
    std::string error;
    EXPECT_EQ(LoadText(*back, group, text, error), 2);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (std::string(c.error).find(" At line ") == std::string::npos)
      EXPECT_NE(error.find(" line "), std::string::npos) << error;
  }
}

TEST_F(ShadowFileTest, WhatWasReadBeforeAFailureStaysAndPositionsBeyondTheWaveClamp) {
  std::string text = ReadFile(Data("stereo.bqw"));
  text.replace(text.find("<WavePos>5000<"), 14, "<WavePos>20000<");
  text.replace(text.find("<WavePos>1000<"), 14, "<WavePos>2000000000<");
  text.replace(text.find("<ValuesPerPixel>15<"), 19, "<ValuesPerPixel>-3<");
  auto back = StereoDoc(Ramp(100), Ramp(100));
  FakeViewGroup group;
  group.SetValues(100);
  std::string error;
  EXPECT_EQ(LoadText(*back, group, text, error), 2);
  EXPECT_EQ(error, "In ValuesPerPixel: Value must be positive and more than 0. At line 46, column 21.");
  EXPECT_EQ(back->Name, "St\xE9r\xE9o");
  EXPECT_EQ(back->GetSelMin(), 100);  // 2000 .. 20000 held to the wave's 100 samples
  EXPECT_EQ(back->GetSelMax(), 100);
  EXPECT_EQ(group.log, (Log{"left SetViewWidth 250", "left SetZoom 2000000000 3000 invalidate", "right ZoomAll"}));
  EXPECT_EQ(group.group.waveWindKind, waveWindVolume);
}

// Resolutions of a volume diagram that cannot be made (more cells than an
// array may have, which an earlier version let a user set) are held to the
// size the diagram can have, without a box, also where the read fails after
// them: the window shows that diagram, and the next save writes its size.
TEST_F(ShadowFileTest, ResolutionsTheDiagramCannotHoldAreHeldToTheSizeItCanHave) {
  struct Case {
    const char* what;
    const char* columns;  // the texts of XResolution and YResolution
    const char* rows;
    int result;
    int heldColumns, heldRows;
    const char* after = nullptr;  // a value after them made unreadable: from, to
    const char* afterTo = nullptr;
  };
  const Case cases[] = {
      {"the most cells beside 500 columns stay", "500", "134217", 1, 500, 134217},
      {"one row more", "500", "134218", 1, 500, 134217},
      {"a billion rows", "500", "1000000000", 1, 500, 134217},
      {"two billion columns", "2000000000", "50", 1, 1342177, 50},
      {"both beyond the root of the most cells", "1000000000", "1000000000", 1, 8192, 8192},
      {"a failure after them", "2000000000", "50", 2, 1342177, 50, "<YWidth>1<", "<YWidth>wide<"},
      // The rows stay the window's own (50) when their text does not read.
      {"a failure of the rows", "2000000000", "50", 2, 1342177, 50, "<YResolution>50<", "<YResolution>many<"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = ReadFile(Data("stereo.bqw"));
    if (c.after != nullptr) text.replace(text.find(c.after), std::string(c.after).size(), c.afterTo);
    const std::string columns = std::string("<XResolution>") + c.columns + "<";
    text.replace(text.find("<XResolution>500<"), 17, columns);
    if (text.find("<YResolution>50<") != std::string::npos)
      text.replace(text.find("<YResolution>50<"), 16, std::string("<YResolution>") + c.rows + "<");
    auto back = StereoDoc(Ramp(100), Ramp(100));
    FakeViewGroup group;
    std::string error;
    EXPECT_EQ(LoadText(*back, group, text, error), c.result) << error;
    const TVoldViewProps& read = group.group.VoldViewProps;
    EXPECT_EQ(read.XResolution.GetValue(), c.heldColumns);
    EXPECT_EQ(read.YResolution.GetValue(), c.heldRows);
    EXPECT_TRUE(read.DiagramHolds());
    EXPECT_EQ(group.group.waveWindKind, waveWindVolume);
    EXPECT_EQ(AssertionBoxes(), 0);
    if (c.result != 1) continue;
    ASSERT_TRUE(back->SaveShadowFile(File("held.wav")));
    const std::string saved = ReadFile(File("held.bqw"));
    EXPECT_NE(saved.find("<XResolution>" + std::to_string(c.heldColumns) + "<"), std::string::npos);
    EXPECT_NE(saved.find("<YResolution>" + std::to_string(c.heldRows) + "<"), std::string::npos);
  }
}

TEST_F(ShadowFileTest, EqualPositionsOfOlderFilesAreNudgedApartSilently) {
  // drawing.bqw holds the positions 0, 0.25, 0.5 and 1.
  struct Case {
    const char* what;
    const char* to;  // the third position
    double second, third;
  };
  const Case cases[] = {
      {"an inner node on the one before", "<Position>0.25<", 0.25, 0.25 + 1e-9},
      {"an inner node on the last", "<Position>1<", 0.25, 1 - 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = ReadFile(Data("drawing.bqw"));
    text.replace(text.find("<Position>0.5<"), 14, c.to);
    auto back = MonoDoc(Ramp(100));
    FakeViewGroup group;
    std::string error;
    ASSERT_EQ(LoadText(*back, group, text, error), 1) << error;
    std::vector<double> positions;
    for (const TDrawNode* n = back->DrawNodes; n != nullptr; n = n->Next) positions.push_back(n->Position);
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[1], c.second);
    EXPECT_DOUBLE_EQ(positions[2], c.third);
    EXPECT_EQ(positions[3], 1);
    EXPECT_TRUE(sink.messages().empty());
    // Saved again, the file holds rising positions that read back as they are.
    ASSERT_TRUE(back->SaveShadowFile(File("nudged.wav")));
    auto again = MonoDoc(Ramp(100));
    FakeViewGroup other;
    ASSERT_EQ(LoadKeepingSound(*again, other, File("nudged.bqw"), error), 1) << error;
    EXPECT_EQ(NodesOf(*again), NodesOf(*back));
    EXPECT_LT(again->DrawNodes->Next->Next->Position, 1);
  }
}

TEST_F(ShadowFileTest, AFileThatCannotBeTokenizedSaysWhere) {
  WriteFile(File("broken.bqw"),
            "<?xml version=\"1.0\"?>\r\n<!DOCTYPE x>\r\n\r\n<UnitWave>\r\n  <Version>10.0</Version\r\n");
  auto doc = MonoDoc(Ramp(10));
  FakeViewGroup group;
  Sound* slot = nullptr;
  std::string error;
  EXPECT_EQ(Load(*doc, group, File("broken.bqw"), false, slot, error), 2);
  EXPECT_NE(error.find(" found in line "), std::string::npos) << error;
  // A file cut short.
  const std::string whole = ReadFile(Data("stereo.bqw"));
  WriteFile(File("cut.bqw"), whole.substr(0, whole.size() / 2));
  error.clear();
  EXPECT_EQ(Load(*doc, group, File("cut.bqw"), false, slot, error), 2);
  EXPECT_FALSE(error.empty());
}

TEST_F(ShadowFileTest, AFailedSaveSaysTheWaveIsSavedAndReportsFailure) {
  auto doc = MonoDoc(Ramp(100));
  doc->FileName = File("held.wav");
  doc->WaveChanged = true;
  // A folder where the shadow file belongs cannot be written over, also as root.
  std::filesystem::create_directories(File("held.bqw"));
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(std::filesystem::exists(File("held.wav")));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].caption, "FileError");
  EXPECT_EQ(sink.messages()[0].icon, TMessageIcon::information);
  EXPECT_EQ(sink.messages()[0].text,
            "Cannot save Wave Shadow File: Operating System cannot open file for writing, maybe the file is "
            "readonly.The Wave is saved correctly.");
}
