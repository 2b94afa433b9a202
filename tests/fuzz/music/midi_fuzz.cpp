// Fuzz target of the MIDI reader: any bytes are refused with a message or
// read; never a crash, a hang, a leak or a read past the end. A model that
// was read is written to memory and read again: the same model (track names
// as the file holds them, cut to 127 characters), and written again the same
// bytes. A file in a folder of its own goes through the file reader and the
// writer too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "music/MidiFile.h"
#include "music/MidiFileReader.h"
#include "music/MidiFileWriter.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/midi_models.h"

namespace {

std::string Bytes(const TMidiFile& model) {
  std::string bytes, error;
  if (!WriteMidiFileBytes(model, bytes, error)) {
    std::fprintf(stderr, "a model that was read does not write: %s\n", error.c_str());
    std::abort();
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = FuzzFolder("midi");
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::unique_ptr<TMidiFile> model = ReadMidiFileBytes(input, error);
  if (!model) {
    Check(!error.empty());
    return 0;
  }
  const std::string written = Bytes(*model);
  std::unique_ptr<TMidiFile> again = ReadMidiFileBytes(written, error);
  std::string why;
  if (!again || !SameMidiModels(*model, *again, &why)) {
    std::fprintf(stderr, "a written model does not read back the same: %s%s\n", error.c_str(), why.c_str());
    std::abort();
  }
  Check(Bytes(*again) == written);

  // Through the files: the reader of a file and the writer's replacement.
  const std::string file = WriteFuzzFile(folder, "fuzzed.mid", input);
  std::unique_ptr<TMidiFile> fromFile;
  Check(TMidiFileReader(file).Read(error, fromFile) && SameMidiModels(*model, *fromFile));
  Check(TMidiFileWriter(file + ".saved").Write(error, *fromFile));
  return 0;
}
