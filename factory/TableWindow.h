// What a table document asks of the table window that shows it: the rename
// question about references from other tables, the column navigation, the
// highlight of the current row and the page it shows. The window implements
// it and hands itself to the document with TUnitTable::SetWindow; a document
// without a window shows nothing and keeps the page itself.
#pragma once

#include <string>

class TTableWindow {
 public:
  virtual ~TTableWindow() = default;

  // The table is about to be renamed (never to the empty name). When columns
  // of other tables refer to its unique keys the window asks whether those
  // references shall follow (Yes: re-pointed, No: left alone); false for
  // Cancel, which refuses the rename.
  virtual bool RenameTable(const std::string& oldName, const std::string& newName) = 0;
  // The column count, the 1-based position of the current column and which
  // of the column buttons may act: back, forward, delete.
  virtual void ShowColumnButtons(int count, int position, bool backPossible, bool forwardPossible,
                                 bool deletePossible) = 0;
  // Selects the column at the 0-based position in the column list and shows
  // its properties.
  virtual void SelectColumn(int position) = 0;
  // The row's editors get or lose the highlight of the current row.
  virtual void HighlightRow(int row, bool highlighted) = 0;
  // The page the window shows: 0 the columns, 1 the content.
  virtual int GetPage() const = 0;
  virtual void ShowPage(int page) = 0;
};
