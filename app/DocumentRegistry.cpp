/*
 * Answers questions about names from two sources: the index in openNames for the document windows
 * and the Factories callback for the factories. FindOtherByName asks the windows first, and the
 * finders by kind and CheckDocumentNameFree build on it. The name makers hand openNames a test for
 * factory names, so that a made name is free in both sources. The fillers walk the windows alone,
 * from the newest back. The closing window is read through closingChild at each call and left out
 * of the searches and lists.
 */
#include "app/DocumentRegistry.h"

#include <QMdiSubWindow>
#include <algorithm>

#include "app/Child.h"
#include "app/DocumentOpenNames.h"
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
    : area(mdiArea), closingChild(closing), openNames(std::make_unique<TDocumentOpenNames>(mdiArea)) {}

// Defined here because the header only declares TDocumentOpenNames, and unique_ptr needs the
// complete type to delete it.
TDocumentRegistry::~TDocumentRegistry() = default;

std::vector<TMDIChildBrumaphon*> TDocumentRegistry::Children() const {
  std::vector<TMDIChildBrumaphon*> children;
  const TMDIChildBrumaphon* closing = closingChild != nullptr ? *closingChild : nullptr;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget());
    // A sub-window with no widget, or with one of another class, gives null in the cast and is
    // left out.
    if (child != nullptr && child != closing) children.push_back(child);
  }
  return children;
}

TFileUnit* TDocumentRegistry::FindDocumentByName(const std::string& name) const {
  return FindOtherByName(name, nullptr, nullptr);
}

TFileUnit* TDocumentRegistry::FindOtherByName(const std::string& name, const TFileUnit* aside,
                                              const TFileUnit* asideToo) const {
  if (TFileUnit* document = openNames->Newest(name, Closing(), aside, asideToo)) return document;
  if (Factories) {
    // Reached only when no window bears the name. The documents aside are compared by address, so
    // another one with the same name is still found.
    for (TFileUnit* factory : Factories())
      if (factory->Name == name && factory != aside && factory != asideToo) return factory;
  }
  return nullptr;
}

bool TDocumentRegistry::Bears(const TFileUnit& document) const {
  if (openNames->Bears(document, Closing())) return true;
  if (!Factories) return false;
  const std::vector<TFileUnit*> factories = Factories();
  // A factory is matched by its address alone, whatever its name.
  return std::find(factories.begin(), factories.end(), &document) != factories.end();
}

bool TDocumentRegistry::FactoryHas(const std::vector<TFileUnit*>& factories, const std::string& name) const {
  return std::any_of(factories.begin(), factories.end(), [&name](const TFileUnit* f) { return f->Name == name; });
}

TFileUnit* TDocumentRegistry::FindOfKind(const std::string& name, int kind) const {
  TFileUnit* document = FindDocumentByName(name);
  // The kind is tested on the one document the name search returns, so a name found on a document
  // of another kind gives null.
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

// The candidates "<kind word> <n>[ <suffix>]" are looked up among the names
// kept, from the first n that may be free on.
std::string TDocumentRegistry::MakeUniqueDocumentName(const std::string& kindWord, const std::string& suffix) const {
  const std::string head = kindWord + " ";
  const std::string tail = suffix.empty() ? std::string() : " " + suffix;
  const std::vector<TFileUnit*> factories = Factories ? Factories() : std::vector<TFileUnit*>();
  // With "Music 1" and "Music 2" taken, the kind word "Music" and no suffix give the head "Music
  // ", n = 3 and the name "Music 3". The factories are fetched once above, since the test may run
  // for many candidates.
  const long n = openNames->FirstFreeNumber(head, tail, Closing(),
                                            [&](const std::string& name) { return FactoryHas(factories, name); });
  return head + std::to_string(n) + tail;
}

std::string TDocumentRegistry::MakeUniqueDocumentNameFrom(const std::string& name) const {
  if (FindDocumentByName(name) == nullptr) return name;
  // The whole name serves as the kind word: a taken "Bass" becomes "Bass 1", and a taken "Bass 1"
  // becomes "Bass 1 1", if those are free.
  return MakeUniqueDocumentName(name, std::string());
}

std::string TDocumentRegistry::MakeNameUniqueByUnderscore(const std::string& name, bool& changed) const {
  const std::vector<TFileUnit*> factories = Factories ? Factories() : std::vector<TFileUnit*>();
  const long k = openNames->FirstFreeUnderscores(
      name, Closing(), [&](const std::string& candidate) { return FactoryHas(factories, candidate); });
  // With "Lead" and "Lead_" taken, k is 2 and the result "Lead__"; with k = 0 the name comes back
  // as it was and changed is false.
  changed = k > 0;
  return name + std::string(static_cast<std::size_t>(k), '_');
}

bool TDocumentRegistry::CheckDocumentNameFree(const std::string& name, const TFileUnit* document) const {
  if (name.empty()) return true;
  const TFileUnit* found = FindDocumentByName(name);
  // Finding the document itself is no clash, so it may be given the name it already has.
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
    // Filters 1 to 3 leave out the active document; with none active, nothing is left out here. A
    // filter outside 0 to 3 takes no document.
    if (filter >= 1 && filter <= 3 && document != active) {
      // Filter 2 wants GetMonoStereo() to be 1 and filter 3 wants 2. A document that is no
      // TSoundUnit passes filter 1 but neither of these.
      auto* sound = dynamic_cast<TSoundUnit*>(document);
      if (filter == 1) take = true;
      else if (sound != nullptr) take = sound->GetMonoStereo() == filter - 1;
    }
    if (take) {
      // The object is a TFileUnit* turned into void*, so the receiver must cast it back to
      // TFileUnit* before going on to a derived class.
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
    // Nameless documents are skipped in any case, so an empty excluded name leaves out nothing
    // more.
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
