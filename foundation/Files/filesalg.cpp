/*
 * Cuts slash-separated names into folder, file, name and extension, and decides whether a text can
 * serve as a file or directory name. The cutting functions work on the text alone; only FileExists
 * asks the file system. CheckFileName walks a name part by part and hands each one to CheckPart,
 * whose non-empty message ends the walk and becomes the caller's error. The only data shared here
 * are constant tables, so the functions can be called in any order.
 */
#include "foundation/Files/filesalg.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <string_view>

#include "foundation/quoted.h"

namespace {

constexpr char Separator = '/';
constexpr std::string_view ForbiddenCharacters = "/\\*?%:|\"<>";

constexpr std::array<std::string_view, 23> ReservedDeviceNames = {
    "CON",  "PRN",  "AUX",  "CLOCK$", "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2",   "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

constexpr std::array<std::string_view, 14> ReservedRootNames = {
    "$Mft",    "$MftMirr", "$LogFile", "$Volume", "$AttrDef", "$Bitmap", "$Boot",
    "$BadClus", "$Secure", "$Upcase",  "$Extend", "$Quota",   "$ObjId",  "$Reparse"};

// Checks one part of a name; returns the message of its first failure, or empty.
std::string CheckPart(std::string_view part, const std::string& kindWord, bool inRoot) {
  // Must come before the tests below, since back() on an empty view is undefined.
  if (part.empty()) return kindWord + " cannot be empty.";

  // Searching from the end means that "a?b*c" is reported for its "*".
  std::size_t lastForbidden = part.find_last_of(ForbiddenCharacters);
  if (lastForbidden != std::string_view::npos)
    return kindWord + " " + Quoted(part) + " containes character " + Quoted(part.substr(lastForbidden, 1)) +
           " which cannot be used.";

  if (part.back() == ' ') return kindWord + " " + Quoted(part) + " cannot ends with a space.";
  // This also refuses the parts "." and "..", so a checked name cannot step to a parent folder.
  if (part.back() == '.') return kindWord + " " + Quoted(part) + " cannot ends with a point.";

  // Cut at the first point, so "NUL.tar.gz" is tested as "NUL"; without a point find gives npos
  // and the whole part is taken.
  std::string_view base = part.substr(0, part.find('.'));
  for (std::string_view reserved : ReservedDeviceNames)
    if (base == reserved)
      return kindWord + " " + Quoted(part) + " cannot have a reserved word" + Quoted(reserved) + " before the point.";
  if (inRoot)
    for (std::string_view reserved : ReservedRootNames)
      if (base == reserved)
        return kindWord + " " + Quoted(part) + " cannot have a reserved word " + Quoted(reserved) +
               " before the point, in the root directory.";
  return {};
}

}  // namespace

bool PathOfPathFile(const std::string& pathFile, std::string& path, std::string& file, std::string& error) {
  std::size_t last = pathFile.rfind(Separator);
  if (last == std::string::npos) {
    error = "Function PathOfPathFile: PathFile (" + Quoted(pathFile) + ") has no path\".";
    return false;
  }
  // path is written before file is cut from pathFile, so path must not be the same string as
  // pathFile. "a/b/" gives "a/b" and an empty file.
  path = pathFile.substr(0, last);
  file = pathFile.substr(last + 1);
  return true;
}

bool NameOfNameExtension(const std::string& fileName, std::string& name, std::string& extension,
                         std::string& /*error*/) {
  // "a.tar.gz" gives "a.tar" and "gz"; ".profile" gives an empty name and "profile".
  std::size_t point = fileName.rfind('.');
  if (point == std::string::npos) {
    name = fileName;
    extension.clear();
  } else {
    name = fileName.substr(0, point);
    extension = fileName.substr(point + 1);
  }
  return true;
}

std::string PathPart(const std::string& path) {
  std::size_t last = path.rfind(Separator);
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string FolderOfPath(const std::string& path) {
  std::string folder = PathPart(path);
  return folder.empty() ? std::string(".") : folder;
}

std::string FilePart(const std::string& path) {
  std::size_t last = path.rfind(Separator);
  return last == std::string::npos ? path : path.substr(last + 1);
}

bool CheckFileName(const std::string& name, TValueKind kind, TValueDomain& domain, std::string& error) {
  // Counts the bytes of the whole name, separators included. The message spells out the limit, so
  // change both together.
  if (name.size() > MaxFileNameLength) {
    error = "Filename " + Quoted(name) + " is too long, maximal length is 255 characters.";
    return false;
  }
  domain = VDAllValues;  // none yet
  bool absolute = false;

  // A leading separator makes the name absolute; its first part lies in the root directory.
  std::string_view rest = name;
  if (!rest.empty() && rest.front() == Separator) {
    // Otherwise the text before the leading separator would count as an empty first part. A lone
    // "/" still fails, as its remainder is empty.
    rest.remove_prefix(1);
    domain = VDAbsolute;
    absolute = true;
  }

  std::size_t partCount = 0;
  std::size_t start = 0;
  // Runs at least once, so an empty name is refused by CheckPart. In "a/" the second part starts
  // at the end of the text and is empty, so a trailing separator fails too.
  for (;;) {
    std::size_t end = rest.find(Separator, start);
    bool last = end == std::string_view::npos;
    std::string_view part = rest.substr(start, last ? std::string_view::npos : end - start);
    std::string kindWord = (last && kind == GHDFile) ? "File" : "Directory";
    // "/$Mft/x" is refused, while "$Mft/x" and "/a/$Mft" pass this test.
    bool inRoot = partCount == 0 && absolute;
    std::string message = CheckPart(part, kindWord, inRoot);
    if (!message.empty()) {
      error = message;
      return false;
    }
    ++partCount;
    if (last) break;
    start = end + 1;
  }

  if (!absolute) domain = partCount == 1 ? VDRelativeSingle : VDRelative;
  return true;
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  std::error_code error;
  // The overload with an error code returns false on a failed lookup instead of throwing.
  return std::filesystem::is_regular_file(std::filesystem::path(name), error);
}
