#include "project/ProjectManager.h"

#include "project/ProjectFileSystem.h"

TProjectManager* ProjectManager = nullptr;

TProjectManager::TProjectManager(TPrefProject* prefs) : prefProject(prefs) {}

TProjectFileSystem& TProjectManager::Files() const { return files != nullptr ? *files : DiskFileSystem(); }

void TProjectManager::ClearMainRun() {
  HasMainRun = 0;
  MainRunKind = 0;
  StartFactoryName.clear();
}

void TProjectManager::SetMainRun(const std::string& factoryName, std::uint8_t kind) {
  HasMainRun = 1;
  MainRunKind = kind <= ProjectRunIterateAndAction ? kind : ProjectRunNoAction;
  StartFactoryName = factoryName;
}
