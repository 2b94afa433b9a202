// What the fuzz targets of file readers share: a message sink that ends the
// run at the assertion box (which only a programming error shows), and the
// input written as a file into a folder of the run.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/guialg.h"

class AbortAtAssertionSink : public TMessageSink {
 public:
  void ShowMessage(const std::string& text, const std::string& caption, TMessageIcon) override {
    if (caption == "Assertion failed") {
      std::fprintf(stderr, "%s\n", text.c_str());
      std::abort();
    }
  }
};

// The bytes as the file name in a new folder of this run ("/tmp/brumaphon_<kind>_..."); returns the path.
inline std::string WriteFuzzFile(const char* kind, const char* name, const std::string& bytes) {
  static const std::string folder = [kind] {
    std::string pattern = std::string("/tmp/brumaphon_") + kind + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
  }();
  const std::string path = folder + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}
