// The reader of factory files inside: the state of one call of
// LoadFactoryXML and the small steps its two halves (the factory with its
// inputs, outputs and connections; the nodes) share.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "factory/SntXMLSteps.h"
#include "factory/sntGeometry.h"
#include "foundation/Files/xmlitem.h"

class TSountoryInputOutput;
class TSountoryNode;
class TSountoryOutputTarget;
class TUnitSountory;

namespace sntxml {

// The fields every input and output starts with.
struct TEntryHead {
  std::string name;
  double position = 0;
  int typeDomain = 0;
  int valueDomain = 0;
  bool mandatory = true;
};

// One call of LoadFactoryXML: the factory it fills, where its message goes,
// and what the file's version and role ask converted.
class TFactoryXMLReader : TXMLReaderSteps {
 public:
  // The name the file gives is taken as it stands.
  TFactoryXMLReader(TUnitSountory& factory, std::string& error, std::int32_t& line, std::int32_t& column)
      : TXMLReaderSteps(error, line, column), factory(factory) {}

  bool Read(TXMLItem* xmlUnitFact);

 private:
  bool ReadName(TXMLItem* xmlName);
  bool ReadFactory(TXMLItem* xmlFactory);
  bool ReadFrame(TXMLItem* xmlFrame);
  bool ReadRole(TXMLItem* xmlFactoryKind);
  bool ReadNodesCombination(TXMLItem* xmlNodesCombination);
  bool ReadNode(TXMLItem* xmlNode);
  bool ReadNodeRectangle(TXMLItem* xmlRectangle, TSntRect& rectangle);
  TSountoryNode* CreateNode(TXMLItem* xmlKind, const std::string& name, const TSntRect& rectangle);
  bool ReadNodeEntry(TXMLItem* xmlEntry, TSountoryNode* node);
  bool ReadEntry(TXMLItem* xmlEntry);
  bool ReadHead(TXMLItem*& item, TXMLItem* parent, TEntryHead& head);
  bool ReadOwnValue(TXMLItem* xmlValue, TSountoryOutputTarget& target);
  void AddWindowNameOutput();
  // The entries of one side in the file's order with the sequence the file
  // gives each (the one after the largest so far where it gives none).
  using TSequenceKeys = std::vector<std::pair<TSountoryInputOutput*, long long>>;
  static void AddSequenceKey(TSequenceKeys& keys, TSountoryInputOutput* entry, long long sequence);
  // Numbers the entries 0, 1, 2, ... in the order of their sequences (file
  // order among equal ones), whatever the file held: gaps, repeats, numbers
  // far beyond the count.
  static void Renumber(TSequenceKeys& keys);
  void Connect(TXMLItem* xmlTarget, TSountoryOutputTarget* target);
  void MakeConnections(TXMLItem* xmlFactory);

  TUnitSountory& factory;
  std::string version;
  bool version9x = false;       // 9.0, 9.1 or 9.2
  bool before92 = false;        // 9.0 or 9.1
  bool legacyOutputSuffix = false;
  bool addWindowNameOutput = false;
  // The node of each name: a second node of a name is refused, and the
  // connections find their nodes here.
  std::unordered_map<std::string, TSountoryNode*> nodesByName;
  TSequenceKeys inputSequences;
  TSequenceKeys outputSequences;
};

}  // namespace sntxml
