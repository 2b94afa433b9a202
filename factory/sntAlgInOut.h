// TSountoryAlgInputOutput: the common base of everything that carries a value
// across the border of a factory or a node (factory inputs and outputs, node
// inputs and outputs). It holds the place along the border, the name, the
// type domain and value domain, the mandatory flag and the memory mode, and
// works out what its glyph looks like: the shape from the type, the colour
// from the kind of value, the sizes from the highlight state.
#pragma once

#include <cstdint>
#include <string>

#include "factory/sntTouchable.h"
#include "foundation/Values/ValuesAlg.h"

class TSountoryNode;
class TUnitSountory;

// Whether a wave result is kept after its last consumer.
enum waveNodeMemKind : std::uint8_t {
  waveNodeMemNone = 0,
  waveNodeMemSave = 1,
};

// The glyph's shape by type domain.
enum TSntGlyphShape : std::uint8_t {
  sntGlyphTriangle = 0,    // the continuous kinds
  sntGlyphBox = 1,         // whole numbers and choices
  sntGlyphCircle = 2,      // waves
  sntGlyphTextBox = 3,     // texts, files and folders
  sntGlyphHalfCircle = 4,  // groups of kinds
};

struct TSntGlyphSizes {
  int CircleRadius;
  int BoxHalfSide;
  int TriangleSize;
  int FrameHalfSide;  // the memory frame
};

// The colour (0x00BBGGRR) of each type domain 0..28; Wave has its colours by
// value domain instead (GetGlyphColour).
inline constexpr int ValueKindColourCount = 29;
extern const std::uint32_t ValueKindColour[ValueKindColourCount];

class TSountoryAlgInputOutput : public TSountoryTouchable {
 public:
  // Height is the place along the border, 0 at the top end and 1 at the
  // bottom end (a Factor in percent, domain [0,1]); the memory mode is none.
  TSountoryAlgInputOutput(double height, int valueDomKind, int valueDomain, const std::string& name, bool mandatory);

  virtual void SetValueDomType(int kind) { ValueDomType = static_cast<std::uint8_t>(kind); }
  virtual bool IsMandatory() const = 0;
  virtual bool CanToggleMemKind() const { return false; }
  virtual void ToggleMemKind() {}
  virtual TSntGlyphSizes GetGlyphSizes() const = 0;
  // The y of the glyph's centre on a border running from rectangle's top to bottom.
  virtual int GetBorderY(const TSntRect& rectangle) const = 0;
  // The factory the entry belongs to (through its node for node entries).
  virtual TUnitSountory* GetFactory() const = 0;
  // The node of a node input or output; none for the factory's own.
  virtual TSountoryNode* GetNode() const { return nullptr; }
  // The name as connections show it.
  virtual std::string GetDisplayName() const { return Name; }

  const std::string& GetName() const { return Name; }
  void SetName(const std::string& name) { Name = name; }
  const unitValue& GetPosition() const { return Height; }
  double GetHeight() const { return Height.GetValue(); }
  // Replaces the whole height value (kind, unit, domain, number and text).
  void SetPosition(const unitValue& position) { Height = position; }
  // A new height in the unit of the old one, as a Factor of domain [0,1].
  void SetHeight(double height);
  int GetValueDomType() const { return ValueDomType; }
  int GetValueDomain() const { return ValueDomain; }
  void SetValueDomain(int domain) { ValueDomain = static_cast<std::uint8_t>(domain); }
  bool GetMandatoryFlag() const { return Mandatory; }
  void SetMandatory(bool mandatory) { Mandatory = mandatory; }
  std::uint8_t GetWaveNodeMemKind() const { return WaveNodeMemKind; }
  bool IsWave() const { return ValueDomType == GHDWave; }

  // The type colour: by value domain for waves, else by type domain.
  std::uint32_t GetGlyphColour() const;
  // The colour of the preview square of a mono (1) or stereo (2) sound.
  static std::uint32_t GetPreviewColour(int monoStereo);
  // 75 % of each colour byte: the pen and dot of a glyph.
  static std::uint32_t DarkerColour(std::uint32_t colour);
  TSntGlyphShape GetGlyphShape() const;
  // The type domain's name, with ", " and the value domain's name when the
  // type admits value domains.
  std::string GetTypeText() const;
  // The type domain is a group of kinds.
  bool HasTypeGroup() const { return ValueDomType > 21; }

 protected:
  // Stores the memory mode, after the assertion box when a mode other than
  // none is given to something that is not a wave.
  void SetMemKindChecked(std::uint8_t waveNodeMemKind, int valueDomKind);
  // Toggles None and Save on waves (the entries that can hold a memory mode).
  void ToggleWaveMemKind();
  // Hit test of a glyph centred at (x, y): distance to its reach, a hit below limit.
  static bool PointNear(TSntPoint point, int x, int y, double reach, double limit, double& distance,
                        sntTouchPart& part);

  unitValue Height;
  std::string Name;
  std::uint8_t ValueDomType;
  std::uint8_t ValueDomain;
  bool Mandatory;
  std::uint8_t WaveNodeMemKind = waveNodeMemNone;
};

// Both are waves or neither is: what a connection needs.
inline bool SameWaveness(int kindA, int kindB) { return (kindA == GHDWave) == (kindB == GHDWave); }
// The y of a glyph at height h on a border from top to bottom, trunc of the
// interpolated value, plus 0.5 when rounded (glyph centres) or without it
// (connection points).
int BorderY(double h, int top, int bottom, bool rounded);
// A height from a y on a border from top to bottom, held to [0, 1] (not a number gives 0).
double HeightFromY(int y, int top, int bottom);
