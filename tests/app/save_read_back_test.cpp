// Every save of an XML file reads the bytes it writes through the reader of
// its kind before the file takes its name: a document that the model took
// past what its reader takes is refused at its save with the reader's
// words, and the file on the disk stays as it was. One table over the
// writers of every kind, documents made as the user makes them; a document
// saved inside a project, and the project's own text, the same.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "document/Pref.h"
#include "factory/FactoriesWindowState.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntTable.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "foundation/Grafisch/ColorPalette1D.h"
#include "music/MuzCompoundPlayer.h"
#include "music/MuzNotePlay.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "project/ProjectManager.h"
#include "tests/app/every_kind_fixture.h"
#include "wave/ShadowFileName.h"

namespace {

class SaveReadBackTest : public EveryKindTest {};

const std::string notAgain = "The file would not open again: ";

}  // namespace

TEST_F(SaveReadBackTest, EveryWriterRefusesWhatItsReaderWouldRefuseAndLeavesTheFile) {
  TUnitTable table("Takes", "");
  TColorPalette1D palette(false, 0x000000, 0xFFFFFF);
  TPref pref(folder + "prefs.bqc", new TPrefGUI, new TPrefMusic, new TPrefProject);
  ASSERT_NO_FATAL_FAILURE(OpenOneOfEach());

  struct Writer {
    const char* what;
    std::string file;                   // where the save writes
    std::function<void()> pastTheRule;  // the model's step past the reader's rule
    std::function<bool()> save;
    std::string box;    // the box's text before the reason
    std::string words;  // the reader's words, before the place it names
  };
  const Writer writers[] = {
      {"preferences", folder + "prefs.bqc",
       [&] { pref.prefMusic->SetUpdateCountNotes(unitValue(GHDInteger, 0.0, EHNone)); },
       [&] {
         std::string error;
         return pref.Save(error);
       },
       "FileError|Cannot save Preferences: ", "In UpdateCountNotes: Value must be positive and more than 0."},
      {"colour palette", folder + "colours.cp1",
       [&] { palette.GetFirstItem()->SetTransFactorBefore(unitValue(GHDFactor, 2.0, EHNone)); },
       [&] { return palette.SaveToFile(folder + "colours.cp1"); }, "FileError|Cannot save Color Palette File: ",
       "In TransFactor: Value must be no more than 1."},
      {"wave shadow", ShadowFileName(take),
       [&] {
         wave->StartDrawing(DrawLinear);
         wave->DrawNodes->Next->Position = 0.5;
       },
       [&] { return wave->SaveShadowFile(take); }, "FileError|Cannot save Wave Shadow File: ",
       "In DrawPoint Position: The last point must lie at 1."},
      {"factory", folder + "machine.bqf",
       [&] {
         for (int twin = 0; twin < 2; ++twin)
           factory->MoveNodeToBack(new TSountoryNodeBuiltin("Twin", builtinPlus, factory, {20, 20, 120, 80}, false));
       },
       [&] { return factory->SaveToFile(folder + "machine.bqf"); },
       "FileError|Cannot save Factory: ", "A Node with name \"Twin\" already exists."},
      {"table", folder + "takes.bqt",
       [&] { table.GetTable().GetColumn(0)->SetWidth(unitValue(GHDInteger, 0.0, EHNone)); },
       [&] { return table.SaveToFile(folder + "takes.bqt"); }, "FileError|Cannot save Table: ",
       "In Width: Value must be positive and more than 0."},
      {"music", folder + "song.bqm", [&] { music->GetMuzData().SetTempo(unitValue(GHDTime, 0.0, EHS)); },
       [&] { return music->SaveToFile(folder + "song.bqm"); }, "FileError|Cannot save Music: ",
       "In Tempo: Value must be positive and more than 0."},
      {"players", folder + "band.bqy",
       [&] {
         TMidiPlayerProps midi;
         midi.MidiProgram = unitValue(GHDInteger, -3.0, EHNone);
         players->GetFirstPlayer()->GetStartOnePlayer()->SetMidiPlayer(midi);
       },
       [&] { return players->SaveToFile(folder + "band.bqy"); }, "FileError|Cannot save Players: ",
       "In MidiProgram: Value must be positive."},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.what);
    // The document as made saves and opens.
    ASSERT_TRUE(writer.save()) << (Boxes().empty() ? "" : Boxes()[0]);
    const std::string old = "the file as it was";
    WriteText(writer.file, old);
    const std::vector<std::string> names = FolderNames(folder);
    boxes.boxes.clear();
    writer.pastTheRule();
    EXPECT_FALSE(writer.save());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind(writer.box + notAgain + writer.words + " At line ", 0), 0u) << Boxes()[0];
    EXPECT_EQ(ReadFile(writer.file), old);
    EXPECT_EQ(FolderNames(folder), names);
    boxes.boxes.clear();
  }
}

// Inside a project the same: a document's copy or the project's own text
// that its reader would refuse stops the save, and the project file and its
// copies stay as the last save left them.
TEST_F(SaveReadBackTest, AProjectSaveWhoseCopyOrTextItsReaderWouldRefuseKeepsItsLastSave) {
  const std::string project = folder + "songs.bqp";
  Choose({project});
  Trigger(act_ProjectNew);
  form.ActionSet->Action(act_FileNewMuz)->trigger();
  music = dynamic_cast<TUnitMuz*>(form.ActionSet->GetActiveUnitMuz());
  ASSERT_NE(music, nullptr);
  form.ActionSet->Action(act_FileNewFactory)->trigger();
  ASSERT_NE(TFormFactories::Instance(), nullptr);
  Trigger(act_ProjectSave);
  Spin(10);
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  const std::string saved = ReadFile(project);
  const std::string copies = folder + "songsTempSaveFiles";
  const std::vector<std::string> copyNames = FolderNames(copies);
  const unitValue tempo = music->GetMuzData().GetTempo();
  const unitValue depth = TFormFactories::Instance()->GetMaxDepth();

  const struct {
    const char* what;
    std::function<void(bool)> pastTheRule;  // true: past it; false: back
    std::vector<std::string> boxes;         // each box's start
    std::string words;                      // the reader's words in the first box
  } cases[] = {
      {"a music copy",
       [&](bool past) {
         music->GetMuzData().SetTempo(past ? unitValue(GHDTime, 0.0, EHS) : tempo);
         music->SetChanged();
       },
       {"FileError|Cannot save Music: " + notAgain,
        "Project Error|Cannot save Project: The Music \"" + music->Name + "\" could not be written to "},
       "In Tempo: Value must be positive and more than 0."},
      {"the project text",
       [&](bool past) {
         TFormFactories::Instance()->SetMaxDepth(past ? unitValue(GHDInteger, -1.0, EHNone) : depth);
       },
       {"Project Error|Cannot save Project: The project file \"" + project},
       "In MaxDepth: Value must be positive."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.boxes.clear();
    c.pastTheRule(true);
    Trigger(act_ProjectSave);
    Spin(10);
    ASSERT_EQ(Boxes().size(), c.boxes.size()) << (Boxes().empty() ? "" : Boxes()[0]);
    for (std::size_t i = 0; i < c.boxes.size(); ++i) EXPECT_EQ(Boxes()[i].rfind(c.boxes[i], 0), 0u) << Boxes()[i];
    EXPECT_NE(Boxes().front().find(notAgain), std::string::npos) << Boxes().front();
    EXPECT_NE(Boxes().front().find(c.words), std::string::npos) << Boxes().front();
    EXPECT_EQ(ReadFile(project), saved);
    EXPECT_EQ(FolderNames(copies), copyNames);
    c.pastTheRule(false);
  }
  boxes.boxes.clear();
  Trigger(act_ProjectSave);
  Spin(10);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
}
