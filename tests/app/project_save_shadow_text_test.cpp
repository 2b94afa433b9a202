// A project save whose copy of a wave's shadow file cannot be written (a full
// disk): the shadow writer's own box, its text as the shadow file's writer
// words it (the writer's reason and "The Wave is saved correctly." follow
// each other without a blank), then the project's box, which names the
// document whose copy failed.
#include <sys/resource.h>

#include <csignal>

#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"

namespace {

class ProjectSaveShadowText : public WaveDocumentsTest {
 protected:
  ~ProjectSaveShadowText() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
};

// A file size limit makes every write beyond it fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }

 private:
  rlimit saved{};
  void (*previous)(int) = nullptr;
};

}  // namespace

TEST_F(ProjectSaveShadowText, AFullDiskAtTheShadowCopyShowsTheShadowWritersTextThenTheProjects) {
  Choose({folder + "take.bqp"});
  Trigger(act_ProjectNew);
  TUnitWave* wave = form.OpenWaveDocument(0, WriteWave("take.wav", 1, 2000), "");
  ASSERT_NE(wave, nullptr);
  wave->MoveSelection(100, 900);  // only the shadow settings need saving
  ASSERT_FALSE(wave->NeedsSaveWave());
  ASSERT_TRUE(wave->NeedsSaveShadow());
  boxes.boxes.clear();
  {
    FileSizeLimit full(64);
    EXPECT_FALSE(ProjectManager->Save(false));
  }
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "FileError|Cannot save Wave Shadow File: Operating System cannot write the file, maybe the "
                         "disk is full.The Wave is saved correctly.",
                         "Project Error|Cannot save Project: The Wave \"" + wave->Name + "\" could not be written to \"" +
                             folder + "takeTempSaveFiles/newProjectWindowFile0.wav\".",
                     }));
}
