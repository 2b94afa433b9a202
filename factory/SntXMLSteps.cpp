/*
 * Runs the steps that factory and table readers have in common: tokenise a file or a text, check
 * its version, and validate it into a tree that a reader then walks. The two validation entries
 * differ only in where the tokens come from. The reader steps record the place of an element
 * before they report on it, so a message, its line and its column belong together.
 */
#include "factory/SntXMLSteps.h"

#include "foundation/Files/dtditem.h"
#include "foundation/guialg.h"

namespace sntxml {

namespace {

// The steps after the tokens: the version, then the grammar of the version.
bool ValidateXMLTokens(TXMLToken& head, const std::string& version, bool (*known)(const std::string&),
                       std::string (*refusal)(const std::string&), TDTDCompound* (*grammarOf)(const std::string&),
                       TXMLComplexElement& container, std::string& error) {
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return false;
  }
  // An empty version passes this test and reaches grammarOf as the empty string, so grammarOf must
  // return a grammar for that as well.
  if (!version.empty() && !known(version)) {
    error = refusal(version) + VersionPlaceText(head);
    return false;
  }
  return grammarOf(version)->ReadTree(head, container, error);
}

}  // namespace

bool ValidateXMLFile(const std::string& fileName, std::uint64_t maxBytes, bool (*known)(const std::string&),
                     std::string (*refusal)(const std::string&), TDTDCompound* (*grammarOf)(const std::string&),
                     TXMLComplexElement& container, std::string& error) {
  std::string version;
  TXMLToken head(fileName, version, maxBytes);
  return ValidateXMLTokens(head, version, known, refusal, grammarOf, container, error);
}

bool ValidateXMLText(const std::string& bytes, bool (*known)(const std::string&),
                     std::string (*refusal)(const std::string&), TDTDCompound* (*grammarOf)(const std::string&),
                     TXMLComplexElement& container, std::string& error) {
  std::string version;
  TXMLToken head(std::string_view(bytes), version);
  return ValidateXMLTokens(head, version, known, refusal, grammarOf, container, error);
}

bool TXMLReaderSteps::Expect(TXMLItem* item, TXMLItem* after, const char* name, const char* missingCondition) {
  // Without an item the place falls back to the element before it; with neither, the place
  // recorded last stays.
  At(item != nullptr ? item : after);
  if (item != nullptr && item->GetElement() == name) return true;
  // For the name Version this gives: xmlVersion->GetElement() == "Version".
  const std::string nameCondition = std::string("xml") + name + "->GetElement() == \"" + name + "\"";
  return ExpectXMLElement(item, name, missingCondition, nameCondition.c_str(), __FILE__, __LINE__, error);
}

bool TXMLReaderSteps::Fail(TXMLItem* at, const std::string& text) {
  At(at);
  error = text;
  return false;
}

bool TXMLReaderSteps::Unexpected(TXMLItem* item, const char* condition) {
  TGuiAlg().AssertionFailed(condition, __FILE__, __LINE__);
  return Fail(item, "Element \"" + item->GetElement() + "\" is not expected here.");
}

}  // namespace sntxml
