// The Edit-name dialog and the factories window in the real main window: a
// rename in the factory's properties dialog reaches the shown dialog at once,
// and the dialog names the factory the factories window shows.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include "app/DEditName.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "app/ModelessDials.h"
#include "factory/ui/DSntSountoryProps.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "platform/modaldialog.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"

namespace {

// The real main window with its Edit-name dialog shown.
class FactoryEditName : public ::testing::Test {
 protected:
  void SetUp() override {
    MainForm = &form;
    form.resize(1100, 700);
    form.show();
    TModelessDialogs& dialogs = form.ActionSet->Dialogs();
    dialogs.ShowDialog(dlgEditName, true);
    editName = dialogs.EditName();
    ASSERT_NE(editName, nullptr);
  }

  BoxRecorder boxes;
  QuestionRecorder questions{TQuestionAnswer::no};
  TMainForm form{nullptr, ProgramBinFolder()};
  TDlgEditName* editName = nullptr;
};

TEST_F(FactoryEditName, ARenameInThePropertiesDialogReachesTheEditNameDialog) {
  form.FactoriesWindowStateForProject();
  TFormFactories& window = *TFormFactories::Instance();
  auto* factory = new TUnitSountory("Before", "");
  window.AddFactory(factory);
  window.ShowFactory(factory);
  editName->SetText("Before");

  TFactoryObjectPopup* popup = nullptr;
  for (QObject* child : window.children()) {
    if (auto* p = dynamic_cast<TFactoryObjectPopup*>(child)) popup = p;
  }
  ASSERT_NE(popup, nullptr);
  // A right click on the frame, then Properties with a new name.
  TViewSountory* view = window.View();
  window.ContentMouseDown(Qt::RightButton, 300 - view->HorzPosition(), 220 - view->VertPosition(),
                          view->HorzPosition(), view->VertPosition());
  QApplication::processEvents();
  popup->Menu()->close();
  ASSERT_EQ(popup->Fitted().HitKind, sntSountoryObjectSountory);
  TModalDialogHook previous = SetModalDialogHook([](QDialog* dialog) {
    auto* props = dynamic_cast<TDlgSntSountoryProps*>(dialog);
    ASSERT_NE(props, nullptr);
    props->editName->setText("After");
    props->OKBtn->click();
  });
  popup->Execute(pmuProperties);
  SetModalDialogHook(previous);
  EXPECT_EQ(factory->GetName(), "After");
  EXPECT_EQ(editName->editName->text().toStdString(), "After");
  EXPECT_TRUE(boxes.boxes.empty());
}

// The Edit-name dialog follows the factories window: a factory shown there is
// the one it names and renames; activating the window ends text editing.
TEST_F(FactoryEditName, TheEditNameDialogFollowsTheFactoriesWindow) {
  // Two new Custom Factories, each shown in the factories window.
  const TFactoryCreator previous = SetFactoryCreator([](TFactoryCreateChoice&) { return true; });
  form.FileNewFactoryExecute();
  EXPECT_EQ(editName->editName->text().toStdString(), "Factory 1");
  form.FileNewFactoryExecute();
  EXPECT_EQ(editName->editName->text().toStdString(), "Factory 2");
  SetFactoryCreator(previous);
  TFormFactories& window = *TFormFactories::Instance();
  ASSERT_EQ(window.GetFactories().size(), 2u);
  TUnitSountory* first = window.GetFactories()[0];
  // A click on the first tab.
  window.Tabs()->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_EQ(editName->editName->text().toStdString(), "Factory 1");
  editName->editName->setText("Renamed");
  editName->btnOk->click();
  EXPECT_EQ(first->GetName(), "Renamed");
  EXPECT_EQ(window.GetFactories()[1]->GetName(), "Factory 2");

  // From the dialog's text to the factories window: no text is edited there.
  ASSERT_TRUE(Activate(editName));
  EXPECT_TRUE(form.IsTextEditing());
  ASSERT_TRUE(Activate(&window));
  EXPECT_FALSE(form.IsTextEditing());
  EXPECT_TRUE(boxes.boxes.empty());
}

// The dialog names the document of the window the user is in: back from the
// factories window in the table still active, the table; after Duplicate in
// the factories window, the copy. OK renames that one and no other.
TEST_F(FactoryEditName, TheDialogNamesTheDocumentOfTheWindowTheUserIsIn) {
  const TFactoryCreator previous = SetFactoryCreator([](TFactoryCreateChoice&) { return true; });
  form.FileNewTabExecute();
  Spin(10);
  TFileUnit* table = form.ActionSet->GetActiveUnitTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(editName->editName->text().toStdString(), "Table 1");
  form.FileNewFactoryExecute();
  SetFactoryCreator(previous);
  TFormFactories& window = *TFormFactories::Instance();
  TUnitSountory* factory = window.GetFactories().front();
  // The factories window comes to the front and becomes the active window
  // (on a loaded machine the window system can take a while).
  ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &window; }));
  EXPECT_EQ(editName->editName->text().toStdString(), "Factory 1");

  // Back in the main window, where Table 1 is still the active window.
  ASSERT_TRUE(Activate(&form));
  Spin(10);
  EXPECT_EQ(editName->editName->text().toStdString(), "Table 1");
  editName->editName->setText("Prices");
  editName->btnOk->click();
  EXPECT_EQ(table->GetName(), "Prices");
  EXPECT_EQ(factory->GetName(), "Factory 1");

  // In the factories window again, its Duplicate shows the copy.
  ASSERT_TRUE(Activate(&window));
  Spin(10);
  EXPECT_EQ(editName->editName->text().toStdString(), "Factory 1");
  window.FileDuplicateFactExecute();
  ASSERT_EQ(window.GetFactories().size(), 2u);
  TUnitSountory* copy = window.GetFactories()[1];
  EXPECT_EQ(editName->editName->text().toStdString(), copy->GetName());
  editName->editName->setText("Second");
  editName->btnOk->click();
  EXPECT_EQ(copy->GetName(), "Second");
  EXPECT_EQ(factory->GetName(), "Factory 1");
  EXPECT_EQ(table->GetName(), "Prices");
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
