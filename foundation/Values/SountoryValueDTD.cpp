#include "foundation/Values/SountoryValueDTD.h"

#include "foundation/Files/dtditem.h"

TDTDItem* ValueContentDoubleOrString() {
  static TDTDItem* const content = [] {
    auto* xmlDouble = new TDTDContentText("Double", false);
    auto* xmlString = new TDTDContentText("String", true);
    auto* xmlValueType = new TDTDContentText("ValueType", false);
    // The unit stone is stored under the empty name: an empty UnitKind must read.
    auto* xmlUnitKind = new TDTDContentText("UnitKind", true);
    return ConcatOfDTDItems(new TDTDChoice(xmlDouble, xmlString), xmlValueType, xmlUnitKind);
  }();
  return content;
}
