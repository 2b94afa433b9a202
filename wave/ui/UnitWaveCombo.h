// Documents in combo boxes: the dialogs and windows list open documents in a
// combo box, each item carrying its document, and a wave reference is taken
// from the chosen item or shows itself as the selection. An item carries its
// document as a pointer that reads null once the document has gone (the
// frame's fillers store it so), as a box may outlive what it lists.
#pragma once

#include <QMetaType>
#include <string>

#include "document/unitFile.h"
#include "foundation/Fundamenteel/lifetoken.h"
#include "wave/unitUnitWave.h"

class QComboBox;

Q_DECLARE_METATYPE(TWeakPointer<TFileUnit>)

// Adds an item of that name carrying the document.
void AddDocumentComboItem(QComboBox* combo, const std::string& name, TFileUnit* document);
// The document an item carries; null when it has gone, or for none.
TFileUnit* ComboItemDocument(const QComboBox* combo, int index);
// The same when it is a wave document, else null.
TUnitWave* WaveComboItemDocument(const QComboBox* combo, int index);
// The item the user chose: the selection, or in an editable box the item
// whose text was typed; -1 when the text names no item.
int ChosenWaveComboIndex(const QComboBox* combo);

// Nothing when ok is false already. Without a chosen item: the "Input Error"
// box "In <field>: You have to select a Wave", no name, no document, ok
// cleared and the keys back in the combo; otherwise the item's text and document.
void SetFromComboBox(unitUnitWave& wave, bool& ok, const QComboBox* combo, const std::string& fieldName);
// Selects the first item bearing the reference's name; the selection stays
// when none does or when the name is "0".
void SelectInComboBox(const unitUnitWave& wave, QComboBox* combo);
