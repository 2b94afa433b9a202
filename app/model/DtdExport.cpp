#include "app/model/DtdExport.h"

#include "app/model/DtdFiles.h"
#include "app/model/Pref.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Grafisch/ColorPalette1D.h"

void WriteAllDtdFiles(const std::string& programFolder) {
  SetDtdFolder(programFolder);
  // In this order: factory values, colour palettes 1.0 and 2.0, project,
  // preferences, wave view, wave view group, wave shadow file, music 9.1 and
  // 9.2, factory, table, players 9.1 and 9.2. Present so far:
  WriteDtdFile("colorPalette1D10.dtd", BuildColorPalette1DFileDTD10());
  WriteDtdFile("colorPalette1D20.dtd", BuildColorPalette1DFileDTD20());
  BuildPreferencesDTDs();
}
