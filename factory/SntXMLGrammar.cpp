/*
 * Builds the grammars of factory files, one tree of grammar objects per generation of the format,
 * for validating files and for the DTD export. TSharedElements makes the elements whose content
 * the generations agree on, then BuildGrammar adds those that differ, from the nodes up to the
 * root. Grammars() does this once, at the first call from either side, and the trees stay for the
 * rest of the program. The export clears the written flags on these same objects, so a root from
 * UnitFactGrammarOfVersion is not a private copy.
 */
#include "factory/SntXMLGrammar.h"

#include <initializer_list>

#include "document/DtdExport.h"
#include "document/DtdFiles.h"
#include "factory/TableXML.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Values/SountoryValueDTD.h"

namespace {

// The order counts: BuildGrammar compares generations with < and >=, and the values 0 to 3 index
// the roots as well as the file names in BuildFactoryGrammars. A new generation needs its place in
// all of these.
enum TGeneration { gen90, gen91, gen92, gen100 };

// An element without content, whose presence alone is the information.
TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
// A text element. Names and the type domain may read as an empty text: a
// text of control characters trims to nothing, and the type domain 28 has the
// empty name; a file holding them must still read.
TDTDContentText* Text(const char* name, bool emptyAllowed = false) { return new TDTDContentText(name, emptyAllowed); }
TDTDCompound* Compound(const char* name, TDTDItem* content) { return new TDTDCompound(name, content); }
TDTDItem* Opt(TDTDItem* item) { return new TDTDOptional(item); }
TDTDItem* Many(TDTDCompound* element) { return new TDTDRepeatMin0(element); }

// One of the items, as a left-nested chain of choices.
TDTDItem* OneOf(std::initializer_list<TDTDItem*> items) {
  // Three items a, b, c become Choice(Choice(a, b), c). A single item comes back as it is, and an
  // empty list gives null.
  TDTDItem* chain = nullptr;
  for (TDTDItem* item : items) chain = chain == nullptr ? item : new TDTDChoice(chain, item);
  return chain;
}

// The elements whose content every generation agrees on.
struct TSharedElements {
  // Members are initialised in the order of their declaration below, not in the order of this
  // list. The compounds take texts and flags as their content, so those must stay declared before
  // them, and createRuntime before the two loop nodes that use it.
  TSharedElements()
      : version(Text("Version")),
        name(Text("Name", true)),
        left(Text("Left")),
        top(Text("Top")),
        width(Text("Width")),
        height(Text("Height")),
        horScrollPos(Text("HorScrollPos")),
        vertScrollPos(Text("VertScrollPos")),
        table(Text("Table")),
        description(Text("Description")),
        nameTable(Text("NameTable")),
        nameBuiltinAction(Text("NameBuiltinAction")),
        nameFactory(Text("NameFactory", true)),
        valueDomType(Text("ValueDomType", true)),
        valueDomain(Text("ValueDomain")),
        sequence(Text("Sequence")),
        waveRefName(Text("WaveRefName")),
        nameNode(Text("NameNode", true)),
        nameNodeOutput(Text("NameNodeOutput", true)),
        nameInput(Text("NameInput", true)),
        modeDrag(Flag("ModeDrag")),
        modeConnect(Flag("ModeConnect")),
        modeToggleMem(Flag("ModeToggleMem")),
        modeDelObj(Flag("ModeDelObj")),
        modeDelWave(Flag("ModeDelWave")),
        showHints(Flag("ShowHints")),
        factoryFree(Flag("FactoryFree")),
        factoryLoopMix(Flag("FactoryLoopMix")),
        factoryCreateWW(Flag("FactoryCreateWW")),
        factoryChangeWW(Flag("FactoryChangeWW")),
        factoryNotePlayer(Flag("FactoryNotePlayer")),
        factoryMusicProcessor(Flag("FactoryMusicProcessor")),
        factoryLoopSimple(Flag("FactoryLoopSimple")),
        factoryFormulaWave(Flag("FactoryFormulaWave")),
        factoryConvertFile(Flag("FactoryConvertFile")),
        factoryLoadFileToWW(Flag("FactoryLoadFileToWW")),
        factoryFileIterator(Flag("FactoryFileIterator")),
        factoryTableIterator(Flag("FactoryTableIterator")),
        factoryActions(Flag("FactoryActions")),
        showNameIO(Flag("ShowNameIO")),
        showTypeIO(Flag("ShowTypeIO")),
        showNameNIO(Flag("ShowNameNIO")),
        showTypeNIO(Flag("ShowTypeNIO")),
        defaultName(Flag("DefaultName")),
        runAlways(Flag("RunAlways")),
        mandatoryIOs(Flag("MandatoryIOs")),
        createRuntimeForNode(Flag("CreateRuntimeForNode")),
        createRuntimeForIteration(Flag("CreateRuntimeForIteration")),
        optional(Flag("Optional")),
        fixed(Flag("Fixed")),
        memTemporary(Flag("MemTemporary")),
        memPermanent(Flag("MemPermanent")),
        memSave(Flag("MemSave")),
        canChangeWaveSubtype(Flag("CanChangeWaveSubtype")),
        isTableColumn(Flag("IsTableColumn")),
        isPublic(Flag("IsPublic")),
        rectangle(Compound("Rectangle", ConcatOfDTDItems(left, top, width, height))),
        rectangleSize(Compound("RectangleSize", new TDTDConcat(width, height))),
        nodesCombination(Compound("NodesCombination",
                                    OneOf({Flag("NodesOverlap"), Flag("NodesFixed"), Flag("NodesShift")}))),
        userNode(Compound("UserNode", nameFactory)),
        repeatNode(Compound("RepeatNode", nameFactory)),
        actionNode(Compound("ActionNode", nameFactory)),
        createRuntime(OneOf({createRuntimeForNode, createRuntimeForIteration})),
        simpleLoopNode(Compound("SimpleLoopNode", new TDTDConcat(nameFactory, createRuntime))),
        simpleTableLoopNode(Compound("SimpleTableLoopNode", new TDTDConcat(nameFactory, createRuntime))),
        valueSource(Compound("ValueSource", OneOf({new TDTDConcat(nameNode, nameNodeOutput), nameInput}))),
        valueOld(Compound("Value", ValueContentWithNameSound())),
        value(Compound("Value", ValueContentDoubleOrString())) {}

  // Plain pointers, and no destructor: the grammar objects must outlive this struct, which
  // Grammars() drops once the roots are built.
  TDTDContentText *version, *name, *left, *top, *width, *height, *horScrollPos, *vertScrollPos, *table, *description,
      *nameTable, *nameBuiltinAction, *nameFactory, *valueDomType, *valueDomain, *sequence, *waveRefName, *nameNode,
      *nameNodeOutput, *nameInput;
  TDTDCompound *modeDrag, *modeConnect, *modeToggleMem, *modeDelObj, *modeDelWave, *showHints, *factoryFree,
      *factoryLoopMix, *factoryCreateWW, *factoryChangeWW, *factoryNotePlayer, *factoryMusicProcessor,
      *factoryLoopSimple, *factoryFormulaWave, *factoryConvertFile, *factoryLoadFileToWW, *factoryFileIterator,
      *factoryTableIterator, *factoryActions, *showNameIO, *showTypeIO, *showNameNIO, *showTypeNIO, *defaultName,
      *runAlways, *mandatoryIOs, *createRuntimeForNode, *createRuntimeForIteration, *optional, *fixed, *memTemporary,
      *memPermanent, *memSave, *canChangeWaveSubtype, *isTableColumn, *isPublic, *rectangle, *rectangleSize,
      *nodesCombination, *userNode, *repeatNode, *actionNode;
  TDTDItem* createRuntime;
  // valueOld goes into the three 9.x grammars and value into the current one. Both carry the
  // element name "Value", so one grammar must not take both.
  TDTDCompound *simpleLoopNode, *simpleTableLoopNode, *valueSource, *valueOld, *value;
};

// The root of one generation. The elements that are not shared get objects of their own.
TDTDCompound* BuildGrammar(TGeneration g, const TSharedElements& e) {
  // A null item below stands for a part this generation does not have. Such nulls go only to
  // ConcatOfDTDItems; TDTDConcat, Opt and OneOf are given real items.
  const bool before92 = g < gen92;
  TDTDCompound* value = g == gen100 ? e.value : e.valueOld;
  // One optional choice serves both NodeInput and Output: a value of its own, a source, or
  // neither.
  TDTDItem* valueOrSource = Opt(OneOf({value, e.valueSource}));
  // 9.x: the fixed flag after the domains; 9.2 and later: the optional flag before it.
  TDTDItem* optional = g >= gen92 ? Opt(e.optional) : nullptr;
  TDTDItem* fixed = g < gen100 ? Opt(e.fixed) : nullptr;

  // Before 9.2 the node holds the action's name alone; from 9.2 on MandatoryIOs may follow. The
  // cast gives both branches of the conditional one type.
  TDTDCompound* builtinNode = Compound(
      "BuiltinNode", before92 ? static_cast<TDTDItem*>(e.nameBuiltinAction)
                              : new TDTDConcat(e.nameBuiltinAction, Opt(e.mandatoryIOs)));
  TDTDItem* nodeKind = nullptr;
  if (g == gen90) {
    // RepeatNode occurs in 9.0 only; the later generations have MixLoopNode and further kinds
    // instead.
    nodeKind = OneOf({builtinNode, e.userNode, e.repeatNode});
  } else {
    // Null for 9.1 and 9.2, where the two nodes below hold just the factory's name. In the current
    // grammar both share this one pair of name and runtime choice, which SimpleLoopNode has in 9.1
    // and 9.2 too.
    TDTDItem* factoryOnly = g == gen100 ? new TDTDConcat(e.nameFactory, e.createRuntime) : nullptr;
    TDTDCompound* mixLoopNode = Compound("MixLoopNode", factoryOnly ? factoryOnly : e.nameFactory);
    TDTDCompound* formulaWaveNode = Compound("FormulaWaveNode", factoryOnly ? factoryOnly : e.nameFactory);
    nodeKind = g == gen100 ? OneOf({builtinNode, e.userNode, mixLoopNode, e.actionNode, e.simpleLoopNode,
                                    formulaWaveNode, e.simpleTableLoopNode})
                           : OneOf({builtinNode, e.userNode, mixLoopNode, e.simpleLoopNode, formulaWaveNode});
  }

  TDTDCompound* nodeInput = Compound(
      "NodeInput",
      ConcatOfDTDItems(e.name, e.height, e.valueDomType, Opt(e.valueDomain), optional, fixed, valueOrSource));
  // 9.2 names one of two kinds of memory, the current format has the single MemSave, and 9.0 and
  // 9.1 have no such element.
  TDTDItem* nodeOutputMemory = g == gen92    ? Opt(OneOf({e.memTemporary, e.memPermanent}))
                               : g == gen100 ? Opt(e.memSave)
                                             : nullptr;
  TDTDCompound* nodeOutput = Compound(
      "NodeOutput",
      ConcatOfDTDItems(e.name, e.height, e.valueDomType, Opt(e.valueDomain), optional, fixed, nodeOutputMemory));
  TDTDCompound* node = Compound(
      "Node", ConcatOfDTDItems(e.name, Opt(e.defaultName), e.rectangle, g == gen100 ? Opt(e.runAlways) : nullptr,
                               g == gen100 ? Opt(e.nameTable) : nullptr, nodeKind, Many(nodeInput),
                               Many(nodeOutput)));

  // Inputs and outputs: the head, then what follows it by generation.
  auto head = [&](TDTDItem* afterHead) {
    // TFactoryXMLReader::ReadHead and ReadEntry walk the elements in this same order, so a change
    // here needs one there. Only 9.2 has both the optional and the fixed flag.
    return ConcatOfDTDItems(e.name, e.height, e.valueDomType, Opt(e.valueDomain), optional, fixed,
                            Opt(e.canChangeWaveSubtype), afterHead);
  };
  // Null for 9.0, whose entries have no Sequence; the reader numbers those by their order in the
  // file.
  TDTDItem* tail = g == gen90    ? nullptr
                   : g == gen100 ? ConcatOfDTDItems(e.sequence, Opt(e.description), Opt(e.isTableColumn),
                                                    Opt(e.isPublic))
                                 : new TDTDConcat(e.sequence, Opt(e.description));
  // In 9.0 the null tail is passed on, so an Input ends with its head; in 9.1 the tail stays as it
  // is.
  TDTDItem* inputTail = g == gen92    ? new TDTDConcat(tail, Opt(e.memTemporary))
                        : g == gen100 ? new TDTDConcat(tail, Opt(e.memSave))
                                      : tail;
  TDTDCompound* input = Compound("Input", head(inputTail));
  // The value or source stands between head and tail. In 9.0, without a tail, it is all that
  // follows the head.
  TDTDItem* outputTail = g == gen100 ? ConcatOfDTDItems(Opt(e.waveRefName), valueOrSource, tail)
                         : tail      ? new TDTDConcat(valueOrSource, tail)
                                     : valueOrSource;
  TDTDCompound* output = Compound("Output", head(outputTail));

  // Roles are added and none is dropped: four in 9.0, eight in 9.1 and 9.2, thirteen in the
  // current grammar. FactoryConvertFile and FactoryLoadFileToWW are admitted although the reader
  // sets no role for them, so files holding them still pass.
  TDTDItem* factoryKind = nullptr;
  if (g == gen90) {
    factoryKind = OneOf({e.factoryFree, e.factoryLoopMix, e.factoryCreateWW, e.factoryChangeWW});
  } else if (g < gen100) {
    factoryKind = OneOf({e.factoryFree, e.factoryLoopMix, e.factoryCreateWW, e.factoryChangeWW, e.factoryNotePlayer,
                         e.factoryMusicProcessor, e.factoryLoopSimple, e.factoryFormulaWave});
  } else {
    factoryKind = OneOf({e.factoryFree, e.factoryLoopMix, e.factoryCreateWW, e.factoryChangeWW, e.factoryNotePlayer,
                         e.factoryMusicProcessor, e.factoryLoopSimple, e.factoryFormulaWave, e.factoryConvertFile,
                         e.factoryLoadFileToWW, e.factoryFileIterator, e.factoryTableIterator, e.factoryActions});
  }
  // 9.0 stores the size alone, 9.1 and 9.2 the whole rectangle. The current grammar takes either,
  // followed by the scroll positions, which 9.0 has at the end of its View.
  TDTDItem* frame = g == gen90    ? static_cast<TDTDItem*>(e.rectangleSize)
                    : g == gen100 ? ConcatOfDTDItems(OneOf({e.rectangle, e.rectangleSize}), e.horScrollPos,
                                                     e.vertScrollPos)
                                  : e.rectangle;
  TDTDCompound* factory = Compound(
      "Factory", ConcatOfDTDItems(frame, Compound("FactoryKind", factoryKind), g == gen100 ? Opt(e.table) : nullptr,
                                  e.nodesCombination, Opt(e.showNameIO), Opt(e.showTypeIO), Opt(e.showNameNIO),
                                  Opt(e.showTypeNIO), g == gen90 ? nullptr : Opt(e.description), Many(node),
                                  Many(input), Many(output)));

  // The current root has no View; an optional Name stands at that place.
  if (g == gen100) return Compound("UnitFact", ConcatOfDTDItems(e.version, Opt(e.name), factory));
  // The 9.x grammars must describe the View in full although the reader passes over it, since
  // files are validated before they are read.
  TDTDItem* modes = g == gen92 ? OneOf({e.modeDrag, e.modeConnect, e.modeToggleMem, e.modeDelObj, e.modeDelWave})
                               : OneOf({e.modeDrag, e.modeConnect});
  TDTDCompound* view = Compound(
      "View", ConcatOfDTDItems(modes, Opt(e.showHints), g == gen90 ? e.horScrollPos : nullptr,
                               g == gen90 ? e.vertScrollPos : nullptr));
  return Compound("UnitFact", ConcatOfDTDItems(e.version, view, factory));
}

struct TFactoryGrammars {
  TDTDCompound* roots[4];
};

const TFactoryGrammars& Grammars() {
  // A local static is initialised once even when several threads ask at the same moment. The roots
  // are never deleted, so callers may keep the pointers.
  static const TFactoryGrammars grammars = [] {
    // One instance for all four calls is what makes the grammars share their elements.
    const TSharedElements e;
    TFactoryGrammars g{};
    for (TGeneration generation : {gen90, gen91, gen92, gen100}) g.roots[generation] = BuildGrammar(generation, e);
    return g;
  }();
  return grammars;
}

}  // namespace

void BuildFactoryGrammars() {
  static const char* const files[] = {"UnitFact90.dtd", "UnitFact91.dtd", "UnitFact92.dtd", "UnitFact100.dtd"};
  for (int i = 0; i < 4; ++i) {
    TDTDCompound* root = Grammars().roots[i];
    // Shared elements still bear the flags of the file written before, or of an earlier export.
    // Without the clearing they would count as written already and be missing from this file.
    root->ClearWritten();
    WriteDtdFile(files[i], root);
  }
}

// An unknown version gets the current grammar too, so it has to be checked with
// IsFactoryFileVersion beforehand; FactoryFileTextReads hands that check to ValidateXMLText for
// this.
TDTDCompound* UnitFactGrammarOfVersion(const std::string& version) {
  if (version == "9.0") return Grammars().roots[gen90];
  if (version == "9.1") return Grammars().roots[gen91];
  if (version == "9.2") return Grammars().roots[gen92];
  return Grammars().roots[gen100];
}

void RegisterFactoryDtdBuilders() {
  RegisterDtdBuilder(TDtdPlace::FactoryValues, BuildValueGrammarParts);
  RegisterDtdBuilder(TDtdPlace::Factory, BuildFactoryGrammars);
  RegisterDtdBuilder(TDtdPlace::Table, BuildTableGrammar);
}
