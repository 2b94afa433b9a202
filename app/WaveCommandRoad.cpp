/*
 * Builds the table that drives the wave commands and finds a row in it. Each row has a Make
 * function that returns a fresh command object for one run. Confirm must come first and Operate
 * only after it returned true, because a command with a dialog reads its settings from the dialog
 * that Confirm created. The helper templates tie a settings field, a document operation and a
 * dialog class together, so a row needs to name little more than these. Commands without settings
 * take the same two calls, but their Confirm shows nothing.
 */
#include "app/WaveCommandRoad.h"

#include <functional>

#include "platform/modaldialog.h"
#include "wave/WaveCommandSettings.h"
#include "wave/ui/DEchoProps.h"
#include "wave/ui/DFilterProps.h"
#include "wave/ui/DGeneratorProps.h"
#include "wave/ui/DLevelProps.h"
#include "wave/ui/DMFreqProps.h"
#include "wave/ui/DTimeProps.h"
#include "wave/unitwave.h"

namespace {

using S = TWaveCommandSettings;

// A command with a dialog on a settings record of type Props.
template <class Props, class Dialog>
class TDialogCommand final : public TWaveRoadCommand {
 public:
  using TField = Props S::*;
  using TOperation = void (TUnitWave::*)(const Props&);
  using TMakeDialog = std::function<Dialog*(QWidget* owner, TUnitWave& document, const Props& settings)>;

  // The field is a pointer to member because it is applied to two records of the same type. With
  // &S::LineProps, the dialog starts from document.Settings.LineProps and the confirmed values
  // land in lastUsed.LineProps.
  TDialogCommand(TField field, TOperation operation, TMakeDialog makeDialog)
      : field_(field), operation_(operation), makeDialog_(std::move(makeDialog)) {}

  bool Confirm(QWidget* owner, TUnitWave& document) override {
    // This local ends when Confirm returns, but the dialog lives on until Operate reads it, so a
    // dialog must keep its own copy of the settings and not a reference.
    const Props settings = document.Settings.*field_;
    // The dialog goes with the command.
    dialog_.reset(makeDialog_(owner, document, settings));
    return ShowModalDialog(dialog_.get()) == QDialog::Accepted;
  }
  void Operate(TWaveCommandSettings& lastUsed, TUnitWave& document) override {
    // Needs the dialog of an earlier Confirm; before that, dialog_ is null. The values are taken
    // out once, into a local, so that the record and the operation get the same ones, and the
    // reference passed to the operation stays valid even if it overwrites document.Settings.
    const Props confirmed = dialog_->GetProps();
    lastUsed.*field_ = confirmed;
    (document.*operation_)(confirmed);
  }

 private:
  TField field_;
  TOperation operation_;
  TMakeDialog makeDialog_;
  // Owned here until the command is destroyed or Confirm runs again, so the input can still be
  // read after the dialog has closed.
  std::unique_ptr<Dialog> dialog_;
};

// A command without settings.
class TPlainCommand final : public TWaveRoadCommand {
 public:
  explicit TPlainCommand(void (TUnitWave::*operation)()) : operation_(operation) {}
  bool Confirm(QWidget*, TUnitWave&) override { return true; }
  void Operate(TWaveCommandSettings&, TUnitWave& document) override { (document.*operation_)(); }

 private:
  void (TUnitWave::*operation_)();
};

// The usual dialog constructor (owner, settings).
template <class Dialog, class Props>
Dialog* PlainDialog(QWidget* owner, TUnitWave&, const Props& settings) {
  return new Dialog(owner, settings);
}

// The caller names only Dialog; Props is deduced from the field and must agree with the
// operation's parameter, so a field and an operation of different settings types do not compile
// together. makeDialog takes no part in the deduction, which lets a row pass a lambda where the
// dialog's constructor needs other arguments.
template <class Dialog, class Props>
std::unique_ptr<TWaveRoadCommand> With(
    Props S::*field, void (TUnitWave::*operation)(const Props&),
    typename TDialogCommand<Props, Dialog>::TMakeDialog makeDialog = &PlainDialog<Dialog, Props>) {
  return std::make_unique<TDialogCommand<Props, Dialog>>(field, operation, std::move(makeDialog));
}

// A dialog shared by two commands, shown with the caption of the one that runs.
template <class Dialog, class Props>
std::unique_ptr<TWaveRoadCommand> WithCaption(Props S::*field, void (TUnitWave::*operation)(const Props&),
                                              const char* caption) {
  // The lambda keeps only the pointer, so the caption must outlive the command; the rows pass
  // string literals, which do. The same text stands in the row's DialogCaption, so change both
  // together.
  return With<Dialog>(field, operation, [caption](QWidget* owner, TUnitWave&, const Props& settings) {
    return new Dialog(owner, caption, settings);
  });
}

std::unique_ptr<TWaveRoadCommand> Plain(void (TUnitWave::*operation)()) {
  return std::make_unique<TPlainCommand>(operation);
}

constexpr auto always = TUndoRule::always;
constexpr auto notDrawing = TUndoRule::notWhileDrawing;

// Change Length asks nothing of a wave without a range unless it is drawing;
// Roll out needs a range of some length.
bool LengthPossible(TUnitWave& document) { return document.UserDrawing || document.GetSelSeconds() != 0; }
// The two differ while drawing: with UserDrawing set and a range of 0 seconds, LengthPossible
// returns true and this returns false.
bool RangeHasLength(TUnitWave& document) { return document.GetSelSeconds() != 0; }

}  // namespace

// The rows are filled by position, so a field inserted into TWaveCommandRow needs a value at the
// same place in each row. A row made with Plain has an empty dialog caption and help context 0.
// The lambda that ends a row must capture nothing, since Make is a plain function pointer.
const std::vector<TWaveCommandRow>& WaveCommandRows() {
  // Built at the first call and kept until the program ends; as the vector is const, references
  // and pointers to its rows stay valid.
  static const std::vector<TWaveCommandRow> rows = {
      {act_MakeLine, "&Line...", "Make Line", 5, always, "G", nullptr,
       [] { return With<TDlgLineProps>(&S::LineProps, &TUnitWave::MakeLine); }},
      {act_MakeSilence, "&Silence...", "Make Silence", 20, always, "G", nullptr,
       [] { return With<TDlgSilenceProps>(&S::SilenceProps, &TUnitWave::MakeSilence); }},
      {act_MakeNoise, "&Noise...", "Make Noise", 8, always, "G", nullptr,
       [] { return With<TDlgNoiseProps>(&S::NoiseProps, &TUnitWave::MakeNoise); }},
      {act_Volume, "&Volume...", "Change Volume", 9, notDrawing, "B", nullptr,
       [] {
         // The volume dialog is also told whether the document is being drawn by hand, which
         // PlainDialog does not pass on.
         return With<TDlgVolumeProps>(
             &S::VolumeProps, &TUnitWave::ChangeVolume,
             +[](QWidget* owner, TUnitWave& document, const TVolumeProps& settings) {
               return new TDlgVolumeProps(owner, document.UserDrawing, settings);
             });
       }},
      {act_MaxVolume, "M&aximal Volume", "", 0, notDrawing, "B", nullptr,
       [] { return Plain(&TUnitWave::MaxVolume); }},
      {act_Rotate, "R&otate...", "Rotate", 21, always, "A", nullptr,
       [] {
         return With<TDlgRotateProps>(
             &S::RotateProps, &TUnitWave::Rotate,
             +[](QWidget* owner, TUnitWave& document, const TRotateProps& settings) {
               // The length is read as the dialog is made, so it is that of the current range and
               // not of the last run.
               return new TDlgRotateProps(owner, document.GetSelSeconds(), settings);
             });
       }},
      {act_MakeBlock, "&Block...", "Make Block", 6, always, "G", nullptr,
       [] { return WithCaption<TDlgBlockTriangleProps>(&S::MakeBlockProps, &TUnitWave::MakeBlock, "Make Block"); }},
      {act_MakeTriangle, "&Triangle...", "Make Triangle", 6, always, "G", nullptr,
       [] {
         return WithCaption<TDlgBlockTriangleProps>(&S::MakeTriangleProps, &TUnitWave::MakeTriangle, "Make Triangle");
       }},
      {act_MakeSinus, "S&inus...", "Make Sinus", 7, always, "G", nullptr,
       [] { return With<TDlgSinusProps>(&S::SinusProps, &TUnitWave::MakeSinus); }},
      {act_Block, "&Block...", "Block", 43, always, "A", nullptr,
       [] { return With<TDlgBlockProps>(&S::BlockProps, &TUnitWave::Block); }},
      {act_RollIn, "Roll &in...", "Roll in", 44, always, "A", nullptr,
       [] { return With<TDlgRollInProps>(&S::RollInProps, &TUnitWave::RollIn); }},
      {act_MoveV, "Move &Vertically...", "Move Wave Vertically", 19, notDrawing, "B", nullptr,
       [] { return With<TDlgUpProps>(&S::UpProps, &TUnitWave::MoveVertically); }},
      {act_MoveH, "Move &Horizontally...", "Move Wave Horizontally", 55, always, "A", nullptr,
       [] {
         return With<TDlgShiftProps>(
             &S::ShiftProps, &TUnitWave::MoveHorizontally,
             +[](QWidget* owner, TUnitWave& document, const TShiftProps& settings) {
               return new TDlgShiftProps(owner, document.GetMonoStereo(), settings);
             });
       }},
      {act_MixLeftRight, "Mi&x Left and Right...", "Mix Left Right", 36, always, "A and stereo", nullptr,
       [] { return With<TDlgLeftRightProps>(&S::LeftRightProps, &TUnitWave::MixLeftRight); }},
      {act_FilterRes, "&Resonant...", "Resonant Filter", 16, always, "A", nullptr,
       [] { return WithCaption<TDlgResNotchProps>(&S::ResonantProps, &TUnitWave::FilterResonant, "Resonant Filter"); }},
      {act_FilterNotch, "&Notch...", "Notch Filter", 16, always, "A", nullptr,
       [] { return WithCaption<TDlgResNotchProps>(&S::NotchProps, &TUnitWave::FilterNotch, "Notch Filter"); }},
      {act_PerEcho, "&Period...", "Period Echo", 12, always, "A", nullptr,
       [] { return With<TDlgPerEchoProps>(&S::PerEchoProps, &TUnitWave::PeriodEcho); }},
      {act_FilterBlock, "FilterBlock", "Block Filter", 17, always, "A", nullptr,
       [] { return With<TDlgBlockFilterProps>(&S::BlockFilterProps, &TUnitWave::FilterBlock); }},
      {act_FilterHigh, "&High...", "High Filter", 15, always, "A", nullptr,
       [] { return WithCaption<TDlgHighLowProps>(&S::HighProps, &TUnitWave::FilterHigh, "High Filter"); }},
      {act_FilterLow, "&Low...", "Low Filter", 15, always, "A", nullptr,
       [] { return WithCaption<TDlgHighLowProps>(&S::LowProps, &TUnitWave::FilterLow, "Low Filter"); }},
      {act_EditMix, "&Mix...", "Mix", 4, always, "G and clipboard", nullptr,
       [] { return With<TDlgMixProps>(&S::MixProps, &TUnitWave::EditMix); }},
      {act_Balance, "Ba&lance...", "Balance", 11, always, "A and mono", nullptr,
       [] { return With<TDlgBalanceProps>(&S::BalanceProps, &TUnitWave::Balance); }},
      {act_Length, "Change &length...", "Change Length", 49, notDrawing, "C", &LengthPossible,
       [] { return With<TDlgLengthProps>(&S::LengthProps, &TUnitWave::ChangeLength); }},
      {act_RollOut, "Roll ou&t...", "Roll out", 46, always, "A", &RangeHasLength,
       [] {
         return With<TDlgRollOutProps>(
             &S::RollOutProps, &TUnitWave::RollOut,
             +[](QWidget* owner, TUnitWave& document, const TRollOutProps& settings) {
               // settings is const, so the current range's length goes into a copy. If the
               // remembered record holds 2 seconds and the range now has 5, the dialog gets 5,
               // with the other fields as remembered.
               TRollOutProps shown = settings;
               shown.SelSeconds = document.GetSelSeconds();
               return new TDlgRollOutProps(owner, shown);
             });
       }},
      {act_TempoPitch, "Tem&po and Pitch...", "Pitch Tempo", 50, always, "A", nullptr,
       [] {
         return With<TDlgTempoPitchProps>(
             &S::TempoPitchProps, &TUnitWave::TempoPitch,
             +[](QWidget* owner, TUnitWave& document, const TTempoPitchProps& settings) {
               // As for Roll out, the current length replaces the remembered one, but this row has
               // no precondition that rules out a length of 0.
               TTempoPitchProps shown = settings;
               shown.SelSeconds = document.GetSelSeconds();
               return new TDlgTempoPitchProps(owner, shown);
             });
       }},
      {act_RndEcho, "&Random...", "Random Echo", 13, always, "A", nullptr,
       [] { return With<TDlgRandomEchoProps>(&S::RandomEchoProps, &TUnitWave::RandomEcho); }},
      {act_Reverse, "&Reverse", "", 0, always, "B", nullptr, [] { return Plain(&TUnitWave::Reverse); }},
      {act_Distort, "&Distort...", "Distort", 45, always, "A", nullptr,
       [] { return With<TDlgDistortProps>(&S::DistortProps, &TUnitWave::Distort); }},
      {act_EditDelete, "&Delete", "", 0, always, "A", nullptr, [] { return Plain(&TUnitWave::EditDelete); }},
      {act_EditTrim, "&Trim", "", 0, always, "A and selection", nullptr, [] { return Plain(&TUnitWave::EditTrim); }},
      {act_EditCopy, "Copy", "", 0, TUndoRule::none, "A", nullptr, [] { return Plain(&TUnitWave::EditCopy); }},
      {act_EditCut, "Cut", "", 0, always, "A", nullptr, [] { return Plain(&TUnitWave::EditCut); }},
      {act_EditPaste, "Paste", "", 0, always, "G and clipboard", nullptr,
       [] { return Plain(&TUnitWave::EditPaste); }},
      {act_EditSwap, "Swap", "", 0, always, "A and clipboard", nullptr, [] { return Plain(&TUnitWave::EditSwap); }},
      {act_EditExtract, "Extract", "", 0, always, "A", nullptr, [] { return Plain(&TUnitWave::EditExtract); }},
      {act_MakeMFreq, "Multi &Frequencies...", "Multi Frequency", 37, always, "G", nullptr,
       [] { return With<TDlgMFreqProps>(&S::MFreqProps, &TUnitWave::MakeMFreq); }},
      {act_NormalizeVertically, "&Normalize Vertically", "", 0, notDrawing, "B", nullptr,
       [] { return Plain(&TUnitWave::NormalizeVertically); }},
  };
  return rows;
}

// Walks the rows in order and stops at the first match: act_MakeNoise is found at the third row.
// An action without a row gives null, so a caller must check before using the result.
const TWaveCommandRow* FindWaveCommandRow(TActionId action) {
  for (const TWaveCommandRow& row : WaveCommandRows()) {
    if (row.Action == action) return &row;
  }
  return nullptr;
}
