// A floating window that stands in for the select-and-zoom dialog where no
// wave windows bring their own: it has the caption and the placement of the
// dialog and ignores what the manager tells it about documents.
#pragma once

#include <QWidget>

#include "app/ModelessDials.h"

class TStandInDialog : public QWidget {
 public:
  TStandInDialog(QWidget* owner, const char* objectName, const char* caption, int width, int height);
  bool ReadPlacement(TXMLItem* first, bool withSize, std::string& error, std::int32_t& line, std::int32_t& column);
};

class TStandInSelZoom : public TStandInDialog, public TSelZoomDialog {
 public:
  explicit TStandInSelZoom(QWidget* owner) : TStandInDialog(owner, "DlgSelZoom", "Select and Zoom", 260, 180) {}
  QWidget* Form() override { return this; }
  void ActiveChildChanged(TMDIChildBrumaphon*) override {}
  void UpdateSelection(TMDIChildBrumaphon*) override {}
  void UpdateZoom(TMDIChildBrumaphon*, int) override {}
  void SetRunning(bool) override {}
  bool LoadPosition(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return ReadPlacement(first, false, error, line, column);
  }
};
