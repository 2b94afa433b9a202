/*
 * Builds the Period Echo and Random Echo forms in code and carries values both ways between their
 * controls and props: ShowFields fills the controls, ReadFields stores what they hold. Handlers
 * set in the constructors select the matching option when a volume is typed or an envelope wave is
 * picked, so ShowFields sets the options after the fields. The random dialog keeps its six tabs in
 * aspects, in the order time, volume, length, balance, pitch, tempo; ShowFields and ReadFields
 * address them by that index, so the MakeAspect calls must stay in step with both.
 */
#include "wave/ui/DEchoProps.h"

#include <QGroupBox>
#include <string>

#include "widgets/FormControls.h"

// ---- Period Echo -----------------------------------------------------------------------------

TDlgPerEchoProps::TDlgPerEchoProps(QWidget* owner, const TPerEchoProps& settings)
    : TWavePropsRightDlg(owner, "DlgPerEchoProps", "Period Echo", 12, 520, 380), props(settings) {
  MakeLabel(this, "lblEchoTime", "Echo Time", 16, 12);
  MakeLabel(this, "lblTime", "Time", 16, 36);
  editTime = MakeEdit(this, "editTime", 120, 32, 121);
  chkTimeEnvelope = MakeCheckBox(this, "chkTimeEnvelope", "Envelope", 16, 64);
  cboTimeEnvelope = MakeWaveCombo(this, "cboTimeEnvelope", 120, 62, 241);
  rgrUseEnvelopTime =
      new TRadioGroup(this, "rgrUseEnvelopTime", "Envelope", 16, 92, 385, 61,
                      {"Use Envelope Settings", "Default Fast Envelope (top: Time, bottom: -time, Linear)"});
  QGroupBox* volume = MakeGroup(this, "grpEchoVolume", "Echo Volume", 16, 162, 385, 160);
  optVolumeConstant = MakeOption(volume, "optVolumeConstant", "Constant", 12, 24);
  editVolumeConstant = MakeEdit(volume, "editVolumeConstant", 104, 22, 121);
  optVolumeEnvelope = MakeOption(volume, "optVolumeEnvelope", "Envelope", 12, 54);
  cboVolumeEnvelope = MakeWaveCombo(volume, "cboVolumeEnvelope", 104, 52, 241);
  rgrUseEnvelopVolume =
      new TRadioGroup(volume, "rgrUseEnvelopVolume", "Envelope", 12, 84, 361, 65,
                      {"Use Envelope Settings", "Default Fast Envelope (top: 100%, bottom: -100%, Linear)"});
  MakeLabel(this, "lblEchoCount", "Echo Count", 16, 340);
  editCount = MakeEdit(this, "editCount", 120, 336, 121);
  // Listed in the order of the kinds ReadFields stores: constant 0, envelope 1.
  volumeKind = MakeOptions(this, {optVolumeConstant, optVolumeEnvelope});
  // Picking a wave ticks the check box, because ReadFields ignores the combo while the box is
  // clear. MapEnvelope gets the time variant of the envelope kind here, the factor variant for the
  // volume below.
  OnChange(cboTimeEnvelope, [this] {
    chkTimeEnvelope->setChecked(true);
    MapEnvelope(cboTimeEnvelope, props.TimeEnvelope, "Echo Time Envelope", rgrUseEnvelopTime, envelopeKindTime);
  });
  // Without this a typed volume would be lost while the envelope option is selected: ReadFields
  // reads this edit only for the constant.
  OnChange(editVolumeConstant, [this] { optVolumeConstant->setChecked(true); });
  OnChange(cboVolumeEnvelope, [this] {
    optVolumeEnvelope->setChecked(true);
    MapEnvelope(cboVolumeEnvelope, props.VolumeEnvelope, "Echo Volume Envelope", rgrUseEnvelopVolume,
                envelopeKindFactor);
  });
}

// Fills the edits and combos first and sets the check box, the option and the mappings last. A
// change handler run by the filling would tick the box or select an option, and the stored
// settings must have the last word.
void TDlgPerEchoProps::ShowFields() {
  ShowValue(editTime, props.Time);
  ShowWaves(cboTimeEnvelope, 2, props.TimeEnvelope);
  ShowValue(editVolumeConstant, props.VolumeConstant);
  ShowWaves(cboVolumeEnvelope, 1, props.VolumeEnvelope);
  ShowValue(editCount, props.Count);
  chkTimeEnvelope->setChecked(props.HasTimeEnvelope);
  ShowOption(volumeKind, props.VolumeKind);
  rgrUseEnvelopTime->SetItemIndex(props.UseEnvelopTime);
  rgrUseEnvelopVolume->SetItemIndex(props.UseEnvelopVolume);
}

void TDlgPerEchoProps::ReadFields() {
  ReadValue(editTime, props.Time, "Time");
  props.HasTimeEnvelope = chkTimeEnvelope->isChecked();
  // With the box clear the combo is not consulted and the earlier TimeEnvelope stays in props.
  if (props.HasTimeEnvelope) ReadWave(cboTimeEnvelope, props.TimeEnvelope, " Echo Time Envelope");
  // The setting of the option not chosen keeps its earlier value; with neither option selected the
  // kind stays as it was too.
  if (optVolumeConstant->isChecked()) {
    props.VolumeKind = 0;
    ReadValue(editVolumeConstant, props.VolumeConstant, "Volume Constant");
  } else if (optVolumeEnvelope->isChecked()) {
    props.VolumeKind = 1;
    ReadWave(cboVolumeEnvelope, props.VolumeEnvelope, " Echo Volume Envelope");
  }
  ReadValue(editCount, props.Count, "Count");
  props.UseEnvelopTime = MappingOf(rgrUseEnvelopTime);
  props.UseEnvelopVolume = MappingOf(rgrUseEnvelopVolume);
}

// ---- Random Echo -----------------------------------------------------------------------------

void TDlgRandomEchoProps::FillDieList(QComboBox* combo) {
  // Entries are appended, so the combo must come in empty for index 0 to mean "Die 1". The
  // settings store that index, not the number on the die.
  for (int n = 1; n <= 6; ++n) combo->addItem(QString::fromLatin1(("Die " + std::to_string(n)).c_str()));
}

// Makes one tab and returns its button group, envelope combo and source list. Options are stacked
// 26 pixels apart from y = 12 and the rest is placed from the end of the stack: two options leave
// y at 64, which puts the combo at 36, beside the last option at 38, and the source list at 68;
// three options give 90, 62 and 94. optionMembers needs room for as many pointers as there are
// options, and there must be at least one option.
TDlgRandomEchoProps::TAspect TDlgRandomEchoProps::MakeAspect(
    const char* tab, std::initializer_list<std::pair<const char*, const char*>> options, QRadioButton** optionMembers,
    const char* envelopeName, QComboBox*& envelope, const char* sourceName, QComboBox*& source, QWidget** page) {
  auto* sheet = new QWidget(pgcEchoManip);
  pgcEchoManip->addTab(sheet, QString::fromLatin1(tab));
  *page = sheet;
  QButtonGroup* kinds = new QButtonGroup(this);
  int y = 12, id = 0;
  for (auto [name, text] : options) {
    QRadioButton* option = MakeOption(sheet, name, text, 12, y);
    // Ids run from 0 in list order; ReadAspect relies on this when it compares the chosen number
    // with the last place.
    kinds->addButton(option, id);
    optionMembers[id++] = option;
    y += 26;
  }
  envelope = MakeWaveCombo(sheet, envelopeName, 150, y - 28, 201);
  MakeLabel(sheet, "", "Source", 12, y + 8);
  // The dice are a fixed list: a typed text could name none of them.
  source = MakeDropDownList(sheet, sourceName, 150, y + 4, 121);
  FillDieList(source);
  // The handler outlives optionMembers, a local array of the constructor, so it captures the
  // button pointer itself and not the array.
  QRadioButton* last = optionMembers[id - 1];
  OnChange(envelope, [last] { last->setChecked(true); });
  return {kinds, envelope, source};
}

TDlgRandomEchoProps::TDlgRandomEchoProps(QWidget* owner, const TRandomEchoProps& settings)
    : TWavePropsRightDlg(owner, "DlgRandomEchoProps", "Random Echo", 13, 520, 420), props(settings) {
  MakeLabel(this, "lblCount", "Count", 16, 16);
  editCount = MakeEdit(this, "editCount", 100, 12, 81);
  chkCyclable = MakeCheckBox(this, "chkCyclable", "Cyclable", 200, 14);
  QLabel* seedLabel = MakeLabel(this, "lblRandomSeed", "&Random Seed", 16, 46);
  editRandomSeed = MakeEdit(this, "editRandomSeed", 100, 42, 121);
  // Alt+R goes to the seed.
  seedLabel->setBuddy(editRandomSeed);
  pgcEchoManip = new QTabWidget(this);
  pgcEchoManip->setObjectName("pgcEchoManip");
  pgcEchoManip->setGeometry(16, 74, 385, 220);

  // MakeAspect overwrites page, so the extra controls of a tab must be created before the next
  // call.
  QWidget* page = nullptr;
  QRadioButton* time[2];
  aspects[0] = MakeAspect("Time", {{"optTimeLinear", "Linear"}, {"optTimeEnvelope", "Random Envelope"}}, time,
                          "cboTimeEnvelope", cboTimeEnvelope, "cboTimeSource", cboTimeSource, &page);
  optTimeLinear = time[0];
  optTimeEnvelope = time[1];
  MakeLabel(page, "lblTimeDiff", "Time Difference", 12, 150);
  editTimeDiff = MakeEdit(page, "editTimeDiff", 150, 146, 121);
  QRadioButton* volume[3];
  aspects[1] = MakeAspect(
      "Volume",
      {{"optVolumeNoChange", "No Change"}, {"optVolumeLinear", "Linear"}, {"optVolumeEnvelope", "Random Envelope"}},
      volume, "cboVolumeEnvelope", cboVolumeEnvelope, "cboVolumeSource", cboVolumeSource, &page);
  optVolumeNoChange = volume[0];
  optVolumeLinear = volume[1];
  optVolumeEnvelope = volume[2];
  QRadioButton* length[2];
  aspects[2] = MakeAspect("Length", {{"optLengthNoChange", "No Change"}, {"optLengthEnvelope", "Random Envelope"}},
                          length, "cboLengthEnvelope", cboLengthEnvelope, "cboLengthSource", cboLengthSource, &page);
  optLengthNoChange = length[0];
  optLengthEnvelope = length[1];
  QRadioButton* balance[3];
  aspects[3] = MakeAspect(
      "Balance", {{"optBalNoChange", "No Change"}, {"optBalLinear", "Linear"}, {"optBalEnvelope", "Random Envelope"}},
      balance, "cboBalEnvelope", cboBalEnvelope, "cboBalSource", cboBalSource, &page);
  optBalNoChange = balance[0];
  optBalLinear = balance[1];
  optBalEnvelope = balance[2];
  rgrBalVolume =
      new TRadioGroup(page, "rgrBalVolume", "Volume Difference", 12, 120, 161, 70, {"None", "Volume", "Filter"});
  chkBalTimeDiff = MakeCheckBox(page, "chkBalTimeDiff", "Time Difference", 190, 130);
  QRadioButton* pitch[2];
  aspects[4] = MakeAspect("Pitch", {{"optPitchNoChange", "No Change"}, {"optPitchEnvelope", "Random Envelope"}}, pitch,
                          "cboPitchEnvelope", cboPitchEnvelope, "cboPitchSource", cboPitchSource, &page);
  optPitchNoChange = pitch[0];
  optPitchEnvelope = pitch[1];
  MakeLabel(page, "lblFreqFactor", "Frequency Factor", 12, 110);
  editFreqFactor = MakeEdit(page, "editFreqFactor", 150, 106, 121);
  QRadioButton* tempo[2];
  aspects[5] = MakeAspect("Tempo", {{"optTempoNoChange", "No Change"}, {"optTempoEnvelope", "Random Envelope"}}, tempo,
                          "cboTempoEnvelope", cboTempoEnvelope, "cboTempoSource", cboTempoSource, &page);
  optTempoNoChange = tempo[0];
  optTempoEnvelope = tempo[1];

  QGroupBox* pitchTempo = MakeGroup(this, "grpPitchTempo", "Pitch Tempo", 16, 304, 385, 100);
  rgrQuality = new TRadioGroup(pitchTempo, "rgrQuality", "Quality", 12, 20, 121, 65, {"Low", "High"});
  MakeLabel(pitchTempo, "lblBlockSize", "Block Size", 150, 30);
  editBlockSize = MakeEdit(pitchTempo, "editBlockSize", 150, 48, 121);
}

void TDlgRandomEchoProps::ShowFields() {
  pgcEchoManip->setCurrentIndex(props.ActivePage);
  // Both arrays follow the tab order of aspects, with pitch before tempo.
  const unitUnitWave* envelopes[6] = {&props.TimeEnvelope, &props.VolumeEnvelope, &props.LengthEnvelope,
                                      &props.BalEnvelope,  &props.PitchEnvelope,  &props.TempoEnvelope};
  const int sources[6] = {props.TimeSource, props.VolumeSource, props.LengthSource,
                          props.BalSource,  props.PitchSource,  props.TempoSource};
  for (std::size_t i = 0; i < aspects.size(); ++i) {
    ShowWaves(aspects[i].envelope, 2, *envelopes[i]);
    // A source outside 0 to 5, such as 6, leaves the list without a selection. ReadFields then
    // stores -1, which is shown the same way.
    aspects[i].source->setCurrentIndex(sources[i] >= 0 && sources[i] < 6 ? sources[i] : -1);
  }
  ShowValue(editTimeDiff, props.TimeDiff);
  ShowValue(editFreqFactor, props.FreqFactor);
  rgrBalVolume->SetItemIndex(props.BalVolumeDiff);
  chkBalTimeDiff->setChecked(props.BalTimeDiff);
  ShowValue(editCount, props.Count);
  ShowValue(editRandomSeed, props.RandomSeed);
  chkCyclable->setChecked(props.Cyclable);
  ShowValue(editBlockSize, props.BlockSize);
  rgrQuality->SetItemIndex(props.Quality);
  // Here tempo comes before pitch, unlike in aspects, and order makes up for it: kinds[4], the
  // tempo kind, goes to aspects[5], and kinds[5] to aspects[4]. Change both arrays together.
  const std::uint8_t kinds[6] = {props.TimeKind, props.VolumeKind, props.LengthKind,
                                 props.BalKind,  props.TempoKind,  props.PitchKind};
  const int order[6] = {0, 1, 2, 3, 5, 4};  // time, volume, length, balance, tempo, pitch
  for (int i = 0; i < 6; ++i) ShowOption(aspects[static_cast<std::size_t>(order[i])].kinds, kinds[i]);
}

// Leaves kind and envelope alone when no option is selected. The envelope option is recognised by
// being the last: with three buttons number 2 reads the combo, with two buttons number 1. For the
// other options the earlier envelope is kept.
void TDlgRandomEchoProps::ReadAspect(const TAspect& aspect, std::uint8_t& kind, unitUnitWave& envelope,
                                     const std::string& fieldName) {
  const int chosen = ChosenOption(aspect.kinds);
  if (chosen < 0) return;
  kind = static_cast<std::uint8_t>(chosen);
  if (chosen == aspect.kinds->buttons().size() - 1) ReadWave(aspect.envelope, envelope, fieldName);
}

void TDlgRandomEchoProps::ReadFields() {
  // The open tab is part of the settings, so ShowFields can return to it.
  props.ActivePage = pgcEchoManip->currentIndex();
  props.TimeSource = aspects[0].source->currentIndex();
  props.VolumeSource = aspects[1].source->currentIndex();
  props.LengthSource = aspects[2].source->currentIndex();
  props.BalSource = aspects[3].source->currentIndex();
  props.PitchSource = aspects[4].source->currentIndex();
  props.TempoSource = aspects[5].source->currentIndex();
  ReadAspect(aspects[0], props.TimeKind, props.TimeEnvelope, "Time - Random Envelope");
  ReadValue(editTimeDiff, props.TimeDiff, "Time Difference");
  // The edit shows what is stored, in the value's own unit.
  ShowValue(editTimeDiff, props.TimeDiff);
  ReadAspect(aspects[1], props.VolumeKind, props.VolumeEnvelope, "Volume - Random Envelope");
  ReadAspect(aspects[2], props.LengthKind, props.LengthEnvelope, "Length - Random Envelope");
  ReadAspect(aspects[3], props.BalKind, props.BalEnvelope, "Balance - Random Envelope");
  // Without a selection the index is -1, which the cast would turn into 255; the earlier value is
  // kept instead.
  if (rgrBalVolume->ItemIndex() >= 0) props.BalVolumeDiff = static_cast<std::uint8_t>(rgrBalVolume->ItemIndex());
  props.BalTimeDiff = chkBalTimeDiff->isChecked();
  ReadAspect(aspects[5], props.TempoKind, props.TempoEnvelope, "Tempo - Random Envelope");
  // Pitch, aspects[4], does not go through ReadAspect, because its option also decides whether the
  // frequency factor is read. With "No Change" the earlier factor and envelope stay in props.
  if (optPitchNoChange->isChecked()) props.PitchKind = 0;
  if (optPitchEnvelope->isChecked()) {
    props.PitchKind = 1;
    ReadValue(editFreqFactor, props.FreqFactor, "Pitch - Frequency Factor");
    ReadWave(cboPitchEnvelope, props.PitchEnvelope, "Pitch - Random Envelope");
  }
  ReadValue(editCount, props.Count, "Count");
  ReadValue(editRandomSeed, props.RandomSeed, "Random Seed");
  props.Cyclable = chkCyclable->isChecked();
  ReadValue(editBlockSize, props.BlockSize, "Block Size");
  // Item 1, "High", gives 1; "Low" and a group without a selection both give 0.
  props.Quality = static_cast<std::uint8_t>(rgrQuality->ItemIndex() == 1 ? 1 : 0);
}
