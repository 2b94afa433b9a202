// What the recovery of a project says in its boxes: what it found, and how
// the user can go on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/ProjectFileSystem.h"
#include "project/RecoveryStock.h"

namespace recovery {

// A path as a box names it: without "." and ".." steps in it.
std::string Normal(const std::string& path);

// That what stands at path cannot be used, being no regular file, and how to go on.
std::string NotAFileText(const std::string& path, const TFolderEntry& entry);

// How a file differs from what a record says was written: " (it holds 10121
// bytes, the record gives 11083)".
std::string Difference(std::uint64_t size, std::uint64_t recordedSize);

// The paths in quotes, joined: "a", "b" and "c".
std::string Quoted(const std::vector<std::string>& paths);

// The way on where a save's copies or records are missing: each put back as
// that save wrote it. lead begins the sentence.
std::string PutBackText(const std::vector<std::string>& putBack, const std::string& lead = " To go on, put back ");

// That a committed save cannot be finished, and how to go on where that is known.
std::string CannotFinishText(const std::string& folder, const std::string& recorded, const std::string& because,
                             const std::string& wayOn);

// What a save that did not finish left, as a box names it: its first copies
// (in the order of their numbers) and its text.
std::string LeftText(const std::vector<std::string>& newCopies, const std::string& folder, const std::string& text);

// That the copies' folder is missing while the text of a save names copies in it.
std::string FolderMissingText(const TStock& stock);

}  // namespace recovery
