#include "app/DocumentRegistry.h"

#include <QMdiSubWindow>

#include "app/Child.h"
#include "foundation/guialg.h"

std::string UniqueNameKindWord(int kind) {
  switch (kind) {
    case DocumentKindWave: return "Wave";
    case DocumentKindMusic: return "Music";
    case DocumentKindFactory: return "Factory";
    case DocumentKindPlayerSet: return "Players";
    case DocumentKindTable: return "Table";
    default: return std::string();
  }
}

TDocumentRegistry::TDocumentRegistry(QMdiArea* mdiArea, TMDIChildBrumaphon* const* closing)
    : area(mdiArea), closingChild(closing) {}

std::vector<TMDIChildBrumaphon*> TDocumentRegistry::Children() const {
  std::vector<TMDIChildBrumaphon*> children;
  const TMDIChildBrumaphon* closing = closingChild != nullptr ? *closingChild : nullptr;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget());
    if (child != nullptr && child != closing) children.push_back(child);
  }
  return children;
}

TFileUnit* TDocumentRegistry::FindDocumentByName(const std::string& name) const {
  const std::vector<TMDIChildBrumaphon*> children = Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TFileUnit* document = (*it)->Document;
    if (document != nullptr && document->Name == name) return document;
  }
  return FindFactory ? FindFactory(name) : nullptr;
}

TFileUnit* TDocumentRegistry::FindOfKind(const std::string& name, int kind) const {
  TFileUnit* document = FindDocumentByName(name);
  return document != nullptr && document->DocumentKind == kind ? document : nullptr;
}

TFileUnit* TDocumentRegistry::FindWaveDocument(const std::string& name) const {
  return FindOfKind(name, DocumentKindWave);
}
TFileUnit* TDocumentRegistry::FindMusicDocument(const std::string& name) const {
  return FindOfKind(name, DocumentKindMusic);
}
TFileUnit* TDocumentRegistry::FindFactoryDocument(const std::string& name) const {
  return FindOfKind(name, DocumentKindFactory);
}
TFileUnit* TDocumentRegistry::FindPlayersDocument(const std::string& name) const {
  return FindOfKind(name, DocumentKindPlayerSet);
}
TFileUnit* TDocumentRegistry::FindTableDocument(const std::string& name) const {
  return FindOfKind(name, DocumentKindTable);
}

std::string TDocumentRegistry::MakeUniqueDocumentName(const std::string& kindWord, const std::string& suffix) const {
  for (long n = 1;; ++n) {
    std::string candidate = kindWord + " " + std::to_string(n);
    if (!suffix.empty()) candidate += " " + suffix;
    if (FindDocumentByName(candidate) == nullptr) return candidate;
  }
}

std::string TDocumentRegistry::MakeUniqueDocumentNameFrom(const std::string& name) const {
  if (FindDocumentByName(name) == nullptr) return name;
  return MakeUniqueDocumentName(name, std::string());
}

std::string TDocumentRegistry::MakeNameUniqueByUnderscore(const std::string& name, bool& changed) const {
  changed = false;
  std::string result = name;
  while (FindDocumentByName(result) != nullptr) {
    result += "_";
    changed = true;
  }
  return result;
}

void TDocumentRegistry::MakeNameOfReadDocumentUnique(TFileUnit& document) const {
  bool changed = false;
  const std::string name = MakeNameUniqueByUnderscore(document.GetName(), changed);
  if (changed) document.SetName(name);
}

bool TDocumentRegistry::CheckDocumentNameFree(const std::string& name, const TFileUnit* document) const {
  if (name.empty()) return true;
  const TFileUnit* found = FindDocumentByName(name);
  if (found != nullptr && found != document) {
    TGuiAlg().WindowNameExists(name);
    return false;
  }
  return true;
}

int TDocumentRegistry::FillWaveList(const TAddItem& add, int filter) const {
  const TFileUnit* active = ActiveWaveDocument ? ActiveWaveDocument() : nullptr;
  const std::vector<TMDIChildBrumaphon*> children = Children();
  int added = 0;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->GetDocumentKind() != DocumentKindWave) continue;
    TFileUnit* document = (*it)->Document;
    if (document->Name.empty()) continue;
    bool take = filter == 0;
    if (filter >= 1 && filter <= 3 && document != active) {
      auto* sound = dynamic_cast<TSoundUnit*>(document);
      if (filter == 1) take = true;
      else if (sound != nullptr) take = sound->GetMonoStereo() == filter - 1;
    }
    if (take) {
      add(document->Name, document);
      ++added;
    }
  }
  return added;
}

int TDocumentRegistry::FillOfKind(const TAddItem& add, int kind, const std::string& excluded) const {
  const std::vector<TMDIChildBrumaphon*> children = Children();
  int added = 0;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->GetDocumentKind() != kind) continue;
    const std::string& name = (*it)->Document->Name;
    if (name.empty() || name == excluded) continue;
    add(name, (*it)->Document);
    ++added;
  }
  return added;
}

int TDocumentRegistry::FillWithPlayersNames(const TAddItem& add) const {
  return FillOfKind(add, DocumentKindPlayerSet, std::string());
}

int TDocumentRegistry::FillWithTableNamesExcept(const TAddItem& add, const std::string& excluded) const {
  return FillOfKind(add, DocumentKindTable, excluded);
}
