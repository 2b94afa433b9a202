// The caret sequences by which texts stand between the tags of a text element.
#pragma once

#include <string>

// Tab ^T, line feed ^E, space ^W, < ^S, > ^G, ^ ^^; carriage returns are dropped.
std::string EscapeXMLText(const std::string& text);
// The same for a text that keeps every byte through a file: a carriage return
// with its line feed ^E, a line feed or a carriage return alone and every
// other character below 32 but tab ^ and its two upper-case hexadecimal
// digits ("^0A", "^0D", "^01"). Writers of older files never wrote these
// (a caret was always ^^), so those files read as they did.
std::string EscapeXMLTextKeepingBytes(const std::string& text);
// The reverse of both: ^E gives a carriage return and a line feed, ^ and two
// hexadecimal digits from 00 to 1F that character. A caret before any other
// character, or at the very end, stays as it is.
std::string UnescapeXMLText(const std::string& text);
// Whether the text, written as a text element, reads back as a text that is
// not empty: the tokenizer drops the characters up to 32 around a text, and
// only tabs, line feeds and blanks have caret forms.
bool ReadsBackAsText(const std::string& text);
