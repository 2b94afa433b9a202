// TMDIChildTable: the table window, a document window of the main window
// that shows one table document and owns it. What it shows and edits is its
// view's (TTableView); the window adds the frame's part: its caption,
// becoming the active table window, and the questions before it closes.
#pragma once

#include "app/Child.h"
#include "frame/ActionRules.h"

class QCloseEvent;
class TMainForm;
class TTableView;
class TUnitTable;

class TMDIChildTable : public TMDIChildBrumaphon, public TListDocActionSource {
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
  // During a job the window cannot close; with unsaved changes the user
  // saves (the window closes only when that succeeds), discards or stays.
  bool FormCloseQuery() override;
  // What the File menu's rules ask: unsaved, and whether it has a file.
  TListDocSituation GetListDocSituation() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TMainForm& form;
  TTableView* view;
  QObject* watchedSubWindow = nullptr;
};
