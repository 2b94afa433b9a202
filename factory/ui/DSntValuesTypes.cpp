/*
 * Lets the user edit a list of values, one row per node input, factory output or runtime input,
 * and writes them back on OK. A constructor collects the rows, Build makes their controls,
 * FormShow fills them from the stored values, and a resize of the list lays out the columns.
 * Control handlers know their row by its index in rows, and the building flag silences them until
 * FormShow has filled the controls. OK reads the rows twice, first to check and then to store.
 * TRuntimeValuesAsker opens the same dialog for a run, on the main thread.
 */
#include "factory/ui/DSntValuesTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <algorithm>

#include "factory/sntInOut.h"
#include "factory/sntNode.h"
#include "factory/sntNodeInOut.h"
#include "factory/sntSequence.h"
#include "factory/ui/ValueEditors.h"
#include "factory/unitSnt.h"
#include "foundation/Values/ValueCombos.h"
#include "platform/help.h"
#include "platform/mainthread.h"
#include "platform/modaldialog.h"
#include "platform/modalfront.h"
#include "widgets/DocumentText.h"
#include "widgets/ValueControls.h"

namespace {

// Build's row positions and ValuesClientHeight count with the same heights, so a change here keeps
// the window and its rows in step.
constexpr int rowHeight = 22;
constexpr int runtimeRowExtra = 5;
constexpr int descriptionLineHeight = 13;
constexpr int firstRowTop = 10;
constexpr int clientWidth = 480;
constexpr int buttonsFromRight = 84;

// Runs a handler whenever the watched widget is resized.
class TResizeWatch : public QObject {
 public:
  // The watched widget becomes the parent, so it deletes the filter together with itself.
  TResizeWatch(QWidget* watched, std::function<void()> onResize) : QObject(watched), onResize(std::move(onResize)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) onResize();
    // The event is passed on, so the widget still handles its own resize.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onResize;
};

void PlaceBetween(QWidget* control, int left, int right, int top, int height) {
  // In a narrow window right can fall below left; the width is then held at 1 instead of going
  // negative.
  control->setGeometry(left, top, std::max(1, right - left), height);
}

}  // namespace

// Integer shares of the width less fixed margins, with 4 pixels between neighbours. For w = 400
// with type groups the name runs 30 to 166, the editor 170 to 277 and the type list 281 to 390;
// without groups the name runs 30 to 207 and the editor 211 to 390.
TValuesRowColumns ValuesRowColumns(int w, bool typeGroups) {
  TValuesRowColumns columns{};
  columns.NameLeft = 30;
  if (typeGroups) {
    columns.NameRight = w * 5 / 11 - 15;
    columns.EditorLeft = columns.NameRight + 4;
    columns.EditorRight = w * 10 / 13 - 30;
    columns.ComboLeft = columns.EditorRight + 4;
    columns.ComboRight = w - 10;
  } else {
    columns.NameRight = w * 5 / 9 - 15;
    columns.EditorLeft = columns.NameRight + 4;
    columns.EditorRight = w - 10;
  }
  return columns;
}

int DescriptionLineCount(const std::string& description) {
  if (description.empty()) return 0;
  return 1 + static_cast<int>(std::count(description.begin(), description.end(), '\n'));
}

// Three design rows give 22 * 3 + 34 = 100, just the lower bound. As runtime rows with two
// description lines in total they need 15 + 26 more, so 141. Eleven design rows would need 276 and
// are held to 264; from there on the list scrolls.
int ValuesClientHeight(int rows, bool runtime, int descriptionLines) {
  int height = rowHeight * rows + 34;
  if (runtime) height += runtimeRowExtra * rows + descriptionLineHeight * descriptionLines;
  return std::clamp(height, 100, 12 * rowHeight);
}

// The part the public constructors share. Each of them adds its rows afterwards and calls Build
// last, because Build makes controls for the rows present at that moment.
TDlgSntValuesTypes::TDlgSntValuesTypes(QWidget* owner, TVariant kind, TFillWaveList fill)
    : TOKHelpRightDlg(owner), variant(kind), fillWaveList(std::move(fill)) {
  setObjectName("DlgSntValuesTypes");
  SetHelpContext(1);
  HelpBtn->hide();
  disconnect(HelpBtn, nullptr, this, nullptr);
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpContext(65); });
  Bevel1->hide();
  sboValues = new QScrollArea(this);
  sboValues->setObjectName("sboValues");
  sboValues->setWidgetResizable(true);
  content = new QWidget;
  // The scroll area takes ownership of content and, being resizable, fits its width to the view;
  // that is what triggers the watch below.
  sboValues->setWidget(content);
  // The columns follow the width of the list (not while the rows are made).
  new TResizeWatch(content, [this] {
    if (!building) ApplyColumns();
  });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
  SetSizeable(346, 146);
}

TDlgSntValuesTypes::TDlgSntValuesTypes(QWidget* owner, TSountoryNode* node, TFillWaveList fill)
    : TDlgSntValuesTypes(owner, variantNodeInputs, std::move(fill)) {
  setWindowTitle(ShownText("Input Values of Node \"" + node->GetName() + "\""));
  std::vector<TSountoryNodeInput*> inputs;
  for (TSountoryNodeInput* input = node->FirstInput(); input != nullptr; input = input->GetNext())
    inputs.push_back(input);
  // Top first along the node's border; one place keeps the node's order.
  std::stable_sort(inputs.begin(), inputs.end(), [](const TSountoryNodeInput* a, const TSountoryNodeInput* b) {
    return a->GetBorderPosition() < b->GetBorderPosition();
  });
  for (TSountoryNodeInput* input : inputs) AddTargetRow(*input);
  Build();
}

TDlgSntValuesTypes::TDlgSntValuesTypes(QWidget* owner, TUnitSountory* factory, TFillWaveList fill)
    : TDlgSntValuesTypes(owner, variantFactoryOutputs, std::move(fill)) {
  setWindowTitle(ShownText("Output Values of Factory \"" + factory->GetName() + "\""));
  for (TSountoryInputOutput* port : PortsInSequence(*factory, false)) {
    // Ports in the sequence that are not outputs get no row.
    if (auto* output = dynamic_cast<TSountoryOutput*>(port)) AddTargetRow(*output);
  }
  Build();
}

TDlgSntValuesTypes::TDlgSntValuesTypes(QWidget* owner, const std::vector<TSountoryRuntimeInput*>& given,
                                       TSountoryRuntime& runtime, TFillWaveList fill)
    : TDlgSntValuesTypes(owner, variantRuntimeInputs, std::move(fill)) {
  setWindowTitle(ShownText("Input Values of Sountory \"" + runtime.GetName() + "\""));
  // The sort works on a copy, so the caller's list keeps its order; inputs with equal sequence
  // numbers stay as given.
  std::vector<TSountoryRuntimeInput*> inputs = given;
  std::stable_sort(inputs.begin(), inputs.end(), [](const TSountoryRuntimeInput* a, const TSountoryRuntimeInput* b) {
    return a->GetSequence() < b->GetSequence();
  });
  for (TSountoryRuntimeInput* input : inputs) {
    if (input == nullptr) continue;
    TRow row;
    row.Input = input;
    row.Caption = input->GetName();
    row.DeclaredKind = input->GetValueTypeDomain();
    row.ValueDomain = input->GetValueDomain();
    row.Mandatory = input->IsMandatory();
    row.DescriptionLines = DescriptionLineCount(input->GetDescription());
    row.Value = input->GetDialogValue();
    AddRow(std::move(row));
  }
  Build();
}

// Gathers what the dialog needs from the port. A row that is not editable is shown disabled by
// FormShow and skipped by ReadRows, so a connected entry keeps its stored value.
void TDlgSntValuesTypes::AddTargetRow(TSountoryOutputTarget& target) {
  const TSountoryAlgInputOutput& port = target.GetPort();
  TRow row;
  row.Target = &target;
  row.Caption = port.GetName();
  row.DeclaredKind = port.GetValueDomType();
  row.ValueDomain = port.GetValueDomain();
  row.Mandatory = port.IsMandatory();
  // A connected entry takes its value from the connection.
  row.Editable = target.GetSource() == nullptr;
  row.Value = TargetEditValue(target);
  AddRow(std::move(row));
}

void TDlgSntValuesTypes::AddRow(TRow row) {
  // A single row with a declared kind above 21 is enough to lay out the whole list with the type
  // list column.
  if (row.DeclaredKind > 21) hasTypeGroups = true;
  rows.push_back(std::move(row));
}

// Row must be an element of rows, as its index is worked out from its address. The handlers keep
// the index, not the row or its controls, because ChooseKind replaces the editor later. The 0 to
// 100 span is provisional until the columns are applied.
void TDlgSntValuesTypes::MakeEditor(TRow& row, int kind) {
  const int index = static_cast<int>(&row - rows.data());
  TValueEditorHandlers handlers;
  handlers.OnChange = [this, index] { Tick(index); };
  handlers.OnSelect = [this, index] { Tick(index); };
  handlers.OnClick = [this, index] { Tick(index); };
  handlers.FillWaveList = fillWaveList;
  row.Editor = CreateValueEditor(content, handlers, kind, 0, 100, row.Top, row.ValueDomain);
  // Typing in an editable list changes its text without selecting an item, so it needs its own
  // connection to tick the row.
  if (auto* combo = qobject_cast<QComboBox*>(row.Editor); combo != nullptr && combo->isEditable()) {
    connect(combo, &QComboBox::editTextChanged, this, [this, index] { Tick(index); });
  }
}

// Makes the controls from top to bottom while building is still true, so signals raised on the way
// tick nothing. Design rows start at 10, 32, 54 and so on; a runtime row with two description
// lines takes 22 + 5 + 26 = 53, which puts the next one at 63.
void TDlgSntValuesTypes::Build() {
  const bool runtime = variant == variantRuntimeInputs;
  int top = firstRowTop;
  int lines = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TRow& row = rows[i];
    const int index = static_cast<int>(i);
    row.Top = top;
    row.Check = new QCheckBox(content);
    row.Check->setGeometry(10, top, 15, 15);
    row.Name = new QLabel(ShownText(row.Caption), content);
    MakeEditor(row, row.Value.GetValueKind());
    if (row.DeclaredKind > 21) {
      TValueEditorHandlers handlers;
      // The list is looked up when the handler runs, since TypeCombo is assigned only after the
      // handler has been handed over.
      handlers.OnSelect = [this, index] { ChooseKind(index, rows[static_cast<std::size_t>(index)].TypeCombo->currentIndex()); };
      row.TypeCombo = CreateValueKindComboBox(content, handlers, 0, 100, top, row.DeclaredKind, row.ValueDomain);
    }
    top += rowHeight;
    if (runtime) {
      top += runtimeRowExtra;
      if (row.DescriptionLines > 0) {
        row.Description = new QLabel(ShownText(row.Input->GetDescription()), content);
        QFont font = row.Description->font();
        font.setPixelSize(11);
        row.Description->setFont(font);
        row.Description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        top += descriptionLineHeight * row.DescriptionLines;
        lines += row.DescriptionLines;
      }
    }
  }
  // The content keeps room for the whole list, so a lower window scrolls instead of squeezing the
  // rows.
  content->setMinimumHeight(top + 2);
  const int height = std::max(ValuesClientHeight(RowCount(), runtime, lines), minimumHeight());
  resize(clientWidth, height);
}

int TDlgSntValuesTypes::WantedClientHeight() const {
  int lines = 0;
  for (const TRow& row : rows) lines += row.DescriptionLines;
  return ValuesClientHeight(RowCount(), variant == variantRuntimeInputs, lines);
}

void TDlgSntValuesTypes::resizeEvent(QResizeEvent* event) {
  TOKHelpRightDlg::resizeEvent(event);
  // At a width of 480 the buttons start at 396 and the list covers 8 to 388, which leaves a gap of
  // 8 between them.
  const int buttons = width() - buttonsFromRight;
  OKBtn->move(buttons, 8);
  CancelBtn->move(buttons, 38);
  HelpBtn->move(buttons, 68);
  sboValues->setGeometry(8, 8, std::max(1, buttons - 16), std::max(1, height() - 16));
}

void TDlgSntValuesTypes::ApplyColumns() {
  // The width of the content, not of the scroll area, so that a visible scroll bar covers no
  // control.
  const int w = content->width();
  const TValuesRowColumns c = ValuesRowColumns(w, hasTypeGroups);
  for (TRow& row : rows) {
    PlaceBetween(row.Name, c.NameLeft, c.NameRight, row.Top, 15);
    PlaceBetween(row.Editor, c.EditorLeft, c.EditorRight, row.Top, row.Editor->height());
    if (row.TypeCombo != nullptr) PlaceBetween(row.TypeCombo, c.ComboLeft, c.ComboRight, row.Top, row.TypeCombo->height());
    if (row.Description != nullptr) {
      PlaceBetween(row.Description, 10, 10 + w - 12, row.Top + rowHeight, descriptionLineHeight * row.DescriptionLines);
    }
  }
}

// Fills the controls with building set, so that the changes made here do not count as edits. The
// box is set last, from whether a value is stored and not from what the editor shows.
void TDlgSntValuesTypes::FormShow() {
  building = true;
  for (TRow& row : rows) {
    TSountoryValue shown = row.Value;
    bool ticked = false;
    if (row.Input != nullptr) {
      // A mandatory input is ticked even without a value, and its box is locked so that the user
      // cannot clear it.
      ticked = row.Mandatory || row.Input->HasPlainValue();
      if (row.Input->HasPlainValue()) {
        shown = row.DeclaredKind == GHDWave ? TSountoryValue(row.Input->GetWaveName(), GHDWave) : row.Input->GetValue();
      }
      row.Check->setEnabled(!row.Mandatory);
    } else {
      // For a node input or factory output the tick means that it has a value of its own;
      // otherwise the editor shows the value prepared by AddTargetRow.
      const TSountoryValue& own = row.Target->GetValue();
      ticked = !own.IsEmpty();
      if (ticked && row.DeclaredKind == GHDWave) shown = TSountoryValue(own.GetText(), GHDWave);
      row.Check->setEnabled(row.Editable);
      row.Editor->setEnabled(row.Editable);
      if (row.TypeCombo != nullptr) row.TypeCombo->setEnabled(row.Editable);
    }
    ValueToControl(shown, row.Editor, row.TypeCombo, nullptr, static_cast<TValueDomain>(row.ValueDomain),
                   static_cast<TValueKind>(row.DeclaredKind), row.Mandatory,
                   qobject_cast<QComboBox*>(row.Editor) != nullptr);
    row.Check->setChecked(ticked);
  }
  building = false;
  ApplyColumns();
}

// Editing a value implies having one, so a change by the user ticks the row's box.
void TDlgSntValuesTypes::Tick(int row) {
  if (building || row < 0 || row >= RowCount()) return;
  rows[static_cast<std::size_t>(row)].Check->setChecked(true);
}

// Swaps the row's editor for one of the chosen kind and ticks the row.
void TDlgSntValuesTypes::ChooseKind(int index, int comboIndex) {
  if (building || index < 0 || index >= RowCount()) return;
  TRow& row = rows[static_cast<std::size_t>(index)];
  // The list holds the kinds that fit the declared group, in kind order:
  // its position is no kind code of its own.
  const TValueKind kind = ValueKindOfComboIndex(comboIndex, row.DeclaredKind, true);
  if (kind == GHDEmpty) return;
  row.Check->setChecked(true);
  // The signal that leads here comes from the type list, so the editor can be deleted at once. The
  // new kind is stored in the row's value because ReadRows starts from it.
  delete row.Editor;
  row.Value.SetValueKind(kind);
  MakeEditor(row, kind);
  row.Editor->setEnabled(row.Editable);
  // Choosing a kind does not resize the list, so the new editor has to be placed here.
  const TValuesRowColumns c = ValuesRowColumns(content->width(), hasTypeGroups);
  PlaceBetween(row.Editor, c.EditorLeft, c.EditorRight, row.Top, row.Editor->height());
  // The new editor was created last and would come last in the tab order; this puts it back
  // between the box and the type list.
  QWidget::setTabOrder(row.Check, row.Editor);
  if (row.TypeCombo != nullptr) QWidget::setTabOrder(row.Editor, row.TypeCombo);
  // A child added to a parent that is already visible stays hidden until it is shown.
  row.Editor->show();
}

bool TDlgSntValuesTypes::ReadRows(bool store) {
  for (TRow& row : rows) {
    if (!row.Editable) continue;
    // Reading works on a copy, so the row's value is the same at the start of both passes and
    // survives a failed read.
    TSountoryValue value = row.Value;
    // An own value at design time is optional: a mandatory entry may still
    // be connected later. A run's mandatory input keeps its box ticked.
    const bool mandatory = row.Input != nullptr && row.Mandatory;
    if (!ValueFromControl(value, row.Editor, row.TypeCombo, row.Check, static_cast<TValueDomain>(row.ValueDomain),
                          static_cast<TValueKind>(row.DeclaredKind), mandatory, row.Caption)) {
      return false;
    }
    if (!store) continue;
    if (row.Input != nullptr)
      row.Input->SetValue(value);
    else
      row.Target->SetValue(value);
  }
  return true;
}

void TDlgSntValuesTypes::OKBtnClick() {
  // Everything is checked before anything is stored.
  InputOK = ReadRows(false) && ReadRows(true);
}

// Installing comes last in the initialisation, when the members AskValues uses are already set.
TRuntimeValuesAsker::TRuntimeValuesAsker(QWidget* owner, TFillWaveList fill)
    : ownerWindow(owner), fillWaveList(std::move(fill)), previous(SetRuntimeValuesDialog(this)) {}

// Puts back the dialog found at construction, so nested askers must be destroyed in reverse order
// of their creation.
TRuntimeValuesAsker::~TRuntimeValuesAsker() { SetRuntimeValuesDialog(previous); }

bool TRuntimeValuesAsker::AskValues(TSountoryRuntime& runtime, const std::vector<TSountoryRuntimeInput*>& inputs,
                                    TFileUnit*) {
  bool ok = false;
  // The lambda writes ok by reference and the result is returned right after, so RunOnMainThread
  // must finish the call before it returns.
  RunOnMainThread([&] {
    // Over the window whose command started the run (the factories window's
    // runs, the main window's), so that the other one does not come forward.
    TDlgSntValuesTypes dialog(ActiveWindowOr(ownerWindow), inputs, runtime, fillWaveList);
    ok = ShowModalDialog(&dialog) == QDialog::Accepted;
  });
  return ok;
}
