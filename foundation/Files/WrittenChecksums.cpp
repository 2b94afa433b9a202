#include "foundation/Files/WrittenChecksums.h"

namespace {
thread_local TWrittenChecksums* current = nullptr;
}  // namespace

TWrittenChecksums::TWrittenChecksums() : outer(current) { current = this; }

TWrittenChecksums::~TWrittenChecksums() { current = outer; }

const TWrittenChecksums::TWritten* TWrittenChecksums::Find(const std::string& target) const {
  const auto found = files.find(target);
  return found != files.end() ? &found->second : nullptr;
}

TWrittenChecksums* TWrittenChecksums::Current() { return current; }
