// The writer of factory files: the element tree of a factory as files of
// version 10.0 hold it. Saving writes the tree; duplicating a factory reads
// it straight back into the copy, so the writer and the reader agree on
// every element of this form.
#pragma once

#include <string>

class TSountoryOutputTarget;
class TUnitSountory;
class TXMLComplexElement;

// The "UnitFact" tree of the factory; the caller owns it. The factories
// window first stores its view's scroll positions into the factory it shows.
// Without withName the tree leaves out the factory's name (a copy keeps its own).
TXMLComplexElement* FactoryToXML(TUnitSountory& factory, bool withName = true);
// Every own value of the factory can be written (IsWritableSountoryValue);
// false with a message naming the first that cannot.
bool CheckFactoryWritable(const TUnitSountory& factory, std::string& error);

// The "Value" element of a target's own value, made in the memory of tree's
// tree (TXMLComplexElement::NewComplex).
TXMLComplexElement* CreateTargetValueXml(const TSountoryOutputTarget& target, TXMLComplexElement* tree);
// The "ValueSource" element naming the source of a connected target, made
// as the "Value" element is.
TXMLComplexElement* CreateValueSourceXml(const TSountoryOutputTarget& target, TXMLComplexElement* tree);
