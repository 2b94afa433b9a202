// The largest file each reader that takes a whole file into memory accepts.
// A larger file is refused before a byte of it is read, so that a wrong file
// (a disk image, a file of gigabytes given a document's extension) gives a
// box at once instead of filling the memory. Every bound lies far above the
// largest document of its kind: the XML readers hold a file as a list of
// tokens (about nine times its size), then as a tree of elements and as the
// document itself: at the largest bound, 64 MiB, the tokens alone take over
// half a gigabyte.
#pragma once

#include <cstdint>

inline constexpr std::uint64_t mebibyte = 1024 * 1024;

// A preferences file holds one fixed set of settings: under a kilobyte.
inline constexpr std::uint64_t preferencesFileMaxBytes = 1 * mebibyte;
// A colour palette holds a list of colour items of some 650 bytes each:
// the bound allows about 25,000 of them, where palettes have tens.
inline constexpr std::uint64_t paletteFileMaxBytes = 16 * mebibyte;
// A project file holds one element of some 400 bytes per open window:
// the bound allows about 10,000 windows.
inline constexpr std::uint64_t projectFileMaxBytes = 4 * mebibyte;
// The commit record of a project save names the project, its temporary
// file and one copy per document: some 300 bytes per document.
inline constexpr std::uint64_t commitRecordMaxBytes = 1 * mebibyte;
// A wave shadow file holds the view settings and one element of some 200
// bytes per hand-drawn node, each placed by a click: about 80,000 nodes.
inline constexpr std::uint64_t waveShadowFileMaxBytes = 16 * mebibyte;
// A factory holds well under a kilobyte per node, each drawn by hand in one
// window: over 20,000 nodes.
inline constexpr std::uint64_t factoryFileMaxBytes = 16 * mebibyte;
// A player set holds about a kilobyte per player, where sets have tens.
inline constexpr std::uint64_t playersFileMaxBytes = 16 * mebibyte;
// A table holds some 100 bytes per cell: about 600,000 cells.
inline constexpr std::uint64_t tableFileMaxBytes = 64 * mebibyte;
// Music holds some 200 bytes per note: about 300,000 notes, several times
// the largest orchestral score.
inline constexpr std::uint64_t musicFileMaxBytes = 64 * mebibyte;
// A standard MIDI file holds three or four bytes per event; the largest
// scores stay under a few megabytes.
inline constexpr std::uint64_t midiFileMaxBytes = 16 * mebibyte;
// A text file of numbers gives at most 19 channels of 62,713 numbers, some
// 1.2 million numbers: the bound leaves over 200 bytes for each of them. The
// reader does not hold the file, but a single number of gigabytes would be.
inline constexpr std::uint64_t textValuesFileMaxBytes = 256 * mebibyte;
