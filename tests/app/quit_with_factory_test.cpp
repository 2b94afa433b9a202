// Quitting the real main window with an unsaved factory and no project: the
// main window's close asks the factories window before anything is hidden;
// Cancel (or a running job) keeps the program as it was, Yes writes the
// factory's file, No discards it. Save All counts the factory.
#include <filesystem>

#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "tests/app/wave_documents_fixture.h"

namespace {

class QuitWithFactoryTest : public WaveDocumentsTest {
 protected:
  QuitWithFactoryTest() : previousCreator(SetFactoryCreator(nullptr)) {}
  ~QuitWithFactoryTest() override { SetFactoryCreator(previousCreator); }

  // File > New factory: "Factory 1", never saved.
  TUnitSountory* NewFactory() {
    form.FileNewFactoryExecute();
    Spin(10);
    TFormFactories* window = TFormFactories::Instance();
    if (window == nullptr || window->GetFactories().size() != 1) return nullptr;
    return window->GetFactories().front();
  }
  void Exit(TQuestionAnswer answer) {
    questions.Answer({answer});
    questions.questions.clear();
    Trigger(act_FileExit);
    Spin(10);
  }

  TFactoryCreator previousCreator;
};

TEST_F(QuitWithFactoryTest, CancelKeepsTheProgramAndYesWritesTheFactory) {
  TUnitSountory* factory = NewFactory();
  ASSERT_NE(factory, nullptr);
  TFormFactories* window = TFormFactories::Instance();
  EXPECT_TRUE(form.ActionSet->Action(act_FileSaveAll)->isEnabled());

  Exit(TQuestionAnswer::cancel);
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "You have unsaved changes");
  EXPECT_EQ(questions.questions[0].text, factory->GetSaveQuestion());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(TFormFactories::Instance(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->GetFactories(), std::vector<TUnitSountory*>{factory});
  EXPECT_TRUE(factory->NeedsSaving());

  // While a job runs the factories window refuses, and the main window's close stops there.
  questions.questions.clear();
  RuntimeEngine().SetState(engineRunning);
  EXPECT_FALSE(form.close());
  RuntimeEngine().SetState(engineIdle);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"There are runnings factories.|You cannot close this Window."});
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(TFormFactories::Instance(), window);

  const std::string file = folder + "quit.bqf";
  Choose({file});
  Exit(TQuestionAnswer::yes);
  EXPECT_EQ(questions.questions.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  EXPECT_EQ(TFormFactories::Instance(), nullptr);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(QuitWithFactoryTest, SaveAllWritesTheFactoryAndNoDiscardsItsLaterChange) {
  TUnitSountory* factory = NewFactory();
  ASSERT_NE(factory, nullptr);
  const std::string file = folder + "all.bqf";
  Choose({file});
  Trigger(act_FileSaveAll);
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto writtenAt = std::filesystem::last_write_time(file);
  Spin(10);
  EXPECT_FALSE(form.ActionSet->Action(act_FileSaveAll)->isEnabled());

  factory->SetModified();
  Exit(TQuestionAnswer::no);
  EXPECT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(std::filesystem::last_write_time(file), writtenAt);
  EXPECT_EQ(TFormFactories::Instance(), nullptr);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
