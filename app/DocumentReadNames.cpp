// The names documents read from their files take: the one rule every road
// that reads a document names it by (see NameReadDocument). Names a user
// gave stay: a document's own name never counts against it, a name a file
// stores is kept where no other document bears it, and only a real clash
// gives another name, one that no document of the same project's read
// stores.
#include "app/DocumentRegistry.h"

#include "document/unitFile.h"

namespace {

// Names the document name as read: no edit, no change mark; given tells
// whether the program gave it (for the clash of the name a file stores, when
// givenFor is not empty).
void TakeName(TFileUnit& document, const std::string& name, bool given, const std::string& givenFor) {
  if (document.Name != name) document.TFileUnit::SetName(name);
  document.NameGivenAtOpen = given ? 1 : 0;
  document.NameGivenFor = given ? givenFor : std::string();
}

// Whether name is stored with one "_" or more appended.
bool UnderscoresAfter(const std::string& name, const std::string& stored) {
  return name.size() > stored.size() && name.compare(0, stored.size(), stored) == 0 &&
         name.find_first_not_of('_', stored.size()) == std::string::npos;
}

}  // namespace

bool TDocumentRegistry::GivesUpName(const TFileUnit& holder) const {
  return ReadingProject && holder.NameGivenAtOpen != 0;
}

std::string TDocumentRegistry::FreeNameFor(const std::string& stored, const TFileUnit* own, const TFileUnit* aside,
                                           const TFileUnit* asideToo) const {
  bool changed = false;
  const std::string free = MakeNameUniqueByUnderscore(stored, changed);
  // Every name with fewer "_" than the one free for all is borne: own's is
  // its own where no other bears it.
  if (own != nullptr && UnderscoresAfter(own->Name, stored) && own->Name.size() < free.size() &&
      FindOtherByName(own->Name, aside, asideToo) == nullptr)
    return own->Name;
  return free;
}

void TDocumentRegistry::GiveUpName(TFileUnit& holder) {
  const std::string givenFor = holder.NameGivenFor;
  if (givenFor.empty()) {
    TakeName(holder, MakeUniqueDocumentName(UniqueNameKindWord(holder.DocumentKind), std::string()), true, givenFor);
    return;
  }
  // The holder's own name is borne (by itself) while the free one is sought.
  const std::string name = FreeNameFor(givenFor, nullptr, nullptr, nullptr);
  // Its file's name may be free by now: then it is its own for good.
  TakeName(holder, name, name != givenFor, givenFor);
}

bool TDocumentRegistry::NameReadDocument(TFileUnit& document, const std::string& stored, const TFileUnit* replaced) {
  // The name the document has as its own: the one of the document whose
  // place it takes, or its own where it is open already.
  const TFileUnit* own = replaced != nullptr ? replaced : Bears(document) ? &document : nullptr;
  const auto takeOwn = [&] {
    if (own != nullptr && own != &document) TakeName(document, own->Name, own->NameGivenAtOpen != 0, own->NameGivenFor);
  };
  if (!StoredNameIsUsable(stored)) {
    takeOwn();
    return false;
  }
  const auto other = [&](const std::string& name) { return FindOtherByName(name, &document, replaced); };
  TFileUnit* holder = other(stored);
  for (; holder != nullptr && GivesUpName(*holder); holder = other(stored)) GiveUpName(*holder);
  if (holder == nullptr) {
    TakeName(document, stored, false, std::string());
    return false;
  }
  if (own != nullptr && own->NameGivenAtOpen == 0 && other(own->Name) == nullptr) {
    takeOwn();
    return true;
  }
  TakeName(document, FreeNameFor(stored, own, &document, replaced), true, stored);
  return true;
}
