// The MIDI commands of the real main window: "Export Midi File" through its
// action with the file dialog answered by a hook, the hourglass, Cancel, and
// the hidden MIDI import into new music.
#include <QAction>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/ChildMuz.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "frame/ActionIds.h"
#include "music/MidiFile.h"
#include "music/MidiFileReader.h"
#include "music/MuzBar.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"
#include "music/unitmuz.h"
#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "platform/screencursor.h"
#include "tests/app/appsupport.h"
#include "tests/support/midi_export_fakes.h"
#include "tests/support/midi_models.h"
#include "tests/support/muz_file.h"

namespace {

// Notes the screen cursor while the export runs.
struct CursorNotingTrees : FakeMidiResultTrees {
  // The export resolves the players while it runs, which makes this the moment to note the cursor;
  // the fake's own answer, error or not, is passed on unchanged.
  bool ResolvePlayers(TMidiExportNode& node, std::string& error) override {
    cursorWhileExporting = GetScreenCursor();
    return FakeMidiResultTrees::ResolvePlayers(node, error);
  }
  int cursorWhileExporting = 0;
};

// Gives each test a real main window, a scratch folder and recorders for boxes, questions and file
// dialogs. Members are built in the order they are declared and destroyed in reverse, so the fakes
// and the recorders above the form are there before it and outlive it.
class MidiCommandsTest : public ::testing::Test {
 protected:
  MidiCommandsTest() : folder(FreshFolder("midi_commands")) {
    previousSink = GetMessageSink();
    InstallQtMessageSink();
    form.resize(1000, 700);
    form.show();
    Spin(20);
  }
  // Windows close first, while the sink, the folder and the members are still in place; the form
  // itself goes after this body.
  ~MidiCommandsTest() override {
    form.MdiArea->closeAllSubWindows();
    SetMessageSink(previousSink);
    std::filesystem::remove_all(folder);
  }

  // Makes new music through the form's own command, puts one note at the start of the first staff
  // and gives the fake result tree a matching entry. Both use the same start note group, and the
  // entry gives the player for that part from 0.0 to 1.0. The document stays with its window;
  // callers get a plain pointer to it.
  TUnitMuz* NewMusicWithANote() {
    form.FileNewMuzExecute();
    auto* music = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveMusicWindow()->Document);
    TMuzData& data = music->GetMuzData();
    TSinglePartMuz* part = data.GetFirstSinglePart();
    TNoteStave* staff = data.GetStartStave();
    part->InsertSymbol(new TMuzNote(&data, staff->GetStartNoteGroup(), 4, 0, 0.0, 5, staff, noteShiftNormal, 1, 0,
                                    noteArtNormal, part, drawStickUp, accordNone, accord4None, 0));
    trees.tree->Child(part, 0.0, 1.0).Item(staff->GetStartNoteGroup(), &player);
    player.Midi(0);
    return music;
  }

  BoxRecorder boxes;
  QuestionRecorder questions;
  FakeMidiPlayer player;
  CursorNotingTrees trees;
  std::string folder;
  TMainForm form{nullptr, ProgramBinFolder()};
  FileDialogAnswerer files;
  TMessageSink* previousSink = nullptr;
};

}  // namespace

TEST_F(MidiCommandsTest, ExportMidiFileAsksForANameAndWritesTheMusic) {
  TUnitMuz* music = NewMusicWithANote();
  music->SetFileName(folder + "song.bqm");
  // Cleared so that the check after the export can tell whether exporting marks the music as
  // changed.
  music->ClearChanged();
  files.answer = folder + "song.mid";
  Spin(20);
  QAction* action = form.ActionSet->Action(act_FileExportMidi);
  ASSERT_TRUE(action->isEnabled());
  action->trigger();
  ASSERT_EQ(files.asked.size(), 1u);
  EXPECT_EQ(files.asked[0].first, TFileDialogKind::save);
  EXPECT_EQ(files.asked[0].second.Title, "Export to Midi");
  EXPECT_EQ(files.asked[0].second.DefaultExt, "mid");
  EXPECT_EQ(files.asked[0].second.Filter, "Midi Files (*.mid)|*.mid|All files (*.*)|*.*");
  EXPECT_EQ(files.asked[0].second.FileName, "");
  // The streamed text is evaluated only when the check fails, so the index is not used on an empty
  // list.
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
  std::unique_ptr<TMidiFile> model;
  std::string error;
  ASSERT_TRUE(TMidiFileReader(files.answer).Read(error, model)) << error;
  EXPECT_EQ(model->TrackCount, 2);
  EXPECT_EQ(static_cast<const TMidiSeqTrackName*>(model->GetTrack(1)->GetFirstCommand())->Name, "Staff 1");
  EXPECT_EQ(trees.cursorWhileExporting, crHourGlass);
  EXPECT_EQ(GetScreenCursor(), crDefault);
  EXPECT_FALSE(music->IsChanged());

  // Asked again: no name proposed; Cancel writes nothing.
  std::filesystem::remove(files.answer);
  files.answer.clear();
  trees.tree = std::make_unique<FakeMidiNode>();
  EXPECT_FALSE(form.ExportMidi(music, nullptr, nullptr, nullptr, nullptr));
  ASSERT_EQ(files.asked.size(), 2u);
  EXPECT_EQ(files.asked[1].second.FileName, "");
  EXPECT_FALSE(std::filesystem::exists(folder + "song.mid"));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Music whose players are not found says so before a file name is asked for,
// as Generate does; nothing is written.
TEST_F(MidiCommandsTest, AFailedExportShowsItsBoxAndKeepsTheOldFile) {
  NewMusicWithANote();
  files.answer = folder + "old.mid";
  // The old file lies at the very name the dialog would answer, so a write before the players are
  // resolved would replace its bytes.
  WriteMuzFile(files.answer, "old");
  trees.resolveError = "Cannot find Player \"p\" in Player Set \"s\".";
  Spin(20);
  form.ActionSet->Action(act_FileExportMidi)->trigger();
  EXPECT_TRUE(files.asked.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot create Midi File: Cannot find Player \"p\" in Player Set \"s\".");
  EXPECT_EQ(boxes.boxes[0].caption, "Error");
  EXPECT_EQ(boxes.boxes[0].icon, TMessageIcon::error);
  EXPECT_EQ(ReadMuzFileBytes(files.answer), "old");
  EXPECT_EQ(GetScreenCursor(), crDefault);
}

TEST_F(MidiCommandsTest, ImportGivesNewEightEightMusicBesideTheFile) {
  // The folder's name holds .mid as well, so a replacement that searched the whole path would cut
  // it there instead of in Song.MID.
  std::filesystem::create_directories(folder + "my.midi");
  const std::string good = folder + "my.midi/Song.MID";
  const std::string broken = folder + "my.midi/broken.mid";
  // A readable file of one track without notes: 96 ticks to the quarter note and 500000
  // microseconds each, which is 120 quarter notes a minute.
  WriteMuzFile(good, RawMidi::Header(0, 1, 96) + RawMidi::Track(RawMidi::Tempo(0, 500000) + RawMidi::EndOfTrack()));
  // Only the chunk name, with no length or data behind it, so reading fails. The import still
  // gives new music, but writes no .saved copy.
  WriteMuzFile(broken, "MThd");
  struct {
    std::string file;
    std::string name;
    std::string musicFile;
    bool saved;
  } cases[] = {
      {good, "Music 1", folder + "my.midi/Song.bqm", true},
      {broken, "Music 2", folder + "my.midi/broken.bqm", false},
  };
  for (const auto& c : cases) {
    auto* music = dynamic_cast<TUnitMuz*>(form.ImportMidiFile(c.file));
    ASSERT_NE(music, nullptr) << c.file;
    EXPECT_EQ(music->GetName(), c.name);
    EXPECT_EQ(music->FileName, c.musicFile);
    EXPECT_TRUE(music->IsChanged());
    const TMuzBar* bar = music->GetMuzData().GetFirstSinglePart()->GetMuzBar();
    EXPECT_EQ(bar->GetBeatUnit(), 8);
    EXPECT_EQ(bar->GetBeatsPerBar(), 8);
    EXPECT_EQ(form.ActionSet->GetActiveMusicWindow()->Document, music);
    EXPECT_EQ(std::filesystem::exists(c.file + ".saved"), c.saved) << c.file;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // The copy beside the file is the model written again.
  std::unique_ptr<TMidiFile> original, saved;
  std::string error;
  ASSERT_TRUE(TMidiFileReader(good).Read(error, original));
  ASSERT_TRUE(TMidiFileReader(good + ".saved").Read(error, saved)) << error;
  EXPECT_TRUE(SameMidiModels(*original, *saved));
}

// The name is cut at its first .mid, in upper or lower case, and gets .bqm: x.mid.mid becomes
// x.bqm, and song.midi loses its last i as well. Without .mid the ending is added, as in
// song.kar.bqm.
TEST(MidiImportFileName, OnlyTheFileNameIsSearchedForMid) {
  const struct {
    const char* path;
    const char* music;
  } cases[] = {
      {"/a/song.mid", "/a/song.bqm"},
      {"/a/SONG.Mid", "/a/SONG.bqm"},
      {"/a/song.midi", "/a/song.bqm"},
      {"/a/my.midi/song.mid", "/a/my.midi/song.bqm"},
      {"/a/my.midi/song", "/a/my.midi/song.bqm"},
      {"/a/x.mid.mid", "/a/x.bqm"},
      {"song.kar", "song.kar.bqm"},
  };
  for (const auto& c : cases) EXPECT_EQ(TUnitMuz::ImportedMusicFileName(c.path), c.music) << c.path;
}
