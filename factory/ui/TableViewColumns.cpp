// The "Columns" page of the table window: the column list, the current
// column's name, type, domain, flags, width, default value (the value field
// the Content page's cells use too) and reference to a unique key of another
// open table, Copy From Factory, and the column commands of the bottom row.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

#include "factory/FactoryMainWindow.h"
#include "factory/sntVocabulary.h"
#include "factory/ui/TableBottomRow.h"
#include "factory/ui/TableValueField.h"
#include "factory/ui/TableView.h"
#include "factory/ui/UpdateDepth.h"
#include "factory/ui/ValueEditors.h"
#include "factory/unitTable.h"
#include "foundation/Values/SountoryValue.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/Values/ValueUnits.h"
#include "foundation/guialg.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "widgets/ControlText.h"
#include "widgets/DocumentText.h"
#include "widgets/EditControls.h"
#include "widgets/FormControls.h"
#include "widgets/KeysBack.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"
#include "widgets/TypedStore.h"
#include "widgets/TypedTexts.h"
#include "widgets/ValueControls.h"

namespace {

// Where the generated default controls go in the Definitions box: the editor
// between these edges at defaultTop, the kind list of generic types below it
// (the fields above them share the edges).
constexpr int defaultLeft = 112;
constexpr int defaultRight = 257;
constexpr int defaultTop = 120;
constexpr int defaultKindTop = 144;
// The kinds a unique key or a reference to one can hold.
constexpr int keyKindGroup = GHDComputableOrText;

// A button of the page, w wide.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
  QPushButton* b = MakeButton(parent, name, caption, x, y);
  b->resize(w, 25);
  return b;
}

QLabel* Label(QWidget* parent, const char* text, int x, int y) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setGeometry(x, y, 95, 21);
  return l;
}

// A drop-down list, or with editable a list the user may also type into.
QComboBox* Combo(QWidget* parent, const char* name, int x, int y, int w, bool editable) {
  QComboBox* c = MakeDropDownList(parent, name, x, y, w);
  c->setEditable(editable);
  return c;
}

// A generated control goes: hidden at once, deleted once the event that
// may come from it is over.
template <class T>
void Drop(T*& control) {
  if (control == nullptr) return;
  control->hide();
  control->setObjectName(QString());
  control->deleteLater();
  control = nullptr;
}

std::string IntegerText(int n) { return unitValue(GHDInteger, static_cast<double>(n), EHNone, VDAllValues).ToText(); }

}  // namespace

void TTableView::BuildColumnsPage() {
  auto* page = new QWidget;
  page->setObjectName("TabColumns");
  // The current column's definitions on the left, the column list and Copy
  // From Factory on the right.
  grpColDefinitions = new QGroupBox("Definitions", page);
  grpColDefinitions->setObjectName("grpColDefinitions");
  grpColDefinitions->setGeometry(8, 4, 290, 356);
  QWidget* box = grpColDefinitions;
  chkColName = MakeCheckBox(box, "chkColName", "Name", 8, 20);
  edName = MakeEdit(box, "editColName", defaultLeft, 20, defaultRight - defaultLeft);
  Label(box, "Type Domain", 8, 46);
  cbKind = Combo(box, "cboColDomainType", defaultLeft, 46, defaultRight - defaultLeft, false);
  for (int kind = 0; kind < GHDAny; ++kind) cbKind->addItem(QString::fromLatin1(ExtValueKindName(kind)));
  Label(box, "Value Domain", 8, 72);
  cbDomain = Combo(box, "cboColDomainValue", defaultLeft, 72, defaultRight - defaultLeft, false);
  cbMandatory = MakeCheckBox(box, "chkColMandatory", "Mandatory", 8, 98);
  cbDefault = MakeCheckBox(box, "chkColDefaultValue", "Default Value", 8, defaultTop);
  btnColDefPlayWave = new QPushButton(box);
  btnColDefPlayWave->setObjectName("btnColDefPlayWave");
  btnColDefPlayWave->setIcon(page->style()->standardIcon(QStyle::SP_MediaPlay));
  btnColDefPlayWave->setGeometry(16, defaultKindTop, 25, 25);
  btnColDefPlayWave->hide();
  btnColDefBrowse = Button(box, "btnColDefBrowse", "Browse...", 16, defaultKindTop, 57);
  btnColDefBrowse->hide();
  cbUniqueKey = MakeCheckBox(box, "chkColUniqueKey", "Unique Key", 8, 176);
  // The reference's own box, its check box without a caption beside it.
  chkColReference = MakeCheckBox(box, "chkColReference", "", 8, 202);
  auto* reference = new QGroupBox("Column Reference", box);
  reference->setObjectName("grpColReference");
  reference->setGeometry(28, 200, 254, 84);
  Label(reference, "Table", 8, 24);
  cboColRefTable = Combo(reference, "cboColRefTable", 84, 24, 154, true);
  Label(reference, "Unique Key", 8, 52);
  cboColRefColumn = Combo(reference, "cboColRefColumn", 84, 52, 154, true);
  cbVisible = MakeCheckBox(box, "chkColVisible", "Visible", 8, 296);
  Label(box, "Width", 8, 322);
  edWidth = MakeEdit(box, "editColWidth", defaultLeft, 322, 60);
  btnColWidthRecalculate = Button(box, "btnColWidthRecalculate", "Recalculate", 180, 320, 90);

  lbColumns = new QListWidget(page);
  lbColumns->setObjectName("lbColumns");
  lbColumns->setGeometry(306, 8, 286, 250);
  Label(page, "Factory Type", 306, 266);
  cboFactoryTypes = Combo(page, "cboFactoryTypes", 396, 266, 196, false);
  FillFactoryRoleCombo(cboFactoryTypes, true);
  cboFactoryTypes->setCurrentIndex(cboFactoryTypes->count() - 1);
  Label(page, "Factory", 306, 292);
  cbFactories = Combo(page, "cboFactories", 396, 292, 196, true);
  cbFactories->setFixedHeight(25);
  btCopyFromFactory = Button(page, "btnColCopyFromFactory", "Copy From Factory...", 467, 322, 125);
  pcTable->addTab(page, "Columns");

  connect(btCopyFromFactory, &QPushButton::clicked, this, [this] { CopyFromFactory(); });
  connect(cbFactories, &QComboBox::currentTextChanged, this, [this] {
    btCopyFromFactory->setEnabled(!RunActive && !cbFactories->currentText().isEmpty());
  });
  connect(cboFactoryTypes, &QComboBox::currentIndexChanged, this, [this] { FillFactoryList(); });
  connect(lbColumns, &QListWidget::currentRowChanged, this, [this](int row) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetTable().ColumnCount() == 0 || row < 0) return;
    if (!SettleColumnTexts()) {
      // The column whose text was refused stays chosen.
      TUpdating updating(UpdateDepth);
      lbColumns->setCurrentRow(Document->GetTable().CurrentColumnIndex() - 1);
      return;
    }
    // Beyond the end: the last column.
    MarkedEdit([&] { Document->GetTable().SetCurrentColumnIndex(std::min(row, Document->GetTable().ColumnCount() - 1)); },
               true);
    Document->UpdateColumnControls();
  });
  // Save is offered while a name or width is typed; each is stored as its
  // field is left, and marks the table where the save then writes otherwise.
  connect(edName, &QLineEdit::textEdited, this, [this] {
    if (UpdateDepth > 0 || Document == nullptr) return;
    TUpdating updating(UpdateDepth);
    chkColName->setChecked(true);
    Document->SetTyping(true);
  });
  StoreWhenLeft(edName, [this] { return CommitColumnName(); }, [this] { return UpdateDepth > 0; });
  connect(chkColName, &QCheckBox::clicked, this, [this](bool named) { ColumnNameBoxClicked(named); });
  connect(edWidth, &QLineEdit::textEdited, this, [this] {
    if (UpdateDepth == 0 && Document != nullptr) Document->SetTyping(true);
  });
  StoreWhenLeft(edWidth, [this] { return CommitWidth(); }, [this] { return UpdateDepth > 0; });
  connect(btnColWidthRecalculate, &QPushButton::clicked, this, [this] { RecalculateWidthText(); });
  connect(cbDefault, &QCheckBox::clicked, this, [this] { DefaultBoxClicked(); });
  connect(btnColDefBrowse, &QPushButton::clicked, this, [this] { BrowseDefault(); });
  connect(btnColDefPlayWave, &QPushButton::clicked, this, [this] {
    UpdateDefaultPlayButton();
    if (btnColDefPlayWave->isEnabled()) PlayFieldSound(OpenWaveSound(DefaultEditor));
  });
  connect(cbKind, &QComboBox::currentIndexChanged, this, [this](int kind) { ColumnKindChosen(kind); });
  connect(cbDomain, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr || index < 0) return;
    Document->SetCurrentColumnDomain(DomainOfComboIndex(index, cbKind->currentIndex()), cbMandatory->isChecked());
    Document->SetModified();
    ReloadRows();
  });
  connect(cbMandatory, &QCheckBox::clicked, this, [this](bool on) { MandatoryClicked(on); });
  connect(cbVisible, &QCheckBox::clicked, this, [this](bool on) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
    Document->SetCurrentColumnVisible(on);
    Document->SetModified();
    ColumnsChanged();
  });
  connect(cbUniqueKey, &QCheckBox::clicked, this, [this](bool on) {
    if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
    if (!on && !ConfirmColumnUnkey()) {
      TUpdating updating(UpdateDepth);
      cbUniqueKey->setChecked(true);
      return;
    }
    Document->GetCurrentColumn()->UniqueKey = on;
    // A key change is a change of the table that must be saved.
    Document->SetModified();
  });
  connect(chkColReference, &QCheckBox::clicked, this, [this](bool on) { ReferenceBoxClicked(on); });
  connect(cboColRefTable, &QComboBox::editTextChanged, this, [this] { ReferenceTableChanged(); });
  connect(cboColRefColumn, &QComboBox::editTextChanged, this, [this] { ReferenceColumnChanged(); });
}

void TTableView::ColumnCommand(int command) {
  if (Document == nullptr || !SettleColumnTexts()) return;
  switch (command) {
    case tableFirst: GoToColumn(&TTable::CurrentToFirst); return;
    case tablePrev: GoToColumn(&TTable::CurrentToPrevious); return;
    case tableNext: GoToColumn(&TTable::CurrentToNext); return;
    case tableLast: GoToColumn(&TTable::CurrentToLast); return;
    default: break;
  }
  // The column set stays as it is while a job runs.
  if (RunActive) return;
  const bool added = command == tableInsert || command == tableAppend;
  switch (command) {
    case tableInsert: Document->InsertColumnBefore(); break;
    case tableAppend: Document->InsertColumnAfter(); break;
    case tableDelete:
      if (!ConfirmColumnUnkey()) return;
      Document->DeleteCurrentColumn();
      break;
    // A column moved back where it was saved marks nothing.
    case tableMovePrev: Document->MoveCurrentColumnLeft(); break;
    case tableMoveNext: Document->MoveCurrentColumnRight(); break;
    default: return;
  }
  if (added) {
    // The new column's cells hold its own kind's default (the column
    // shown before it may have another kind).
    TTableColumn* column = Document->GetCurrentColumn();
    if (column != nullptr) Document->FillNewColumnCells(column->GetValueDomType(), column->GetMandatory());
  }
  if (command != tableMovePrev && command != tableMoveNext) Document->SetModified();
  ColumnsChanged();
  if (added) RecalculateWidthText();
}

void TTableView::GoToColumn(void (TTable::*move)()) {
  if (Document == nullptr || Document->GetTable().ColumnCount() == 0) return;
  MarkedEdit([&] { (Document->GetTable().*move)(); }, true);
  Document->UpdateColumnControls();
}

void TTableView::MarkedEdit(const std::function<void()>& edit, bool placeOnly) {
  // A run may change the rows meanwhile: the table is not read then.
  if (RunActive) {
    edit();
    Document->SetModified();
  } else if (placeOnly) {
    Document->MarkedPlaceChange(edit);
  } else {
    Document->MarkedEdit(edit);
  }
}

bool TTableView::SettleColumnTexts() { return SettleEditsOf(grpColDefinitions); }

void TTableView::ShowColumnButtons(int count, int position, bool backPossible, bool forwardPossible,
                                   bool deletePossible) {
  btCopyFromFactory->setEnabled(!RunActive && !cbFactories->currentText().isEmpty());
  // The bottom row speaks of the columns only on their page.
  if (pcTable->currentIndex() != 0) return;
  TTableCommandStates states;
  states.First = states.Prev = position >= 2;
  states.Next = states.Last = position < count;
  // What changes the column set waits for the end of a job.
  states.Insert = states.Append = !RunActive;
  states.Delete = deletePossible && !RunActive;
  states.MovePrev = backPossible && !RunActive;
  states.MoveNext = forwardPossible && !RunActive;
  bottomRow->ShowState(count, position, states);
}

void TTableView::SelectColumn(int position) {
  {
    TUpdating updating(UpdateDepth);
    lbColumns->setCurrentRow(position);
  }
  ShowCurrentColumn();
}

void TTableView::ShowCurrentColumn() {
  TUpdating updating(UpdateDepth);
  TTableColumn* column = Document != nullptr ? Document->GetCurrentColumn() : nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{chkColName, edName, cbKind, cbDomain, cbMandatory, cbVisible,
                                                   cbUniqueKey, edWidth, btnColWidthRecalculate, cbDefault,
                                                   chkColReference, cboColRefTable, cboColRefColumn})
    w->setEnabled(column != nullptr);
  if (column == nullptr) {
    Drop(DefaultEditor);
    Drop(DefaultKindList);
    return;
  }
  const int position = Document->GetTable().CurrentColumnIndex() - 1;
  edName->setText(QString::fromLatin1(column->GetDisplayName(position)));
  chkColName->setChecked(!column->GetName().empty());
  cbVisible->setChecked(column->Visible);
  // The width field is left alone while it reads as the stored width, so
  // that typing in it is not disturbed.
  const std::string widthText = column->GetWidth().ToText();
  unitValue shownWidth(GHDInteger, VDPositiveNotZero);
  std::string typedWidth, widthError;
  bool widthReads = LookUpText(edWidth->text(), typedWidth);
  shownWidth.FromTextWithError(widthReads, typedWidth, "Width", widthError);
  if (!widthReads || shownWidth.GetValue() != column->GetWidth().GetValue())
    edWidth->setText(QString::fromLatin1(widthText));
  chkColReference->setChecked(column->IsForeignKey());
  cboColRefTable->setEditText(QString::fromLatin1(column->GetRefTable()));
  cboColRefColumn->setEditText(QString::fromLatin1(column->GetRefColumn()));
  FillReferenceColumns();
  ShowColumnDefinitions(column);
}

void TTableView::ShowColumnDefinitions(TTableColumn* column) {
  TUpdating updating(UpdateDepth);
  // Through the foreign key: a reference shows and takes the kind, domain
  // and mandatory flag of the column it refers to.
  const int kind = column->GetValueDomType();
  const int domain = column->GetValueDomain();
  const bool mandatory = column->GetMandatory();
  FillDomains(kind);
  cbDomain->setCurrentIndex(ComboIndexOfDomain(kind, domain));
  cbMandatory->setChecked(mandatory);
  cbKind->setCurrentIndex(kind);
  // A reference takes over what the column it refers to holds.
  if (kind != column->GetOwnValueDomType() || domain != column->GetOwnValueDomain() ||
      mandatory != column->GetOwnMandatory())
    Document->SetCurrentColumnType(kind, domain, mandatory);
  const bool own = !column->IsForeignKey();
  SetEditControlEnabled(cbKind, own && !RunActive);
  SetEditControlEnabled(cbDomain, own && !RunActive && cbDomain->count() > 0);
  cbMandatory->setEnabled(own && !RunActive);
  SetEditControlEnabled(cboColRefTable, !own);
  SetEditControlEnabled(cboColRefColumn, !own);
  chkColName->setEnabled(!RunActive);
  edName->setEnabled(!RunActive);
  cbUniqueKey->setChecked(column->UniqueKey);
  // A Wave column holds sounds, which are never compared as keys.
  cbUniqueKey->setVisible(kind != GHDWave);
  const bool keyKind = ValueKindFitsKind(kind, keyKindGroup);
  cbUniqueKey->setEnabled(keyKind);
  chkColReference->setEnabled(keyKind);

  const TSountoryValue& defaultValue = column->GetDefaultValue();
  cbDefault->setChecked(!defaultValue.IsEmpty());
  RebuildDefaultKindList();
  if (DefaultKindList != nullptr && !defaultValue.IsEmpty()) {
    SelectValueKindInCombo(defaultValue, DefaultKindList, kind, true);
    RebuildDefaultEditor();
  }
  if (!defaultValue.IsEmpty()) ShowDefaultInEditor(defaultValue);
  EnableDefaultEditors();
}

void TTableView::UpdateKeyControls(int kind) {
  const bool usable = ValueKindFitsKind(kind, keyKindGroup);
  TTableColumn* column = Document != nullptr ? Document->GetCurrentColumn() : nullptr;
  if (!usable && column != nullptr && (column->UniqueKey || column->IsForeignKey())) {
    // Neither a key nor a reference can hold this kind.
    column->UniqueKey = false;
    column->SetForeignKey(false, column->GetRefTable(), column->GetRefColumn());
    Document->SetModified();
  }
  TUpdating updating(UpdateDepth);
  if (!usable) {
    cbUniqueKey->setChecked(false);
    chkColReference->setChecked(false);
  }
  cbUniqueKey->setEnabled(usable);
  chkColReference->setEnabled(usable);
}

void TTableView::ColumnKindChosen(int kind) {
  if (Document == nullptr || Document->GetCurrentColumn() == nullptr || kind < 0) return;
  // Runs also while the page fills itself (the kind of a reference is taken
  // over there); only a choice of the user changes the column.
  if (UpdateDepth > 0) return;
  {
    TUpdating updating(UpdateDepth);
    // A new kind starts on the first domain it allows.
    FillDomains(kind);
    cbDomain->setCurrentIndex(cbDomain->count() > 0 ? 0 : -1);
    RebuildDefaultKindList();
    EnableDefaultEditors();
    Document->SetCurrentColumnType(kind, DomainOfComboIndex(0, kind), cbMandatory->isChecked());
    if (cbDefault->isChecked()) ResetDefaultValue();
  }
  RecalculateWidthText();
  Document->SetModified();
  UpdateKeyControls(kind);
  ColumnsChanged();
}

void TTableView::MandatoryClicked(bool mandatory) {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  Document->SetCurrentColumnMandatory(mandatory);
  if (mandatory) {
    // A mandatory column always has a default value: its kind's.
    TUpdating updating(UpdateDepth);
    cbDefault->setChecked(true);
    RebuildDefaultKindList();
    EnableDefaultEditors();
    ResetDefaultValue();
  }
  Document->SetModified();
  ColumnsChanged();
}

// ---- Name and width ----------------------------------------------------------

void TTableView::ColumnNameBoxClicked(bool named) {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  // Ticked, the column keeps what it has until a name is typed.
  if (named) return;
  // The name typed gives way to none, by the user's word; the foreign keys
  // that refer to the column's name are asked about as for a typed one.
  ReleaseRefusedText(edName);
  RenameColumn(std::string());
}

bool TTableView::CommitWidth() {
  if (Document == nullptr || Document->GetCurrentColumn() == nullptr) return true;
  unitValue width(GHDInteger, VDPositiveNotZero);
  bool ok = true;
  ReadTypedValue(ok, width, edWidth, "Width");
  if (!ok) return false;
  // No wider than the window system draws a control.
  if (width.GetValue() > TUnitTable::MaxColumnWidth) {
    RefuseInField(edWidth, "Width", "Width is too high. (maximum: " + IntegerText(TUnitTable::MaxColumnWidth) + ")");
    return false;
  }
  Document->SetTyping(false);
  if (width.GetValue() == Document->GetCurrentColumn()->GetWidth().GetValue()) return true;
  MarkedEdit([&] { Document->SetCurrentColumnWidth(width); });
  ReloadRows();
  return true;
}

void TTableView::RecalculateWidthText() {
  TTableColumn* column = Document != nullptr ? Document->GetCurrentColumn() : nullptr;
  if (column == nullptr) return;
  const QFontMetrics metrics(font());
  // A name a document cannot hold counts as none.
  std::string name;
  LookUpText(edName->text(), name);
  const int width = TUnitTable::ColumnWidthFor(
      cbKind->currentIndex(),
      [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromLatin1(text)); }, name);
  {
    // The width it gives takes the place of what was typed.
    ReleaseRefusedText(edWidth);
    TUpdating updating(UpdateDepth);
    edWidth->setText(QString::fromLatin1(IntegerText(width)));
  }
  CommitWidth();
}

// ---- The default value ---------------------------------------------------------

TValueFieldType TTableView::DefaultFieldType() const {
  TValueFieldType field;
  field.Type = cbKind->currentIndex();
  field.Domain = DomainOfComboIndex(cbDomain->currentIndex(), field.Type);
  field.Mandatory = cbMandatory->isChecked();
  return field;
}

TValueFieldControls TTableView::DefaultControls() const {
  TValueFieldControls controls;
  controls.HasValue = cbDefault;
  controls.Editor = DefaultEditor;
  controls.KindList = DefaultKindList;
  return controls;
}

int TTableView::DefaultValueKind() const { return FieldEditorKind(DefaultFieldType(), DefaultKindList); }

void TTableView::RebuildDefaultKindList() {
  Drop(DefaultKindList);
  TValueEditorHandlers handlers;
  handlers.OnSelect = [this] { DefaultKindChosen(); };
  if (cbDefault->isChecked())
    DefaultKindList =
        CreateFieldKindList(grpColDefinitions, handlers, DefaultFieldType(), defaultLeft, defaultRight, defaultKindTop);
  if (DefaultKindList != nullptr) {
    DefaultKindList->setObjectName("DefaultKindList");
    DefaultKindList->setFixedHeight(17 + 4);
    DefaultKindList->show();
  }
  RebuildDefaultEditor();
}

void TTableView::RebuildDefaultEditor() {
  Drop(DefaultEditor);
  const int kind = DefaultValueKind();
  const bool wave = cbKind->currentIndex() == GHDWave;
  btnColDefPlayWave->setVisible(wave);
  btnColDefBrowse->setVisible(cbDefault->isChecked() && (kind == GHDFile || kind == GHDDirectory));
  if (!cbDefault->isChecked()) return;
  TValueEditorHandlers handlers;
  handlers.OnChange = [this] {
    if (UpdateDepth > 0 || Document == nullptr) return;
    TUpdating updating(UpdateDepth);
    cbDefault->setChecked(true);
    Document->SetModified();
  };
  handlers.OnSelect = [this] { DefaultEdited(); };
  handlers.OnClick = [this] { DefaultEdited(); };
  handlers.FillWaveList = FillWaveList;
  DefaultEditor = CreateFieldEditor(grpColDefinitions, handlers, DefaultFieldType(), kind, defaultLeft, defaultRight, defaultTop);
  DefaultEditor->setObjectName("DefaultEditor");
  DefaultEditor->show();
  // A typed default is stored as its editor is left.
  StoreWhenLeft(DefaultEditor, [this] { return DefaultStore()(); }, [this] { return UpdateDepth > 0 || Document == nullptr; });
  if (auto* waves = qobject_cast<QComboBox*>(DefaultEditor); waves != nullptr && wave)
    connect(waves, &QComboBox::editTextChanged, this, [this] { UpdateDefaultPlayButton(); });
  UpdateDefaultPlayButton();
}

void TTableView::EnableDefaultEditors() {
  const bool on = cbDefault->isChecked();
  if (DefaultEditor != nullptr) SetEditControlEnabled(DefaultEditor, on);
  if (DefaultKindList != nullptr) SetEditControlEnabled(DefaultKindList, on);
}

void TTableView::ShowDefaultInEditor(const TSountoryValue& value) {
  if (DefaultEditor == nullptr) return;
  TUpdating updating(UpdateDepth);
  // The Default Value box says what the column holds, not the value shown.
  TValueFieldControls controls = DefaultControls();
  controls.HasValue = nullptr;
  ShowFieldValue(value, false, controls, DefaultFieldType());
  UpdateDefaultPlayButton();
}

void TTableView::ShowKindDefault() { ShowDefaultInEditor(DefaultSountoryValue(DefaultValueKind())); }

bool TTableView::StoreDefault(const TSountoryValue& start, bool mandatory, bool keepOnFailure) {
  // start has the kind the editor edits (the one chosen in the kind list of
  // a generic type), so the list itself is not read again: it holds no
  // Empty entry whatever the column's Mandatory says.
  TSountoryValue value = start;
  TValueFieldType field = DefaultFieldType();
  field.Mandatory = mandatory;
  TValueFieldControls controls = DefaultControls();
  controls.KindList = nullptr;
  if (ReadFieldValue(value, controls, field, "Default Value")) {
    Document->SetCurrentColumnDefault(value);
    return true;
  }
  if (!keepOnFailure) Document->SetCurrentColumnDefault(start);
  return false;
}

void TTableView::ResetDefaultValue() {
  if (Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  if (!cbDefault->isChecked()) {
    // Empty, or on a mandatory column "A value is mandatory." and the
    // kind's default.
    StoreDefault(DefaultSountoryValue(DefaultValueKind()), cbMandatory->isChecked(), false);
    return;
  }
  // The kind's default as the editor shows it. It is stored as it is:
  // reading it back would only complain about the empty name of a file,
  // folder or wave, or about a domain the default lies outside of.
  ShowKindDefault();
  auto* waves = qobject_cast<QComboBox*>(DefaultEditor);
  if (DefaultValueKind() == GHDWave && waves != nullptr && waves->count() > 0) {
    // A wave has no default of its own: the first open wave is taken.
    {
      TUpdating updating(UpdateDepth);
      waves->setCurrentIndex(0);
    }
    StoreDefault(DefaultSountoryValue(GHDWave), cbMandatory->isChecked(), false);
    return;
  }
  Document->SetCurrentColumnDefault(DefaultSountoryValue(DefaultValueKind()));
}

void TTableView::DefaultEdited() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr || DefaultEditor == nullptr)
    return;
  StoreTypedText(LineOf(DefaultEditor), DefaultStore());
}

TStoreTypedText TTableView::DefaultStore() {
  // A text that does not read leaves the stored default as it was, and stays
  // as typed, refused (widgets/RefusedText.h), until it is mended.
  const TTableColumn* typedFor = Document != nullptr ? Document->GetCurrentColumn() : nullptr;
  return [this, typedFor] {
    if (Document == nullptr || Document->GetCurrentColumn() != typedFor || DefaultEditor == nullptr) return true;
    const bool stored = StoreDefault(DefaultSountoryValue(DefaultValueKind()), cbMandatory->isChecked(), true);
    Document->SetModified();
    UpdateDefaultPlayButton();
    Document->UpdateColumnControls();
    return stored;
  };
}

void TTableView::DefaultKindChosen() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  RebuildDefaultEditor();
  // The chosen kind's default.
  ResetDefaultValue();
  Document->SetModified();
}

void TTableView::DefaultBoxClicked() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  {
    TUpdating updating(UpdateDepth);
    RebuildDefaultKindList();
    EnableDefaultEditors();
    if (cbDefault->isChecked()) ShowKindDefault();
    // Unticked on a mandatory column: "A value is mandatory." and the
    // kind's default stays; the refresh ticks the box again.
    ResetDefaultValue();
  }
  Document->SetModified();
  Document->UpdateColumnControls();
}

void TTableView::BrowseDefault() {
  if (Document == nullptr || DefaultEditor == nullptr) return;
  const int kind = DefaultValueKind();
  std::string path;
  if (!PickFieldPath(this, kind, kind == GHDFile ? "Select a File as Default" : "Select a Directory as Default", path))
    return;
  SetControlShownText(DefaultEditor, ShownValueText(kind, path));
  // The picked path is stored at once: the edit itself was never entered.
  DefaultEdited();
}

void TTableView::UpdateDefaultPlayButton() {
  btnColDefPlayWave->setEnabled(cbKind->currentIndex() == GHDWave && SoundPlayable(OpenWaveSound(DefaultEditor)));
}

// ---- The column reference ------------------------------------------------------

void TTableView::StoreForeignKey() {
  // A name a document cannot hold is not taken: the column keeps the name it
  // had, and the name's box holds the text as typed, refused.
  TTableColumn* column = Document->GetCurrentColumn();
  std::string table = column->GetRefTable();
  std::string unique = column->GetRefColumn();
  LookUpText(cboColRefTable->currentText(), table);
  LookUpText(cboColRefColumn->currentText(), unique);
  column->SetForeignKey(chkColReference->isChecked(), table, unique);
  // What a column refers to is part of the table and must be saved.
  Document->SetModified();
  ShowColumnDefinitions(Document->GetCurrentColumn());
  ReloadRows();
}

void TTableView::ReferenceBoxClicked(bool on) {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  SetEditControlEnabled(cboColRefTable, on);
  SetEditControlEnabled(cboColRefColumn, on);
  StoreForeignKey();
}

void TTableView::ReferenceTableChanged() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  FillReferenceColumns();
  StoreTypedReference(cboColRefTable, "Table");
}

void TTableView::ReferenceColumnChanged() {
  if (UpdateDepth > 0 || Document == nullptr || Document->GetCurrentColumn() == nullptr) return;
  StoreTypedReference(cboColRefColumn, "Unique Key");
}

void TTableView::StoreTypedReference(QComboBox* box, const char* fieldName) {
  // The name goes to the column shown as it is typed; one a document cannot
  // hold stays as typed, refused (widgets/TypedStore.h).
  const TTableColumn* typedFor = Document->GetCurrentColumn();
  StoreTypedChange(box, fieldName, [this, box, typedFor](const std::string&) {
    TTableColumn* shown = Document != nullptr ? Document->GetCurrentColumn() : nullptr;
    if (shown == nullptr) return true;
    if (shown != typedFor) {
      // Tried again for a column no longer shown: the box shows the reference of the one that is.
      TUpdating updating(UpdateDepth);
      box->setEditText(ShownText(box == cboColRefTable ? shown->GetRefTable() : shown->GetRefColumn()));
      return true;
    }
    StoreForeignKey();
    return true;
  });
}

void TTableView::FillReferenceColumns() {
  TUpdating updating(UpdateDepth);
  const QString previous = cboColRefColumn->currentText();
  cboColRefColumn->clear();
  std::string name;
  TUnitTable* table =
      LookUpText(cboColRefTable->currentText(), name) ? FactoryMainWindow().FindTableDocument(name) : nullptr;
  if (table != nullptr) {
    const TTable& referenced = table->GetTable();
    for (int c = 0; c < referenced.ColumnCount(); ++c)
      if (referenced.GetColumn(c)->UniqueKey)
        cboColRefColumn->addItem(QString::fromLatin1(referenced.GetColumn(c)->GetDisplayName(c)));
  }
  cboColRefColumn->setEditText(previous);
}

// ---- Lists and Copy From Factory -------------------------------------------------

void TTableView::FillFactoryList() {
  cbFactories->clear();
  const int chosen = cboFactoryTypes->currentIndex();
  // "(All Factories)", the last entry: every open factory.
  std::vector<std::string> names;
  if (chosen < 0 || chosen >= SntRoleCount) {
    if (FactoryNames) names = FactoryNames();
  } else if (FactoryNamesOfRole) {
    names = FactoryNamesOfRole(chosen);
  }
  for (const std::string& name : names) cbFactories->addItem(QString::fromLatin1(name));
  btCopyFromFactory->setEnabled(!RunActive && !cbFactories->currentText().isEmpty());
}

void TTableView::CopyFromFactory() {
  if (Document == nullptr || RunActive || !SettleColumnTexts()) return;
  std::string name;
  if (!TakeControlText(cbFactories, "Factory", name)) return;
  const std::vector<std::string> names = FactoryNames ? FactoryNames() : std::vector<std::string>();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    ShowMessageBox("Factory \"" + name + "\" not found.", "Cannot Copy Inputs and Outputs", TMessageIcon::error);
    return;
  }
  const QFontMetrics metrics(font());
  TUpdating updating(UpdateDepth);
  Document->CopyColumnsFromFactory(
      name, [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromLatin1(text)); });
  Document->SetModified();
  ColumnsChanged();
}

void TTableView::FillDomains(int kind) {
  TUpdating updating(UpdateDepth);
  cbDomain->clear();
  for (const std::string& name : DomainComboTexts(kind)) cbDomain->addItem(QString::fromLatin1(name));
  cbDomain->setEnabled(cbDomain->count() > 0);
}

void TTableView::FillColumnList() {
  TUpdating updating(UpdateDepth);
  lbColumns->clear();
  if (Document == nullptr) return;
  for (const std::string& name : Document->GetTable().ColumnDisplayNames())
    lbColumns->addItem(QString::fromLatin1(name));
}
