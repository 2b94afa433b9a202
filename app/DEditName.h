// The Edit-name dialog: a small floating window in which the user renames
// the document of the active window, or the factory shown in the factories
// window. It checks that no other document has the new name first. A name no
// document can store is refused with its box and held as typed, with the
// keys, for the document it was typed for: every road that ends or reads the
// documents asks for it again, until it is mended or cancelled; the dialog
// names the document of the window active by then once it is.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "app/ModelessForm.h"
#include "foundation/Fundamenteel/lifetoken.h"

class TFileUnit;
class TMDIChildBrumaphon;
class TXMLItem;

class TDlgEditName : public QWidget, public TModelessForm {
 public:
  explicit TDlgEditName(QWidget* owner);

  QWidget* Form() override { return this; }

  // What the dialog needs of the main window.
  std::function<bool(const std::string& name, TFileUnit* document)> CheckDocumentNameFree;
  std::function<bool()> IsJobRunning;
  std::function<void()> UncheckEditNameAction;
  std::function<TFileUnit*()> CurrentFactory;  // the factories window's current factory

  void SetDocument(TFileUnit* document);
  void SetWindow(TMDIChildBrumaphon* window);
  void SetFactoriesWindowFactory();
  void SetDocumentDirect(TFileUnit* document) { SetDocument(document); }
  // Shows a name without changing the document.
  void SetText(const std::string& name);
  void SetRunning(bool running);
  // Left, Top and Width from the element and its next two siblings.
  bool LoadPosition(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column);

  void btnOkClick();
  void btnCancelClick();
  // The document named; once it has gone the dialog names none, or the one
  // it was to name next, and a name refused for it has nowhere to go.
  TGuardedPointer<TFileUnit> ActiveFileUnit{[this] { DocumentGone(); }};

  QLineEdit* editName;
  QPushButton* btnOk;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // A refused name keeps the dialog open, to be mended or cancelled.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Renames the document named to the typed text; false when the text was
  // refused (its box has been shown). A name put back counts as done.
  bool StoreName();
  void DocumentGone();
  // The document to name once no refused name is held any more.
  void FollowLater();
  bool followLater = false;
  TGuardedPointer<TFileUnit> laterDocument;
};
