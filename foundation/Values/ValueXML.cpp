// The element form of a value in the program's files: a text element holding
// the value's display text with its unit, read back by parsing that text.
#include "foundation/Files/xmlitem.h"
#include "foundation/Values/ValuesAlg.h"

void unitValue::WriteXMLElement(const std::string& name, TXMLComplexElement* parent) const {
  parent->Add(new TXMLStringElement(name, StoredText()));
}

bool unitValue::FromXMLElement(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column) {
  line = element->GetLine();
  column = element->GetColumn();
  // A complex element in place of a text element reads as an empty text.
  const std::string text = element->GetKind() == TXMLItem::stringElement ? element->GetText() : std::string();
  return FromText(text, element->GetElement(), error);
}
