#include "foundation/Files/xmlwriter.h"

#include "foundation/Files/RegularFile.h"
#include "foundation/Files/ReplaceFile.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlreadback.h"
#include "foundation/Files/xmltoken.h"

TXMLFileReader XMLGrammarReader(TDTDItem* grammar) {
  return [grammar](const std::string& bytes, std::string& error) {
    std::string version;
    TXMLToken head(std::string_view(bytes), version);
    TXMLComplexElement container("Root");
    return grammar->ReadTree(head, container, error);
  };
}

namespace {

// XMLFileText, and whether a text of the tree may read back otherwise than as itself.
std::string FileText(TXMLComplexElement* root, const std::string& suffix, bool& textsToCheck) {
  const std::string doctype = root->GetElement() + suffix;
  std::string file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
  file += "<!DOCTYPE " + doctype + " SYSTEM \"" + doctype + ".dtd\">\r\n";
  file += "\r\n";
  AppendXMLLines(file, *root, textsToCheck);
  return file;
}

// The text a writer writes: XMLFileText, once every text of the tree reads
// back as itself (XMLTextsReadBack, asked only where one may not); false
// with the reason otherwise.
bool CheckedFileText(TXMLComplexElement* root, const std::string& suffix, TDTDItem* grammar, std::string& text,
                     std::string& error) {
  bool textsToCheck = false;
  text = FileText(root, suffix, textsToCheck);
  return !textsToCheck || XMLTextsReadBack(root, grammar, error);
}

}  // namespace

std::string XMLFileText(TXMLComplexElement* root, const std::string& suffix) {
  bool textsToCheck = false;
  return FileText(root, suffix, textsToCheck);
}

std::string ReadBackRefusal(const std::string& readerWords) {
  return "The file would not open again: " + readerWords;
}

namespace {

// Whether the reader takes the text (the grammar, without one); otherwise false with its words.
bool ReaderTakes(const TXMLFileReader& reader, TDTDItem* grammar, const std::string& text, std::string& error) {
  std::string words;
  const auto read = [&] { return reader ? reader(text, words) : XMLGrammarReader(grammar)(text, words); };
  {
    // The tokens read as the grammar takes them, in the memory of those it
    // took before: a file's tokens never stand in memory at once. Where
    // that read is not sure to be the read of an open, the text is read
    // again as an open reads it.
    const TXMLTokensOnDemand onDemand;
    if (read() && onDemand.Sure()) return true;
  }
  words.clear();
  if (read()) return true;
  error = ReadBackRefusal(words.empty() ? "Unknown Error" : words);
  return false;
}

}  // namespace

bool WritableXMLFileText(TXMLComplexElement* root, const std::string& suffix, TDTDItem* grammar,
                         const TXMLFileReader& reader, std::string& text, std::string& error) {
  std::string written;
  if (!CheckedFileText(root, suffix, grammar, written, error)) return false;
  if (!ReaderTakes(reader, grammar, written, error)) return false;
  text = std::move(written);
  return true;
}

bool WritableXMLFileText(TXMLComplexElement* root, const std::string& suffix, TDTDItem* grammar, std::string& text,
                         std::string& error) {
  return WritableXMLFileText(root, suffix, grammar, nullptr, text, error);
}

namespace {

// Writes the text, checked already; as WriteXMLFile.
bool WriteCheckedText(const std::string& text, const std::string& fileName, std::string& error,
                      std::uint64_t maxBytes, TDTDItem* grammar, const TXMLFileReader& reader) {
  if (text.size() > maxBytes) {
    error = TooLargeToWriteText(text.size(), maxBytes);
    return false;
  }
  int systemError = 0;
  const auto check = [&] { return ReaderTakes(reader, grammar, text, error); };
  switch (ReplaceFileBytes(fileName, text.data(), text.size(), systemError, check)) {
    case TReplaceFailure::none: return true;
    case TReplaceFailure::refused: return false;  // the reader's words are in error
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

}  // namespace

bool WriteXMLFile(TXMLComplexElement* root, const std::string& fileName, std::string& error,
                  const std::string& suffix, std::uint64_t maxBytes, TDTDItem* grammar, const TXMLFileReader& reader) {
  std::string text;
  return CheckedFileText(root, suffix, grammar, text, error) &&
         WriteCheckedText(text, fileName, error, maxBytes, grammar, reader);
}

bool WriteXMLFile(std::unique_ptr<TXMLComplexElement> root, const std::string& fileName, std::string& error,
                  const std::string& suffix, std::uint64_t maxBytes, TDTDItem* grammar, const TXMLFileReader& reader) {
  std::string text;
  if (!CheckedFileText(root.get(), suffix, grammar, text, error)) return false;
  // The tree is done with: the reading back takes the memory it leaves.
  root.reset();
  return WriteCheckedText(text, fileName, error, maxBytes, grammar, reader);
}
