// The grammars of factory files, one per generation of the format: files of
// version 9.0, 9.1 and 9.2 each have their own, files of 9.2Plus and 10.0
// share the current one. Each element name is one grammar object within a
// grammar; elements of equal content are shared between the grammars.
#pragma once

#include <string>

class TDTDCompound;

// The export's builder: builds the four grammars at the first call and keeps
// them; each is written whole (its written flags cleared first) as
// "UnitFact90.dtd", "UnitFact91.dtd", "UnitFact92.dtd" and "UnitFact100.dtd",
// in this order.
void BuildFactoryGrammars();

// The grammar that reads a factory file of that version: "9.0", "9.1", "9.2",
// or else the current one ("9.2Plus", "10.0").
TDTDCompound* UnitFactGrammarOfVersion(const std::string& version);

// Registers the builders of the value content models, of the factory files
// and of the table file with the DTD export, each at its place.
void RegisterFactoryDtdBuilders();
