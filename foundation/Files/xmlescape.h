// The caret sequences by which texts stand between the tags of a text element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a text element writes its text, and so how its reader takes it back;
// the writer and the grammar of an element name the same form.
// lines: as every element does. Tab ^T, space ^W, < ^S, > ^G, ^ ^^, and a
// line break of any form (a carriage return with its line feed, a line feed
// alone, a carriage return alone) ^E, which reads back as a carriage return
// and a line feed; control characters stand as they are (the reader trims
// them at a text's ends). A caret before any other character stays as it
// is: "^01x" reads as "^01x".
// bytes: the text keeps every byte. The same sequences, but a carriage return
// with its line feed is ^E, and a line feed or a carriage return alone and
// every other character below 32 but tab are ^ and two upper-case
// hexadecimal digits ("^0A", "^0D", "^01"). Writers of older files never
// wrote these (a caret was always ^^), so those files read as they did.
enum class TXMLTextForm : std::uint8_t { lines, bytes };

std::string EscapeXMLText(const std::string& text, TXMLTextForm form = TXMLTextForm::lines);
// The size of EscapeXMLText(text, form), and its bytes written at out (the
// end of them returned): a writer lays the text down where it stands.
std::size_t EscapedXMLTextSize(const std::string& text, TXMLTextForm form);
char* WriteEscapedXMLText(char* out, const std::string& text, TXMLTextForm form);
// What a writer asks of each text, in one look: whether it is written as it
// is (EscapeXMLText(text, form) is the text itself: it holds nothing to
// escape, as most texts), and whether it could read back otherwise than
// as itself: an empty text (which some elements refuse), one that a
// reader's trimming could touch at its ends, and one holding a line break
// or control character (which the two forms write differently). Any other
// text reads back as itself in either form.
struct TXMLTextLook {
  bool asItIs;
  bool mayReadBackOtherwise;
};
TXMLTextLook LookAtXMLText(const std::string& text, TXMLTextForm form);
// The reverse: ^E gives a carriage return and a line feed; in the bytes form
// ^ and two hexadecimal digits from 00 to 1F give that character. A caret
// before any other character, or at the very end, stays as it is.
std::string UnescapeXMLText(std::string_view text, TXMLTextForm form = TXMLTextForm::lines);

// What a reader gets back from the text element its writer writes for the
// text: the tokenizer drops the characters up to 32 around a text, so
// control characters at its ends are lost (in the lines form), and a text
// of nothing else reads as the empty text.
std::string XMLTextAsRead(const std::string& text, TXMLTextForm form);
// The text as a text element of the form keeps it: in the lines form with
// every line break as a carriage return and a line feed; the bytes form
// keeps it as it is.
std::string XMLTextAsKept(const std::string& text, TXMLTextForm form);
// Why a text element of the form could not hold the text so that it reads
// back as the text kept (XMLTextAsKept); empty when it can. emptyAllowed:
// whether the element's grammar takes the empty text.
std::string XMLTextRefusal(const std::string& text, TXMLTextForm form, bool emptyAllowed);
