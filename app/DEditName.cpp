#include "app/DEditName.h"

#include <algorithm>

#include <QHideEvent>
#include <QHBoxLayout>

#include "app/Child.h"
#include "app/ModelessDials.h"
#include "foundation/guialg.h"
#include "platform/onscreen.h"
#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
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
  TFileUnit* document = ActiveFileUnit.Get();
  if (document == nullptr) return;
  // A character no document can store is refused with its box; the field
  // keeps what was typed, for the user to mend or to cancel.
  std::string text;
  if (!TakeDocumentText(editName->text(), "Name", text)) return;
  // The same name is no rename: the document stays as it was.
  if (text == document->GetName()) return;
  // A document is found by its name: it keeps one, as in every other name box.
  // A name of blanks (and control characters) alone is none.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
    TGuiAlg().EmptyFieldError("Name");
    SetDocument(document);
    return;
  }
  const bool free = CheckDocumentNameFree ? CheckDocumentNameFree(text, document) : true;
  if (free) {
    if (!document->SetName(text)) SetDocument(document);
  } else {
    SetDocument(document);
  }
}

void TDlgEditName::btnCancelClick() { SetDocument(ActiveFileUnit.Get()); }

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

void TDlgEditName::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  if (UncheckEditNameAction) UncheckEditNameAction();
}
