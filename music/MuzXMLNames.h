// The element names by which the music file stores the small enumerations of
// music notation (beam groups, tuplets, accidentals, articulation, heads,
// stems, accords, clefs), shared by its writer, its reader and its grammars.
#pragma once

#include <cstddef>
#include <string>

// "GroupFlags" texts by GroupFlagsKind 0..5.
inline constexpr const char* muzGroupFlagsNames[] = {"NoGroups", "Group1_8", "Group1_4",
                                                    "Group3_8", "Group1_2", "GroupAll"};
// Tuplet markers by MultiOol 2..5 (a single note or rest has none).
inline constexpr const char* muzTupletNames[] = {"", "", "Duool", "Triool", "Kwartool", "Kwintool"};
// Accidental markers by NoteShiftKind 0..4.
inline constexpr const char* muzNoteShiftNames[] = {"ShiftDoubleCross", "ShiftCross", "ShiftNormal", "ShiftMol",
                                                   "ShiftDoubleMol"};
// Articulation markers by NoteArtKind 0..4.
inline constexpr const char* muzNoteArtNames[] = {"ArtNormal", "ArtStaccato", "ArtStaccatissimo", "ArtPortato",
                                                 "ArtLegato"};
// Head markers by NoteShapeKind 0..3.
inline constexpr const char* muzNoteShapeNames[] = {"NoteShapeNormal", "NoteShapeRectangle", "NoteShapeTriangle",
                                                   "NoteShapeDiagonalCross"};
// Stem markers by DrawStickKind 0..1 (automatic stems have none).
inline constexpr const char* muzStickNames[] = {"NoteStickUp", "NoteStickDown"};
// Accord markers by AccordKind 1..3.
inline constexpr const char* muzAccordNames[] = {"", "AccordNormal", "AccordMineur", "AccordMajeur"};
// Four-note markers by Accord4Kind 0..2.
inline constexpr const char* muzAccord4Names[] = {"AccordExtraNone", "AccordExtra4After2", "AccordExtra4After3"};

// The index of name in the table; -1 when it is none of them.
template <std::size_t N>
int MuzNameIndex(const char* const (&names)[N], const std::string& name) {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < N; ++i)
    if (name[0] == names[i][0] && name == names[i]) return static_cast<int>(i);
  return -1;
}
