/*
 * Walks the child elements and the four names in step. A name that does not match hides its dialog
 * and leaves the cursor standing: with DlgMusTree alone, 0 and 1 hide, 2 shows, 3 hides.
 */
#include "project/ModelessDialogsXML.h"

#include "foundation/Files/xmlitem.h"

bool ReadModelessDialogsXml(TXMLItem* element, TModelessDialogsReader& dialogs, std::string& error,
                            std::int32_t& line, std::int32_t& column) {
  TXMLItem* cursor = element != nullptr ? element->GetFirstChild() : nullptr;
  for (int index = 0; index < 4; ++index) {
    if (cursor == nullptr || cursor->GetElement() != modelessDialogElements[index]) {
      dialogs.ShowDialog(index, false);
      continue;
    }
    dialogs.ShowDialog(index, true);
    if (!dialogs.ReadPlacement(index, cursor->GetFirstChild(), error, line, column)) return false;
    cursor = cursor->next;
  }
  return true;
}
