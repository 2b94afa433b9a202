/*
 * Picks one of two grammars by a file's version, builds it at first use through the given function
 * and keeps it for later calls, those that write DTD files included.
 */
#include "document/VersionGrammars.h"

#include "document/DtdFiles.h"
#include "foundation/Files/dtditem.h"

namespace {

bool Is91(const std::string& version) { return version == "9.1"; }

}  // namespace

TVersionGrammars::TVersionGrammars(TBuild build, const char* dtdFile91, const char* dtdFileLater)
    : build(build), dtdFile91(dtdFile91), dtdFileLater(dtdFileLater) {}

TDTDCompound* TVersionGrammars::OfVersion(const std::string& version) {
  // A reference to the member, so that the assignment below fills the kept pointer itself.
  TDTDCompound*& grammar = Is91(version) ? grammar91 : grammarLater;
  if (!grammar) grammar = build(Is91(version));
  return grammar;
}

TDTDCompound* TVersionGrammars::Write(const std::string& version) {
  TDTDCompound* grammar = OfVersion(version);
  WriteWholeDtdFile(Is91(version) ? dtdFile91 : dtdFileLater, grammar);
  return grammar;
}

void TVersionGrammars::WriteBoth() {
  Write("9.1");
  Write("9.2");
}
