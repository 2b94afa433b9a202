// The common form of the wave commands' parameter dialogs: each edits its own
// copy of a settings record, shows the record's values as texts in their own
// units, lists the open waves in its wave combos, reads the fields back in a
// fixed order on OK (one "Input Error" box for the first bad field) and
// refuses the close once after a bad field, so that Cancel then closes and
// the next OK reads everything afresh. The Help button is hidden; F1 opens
// the dialog's help context.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "foundation/Values/ValuesAlg.h"
#include "foundation/Values/unitWavePositionExt.h"
#include "platform/colorbox.h"
#include "wave/unitUnitWave.h"
#include "widgets/OKBottomDlg.h"
#include "widgets/OKRightDlg.h"
#include "widgets/RadioGroup.h"

// The value kinds an envelope wave's own settings must give for a quantity
// to use them (else the fixed fast mapping is taken).
inline constexpr int envelopeKindFactor = 0;
inline constexpr int envelopeKindTime = 5;
inline constexpr int envelopeKindFrequency = 6;

// What every parameter dialog does with its controls, whatever its base.
class TWavePropsFields {
 public:
  // The dialog's own flag (its base's InputOK): cleared by the first field
  // that cannot be read, which refuses the close once.
  bool& InputOK;

  explicit TWavePropsFields(bool& inputOK) : InputOK(inputOK) {}

  // A value's text in its own unit with trailing zeros trimmed; writing it
  // fires the edit's change handler.
  static void ShowValue(QLineEdit* edit, const unitValue& value);
  // Nothing once InputOK is cleared; else the value shown while the edit
  // holds the text it showed, or the edit's text into the value, or the
  // "Input Error" box "In <fieldName>: ..." with the value kept and InputOK cleared.
  void ReadValue(const QLineEdit* edit, unitValue& value, const std::string& fieldName);
  // A wave position: nothing once InputOK is cleared; else the typed
  // position against the position's wave length (a percentage is that part
  // of the length, a time counts in seconds), or the "Input Error" box with
  // the position kept, InputOK cleared and the keys back in the edit.
  void ReadPosition(const QLineEdit* edit, unitWavePositionExt& position, const std::string& fieldName);
  // Fills the combo with the open waves the filter gives (1 every wave but the
  // active one, 2 the other mono waves) and selects the reference's wave.
  static void ShowWaves(QComboBox* combo, int filter, const unitUnitWave& wave);
  // Nothing once InputOK is cleared; else the chosen wave, or the box "In
  // <fieldName>: You have to select a Wave", an empty reference and InputOK cleared.
  void ReadWave(const QComboBox* combo, unitUnitWave& wave, const std::string& fieldName);

  // The radio buttons of one choice, numbered from 0 in the order given.
  static QButtonGroup* MakeOptions(QWidget* parent, std::initializer_list<QRadioButton*> options);
  static QRadioButton* MakeOption(QWidget* parent, const char* name, const char* text, int x, int y);
  // The stored option selected, the others cleared.
  static void ShowOption(QButtonGroup* options, int index);
  // The selected option, or -1.
  static int ChosenOption(const QButtonGroup* options);
  // A group box with its caption at (x, y).
  static QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, int x, int y, int width,
                              int height);
  // A colour box of the view settings, 145 wide.
  static TColorBox* MakeColorBox(QWidget* parent, const char* name, int x, int y);
  // An edit of a view setting's value: 105 wide, at most 99 characters.
  static QLineEdit* MakeValueEdit(QWidget* parent, const char* name, int x, int y);
  // The mapping byte of an envelope group: 1 for its fixed fast mapping, else 0.
  static std::uint8_t MappingOf(const TRadioGroup* group);
  // An editable combo of the wave names (its text can be typed over).
  static QComboBox* MakeWaveCombo(QWidget* parent, const char* name, int x, int y, int width);

  // A user's typing in the edit runs the handler (so does the dialog's own
  // writing of a value, as the option bindings expect).
  static void OnChange(QLineEdit* edit, std::function<void()> handler);
  // Choosing an item, or typing over the text, runs the handler.
  static void OnChange(QComboBox* combo, std::function<void()> handler);

  // The envelope mapping of a quantity: after the envelope option was
  // selected, the chosen wave is taken (with its box when none is chosen);
  // the mapping group is enabled with "Use Envelope Settings" when that
  // wave's envelope gives values of the needed kind, else disabled with its
  // fixed fast mapping.
  void MapEnvelope(const QComboBox* combo, unitUnitWave& wave, const std::string& fieldName, TRadioGroup* mapping,
                   int neededKind);
};

// The dialog of one settings record on either base: TOKHelpRightDlg (buttons
// on the right) or TOKHelpBottomDlg (buttons at the bottom).
template <class Base>
class TWavePropsDlg : public Base, public TWavePropsFields {
  static_assert(std::is_base_of_v<TOKHelpRightDlg, Base> || std::is_base_of_v<TOKHelpBottomDlg, Base>);

 public:
  using TWavePropsFields::InputOK;

  // A client area of width x height; the frame and buttons are placed to fit.
  TWavePropsDlg(QWidget* owner, const char* name, const char* caption, int helpContext, int width, int height)
      : Base(owner), TWavePropsFields(Base::InputOK) {
    this->setObjectName(name);
    this->setWindowTitle(caption);
    this->SetHelpContext(helpContext);
    this->HelpBtn->hide();
    this->SetClientSize(width, height);
    if constexpr (std::is_base_of_v<TOKHelpRightDlg, Base>) {
      this->Bevel1->setGeometry(8, 8, width - 103, height - 16);
      this->OKBtn->move(width - 84, 8);
      this->CancelBtn->move(width - 84, 38);
    } else {
      this->Bevel1->setGeometry(8, 8, width - 16, height - 53);
      this->OKBtn->move(width / 2 - 79, height - 34);
      this->CancelBtn->move(width / 2 + 4, height - 34);
    }
    this->SetOKClick(this->OKBtn, [this] { ReadFields(); });
  }

 protected:
  // Shows the record in the controls, texts before choices.
  virtual void ShowFields() = 0;
  // Reads the controls into the record in the dialog's order.
  virtual void ReadFields() = 0;

  void FormShow() override { ShowFields(); }
};

using TWavePropsRightDlg = TWavePropsDlg<TOKHelpRightDlg>;
using TWavePropsBottomDlg = TWavePropsDlg<TOKHelpBottomDlg>;
