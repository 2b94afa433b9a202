// The caret sequences by which texts stand between the tags of a text element.
#pragma once

#include <string>

// Tab ^T, line feed ^E, space ^W, < ^S, > ^G, ^ ^^; carriage returns are dropped.
std::string EscapeXMLText(const std::string& text);
// The reverse: ^E gives a carriage return and a line feed. A caret before any
// other character, or at the very end, stays as it is.
std::string UnescapeXMLText(const std::string& text);
// Whether the text, written as a text element, reads back as a text that is
// not empty: the tokenizer drops the characters up to 32 around a text, and
// only tabs, line feeds and blanks have caret forms.
bool ReadsBackAsText(const std::string& text);
