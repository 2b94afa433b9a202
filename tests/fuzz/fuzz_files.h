// What the fuzz targets of file readers share: a message sink that ends the
// run at the assertion box (which only a programming error shows), a private
// folder for the files they write and read (gone at the end of the run), and
// the check that a document read and saved reads back the same.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"

// Boxes are ignored, except the assertion box: it means a broken invariant.
// An assertion box whose text holds tolerated (when given) is ignored too:
// the reader asserts on that bad input before it refuses it.
class AbortAtAssertionSink : public TMessageSink {
 public:
  explicit AbortAtAssertionSink(const char* tolerated = nullptr) : tolerated(tolerated) {}
  void ShowMessage(const std::string& text, const std::string& caption, TMessageIcon) override {
    if (caption == "Assertion failed" && (tolerated == nullptr || text.find(tolerated) == std::string::npos)) {
      std::fprintf(stderr, "%s\n", text.c_str());
      std::abort();
    }
  }

 private:
  const char* tolerated;
};

// Installs such a sink for the whole run (at the first call, which gives tolerated).
inline void AbortAtAssertionBoxes(const char* tolerated = nullptr) {
  static AbortAtAssertionSink sink(tolerated);
  static const bool installed = [] {
    SetMessageSink(&sink);
    return true;
  }();
  (void)installed;
}

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A folder of its own for the run, "brumaphon_<what>_fuzz_XXXXXX/" in the
// temporary folder (TMPDIR, else /tmp). It goes with what it holds when the
// run ends; a run that stops on a report leaves it as it was.
inline std::string FuzzFolder(const char* what) {
  struct TMadeFolders {
    std::vector<std::string> paths;
    ~TMadeFolders() {
      std::error_code ignored;
      for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
  };
  static TMadeFolders made;
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) {
    std::fprintf(stderr, "no temporary folder: %s\n", error.message().c_str());
    std::abort();
  }
  std::string name = (temp / (std::string("brumaphon_") + what + "_fuzz_XXXXXX")).string();
  if (mkdtemp(name.data()) == nullptr) {
    std::perror(name.c_str());
    std::abort();
  }
  made.paths.push_back(name);
  return name + "/";
}

// The file of that name in the folder, holding the bytes.
inline std::string WriteFuzzFile(const std::string& folder, const char* name, const std::string& bytes) {
  const std::string fileName = folder + name;
  if (std::FILE* f = std::fopen(fileName.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return fileName;
}

// The bytes of a file ("" when it cannot be read).
inline std::string ReadFuzzFile(const std::string& fileName) {
  std::string bytes;
  if (std::FILE* f = std::fopen(fileName.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

// Opens the bytes as the file of the document (named name in the folder);
// false with a message when they are refused.
template <class Document>
bool OpenFuzzFile(Document& document, const std::string& folder, const char* name, const std::string& bytes,
                  std::string& error) {
  document.FileName = WriteFuzzFile(folder, name, bytes);
  return document.LoadFromFile(error);
}

// Ends the run when a text saved again differs from the first: both are
// shown from a little before their first difference.
inline void CheckSameText(const std::string& first, const std::string& again, const char* what) {
  if (first == again) return;
  std::size_t at = 0;
  while (at < first.size() && at < again.size() && first[at] == again[at]) ++at;
  const std::size_t from = at > 80 ? at - 80 : 0;
  std::fprintf(stderr, "a saved %s does not read back the same:\n%s\n---- saved again:\n%s\n", what,
               first.substr(from, 1200).c_str(), again.substr(from, 1200).c_str());
  std::abort();
}

// The text its writer writes for the tree under the grammar of the version it
// writes: whatever a reader took, its writer writes, so a refusal ends the run.
inline std::string WrittenFileText(TXMLComplexElement* root, const char* suffix, TDTDItem* grammar, const char* what) {
  std::string text, error;
  if (!WritableXMLFileText(root, suffix, grammar, text, error)) {
    std::fprintf(stderr, "the writer refuses a %s that was read: %s\n", what, error.c_str());
    std::abort();
  }
  return text;
}

// Whether the writer refuses the tree for a text the reader took as the empty
// text where its element takes none: a text of control characters alone, as
// files of the version before hold it, reads as the empty text, and the
// document's save refuses it (as that version's did).
inline bool RefusedForAnEmptyText(TXMLComplexElement* root, const char* suffix, TDTDItem* grammar) {
  std::string text, error;
  return !WritableXMLFileText(root, suffix, grammar, text, error) &&
         error.find("cannot be saved: it is empty.") != std::string::npos;
}

// A document that was read is saved (textOf gives its file's text): the file
// must read again, and from then on every save must write the same text.
template <class Document, class TextOf>
void CheckSavedFileReadsBack(Document& read, TextOf textOf, const std::string& folder, const char* what) {
  std::string error;
  Document once("", ""), twice("", "");
  if (!OpenFuzzFile(once, folder, "once", textOf(read), error)) {
    std::fprintf(stderr, "a saved %s does not read again: %s\n", what, error.c_str());
    std::abort();
  }
  const std::string text = textOf(once);
  if (!OpenFuzzFile(twice, folder, "twice", text, error) || textOf(twice) != text) {
    std::fprintf(stderr, "a saved %s does not read back the same: %s\n", what, error.c_str());
    std::abort();
  }
}
