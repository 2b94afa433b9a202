// The grammar of a stored factory value: ((Double|String),ValueType,UnitKind),
// where String and UnitKind may hold an empty text (the unit stone is stored
// under the empty name). Factory, table and wave shadow
// grammars share it.
#pragma once

class TDTDItem;

// Built on the first call; the same object afterwards, kept until the end.
TDTDItem* ValueContentDoubleOrString();
