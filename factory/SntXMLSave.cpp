/*
 * Builds the "UnitFact" tree of a factory in the form of version 10.0, and checks beforehand
 * whether its values can be written at all. FactoryToXML makes the root and its settings, then
 * goes through the nodes, inputs and outputs; each helper makes its element in the memory of the
 * tree and hands it back for the caller to add. The elements must keep their order, because the
 * reader walks them with a cursor and expects each at its place. Connections are written as names,
 * not as references. CheckFactoryWritable is a separate step that FactoryToXML does not call.
 */
#include "factory/SntXMLSave.h"

#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Values/SountoryValueXML.h"
#include "foundation/guialg.h"

namespace {

// The elements go into the memory of the tree they are added to.
void AddFlag(TXMLComplexElement* parent, const char* name) { parent->Add(parent->NewComplex(name)); }
// The text is taken by value and moved on, so a temporary such as the result of std::to_string is
// not copied here.
void AddText(TXMLComplexElement* parent, const char* name, std::string text) {
  parent->Add(parent->NewText(name, std::move(text)));
}
// Takes long long so that the difference of two 32-bit edges fits.
void AddNumber(TXMLComplexElement* parent, const char* name, long long number) {
  AddText(parent, name, std::to_string(number));
}

// The texts of the heights a save writes, each made once a save: a factory
// places its inputs and outputs at the same few heights over and over.
class THeightTexts {
 public:
  // Returns the text for a height, converting it on first use only. The reference stays good while
  // more heights are added, since an unordered_map does not move its elements when it grows.
  const std::string& Of(double height) {
    // The key is the bit pattern, not the number: 0.0 and -0.0 get separate texts, and a NaN,
    // which is unequal to itself, would still be found again. try_emplace leaves an existing entry
    // alone, and made tells whether the text has yet to be filled in.
    auto [at, made] = texts.try_emplace(std::bit_cast<std::uint64_t>(height));
    if (made) at->second = SountoryDoubleText(height);
    return at->second;
  }

 private:
  std::unordered_map<std::uint64_t, std::string> texts;  // by the bits of the double
};

// Appends what follows the name of every input and output: "Height",
// "ValueDomType", "ValueDomain" when the type admits domains, "Optional" when
// not mandatory.
void AddIOHead(const TSountoryAlgInputOutput& entry, TXMLComplexElement* element, const std::string& height) {
  AddText(element, "Height", height);
  AddText(element, "ValueDomType", ExtValueKindXMLName(entry.GetValueDomType()));
  // Only the number of domains matters here; the array is there because the call needs somewhere
  // to put them.
  TValueDomain domains[MaxAllowedDomains];
  if (AllowedDomainsOfValueKind(entry.GetValueDomType(), domains) > 0)
    AddText(element, "ValueDomain", DomainXMLName(entry.GetValueDomain()));
  // The flag marks the exception: the reader takes an entry without it as mandatory.
  if (!entry.GetMandatoryFlag()) AddFlag(element, "Optional");
}

// The name and the head of a factory input or output, then its wave-subtype flag.
void AddHead(const TSountoryInputOutput& entry, TXMLComplexElement* element, THeightTexts& heights) {
  // For the factory's own inputs and outputs. Those of nodes call AddIOHead directly and so get no
  // CanChangeWaveSubtype.
  AddText(element, "Name", entry.GetName());
  AddIOHead(entry, element, heights.Of(entry.GetHeight()));
  if (entry.CanChangeWaveSubtype) AddFlag(element, "CanChangeWaveSubtype");
}

void AddTail(const TSountoryInputOutput& entry, TXMLComplexElement* element) {
  // Written for each entry, with no regard to gaps or repeats, as the reader renumbers the entries
  // from 0 in the order of these numbers.
  AddNumber(element, "Sequence", entry.GetSequence());
  if (!entry.GetDescription().empty()) AddText(element, "Description", entry.GetDescription());
  if (entry.IsTableColumn) AddFlag(element, "IsTableColumn");
  if (entry.IsPublic) AddFlag(element, "IsPublic");
}

// The own value or the source of a target; never both.
void AddValueOrSource(const TSountoryOutputTarget& target, TXMLComplexElement* element) {
  const bool hasValue = !target.GetValue().IsEmpty();
  const bool hasSource = target.GetSource() != nullptr;
  // A target is fed either by its own value or by a connection. Should both be set and the run go
  // on after the assertion, the value is the one written.
  GUI_ASSERT(int{hasValue} + int{hasSource} < 2);
  if (hasValue) {
    element->Add(CreateTargetValueXml(target, element));
  } else if (hasSource) {
    element->Add(CreateValueSourceXml(target, element));
  }
}

// An input of the factory gets neither a Value nor a ValueSource, and its MemSave comes after the
// tail, unlike that of a node output.
TXMLComplexElement* InputToXML(TXMLComplexElement* tree, const TSountoryInput& input, THeightTexts& heights) {
  TXMLComplexElement* element = tree->NewComplex("Input");
  AddHead(input, element, heights);
  AddTail(input, element);
  if (input.GetWaveNodeMemKind() == waveNodeMemSave) AddFlag(element, "MemSave");
  return element;
}

// WaveRefName and then the value or source go between the head and the tail.
TXMLComplexElement* OutputToXML(TXMLComplexElement* tree, const TSountoryOutput& output, THeightTexts& heights) {
  TXMLComplexElement* element = tree->NewComplex("Output");
  AddHead(output, element, heights);
  if (!output.GetWaveRefName().empty()) AddText(element, "WaveRefName", output.GetWaveRefName());
  AddValueOrSource(output, element);
  AddTail(output, element);
  return element;
}

// The Value has to follow the head directly, since ReadNodeEntry looks for it only there. Node
// inputs have no Sequence; their order in the file is the order of the node's list.
TXMLComplexElement* NodeInputToXML(TXMLComplexElement* tree, const TSountoryNodeInput& input,
                                   THeightTexts& heights) {
  TXMLComplexElement* element = tree->NewComplex("NodeInput");
  AddText(element, "Name", input.GetName());
  AddIOHead(input, element, heights.Of(input.GetHeight()));
  AddValueOrSource(input, element);
  return element;
}

TXMLComplexElement* NodeOutputToXML(TXMLComplexElement* tree, const TSountoryNodeOutput& output,
                                    THeightTexts& heights) {
  TXMLComplexElement* element = tree->NewComplex("NodeOutput");
  AddText(element, "Name", output.GetName());
  AddIOHead(output, element, heights.Of(output.GetHeight()));
  // Stands right after the head, the one place where ReadNodeEntry looks for it.
  if (output.GetWaveNodeMemKind() == waveNodeMemSave) AddFlag(element, "MemSave");
  return element;
}

// Writes the elements in the order ReadNode takes them: name, rectangle with its flags around it,
// table name, kind, and then the inputs before the outputs.
TXMLComplexElement* NodeToXML(TXMLComplexElement* tree, const TSountoryNode& node, THeightTexts& heights) {
  TXMLComplexElement* element = tree->NewComplex("Node");
  AddText(element, "Name", node.GetName());
  if (node.DefaultName != 0) AddFlag(element, "DefaultName");
  const TSntRect& r = node.GetRectangle();
  TXMLComplexElement* rectangle = element->NewComplex("Rectangle");
  AddNumber(rectangle, "Left", r.Left);
  AddNumber(rectangle, "Top", r.Top);
  // The file holds sizes, so the edges are subtracted, in the wide type: Left -2000000000 and
  // Right 2000000000 differ by 4000000000, too much for an int.
  AddNumber(rectangle, "Width", TSntWide{r.Right} - r.Left);
  AddNumber(rectangle, "Height", TSntWide{r.Bottom} - r.Top);
  element->Add(rectangle);
  if (node.RunAlways != 0) AddFlag(element, "RunAlways");
  if (!node.GetNameTable().empty()) AddText(element, "NameTable", node.GetNameTable());
  // A virtual call: each kind of node writes its own element, the one CreateNode later chooses the
  // class by.
  element->Add(node.CreateXMLElement(element));
  for (const TSountoryNodeInput* input = node.FirstInput(); input != nullptr; input = input->GetNext())
    element->Add(NodeInputToXML(element, *input, heights));
  for (const TSountoryNodeOutput* output = node.FirstOutput(); output != nullptr; output = output->GetNext())
    element->Add(NodeOutputToXML(element, *output, heights));
  return element;
}

// The element of a choice member; a member outside the names is a
// programming error: the assertion box, and the first name keeps the file readable.
const char* ChoiceName(int member, int count, const char* const* names, const char* condition) {
  // Catches negative members as well as those past the end. A NodesCombination of -1, for example,
  // raises the assertion and is written as NodesOverlap.
  if (member >= 0 && member < count) return names[member];
  TGuiAlg().AssertionFailed(condition, __FILE__, __LINE__);
  return names[0];
}

}  // namespace

TXMLComplexElement* CreateTargetValueXml(const TSountoryOutputTarget& target, TXMLComplexElement* tree) {
  return CreateSountoryValueElement(target.GetValue(), "Value", tree);
}

// Names the source of a target: a node output by node and output name, a factory input by its own
// name alone. The names must therefore be unique for the reader to find the same source again.
TXMLComplexElement* CreateValueSourceXml(const TSountoryOutputTarget& target, TXMLComplexElement* tree) {
  TXMLComplexElement* element = tree->NewComplex("ValueSource");
  const TSountoryInputSource* SountoryInputSource = target.GetSource();
  GUI_ASSERT(SountoryInputSource);
  // The assertion only reports, so a missing source still has to be handled here; the element then
  // stays empty.
  if (SountoryInputSource == nullptr) return element;
  const TSountoryAlgInputOutput& port = SountoryInputSource->GetPort();
  if (SountoryInputSource->GetSntSountorySourceKind() == sntSountoryObjectNodeOutput) {
    AddText(element, "NameNode", port.GetNode()->GetName());
    AddText(element, "NameNodeOutput", port.GetName());
  } else {
    GUI_ASSERT(SountoryInputSource->GetSntSountorySourceKind() == sntSountoryObjectInput);
    AddText(element, "NameInput", port.GetName());
  }
  return element;
}

TXMLComplexElement* TSountoryNodeBuiltin::CreateXMLElement(TXMLComplexElement* tree) const {
  TXMLComplexElement* element = tree->NewComplex("BuiltinNode");
  // The action goes out as its identifier, not its number, and the reader finds the number again
  // by that text.
  AddText(element, "NameBuiltinAction",
          ChoiceName(Action, BuiltinActionCount, BuiltinActionIdentifiers, "Action < BuiltinActionCount"));
  // The flag is written for operand kinds only; for other actions a set MandatoryIOs is left out.
  if (IsOperandKind(Action) && MandatoryIOs != 0) AddFlag(element, "MandatoryIOs");
  return element;
}

TXMLComplexElement* TSountoryNodeUseFactory::CreateXMLElement(TXMLComplexElement* tree) const {
  const sntNodeKind kind = GetSntNodeKind();
  TXMLComplexElement* element = tree->NewComplex(SntNodeKindElements[kind]);
  AddText(element, "NameFactory", NameFactory);
  // Compares positions in the enumeration, so the loop kinds must stay next to each other between
  // these two. The kind is also the index into SntNodeKindElements, which has to follow the same
  // order.
  if (kind >= sntNodeMixLoop && kind <= sntNodeTableSimpleLoop) {
    static const char* const createRuntime[] = {"CreateRuntimeForNode", "CreateRuntimeForIteration"};
    AddFlag(element, ChoiceName(CreateRuntimeKind, 2, createRuntime, "CreateRuntimeKind <= CreateRuntimeForIteration"));
  }
  return element;
}

// The root is allocated with new and passes to the caller, while the elements below it are made
// from the tree itself. The factory is not const, since an open window may first store its scroll
// positions.
TXMLComplexElement* FactoryToXML(TUnitSountory& factory, bool withName) {
  auto* root = new TXMLComplexElement("UnitFact");
  // The reader chooses its conversions by this text. With 10.0 it applies none of those for older
  // files, so what is written must have the present meaning.
  AddText(root, "Version", "10.0");
  if (withName) AddText(root, "Name", factory.GetName());

  TXMLComplexElement* xmlFactory = root->NewComplex("Factory");
  TXMLComplexElement* size = root->NewComplex("RectangleSize");
  const TSntRect& frame = factory.GetRectangle();
  // Only the size of the frame is written; its Left and Top are not kept.
  AddNumber(size, "Width", TSntWide{frame.Right} - frame.Left);
  AddNumber(size, "Height", TSntWide{frame.Bottom} - frame.Top);
  xmlFactory->Add(size);
  // Has to come before the two positions below are read, so that they are those of the open
  // window. Without a window, the positions the factory already holds are written.
  if (TFactoryTabHost* window = factory.FactoriesWindow) {
    window->StoreHorzScroll();
    window->StoreVertScroll();
  }
  AddNumber(xmlFactory, "HorScrollPos", factory.GetHorScrollPos());
  AddNumber(xmlFactory, "VertScrollPos", factory.GetVertScrollPos());
  TXMLComplexElement* kind = root->NewComplex("FactoryKind");
  AddFlag(kind, ChoiceName(factory.GetSntRoleKind(), SntRoleCount, SntRoleElements, "xmlFactoryKindInside"));
  xmlFactory->Add(kind);
  // A table name left on a factory of any other role is not written.
  if (factory.GetSntRoleKind() == sntRoleTableIterator && !factory.GetTableName().empty())
    AddText(xmlFactory, "Table", factory.GetTableName());
  // Indexed by the member's number, so the order of these names must match the enumeration.
  static const char* const combinations[] = {"NodesOverlap", "NodesFixed", "NodesShift"};
  TXMLComplexElement* combination = root->NewComplex("NodesCombination");
  AddFlag(combination, ChoiceName(factory.GetNodesCombination(), 3, combinations, "SntNodesComb != -1"));
  xmlFactory->Add(combination);
  if (factory.ShowNameIO != 0) AddFlag(xmlFactory, "ShowNameIO");
  if (factory.ShowTypeIO != 0) AddFlag(xmlFactory, "ShowTypeIO");
  if (factory.ShowNameNIO != 0) AddFlag(xmlFactory, "ShowNameNIO");
  if (factory.ShowTypeNIO != 0) AddFlag(xmlFactory, "ShowTypeNIO");
  if (!factory.GetDescription().empty()) AddText(xmlFactory, "Description", factory.GetDescription());
  THeightTexts heights;
  // The order of this list is what the file keeps: the reader moves each node it makes to the
  // back.
  for (const TSountoryNode* node = factory.FirstNode(); node != nullptr; node = node->GetNext())
    xmlFactory->Add(NodeToXML(root, *node, heights));
  for (const TSountoryInput* input = factory.FirstInput(); input != nullptr; input = input->GetNext())
    xmlFactory->Add(InputToXML(root, *input, heights));
  for (const TSountoryOutput* output = factory.FirstOutput(); output != nullptr; output = output->GetNext())
    xmlFactory->Add(OutputToXML(root, *output, heights));
  root->Add(xmlFactory);
  return root;
}

// Looks at the two places whose own values are written, node inputs and factory outputs, and stops
// at the first value that can't be. The message names that entry; when all pass, error is left as
// it was.
bool CheckFactoryWritable(const TUnitSountory& factory, std::string& error) {
  for (const TSountoryNode* node = factory.FirstNode(); node != nullptr; node = node->GetNext()) {
    for (const TSountoryNodeInput* input = node->FirstInput(); input != nullptr; input = input->GetNext()) {
      if (IsWritableSountoryValue(input->GetValue())) continue;
      error = "The Value of Input \"" + input->GetName() + "\" of Node \"" + node->GetName() + "\"" +
              UnwritableNumberText;
      return false;
    }
  }
  // Reached only when the values of all node inputs have passed, so a bad node input is reported
  // ahead of a bad output.
  for (const TSountoryOutput* output = factory.FirstOutput(); output != nullptr; output = output->GetNext()) {
    if (IsWritableSountoryValue(output->GetValue())) continue;
    error = "The Value of Output \"" + output->GetName() + "\"" + UnwritableNumberText;
    return false;
  }
  return true;
}
