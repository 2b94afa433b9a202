// The program's font names mapped onto the fonts of this platform: Arial,
// Times New Roman and Courier New onto their metric-compatible Liberation
// fonts, Terminal onto a monospace font.
#pragma once

#include <QFont>
#include <string>

std::string PlatformFontFamily(const std::string& programName);
QFont ProgramFont(const std::string& programName, int pointSize, bool bold = false);
