// The copies a project text names and the copies a copies' folder holds,
// and the test that a version of a project is whole: its text names exactly
// the copies that are there. A save, its recovery and the owner rule of a
// folder all ask it before they change a copy.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct TFolderEntry;

// Copy number -> document kind, as a project text names them (TempFile in a
// Wave, Music, PlayerSet, Table or Factory element).
using TNamedCopies = std::map<std::int32_t, std::uint8_t>;
// Copy number -> the extensions of the copies of that number in a folder.
using TFolderCopies = std::map<std::int32_t, std::set<std::string>>;

// The copies the text of a project file names; false when the text is no
// project text (it does not read as one whose root is "Project"). A text
// that holds nothing names nothing.
bool CopiesNamedInText(const std::string& text, TNamedCopies& named);

// Whether a copy with the extension belongs to a document of the kind (a
// wave's data or its shadow, the others' own extension).
bool CopyOfKind(const std::string& extension, std::uint8_t kind);

// The regular files among the entries named prefix + number + "." + extension.
TFolderCopies CopiesInFolder(const std::vector<TFolderEntry>& entries, const char* prefix);
// The copies of a save's commit record, by their names.
TFolderCopies CopiesOfNames(const std::vector<std::string>& names, const char* prefix);

// Whether named are exactly the copies: each number named is there with
// copies of its kind only (a wave's data, its shadow or both), and no other
// number is. Otherwise why tells the first copy that is missing or that
// nothing names, as a path in folder under prefix.
bool NamesExactly(const TNamedCopies& named, const TFolderCopies& copies, const std::string& folder,
                  const char* prefix, std::string& why);
