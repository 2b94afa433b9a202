// TMDIChildTable: the table window, a document window of the main window
// that shows one table document and owns it. What it shows and edits is its
// view's (TTableView); the window adds the frame's part: its caption,
// becoming the active table window, and the questions before it closes.
#pragma once

#include "app/ChildDocument.h"
#include "frame/ActionRules.h"

class TMainForm;
class TTableView;
class TUnitTable;

class TMDIChildTable : public TMDIChildDocument, public TListDocActionSource {
 public:
  explicit TMDIChildTable(TMainForm& mainForm);
  ~TMDIChildTable() override;

  // Shows the document (owned from now on) on the page it kept.
  void SetUnit(TUnitTable* document);
  TUnitTable* GetUnitTable() const;
  TTableView* View() const { return view; }

  void SetCursor(int cursor) override { static_cast<void>(cursor); }
  // The size a table window opens at.
  QSize sizeHint() const override { return {620, 492}; }
  // What the File menu's rules ask: unsaved, and whether it has a file.
  TListDocSituation GetListDocSituation() override;

 protected:
  // The close query's refusal, and the table it asks about: modified, or a
  // new table never saved.
  std::string UnableToCloseCaption() const override { return "Unable to close Table Window."; }
  const TFileUnit* UnsavedDocument() override;
  bool SaveDocument() override;
  // This becomes the active table window.
  void FrameActivated() override;

 private:
  TTableView* view;
};
