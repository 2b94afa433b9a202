// Combo boxes of General MIDI names: the families, and the eight instruments
// of one family, for choosing the program of a MIDI player.
#pragma once

class QComboBox;

// Clears the box and adds the 16 family names in order.
void FillMidiGroupCombo(QComboBox* combo);
// Clears the box and adds the instrument names 8 * family to 8 * family + 7.
void FillMidiInstrumentCombo(QComboBox* combo, int family);
