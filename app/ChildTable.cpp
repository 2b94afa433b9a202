#include "app/ChildTable.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "app/ChildClosing.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "factory/ui/TableView.h"
#include "factory/unitTable.h"

TMDIChildTable::TMDIChildTable(TMainForm& mainForm) : TMDIChildBrumaphon(nullptr), form(mainForm) {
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
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children())
      if (auto* table = dynamic_cast<TUnitTable*>(child->Document)) tables.push_back(table);
    return tables;
  };
  view->FillWaveList = [this](QComboBox* combo, int filter) { return form.FillWaveList(combo, filter); };
  view->FactoryNames = [this] {
    std::vector<std::string> names;
    form.FillWithFactoryNames([&names](const std::string& name, void*) { names.push_back(name); }, 0, nullptr, true);
    return names;
  };
  view->FactoryNamesOfRole = [this](int role) {
    std::vector<std::string> names;
    form.FillWithFactoryNames([&names](const std::string& name, void*) { names.push_back(name); }, role, nullptr,
                              false);
    return names;
  };
}

TMDIChildTable::~TMDIChildTable() {
  // The document goes with the base; it no longer reaches the view.
  view->SetDocument(nullptr);
}

void TMDIChildTable::SetUnit(TUnitTable* document) {
  SetDocument(document);
  view->SetDocument(document);
}

TUnitTable* TMDIChildTable::GetUnitTable() const { return view->GetDocument(); }

TListDocSituation TMDIChildTable::GetListDocSituation() {
  TListDocSituation situation;
  if (TUnitTable* document = GetUnitTable()) {
    situation.needsSave = document->NeedsSaving();
    situation.hasFileName = !document->HasNoFileName();
  }
  return situation;
}

bool TMDIChildTable::FormCloseQuery() {
  TUnitTable* document = GetUnitTable();
  // Modified, or a new table never saved.
  return DocumentCloseQuery("Unable to close Table Window.", document, document != nullptr && document->NeedsSaving(),
                            [this, document] { return form.SaveTableDocument(document); });
}

bool TMDIChildTable::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    WatchFrameActivation(this, watchedSubWindow, [this] {
      form.SetTextEditing(false);
      form.ActionSet->ActivateTableWindow(this);
    });
  }
  return TMDIChildBrumaphon::event(event);
}

void TMDIChildTable::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  DocumentWindowClosing(form, this);
  event->accept();
}
