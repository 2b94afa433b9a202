/*
 * Checks whether a project's text and the numbered copies in a folder belong together.
 * CopiesNamedInText takes number and document kind from the text, CopiesOfNames takes number and
 * extensions from the file names, and NamesExactly compares the two maps in both directions.
 */
#include "project/ProjectCopies.h"

#include <algorithm>

#include "document/DocumentKind.h"
#include "document/unitFile.h"
#include "foundation/Files/xmltoken.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectNames.h"

namespace {

std::string CopyPath(const std::string& folder, const char* prefix, std::int32_t number, const std::string& extension) {
  return folder + "/" + prefix + std::to_string(number) + "." + extension;
}

}  // namespace

// A wave copy may have the extension bqw besides its own.
bool CopyOfKind(const std::string& extension, std::uint8_t kind) {
  const char* own = CopyExtension(kind);
  return (own != nullptr && extension == own) || (kind == DocumentKindWave && extension == "bqw");
}

bool CopiesNamedInText(const std::string& text, TNamedCopies& named) {
  TXMLInput input(text);
  std::string version;
  const TXMLToken tokens(input, version);
  if (tokens.GetTokenKind() == xmlTokenError) return false;
  const TXMLToken* root = tokens.next;
  // A file that holds nothing is a project without documents.
  if (root == nullptr || root->GetTokenKind() == xmlTokenEOF) return true;
  if (root->GetTokenKind() != xmlTokenBegin || root->GetName() != "Project") return false;
  std::uint8_t kind = DocumentKindNone;
  // A TempFile element gets the kind of the last document element begun before it, so the order of
  // the tokens matters. The loop stops before the last token, which keeps t->next readable.
  for (const TXMLToken* t = root; t != nullptr && t->next != nullptr; t = t->next) {
    if (t->GetTokenKind() != xmlTokenBegin) continue;
    const std::uint8_t element = DocumentKindOfElement(t->GetName());
    if (element != DocumentKindNone) kind = element;
    if (t->GetName() != "TempFile" || t->next->GetTokenKind() != xmlTokenAttr) continue;
    const std::string number = t->next->GetText();
    // Nine digits at most, so the largest number, 999999999, fits an int32 and stol cannot
    // overflow. Leading zeros fall away: 007 and 7 are one entry, and the later kind wins.
    if (!number.empty() && number.size() <= 9 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      named[static_cast<std::int32_t>(std::stol(number))] = kind;
  }
  return true;
}

TFolderCopies CopiesInFolder(const std::vector<TFolderEntry>& entries, const char* prefix) {
  std::vector<std::string> names;
  for (const TFolderEntry& entry : entries)
    if (entry.IsFile()) names.push_back(entry.name);
  return CopiesOfNames(names, prefix);
}

TFolderCopies CopiesOfNames(const std::vector<std::string>& names, const char* prefix) {
  TFolderCopies copies;
  for (const std::string& name : names) {
    const std::int32_t number = CopyNumber(name, prefix);
    // A negative number marks a name that is no copy with this prefix. Files that share a number
    // gather their extensions under it.
    if (number >= 0) copies[number].insert(name.substr(name.rfind('.') + 1));
  }
  return copies;
}

// Stops at the first mismatch and writes why only then. Each named number needs a copy and a kind
// with an extension, and all extensions found under it must suit that kind.
bool NamesExactly(const TNamedCopies& named, const TFolderCopies& copies, const std::string& folder,
                  const char* prefix, std::string& why) {
  for (const auto& [number, kind] : named) {
    const auto there = copies.find(number);
    const char* extension = CopyExtension(kind);
    if (there == copies.end() || extension == nullptr) {
      why = "the " + DocumentKindWord(kind) + " copy \"" +
            CopyPath(folder, prefix, number, extension != nullptr ? extension : "") + "\" that it names is missing";
      return false;
    }
    for (const std::string& found : there->second) {
      if (!CopyOfKind(found, kind)) {
        why = "it names no copy \"" + CopyPath(folder, prefix, number, found) + "\"";
        return false;
      }
    }
  }
  for (const auto& [number, extensions] : copies) {
    if (named.count(number) == 0) {
      // CopiesOfNames makes an entry only together with an extension, so begin() has something to
      // point at.
      why = "it names no copy \"" + CopyPath(folder, prefix, number, *extensions.begin()) + "\"";
      return false;
    }
  }
  return true;
}
