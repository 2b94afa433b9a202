// The grammars of a file kind that reads files of version 9.1 with one
// grammar and every later version with another: each is built at its first
// use, and either can be written whole into its DTD file.
#pragma once

#include <string>

class TDTDCompound;

class TVersionGrammars {
 public:
  // build(true) makes the grammar of 9.1, build(false) the later one.
  using TBuild = TDTDCompound* (*)(bool version91);

  TVersionGrammars(TBuild build, const char* dtdFile91, const char* dtdFileLater);

  // The grammar of the version ("9.1", or any other text for the later one).
  TDTDCompound* OfVersion(const std::string& version);
  // The same grammar, written whole into its DTD file.
  TDTDCompound* Write(const std::string& version);
  // Both DTD files, 9.1 first.
  void WriteBoth();

 private:
  TBuild build;
  const char* dtdFile91;
  const char* dtdFileLater;
  TDTDCompound* grammar91 = nullptr;
  TDTDCompound* grammarLater = nullptr;
};
