/*
 * Builds the table window around a single view and supplies that view with what only the main
 * window knows: the open tables, the wave list and the factory names. The view pulls these through
 * callbacks when it needs them, so the window keeps no copies. The current table is read back from
 * the view, and the save state, the close question and saving all start from there.
 */
#include "app/ChildTable.h"

#include <QVBoxLayout>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"

TMDIChildTable::TMDIChildTable(TMainForm& mainForm) : TMDIChildDocument(&mainForm) {
  setObjectName("MDIChildTable");
  setWindowTitle("Table");
  setMinimumSize(620, 320);
  resize(620, 492);
  view = new TTableView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  setFocusProxy(view);
  view->OpenTables = [this] {
    std::vector<TUnitTable*> tables;
    // The cast also sorts out windows with another kind of document or none, since both give null.
    for (TMDIChildBrumaphon* child : Form().ActionSet->Registry().Children())
      if (auto* table = dynamic_cast<TUnitTable*>(child->Document)) tables.push_back(table);
    return tables;
  };
  view->FillWaveList = [this](QComboBox* combo, int filter) { return Form().FillWaveList(combo, filter); };
  view->FactoryNames = [this] {
    std::vector<std::string> names;
    Form().FillWithFactoryNames([&names](const std::string& name, void*) { names.push_back(name); }, 0, nullptr, true);
    return names;
  };
  view->FactoryNamesOfRole = [this](int role) {
    std::vector<std::string> names;
    Form().FillWithFactoryNames([&names](const std::string& name, void*) { names.push_back(name); }, role, nullptr,
                              false);
    return names;
  };
}

TMDIChildTable::~TMDIChildTable() {
  // The document goes with the base; it no longer reaches the view.
  view->SetDocument(nullptr);
}

// Base and view must get the same pointer: the base owns the table, while GetUnitTable answers
// from the view.
void TMDIChildTable::SetUnit(TUnitTable* document) {
  SetDocument(document);
  view->SetDocument(document);
}

TUnitTable* TMDIChildTable::GetUnitTable() const { return view->GetDocument(); }

TListDocSituation TMDIChildTable::GetListDocSituation() {
  TListDocSituation situation;
  // Without a table the situation keeps its default values.
  if (TUnitTable* document = GetUnitTable()) {
    situation.needsSave = document->NeedsSaving();
    situation.hasFileName = !document->HasNoFileName();
  }
  return situation;
}

const TFileUnit* TMDIChildTable::UnsavedDocument() {
  TUnitTable* document = GetUnitTable();
  return document != nullptr && document->NeedsSaving() ? document : nullptr;
}

bool TMDIChildTable::SaveDocument() { return Form().SaveTableDocument(GetUnitTable()); }

void TMDIChildTable::FrameActivated() {
  Form().ActionSet->ActivateTableWindow(this);
}
