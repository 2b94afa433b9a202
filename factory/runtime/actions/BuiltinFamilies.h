// The families of builtin actions, one file each, each registering its codes
// in the dispatch table (BuiltinActions.h). The table calls them all once,
// in this order, when it is first used.
#pragma once

class TBuiltinActionTable;

// Sounds: make (Add..., Create...), edit (Delete, Cut, Insert/Replace, Mix,
// Extract, the splits, Trim, Set Wave Properties), manipulate (volume,
// balance, echoes, tempo and pitch, Test ...), filter, combine (the merges,
// Multi Mix, Multi Concat), measure, and memory.
void RegisterSoundMakingActions(TBuiltinActionTable& table);
void RegisterSoundEditingActions(TBuiltinActionTable& table);
void RegisterSoundManipulatingActions(TBuiltinActionTable& table);
void RegisterSoundFilterActions(TBuiltinActionTable& table);
void RegisterSoundCombiningActions(TBuiltinActionTable& table);
void RegisterWaveMeasurementActions(TBuiltinActionTable& table);
void RegisterMemoryActions(TBuiltinActionTable& table);

// Values: arithmetic and comparison, advanced mathematics, Boolean logic,
// choices, strings, files and directories, tables.
void RegisterArithmeticActions(TBuiltinActionTable& table);
void RegisterMathematicsActions(TBuiltinActionTable& table);
void RegisterBooleanActions(TBuiltinActionTable& table);
void RegisterChoiceActions(TBuiltinActionTable& table);
void RegisterStringActions(TBuiltinActionTable& table);
void RegisterFileActions(TBuiltinActionTable& table);
void RegisterTableActions(TBuiltinActionTable& table);
