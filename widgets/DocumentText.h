// Text crosses between the windows' fields and the documents here, and
// nowhere else: documents keep their texts in ISO-8859-1 (Latin-1), the
// fields hold any character. A typed text is taken whole or refused with the
// box that names the character; it never turns into "?". (File and folder
// names are no document text: platform/filenames.h.)
#pragma once

#include <QString>
#include <string>

// ---- Typed text into a document ----

// The document text of a typed text; false, with the reason in why and
// text left as it was, when the typed text holds a character outside
// ISO-8859-1, which no document can store.
bool DocumentTextOf(const QString& typed, std::string& text, std::string& why);
// The same; a refusal is shown in the Input Error box, in fieldName.
bool TakeDocumentText(const QString& typed, const std::string& fieldName, std::string& text);
// The same for a window that reads its fields one after another up to the
// first box: nothing is read once ok is false, and a refusal makes it false.
// The text read, or the empty text.
std::string TakeDocumentText(bool& ok, const QString& typed, const std::string& fieldName);
// A typed text that only looks something up by its name (an open document,
// the items of a list), with no box: false when it holds a character no
// document text has, so that it names nothing.
bool LookUpText(const QString& typed, std::string& text);

// ---- Document text into a field ----

// A document's text, or one the program makes, as a field shows it (every
// byte, a NUL too).
QString ShownText(const std::string& text);
QString ShownText(const char* text);
// The text a field shows that the program put there (an item it listed, a
// label or a caption it set): the text it was shown from.
std::string TextShown(const QString& shown);
