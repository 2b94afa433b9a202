// The file named on the command line: its extension and the document kind it
// opens, and the messages for a name without or with an unknown extension.
#pragma once

#include <string>

enum class TCommandLineKind { project, players, factory, table, music, wave, noExtension, invalidExtension };

// The text after the last point of the file-name part (a point in a folder
// name does not count), in lower case, as a project name is split: "bqp" for
// "my.song.bqp"; false when the file name has no point.
bool CommandLineExtension(const std::string& name, std::string& extension);
TCommandLineKind CommandLineKind(const std::string& name, std::string& extension);

std::string NoExtensionText(const std::string& name);
std::string InvalidExtensionText(const std::string& extension);
