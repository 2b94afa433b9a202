/*
 * Carries one value between a table field's declaration and its controls, in both directions. A
 * column is first boiled down to a plain field description; from that come the kind list, then the
 * kind the editor works on, then the editor itself, so the list has to exist before the editor is
 * chosen. Showing a value fills the has-value box, the kind list and the editor in that order, and
 * reading goes back through the same controls. Foreign keys are tested ahead of the declared type
 * throughout, because their choices come from the referenced column. The remaining functions find
 * and play the sound of an open wave and ask for a path.
 */
#include "factory/ui/TableValueField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "factory/FactoryMainWindow.h"
#include "factory/runtime/FileIteratePicker.h"
#include "factory/sntTable.h"
#include "factory/ui/DSntRunSelectFiles.h"
#include "foundation/Values/ValueCombos.h"
#include "foundation/guialg.h"
#include "sound/SoundPlay.h"
#include "sound/sound.h"
#include "wave/unitwave.h"
#include "widgets/DocumentText.h"
#include "widgets/ValueControls.h"

namespace {

// The position of the kind among the kinds the referenced column holds; -1 when not there.
int ReferenceKindIndex(const TValueFieldType& field, int kind) {
  const std::vector<int> kinds = ReferencedColumnKinds(field.RefTable, field.RefColumn).kinds;
  const auto it = std::find(kinds.begin(), kinds.end(), kind);
  return it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
}

}  // namespace

// The result is a copy, names included, so it does not follow later changes of the column and has
// to be taken again after its definition changes.
TValueFieldType ColumnFieldType(TTableColumn& column) {
  TValueFieldType field;
  field.Type = column.GetValueDomType();
  field.Domain = column.GetValueDomain();
  field.Mandatory = column.GetMandatory();
  field.ForeignKey = column.IsForeignKey();
  field.RefTable = column.GetRefTable();
  field.RefColumn = column.GetRefColumn();
  return field;
}

int KindListWidth(int type) {
  if (!IsGenericKind(type)) return 0;
  return type == GHDNoUnit ? 65 : 130;
}

QComboBox* CreateFieldKindList(QWidget* parent, const TValueEditorHandlers& handlers, const TValueFieldType& field,
                               int left, int right, int top) {
  if (field.ForeignKey)
    return CreateReferenceKindComboBox(parent, handlers, left, right, top, field.RefTable, field.RefColumn);
  if (IsGenericKind(field.Type)) return CreateValueKindComboBox(parent, handlers, left, right, top, field.Type, field.Domain);
  return nullptr;
}

// Without a list, or with nothing chosen in it, the index is -1. A foreign key that yields no kind
// falls through to the last line: Factor for a generic type, otherwise the type itself. The
// generic branch always returns, so it never gets there.
int FieldEditorKind(const TValueFieldType& field, const QComboBox* kindList) {
  const int index = kindList != nullptr ? kindList->currentIndex() : -1;
  if (field.ForeignKey) {
    const int kind = ReferencedColumnKindAt(index, field.RefTable, field.RefColumn);
    if (kind != GHDEmpty) return kind;
  } else if (IsGenericKind(field.Type)) {
    const int kind = ValueKindOfComboIndex(index, field.Type, true);
    return kind == GHDEmpty ? GHDFactor : kind;
  }
  return IsGenericKind(field.Type) ? GHDFactor : field.Type;
}

QWidget* CreateFieldEditor(QWidget* parent, const TValueEditorHandlers& handlers, const TValueFieldType& field, int kind,
                           int left, int right, int top) {
  if (field.ForeignKey)
    return CreateReferenceValueComboBox(parent, handlers, left, right, top, kind, field.RefTable, field.RefColumn);
  return CreateValueEditor(parent, handlers, kind, left, right, top, field.Domain);
}

bool ReferenceErrorOf(const QWidget* control, std::string& message) {
  if (control == nullptr) return false;
  // The error travels as a dynamic property of the widget; a property that was never set reads as
  // an invalid QVariant. In that case message is left as it was.
  const QVariant error = control->property("referenceError");
  if (!error.isValid()) return false;
  message = error.toByteArray().toStdString();
  return true;
}

void ShowFieldValue(const TSountoryValue& value, bool assignedWave, const TValueFieldControls& controls,
                    const TValueFieldType& field) {
  std::string error;
  // Only the yes or no matters here. A list that shows a missing reference keeps its message,
  // since neither the kind list nor the editor is written below; the has-value box still follows
  // the value.
  const bool brokenReference = ReferenceErrorOf(controls.Editor, error);
  if (controls.HasValue != nullptr) controls.HasValue->setChecked(assignedWave || !value.IsEmpty());
  const int kind = assignedWave ? static_cast<int>(GHDWave) : static_cast<int>(value.GetValueKind());
  // The kind list: the value's kind among the referenced column's kinds, or
  // in the list of the kinds the type admits.
  if (controls.KindList != nullptr && !brokenReference) {
    if (field.ForeignKey) {
      controls.KindList->setCurrentIndex(ReferenceKindIndex(field, kind));
    } else {
      const int index = ComboIndexOfValueKind(kind, field.Type, true);
      // An index at or past the end selects nothing: with 5 entries, index 5 becomes -1.
      controls.KindList->setCurrentIndex(index < controls.KindList->count() ? index : -1);
    }
  }
  if (controls.Editor == nullptr || brokenReference) return;
  if (assignedWave) {
    SetControlText(controls.Editor, "(Assigned Wave)");
  } else if (field.ForeignKey) {
    // The referenced column's values are listed as their texts.
    SetControlText(controls.Editor, value.IsEmpty() ? std::string() : value.ToText());
  } else if (kind == GHDWave) {
    SetControlText(controls.Editor, value.GetText());
  } else {
    ValueToControl(value, controls.Editor, nullptr, nullptr, static_cast<TValueDomain>(field.Domain),
                   static_cast<TValueKind>(field.Type), true, false);
  }
  // A text longer than its editor shows its beginning.
  auto* edit = qobject_cast<QLineEdit*>(controls.Editor);
  // A combo box that is not editable has no line edit, so edit can be null here as well as for
  // other widgets.
  if (auto* combo = qobject_cast<QComboBox*>(controls.Editor)) edit = combo->lineEdit();
  if (edit != nullptr) edit->setCursorPosition(0);
  if (controls.KindList != nullptr && controls.KindList->lineEdit() != nullptr)
    controls.KindList->lineEdit()->setCursorPosition(0);
}

bool ReadFieldValue(TSountoryValue& value, const TValueFieldControls& controls, const TValueFieldType& field,
                    const std::string& fieldName) {
  // An unticked box decides before the editor is looked at, so whatever text remains there is
  // ignored. Without a box the editor is always read.
  if (controls.HasValue != nullptr && !controls.HasValue->isChecked()) {
    if (field.Mandatory) {
      TGuiAlg().InputError("A value is mandatory.");
      return false;
    }
    value = TSountoryValue();
    return true;
  }
  // The kind: the type's, or the one the kind list chooses.
  int kind = value.GetValueKind();
  // The kind list wins over the declared type. A generic field without a list keeps the kind that
  // value came in with.
  if (controls.KindList != nullptr) {
    kind = FieldEditorKind(field, controls.KindList);
  } else if (!IsGenericKind(field.Type)) {
    kind = field.Type;
  }
  if (kind == GHDEmpty) kind = GHDFactor;
  // A change of kind drops the starting value for the new kind's default before anything is read.
  // If a Wave value meets a list set to Factor, reading starts from the default Factor, and value
  // stays replaced even when the read then fails.
  if (kind != value.GetValueKind()) value = DefaultSountoryValue(kind);
  // The controls are read into a copy, which goes back into value only on success.
  unitValue read = value;
  // The value is read as one of its own kind; the domain is the field's. A
  // group is still named as the declared kind: a wave position checks its
  // own domain by the kind chosen.
  const int declared = IsGenericKind(field.Type) ? field.Type : kind;
  const bool ok = ValueFromControl(read, controls.Editor, nullptr, nullptr, static_cast<TValueDomain>(field.Domain),
                                   static_cast<TValueKind>(declared), true, fieldName);
  if (ok) value = TSountoryValue(read);
  return ok;
}

const Sound* OpenWaveSound(const std::string& name) {
  if (name.empty()) return nullptr;
  // A dynamic_cast of null gives null, so an unknown name and a document of another class both end
  // as no sound.
  auto* document = dynamic_cast<TUnitWave*>(FactoryMainWindow().FindWaveDocument(name));
  return document != nullptr ? document->GetSound() : nullptr;
}

const Sound* OpenWaveSound(const QWidget* editor) {
  std::string name;
  // The null test must stay first, because TypedText is given the editor right after it.
  if (editor == nullptr || !LookUpText(TypedText(editor), name)) return nullptr;
  return OpenWaveSound(name);
}

bool SoundPlayable(const Sound* sound) { return sound != nullptr && sound->GetValues() >= 1; }

// Play is reached only with at least one sample; a null or empty sound gives false without
// starting anything.
bool PlayFieldSound(const Sound* sound) { return SoundPlayable(sound) && sound->Play(false, audioPlayerPlayOther); }

bool PickFieldPath(QWidget* owner, int kind, const std::string& caption, std::string& path) {
  TFileIteratePick pick;
  QWidget* window = owner != nullptr ? owner->window() : nullptr;
  // On Cancel path keeps its old content, so callers must check the result: true with an empty
  // path means the dialog was accepted with nothing picked.
  if (!TRunSelectFilesPicker(window).PickFiles(caption, kind == GHDFile ? 2 : 3, false, false, pick)) return false;
  // One file or folder at most; nothing picked gives the empty text.
  GUI_ASSERT(pick.Paths.size() <= 1);
  path = pick.Paths.empty() ? std::string() : pick.Paths.front();
  return true;
}
