#include "project/ProjectRecords.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "foundation/Files/filesalg.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectNames.h"

namespace {

constexpr const char* recordForm = "2";
constexpr const char* recordEnd = "End";
constexpr const char* textLineWord = "Text";

// The lines of a record: each without its trailing spaces, tabs and line
// ends, and without empty lines at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::size_t last = end;
    while (last > from && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r')) --last;
    lines.push_back(text.substr(from, last - from));
    from = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string Header(const char* name) { return std::string(name) + " " + recordForm; }

std::string RecordText(const char* name, const std::vector<std::string>& lines) {
  std::string text = Header(name) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + recordEnd + "\n";
}

// The lines between header and end of a record of the current form; older
// is set (and lines hold the whole text) when the text has no header. False
// for a text of the current form that does not end as a record ends.
bool Body(const std::string& text, const char* name, std::vector<std::string>& lines, bool& older) {
  lines = Lines(text);
  older = lines.empty() || lines.front() != Header(name);
  if (older) return true;
  if (lines.size() < 2 || lines.back() != recordEnd) return false;
  lines = std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
  return true;
}

bool Digits(const std::string& text) {
  return !text.empty() && text.size() <= 19 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Hex16(const std::string& text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A project file as a record names it: "../<name>" beside the folder, or
// (older records) a whole path; never empty, never a folder.
bool ProjectLine(const std::string& line) {
  if (line.rfind("../", 0) == 0) return line.size() > 3 && line.find('/', 3) == std::string::npos;
  return line.size() > 1 && line.front() == '/' && line.back() != '/';
}

}  // namespace

std::string OwnerRecordText(const std::string& projectFile) {
  return RecordText(ownerRecordName, {RecordLineOf(projectFile)});
}

bool ReadOwnerRecord(const std::string& text, const std::string& folder, std::string& projectFile, bool& older) {
  std::vector<std::string> lines;
  // Owner records were always one line relative to the folder ("../<name>").
  if (!Body(text, ownerRecordName, lines, older) || lines.size() != 1 || lines[0].rfind("../", 0) != 0 ||
      lines[0].size() <= 3 || lines[0].back() == '/')
    return false;
  projectFile = RecordedPath(folder, lines[0]);
  return true;
}

std::uint64_t TextFingerprint(const std::string& text) {
  // FNV-1a, 64 bits.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string TCommitRecord::Text() const {
  char fingerprint[17];
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx", static_cast<unsigned long long>(textFingerprint));
  std::vector<std::string> lines = {projectLine, tempLine,
                                    std::string(textLineWord) + " " + std::to_string(textSize) + " " + fingerprint};
  for (const TRecordedCopy& copy : copies) lines.push_back(copy.name + " " + std::to_string(copy.size));
  return RecordText(commitRecordName, lines);
}

bool TCommitRecord::Read(const std::string& text) {
  *this = TCommitRecord{};
  std::vector<std::string> lines;
  if (!Body(text, commitRecordName, lines, older)) return false;
  // The project file, the text of its save beside it, and at least one copy.
  const std::size_t first = older ? 2 : 3;
  if (lines.size() < first + 1 || !ProjectLine(lines[0]) || lines[1] != lines[0] + ".saving") return false;
  projectLine = lines[0];
  tempLine = lines[1];
  if (!older) {
    const std::string& line = lines[2];
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos || line.substr(0, a) != textLineWord || !Digits(line.substr(a + 1, b - a - 1)) ||
        !Hex16(line.substr(b + 1)))
      return false;
    textSize = std::stoull(line.substr(a + 1, b - a - 1));
    textFingerprint = std::stoull(line.substr(b + 1), nullptr, 16);
  }
  std::set<std::string> names;
  for (std::size_t i = first; i < lines.size(); ++i) {
    TRecordedCopy copy;
    copy.name = lines[i];
    if (!older) {
      const std::size_t space = lines[i].find(' ');
      if (space == std::string::npos || !Digits(lines[i].substr(space + 1))) return false;
      copy.name = lines[i].substr(0, space);
      copy.size = std::stoull(lines[i].substr(space + 1));
    }
    if (!IsCopyName(copy.name, newCopyPrefix) || !names.insert(copy.name).second) return false;
    copies.push_back(copy);
  }
  return true;
}

bool WriteRecordFile(TProjectFileSystem& disk, const std::string& path, const std::string& text,
                     std::string& reason) {
  const std::string draft = path + ".new";
  std::string why;
  if (!disk.WriteText(draft, text, why)) {
    reason = "Cannot write file \"" + draft + "\": " + why;
    disk.Remove(draft);
    return false;
  }
  if (!disk.Rename(draft, path)) {
    reason = "Cannot rename file \"" + draft + "\" to file \"" + path + "\".";
    disk.Remove(draft);
    return false;
  }
  disk.SyncFolder(FolderOfPath(path));
  return true;
}
