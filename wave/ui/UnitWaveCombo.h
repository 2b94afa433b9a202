// Wave references in combo boxes: the dialogs list the open wave documents
// in a combo box, each item carrying its document, and a reference is taken
// from the chosen item or shows itself as the selection. An item's data is
// its document as a TFileUnit* (the frame's fillers store it so).
#pragma once

#include <string>

#include "wave/unitUnitWave.h"

class QComboBox;
class TFileUnit;

// Adds an item of that name carrying the document.
void AddWaveComboItem(QComboBox* combo, const std::string& name, TFileUnit* document);
// The document an item carries, or null.
TUnitWave* WaveComboItemDocument(const QComboBox* combo, int index);
// The item the user chose: the selection, or in an editable box the item
// whose text was typed; -1 when the text names no item.
int ChosenWaveComboIndex(const QComboBox* combo);

// Nothing when ok is false already. Without a chosen item: the "Input Error"
// box "In <field>: You have to select a Wave", no name, no document and ok
// cleared; otherwise the item's text and document.
void SetFromComboBox(unitUnitWave& wave, bool& ok, const QComboBox* combo, const std::string& fieldName);
// Selects the first item bearing the reference's name; the selection stays
// when none does or when the name is "0".
void SelectInComboBox(const unitUnitWave& wave, QComboBox* combo);
