#include "project/ProjectManager.h"

#include "app/model/Pref.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/Values/ValuesAlg.h"

TProjectManager* ProjectManager = nullptr;

namespace {
TXMLStringElement* IntegerElement(const char* name, int value) {
  return new TXMLStringElement(name, unitValue(GHDInteger, static_cast<double>(value), EHNone).ToText());
}
}  // namespace

TProjectManager::TProjectManager(TPrefProject* prefs) : prefProject(prefs) {}

bool TProjectManager::SaveIfOpen() {
  if (!IsProjectOpen()) return true;
  return SaveProject ? SaveProject() : false;
}

bool TProjectManager::AutoSaveBeforeRun() {
  if (prefProject != nullptr && prefProject->AutoSaveProjectWhenRunFactories == 0) return true;
  return SaveIfOpen();
}

void TProjectManager::WriteWindowState(const TWindowPlacement& placement, TXMLComplexElement* element) {
  element->Add(IntegerElement("Left", placement.Left));
  element->Add(IntegerElement("Top", placement.Top));
  element->Add(IntegerElement("Width", placement.Width));
  element->Add(IntegerElement("Height", placement.Height));
  const char* show = placement.Show == TWindowPlacement::minimized   ? "Minimized"
                     : placement.Show == TWindowPlacement::maximized ? "Maximized"
                                                                     : "Normal";
  element->Add(new TXMLComplexElement(show));
}
