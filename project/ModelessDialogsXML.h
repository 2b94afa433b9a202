// The "ModelessDialogs" element of a project file: which of the four
// modeless dialogs a project shows (select-and-zoom, music staves, music
// parts, edit-name, in this order), each placed by the dialog's own reader.
#pragma once

#include <cstdint>
#include <string>

class TXMLItem;

// The element names of the dialogs, by their index.
inline constexpr const char* modelessDialogElements[4] = {"DlgSelZoom", "DlgMusStave", "DlgMusTree", "DlgEditName"};

// What the reader reaches of the dialogs: showing and hiding one, and its own
// reader of its placement (Left, Top, and Width or Height where it keeps them).
class TModelessDialogsReader {
 public:
  virtual ~TModelessDialogsReader() = default;
  virtual void ShowDialog(int index, bool show) = 0;
  virtual bool ReadPlacement(int index, TXMLItem* first, std::string& error, std::int32_t& line,
                             std::int32_t& column) = 0;
};

// Shows the dialogs the element names and places them, and hides the others;
// false with a placement reader's error, line and column (the walk stops there).
bool ReadModelessDialogsXml(TXMLItem* element, TModelessDialogsReader& dialogs, std::string& error,
                            std::int32_t& line, std::int32_t& column);
