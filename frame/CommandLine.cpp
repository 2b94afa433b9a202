/*
 * Sorts a file name into a document kind by its extension alone. CommandLineKind gets the
 * lower-case extension from CommandLineExtension, compares it with the six known ones and leaves
 * it in the caller's string, where InvalidExtensionText can use it; NoExtensionText takes the
 * whole name, as there is no extension to show.
 */
#include "frame/CommandLine.h"

#include "foundation/Files/filesalg.h"

namespace {
// Lower case of ISO-8859-1 text: A-Z and the accented capitals.
char LowerLatin1(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // 0xD7 is the multiplication sign and has no small form; the letters lie 32 apart, so 0xC4
  // becomes 0xE4.
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 32);
  return c;
}
}  // namespace

bool CommandLineExtension(const std::string& name, std::string& extension) {
  const std::string file = FilePart(name);
  const std::size_t point = file.rfind('.');
  if (point == std::string::npos) return false;
  // A name ending in a point gives an empty extension and true, so "song." ends as
  // invalidExtension, not noExtension.
  extension = file.substr(point + 1);
  for (char& c : extension) c = LowerLatin1(c);
  return true;
}

TCommandLineKind CommandLineKind(const std::string& name, std::string& extension) {
  if (!CommandLineExtension(name, extension)) return TCommandLineKind::noExtension;
  if (extension == "bqp") return TCommandLineKind::project;
  if (extension == "bqy") return TCommandLineKind::players;
  if (extension == "bqf") return TCommandLineKind::factory;
  if (extension == "bqt") return TCommandLineKind::table;
  if (extension == "bqm") return TCommandLineKind::music;
  if (extension == "wav") return TCommandLineKind::wave;
  return TCommandLineKind::invalidExtension;
}

std::string NoExtensionText(const std::string& name) {
  return "Cannot read the file: \"" + name + "\" File has no extension";
}

std::string InvalidExtensionText(const std::string& extension) {
  return "Invalid extension \"" + extension + "\" used.";
}
