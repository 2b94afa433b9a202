// A file the program saves always opens again: every kind of file whose
// reader takes a bounded size refuses to write a file past that bound, with
// its size and the bound, and leaves the file on the disk as it was; a file
// of exactly the bound is written and opens. The bounds are lowered to the
// size of a small document of each kind.
#include <filesystem>
#include <functional>

#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "factory/unitTable.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/RegularFile.h"
#include "foundation/Grafisch/ColorPalette1D.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "project/ProjectManager.h"
#include "tests/app/every_kind_fixture.h"
#include "wave/ShadowFileName.h"

namespace {

// A bound lowered for a test, set back at its end.
class TLoweredBound {
 public:
  TLoweredBound(std::uint64_t& bound, std::uint64_t to) : bound(bound), saved(bound) { bound = to; }
  ~TLoweredBound() { bound = saved; }
  TLoweredBound(const TLoweredBound&) = delete;
  TLoweredBound& operator=(const TLoweredBound&) = delete;

 private:
  std::uint64_t& bound;
  std::uint64_t saved;
};

class SaveBoundTest : public EveryKindTest {};

}  // namespace

TEST_F(SaveBoundTest, EveryKindRefusesToWriteAFileItsReaderWouldRefuseAndWritesOneAtTheBound) {
  TUnitTable table("Takes", "");
  {
    auto* column = new TTableColumn();
    column->SetName("Take");
    column->SetValueDomType(GHDString);
    table.GetTable().AppendColumn(column);
    for (int r = 0; r < 3; ++r) table.InsertRowAt(r)->SetCellValue(0, TSountoryValue("Take", GHDString));
  }
  TColorPalette1D palette(false, 0x000000, 0xFFFFFF);
  palette.GetFirstItem()->AddItem(PalettePosition(0.5), 0x0000FF, PaletteTransFactor(0.5, EHNone));
  ASSERT_NO_FATAL_FAILURE(OpenOneOfEach());

  struct Kind {
    const char* what;
    std::uint64_t& bound;
    std::string file;                                 // where the save writes
    std::function<bool(const std::string&)> save;     // the document saved under a name
    std::string box;                                  // the box's text before the reason
    std::string after;                                // and after it
    std::function<bool(const std::string&)> open;    // the file opened as the user opens it
  };
  const auto opensWithoutBox = [this](auto open) {
    return [this, open](const std::string& file) {
      const std::size_t before = boxes.boxes.size();
      const bool opened = open(file);
      return opened && boxes.boxes.size() == before;
    };
  };
  const Kind kinds[] = {
      {"table", tableFileMaxBytes, folder + "takes.bqt", [&](const std::string& f) { return table.SaveToFile(f); },
       "Cannot save Table: ", "", opensWithoutBox([this](const std::string& f) { return form.OpenTableFile(f); })},
      {"music", musicFileMaxBytes, folder + "song.bqm", [&](const std::string& f) { return music->SaveToFile(f); },
       "Cannot save Music: ", "",
       opensWithoutBox([this](const std::string& f) { return form.OpenMusicFile(f) != nullptr; })},
      {"players", playersFileMaxBytes, folder + "band.bqy",
       [&](const std::string& f) { return players->SaveToFile(f); }, "Cannot save Players: ", "",
       opensWithoutBox([this](const std::string& f) { return form.OpenPlayersFile(f) != nullptr; })},
      {"factory", factoryFileMaxBytes, folder + "machine.bqf",
       [&](const std::string& f) { return factory->SaveToFile(f); }, "Cannot save Factory: ", "",
       opensWithoutBox([&](const std::string& f) {
         factory->SetName("Another");  // so that the name read is free
         return form.OpenFactoryFile(f) != nullptr;
       })},
      {"wave shadow", waveShadowFileMaxBytes, ShadowFileName(take),
       [&](const std::string&) { return wave->SaveShadowFile(take); }, "Cannot save Wave Shadow File: ",
       "The Wave is saved correctly.", opensWithoutBox([this](const std::string&) {
         form.OpenWaveFile(take);
         return form.GetActiveUnitWave() != nullptr;
       })},
      {"colour palette", paletteFileMaxBytes, folder + "colours.cp1",
       [&](const std::string& f) { return palette.SaveToFile(f); }, "Cannot save Color Palette File: ", ".",
       [](const std::string& f) {
         TColorPalette1D back(false, 0, 0);
         std::string error;
         return back.LoadFromFile(f, error) && back.GetFirstItem()->NextColorPalette1DItem->GetDPosition() == 0.5;
       }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // The size of the file the document makes.
    ASSERT_TRUE(kind.save(kind.file));
    const std::uint64_t size = std::filesystem::file_size(kind.file);
    const std::string old = "the file as it was";
    WriteText(kind.file, old);
    const std::vector<std::string> names = FolderNames(folder);
    boxes.boxes.clear();
    {
      TLoweredBound lowered(kind.bound, size - 1);
      EXPECT_FALSE(kind.save(kind.file));
      EXPECT_EQ(Boxes(), std::vector<std::string>{"FileError|" + kind.box + TooLargeToWriteText(size, size - 1) +
                                                  kind.after});
      EXPECT_EQ(ReadFile(kind.file), old);
      EXPECT_EQ(FolderNames(folder), names);
    }
    boxes.boxes.clear();
    TLoweredBound atTheBound(kind.bound, size);
    ASSERT_TRUE(kind.save(kind.file));
    EXPECT_EQ(std::filesystem::file_size(kind.file), size);
    EXPECT_TRUE(kind.open(kind.file));
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  }
}

// A project whose file would pass its bound is not saved: one box says why,
// and the project file and the copies folder stay as the last save left them.
TEST_F(SaveBoundTest, AProjectWhoseFileWouldPassItsBoundKeepsItsLastSave) {
  const std::string project = folder + "songs.bqp";
  Choose({project});
  Trigger(act_ProjectNew);
  form.ActionSet->Action(act_FileNewMuz)->trigger();
  Trigger(act_ProjectSave);
  Spin(10);
  ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
  const std::string saved = ReadFile(project);
  const std::uint64_t size = saved.size();
  const std::string copies = folder + "songsTempSaveFiles";
  std::vector<std::string> copyNames = FolderNames(copies);
  ASSERT_FALSE(copyNames.empty());

  form.ActionSet->Action(act_FileNewMuz)->trigger();  // the project grows by a window
  {
    TLoweredBound lowered(projectFileMaxBytes, size);
    Trigger(act_ProjectSave);
    Spin(10);
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string tooLarge = "The file would hold ";
    EXPECT_EQ(Boxes()[0].rfind("Project Error|Cannot save Project: The project file \"" + project +
                                   "\" could not be written: " + tooLarge,
                               0),
              0u)
        << Boxes()[0];
    EXPECT_NE(Boxes()[0].find("bytes, more than the " + std::to_string(size) +
                              " bytes that a file of this kind may hold, so it would not open again."),
              std::string::npos)
        << Boxes()[0];
    EXPECT_EQ(ReadFile(project), saved);
    EXPECT_EQ(FolderNames(copies), copyNames);
  }
  boxes.boxes.clear();
  Trigger(act_ProjectSave);
  Trigger(act_ProjectClose);
  Spin(10);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  form.OpenProject(project);
  Spin(10);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_EQ(Windows(), 2);
}
