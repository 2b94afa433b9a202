// The names documents read from their files take. Names a user gave stay:
// a document whose file holds no name of its own holds the one the program
// gave it at its open only until, in the same project's read, a document
// whose file holds that name comes; that one takes it.
#include "app/DocumentRegistry.h"

#include "document/unitFile.h"

bool TDocumentRegistry::GivesUpName(const TFileUnit& holder) const {
  return ReadingProject && holder.NameGivenAtOpen != 0;
}

std::string TDocumentRegistry::TakeReadName(const std::string& name, const TFileUnit* reader, bool& changed) {
  std::string unique = MakeNameUniqueByUnderscore(name, changed);
  // Outside a project's read no name is given up: no search for its holder.
  if (!changed || !ReadingProject) return unique;
  for (TFileUnit* holder = FindDocumentByName(name); holder != nullptr && holder != reader && GivesUpName(*holder);
       holder = FindDocumentByName(name)) {
    holder->SetName(MakeUniqueDocumentName(UniqueNameKindWord(holder->DocumentKind), std::string()));
    // Still a name of the program's giving: it may be given up again.
    holder->NameGivenAtOpen = 1;
    unique = MakeNameUniqueByUnderscore(name, changed);
  }
  return unique;
}

void TDocumentRegistry::NameReadDocument(TFileUnit& document) {
  if (document.NameGivenAtOpen != 0) return;
  bool changed = false;
  const std::string name = TakeReadName(document.GetName(), &document, changed);
  if (changed) document.SetName(name);
}
