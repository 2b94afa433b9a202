// The largest file each reader that takes a whole file into memory accepts.
// A larger file is refused before a byte of it is read, so that a wrong file
// (a disk image, a file of gigabytes given a document's extension) gives a
// box at once instead of filling the memory. The bounds guard the memory:
// the XML readers hold a file as a list of tokens (about nine times its
// size), then as a tree of elements and as the document itself, some 11 to
// 13 bytes for every byte of the file at the most (measured for palettes,
// tables and music at their bounds); the memory given with each bound is
// what its reader takes for a file of that size. Each bound lies far above
// the documents of its kind that people make; since a table or music can
// grow as far as the memory holds, the writers write no file larger than
// its reader takes (WriteXMLFile): a document that would pass its bound is
// refused when it is saved, with its size and the bound, and the file on
// the disk stays as it was.
//
// They are variables only so that tests can lower them to the size of a
// small document; the program never changes them.
#pragma once

#include <cstdint>

inline constexpr std::uint64_t mebibyte = 1024 * 1024;

// A preferences file holds one fixed set of settings: under a kilobyte.
inline std::uint64_t preferencesFileMaxBytes = 1 * mebibyte;
// A colour palette holds a list of colour items of some 650 bytes each, where
// palettes have tens: the bound allows some 25,000. Read, it takes at most
// some 180 MiB.
inline std::uint64_t paletteFileMaxBytes = 16 * mebibyte;
// A project file holds one element of some 400 bytes per open window: the
// bound allows about 10,000 windows. Read, it takes at most some 50 MiB.
inline std::uint64_t projectFileMaxBytes = 4 * mebibyte;
// The commit record of a project save names the project, its temporary
// file and one copy per document: some 30 bytes per document, where the
// project file that names them reaches its own bound first.
inline std::uint64_t commitRecordMaxBytes = 1 * mebibyte;
// A wave shadow file holds the view settings and one element of some 300
// bytes per hand-drawn node, each placed by a click: some 50,000 nodes.
// Read, it takes at most some 200 MiB.
inline std::uint64_t waveShadowFileMaxBytes = 16 * mebibyte;
// A factory holds well under a kilobyte per node, each drawn by hand in one
// window: over 20,000 nodes. Read, it takes at most some 200 MiB.
inline std::uint64_t factoryFileMaxBytes = 16 * mebibyte;
// A player set holds about a kilobyte per player, where sets have tens.
// Read, it takes at most some 200 MiB.
inline std::uint64_t playersFileMaxBytes = 16 * mebibyte;
// A table holds some 145 bytes per cell (a short string cell), and more for
// longer strings: some 1.8 million cells, 370,000 rows of five columns.
// Read, it takes at most some 3.4 GiB.
inline std::uint64_t tableFileMaxBytes = 256 * mebibyte;
// Music holds some 200 bytes per note: some 1.3 million notes, many times
// the largest orchestral score. Read, it takes at most some 3.4 GiB.
inline std::uint64_t musicFileMaxBytes = 256 * mebibyte;
// A standard MIDI file holds three or four bytes per event; the largest
// scores stay under a few megabytes.
inline std::uint64_t midiFileMaxBytes = 16 * mebibyte;
// A text file of numbers gives at most 19 channels of 62,713 numbers, some
// 1.2 million numbers: the bound leaves over 200 bytes for each of them. The
// reader does not hold the file, but a single number of gigabytes would be.
inline std::uint64_t textValuesFileMaxBytes = 256 * mebibyte;
