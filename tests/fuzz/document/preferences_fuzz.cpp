// Fuzz target of the preferences reader: any bytes, read as the preferences
// file with the grammar of this version ("10.0") and of the older one
// ("9.2"), are refused with the message that the defaults are used, or read
// into preferences whose settings lie in their ranges; never a crash, a hang,
// a leak or an assertion box. Preferences that were read are saved: the
// saved file reads again and saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "document/Pref.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

const std::string& Folder() {
  static const std::string folder = FuzzFolder("preferences");
  return folder;
}

void CheckRanges(const TPref& pref) {
  const TPrefMusic& m = *pref.prefMusic;
  Check(pref.prefGUI->ShowNameBoxAtStartup <= 1 && pref.prefGUI->ShowFactoryHints <= 1);
  Check(m.DrawAccidentals <= DrawAccAlways && m.EnableHotspotMouseMove <= 1 && m.PlayNoteKind <= PlayNoteAlways);
  Check(m.AddToSilKind <= AddToSilFit && m.ModifyMarginKind <= ModifyMarginNever);
  Check(m.ShowProgressByPosition <= 1 && m.ShowProgressByCount <= 1 && m.ProgressBarKind <= ProgressBarSmooth);
  Check(pref.prefProject->AutoSaveProjectWhenRunFactories <= 1);
}

// Saved as name, the file reads again (as this version's file).
std::string SaveAndRead(TPref& pref, const char* name, std::unique_ptr<TPref>& back) {
  pref.fileName = Folder() + name;
  std::string error;
  Check(pref.Save(error));
  back.reset(ReadPreferences(name, error, "10.0", Folder()));
  if (back == nullptr) {
    std::fprintf(stderr, "saved preferences do not read again: %s\n", error.c_str());
    std::abort();
  }
  return ReadFuzzFile(pref.fileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AbortAtAssertionBoxes();
  // The grammars, without writing their DTD files (no DTD folder is set).
  static const bool built = [] {
    BuildPreferencesDTDs();
    return true;
  }();
  (void)built;

  WriteFuzzFile(Folder(), preferencesFileName, std::string(reinterpret_cast<const char*>(data), size));
  for (const char* version : {"10.0", "9.2"}) {
    std::string error;
    std::unique_ptr<TPref> pref(ReadPreferences(preferencesFileName, error, version, Folder()));
    if (pref == nullptr) {
      const std::string prefix = preferencesErrorPrefix;
      Check(error.size() > prefix.size() && error.compare(0, prefix.size(), prefix) == 0);
      continue;
    }
    Check(pref->fileName == Folder() + preferencesFileName);
    CheckRanges(*pref);
    std::unique_ptr<TPref> once, twice;
    const std::string text = SaveAndRead(*pref, "once.bqc", once);
    CheckRanges(*once);
    if (SaveAndRead(*once, "twice.bqc", twice) != text) {
      std::fprintf(stderr, "saved preferences do not read back the same\n");
      std::abort();
    }
  }
  return 0;
}
