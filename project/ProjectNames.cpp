/*
 * Builds and parses the names that tie a project file to its copies, as pure string work that
 * never looks at the disk. Saving and reading both derive paths here, so a change in one
 * direction, such as kind to element, needs the same change in its inverse.
 */
#include "project/ProjectNames.h"

#include <cstring>

#include "document/DocumentKind.h"
#include "foundation/Files/filesalg.h"

bool ProjectTempFolder(const std::string& projectFile, std::string& folder, std::string& error) {
  std::string path;
  std::string file;
  if (!PathOfPathFile(projectFile, path, file, error)) return false;
  std::string base;
  std::string extension;
  NameOfNameExtension(file, base, extension, error);
  // "song.x" and "song.y" in one folder share "songTempSaveFiles", because the extension is
  // dropped.
  folder = path + "/" + base + "TempSaveFiles";
  return true;
}

const char* CopyExtension(std::uint8_t documentKind) {
  switch (documentKind) {
    case DocumentKindWave: return "wav";
    case DocumentKindMusic: return "bqm";
    case DocumentKindPlayerSet: return "bqy";
    case DocumentKindTable: return "bqt";
    case DocumentKindFactory: return "bqf";
    default: return nullptr;
  }
}

std::uint8_t DocumentKindOfElement(const std::string& name) {
  if (name == "Wave") return DocumentKindWave;
  if (name == "Music") return DocumentKindMusic;
  if (name == "PlayerSet") return DocumentKindPlayerSet;
  if (name == "Table") return DocumentKindTable;
  if (name == "Factory") return DocumentKindFactory;
  return DocumentKindNone;
}

const char* ElementOfDocumentKind(std::uint8_t kind) {
  switch (kind) {
    case DocumentKindWave: return "Wave";
    case DocumentKindMusic: return "Music";
    case DocumentKindPlayerSet: return "PlayerSet";
    case DocumentKindTable: return "Table";
    case DocumentKindFactory: return "Factory";
    default: return nullptr;
  }
}

std::string SavedName(const std::string& newName) {
  // The prefix is cut by length alone, so newName must already start with newCopyPrefix.
  return savedCopyPrefix + newName.substr(std::strlen(newCopyPrefix));
}

bool IsCopyName(const std::string& name, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  if (name.compare(0, length, prefix) != 0) return false;
  std::size_t at = length;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  // At least one digit and then a dot must follow: prefix + ".wav" and prefix + "7" both fail.
  if (at == length || at >= name.size() || name[at] != '.') return false;
  const std::string extension = name.substr(at + 1);
  // "bqw", a wave's shadow copy, counts here although CopyExtension never returns it.
  for (const char* known : {"wav", "bqm", "bqf", "bqy", "bqw", "bqt"})
    if (extension == known) return true;
  return false;
}

std::int32_t CopyNumber(const std::string& name, const char* prefix) {
  if (!IsCopyName(name, prefix)) return -1;
  const std::size_t from = std::strlen(prefix);
  const std::size_t digits = name.find('.', from) - from;
  // Nine digits reach at most 999999999, which fits 32 bits; a longer number gives -1 even though
  // IsCopyName accepts the name.
  return digits <= 9 ? static_cast<std::int32_t>(std::stol(name.substr(from, digits))) : -1;
}

std::string ProjectTempFile(const std::string& projectFile) { return projectFile + ".saving"; }

std::string RecordedPath(const std::string& folder, const std::string& line) {
  return !line.empty() && line.front() == '/' ? line : folder + "/" + line;
}

// RecordedPath turns this back into folder + "/../" + name.
std::string RecordLineOf(const std::string& projectFile) { return "../" + FilePart(projectFile); }
