// The nodes of a factory file: each kind with its rectangle, its flags and
// its inputs and outputs.
#include "factory/SntXMLReader.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"

namespace sntxml {

namespace {

// A constructor has no address to store, so each node class gets this small function of one shared
// signature; that lets the table below pair an element name with the class it makes.
template <class T>
TSountoryNodeUseFactory* MakeNode(const std::string& name, const std::string& nameFactory, TUnitSountory* factory,
                                  const TSntRect& rectangle) {
  return new T(name, nameFactory, factory, rectangle);
}

// The elements of the nodes that use a factory; the loops, the iterators and
// the wave formula say how runtimes are created (9.0's RepeatNode is a mixing loop).
struct TUseFactoryKind {
  const char* element;
  // Where this is false, a CreateRuntimeForIteration child is not looked for and the node keeps
  // the kind its constructor chose.
  bool readsCreateRuntime;
  TSountoryNodeUseFactory* (*make)(const std::string&, const std::string&, TUnitSountory*, const TSntRect&);
};
const TUseFactoryKind useFactoryKinds[] = {
    {"UserNode", false, MakeNode<TSountoryNodeDirect>},
    {"RepeatNode", false, MakeNode<TSountoryNodeMixLoop>},
    {"ActionNode", false, MakeNode<TSountoryNodeAction>},
    {"MixLoopNode", true, MakeNode<TSountoryNodeMixLoop>},
    {"SimpleLoopNode", true, MakeNode<TSountoryNodeSimpleLoop>},
    {"SimpleTableLoopNode", true, MakeNode<TSountoryNodeTableSimpleLoop>},
    {"FormulaWaveNode", true, MakeNode<TSountoryNodeFormulaWave>},
};

}  // namespace

// Walks the children of a Node once, in the fixed order NodeToXML writes them. The cursor item
// moves on past each element, and previous stays on the last one found, so that a missing element
// can still be reported at a place in the file.
bool TFactoryXMLReader::ReadNode(TXMLItem* xmlNode) {
  TXMLItem* item = xmlNode->GetFirstChild();
  if (!Expect(item, xmlNode, "Name", "xmlName != NULL")) return false;
  const std::string name = TextOf(item);
  // Connections name their node: a second node of one name would take the
  // first one's connections.
  if (nodesByName.count(name) != 0) return Fail(item, "A Node with name \"" + name + "\" already exists.");
  TXMLItem* previous = item;
  item = item->next;
  const bool defaultName = Skip(item, "DefaultName");
  if (!Expect(item, previous, "Rectangle", "xmlRectangle != NULL")) return false;
  TSntRect rectangle;
  if (!ReadNodeRectangle(item, rectangle)) return false;
  previous = item;
  item = item->next;
  const bool runAlways = Skip(item, "RunAlways");
  std::string nameTable;
  if (Named(item, "NameTable")) {
    nameTable = TextOf(item);
    previous = item;
    item = item->next;
  }

  // One element naming the kind of node has to follow the optional ones. CreateNode reads it
  // without a null check, so a Node that ends here is refused first.
  if (item == nullptr) {
    TGuiAlg().AssertionFailed("xmlNodeItem != NULL", __FILE__, __LINE__);
    return Fail(previous, "Element \"Node\" holds no kind of node.");
  }
  // The node is made before its inputs and outputs are read, because their constructors take it as
  // an argument. If one of those fails, the node is already in the factory and stays there.
  TSountoryNode* node = CreateNode(item, name, rectangle);
  if (node == nullptr) return false;
  nodesByName.emplace(node->GetName(), node);
  // Nodes keep the order of the file, which is the order they were saved in.
  factory.MoveNodeToBack(node);
  node->DefaultName = defaultName ? 1 : 0;
  node->RunAlways = runAlways ? 1 : 0;
  node->SetNameTable(nameTable);

  // Inputs and outputs may come in any mix. The loop stops at the first other element, which is
  // then refused, or at the end of the Node.
  for (item = item->next; Named(item, "NodeInput") || Named(item, "NodeOutput"); item = item->next)
    if (!ReadNodeEntry(item, node)) return false;
  if (item != nullptr) return Unexpected(item, "xmlNodeInOutput == NULL");
  return true;
}

// Left, Top, Width and Height as Integer values; the sums must stay within 32 bits.
bool TFactoryXMLReader::ReadNodeRectangle(TXMLItem* xmlRectangle, TSntRect& rectangle) {
  static const char* const fields[] = {"Left", "Top", "Width", "Height"};
  TXMLItem* elements[4] = {};
  TSntWide numbers[4] = {};
  TXMLItem* previous = xmlRectangle;
  TXMLItem* item = xmlRectangle->GetFirstChild();
  for (int i = 0; i < 4; ++i) {
    if (!Named(item, fields[i])) {
      const std::string missing = std::string("xml") + fields[i] + " != NULL";
      if (!Expect(item, previous, fields[i], missing.c_str())) return false;
    }
    // Each number is parsed as an Integer value, so it follows the rules of that type. At comes
    // first because FromText is handed the error text but not the place.
    unitValue number(GHDInteger, 0.0, EHNone, VDAllValues);
    At(item);
    if (!number.FromText(TextOf(item), fields[i], error)) return false;
    elements[i] = item;
    numbers[i] = static_cast<TSntWide>(number.GetValue());
    previous = item;
    item = item->next;
  }
  // The sums are made in the wide type so that they can't overflow before the check. Left
  // 2147483000 with Width 1000 gives 2147484000, which SaturateToInt would change, so the file is
  // refused at Width.
  const TSntWide right = numbers[0] + numbers[2];
  const TSntWide bottom = numbers[1] + numbers[3];
  if (right != SaturateToInt(right)) return Fail(elements[2], "In Width: Input is out of range.");
  if (bottom != SaturateToInt(bottom)) return Fail(elements[3], "In Height: Input is out of range.");
  // The file holds a size but the rectangle holds edges: Left 10 and Width 80 become Left 10 and
  // Right 90.
  rectangle = {static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(right),
               static_cast<int>(bottom)};
  return true;
}

// Makes the node that the kind element describes. A null result means that the error and its place
// are already set, so the caller only has to return false.
TSountoryNode* TFactoryXMLReader::CreateNode(TXMLItem* xmlKind, const std::string& name, const TSntRect& rectangle) {
  const std::string& kind = xmlKind->GetElement();
  TXMLItem* item = xmlKind->GetFirstChild();
  if (kind == "BuiltinNode") {
    if (!Expect(item, xmlKind, "NameBuiltinAction", "xmlNameBuiltinAction != NULL")) return nullptr;
    const std::string identifier = TextOf(item);
    // Not const, because files before 9.2Plus need two actions exchanged for their logical
    // opposites: greater becomes lesser-or-equal, and greater-or-equal becomes lesser. The else
    // keeps an action from being converted twice.
    int action = IndexOfBuiltinIdentifier(identifier);
    if (action < 0) {
      Fail(item, "NameBuiltinAction \"" + identifier + "\" does not exists.");
      return nullptr;
    }
    // Older files stored the two comparisons the other way round.
    if (version9x && action == builtinGreater) action = builtinLesserEqual;
    else if (version9x && action == builtinGreaterEqual) action = builtinLesser;
    auto* node = new TSountoryNodeBuiltin(name, static_cast<std::uint8_t>(action), &factory, rectangle, false);
    GUI_ASSERT(!before92 || item->next == nullptr);
    // Files of 9.0 and 9.1 have no such flag, and their nodes all count as having it. From 9.2 on,
    // the flag must be present.
    node->MandatoryIOs = before92 || Named(item->next, "MandatoryIOs") ? 1 : 0;
    return node;
  }

  const TUseFactoryKind* useFactory = nullptr;
  for (const TUseFactoryKind& k : useFactoryKinds)
    if (kind == k.element) useFactory = &k;
  if (useFactory == nullptr) {
    Unexpected(xmlKind, "xmlNodeItem != NULL");
    return nullptr;
  }
  if (!Expect(item, xmlKind, "NameFactory", "xmlNameFactory != NULL")) return nullptr;
  TSountoryNodeUseFactory* node = useFactory->make(name, TextOf(item), &factory, rectangle);
  // Only the per-iteration flag changes anything; with CreateRuntimeForNode or no flag at all, the
  // constructor's choice stands.
  if (useFactory->readsCreateRuntime && Named(item->next, "CreateRuntimeForIteration"))
    node->CreateRuntimeKind = CreateRuntimeForIteration;
  return node;
}

// ReadHead takes the cursor by reference and leaves it on whatever follows the common fields,
// which is where Value or MemSave is looked for. A ValueSource is not handled here, since the node
// it names may come later in the file.
bool TFactoryXMLReader::ReadNodeEntry(TXMLItem* xmlEntry, TSountoryNode* node) {
  TXMLItem* item = nullptr;
  TEntryHead head;
  if (!ReadHead(item, xmlEntry, head)) return false;
  if (xmlEntry->GetElement() == "NodeInput") {
    auto* input =
        new TSountoryNodeInput(head.name, node, head.position, head.typeDomain, head.valueDomain, head.mandatory);
    if (Named(item, "Value")) return ReadOwnValue(item, *input);
    return true;
  }
  // MemSave counts only on an output of wave type; on another type the output is made without it.
  const std::uint8_t memory =
      head.typeDomain == GHDWave && Named(item, "MemSave") ? waveNodeMemSave : waveNodeMemNone;
  new TSountoryNodeOutput(head.name, node, head.position, head.typeDomain, head.valueDomain, head.mandatory, memory);
  return true;
}

}  // namespace sntxml
