// The help layer: the application's help file name (a setting) and the call
// that opens it at a help context. No help viewer is installed on this
// platform, so the call shows a short box that names the topic.
#pragma once

#include <string>

void SetHelpFile(const std::string& fileName);
std::string GetHelpFile();

// The text of the box that stands in for the help topic.
std::string HelpTopicText(int context);

// Opens the help file at a context number; returns at once after the box.
void ShowHelpContext(int context);

// The help viewer's own commands of the Help menu.
enum THelpCommand { helpContents = 3, helpOnHelp = 4, helpFinder = 11 };
std::string HelpCommandText(THelpCommand command);
void ShowHelpCommand(THelpCommand command);
