// The program entry: the application object with its title and help file,
// the main window, each dialog form once, and the message loop.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* applicationTitle = "Brumaphon 10.0";
inline constexpr const char* applicationHelpFile = "BRUMAPHE.HLP";

// Creates the main window and the dialog forms (in the listed order) and
// shows the main window; arguments are the command line after the program.
void CreateProgramForms(const std::vector<std::string>& arguments);
// Deletes the dialog forms and the main window (the reverse of creation).
void DestroyProgramForms();

// The whole program; returns the exit code (0).
int RunProgram(int argc, char** argv);
