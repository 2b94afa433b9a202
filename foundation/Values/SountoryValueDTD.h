// The grammar of a stored factory value, in its two forms: the current
// ((Double|String),ValueType,UnitKind), where String and UnitKind may hold an
// empty text (the unit stone is stored under the empty name), and the form of
// the files of version 9.x, ((Double,ValueType,UnitKind)|NameSound), where
// NameSound names a wave. Both share the Double, ValueType and UnitKind
// elements. Factory, table and wave shadow grammars take them over.
#pragma once

#include "foundation/Files/xmlescape.h"

class TDTDItem;

// The String element keeps the bytes of its text (line breaks of either form,
// control characters): its writer and its grammar both take this form.
inline constexpr TXMLTextForm valueStringTextForm = TXMLTextForm::bytes;

// Each is built on the first call; the same object afterwards, kept until the end.
TDTDItem* ValueContentDoubleOrString();
TDTDItem* ValueContentWithNameSound();

// Builds both content models (the export runs this before the grammars that
// use them); writes no file.
void BuildValueGrammarParts();
