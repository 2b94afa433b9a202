// The kinds of documents, as the windows report them.
#pragma once

#include <cstdint>

enum TDocumentKind : std::uint8_t {
  DocumentKindNone = 0,        // no document window is active
  DocumentKindWave = 1,
  DocumentKindMusic = 2,
  DocumentKindFactory = 3,
  DocumentKindPlayerSet = 4,
  DocumentKindTable = 5,
  DocumentKindNoDocument = 6,  // a window without a document
};
