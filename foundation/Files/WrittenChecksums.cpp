/*
 * Keeps the checksums standing on each thread as a chain: the constructor puts the new object in
 * front, the destructor puts back the one before it, so they must end in reverse order.
 */
#include "foundation/Files/WrittenChecksums.h"

#include <utility>

namespace {
thread_local TWrittenChecksums* current = nullptr;
}  // namespace

TWrittenChecksums::TWrittenChecksums(std::string flushedFolder, int heldFolder)
    : outer(current), flushedFolder(std::move(flushedFolder)), heldFolder(heldFolder) {
  current = this;
}

TWrittenChecksums::~TWrittenChecksums() { current = outer; }

const TWrittenChecksums::TWritten* TWrittenChecksums::Find(const std::string& target) const {
  const auto found = files.find(target);
  return found != files.end() ? &found->second : nullptr;
}

TWrittenChecksums* TWrittenChecksums::Current() { return current; }
