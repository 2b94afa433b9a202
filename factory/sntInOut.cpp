/*
 * Keeps the entries on a factory's borders numbered, placed and checked against role templates.
 * Each side is a linked list walked through GetNext, and the templates at the top give inputs and
 * outputs the same walks. A constructor takes its number and then links the entry into the
 * factory; the destructor unlinks it again, so the factory must outlive its entries. Positions are
 * worked out on demand from the factory's current rectangle. The two free functions at the end
 * turn a target's value into hint text and into a starting value for editing.
 */
#include "factory/sntInOut.h"

#include "factory/unitSnt.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/guialg.h"
#include "foundation/quoted.h"

namespace {

// p must not be null, because the first entry seeds the result before the loop tests the pointer.
// Starting from a real number rather than 0 keeps the result one that is in the list.
template <class P>
int MaxSequenceFrom(const P* p) {
  int result = p->GetSequence();
  for (; p != nullptr; p = p->GetNext()) result = std::max(result, p->GetSequence());
  return result;
}

template <class P>
P* FindSequenceFrom(P* p, int n) {
  for (; p != nullptr; p = p->GetNext()) {
    if (p->GetSequence() == n) return p;
  }
  return nullptr;
}

// Closes the gap a removed entry leaves: after 2 is taken out of 0 1 2 3 4, the remaining 0 1 3 4
// become 0 1 2 3. Lower numbers stay as they are.
template <class P>
void RenumberFrom(P* p, int sequence) {
  for (; p != nullptr; p = p->GetNext()) {
    const int Sequence = p->GetSequence();
    // The removed entry must be unlinked before this walk, and no other entry may share its
    // number; a duplicate would keep its number while those above it move down.
    GUI_ASSERT(Sequence != sequence);
    if (Sequence > sequence) p->SetSequence(Sequence - 1);
  }
}

// A type domain test of the template checks: passes when the kinds of
// `inner` fit `outer`; the message names the entry's own type and the
// template's.
bool TypeDomainFits(const std::string& side, const std::string& name, int own, int templ, bool ownInside,
                    const std::string& groupWords, std::string& message) {
  // ownInside picks the direction of the test: true asks that the entry's kinds lie within the
  // template's, false the reverse. On success message is left untouched.
  if (ownInside ? ValueKindFitsKind(own, templ) : ValueKindFitsKind(templ, own)) return true;
  const std::string head = side + " " + Quoted(name) + " has a valuetype domain of " + Quoted(ExtValueKindName(own));
  // One kind above 21 on either side is enough for the caller's groupWords: 5 against 22 uses
  // them, 5 against 21 gets the "unequal" wording.
  if (own > 21 || templ > 21) {
    message = head + groupWords + Quoted(ExtValueKindName(templ)) + ".";
  } else {
    message = head + ", which is unequal of valuetype domain " + Quoted(ExtValueKindName(templ)) + ".";
  }
  return false;
}

}  // namespace

TSountoryInputOutput::TSountoryInputOutput(const std::string& name, TUnitSountory* factory, double height,
                                           bool isTableColumn, bool isPublic, int valueDomKind, int valueDomain,
                                           const std::string& description, bool mandatory)
    : TSountoryAlgInputOutput(height, valueDomKind, valueDomain, name, mandatory),
      IsTableColumn(isTableColumn),
      IsPublic(isPublic),
      Factory(factory),
      Description(description) {}

TSntGlyphSizes TSountoryInputOutput::GetGlyphSizes() const {
  if (touchState == sntTouchNormal || touchState == sntTouchNotConnectable) return {9, 6, 7, 13};
  return {11, 8, 10, 15};
}

int TSountoryInputOutput::GetBorderY(const TSntRect& frame) const {
  return BorderY(GetHeight(), frame.Top, frame.Bottom, true);
}

bool TSountoryInputOutput::IsInRoleTemplate() const {
  return Factory != nullptr && IsInTemplateOfRole(Factory->GetSntRoleKind());
}

int TSountoryInputOutput::GetBorderPosition() const { return GetBorderY(Factory->GetRectangle()); }

// What is stored is a height relative to the frame, not y itself, so GetBorderPosition follows
// when the frame is moved or resized.
void TSountoryInputOutput::SetPositionFromY(int y) {
  const TSntRect& frame = Factory->GetRectangle();
  SetHeight(HeightFromY(y, frame.Top, frame.Bottom));
}

// Name, description, sequence and the wave memory kind do not count, so entries that differ only
// in these have the same signature.
bool TSountoryInputOutput::SameSignature(const TSountoryInputOutput& other) const {
  return ValueDomType == other.ValueDomType && ValueDomain == other.ValueDomain && Mandatory == other.Mandatory;
}

bool TSountoryInputOutput::PointInAt(int x, TSntPoint point, double& distance, sntTouchPart& part) const {
  return PointNear(point, x, GetBorderY(Factory->GetRectangle()), 10.0, 7.0, distance, part);
}

TSntPoint TSountoryInputOutput::ConnectPointAt(int x) const {
  const TSntRect& frame = Factory->GetRectangle();
  return {x, BorderY(GetHeight(), frame.Top, frame.Bottom, false)};
}

// ---- Inputs ----

TSountoryInput::TSountoryInput(const std::string& name, TUnitSountory* factory, double height, bool isTableColumn,
                               bool isPublic, int valueDomKind, int valueDomain, const std::string& description,
                               std::uint8_t waveNodeMemKind, bool mandatory, int sequence)
    : TSountoryInputOutput(name, factory, height, isTableColumn, isPublic, valueDomKind, valueDomain, description,
                           mandatory) {
  SetMemKindChecked(waveNodeMemKind, valueDomKind);
  // The last number is read before the entry is linked, so its own initial 0 cannot affect the
  // result: after a last number of 2 it gets 3. An explicit sequence is stored as given, with no
  // test here for gaps or duplicates.
  Sequence = sequence == -1 ? factory->LastInputSequence() + 1 : sequence;
  factory->AppendInput(this);
}

TSountoryInput::~TSountoryInput() {
  // Life ends first, so whatever the two factory calls below set off already finds the token
  // ended.
  Life.End();
  Factory->RemoveInput(this);
  Factory->DisconnectSource(this);
}

int TSountoryInput::GetFrameLeft() const { return Factory->GetRectangle().Left; }

bool TSountoryInput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return PointInAt(GetFrameLeft(), point, distance, part);
}

int TSountoryInput::GetMaxSequence() const { return MaxSequenceFrom(this); }
// Like its neighbours, this covers only the entry it is called on and those after it: in 0 1 2,
// asking entry 1 for 0 gives null. Call it on the first entry to search the whole side.
TSountoryInput* TSountoryInput::FindBySequence(int n) { return FindSequenceFrom(this, n); }
void TSountoryInput::RenumberAfterRemoval(int n) { RenumberFrom(this, n); }

// The match is by name alone; whether the types and values agree is left to CheckTypeDomain and
// CheckValueDomain.
bool TSountoryInput::IsInTemplateOfRole(int role) const {
  return TUnitSountory::FindTemplateInput(role, Name) != nullptr;
}

bool TSountoryInput::IsInTemplateGroup() const {
  return TUnitSountory::FindTemplateGroupInput(Factory->GetSntRoleKind(), Name) != nullptr;
}

// An input has to take whatever the template allows, so the template's kinds must fit inside its
// own; hence false for ownInside.
bool TSountoryInput::CheckTypeDomain(int templateType, std::string& message) const {
  return TypeDomainFits("Input", Name, ValueDomType, templateType, false,
                        ", which cannot accept all types with valuetype domain of ", message);
}

bool TSountoryInput::CheckValueDomain(int templateDomain, std::string& message) const {
  // The template's domain is the inner one: an input limited to 0..10 fails against a template of
  // 0..20, while a wider input passes.
  if (DomainFitsDomain(templateDomain, ValueDomain)) return true;
  message = "Input " + Quoted(Name) + " has a value domain of " + Quoted(DomainName(ValueDomain)) +
            ", which cannot accept all values with value domain of " + Quoted(DomainName(templateDomain)) + ".";
  return false;
}

// ---- Outputs ----

TSountoryOutput::TSountoryOutput(const std::string& name, TUnitSountory* factory, double height, bool isTableColumn,
                                 bool isPublic, int valueDomKind, int valueDomain, const std::string& description,
                                 bool mandatory, int sequence)
    : TSountoryInputOutput(name, factory, height, isTableColumn, isPublic, valueDomKind, valueDomain, description,
                           mandatory) {
  // Outputs count separately from inputs, so an input and an output of one factory may hold the
  // same number.
  Sequence = sequence == -1 ? factory->LastOutputSequence() + 1 : sequence;
  factory->AppendOutput(this);
}

TSountoryOutput::~TSountoryOutput() {
  Life.End();
  // An output is a target and feeds nothing, so there are no connections to other targets to undo
  // as there are for an input.
  Factory->RemoveOutput(this);
}

int TSountoryOutput::GetFrameRight() const { return Factory->GetRectangle().Right; }

bool TSountoryOutput::PointIn(TSntPoint point, double& distance, sntTouchPart& part) const {
  return PointInAt(GetFrameRight(), point, distance, part);
}

std::string TSountoryOutput::HintText() const { return TargetValueHint(*this); }

int TSountoryOutput::GetMaxSequence() const { return MaxSequenceFrom(this); }
TSountoryOutput* TSountoryOutput::FindBySequence(int n) { return FindSequenceFrom(this, n); }
void TSountoryOutput::RenumberAfterRemoval(int n) { RenumberFrom(this, n); }

bool TSountoryOutput::IsInTemplateOfRole(int role) const {
  return TUnitSountory::FindTemplateOutput(role, Name) != nullptr;
}

bool TSountoryOutput::IsInTemplateGroup() const {
  return TUnitSountory::FindTemplateGroupOutput(Factory->GetSntRoleKind(), Name) != nullptr;
}

// The reverse of the input's test: an output may not deliver more than the template promises, so
// its own kinds must fit inside the template's.
bool TSountoryOutput::CheckTypeDomain(int templateType, std::string& message) const {
  return TypeDomainFits("Output", Name, ValueDomType, templateType, true,
                        ", which containes types that fall outside valuetype domain of ", message);
}

bool TSountoryOutput::CheckValueDomain(int templateDomain, std::string& message) const {
  if (DomainFitsDomain(ValueDomain, templateDomain)) return true;
  message = "Output " + Quoted(Name) + " has a value domain of " + Quoted(DomainName(ValueDomain)) +
            ", which containes values that fall outside value domain of " + Quoted(DomainName(templateDomain)) + ".";
  return false;
}

TSountoryValue TSountoryOutput::GetEditValue() const { return TargetEditValue(*this); }

std::string TargetValueHint(const TSountoryOutputTarget& target) {
  const TSountoryValue& value = target.GetValue();
  // Tested before the wave case, so a wave target without a value reads "Undefined" rather than
  // "Wave: " with empty quotes.
  if (value.IsEmpty()) return "Undefined";
  if (target.GetPort().IsWave()) return "Wave: " + Quoted(value.GetText());
  return value.DescribeBestUnit();
}

TSountoryValue TargetEditValue(const TSountoryOutputTarget& target) {
  const TSountoryAlgInputOutput& port = target.GetPort();
  // Comes before the test of the own value, so a wave target starts from a new wave value even
  // when it already holds one.
  if (port.IsWave()) return TSountoryValue(GHDWave);
  if (!target.GetValue().IsEmpty()) return target.GetValue();
  // Must precede the default below, which is chosen by a single value type, while a group stands
  // for several kinds.
  if (port.HasTypeGroup()) return TSountoryValue(0.0, GHDFactor);
  return DefaultSountoryValue(port.GetValueDomType());
}
