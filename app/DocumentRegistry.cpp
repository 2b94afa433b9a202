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
  if (Factories) {
    for (TFileUnit* factory : Factories())
      if (factory->Name == name) return factory;
  }
  return nullptr;
}

std::vector<const std::string*> TDocumentRegistry::OpenNames() const {
  std::vector<const std::string*> names;
  for (TMDIChildBrumaphon* child : Children())
    if (child->Document != nullptr) names.push_back(&child->Document->Name);
  if (Factories) {
    for (TFileUnit* factory : Factories()) names.push_back(&factory->Name);
  }
  return names;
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

namespace {

// The smallest number from `from` on that is not marked; marks beyond the
// number of names cannot matter (there are not enough names to take them all).
long FirstFree(const std::vector<bool>& taken, long from) {
  long n = from;
  while (n < static_cast<long>(taken.size()) && taken[static_cast<std::size_t>(n)]) ++n;
  return n;
}

// The number n when text is exactly std::to_string(n) with 0 < n <= most; else -1.
long WrittenNumber(const std::string& text, std::size_t begin, std::size_t end, long most) {
  if (begin >= end || text[begin] == '0' || end - begin > 10) return -1;
  long n = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  return n <= most ? n : -1;
}

}  // namespace

// The candidates "<kind word> <n>[ <suffix>]" of every n are matched against
// the open names in one pass, so that many documents of one kind do not cost
// a search of every window per candidate.
std::string TDocumentRegistry::MakeUniqueDocumentName(const std::string& kindWord, const std::string& suffix) const {
  const std::string head = kindWord + " ";
  const std::string tail = suffix.empty() ? std::string() : " " + suffix;
  const std::vector<const std::string*> names = OpenNames();
  const long most = static_cast<long>(names.size());
  std::vector<bool> taken(names.size() + 2, false);
  for (const std::string* name : names) {
    if (name->size() <= head.size() + tail.size() || name->compare(0, head.size(), head) != 0 ||
        name->compare(name->size() - tail.size(), tail.size(), tail) != 0)
      continue;
    const long n = WrittenNumber(*name, head.size(), name->size() - tail.size(), most);
    if (n > 0) taken[static_cast<std::size_t>(n)] = true;
  }
  return head + std::to_string(FirstFree(taken, 1)) + tail;
}

std::string TDocumentRegistry::MakeUniqueDocumentNameFrom(const std::string& name) const {
  if (FindDocumentByName(name) == nullptr) return name;
  return MakeUniqueDocumentName(name, std::string());
}

// Which counts k of underscores behind the name are taken: one pass over the
// open names, then the first k that is free.
std::string TDocumentRegistry::MakeNameUniqueByUnderscore(const std::string& name, bool& changed) const {
  const std::vector<const std::string*> names = OpenNames();
  std::vector<bool> taken(names.size() + 1, false);
  for (const std::string* other : names) {
    if (other->size() < name.size() || other->compare(0, name.size(), name) != 0) continue;
    if (other->find_first_not_of('_', name.size()) != std::string::npos) continue;
    const std::size_t k = other->size() - name.size();
    if (k < taken.size()) taken[k] = true;
  }
  const long k = FirstFree(taken, 0);
  changed = k > 0;
  return name + std::string(static_cast<std::size_t>(k), '_');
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
