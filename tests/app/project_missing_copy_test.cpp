// A project whose copy of a document is missing or cannot be read, opened in
// the real main window: for every kind alike one box names the kind and the
// copy, the open ends with no project and no window, and nothing on disk
// changes. A new wave without samples, which never had data to copy, still
// opens empty without a word; a wave copy whose samples are gone, or whose
// shadow file cannot be read, is told so too, and its settings stay on disk.
#include <QDialog>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "factory/unitSnt.h"
#include "platform/modaldialog.h"
#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/folder_snapshot.h"

namespace {

namespace fs = std::filesystem;

class ProjectMissingCopyTest : public WaveDocumentsTest {
 protected:
  ~ProjectMissingCopyTest() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
  // The copy of the extension in the project's folder (a wave's data "wav").
  std::string CopyOf(const std::string& extension) {
    for (const auto& entry : fs::directory_iterator(folder + "kindsTempSaveFiles"))
      if (entry.path().extension() == "." + extension) return entry.path().string();
    ADD_FAILURE() << "no copy " << extension;
    return "";
  }
};

}  // namespace

TEST_F(ProjectMissingCopyTest, AMissingOrUnreadableCopyOfEveryKindIsToldByKindAndName) {
  const std::string project = folder + "kinds.bqp";
  const auto saveProject = [&] {
    boxes.boxes.clear();
    Choose({project});
    Trigger(act_ProjectNew);
    // Every kind travels as the project's copy: a wave changed since its file, the others new.
    TUnitWave* wave = form.OpenWaveDocument(0, WriteWave("w.wav", 1, 400), "");
    ASSERT_NE(wave, nullptr);
    wave->SetChanged();
    form.FileNewMuzExecute();
    form.FileNewPlayExecute();
    form.FileNewTabExecute();
    {
      TUnitSountory factory("Factory 1", "");
      ASSERT_TRUE(factory.SaveToFile(folder + "f.bqf"));
    }
    TFileUnit* factory = form.OpenFactoryFile(folder + "f.bqf");
    ASSERT_NE(factory, nullptr);
    dynamic_cast<TUnitSountory*>(factory)->SetModified();
    Trigger(act_ProjectClose);
    Spin(10);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    ASSERT_EQ(Windows(), 0);
  };
  const struct {
    const char* kind;       // as the box says it
    const char* extension;  // of its copy
  } kinds[] = {{"Wave", "wav"}, {"Music", "bqm"}, {"Player Set", "bqy"}, {"Table", "bqt"}, {"Factory", "bqf"}};
  for (const bool missing : {true, false}) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(k.kind) + (missing ? ", missing" : ", unreadable"));
      saveProject();
      const std::string copy = CopyOf(k.extension);
      if (missing) {
        fs::remove(copy);
        // A wave's copy is its data and its shadow file.
        if (std::string(k.extension) == "wav") fs::remove(copy.substr(0, copy.size() - 3) + "bqw");
      } else {
        WriteText(copy, "spoilt");
      }
      const auto before = Snapshot(folder);
      boxes.boxes.clear();
      form.OpenProject(project);
      Spin(10);
      ASSERT_EQ(Boxes().size(), 1u);
      const std::string box = Boxes()[0];
      EXPECT_EQ(box.rfind("File Error|Cannot read the file: \"" + project + "\": At line ", 0), 0u) << box;
      const std::string told = missing ? ": The " + std::string(k.kind) + " copy \"" + copy +
                                             "\" that the project names is missing."
                                       : ": The " + std::string(k.kind) + " copy cannot be read: ";
      EXPECT_NE(box.find(told), std::string::npos) << box;
      EXPECT_NE(box.find("\"" + copy + "\""), std::string::npos) << box;
      EXPECT_FALSE(ProjectManager->IsProjectOpen());
      EXPECT_EQ(Windows(), 0);
      EXPECT_EQ(Snapshot(folder), before);
      fs::remove_all(folder + "kindsTempSaveFiles");
    }
  }

  // A new wave without samples has only its shadow copy: it comes back empty, unasked.
  Choose({project});
  Trigger(act_ProjectNew);
  const TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) { dialog->accept(); });
  form.FileNewWaveExecute();
  SetModalDialogHook(previous);
  Trigger(act_ProjectClose);
  Spin(10);
  boxes.boxes.clear();
  form.OpenProject(project);
  Spin(10);
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  ASSERT_EQ(Windows(), 1);
  auto* wave = dynamic_cast<TUnitWave*>(form.ActionSet->Registry().Children().front()->Document);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->GetValues(), 0);
}

TEST_F(ProjectMissingCopyTest, AWaveCopyWithoutItsSamplesOrWithAShadowThatCannotBeReadIsToldAndKept) {
  const std::string project = folder + "kinds.bqp";
  const auto replaceBy = [](const std::string& path, const std::function<void()>& make) {
    fs::remove(path);
    make();
  };
  const struct {
    const char* what;
    bool samples;  // the wave had samples (else it is a new wave without any)
    std::function<void(const std::string& data, const std::string& shadow)> damage;
    std::string told;  // the box after the project's name and position; "{data}" and "{shadow}" stand for the copies
  } rows[] = {
      {"its samples gone", true, [](const std::string& data, const std::string&) { fs::remove(data); },
       "The Wave copy \"{data}\" that the project names is missing."},
      {"its samples a link to a device", true,
       [&](const std::string& data, const std::string&) {
         replaceBy(data, [&] { fs::create_symlink("/dev/zero", data); });
       },
       "The Wave copy cannot be read: Cannot read the file: \"{data}\": it is a symbolic link, not a file."},
      {"its samples a pipe", true,
       [&](const std::string& data, const std::string&) {
         replaceBy(data, [&] { ASSERT_EQ(::mkfifo(data.c_str(), 0644), 0); });
       },
       "The Wave copy cannot be read: Cannot read the file: \"{data}\": it is a pipe, not a file."},
      {"its shadow garbage", true,
       [this](const std::string&, const std::string& shadow) { WriteText(shadow, "spoilt"); },
       "The Wave copy cannot be read: Cannot read the file: \"{shadow}\": "},
      {"a value of its shadow garbled", true,
       [this](const std::string&, const std::string& shadow) {
         ReplaceInFile(shadow, "<SplitPosition>", "<SplitPosition>x");
       },
       "The Wave copy cannot be read: Cannot read the file: \"{shadow}\": "},
      {"its shadow a folder", true,
       [&](const std::string&, const std::string& shadow) {
         replaceBy(shadow, [&] { fs::create_directory(shadow); });
       },
       "The Wave copy cannot be read: Cannot read the file: \"{shadow}\": it is a folder, not a file."},
      {"the shadow of a wave without samples garbage", false,
       [this](const std::string&, const std::string& shadow) { WriteText(shadow, "spoilt"); },
       "The Wave copy cannot be read: Cannot read the file: \"{shadow}\": "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(folder + "kindsTempSaveFiles");
    boxes.boxes.clear();
    Choose({project});
    Trigger(act_ProjectNew);
    if (row.samples) {
      // A wave with samples and no file of its own: the project keeps them.
      TUnitWave* wave = form.OpenWaveDocument(0, WriteWave("w.wav", 1, 400), "");
      ASSERT_NE(wave, nullptr);
      wave->SetFileName("");
      fs::remove(folder + "w.wav");
    } else {
      const TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) { dialog->accept(); });
      form.FileNewWaveExecute();
      SetModalDialogHook(previous);
    }
    Trigger(act_ProjectClose);
    Spin(10);
    ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
    const std::string shadow = CopyOf("bqw");
    const std::string data = shadow.substr(0, shadow.size() - 3) + "wav";
    ASSERT_EQ(fs::exists(data), row.samples);
    row.damage(data, shadow);
    const auto before = Snapshot(folder);
    form.OpenProject(project);
    Spin(10);
    ASSERT_EQ(Boxes().size(), 1u);
    std::string told = row.told;
    for (const auto& [mark, path] : {std::pair<std::string, std::string>{"{data}", data}, {"{shadow}", shadow}})
      if (told.find(mark) != std::string::npos) told.replace(told.find(mark), mark.size(), path);
    EXPECT_EQ(Boxes()[0].rfind("File Error|Cannot read the file: \"" + project + "\": At line ", 0), 0u) << Boxes()[0];
    EXPECT_NE(Boxes()[0].find(": " + told), std::string::npos) << Boxes()[0];
    EXPECT_FALSE(ProjectManager->IsProjectOpen());
    EXPECT_EQ(Windows(), 0);
    // Nothing was written over the copies: their samples and settings stay.
    EXPECT_EQ(Snapshot(folder), before);
  }
}
