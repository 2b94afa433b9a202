/*
 * Builds the grammar of an envelope element once and hands out that object; its order of children
 * is the one TEnvelope::ToXML writes and FromXML expects.
 */
#include "sound/EnvelopeDTD.h"

#include "foundation/Files/dtditem.h"
#include "foundation/Values/SountoryValueDTD.h"

TDTDCompound* EnvelopeDTD() {
  static TDTDCompound* const envelope = [] {
    // One content object is shared by the three value elements.
    TDTDItem* value = ValueContentDoubleOrString();
    return new TDTDCompound(
        "Envelope",
        ConcatOfDTDItems(new TDTDCompound("ValueTop", value), new TDTDCompound("ValueBottom", value),
                         new TDTDCompound("ValueTan", value), new TDTDContentText("ValueKind", false),
                         new TDTDContentText("ValueDistribution", false), new TDTDContentText("EnvelopeFunction", false),
                         new TDTDOptional(new TDTDCompound("ConvertEnvelopeWave", new TDTDEmpty()))));
  }();
  return envelope;
}
