// One value of the table window with the controls that edit it: a cell of
// the Content page, or the default value of a column on the Columns page.
// What the field is declared as chooses its editor (the value editors of
// ValueEditors.h, or for a foreign key the referenced column's values), the
// kind list beside a generic or foreign-key field, and whether it gets a play
// button (Wave) or a Browse button (File and Directory values); the value goes
// into and comes out of those controls here.
#pragma once

#include <functional>
#include <string>

#include "factory/ui/ValueEditors.h"
#include "foundation/Values/SountoryValue.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QWidget;
class Sound;
class TTableColumn;

// What a field may hold.
struct TValueFieldType {
  int Type = GHDFactor;  // the declared kind, generic kinds (above 21) included
  int Domain = VDAllValues;
  bool Mandatory = false;
  bool ForeignKey = false;  // then the values are those of the referenced column
  std::string RefTable;
  std::string RefColumn;
};

// A table column's field: type, domain and flag through its foreign key.
TValueFieldType ColumnFieldType(TTableColumn& column);

// The controls of one field; any may be missing.
struct TValueFieldControls {
  QCheckBox* HasValue = nullptr;  // ticked: the field holds a value
  QWidget* Editor = nullptr;
  QComboBox* KindList = nullptr;
  QAbstractButton* Button = nullptr;  // play or Browse
};

// Is the declared kind a group of kinds, whose values choose their own kind?
inline bool IsGenericKind(int type) { return type > GHDWeight; }
// The width of the kind list beside a field of that type: none for a kind,
// 65 for Value without Unit, 130 for the other groups.
int KindListWidth(int type);
// A foreign-key field lists the kinds found in the referenced column, a
// generic one the kinds 0..21 its type admits; other fields get none (null).
QComboBox* CreateFieldKindList(QWidget* parent, const TValueEditorHandlers& handlers, const TValueFieldType& field,
                               int left, int right, int top);
// The kind a new editor of the field edits: the type, or the kind chosen in
// its kind list (Factor while none is chosen; for a foreign key the type of
// the referenced column when it holds no value).
int FieldEditorKind(const TValueFieldType& field, const QComboBox* kindList);
// The editor of a value of the kind: for a foreign key a drop-down list of
// the referenced column's values of that kind, else the kind's value editor.
QWidget* CreateFieldEditor(QWidget* parent, const TValueEditorHandlers& handlers, const TValueFieldType& field, int kind,
                           int left, int right, int top);
// A list that shows, instead of values, that the referenced table or column
// is missing: true with that text.
bool ReferenceErrorOf(const QWidget* control, std::string& message);

// Shows the value in the controls; a field holding a sound a factory run
// stored shows "(Assigned Wave)" and counts as having a value.
void ShowFieldValue(const TSountoryValue& value, bool assignedWave, const TValueFieldControls& controls,
                    const TValueFieldType& field);
// Reads the controls into value, which holds the starting value (its kind
// stays when nothing chooses another). False after one "Input Error" box
// naming the field; value is then unusable.
bool ReadFieldValue(TSountoryValue& value, const TValueFieldControls& controls, const TValueFieldType& field,
                    const std::string& fieldName);

// The sound of the open wave document of that name, or null.
const Sound* OpenWaveSound(const std::string& name);
// The same for the name an editor shows (none for a null editor).
const Sound* OpenWaveSound(const QWidget* editor);
// Does the sound have a sample to play?
bool SoundPlayable(const Sound* sound);
// Plays the whole sound through the program's audio player.
bool PlayFieldSound(const Sound* sound);

// Asks for one file (kind File) or one folder (any other kind) with the
// picker of factory runs, modal over owner's window; false on Cancel. The
// path is empty when nothing was picked.
bool PickFieldPath(QWidget* owner, int kind, const std::string& caption, std::string& path);
