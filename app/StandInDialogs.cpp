/*
 * Builds a captioned tool window and moves it to a stored place, with or without a stored size.
 */
#include "app/StandInDialogs.h"

#include "platform/onscreen.h"

TStandInDialog::TStandInDialog(QWidget* owner, const char* objectName, const char* caption, int width, int height)
    : QWidget(owner, Qt::Tool) {
  setObjectName(objectName);
  setWindowTitle(caption);
  resize(width, height);
}

bool TStandInDialog::ReadPlacement(TXMLItem* first, bool withSize, std::string& error, std::int32_t& line,
                                   std::int32_t& column) {
  int values[4] = {0, 0, 0, 0};
  const bool ok = withSize ? ReadPlacementElements(first, {"Left", "Top", "Width", "Height"}, values, error, line, column)
                           : ReadPlacementElements(first, {"Left", "Top"}, values, error, line, column);
  // A failed read returns before the window is touched.
  if (!ok) return false;
  // Without withSize only Left and Top are read, so the present size is passed on.
  PlaceAtStored(this, QPoint(values[0], values[1]), withSize ? QSize(values[2], values[3]) : size());
  return true;
}
