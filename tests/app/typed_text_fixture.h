// The real main window for the tests of what is typed into its windows: the
// windows brought in front as a click brings them, the factories window with
// a factory that runs without asking anything, and the music windows shown
// beside the active music window. Each test's projects are let go after it.
#pragma once

#include <QApplication>

#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "music/ui/DMusStaves.h"
#include "music/ui/DMusTree.h"
#include "project/ProjectManager.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/factory/factory_fixture.h"

class TypedTextWindowsTest : public WaveDocumentsTest {
 protected:
  ~TypedTextWindowsTest() override {
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }
  // The window in front with the keys, as the user brings it there, once the
  // idle update of the actions has run.
  static void ToFront(QWidget* window) {
    window->show();
    EXPECT_TRUE(Activate(window)) << window->windowTitle().toStdString();
    Spin(20);
  }
  void MainToFront() { ToFront(&form); }
  TMDIChildBrumaphon* Active() { return form.ActionSet->GetActiveChild(); }
  TFormFactories* Factories() {
    form.FactoriesWindowStateForProject();
    return TFormFactories::Instance();
  }
  // A factory of the factories window that runs without asking anything.
  TUnitSountory* AddSumFactory() {
    auto* factory = new TUnitSountory("Sum", "");
    TSountoryNodeBuiltin* plus = Node(*factory, "Plus", {40, 40, 160, 120}, builtinPlus);
    NIn(plus, "Operand 1")->SetValue(TSountoryValue(2.0, GHDFactor));
    NIn(plus, "Operand 2")->SetValue(TSountoryValue(3.0, GHDFactor));
    Out(*factory, "Result")->Connect(NOut(plus, "Expression"));
    Factories()->AddFactory(factory);
    return factory;
  }
  TDlgMusTree* Parts() {
    TModelessDialogs& dialogs = form.ActionSet->Dialogs();
    dialogs.ShowDialog(dlgMusTree, true);
    return dynamic_cast<TDlgMusTree*>(dialogs.Parts());
  }
  TDlgMusic* Staves() {
    TModelessDialogs& dialogs = form.ActionSet->Dialogs();
    dialogs.ShowDialog(dlgMusStave, true);
    return dynamic_cast<TDlgMusic*>(dialogs.Staves());
  }
};
