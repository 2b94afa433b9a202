// Reading factory files: the older versions with their conversions, the
// connections made from names, and files and trees that cannot be read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "factory/SntXMLLoad.h"
#include "factory/SntXMLSave.h"
#include "factory/sntSequence.h"
#include "foundation/Files/xmlalg.h"
#include "tests/factory/factory_file_fixture.h"
#include "tests/support/fake_factory_main_window.h"
#include "tests/support/recording_sink.h"

using namespace factory_files;

namespace {

// These tests bring factory text into a TUnitSountory along three roads: stored files opened by
// Open, text passed to LoadText, and element trees handed straight to LoadFactoryXML. The text is
// either the constant current with one piece exchanged by Replaced, or a document put together by
// FactoryText from NodeText, NodeInputText and EntryText. SourceName turns a connection into a
// short text, so that wiring can be compared as strings. Where a FakeFactoryMainWindow or a
// RecordingSink is used, it is declared before the factories and so outlives them. Files written
// by the tests go to Folder(), not to the test data.
std::string DataFile(const char* name) { return std::string(BRUMAPHON_TEST_DATA) + "/" + name; }

// Opens a file of the test data into a new factory named "Factory 7".
std::unique_ptr<TUnitSountory> Open(const char* name) {
  // The starting name shows whether a read supplies one: Version90 still finds "Factory 7"
  // afterwards, while the 9.2 plus file replaces it with "Windows".
  auto f = std::make_unique<TUnitSountory>("Factory 7", DataFile(name));
  std::string error;
  // EXPECT is used because ASSERT needs a function returning void. After a failed read the caller
  // still gets the factory, in whatever state the read left it.
  EXPECT_TRUE(f->LoadFromFile(error)) << name << ": " << error;
  return f;
}

// Saved as the current form, the factory reads again, and every save from
// the first on writes the same text.
void ExpectStableWhenSaved(TUnitSountory& f) {
  // Both factories start without a name, so whatever name they write must have come from the text
  // they read.
  TUnitSountory once("", ""), twice("", "");
  std::string error;
  const std::string first = FileText(f);
  // A failing ASSERT leaves only this helper; the calling test goes on after it.
  ASSERT_TRUE(LoadText(once, first, error)) << error;
  const std::string text = FileText(once);
  // The first save of a converted file is already the settled form. If the reader changed
  // something that the writer had just put out, the difference would show here and not one save
  // later.
  EXPECT_EQ(text, first);
  ASSERT_TRUE(LoadText(twice, text, error)) << error;
  EXPECT_EQ(FileText(twice), text);
}

// Gives "-" for an unconnected target, the port name alone for an input of the factory itself, and
// "Node.Port" for a port of a node. Examples from the tests are "Volume" and "Bigger.Answer".
std::string SourceName(const TSountoryOutputTarget& target) {
  const TSountoryInputSource* source = target.GetSource();
  if (source == nullptr) return "-";
  const TSountoryAlgInputOutput& port = source->GetPort();
  // An input of the factory belongs to no node, so GetNode() must be checked before the node's
  // name is asked for.
  return port.GetNode() != nullptr ? port.GetNode()->GetName() + "." + port.GetName() : port.GetName();
}

// The cast gives null for a null node as well as for a node of another kind, so one ASSERT_NE on
// the result covers both a name that was not found and a wrong kind.
TSountoryNodeBuiltin* Builtin(TSountoryNode* node) { return dynamic_cast<TSountoryNodeBuiltin*>(node); }
TSountoryNodeUseFactory* UseFactory(TSountoryNode* node) { return dynamic_cast<TSountoryNodeUseFactory*>(node); }

// A small file of the current form; cases replace one piece of it.
const std::string current = WithHeader(R"(<UnitFact>
  <Version>10.0</Version>
  <Name>Small</Name>
  <Factory>
    <RectangleSize>
      <Width>300</Width>
      <Height>200</Height>
    </RectangleSize>
    <HorScrollPos>0</HorScrollPos>
    <VertScrollPos>0</VertScrollPos>
    <FactoryKind>
      <FactoryFree />
    </FactoryKind>
    <NodesCombination>
      <NodesShift />
    </NodesCombination>
    <Node>
      <Name>N</Name>
      <Rectangle>
        <Left>10</Left>
        <Top>10</Top>
        <Width>50</Width>
        <Height>40</Height>
      </Rectangle>
      <BuiltinNode>
        <NameBuiltinAction>Plus</NameBuiltinAction>
      </BuiltinNode>
      <NodeInput>
        <Name>Operand 1</Name>
        <Height>0.5</Height>
        <ValueDomType>Factor</ValueDomType>
        <ValueDomain>AllValues</ValueDomain>
        <Value>
          <Double>1</Double>
          <ValueType>Factor</ValueType>
          <UnitKind>EHNone</UnitKind>
        </Value>
      </NodeInput>
    </Node>
    <Input>
      <Name>In</Name>
      <Height>0.5</Height>
      <ValueDomType>Factor</ValueDomType>
      <Sequence>0</Sequence>
    </Input>
  </Factory>
</UnitFact>
)");

// Exchanges the first occurrence only, so from must carry enough context to hit the right place.
// The Height of the node input and that of the factory input are both 0.5; they are told apart by
// the eight or six spaces before the following ValueDomType.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // A piece that does not occur fails the test here. Otherwise the unchanged text would be read
  // and the case would seem to test something it does not.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Checks the conversions of a 9.0 file entry by entry, then that the converted factory is stable
// when saved.
TEST(FactoryFileRead, Version90) {
  FakeFactoryMainWindow main;
  auto f = Open("v90.bqf");
  EXPECT_EQ(f->GetName(), "Factory 7");
  // Left 25 and top 15 come back for each version opened in these tests. The size decides the
  // other two numbers: 25 + 300 = 325 and 15 + 200 = 215.
  EXPECT_EQ(f->GetRectangle(), (TSntRect{25, 15, 325, 215}));
  // The scroll positions of the View are not taken.
  EXPECT_EQ(f->GetHorScrollPos(), 0);
  EXPECT_EQ(f->GetVertScrollPos(), 0);
  EXPECT_EQ(f->GetSntRoleKind(), sntRoleChangeWW);
  EXPECT_EQ(f->GetNodesCombination(), NodesOverlap);
  // Packs four flags into one decimal number, a digit for each, so that a failure shows them
  // together. The expected 100 is 0*1000 + 1*100 + 0*10 + 0: ShowTypeIO is set, the other three
  // are not.
  EXPECT_EQ(int{f->ShowNameIO} * 1000 + f->ShowTypeIO * 100 + f->ShowNameNIO * 10 + f->ShowTypeNIO, 100);
  EXPECT_EQ(Names(f->FirstNode()), "Bigger,Again");

  TSountoryNodeBuiltin* bigger = Builtin(f->FindNode("Bigger"));
  ASSERT_NE(bigger, nullptr);
  // The action does not follow from the node's name: the node called Bigger must read as
  // builtinLesserEqual. Do not adjust this line to match the name.
  EXPECT_EQ(bigger->GetAction(), builtinLesserEqual);
  EXPECT_EQ(bigger->MandatoryIOs, 1);
  EXPECT_EQ(bigger->DefaultName, 0);
  EXPECT_EQ(bigger->GetRectangle(), (TSntRect{10, 20, 70, 60}));
  const TSountoryNodeInput* where = bigger->FindInput("Where");
  EXPECT_EQ(where->GetValueDomType(), GHDWavePos);
  EXPECT_EQ(where->GetValueDomain(), VDAllValues);
  EXPECT_TRUE(where->GetMandatoryFlag());
  EXPECT_EQ(where->GetHeight(), 0.5);  // written with a comma
  // The type the input accepts and the kind of the value it holds are separate. Where accepts
  // GHDWavePos, yet its value stays a GHDFactor of 90.
  EXPECT_EQ(where->GetValue().GetValueKind(), GHDFactor);
  EXPECT_EQ(where->GetValue().GetValue(), 90);
  EXPECT_EQ(bigger->FindInput("Take")->GetValue().GetValueKind(), GHDWave);
  EXPECT_EQ(bigger->FindInput("Take")->GetValue().GetText(), "Wave 3");
  EXPECT_EQ(bigger->FindOutput("Answer")->GetValueDomType(), GHDNoUnit);

  TSountoryNodeUseFactory* again = UseFactory(f->FindNode("Again"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSntNodeKind(), sntNodeMixLoop);
  EXPECT_EQ(again->GetNameFactory(), "Looper");
  EXPECT_EQ(again->CreateRuntimeKind, CreateRuntimeForNode);

  // Without sequences every entry is placed after the ones before it.
  EXPECT_EQ(Names(f->FirstInput()), "Level,Wave");
  // These two lines look at inputs, which are numbered apart from outputs; that is why both Level
  // and Result below have number 0.
  EXPECT_EQ(f->FindInput("Level")->GetValueDomType(), GHDFactor);
  EXPECT_TRUE(f->FindInput("Level")->CanChangeWaveSubtype);
  EXPECT_EQ(f->FindInput("Level")->GetSequence(), 0);
  EXPECT_EQ(f->FindInput("Wave")->GetSequence(), 1);
  const TSountoryOutput* result = f->FindOutput("Result");
  EXPECT_EQ(result->GetSequence(), 0);
  EXPECT_EQ(result->GetWaveRefName(), "Result");
  EXPECT_EQ(SourceName(*result), "Bigger.Answer");
  ExpectStableWhenSaved(*f);
}

// The names must come out with a number behind them, "Sample 1" and "Volume 1", and connections
// must still lead to the right port after that renaming.
TEST(FactoryFileRead, Version91LoopAndMixOutputsGetTheirNumber) {
  FakeFactoryMainWindow main;
  auto f = Open("v91.bqf");
  EXPECT_EQ(f->GetSntRoleKind(), sntRoleLoopMix);
  EXPECT_EQ(f->GetRectangle(), (TSntRect{25, 15, 425, 265}));
  EXPECT_EQ(f->GetDescription(), "Mixes a sample");
  EXPECT_EQ(Names(f->FirstOutput()), "Sample 1,Volume 1");
  EXPECT_EQ(SourceName(*f->FindOutput("Sample 1")), "Inner.Result");
  EXPECT_EQ(f->FindOutput("Volume 1")->GetValue().GetValue(), 0.25);
  // The unit does not scale the number: with EHPerc the value is held as 0.25, a share of one, not
  // as 25.
  EXPECT_EQ(f->FindOutput("Volume 1")->GetValue().GetUnit(), EHPerc);
  EXPECT_EQ(f->FindInput("Volume")->GetSequence(), 0);  // 4 in the file: the first and only input
  EXPECT_EQ(f->FindInput("Volume")->GetDescription(), "How loud");
  // The source is an input of the factory, so SourceName gives no node part. The input Volume and
  // the output "Volume 1" stay distinct entries.
  EXPECT_EQ(SourceName(*f->FindNode("Add")->FindInput("Operand 1")), "Volume");
  EXPECT_EQ(Builtin(f->FindNode("Add"))->MandatoryIOs, 1);
  EXPECT_EQ(UseFactory(f->FindNode("Inner"))->CreateRuntimeKind, CreateRuntimeForNode);
  EXPECT_EQ(f->FindNode("Inner")->DefaultName, 1);
  ExpectStableWhenSaved(*f);
}

// The converted factory gains an output that carries the window name. Its properties are compared
// one by one, because they come from the conversion and must match what the current form expects.
TEST(FactoryFileRead, Version92CreateWaveWindowBecomesActionsWithAWindowName) {
  FakeFactoryMainWindow main;
  auto f = Open("v92.bqf");
  EXPECT_EQ(f->GetSntRoleKind(), sntRoleActions);
  EXPECT_EQ(f->GetNodesCombination(), NodesFixed);
  EXPECT_EQ(Names(f->FirstOutput()), "Result 1,Window Name 1");
  EXPECT_EQ(SourceName(*f->FindOutput("Result 1")), "Compare.Wave");
  const TSountoryOutput* window = f->FindOutput("Window Name 1");
  EXPECT_EQ(window->GetHeight(), 0.3);
  EXPECT_EQ(window->GetPosition().GetUnit(), EHPerc);
  EXPECT_EQ(window->GetPosition().GetDomain(), VDZeroInclOneIncl);
  EXPECT_EQ(window->GetValueDomType(), GHDString);
  EXPECT_EQ(window->GetValueDomain(), VDAllValues);
  EXPECT_EQ(window->GetDescription(), "Name for the new Wave Window.");
  EXPECT_EQ(window->GetWaveRefName(), "Result");
  // The three flags are joined by "or", so the line fails as soon as one of them is set.
  EXPECT_FALSE(window->GetMandatoryFlag() || window->IsPublic || window->IsTableColumn);
  // Sequence 3 among the outputs 0 .. : numbered on from them, without a gap.
  EXPECT_EQ(window->GetSequence(), 1);

  TSountoryNodeBuiltin* compare = Builtin(f->FindNode("Compare"));
  EXPECT_EQ(compare->GetAction(), builtinLesser);
  // MandatoryIOs is decided for each builtin node: Compare ends with 0 and Sum with 1 in the same
  // file. The operand's own mandatory flag below agrees with the 0.
  EXPECT_EQ(compare->MandatoryIOs, 0);
  EXPECT_FALSE(compare->FindInput("Operand 1")->GetMandatoryFlag());
  EXPECT_EQ(compare->FindOutput("Wave")->GetWaveNodeMemKind(), waveNodeMemNone);
  EXPECT_EQ(Builtin(f->FindNode("Sum"))->MandatoryIOs, 1);
  EXPECT_EQ(f->FindInput("Source")->GetWaveNodeMemKind(), waveNodeMemNone);
  EXPECT_FALSE(f->FindInput("Source")->GetMandatoryFlag());
  ExpectStableWhenSaved(*f);
}

// Unlike the 9.0 file, this one brings its own name and its scroll positions 5 and 6 into the
// factory, while the role and the window-name output are still the converted ones.
TEST(FactoryFileRead, Version92PlusReadsWithTheCurrentGrammar) {
  FakeFactoryMainWindow main;
  auto f = Open("v92plus.bqf");
  EXPECT_EQ(f->GetName(), "Windows");
  // The frame keeps its left and top.
  EXPECT_EQ(f->GetRectangle(), (TSntRect{25, 15, 525, 315}));
  EXPECT_EQ(f->GetHorScrollPos(), 5);
  EXPECT_EQ(f->GetVertScrollPos(), 6);
  EXPECT_EQ(f->GetSntRoleKind(), sntRoleActions);
  EXPECT_EQ(Names(f->FirstOutput()), "Result,Window Name 1");
  EXPECT_EQ(f->FindOutput("Result")->GetWaveRefName(), "Result");
  TSountoryNodeBuiltin* big = Builtin(f->FindNode("Big"));
  EXPECT_EQ(big->GetAction(), builtinGreater);
  EXPECT_EQ(big->MandatoryIOs, 0);
  EXPECT_EQ(big->FindOutput("Flag")->GetWaveNodeMemKind(), waveNodeMemNone);
  // The 9.0 and 9.1 files give CreateRuntimeForNode for their used factories; this is the case
  // where the other kind, CreateRuntimeForIteration, must come through the read.
  EXPECT_EQ(UseFactory(f->FindNode("Shape"))->CreateRuntimeKind, CreateRuntimeForIteration);
  ExpectStableWhenSaved(*f);
}

// The user's road on disk: a file opened, saved, the saved file opened and
// saved again; both saves hold the same bytes.
TEST(FactoryFileRead, SavedReadAndSavedAgainTheBytesStay) {
  FakeFactoryMainWindow main;
  RecordingSink sink;
  // Doubles this small are whole multiples of about 4.94E-324. The nearest multiple to 1e-320 is
  // the 2024th, written as 9.99988867182683E-321, so the text changes on the first save and must
  // not change again on the second.
  std::string edges = Replaced(current, "<Height>0.5</Height>\n        <ValueDomType>",
                               "<Height>1e-320</Height>\n        <ValueDomType>");
  // This is the negative number nearest to zero that a double can hold. Written with fifteen
  // digits it becomes -4.94065645841247E-324, which must read back as the same number and neither
  // as zero nor as an error.
  edges = Replaced(edges, "<Double>1</Double>", "<Double>-4.9406564584124654e-324</Double>");
  // Six spaces select the input of the factory this time. 8.98E-321 lies nearest to multiple 1818
  // and is therefore saved as 8.98211344139386E-321.
  edges = Replaced(edges, "<Height>0.5</Height>\n      <ValueDomType>",
                   "<Height>8.98E-321</Height>\n      <ValueDomType>");
  WriteBytes(Folder() + "edges.bqf", edges);
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> saved;  // pieces of the first save
  };
  // The expected pieces belong to the first save, so they prove that the conversion or rounding
  // really took place; equal bytes alone would not show that.
  const Case cases[] = {
      {"a 9.2 file whose window-name output is added", DataFile("v92.bqf"),
       {"<Name>Window^WName^W1</Name>\r\n      <Height>0.3</Height>", "<WaveRefName>Result</WaveRefName>"}},
      {"positions and a value among the smallest numbers", Folder() + "edges.bqf",
       {"<Height>9.99988867182683E-321</Height>", "<Height>8.98211344139386E-321</Height>",
        "<Double>-4.94065645841247E-324</Double>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string saved[2];
    std::string file = c.file;
    // Round one opens the case's own file and saves it as saved.bqf; round two opens saved.bqf and
    // saves over it. The bytes are taken inside the round, before the next save replaces the file.
    for (std::string& bytes : saved) {
      // A new factory for each round leaves the file as the only thing carried from one save to
      // the next.
      TUnitSountory f("", file);
      std::string error;
      ASSERT_TRUE(f.LoadFromFile(error)) << error;
      // Must stand after the load: from here on the name means the saved file, both for this save
      // and for the next round's read.
      file = Folder() + "saved.bqf";
      ASSERT_TRUE(f.SaveToFile(file));
      bytes = ReadBytes(file);
    }
    EXPECT_EQ(saved[1], saved[0]);
    for (const std::string& piece : c.saved) EXPECT_NE(saved[0].find(piece), std::string::npos) << piece;
  }
  EXPECT_TRUE(sink.messages().empty());
}

// A kind element of a role that is gone is accepted without an error, and the role the factory had
// before is left alone.
TEST(FactoryFileRead, RolesThatNoLongerExistLeaveTheRole) {
  FakeFactoryMainWindow main;
  for (const char* kind : {"<FactoryConvertFile />", "<FactoryLoadFileToWW />"}) {
    TUnitSountory f("F", "");
    // A new factory is written with FactoryFree, so a role other than that is set first. Otherwise
    // a reader that put the role back to the starting one would pass as well.
    f.SetSntRoleKind(sntRoleFileIterator);
    std::string error;
    ASSERT_TRUE(LoadText(f, Replaced(current, "<FactoryFree />", kind), error)) << error;
    EXPECT_EQ(f.GetSntRoleKind(), sntRoleFileIterator) << kind;
  }
}

// Calls the type reader directly, without a file, to tie each renaming to the version string.
// PlaceInWindow with ZeroInclOneExcl is GHDWavePos in 9.0 and refused in 9.1.
TEST(FactoryFileRead, TypeDomainsOfOlderFilesAreRenamedOnlyIn90) {
  struct Case {
    const char* version;
    const char* type;
    const char* domain;
    int expectedType;  // -1: refused
  };
  // In 9.0 PlaceInWindow depends on its domain: only the row with ZeroInclOneExcl is accepted, the
  // rows with no domain or Positive are refused. PlaceWave becomes GHDFactor in 9.0 even with
  // Positive. The last two rows show names of the current form, where an empty type text is a
  // valid type too.
  const Case cases[] = {
      {"9.0", "PlaceInWindow", "ZeroInclOneExcl", GHDWavePos},
      {"9.0", "PlaceInWindow", "", -1},
      {"9.0", "PlaceInWindow", "Positive", -1},
      {"9.0", "FactorOrInteger", "", GHDNoUnit},
      {"9.0", "PlaceWave", "Positive", GHDFactor},
      {"9.1", "PlaceInWindow", "ZeroInclOneExcl", -1},
      {"10.0", "FactorOrInteger", "", -1},
      {"10.0", "PlaceWave", "", -1},
      {"10.0", "Dir", "Absolute", GHDDirectory},
      {"10.0", "", "", GHDComputableOrText},
  };
  for (const Case& c : cases) {
    TXMLStringElement type("ValueDomType", c.type);
    TXMLStringElement domain("ValueDomain", c.domain);
    // The position stands in for the one a file reader would have given the element; a refused
    // type must report exactly these numbers.
    type.SetPosition(12, 6);
    // -2 differs from the -1 that marks a refused row, so a reader that returns true without
    // setting the type does not pass unnoticed.
    int typeDomain = -2, valueDomain = -2;
    std::int32_t line = 0, column = 0;
    std::string error;
    // An empty domain in the table means that there is no ValueDomain element at all, hence the
    // null pointer, and not an element with empty text.
    const bool read = ReadTypeAndValueDomain(c.version, &type, *c.domain ? &domain : nullptr, typeDomain,
                                             valueDomain, line, column, error);
    if (c.expectedType < 0) {
      EXPECT_FALSE(read) << c.version << " " << c.type;
      // At this level the message holds no position; line and column come back through their own
      // arguments. The messages of a whole file end with "At line ..., column ...".
      EXPECT_EQ(error, std::string("ValueDomType \"") + c.type + "\" does not exists.");
      EXPECT_EQ(line, 12);
      EXPECT_EQ(column, 6);
    } else {
      EXPECT_TRUE(read) << c.version << " " << c.type << ": " << error;
      EXPECT_EQ(typeDomain, c.expectedType) << c.version << " " << c.type;
    }
  }
}

// The pieces of a small current file built in a test.
std::string NodeInputText(const char* name, const char* source) {
  // The input has no value, just a source that names an input of the factory. Whether that input
  // exists is up to the caller's text.
  return std::string("<NodeInput><Name>") + name +
         "</Name><Height>0.5</Height><ValueDomType>Factor</ValueDomType>"
         "<ValueSource><NameInput>" +
         source + "</NameInput></ValueSource></NodeInput>";
}
std::string NodeText(const std::string& name, const std::string& inputs) {
  // Gives a Plus node in a 9 by 9 rectangle at 0, 0. Name and inputs are put in without escaping,
  // so callers must pass text that is valid in XML.
  return "<Node><Name>" + name +
         "</Name><Rectangle><Left>0</Left><Top>0</Top><Width>9</Width><Height>9</Height>"
         "</Rectangle><BuiltinNode><NameBuiltinAction>Plus</NameBuiltinAction></BuiltinNode>" +
         inputs + "</Node>";
}
// kind is the element name, "Input" or "Output". The sequence is passed as text, which lets a
// caller write numbers such as "-1" or "2147483647" exactly as a file would hold them.
std::string EntryText(const char* kind, const std::string& name, const std::string& sequence) {
  return std::string("<") + kind + "><Name>" + name + "</Name><Height>0.5</Height><ValueDomType>Factor</ValueDomType>" +
         "<Sequence>" + sequence + "</Sequence></" + kind + ">";
}
std::string FactoryText(const std::string& content) {
  return WithHeader(
      "<UnitFact><Version>10.0</Version><Factory><RectangleSize><Width>9</Width><Height>9</Height></RectangleSize>"
      "<HorScrollPos>0</HorScrollPos><VertScrollPos>0</VertScrollPos><FactoryKind><FactoryFree /></FactoryKind>"
      "<NodesCombination><NodesShift /></NodesCombination>" +
      content + "</Factory></UnitFact>");
}

TEST(FactoryFileRead, ConnectionsFindTheFirstOutputOfANameAndSkipWhatTheyCannotFind) {
  FakeFactoryMainWindow main;
  RecordingSink sink;
  // The nodes stand before the inputs they name, so a source can be connected only once the
  // entries after it have been created. The text also holds a source at a node that does not exist
  // and two outputs of one name.
  const std::string text = FactoryText(
      NodeText("N", NodeInputText("a", "x")) + NodeText("M", NodeInputText("a", "y") + NodeInputText("b", "x")) +
      EntryText("Input", "x", "0") + EntryText("Input", "y", "1") +
      "<Output><Name>Lost</Name><Height>0.5</Height><ValueDomType>Factor</ValueDomType>"
      "<ValueSource><NameNode>Ghost</NameNode><NameNodeOutput>Out</NameNodeOutput></ValueSource>"
      "<Sequence>0</Sequence></Output>"
      "<Output><Name>Twice</Name><Height>0.5</Height><ValueDomType>Factor</ValueDomType>"
      "<ValueSource><NameInput>x</NameInput></ValueSource><Sequence>1</Sequence></Output>"
      "<Output><Name>Twice</Name><Height>0.5</Height><ValueDomType>Factor</ValueDomType>"
      "<ValueSource><NameInput>y</NameInput></ValueSource><Sequence>1</Sequence></Output>");
  // Held by pointer so that the factory can be destroyed before the sink is looked at; tearing
  // down the connections must not bring up a box either.
  auto factory = std::make_unique<TUnitSountory>("F", "");
  TUnitSountory& f = *factory;
  std::string error;
  ASSERT_TRUE(LoadText(f, text, error)) << error;
  EXPECT_EQ(SourceName(*f.FindNode("N")->FindInput("a")), "x");
  EXPECT_EQ(SourceName(*f.FindNode("M")->FindInput("a")), "y");
  EXPECT_EQ(SourceName(*f.FindNode("M")->FindInput("b")), "x");
  const TSountoryOutput* lost = f.FindOutput("Lost");
  // No node is called Ghost, so Lost stays in the factory without a source and without a value,
  // and the read still succeeds.
  EXPECT_EQ(SourceName(*lost), "-");
  EXPECT_TRUE(lost->GetValue().IsEmpty());
  // Both sources are given to the first output called Twice, as it is the one found by name. It
  // gets x and then y, so y remains, and the second Twice is left with none.
  EXPECT_EQ(SourceName(*f.FirstOutput()->GetNext()), "y");
  EXPECT_EQ(SourceName(*f.FirstOutput()->GetNext()->GetNext()), "-");
  // Two outputs of one sequence number are numbered in file order, without a box.
  EXPECT_EQ(f.FirstOutput()->GetNext()->GetSequence(), 1);
  EXPECT_EQ(f.FirstOutput()->GetNext()->GetNext()->GetSequence(), 2);
  factory.reset();
  EXPECT_TRUE(sink.messages().empty());
}

TEST(FactoryFileRead, TwoNodesOfOneNameAreRefusedWhereTheSecondStands) {
  FakeFactoryMainWindow main;
  const std::string text = FactoryText(NodeText("N", NodeInputText("a", "x")) + NodeText("N", NodeInputText("a", "x")) +
                                       EntryText("Input", "x", "0"));
  TUnitSountory f("F", "");
  std::string error;
  const std::string before = FactoryText(NodeText("N", NodeInputText("a", "x")) +
                                         NodeText("N", NodeInputText("a", "x")) + EntryText("Input", "x", "0"));
  EXPECT_FALSE(LoadText(f, text, error));
  // The column can be counted: 262 characters stand before the content and the first node takes
  // 323, so the second begins at 586. After its <Node><Name>, twelve characters, the name N stands
  // at 598. Any change to the helper texts moves this number.
  EXPECT_EQ(error, "A Node with name \"N\" already exists. At line 4, column 598.");
  EXPECT_EQ(ReadBytes(f.FileName), before);  // the file is never changed
}

TEST(FactoryFileRead, SequenceNumbersAreNumberedFromZeroInTheirOrder) {
  FakeFactoryMainWindow main;
  RecordingSink sink;
  // Gaps, repeats, a number far beyond the count and a negative one (which,
  // as in files of 9.0, comes after the largest so far).
  const std::string text =
      FactoryText(EntryText("Input", "a", "2147483647") + EntryText("Input", "b", "7") + EntryText("Input", "c", "7") +
                  EntryText("Input", "d", "-1") + EntryText("Input", "e", "0") + EntryText("Output", "p", "5") +
                  EntryText("Output", "q", "5"));
  auto factory = std::make_unique<TUnitSountory>("F", "");
  TUnitSountory& f = *factory;
  std::string error;
  ASSERT_TRUE(LoadText(f, text, error)) << error;
  std::string inputs;
  // Walks the inputs by sequence, not in file order, and writes name and number together, so order
  // and numbering are compared in one string.
  for (const TSountoryInputOutput* entry : PortsInSequence(f, true))
    inputs += entry->GetName() + std::to_string(entry->GetSequence()) + " ";
  // In file order the numbers are a 2147483647, b 7, c 7, d -1, e 0. Sorted, e comes first, b and
  // c keep their file order, a follows, and d goes behind a although no larger number fits into 32
  // bits.
  EXPECT_EQ(inputs, "e0 b1 c2 a3 d4 ");
  // Outputs are counted apart from inputs, so the two fives become 0 and 1.
  EXPECT_EQ(f.FindOutput("p")->GetSequence(), 0);
  EXPECT_EQ(f.FindOutput("q")->GetSequence(), 1);
  // A new input comes next; deleting inputs closes the gap without a box.
  auto* added = new TSountoryInput("f", &f, 0.5, false, true, GHDFactor, VDAllValues, "", waveNodeMemNone, true, -1);
  // The five inputs hold 0 to 4, so the new one gets 5. Being given the factory is enough to join
  // it; nothing else adds the input here.
  EXPECT_EQ(added->GetSequence(), 5);
  f.DeleteInputByName("b");
  // Deleting b, number 1, moves each later input down by one: c from 2 to 1 and the new input from
  // 5 to 4.
  EXPECT_EQ(f.FindInput("c")->GetSequence(), 1);
  EXPECT_EQ(added->GetSequence(), 4);
  factory.reset();
  EXPECT_TRUE(sink.messages().empty());
}

TEST(FactoryFileRead, BadFilesFailWithAPlacedMessage) {
  // from includes the old value or the neighbouring tag, as in "<Width>50<" for the node and
  // "<Width>300<" for the factory, because the first match is the one exchanged.
  struct Case {
    const char* from;
    const char* to;
    const char* error;
  };
  // The large sizes are refused for the edge they lead to. 2147483640 fits into 32 bits, but with
  // the node's left of 10 the right edge would be 2147483650, beyond 2147483647. The factory's
  // width meets the same limit with its left of 25.
  const Case cases[] = {
      {"<Version>10.0<", "<Version>8.0<", "Factory files of version \"8.0\" cannot be read. At line 5, column 12."},
      {">Plus<", ">Frobnicate<", "NameBuiltinAction \"Frobnicate\" does not exists. At line 29, column 28."},
      {"<ValueDomType>Factor</ValueDomType>\n        <ValueDomain>",
       "<ValueDomType>Colour</ValueDomType>\n        <ValueDomain>",
       "ValueDomType \"Colour\" does not exists. At line 34, column 23."},
      {">AllValues<", ">Sideways<", "ValueDomain \"Sideways\" does not exists. At line 35, column 22."},
      {"<ValueType>Factor<", "<ValueType>Colour<", "ValueType \"Colour\" does not exists. At line 38, column 22."},
      {">EHNone<", ">EHFoo<", "UnitKind \"EHFoo\" does not exists. At line 39, column 21."},
      {"<Double>1<", "<Double>one<", "In Double: Input has no digits. At line 37, column 19."},
      {"<Double>1</Double>", "<String>2.5</String>",
       "In Value: a value of type Factor needs a Double element. At line 37, column 19."},
      {"<Height>0.5</Height>\n        <ValueDomType>", "<Height>1.5</Height>\n        <ValueDomType>",
       "In Height: Value must be no more than 1. At line 33, column 17."},
      {"<Left>10<", "<Left>x<", "In Left: Invalid value: \"x\". At line 23, column 15."},
      {"<Width>50<", "<Width>2147483640<", "In Width: Input is out of range. At line 25, column 16."},
      {"<Height>40<", "<Height>2147483647<", "In Height: Input is out of range. At line 26, column 17."},
      {"<Width>300<", "<Width>2147483647<", "In Width: Input is out of range. At line 9, column 14."},
      {"<Height>200<", "<Height>2.5<", "In Height: Invalid value: \"2.5\". At line 10, column 15."},
      {"<HorScrollPos>0<", "<HorScrollPos>left<", "In HorScrollPos: Invalid value: \"left\". At line 12, column 19."},
      {"<Sequence>0<", "<Sequence>first<", "In Sequence: Invalid value: \"first\". At line 47, column 17."},
  };
  for (const Case& c : cases) {
    TUnitSountory f("F", "");
    std::string error;
    EXPECT_FALSE(LoadText(f, Replaced(current, c.from, c.to), error)) << c.to;
    EXPECT_EQ(error, c.error) << c.to;
  }
}

// These files fail before or at the very start of the factory, so the message is the reader's own,
// or the one about the version.
TEST(FactoryFileRead, FilesThatAreNoFactoryFilesFailWithTheReadersMessage) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  // An empty text stands for a file that is not written at all. In the row without a factory,
  // column 44 is the last character of the closing tag: 10 for <UnitFact>, 23 for the version
  // element and 11 for </UnitFact>.
  const Case cases[] = {
      {"no file", "", "cannot open file."},
      {"a broken tag", WithHeader("<UnitFact><Version>10.0</Version><Fac tory>"),
       "unexpected 't' found in line 4, column 39."},
      {"no factory", WithHeader("<UnitFact><Version>10.0</Version></UnitFact>"),
       "unexpected end of element \"UnitFact\", expect begin of element \"Factory\", at line 4, column 44."},
      // Control characters alone read as the empty text: no version the reader knows.
      {"a version of control characters", Replaced(current, "<Version>10.0<", "<Version>\x01<"),
       "Factory files of version \"\" cannot be read. At line 5, column 12."},
  };
  for (const Case& c : cases) {
    TUnitSountory f("F", Folder() + "missing.bqf");
    std::string error;
    // The comma keeps both steps under the one condition: the name must be changed first, since
    // the text is then written to that name.
    if (!c.text.empty()) f.FileName = Folder() + "bad.bqf", WriteBytes(f.FileName, c.text);
    EXPECT_FALSE(f.LoadFromFile(error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// The trees are made by the writer and then damaged, since a file with such content would already
// be stopped by the grammar. This checks that the loader reports an unexpected tree by itself.
TEST(FactoryFileRead, TreesWithoutWhatTheGrammarGuaranteesFailWithAMessage) {
  RecordingSink sink;
  TUnitSountory source("S", "");
  // The source needs one node, because two of the cases look up its Node element in order to
  // damage it.
  Node(source, "N");
  struct Case {
    const char* what;
    void (*damage)(TXMLComplexElement* root);
    const char* error;
  };
  // DeleteChildrenAfter keeps the child it is given. With the first child given, the element ends
  // right behind it, and the message names the next one the loader asks for: Rectangle in a node,
  // HorScrollPos in the factory, Factory in the root.
  const Case cases[] = {
      {"a node without its rectangle",
       [](TXMLComplexElement* root) {
         auto* node = static_cast<TXMLComplexElement*>(root->GetChild("Factory")->GetChild("Node"));
         node->DeleteChildrenAfter(node->GetFirstChild());
       },
       "Element \"Rectangle\" is missing."},
      {"a factory that ends after its frame",
       [](TXMLComplexElement* root) {
         auto* factory = static_cast<TXMLComplexElement*>(root->GetChild("Factory"));
         factory->DeleteChildrenAfter(factory->GetFirstChild());
       },
       "Element \"HorScrollPos\" is missing."},
      {"a root without a factory",
       [](TXMLComplexElement* root) { root->DeleteChildrenAfter(root->GetFirstChild()); },
       "Element \"Factory\" is missing."},
      {"something after the factory",
       [](TXMLComplexElement* root) { root->Add(new TXMLComplexElement("Extra")); },
       "Element \"Extra\" is not expected here."},
      {"a node kind that does not exist",
       [](TXMLComplexElement* root) {
         // Name and rectangle are kept, so the loader gets as far as choosing the node's kind and
         // meets an element there that it does not know.
         auto* node = static_cast<TXMLComplexElement*>(root->GetChild("Factory")->GetChild("Node"));
         TXMLItem* rectangle = node->GetChild("Rectangle");
         node->DeleteChildrenAfter(rectangle);
         node->Add(new TXMLComplexElement("PuzzleNode"));
       },
       "Element \"PuzzleNode\" is not expected here."},
  };
  for (const Case& c : cases) {
    // Each case damages the tree for good, so a new one is written for every case.
    std::unique_ptr<TXMLComplexElement> root(FactoryToXML(source));
    c.damage(root.get());
    TUnitSountory f("F", "");
    std::string error;
    std::int32_t line = -1, column = -1;
    // Cleared before each load, so that the count of one below belongs to this case alone.
    sink.clear();
    EXPECT_FALSE(LoadFactoryXML(f, root.get(), error, line, column)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // A damaged tree is reported twice over: by the error text handed back and by exactly one
    // message shown.
    EXPECT_EQ(sink.messages().size(), 1u) << c.what;
  }
}
