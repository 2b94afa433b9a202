// The writer of music files: the element tree of a music document as the
// current version ("10.0") stores it, with what the user had selected and
// how far the window was scrolled. The save writes it with WriteXMLFile; a
// duplicate reads it straight into the copy.
#pragma once

class TUnitMuz;
class TXMLComplexElement;

// A new tree with the root "UnitMuz"; the caller deletes it. Nothing of the
// document changes. Without the name (withName false) a copy that reads the
// tree keeps its own name.
TXMLComplexElement* BuildXMLTreeOfUnitMuz(const TUnitMuz& document, bool withName = true);
