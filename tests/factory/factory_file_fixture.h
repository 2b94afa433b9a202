// Factory files in tests: a private folder for the files a test writes and
// reads, reading a text as a factory file, and the factory the golden file
// holds (every element and every condition of the current form).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "factory/SntXMLSave.h"
#include "factory/unitSnt.h"
#include "foundation/Files/xmlwriter.h"
#include "tests/factory/factory_fixture.h"

namespace factory_files {

// A folder of its own for every test program run, removed at its end.
inline std::string Folder() {
  struct TFolder {
    TFolder() : path(std::filesystem::temp_directory_path() / ("brumaphon_factory_files_" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(path);
    }
    ~TFolder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
  };
  static const TFolder folder;
  return folder.path.string() + "/";
}

inline std::string ReadBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::string& fileName, const std::string& bytes) {
  std::ofstream(fileName, std::ios::binary) << bytes;
}

// The text of a factory file with its two header lines.
inline std::string WithHeader(const std::string& tree) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
         "<!DOCTYPE UnitFact_v9_2Plus SYSTEM \"UnitFact_v9_2Plus.dtd\">\r\n\r\n" +
         tree;
}

// Reads the text as the file of a factory made for it.
inline bool LoadText(TUnitSountory& factory, const std::string& text, std::string& error) {
  factory.FileName = Folder() + "loaded.bqf";
  WriteBytes(factory.FileName, text);
  return factory.LoadFromFile(error);
}

// The text the factory's file has, as written now.
inline std::string FileText(TUnitSountory& factory) {
  TXMLComplexElement* root = FactoryToXML(factory);
  const std::string text = XMLFileText(root, xmlSuffixUnitFact);
  delete root;
  return text;
}

// Every element and condition of the current form: a Table Iterator with
// its table, fixed nodes, all display flags, a description of Latin-1
// characters, nodes of the seven kinds, own values of every storage, sources
// of both kinds, flags on and off.
inline void BuildGoldenFactory(TUnitSountory& f) {
  f.SetNameUnmodified("Golden Fact");
  f.SetSntRoleKind(sntRoleTableIterator);
  f.SetTableName("Scores");
  f.SetNodesCombination(NodesFixed);
  f.SetWidth(500);
  f.SetHeight(400);
  f.SetHorScrollPos(30);
  f.SetVertScrollPos(12);
  f.ShowTypeIO = 1;
  f.ShowTypeNIO = 1;
  f.SetDescription("Sound of the s\xe9" "ance & <more>");

  auto* sum = Node(f, "Sum", {40, 30, 140, 90}, builtinPlus);
  f.MoveNodeToBack(sum);
  sum->RunAlways = 1;
  sum->SetNameTable("Scores");
  NIn(sum, "Operand 1", GHDFactor, VDAllValues, true, 0.25);
  NIn(sum, "Operand 2", GHDFactor, VDPositive, false, 0.75)->SetValue(TSountoryValue(2.5, GHDFactor));
  NOut(sum, "Result", GHDFactor, VDAllValues, false, 0.5);

  auto* say = Node(f, "Say", {200, 30, 320, 110}, builtinVolume);
  f.MoveNodeToBack(say);
  say->DefaultName = 0;
  NIn(say, "Text", GHDString, VDAllValues, true, 0.2)->SetValue(TSountoryValue("Hello", GHDString));
  NIn(say, "Path", GHDDirectory, VDAbsolute, true, 0.4)->SetValue(TSountoryValue("/tmp/takes", GHDDirectory));
  NIn(say, "Sound", GHDWave, VDAllValues, true, 0.6)->SetValue(TSountoryValue("Wave 1", GHDWave));
  NIn(say, "Louder", GHDBoolean, VDAllValues, false, 0.8);
  new TSountoryNodeOutput("Wave", say, 0.5, GHDWave, VDStereo, true, waveNodeMemSave);
  NOut(say, "Done", GHDBoolean, VDAllValues, true, 0.8);

  auto useFactory = [&](TSountoryNodeUseFactory* node, std::uint8_t createRuntime) {
    node->CreateRuntimeKind = createRuntime;
    node->DefaultName = 0;
    f.MoveNodeToBack(node);
    return node;
  };
  auto* mix = useFactory(new TSountoryNodeMixLoop("Mix", "Sampler", &f, {40, 150, 140, 200}), CreateRuntimeForNode);
  NIn(mix, "Count", GHDInteger, VDPositive, true, 0.5);
  useFactory(new TSountoryNodeSimpleLoop("Count It", "Counter", &f, {160, 150, 260, 200}), CreateRuntimeForIteration);
  useFactory(new TSountoryNodeTableSimpleLoop("Rows", "Row Fact", &f, {280, 150, 380, 200}), CreateRuntimeForNode);
  useFactory(new TSountoryNodeFormulaWave("Formula", "Shape", &f, {40, 220, 140, 270}), CreateRuntimeForIteration);
  useFactory(new TSountoryNodeAction("Act", "Actor", &f, {160, 220, 260, 270}), CreateRuntimeForIteration);
  useFactory(new TSountoryNodeDirect("Direct", "Helper", &f, {280, 220, 380, 270}), CreateRuntimeForNode);

  auto* waveIn = new TSountoryInput("Wave In", &f, 0.25, false, true, GHDWave, VDMono, "The wave to work on.",
                                    waveNodeMemSave, true, 0);
  waveIn->CanChangeWaveSubtype = true;
  new TSountoryInput("Folder", &f, 1.0 / 3, true, false, GHDDirectory, VDAbsolute, "", waveNodeMemNone, false, 1);
  auto* loud = new TSountoryInput("Loud", &f, 0.75, false, false, GHDBoolean, VDAllValues, "", waveNodeMemNone, true, 2);
  auto* gain = new TSountoryInput("Gain", &f, 0.9, false, false, GHDFactor, VDPositive, "", waveNodeMemNone, true, 3);
  new TSountoryInput("Anything", &f, 1.0, false, false, GHDComputableOrText, VDAllValues, "", waveNodeMemNone, false,
                     4);

  auto* outWave = new TSountoryOutput("Out Wave", &f, 0.2, true, true, GHDWave, VDStereo, "Result wave", true, 0);
  outWave->CanChangeWaveSubtype = true;
  outWave->SetWaveRefName("Mixed");
  outWave->Connect(say->FindOutput("Wave"));
  // An output read without a wave reference gets "Result", which every later save writes.
  auto* outNumber = new TSountoryOutput("Out Number", &f, 0.4, false, false, GHDFactor, VDAllValues, "", false, 1);
  outNumber->SetValue(TSountoryValue(1.5e-5, GHDFactor, EHPerc));
  auto* outEmpty = new TSountoryOutput("Out Empty", &f, 0.6, false, false, GHDInteger, VDPositive, "", true, 2);
  auto* outCopy = new TSountoryOutput("Out Copy", &f, 0.8, false, false, GHDBoolean, VDAllValues, "", true, 3);
  outCopy->Connect(loud);
  for (TSountoryOutput* output : {outNumber, outEmpty, outCopy}) output->SetWaveRefName("Result");

  sum->FindInput("Operand 1")->Connect(gain);
  mix->FindInput("Count")->Connect(sum->FindOutput("Result"));
}

}  // namespace factory_files
