// The check every writer's tree passes before its file is written: each text
// reads back as itself under the grammar of the file kind.
#pragma once

#include <string>

class TDTDItem;
class TXMLComplexElement;

// True when every text element of the tree reads back as the text it holds
// (XMLTextAsKept) under grammar, the file kind's grammar of the version the
// writer writes: the grammar's text element of that name reads the form the
// element is written in, and takes the text (the empty text only where it
// takes no text). A text of printing characters and tabs that begins and
// ends with a printing character reads back as itself in either form and
// is not looked up: whether the grammar has its element, the reader of the
// bytes written tells (WritableXMLFileText). Otherwise false, with the
// element, where it stands and why in error, e.g. 'The text of "NameTable" in "Node" 2 ("Osc") in "Factory"
// cannot be saved: it holds only control characters, which a file cannot
// keep.'
bool XMLTextsReadBack(TXMLComplexElement* root, TDTDItem* grammar, std::string& error);

// A text typed into a field for the text element of that name of a file
// kind (grammar: the one its writer writes), taken by the rule the check
// above holds the element's text to: true with the text as the file keeps
// it (XMLTextAsKept); false with the words of the field's "Input Error" box,
// "In <fieldName>: Field should not be empty." or "In <fieldName>: The text
// cannot be saved: <why>." (e.g. "it holds only control characters, which a
// file cannot keep").
bool TakeXMLText(TDTDItem* grammar, const std::string& element, const std::string& text, const std::string& fieldName,
                 std::string& kept, std::string& error);
