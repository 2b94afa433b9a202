// The blocks of memory that the tokens and element trees of files are made
// in: a block given back stays at hand, up to a bound, for the next file, so
// that a save or an open does not take its memory from the system anew and
// fault its pages in again each time.
#pragma once

#include <cstddef>

inline constexpr std::size_t xmlBlockSize = 64 * 1024;

// A block of xmlBlockSize bytes, aligned for any object.
std::byte* TakeXMLBlock();
// Gives back a block that TakeXMLBlock gave.
void GiveXMLBlock(std::byte* block);
