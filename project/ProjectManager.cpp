/*
 * Holds the state of the open project: its write file, its main run and the copies' folder lock,
 * which changes of the write file can drop but not take.
 */
#include "project/ProjectManager.h"

#include "project/ProjectFileSystem.h"
#include "project/ProjectLock.h"

TProjectManager* ProjectManager = nullptr;

TProjectManager::TProjectManager(TPrefProject* prefs) : prefProject(prefs) {}

TProjectFileSystem& TProjectManager::Files() const { return files != nullptr ? *files : DiskFileSystem(); }

void TProjectManager::SetWriteFile(const std::string& fileName) {
  ProjectWriteFile = fileName;
  // The lock belongs to the file a link leads to, so the name is resolved before comparing.
  if (projectLock != nullptr && (fileName.empty() || !projectLock->IsHeldFor(Files().LinkTarget(fileName))))
    projectLock.reset();
}

void TProjectManager::KeepLockOfWriteFile(const std::shared_ptr<TProjectLock>& taken) {
  if (taken != nullptr && !ProjectWriteFile.empty() && taken->IsHeldFor(Files().LinkTarget(ProjectWriteFile)))
    projectLock = taken;
}

void TProjectManager::ClearMainRun() {
  HasMainRun = 0;
  MainRunKind = 0;
  StartFactoryName.clear();
}

void TProjectManager::SetMainRun(const std::string& factoryName, std::uint8_t kind) {
  HasMainRun = 1;
  // A kind above 2 becomes ProjectRunNoAction.
  MainRunKind = kind <= ProjectRunIterateAndAction ? kind : ProjectRunNoAction;
  StartFactoryName = factoryName;
}
