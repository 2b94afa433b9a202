// The "Envelope" element of wave shadow files: writing and reading a TEnvelope.
#include "foundation/Files/xmlexpect.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Values/SountoryValueXML.h"
#include "foundation/guialg.h"
#include "sound/Envelope.h"

// The order of the Add calls matters, because FromXML walks the children by position and not by
// name.
TXMLComplexElement* TEnvelope::ToXML() const {
  auto* xmlEnvelope = new TXMLComplexElement("Envelope");
  xmlEnvelope->Add(CreateSountoryValueElement(ValueTop, "ValueTop"));
  xmlEnvelope->Add(CreateSountoryValueElement(ValueBottom, "ValueBottom"));
  xmlEnvelope->Add(CreateSountoryValueElement(ValueTan, "ValueTan"));
  xmlEnvelope->Add(new TXMLStringElement("ValueKind", ValueKindXMLName(ValueKind)));
  // Stored by identifier, not by number. A code outside the table would be written as empty text,
  // which FromXML refuses.
  xmlEnvelope->Add(new TXMLStringElement("ValueDistribution", ValueDistributionIdentifier(ValueDistribution)));
  xmlEnvelope->Add(new TXMLStringElement("EnvelopeFunction", EnvelopeFunctionIdentifier(EnvelopeFunction)));
  // The flag is stored by the element's presence alone; no element means false.
  if (ConvertEnvelopeWave) xmlEnvelope->Add(new TXMLComplexElement("ConvertEnvelopeWave"));
  return xmlEnvelope;
}

namespace {

// The child expected at this place; a missing or other child is a programming
// error (the grammar guarantees the order), reported with the assertion box.
#define EXPECT_CHILD(var, name)                                                                          \
  ExpectXMLElementOf("Envelope", var, name, #var " != NULL", #var "->GetElement() == \"" name "\"", __FILE__, \
                     __LINE__, errorText)

// The text of an identifier element turned into its code; an unknown text is
// a read error at the element.
bool ReadCode(TXMLItem* item, int (*lookup)(const std::string&), int& code, std::int32_t& line,
              std::int32_t& column, std::string& errorText) {
  // Set before the lookup so that a failure already carries its position. After a success they
  // keep the place of the element just read.
  line = item->GetLine();
  column = item->GetColumn();
  // An element that is not a string element counts as having empty text, which is in neither of
  // the envelope's name tables.
  const std::string text = item->GetKind() == TXMLItem::stringElement ? item->GetText() : std::string();
  code = lookup(text);
  // The lookups mark an unknown text by a negative code. For ValueDistribution, "valueLog" gives
  // 1, while "valuelog" gives -1 and the error text, as case matters.
  if (code < 0) {
    errorText = item->GetElement() + " \"" + text + "\" does not exists.";
    return false;
  }
  return true;
}

}  // namespace

// Reads the children strictly in order, each found as the next sibling of the one before. The
// first failure returns null with errorText set, and the partly filled envelope is freed by its
// unique_ptr.
std::unique_ptr<TEnvelope> TEnvelope::FromXML(TXMLItem* xmlEnvelope, const std::string& version,
                                              std::string& errorText, std::int32_t& line, std::int32_t& column) {
  if (!xmlEnvelope) {
    // The assertion only reports; the error return below does not depend on it to stop the
    // program.
    GUI_ASSERT(xmlEnvelope);
    errorText = "Envelope: element \"Envelope\" is missing.";
    return nullptr;
  }
  // The kind is tested too, since the children are read from a complex element.
  if (xmlEnvelope->GetElement() != "Envelope" || xmlEnvelope->GetKind() != TXMLItem::complexElement) {
    GUI_ASSERT(xmlEnvelope->GetElement() == "Envelope");
    errorText = "Envelope: element \"Envelope\" expected instead of \"" + xmlEnvelope->GetElement() + "\".";
    return nullptr;
  }
  auto envelope = std::make_unique<TEnvelope>();

  TXMLItem* xmlValueTop = xmlEnvelope->GetFirstChild();
  // The check has to come before the child is used, as the pointer is null when the element has no
  // children.
  if (!EXPECT_CHILD(xmlValueTop, "ValueTop")) return nullptr;
  auto top = ReadSountoryValueElement(xmlValueTop, version, line, column, errorText);
  if (!top) return nullptr;
  envelope->SetValueTop(*top);

  // Going on from xmlValueTop is possible only because the check above has returned for a null
  // child; the same holds for each later step.
  TXMLItem* xmlValueBottom = xmlValueTop->next;
  if (!EXPECT_CHILD(xmlValueBottom, "ValueBottom")) return nullptr;
  auto bottom = ReadSountoryValueElement(xmlValueBottom, version, line, column, errorText);
  if (!bottom) return nullptr;
  envelope->SetValueBottom(*bottom);

  TXMLItem* xmlValueTan = xmlValueBottom->next;
  if (!EXPECT_CHILD(xmlValueTan, "ValueTan")) return nullptr;
  auto tan = ReadSountoryValueElement(xmlValueTan, version, line, column, errorText);
  if (!tan) return nullptr;
  envelope->SetValueTan(*tan);

  TXMLItem* xmlValueKind = xmlValueTan->next;
  if (!EXPECT_CHILD(xmlValueKind, "ValueKind")) return nullptr;
  int kind = 0;
  if (!ReadCode(xmlValueKind, IndexOfValueKindXMLName, kind, line, column, errorText)) return nullptr;
  // GetValue puts a double into a TValue of this kind, so a known kind with another internal store
  // is refused here and not at the first conversion.
  if (InternalStoreOfValueKind(kind) != internalStoreDouble) {
    errorText = "ValueKind \"" + xmlValueKind->GetText() + "\" is not a kind of numbers.";
    return nullptr;
  }
  envelope->ValueKind = static_cast<signed char>(kind);

  TXMLItem* xmlValueDistribution = xmlValueKind->next;
  if (!EXPECT_CHILD(xmlValueDistribution, "ValueDistribution")) return nullptr;
  int distribution = 0;
  if (!ReadCode(xmlValueDistribution, ValueDistributionOfIdentifier, distribution, line, column, errorText))
    return nullptr;
  // ReadCode has let through only table positions, 0 to 3 here and 0 to 7 for the function below,
  // so the narrowing cast loses nothing.
  envelope->ValueDistribution = static_cast<signed char>(distribution);

  TXMLItem* xmlEnvelopeFunction = xmlValueDistribution->next;
  if (!EXPECT_CHILD(xmlEnvelopeFunction, "EnvelopeFunction")) return nullptr;
  int function = 0;
  if (!ReadCode(xmlEnvelopeFunction, EnvelopeFunctionOfIdentifier, function, line, column, errorText))
    return nullptr;
  envelope->EnvelopeFunction = static_cast<signed char>(function);

  // This last child is optional: the pointer is null when EnvelopeFunction ends the list, and the
  // flag is then false. Its content is not looked at.
  TXMLItem* xmlConvert = xmlEnvelopeFunction->next;
  envelope->ConvertEnvelopeWave = xmlConvert && xmlConvert->GetElement() == "ConvertEnvelopeWave";
  return envelope;
}
