// Floating windows that stand in for the select-and-zoom, staves and
// music-parts dialogs until the wave and music windows bring their own: they
// have the caption and the placement of their dialog and ignore what the
// manager tells them about documents.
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

class TStandInStaves : public TStandInDialog, public TStavesDialog {
 public:
  explicit TStandInStaves(QWidget* owner) : TStandInDialog(owner, "DlgMusic", "Music Staves", 300, 220) {}
  QWidget* Form() override { return this; }
  void AttachMusicWindow(TMDIChildBrumaphon*) override {}
  void StaveChanged(TNoteStave*) override {}
  bool ReadPositionFromXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return ReadPlacement(first, false, error, line, column);
  }
};

class TStandInParts : public TStandInDialog, public TPartsDialog {
 public:
  explicit TStandInParts(QWidget* owner) : TStandInDialog(owner, "DlgMusTree", "Music Parts", 320, 400) {}
  QWidget* Form() override { return this; }
  void SetActiveChild(TMDIChildBrumaphon*) override {}
  void SetDocument(TFileUnit*) override {}
  void SetContextNoteGroup(TNoteGroup*, TFileUnit*) override {}
  void MusicChanged(TFileUnit*) override {}
  void PartsChanged(TFileUnit*) override {}
  void NoteGroupsChanged(TFileUnit*) override {}
  void NoteGroupChanged(TNoteGroup*, TFileUnit*) override {}
  void StaveChanged(TNoteStave*, TFileUnit*) override {}
  bool ReadWindowRectXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column) override {
    return ReadPlacement(first, true, error, line, column);
  }
};
