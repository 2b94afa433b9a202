// The inputs and outputs of a factory. Inputs sit on the left border of the
// factory's frame and feed its nodes and outputs (they are sources); outputs
// sit on the right border and are fed by an input or a node output, or hold a
// value of their own (they are targets). Each side is numbered by Sequence
// (0, 1, 2 ... without gaps) for the order the run dialogs ask and show them
// in, and each can be checked against the template of the factory's role.
#pragma once

#include <string>

#include "factory/sntConnection.h"
#include "factory/sntList.h"
#include "foundation/Fundamenteel/lifetoken.h"

class TSountoryRuntimeInput;
class TSountoryRuntimeOutput;
class TUnitSountory;

class TSountoryInputOutput : public TSountoryAlgInputOutput {
 public:
  TSountoryInputOutput(const std::string& name, TUnitSountory* factory, double height, bool isTableColumn,
                       bool isPublic, int valueDomKind, int valueDomain, const std::string& description,
                       bool mandatory);

  TSntGlyphSizes GetGlyphSizes() const override;
  int GetBorderY(const TSntRect& frame) const override;
  TUnitSountory* GetFactory() const override { return Factory; }
  bool IsMandatory() const override { return Mandatory; }

  // The largest Sequence of this entry and the ones after it.
  virtual int GetMaxSequence() const = 0;
  // The first entry from this one on whose Sequence is n, or none.
  virtual TSountoryInputOutput* FindBySequence(int n) = 0;
  // After the entry numbered n was unlinked: the entries from this one on
  // above n close the gap.
  virtual void RenumberAfterRemoval(int n) = 0;
  // The template of the role holds an entry of this name (numbered group
  // members included) on this side.
  virtual bool IsInTemplateOfRole(int role) const = 0;
  // The name is a numbered member of one of the role template's groups.
  virtual bool IsInTemplateGroup() const = 0;
  // Tests against a template's type domain and value domain; false with the
  // message of the misfit.
  virtual bool CheckTypeDomain(int templateType, std::string& message) const = 0;
  virtual bool CheckValueDomain(int templateDomain, std::string& message) const = 0;

  bool IsInRoleTemplate() const;
  // The glyph's centre y on the factory's frame, and the height a y dragged
  // to gives (held to the frame's ends).
  int GetBorderPosition() const;
  void SetPositionFromY(int y);
  // Equal type domain, value domain and mandatory flag.
  bool SameSignature(const TSountoryInputOutput& other) const;

  void SetDescription(const std::string& description) { Description = description; }
  const std::string& GetDescription() const { return Description; }
  int GetSequence() const { return Sequence; }
  void SetSequence(int sequence) { Sequence = sequence; }

  bool CanChangeWaveSubtype = false;
  // Set while the factory is matched against its role's template: an old
  // entry that finds no new one of the same name.
  bool Marked = false;
  bool IsTableColumn;
  bool IsPublic;
  // Nodes of other factories that were matched with this entry point at it
  // through this.
  TLifeToken Life;

 protected:
  // Hit test of the glyph at x on the frame.
  bool PointInAt(int x, TSntPoint point, double& distance, sntTouchPart& part) const;
  TSntPoint ConnectPointAt(int x) const;

  TUnitSountory* Factory;
  std::string Description;
  int Sequence = 0;
};

class TSountoryInput : public TSountoryInputSource, public TSountoryInputOutput {
 public:
  // Appends itself to the factory's inputs; sequence -1 takes the number
  // after the last.
  TSountoryInput(const std::string& name, TUnitSountory* factory, double height, bool isTableColumn, bool isPublic,
                 int valueDomKind, int valueDomain, const std::string& description, std::uint8_t waveNodeMemKind,
                 bool mandatory, int sequence);
  // Unlinks itself (the factory renumbers) and leaves every target it fed
  // unconnected and Empty.
  ~TSountoryInput() override;

  TSountoryInput* GetNext() const { return Next; }

  TSntPoint GetConnectPoint() const override { return ConnectPointAt(GetFrameLeft()); }
  sntSountoryObject GetSntSountorySourceKind() const override { return sntSountoryObjectInput; }
  TSountoryAlgInputOutput& GetPort() override { return *this; }
  const TSountoryAlgInputOutput& GetPort() const override { return *this; }

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectInput; }
  std::string HintText() const override { return "Undefined"; }
  bool CanToggleMemKind() const override { return IsWave(); }
  void ToggleMemKind() override { ToggleWaveMemKind(); }

  int GetMaxSequence() const override;
  TSountoryInput* FindBySequence(int n) override;
  void RenumberAfterRemoval(int n) override;
  bool IsInTemplateOfRole(int role) const override;
  bool IsInTemplateGroup() const override;
  bool CheckTypeDomain(int templateType, std::string& message) const override;
  bool CheckValueDomain(int templateDomain, std::string& message) const override;

  // The run-time twin of the latest runtime; its runtime sets and clears it.
  TSountoryRuntimeInput* RuntimeInput = nullptr;

 private:
  friend class TSntList<TSountoryInput>;
  int GetFrameLeft() const;
  TSountoryInput* Next = nullptr;
};

class TSountoryOutput : public TSountoryOutputTarget, public TSountoryInputOutput {
 public:
  // Unconnected with an Empty own value; appends itself to the factory's
  // outputs; sequence -1 takes the number after the last.
  TSountoryOutput(const std::string& name, TUnitSountory* factory, double height, bool isTableColumn, bool isPublic,
                  int valueDomKind, int valueDomain, const std::string& description, bool mandatory, int sequence);
  ~TSountoryOutput() override;

  TSountoryOutput* GetNext() const { return Next; }

  TSntPoint GetConnectPoint() const override { return ConnectPointAt(GetFrameRight()); }
  sntSountoryObject GetSntSountoryTargetKind() const override { return sntSountoryObjectOutput; }
  TSountoryAlgInputOutput& GetPort() override { return *this; }
  const TSountoryAlgInputOutput& GetPort() const override { return *this; }

  bool PointIn(TSntPoint point, double& distance, sntTouchPart& part) const override;
  sntSountoryObject GetSntSountoryObject() const override { return sntSountoryObjectOutput; }
  // A wave's name in quotes, or the value's description; "Undefined" while
  // the own value is Empty.
  std::string HintText() const override;

  int GetMaxSequence() const override;
  TSountoryOutput* FindBySequence(int n) override;
  void RenumberAfterRemoval(int n) override;
  bool IsInTemplateOfRole(int role) const override;
  bool IsInTemplateGroup() const override;
  bool CheckTypeDomain(int templateType, std::string& message) const override;
  bool CheckValueDomain(int templateDomain, std::string& message) const override;

  // The value the values dialog starts from.
  TSountoryValue GetEditValue() const;
  const std::string& GetWaveRefName() const { return WaveRefName; }
  void SetWaveRefName(const std::string& name) { WaveRefName = name; }

  // The run-time twin of the latest runtime; its runtime sets and clears it.
  TSountoryRuntimeOutput* RuntimeOutput = nullptr;

 private:
  friend class TSntList<TSountoryOutput>;
  int GetFrameRight() const;
  std::string WaveRefName;
  TSountoryOutput* Next = nullptr;
};

// The hint of a target's own value: "Wave: " and the wave's name in quotes
// for wave types, else the value's description; "Undefined" when Empty.
std::string TargetValueHint(const TSountoryOutputTarget& target);
// The value the values dialog starts from for a target: a wave value for wave
// types, else a copy of the own value, else Factor 0 for groups of kinds,
// else the kind's default.
TSountoryValue TargetEditValue(const TSountoryOutputTarget& target);
