// Saving, opening and copying a factory through its file tree.
#include <memory>

#include "factory/SntXMLGrammar.h"
#include "factory/SntXMLLoad.h"
#include "factory/SntXMLSave.h"
#include "factory/SntXMLSteps.h"
#include "factory/unitSnt.h"
#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/guialg.h"

using sntxml::PositionText;

bool TUnitSountory::Save() { return SaveToFile(FileName); }

// A failure in either step ends in one message and false, with error holding the text of the step
// that stopped. A factory that fails CheckFactoryWritable never reaches WriteXMLFile, so no write
// is tried for it.
bool TUnitSountory::SaveToFile(const std::string& fileName) {
  // The window's scroll positions are stored before the tree is built from this object; without a
  // window the ones already stored stand.
  if (FactoriesWindow != nullptr) {
    FactoriesWindow->StoreHorzScroll();
    FactoriesWindow->StoreVertScroll();
  }
  std::string error;
  bool written = CheckFactoryWritable(*this, error);
  if (written) {
    std::unique_ptr<TXMLComplexElement> root(FactoryToXML(*this));
    written = WriteXMLFile(std::move(root), fileName, error, xmlSuffixUnitFact, factoryFileMaxBytes,
                           UnitFactGrammarOfVersion("10.0"), FactoryFileTextReads);
  }
  if (!written) {
    ShowSinkMessage("Cannot save Factory: " + error, "FileError", TMessageIcon::error);
    return false;
  }
  return true;
}

// root keeps ownership of the tree: XMLFileText gets a plain pointer, and the tree is freed on
// return.
std::string TUnitSountory::FileText() {
  std::unique_ptr<TXMLComplexElement> root(FactoryToXML(*this));
  return XMLFileText(root.get(), xmlSuffixUnitFact);
}

bool TUnitSountory::LoadFromFile(std::string& error) {
  TXMLComplexElement container("Root");
  // Validation fills container first, so LoadFactoryXML is only given a tree that has passed the
  // checks of size, version and grammar.
  if (!sntxml::ValidateXMLFile(FileName, factoryFileMaxBytes, IsFactoryFileVersion, FactoryVersionRefusal,
                               UnitFactGrammarOfVersion, container, error))
    return false;

  std::int32_t line = 0;
  std::int32_t column = 0;
  // line and column come back from the reader and are added to the error text, so that the user
  // can find the place.
  if (!LoadFactoryXML(*this, container.GetFirstChild(), error, line, column)) {
    error += XMLPlaceText(line, column);
    return false;
  }
  if (FactoriesWindow != nullptr) {
    FactoriesWindow->RestoreHorzScroll();
    FactoriesWindow->RestoreVertScroll();
  }
  return true;
}

bool TUnitSountory::CopyFrom(TUnitSountory& other, std::string& error) {
  // The copy keeps the name it was made with: read with a name, the tree
  // would rename it after the original (with an underscore, and a box).
  std::unique_ptr<TXMLComplexElement> root(FactoryToXML(other, false));
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (!LoadFactoryXML(*this, root.get(), error, line, column)) {
    error += XMLPlaceText(line, column);
    return false;
  }
  return true;
}
