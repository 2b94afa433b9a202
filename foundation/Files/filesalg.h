// Helpers for path and file names held as 8-bit strings: splitting a path into
// folder and file, a file name into name and extension, and checking that a
// text is a usable file or directory name. The separator is "/".
#pragma once

#include <cstddef>
#include <string>

#include "foundation/Values/ValueUnits.h"

inline constexpr std::size_t MaxFileNameLength = 255;

// Splits at the last "/": path is the text before it, file the text after it.
// Without a "/" returns false, leaves path and file alone and sets error.
bool PathOfPathFile(const std::string& pathFile, std::string& path, std::string& file, std::string& error);

// Splits at the last point anywhere in the text; without a point name is the
// whole text and extension is empty. Always true; error is not touched.
bool NameOfNameExtension(const std::string& fileName, std::string& name, std::string& extension,
                         std::string& error);

// The text before the last "/", or empty when there is none.
std::string PathPart(const std::string& path);
// The folder a path names its file in: its PathPart, or "." when it has none.
std::string FolderOfPath(const std::string& path);
// The text after the last "/", or the whole text when there is none.
std::string FilePart(const std::string& path);

// Checks a file (GHDFile) or directory (GHDDirectory) name. On success domain
// is VDAbsolute (a leading "/"), VDRelativeSingle (one part) or VDRelative; on
// failure error holds the reason for the user and domain may be partly set.
bool CheckFileName(const std::string& name, TValueKind kind, TValueDomain& domain, std::string& error);

// Is there a regular file of that name (symbolic links followed)? False for
// folders, pipes, devices and whatever cannot be looked at. The name is used
// as it is: nothing in it is expanded.
bool FileExists(const std::string& name);

// Debug-log entry points; they do nothing and write no file.
inline void DebugLogStart(const std::string& /*folder*/) {}
inline void DebugLog(const char* /*text*/) {}
inline void DebugLog(const char* /*text*/, int /*channel*/) {}
inline void DebugLog(const std::string& /*text*/, int /*channel*/) {}
inline void DebugLogEnd() {}
