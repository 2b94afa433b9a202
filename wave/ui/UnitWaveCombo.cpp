/*
 * Links combo box items to open documents through a weak pointer stored as item data.
 * AddDocumentComboItem stores it, ComboItemDocument reads it back, and SetFromComboBox and
 * SelectInComboBox move a wave reference out of and into the box. Names are compared exactly,
 * including case, and the lowest index wins among equal names.
 */
#include "wave/ui/UnitWaveCombo.h"

#include <QComboBox>

#include "foundation/guialg.h"
#include "wave/unitwave.h"
#include "widgets/DocumentText.h"
#include "widgets/KeysBack.h"

namespace {
int IndexOfText(const QComboBox* combo, const QString& text) {
  return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}
}  // namespace

void AddDocumentComboItem(QComboBox* combo, const std::string& name, TFileUnit* document) {
  // A null document still gets an empty weak pointer, so the item data has the same type in each
  // item added here.
  const TWeakPointer<TFileUnit> carried = document != nullptr ? TWeakPointer<TFileUnit>(document, document->Life)
                                                              : TWeakPointer<TFileUnit>();
  combo->addItem(ShownText(name), QVariant::fromValue(carried));
}

TFileUnit* ComboItemDocument(const QComboBox* combo, int index) {
  if (index < 0 || index >= combo->count()) return nullptr;
  return combo->itemData(index).value<TWeakPointer<TFileUnit>>().Get();
}

TUnitWave* WaveComboItemDocument(const QComboBox* combo, int index) {
  return dynamic_cast<TUnitWave*>(ComboItemDocument(combo, index));
}

// In an editable box the current index can still name an earlier item while other text is typed,
// so the text decides there.
int ChosenWaveComboIndex(const QComboBox* combo) {
  if (!combo->isEditable()) return combo->currentIndex();
  return IndexOfText(combo, combo->currentText());
}

void SetFromComboBox(unitUnitWave& wave, bool& ok, const QComboBox* combo, const std::string& fieldName) {
  // Lets a dialog check several fields in a row with one flag: after the first failure the rest
  // show no further boxes.
  if (!ok) return;
  const int index = ChosenWaveComboIndex(combo);
  if (index < 0) {
    TGuiAlg().InputErrorIn(fieldName, "You have to select a Wave");
    wave.Name.clear();
    wave.SetDocument(nullptr);
    ok = false;
    KeysBackTo(combo);
    return;
  }
  wave.Name = TextShown(combo->itemText(index));
  // The document may be null here, when it has gone or is no wave; the name is kept and ok stays
  // as it was.
  wave.SetDocument(WaveComboItemDocument(combo, index));
}

void SelectInComboBox(const unitUnitWave& wave, QComboBox* combo) {
  if (wave.Name == "0") return;
  const int index = IndexOfText(combo, ShownText(wave.Name));
  if (index >= 0) combo->setCurrentIndex(index);
}
