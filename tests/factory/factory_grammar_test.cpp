// The grammars of factory files: the order their DTD texts declare the
// elements in, and which texts may be empty.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "factory/SntXMLGrammar.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"
#include "tests/factory/factory_file_fixture.h"

namespace {

// The names a DTD text declares, in its order.
std::vector<std::string> Declared(TDTDCompound* root) {
  root->ClearWritten();
  std::istringstream text(root->GetDTDText());
  std::vector<std::string> names;
  std::string word;
  // The text is split at white space only, so a name counts when it stands apart from "<!ELEMENT".
  // The second read replaces word with that name; if the text ended there, the condition would
  // fail and nothing would be added.
  while (text >> word)
    if (word == "<!ELEMENT" && text >> word) names.push_back(word);
  // An element declared twice is listed twice, so a repeated declaration makes the comparison with
  // the expected order fail.
  return names;
}

std::vector<std::string> Words(const std::string& list) {
  std::istringstream text(list);
  std::vector<std::string> words;
  std::string word;
  while (std::getline(text, word, ',')) {
    // getline leaves the space after a comma at the head of the next piece: "Version, View" gives
    // "Version" and " View", and the second must lose its space to equal a declared name. A piece
    // of spaces only becomes an empty string.
    word.erase(0, word.find_first_not_of(' '));
    words.push_back(word);
  }
  return words;
}

// Tells whether the grammar of the given version can build a tree from the text once the file
// header is added. The error text goes to the caller for the failure message; the fatal flag is
// needed for the call but does not affect the answer.
bool Validates(const std::string& version, const std::string& text, std::string& error) {
  TXMLInput input(factory_files::WithHeader(text));
  std::string read;
  TXMLToken head(input, read);
  TXMLComplexElement root("Root");
  TXMLToken* cursor = &head;
  bool fatal = false;
  return UnitFactGrammarOfVersion(version)->BuildXMLTreeOfXMLTokens(&root, cursor, error, fatal);
}

}  // namespace

TEST(FactoryGrammar, EachVersionDeclaresItsElementsOnceInOrder) {
  const std::string v91 =
      "UnitFact, Version, View, ModeDrag, ModeConnect, ShowHints, Factory, Rectangle, Left, Top, Width, Height, "
      "FactoryKind, FactoryFree, FactoryLoopMix, FactoryCreateWW, FactoryChangeWW, FactoryNotePlayer, "
      "FactoryMusicProcessor, FactoryLoopSimple, FactoryFormulaWave, NodesCombination, NodesOverlap, NodesFixed, "
      "NodesShift, ShowNameIO, ShowTypeIO, ShowNameNIO, ShowTypeNIO, Description, Node, Name, DefaultName, "
      "BuiltinNode, NameBuiltinAction, UserNode, NameFactory, MixLoopNode, SimpleLoopNode, CreateRuntimeForNode, "
      "CreateRuntimeForIteration, FormulaWaveNode, NodeInput, ValueDomType, ValueDomain, Fixed, Value, Double, "
      "ValueType, UnitKind, NameSound, ValueSource, NameNode, NameNodeOutput, NameInput, NodeOutput, Input, "
      "CanChangeWaveSubtype, Sequence, Output";
  // 9.2: as 9.1 with the three modes after ModeConnect, MandatoryIOs after
  // NameBuiltinAction, Optional after ValueDomain and the two memory modes after NodeOutput.
  std::string v92 = v91;
  // The offset is the length of the name searched for, here 11, so the insertion starts right
  // behind it and brings its own leading comma. Each search takes the first match, which must be
  // the right one: "ValueDomType" stands before "ValueDomain" but does not match it.
  v92.replace(v92.find("ModeConnect") + 11, 0, ", ModeToggleMem, ModeDelObj, ModeDelWave");
  v92.replace(v92.find("NameBuiltinAction") + 17, 0, ", MandatoryIOs");
  v92.replace(v92.find("ValueDomain") + 11, 0, ", Optional");
  // The comma and space belong to the search text, hence 12 and not 10: "NameNodeOutput" comes
  // earlier and ends in "NodeOutput", so a search for the bare name would put the memory modes in
  // the wrong place.
  v92.replace(v92.find(", NodeOutput") + 12, 0, ", MemTemporary, MemPermanent");
  struct Case {
    const char* version;
    std::string order;
    // Guards the expected list itself: a lost comma would join two names, and the count shows that
    // apart from any difference in the grammar. For 9.2 it is the 60 names of 9.1 plus 3, 1, 1 and
    // 2, which makes 67.
    std::size_t count;
  };
  const Case cases[] = {
      {"9.0",
       "UnitFact, Version, View, ModeDrag, ModeConnect, ShowHints, HorScrollPos, VertScrollPos, Factory, "
       "RectangleSize, Width, Height, FactoryKind, FactoryFree, FactoryLoopMix, FactoryCreateWW, FactoryChangeWW, "
       "NodesCombination, NodesOverlap, NodesFixed, NodesShift, ShowNameIO, ShowTypeIO, ShowNameNIO, ShowTypeNIO, "
       "Node, Name, DefaultName, Rectangle, Left, Top, BuiltinNode, NameBuiltinAction, UserNode, NameFactory, "
       "RepeatNode, NodeInput, ValueDomType, ValueDomain, Fixed, Value, Double, ValueType, UnitKind, NameSound, "
       "ValueSource, NameNode, NameNodeOutput, NameInput, NodeOutput, Input, CanChangeWaveSubtype, Output",
       53},
      {"9.1", v91, 60},
      {"9.2", v92, 67},
      {"10.0",
       "UnitFact, Version, Name, Factory, Rectangle, Left, Top, Width, Height, RectangleSize, HorScrollPos, "
       "VertScrollPos, FactoryKind, FactoryFree, FactoryLoopMix, FactoryCreateWW, FactoryChangeWW, "
       "FactoryNotePlayer, FactoryMusicProcessor, FactoryLoopSimple, FactoryFormulaWave, FactoryConvertFile, "
       "FactoryLoadFileToWW, FactoryFileIterator, FactoryTableIterator, FactoryActions, Table, NodesCombination, "
       "NodesOverlap, NodesFixed, NodesShift, ShowNameIO, ShowTypeIO, ShowNameNIO, ShowTypeNIO, Description, Node, "
       "DefaultName, RunAlways, NameTable, BuiltinNode, NameBuiltinAction, MandatoryIOs, UserNode, NameFactory, "
       "MixLoopNode, CreateRuntimeForNode, CreateRuntimeForIteration, ActionNode, SimpleLoopNode, FormulaWaveNode, "
       "SimpleTableLoopNode, NodeInput, ValueDomType, ValueDomain, Optional, Value, Double, String, ValueType, "
       "UnitKind, ValueSource, NameNode, NameNodeOutput, NameInput, NodeOutput, MemSave, Input, "
       "CanChangeWaveSubtype, Sequence, IsTableColumn, IsPublic, Output, WaveRefName",
       74},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> order = Words(c.order);
    EXPECT_EQ(order.size(), c.count) << c.version;
    EXPECT_EQ(Declared(UnitFactGrammarOfVersion(c.version)), order) << c.version;
  }
  // 9.2Plus files are read with the current grammar.
  EXPECT_EQ(UnitFactGrammarOfVersion("9.2Plus"), UnitFactGrammarOfVersion("10.0"));
}

TEST(FactoryGrammar, OnlyTextsThatCanBeWrittenEmptyMayBeEmpty) {
  // Stops inside the open Factory element, so each case has to add the closing tags of Factory and
  // UnitFact itself.
  const std::string head =
      "<UnitFact><Version>10.0</Version><Factory><RectangleSize><Width>9</Width><Height>9</Height></RectangleSize>"
      "<HorScrollPos>0</HorScrollPos><VertScrollPos>0</VertScrollPos><FactoryKind><FactoryFree /></FactoryKind>"
      "<NodesCombination><NodesShift /></NodesCombination>";
  // Puts a Name between Version and Factory, where the 10.0 order has it. It works on a copy
  // because the other cases share head, and the result is returned by value although insert gives
  // a reference to the local text.
  auto Named = [&](const std::string& name) {
    std::string text = head;
    return text.insert(text.find("<Factory>"), "<Name>" + name + "</Name>");
  };
  // Completes the document with one Output. An empty value argument leaves the Value element out
  // altogether, which differs from a Value with empty parts.
  auto output = [&](const std::string& type, const std::string& value) {
    return head + "<Output><Name>Out</Name><Height>0.5</Height><ValueDomType>" + type + "</ValueDomType>" + value +
           "<Sequence>0</Sequence></Output></Factory></UnitFact>";
  };
  auto value = [](const std::string& first, const std::string& type, const std::string& unit) {
    return "<Value>" + first + "<ValueType>" + type + "</ValueType><UnitKind>" + unit + "</UnitKind></Value>";
  };
  struct Case {
    std::string text;
    bool valid;
  };
  // Near pairs show that the rule belongs to the element and not to its content: an empty
  // ValueDomType passes while an empty ValueType fails, and an empty String passes while an empty
  // Double fails. Description may be left out but not written empty.
  const Case cases[] = {
      // An empty text, the unit stone and the type domain of texts and numbers
      // (all three have empty names) are written as empty texts.
      {output("String", value("<String></String>", "String", "EHNone")), true},
      {output("Weight", value("<Double>1</Double>", "Weight", "")), true},
      {output("", ""), true},
      {output("Factor", value("<Double></Double>", "Factor", "EHNone")), false},
      {output("Factor", value("<Double>1</Double>", "", "EHNone")), false},
      {head + "<Description></Description></Factory></UnitFact>", false},
      {head + "</Factory></UnitFact>", true},
      // A name of control characters reads as the empty text and is written so.
      {Named("") + "</Factory></UnitFact>", true},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Validates("10.0", c.text, error), c.valid) << c.text << "\n" << error;
  }
}
