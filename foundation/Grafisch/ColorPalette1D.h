// A one-dimensional colour palette: a chain of colour stops from position 0
// to 1 that maps a position to a colour, blending linearly between stops; a
// cyclic palette wraps positions around. The volume diagram draws with it and
// it can be saved alone as a colour palette file (".cp1").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Values/unitColor.h"
#include "foundation/Values/ValuesAlg.h"

class TXMLComplexElement;
class TXMLItem;
class TXMLToken;
class TDTDCompound;
class TDTDContentText;

// One colour stop. The before side is what the blend arriving from the
// previous stop ends in, the after side what the blend leaving towards the
// next one starts from; without UseColorAfter the after side is the before side.
class TColorPalette1DItem {
 public:
  // A stop at the position with the colour and transparency factor before;
  // after side 0, transparency after 1 (in %), super factors 1, anchors 0.
  TColorPalette1DItem(const unitValue& position, TColor colorBefore, const unitValue& transFactorBefore);
  // The values of an item, without its place in a chain (next is null).
  TColorPalette1DItem(const TColorPalette1DItem& other);
  TColorPalette1DItem& operator=(const TColorPalette1DItem&) = delete;
  // Frees the item's own values, never the next item.
  virtual ~TColorPalette1DItem() = default;

  // Called on the begin item with a position from 0 to 1.
  virtual TColor ColorAt(double position) const;
  double TransFactorAt(double position) const;

  TColorPalette1DItem* LastItem();
  // The item before item; null when it is this one (assertion when the chain
  // ends without meeting it).
  TColorPalette1DItem* PreviousItem(TColorPalette1DItem* item);
  // Whether an item other than skip has exactly this position.
  bool PositionExists(double position, const TColorPalette1DItem* skip) const;
  // A new middle item linked in at its place, returned.
  TColorPalette1DItem* AddItem(const unitValue& position, TColor colour, const unitValue& transFactor);
  // Links an existing item in at its position.
  void InsertItem(TColorPalette1DItem* item);
  // Unlinks a middle item and returns the item before it; the caller deletes
  // the unlinked item.
  TColorPalette1DItem* RemoveItem(TColorPalette1DItem* item);
  // Brings an item whose position changed back into order.
  void MoveItem(TColorPalette1DItem* item);
  // Deletes this item and every item after it, the last first.
  void DeleteChain();

  TColor GetColorBefore() const { return ColorBefore; }
  TColor GetColorAfter() const { return UseColorAfter ? ColorAfter : ColorBefore; }
  TColor GetSuperAnchorColorBefore() const { return SuperAnchorColorBefore; }
  TColor GetSuperAnchorColorAfter() const { return UseColorAfter ? SuperAnchorColorAfter : SuperAnchorColorBefore; }
  unitValue GetTransFactorBefore() const { return TransFactorBefore; }
  unitValue GetTransFactorAfter() const { return UseColorAfter ? TransFactorAfter : TransFactorBefore; }
  unitValue GetSuperFactorBefore() const { return SuperFactorBefore; }
  unitValue GetSuperFactorAfter() const { return UseColorAfter ? SuperFactorAfter : SuperFactorBefore; }
  double GetDPosition() const { return Position.GetValue(); }

  void SetColorBefore(TColor c) { ColorBefore = c; }
  void SetColorAfter(TColor c);
  void SetSuperAnchorColorBefore(TColor c) { SuperAnchorColorBefore = c; }
  void SetSuperAnchorColorAfter(TColor c);
  void SetTransFactorBefore(const unitValue& v) { TransFactorBefore = v; }
  void SetTransFactorAfter(const unitValue& v) { TransFactorAfter = v; }
  void SetSuperFactorBefore(const unitValue& v) { SuperFactorBefore = v; }
  void SetSuperFactorAfter(const unitValue& v) { SuperFactorAfter = v; }

  bool UseColorAfter = false;
  unitValue Position;
  TColorPalette1DItem* NextColorPalette1DItem = nullptr;
  TColor ColorBefore = 0;
  TColor ColorAfter = 0;
  unitValue TransFactorBefore;
  unitValue TransFactorAfter;
  unitValue SuperFactorBefore;
  unitValue SuperFactorAfter;
  TColor SuperAnchorColorBefore = 0;
  TColor SuperAnchorColorAfter = 0;

 private:
  // The item whose interval [own position, next position] holds x, walking
  // from this one; x below this item's position counts as this position.
  const TColorPalette1DItem* IntervalOf(double& x) const;
};

// Factor values of the palette: positions (domain <0,1>), transparency
// factors (domain [0,1]) and super factors.
unitValue PalettePosition(double position, TUnitKind unit = EHPerc);
unitValue PaletteTransFactor(double factor, TUnitKind unit);
unitValue PaletteSuperFactor(double factor, TUnitKind unit = EHNone);

class TColorPalette1D {
 public:
  // A chain of two items: the begin colour at 0 and the end colour at 1.
  TColorPalette1D(bool cyclic, TColor beginColor, TColor endColor);
  // A deep copy of the chain and of every flag.
  TColorPalette1D(const TColorPalette1D& other);
  // Shares the other palette's chain (the flags are copied).
  TColorPalette1D& operator=(const TColorPalette1D& other);
  // The chain goes with the last palette that shares it.
  virtual ~TColorPalette1D() = default;
  virtual bool GetUseSuperFactor() const { return UseSuperFactor; }

  // The same Cyclic flag and the same chain object (not equal contents).
  bool operator==(const TColorPalette1D& other) const;
  bool operator!=(const TColorPalette1D& other) const { return !(*this == other); }

  // Wraps the position into [0,1) when cyclic, else clamps it to [0,1].
  TColor ColorAt(double position) const;
  // Every colour before and after := BlendColors(colour, itself, factor).
  void BlendAllColors(TColor colour, double factor);

  TColorPalette1DItem* GetFirstItem() const { return FirstItem.get(); }

  // Appends "Cyclic" (when cyclic) and the items to parent ("ColorPalette1D").
  void WriteXMLElement(TXMLComplexElement* parent) const;
  // Replace the chain from a "ColorPalette1D" element of form 2.0/3.0 or 1.0.
  // On failure the palette stays as it was, and error, line and column name
  // the element that failed.
  bool ReadXMLElement(TXMLItem* xmlColorPalette1D, std::string& error, std::int32_t& line, std::int32_t& column);
  bool ReadXMLElementV10(TXMLItem* xmlColorPalette1D, std::string& error, std::int32_t& line,
                         std::int32_t& column);

  // Writes a colour palette file; a failure is shown in a box and gives false.
  bool SaveToFile(const std::string& fileName) const;
  // Reads a colour palette file of form 1.0, 2.0 or 3.0; on failure the
  // palette stays as it was and error says why.
  bool LoadFromFile(const std::string& fileName, std::string& error);
  // LoadFromFile of the tokens of a file's text (head, and the version it names).
  bool ReadTokens(TXMLToken& head, std::string version, std::string& error);

  bool UseSuperFactor = false;
  bool Cyclic;
  bool UseTransparency = false;

 private:
  // Puts a chain read aside in place of the current one, keeping the begin
  // item object (so palettes that share the chain see the new one).
  void ReplaceChain(TColorPalette1DItem* newBegin);

  std::shared_ptr<TColorPalette1DItem> FirstItem;
};

// Whether a colour palette file of these bytes (header lines included)
// opens as LoadFromFile opens one, read into a palette of its own; false
// with the reader's words and the place. Its writer asks it of what it writes.
bool ColorPaletteFileTextReads(const std::string& bytes, std::string& error);

// One "SuperColorItem" element, and reading one back.
TXMLComplexElement* WriteSuperColorItem(TColor colour, const unitValue& transFactor, const unitValue& superFactor,
                                        TColor anchorColour);
bool ReadSuperColorItem(TXMLItem* xmlSuperColorItem, TColor& colour, unitValue& transFactor, unitValue& superFactor,
                        TColor& anchorColour, std::string& error, std::int32_t& line, std::int32_t& column);

// The grammars of the "ColorPalette1D" element of each form (other files nest
// them) and of the whole palette file; built once, kept until the end.
TDTDCompound* BuildColorPalette1DDTD10();
// A file that holds a "Position" element of its own elsewhere passes it, so
// that its DTD text declares Position once.
TDTDCompound* BuildColorPalette1DDTD20(TDTDContentText* position = nullptr);
// The file grammars are built at the first call; later calls return the same one.
TDTDCompound* BuildColorPalette1DFileDTD10();
TDTDCompound* BuildColorPalette1DFileDTD20();
extern TDTDCompound* ColorPalette1DFileDTD10;
extern TDTDCompound* ColorPalette1DFileDTD20;

// The DTD files of the palette file grammars as the program writes them at
// start-up: ("colorPalette1D10.dtd", text) and ("colorPalette1D20.dtd", text),
// each text taken from its grammar (built when it is not there yet).
std::vector<std::pair<std::string, std::string>> ColorPalette1DDTDFiles();
