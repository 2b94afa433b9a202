// The General MIDI name boxes a MIDI player is chosen with: the 16 families,
// and the eight instruments of one family, each filling replacing the last.
#include <QComboBox>

#include <gtest/gtest.h>

#include "music/ui/MidiNameCombos.h"

namespace {

QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

}  // namespace

TEST(MidiNameCombos, FamiliesAndTheInstrumentsOfOne) {
  QComboBox combo;
  combo.addItem("old");
  FillMidiGroupCombo(&combo);
  ASSERT_EQ(combo.count(), 16);
  EXPECT_EQ(combo.itemText(0), "Piano");
  EXPECT_EQ(combo.itemText(1), "Chromatic Percussion");
  EXPECT_EQ(combo.itemText(15), "Sound Effects");
  FillMidiInstrumentCombo(&combo, 15);
  EXPECT_EQ(Items(combo), (QStringList{"Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet",
                                       "Telephone Ring", "Helicopter", "Applause", "Gunshot"}));
  FillMidiInstrumentCombo(&combo, 0);
  EXPECT_EQ(combo.count(), 8);
  EXPECT_EQ(combo.itemText(0), "Acoustic Grand Piano");
  EXPECT_EQ(combo.itemText(7), "Clavi");
}
