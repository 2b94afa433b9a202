#include "foundation/Files/xmlwriter.h"

#include "foundation/Files/RegularFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlreadback.h"

std::string XMLFileText(TXMLComplexElement* root, const std::string& suffix) {
  const std::string doctype = root->GetElement() + suffix;
  std::string file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
  file += "<!DOCTYPE " + doctype + " SYSTEM \"" + doctype + ".dtd\">\r\n";
  file += "\r\n";
  root->WriteXML(file, 0);
  return file;
}

bool WritableXMLFileText(TXMLComplexElement* root, const std::string& suffix, TDTDItem* grammar, std::string& text,
                         std::string& error) {
  if (!XMLTextsReadBack(root, grammar, error)) return false;
  text = XMLFileText(root, suffix);
  return true;
}

bool WriteXMLFile(TXMLComplexElement* root, const std::string& fileName, std::string& error,
                  const std::string& suffix, std::uint64_t maxBytes, TDTDItem* grammar) {
  std::string text;
  if (!WritableXMLFileText(root, suffix, grammar, text, error)) return false;
  if (text.size() > maxBytes) {
    error = TooLargeToWriteText(text.size(), maxBytes);
    return false;
  }
  int systemError = 0;
  switch (ReplaceFileBytes(fileName, text.data(), text.size(), systemError)) {
    case TReplaceFailure::none: return true;
    case TReplaceFailure::write:
    case TReplaceFailure::close:
      error = "Operating System cannot write the file, maybe the disk is full.";
      return false;
    default:
      // An existing file that may not be written keeps its old meaning: refused.
      error = "Operating System cannot open file for writing, maybe the file is readonly.";
      return false;
  }
}
