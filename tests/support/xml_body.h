// For tests of element readers: a body of XML behind a file header, validated
// with a grammar into a container as a file reader would.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "foundation/Files/xmlalg.h"

inline const std::string testXMLHeader =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE R SYSTEM \"R.dtd\">\r\n\r\n";

// The first element that the grammar built into container from the body.
inline TXMLItem* ValidateBody(TDTDItem* grammar, const std::string& body, TXMLComplexElement& container) {
  std::string version;
  TXMLInput input(testXMLHeader + body);
  TXMLToken head(input, version);
  EXPECT_NE(head.GetTokenKind(), xmlTokenError) << head.GetErrorText();
  TXMLToken* cursor = &head;
  std::string error;
  bool fatal = false;
  EXPECT_TRUE(grammar->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal)) << error;
  return container.GetFirstChild();
}
