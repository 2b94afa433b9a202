// The names the cassette decoder proposes for its output files: the base name
// taken from the recording's file, the MSX file name stored on the tape, and
// the extension and dialog filter of each kind of file.
#pragma once

#include <cstdint>
#include <string>

// The file name after its last "/", less its last four characters (the
// extension): "/tapes/game.wav" gives "game". A shorter name gives "".
std::string MsxBaseName(const std::string& fileName);

// The six name bytes of a header block (bytes 10 to 15) up to the first zero
// byte, made fit for a file name: "/", "\" and control characters become "_";
// characters above 127 are taken as ISO-8859-1 and written as the system's file names are.
std::string MsxTapeName(const std::uint8_t* header);

// The proposed name of a file and the filter to select: without header
// (headerLength 0) base + ".byt", filter 4; with one base + "_" + the tape
// name + the extension of its type: D0 ".bin" (3), D3 ".bas" (1), EA ".asc"
// (2), another type none (5, all files).
std::string MsxOutputName(const std::string& baseName, const std::uint8_t* header, int headerLength, int& filterIndex);
