#include "app/DEditName.h"

#include <algorithm>

#include <QCloseEvent>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QTimer>

#include "app/Child.h"
#include "app/ModelessDials.h"
#include "foundation/guialg.h"
#include "platform/onscreen.h"
#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TextWindow.h"

TDlgEditName::TDlgEditName(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("DlgEditName");
  setWindowTitle("Edit Name");
  setMinimumSize(190, 80);
  setMaximumSize(800, 80);
  resize(542, 80);
  // The keys typed here are the edit box's, not the main window's shortcuts.
  MarkTextWindow(this);
  auto* layout = new QHBoxLayout(this);
  editName = new QLineEdit(this);
  editName->setObjectName("editName");
  QFont font = editName->font();
  font.setBold(true);
  font.setPixelSize(15);
  editName->setFont(font);
  btnOk = new QPushButton("OK", this);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  layout->addWidget(editName, 1);
  layout->addWidget(btnOk);
  layout->addWidget(btnCancel);
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  // Enter in the edit box is OK.
  connect(editName, &QLineEdit::returnPressed, this, [this] {
    if (btnOk->isEnabled()) btnOkClick();
  });
  SetDocument(nullptr);
}

void TDlgEditName::SetText(const std::string& name) {
  const bool editable = !(IsJobRunning && IsJobRunning());
  SetEditControlEnabled(editName, editable);
  editName->setText(QString::fromLatin1(name.c_str()));
  btnOk->setEnabled(editable);
  btnCancel->setEnabled(true);
}

void TDlgEditName::SetDocument(TFileUnit* document) {
  // A refused name belongs to the document it was typed for: another one is
  // named once the name is stored or cancelled.
  TFileUnit* named = ActiveFileUnit.Get();
  if (named != nullptr && document != named && HoldsRefusedText(editName)) {
    followLater = true;
    laterDocument = document;
    return;
  }
  followLater = false;
  laterDocument = nullptr;
  ActiveFileUnit = document;
  if (document != nullptr) {
    SetText(document->GetName());
  } else {
    DisableEditControl(editName, true);
    btnOk->setEnabled(false);
    btnCancel->setEnabled(false);
  }
}

void TDlgEditName::SetWindow(TMDIChildBrumaphon* window) { SetDocument(window != nullptr ? window->Document : nullptr); }

void TDlgEditName::SetFactoriesWindowFactory() { SetDocument(CurrentFactory ? CurrentFactory() : nullptr); }

void TDlgEditName::btnOkClick() {
  if (ActiveFileUnit.Get() == nullptr) return;
  // OK asks for the name as it stands, with its box, also right after a refusal.
  ReleaseRefusedText(editName);
  StoreTypedText(editName, [this] { return StoreName(); });
}

bool TDlgEditName::StoreName() {
  TFileUnit* document = ActiveFileUnit.Get();
  if (document == nullptr) return true;
  // A character no document can store is refused with its box; the field
  // keeps what was typed, for the user to mend or to cancel.
  std::string text;
  if (!TakeDocumentText(editName->text(), "Name", text)) return false;
  // The same name is no rename: the document stays as it was.
  if (text == document->GetName()) {
    FollowLater();
    return true;
  }
  // A document is found by its name: it keeps one, as in every other name box.
  // A name of blanks (and control characters) alone is none.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
    TGuiAlg().EmptyFieldError("Name");
    SetDocument(document);
  } else if (!(CheckDocumentNameFree ? CheckDocumentNameFree(text, document) : true) || !document->SetName(text)) {
    SetDocument(document);
  }
  FollowLater();
  return true;
}

void TDlgEditName::FollowLater() {
  // Once the store is over and nothing is held any more.
  if (followLater) {
    QTimer::singleShot(0, this, [this] {
      if (followLater && !HoldsRefusedText(editName)) SetDocument(laterDocument.Get());
    });
  }
}

void TDlgEditName::DocumentGone() {
  ReleaseRefusedText(editName);
  SetDocument(followLater ? laterDocument.Get() : nullptr);
}

void TDlgEditName::btnCancelClick() {
  // The user's word: the typed name goes, the document's name comes back.
  ReleaseRefusedText(editName);
  SetDocument(followLater ? laterDocument.Get() : ActiveFileUnit.Get());
}

void TDlgEditName::SetRunning(bool running) {
  SetEditControlEnabled(editName, !running);
  SetEnabledByClass(btnOk, !running);
}

bool TDlgEditName::LoadPosition(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column) {
  int values[3] = {0, 0, 0};
  if (!ReadPlacementElements(element, {"Left", "Top", "Width"}, values, error, line, column)) return false;
  PlaceAtStored(this, QPoint(values[0], values[1]), QSize(values[2], height()));
  return true;
}

void TDlgEditName::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  SetDocument(ActiveFileUnit.Get());
}

void TDlgEditName::closeEvent(QCloseEvent* event) {
  if (!SettleEditsOf(this)) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void TDlgEditName::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  if (UncheckEditNameAction) UncheckEditNameAction();
}
