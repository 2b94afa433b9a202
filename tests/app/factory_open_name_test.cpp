// Factory files without a Name (every file of version 9.x) opened through
// the main window and reverted in the factories window: the factory is named
// as a new one would be, never left without a name.
#include <QTabBar>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "platform/filedialogs.h"
#include "tests/app/appsupport.h"
#include "tests/support/spin.h"

TEST(FactoryOpenName, FilesWithoutANameOpenAndRevertAsFactoryN) {
  BoxRecorder boxes;
  QuestionRecorder questions;
  TMainForm form{nullptr, ProgramBinFolder()};
  MainForm = &form;
  form.resize(1100, 700);
  form.show();
  const std::string folder = FreshFolder("brumaphon_factory_open_name");
  const std::string fixture = std::string(BRUMAPHON_TEST_DATA) + "/../../factory/data/v92.bqf";
  for (const char* name : {"first.bqf", "second.bqf"})
    std::filesystem::copy_file(fixture, folder + name, std::filesystem::copy_options::overwrite_existing);
  std::string chosen;
  auto previous = SetFileDialogHook([&](TFileDialogKind, const TFileDialogSpec&, std::vector<std::string>& files) {
    files = {chosen};
    return true;
  });

  chosen = folder + "first.bqf";
  form.ActionSet->Action(act_FileOpenFactory)->trigger();
  chosen = folder + "second.bqf";
  form.ActionSet->Action(act_FileOpenFactory)->trigger();
  TFormFactories* window = TFormFactories::Instance();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetFactories().size(), 2u);
  TUnitSountory* first = window->GetFactories()[0];
  EXPECT_EQ(first->GetName(), "Factory 1");
  EXPECT_EQ(window->GetFactories()[1]->GetName(), "Factory 2");
  EXPECT_EQ(window->FindFactory("Factory 1"), first);

  // Revert reads the file again; without a Name in it the factory keeps its own.
  window->ShowFactory(first);
  first->SetModified();
  window->FileRevertExecute();
  TUnitSountory* reverted = window->GetShownDesign();
  ASSERT_NE(reverted, nullptr);
  EXPECT_NE(reverted, first);
  EXPECT_EQ(reverted->GetName(), "Factory 1");
  EXPECT_EQ(window->FindFactory("Factory 1"), reverted);
  EXPECT_EQ(window->Tabs()->tabText(0).toStdString(), "Factory 1");
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;

  SetFileDialogHook(previous);
  window->ResetRuntime();
  std::filesystem::remove_all(folder);
  Spin(5);
  MainForm = nullptr;
}
