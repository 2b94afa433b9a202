/*
 * Builds the two content models of a stored value once, on first use, and hands out pointers to
 * them. Whichever of the three functions at the end runs first does the building; later calls
 * return the same objects.
 */
#include "foundation/Values/SountoryValueDTD.h"

#include "foundation/Files/dtditem.h"

namespace {

struct TValueGrammarParts {
  TDTDItem* doubleOrString;
  TDTDItem* withNameSound;
};

const TValueGrammarParts& Parts() {
  static const TValueGrammarParts parts = [] {
    auto* xmlDouble = new TDTDContentText("Double", false);
    auto* xmlString = new TDTDContentText("String", true, valueStringTextForm);
    auto* xmlValueType = new TDTDContentText("ValueType", false);
    // The unit stone is stored under the empty name: an empty UnitKind must read.
    auto* xmlUnitKind = new TDTDContentText("UnitKind", true);
    TValueGrammarParts p;
    // xmlDouble, xmlValueType and xmlUnitKind go into both models as the same objects, so a change
    // to one of them alters both forms.
    p.doubleOrString = ConcatOfDTDItems(new TDTDChoice(xmlDouble, xmlString), xmlValueType, xmlUnitKind);
    p.withNameSound = new TDTDChoice(ConcatOfDTDItems(xmlDouble, xmlValueType, xmlUnitKind),
                                     new TDTDContentText("NameSound", false));
    return p;
  }();
  return parts;
}

}  // namespace

TDTDItem* ValueContentDoubleOrString() { return Parts().doubleOrString; }
TDTDItem* ValueContentWithNameSound() { return Parts().withNameSound; }

void BuildValueGrammarParts() { Parts(); }
