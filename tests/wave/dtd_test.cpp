// The DTD files of the wave view settings and of the shadow file, as the
// export of every start writes them, against the texts worked out by hand
// from the content models (the start-up smoke test compares the same files).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/DtdExport.h"
#include "wave/WaveDtdBuilders.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(WaveDtdFiles, TheViewSettingsAndShadowFilesAtEveryExport) {
  const std::string program =
      (std::filesystem::temp_directory_path() / ("brumaphon_wave_dtd_" + std::to_string(getpid()))).string() + "/";
  std::filesystem::create_directories(program);
  RegisterFrameDtdBuilders();
  RegisterWaveDtdBuilders();
  const std::string expected = std::string(BRUMAPHON_TEST_DATA) + "/../../app/data/DTD/";
  // A second export in one process writes the same files.
  for (int start = 0; start < 2; ++start) {
    WriteAllDtdFiles(program);
    for (const char* file : {"ViewWave100.dtd", "UnitWave100.dtd"}) {
      const std::string text = ReadFile(expected + file);
      ASSERT_FALSE(text.empty()) << file;
      EXPECT_EQ(ReadFile(program + "DTD/" + file), text) << file << ", start " << start;
    }
  }
  std::filesystem::remove_all(program);
}
