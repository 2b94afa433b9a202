// Base forms of the program's windows (TFormBrumaphon) and of every document
// window (TMDIChildBrumaphon): the mouse cursor of what the window shows, the
// document it owns, its caption and its rename.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "document/unitFile.h"

class TFormBrumaphon : public QWidget {
 public:
  explicit TFormBrumaphon(QWidget* owner = nullptr) : QWidget(owner) {}
  // Sets the mouse cursor (a program cursor number) of what the window shows.
  virtual void SetCursor(int cursor) = 0;
  virtual bool IsDocumentChild() { return false; }

  void SetDefaultCursor() { SetCursor(0); }
  void SetDrawCursor() { SetCursor(1); }
  void SetZoomCursor() { SetCursor(6); }
  void SetZoomOutCursor() { SetCursor(7); }
  void SetHourGlassCursor() { SetCursor(-11); }
};

class TMDIChildBrumaphon : public TFormBrumaphon, public TDocumentWindow {
 public:
  explicit TMDIChildBrumaphon(QWidget* owner = nullptr) : TFormBrumaphon(owner) {}
  // The window owns its document and deletes it.
  ~TMDIChildBrumaphon() override;

  bool IsDocumentChild() override { return true; }
  void Rename(const std::string& oldName) override;
  void UpdateCaption() override;
  virtual std::uint8_t GetDocumentKind();

  // The window's close query: false keeps it open (a job running, Cancel in
  // its question about unsaved changes). The main window asks it before it
  // closes the window or the program.
  virtual bool FormCloseQuery() { return true; }
  // The window became the active document window of the main window, or stopped being it.
  virtual void ActivationChanged(bool active) { static_cast<void>(active); }

  // Links the window and the document to each other.
  void SetDocument(TFileUnit* document);
  // The caption of a window showing a document of that name and file name.
  static QString CaptionOf(const TFileUnit* document);

  TFileUnit* Document = nullptr;
};
