// Typed text crosses into a document here: documents keep their texts in
// ISO-8859-1 (Latin-1), the fields hold any character.
#pragma once

#include <QString>
#include <string>

// The document text of a typed text; false, with the reason in why and
// text left as it was, when the typed text holds a character outside
// ISO-8859-1, which no document can store (never turned into "?").
bool DocumentTextOf(const QString& typed, std::string& text, std::string& why);
// The same; a refusal is shown in the Input Error box, in fieldName.
bool TakeDocumentText(const QString& typed, const std::string& fieldName, std::string& text);
