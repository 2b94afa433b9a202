// Reading texts of the wave's XML elements in tests as files are read: the
// text is tokenised and validated by a grammar before a reader sees it.
#pragma once

#include <memory>
#include <string>

#include "foundation/Files/xmlalg.h"

// An element tree read from a file text (header lines included).
struct TreeOf {
  TreeOf(const std::string& fileText, TDTDCompound* grammar) {
    std::string version = "none";
    TXMLInput input(fileText);
    TXMLToken head(input, version);
    if (head.GetTokenKind() == xmlTokenError) {
      error = head.GetErrorText();
      return;
    }
    TXMLToken* cursor = &head;
    bool fatal = false;
    if (grammar->BuildXMLTreeOfXMLTokens(&container, cursor, error, fatal)) root = container.GetFirstChild();
  }
  TXMLComplexElement container{"Root"};
  TXMLItem* root = nullptr;  // null when the text did not read; error says why
  std::string error;
};

// The element's lines as a file writes them.
inline std::string ElementText(TXMLItem* element) {
  std::string text;
  element->WriteXML(text, 0);
  return text;
}

// A whole file text holding the element (owned from now on) under a root "Test".
inline std::string TestFileText(TXMLItem* element) {
  TXMLComplexElement root("Test");
  root.Add(element);
  return XMLFileText(&root, "_v1");
}

// A file text of the root name and its content lines.
inline std::string FileTextOf(const std::string& rootName, const std::string& lines) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE " + rootName + "_v1 SYSTEM \"" + rootName +
         "_v1.dtd\">\r\n\r\n<" + rootName + ">\r\n" + lines + "</" + rootName + ">\r\n";
}
