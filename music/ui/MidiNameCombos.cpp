/*
 * Refills combo boxes with MIDI names in number order, so an item's index leads back to its family
 * or program.
 */
#include "music/ui/MidiNameCombos.h"

#include <QComboBox>

#include "music/MidiInstrumentNames.h"

void FillMidiGroupCombo(QComboBox* combo) {
  combo->clear();
  for (int f = 0; f < midiFamilyCount; ++f) combo->addItem(QString::fromLatin1(MidiFamilyName(f).c_str()));
}

void FillMidiInstrumentCombo(QComboBox* combo, int family) {
  combo->clear();
  // Family 2 lists programs 16 to 23.
  for (int p = family * midiProgramsPerFamily; p < (family + 1) * midiProgramsPerFamily; ++p)
    combo->addItem(QString::fromLatin1(MidiInstrumentName(p).c_str()));
}
