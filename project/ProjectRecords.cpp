#include "project/ProjectRecords.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "foundation/Files/ContentChecksum.h"
#include "foundation/Files/filesalg.h"
#include "project/ProjectFileSystem.h"
#include "project/ProjectNames.h"

namespace {

constexpr const char* ownerForm = "2";
constexpr const char* recordEnd = "End";
constexpr const char* textLineWord = "Text";
constexpr const char* checkLineWord = "Check";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Trimmed(const std::string& line) {
  std::size_t last = line.size();
  while (last > 0 && IsBlank(line[last - 1])) --last;
  return line.substr(0, last);
}

// The lines of a record as their bytes stand, each without the carriage
// return before its line feed, and without blank lines at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::size_t last = end;
    if (last > from && text[last - 1] == '\r') --last;
    lines.push_back(text.substr(from, last - from));
    from = end + 1;
  }
  while (!lines.empty() && Trimmed(lines.back()).empty()) lines.pop_back();
  return lines;
}

std::string Header(const char* name, const std::string& form) { return std::string(name) + " " + form; }

// The lines between header and end of a record of the form; older is set
// (and lines hold the whole text) when the text has no header of a form.
// False for a text with a header that does not end as a record ends.
bool Body(const std::string& text, const char* name, const std::vector<std::string>& forms,
          std::vector<std::string>& lines, std::string& form, bool& older) {
  lines = Lines(text);
  older = true;
  for (const std::string& candidate : forms)
    if (!lines.empty() && Trimmed(lines.front()) == Header(name, candidate)) {
      older = false;
      form = candidate;
    }
  if (older) return true;
  if (lines.size() < 2 || Trimmed(lines.back()) != recordEnd) return false;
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

// The words of a line between single spaces.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t from = 0;
  for (;;) {
    const std::size_t space = line.find(' ', from);
    words.push_back(line.substr(from, space == std::string::npos ? std::string::npos : space - from));
    if (space == std::string::npos) return words;
    from = space + 1;
  }
}

// "<size> <hex>" as words at and after at; false when they are not.
bool SizeAndChecksum(const std::vector<std::string>& words, std::size_t at, std::uint64_t& size,
                     std::uint64_t& checksum) {
  if (words.size() != at + 2 || !Digits(words[at]) || !Hex16(words[at + 1])) return false;
  size = std::stoull(words[at]);
  checksum = std::stoull(words[at + 1], nullptr, 16);
  return true;
}

// A name in a record of the current form: bytes a line would not keep as
// they are ("%", blanks, controls) as "%" and two hex digits.
std::string Escaped(const std::string& name) {
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '%' || byte <= ' ' || byte == 0x7f) {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      text += code;
    } else {
      text += c;
    }
  }
  return text;
}

bool Unescaped(const std::string& text, std::string& name) {
  name.clear();
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte <= ' ' || byte == 0x7f) return false;
    if (byte != '%') {
      name += text[i];
      continue;
    }
    if (i + 2 >= text.size() || digit(text[i + 1]) < 0 || digit(text[i + 2]) < 0) return false;
    name += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
    i += 2;
  }
  return true;
}

// A project file as a record names it: "../<name>" beside the folder, or
// (the first form) a whole path; never empty, never a folder.
bool ProjectLine(const std::string& line) {
  if (line.rfind("../", 0) == 0) return line.size() > 3 && line.find('/', 3) == std::string::npos;
  return line.size() > 1 && line.front() == '/' && line.back() != '/';
}

}  // namespace

std::string OwnerRecordText(const std::string& projectFile) {
  return Header(ownerRecordName, ownerForm) + "\n" + RecordLineOf(projectFile) + "\n" + recordEnd + "\n";
}

bool ReadOwnerRecord(const std::string& text, const std::string& folder, std::string& projectFile, bool& older) {
  std::vector<std::string> lines;
  std::string form;
  // Owner records were always one line relative to the folder ("../<name>").
  if (!Body(text, ownerRecordName, {ownerForm}, lines, form, older) || lines.size() != 1 ||
      lines[0].rfind("../", 0) != 0 || lines[0].size() <= 3 || lines[0].back() == '/')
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
  const int written = form >= 3 ? form : currentForm;
  std::string text = Header(commitRecordName, std::to_string(written)) + "\n" + Escaped(projectLine) + "\n" +
                     Escaped(tempLine) + "\n" + textLineWord + " " + std::to_string(textSize) + " " +
                     ChecksumText(textChecksum) + "\n";
  for (const TRecordedCopy& copy : copies)
    text += Escaped(copy.name) + " " + std::to_string(copy.size) + " " + ChecksumText(copy.checksum) + "\n";
  return text + checkLineWord + " " + ChecksumText(ContentChecksumOf(text, SumsOfForm(written))) + "\n" + recordEnd + "\n";
}

bool TCommitRecord::Read(const std::string& text) {
  *this = TCommitRecord{};
  std::vector<std::string> lines;
  std::string header;
  bool older = false;
  if (!Body(text, commitRecordName, {"2", "3", "4", std::to_string(currentForm)}, lines, header, older)) return false;
  form = older ? 1 : std::stoi(header);
  if (form >= 3) {
    // Every line of this form is checked: its header and lines up to the check.
    std::string checked = Header(commitRecordName, header) + "\n";
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) checked += Trimmed(lines[i]) + "\n";
    const std::vector<std::string> check = Words(lines.empty() ? std::string() : Trimmed(lines.back()));
    if (check.size() != 2 || check[0] != checkLineWord || !Hex16(check[1]) ||
        std::stoull(check[1], nullptr, 16) != ContentChecksumOf(checked, Sums()))
      return false;
    lines.pop_back();
  }
  // The project file, the text of its save beside it, and at least one copy.
  const std::size_t first = older ? 2 : 3;
  if (lines.size() < first + 1) return false;
  if (form >= 3) {
    if (!Unescaped(Trimmed(lines[0]), projectLine) || !Unescaped(Trimmed(lines[1]), tempLine)) return false;
  } else {
    projectLine = lines[0];
    tempLine = lines[1];
  }
  if (!ProjectLine(projectLine) || tempLine != projectLine + ".saving") return false;
  if (!older) {
    const std::vector<std::string> words = Words(Trimmed(lines[2]));
    if (words.empty() || words[0] != textLineWord || !SizeAndChecksum(words, 1, textSize, textChecksum)) return false;
  }
  std::set<std::string> names;
  for (std::size_t i = first; i < lines.size(); ++i) {
    TRecordedCopy copy;
    const std::vector<std::string> words = Words(Trimmed(lines[i]));
    if (form == 1) {
      copy.name = Trimmed(lines[i]);
    } else if (form == 2) {
      if (words.size() != 2 || !Digits(words[1])) return false;
      copy.name = words[0];
      copy.size = std::stoull(words[1]);
    } else if (words.empty() || !Unescaped(words[0], copy.name) ||
               !SizeAndChecksum(words, 1, copy.size, copy.checksum)) {
      return false;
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
  return FlushFolder(disk, FolderOfPath(path), reason);
}
