#include "document/DtdExport.h"

#include <map>

#include "document/DtdFiles.h"
#include "document/Pref.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Grafisch/ColorPalette1D.h"

namespace {
std::map<TDtdPlace, TDtdBuilder>& Builders() {
  static std::map<TDtdPlace, TDtdBuilder> builders;
  return builders;
}
}  // namespace

void RegisterDtdBuilder(TDtdPlace place, TDtdBuilder builder) { Builders()[place] = builder; }

void RegisterFrameDtdBuilders() {
  RegisterDtdBuilder(TDtdPlace::ColorPalette10,
                     [] { WriteWholeDtdFile("colorPalette1D10.dtd", BuildColorPalette1DFileDTD10()); });
  RegisterDtdBuilder(TDtdPlace::ColorPalette20,
                     [] { WriteWholeDtdFile("colorPalette1D20.dtd", BuildColorPalette1DFileDTD20()); });
  RegisterDtdBuilder(TDtdPlace::Preferences, BuildPreferencesDTDs);
}

void WriteAllDtdFiles(const std::string& programFolder) {
  SetDtdFolder(programFolder);
  RemoveDtdLeftovers();
  // Every file declares what no earlier file of this start declared, also
  // when the export runs a second time in one process.
  ClearWrittenOfAllDTDItems();
  for (const auto& [place, builder] : Builders())
    if (builder != nullptr) builder();
}
