// The main window's action set learns the states of the services the main
// window owns: the job engine and the project manager;
// and the main window's commands are connected to their actions.
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/ui/FormSountories.h"
#include "jobs/RuntimeState.h"
#include "project/ProjectManager.h"
#include "widgets/OpenEdit.h"

void TMainForm::ConnectActionSet() {
  TActionSetHooks& hooks = ActionSet->Hooks;
  hooks.EngineState = [] { return static_cast<std::uint8_t>(RuntimeEngine().GetState()); };
  hooks.ProjectOpen = [] { return ProjectManager != nullptr && ProjectManager->IsProjectOpen(); };
  hooks.ProjectHasMainRun = [] { return ProjectManager != nullptr && ProjectManager->HasMainRunOpen(); };
  // Save All counts the factories of a visible factories window.
  hooks.FactoriesNeedSave = [] {
    const TFormFactories* window = TFormFactories::Instance();
    return window != nullptr && window->isVisible() && window->AnyFactoryNeedsSaving();
  };
  // Stop Run asks the running job to stop, whatever text is being typed.
  connect(ActionSet->Action(act_actStopRun), &QAction::triggered, this,
          [] { RuntimeEngine().StopRun("Stopped by User."); });
}

void TMainForm::ConnectCommands(std::initializer_list<std::pair<TActionId, void (TMainForm::*)()>> commands) {
  for (auto [action, handler] : commands) {
    ConnectCommand(ActionSet->Action(action), this, [this, handler = handler] { (this->*handler)(); });
  }
}
