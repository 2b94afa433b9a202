#include "project/ProjectManager.h"

TProjectManager* ProjectManager = nullptr;

TProjectManager::TProjectManager(TPrefProject* prefs) : prefProject(prefs) {}
