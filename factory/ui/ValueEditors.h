// The controls that edit a value of a given kind in the factory windows and
// the table window: a check box for Boolean, a drop-down list for the
// enumerated kinds, an editable list of the open waves for Wave, an edit box
// for every other kind; the list of value kinds beside a generic kind; and
// the list of factory roles.
#pragma once

#include <QComboBox>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "factory/sntTableReferences.h"

// What an editor reports; unset handlers are left out. What is typed into an
// editor is stored as it is left through the owner of typed texts
// (widgets/TypedTexts.h), which its window tells the store.
struct TValueEditorHandlers {
  std::function<void()> OnSelect;
  std::function<void()> OnClick;
  // The text typed changed; the editor is read when its value is stored.
  std::function<void()> OnChange;
  std::function<void()> OnEnter;
  // Fills a combo box with the open wave documents by list filter (0 all,
  // 2 mono, 3 stereo); the main window's list of waves.
  std::function<int(QComboBox* combo, int filter)> FillWaveList;
};

// An editable combo box of the value kinds that may stand where declaredKind
// is declared, between left and right at top.
QComboBox* CreateValueKindComboBox(QWidget* parent, const TValueEditorHandlers& handlers, int left, int right, int top,
                                   int declaredKind, int valueDomain);
// The editor of a value of the kind, between left and right at top.
QWidget* CreateValueEditor(QWidget* parent, const TValueEditorHandlers& handlers, int kind, int left, int right,
                           int top, int valueDomain);
// The least width at which the editor of the kind shows its own caption
// whole at the parent's font (a Boolean's check box); 0 for the other kinds.
int ValueEditorLeastWidth(const QWidget* parent, int kind);
// The ten role captions in code order and, withAll, "(All Factories)".
void FillFactoryRoleCombo(QComboBox* combo, bool withAll);

// A drop-down list of the names of the kinds a column of another table holds
// (ReferencedColumnKinds); a missing table or column is the list's one item, in red.
QComboBox* CreateReferenceKindComboBox(QWidget* parent, const TValueEditorHandlers& handlers, int left, int right,
                                       int top, const std::string& tableName, const std::string& columnName);
// A drop-down list of the texts of the column's cells of that kind, in row order.
QComboBox* CreateReferenceValueComboBox(QWidget* parent, const TValueEditorHandlers& handlers, int left, int right,
                                        int top, int kind, const std::string& tableName, const std::string& columnName);
