// Fuzz target of the text and name actions: any bytes become the texts,
// positions, directions and digit counts of a one-node factory of a string
// action, a file or folder name action or Convert String to Integer, which
// then runs as a Custom factory. The run succeeds, or fails with a message;
// never a crash, a hang, a leak or an assertion box. The name actions only
// take names apart and join them: nothing is opened.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "factory/nodes/TemplsntNodes.h"
#include "factory/nodes/TemplsntRoles.h"
#include "factory/nodes/sntBuiltinNodeRules.h"
#include "factory/runtime/sntRuntime.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntInOut.h"
#include "factory/unitSnt.h"
#include "foundation/guialg.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

const BuiltinAction actions[] = {
    builtinStrConcat,      builtinStringIsEmpty,          builtinLengthOfString, builtinSubString,
    builtinReplaceString,  builtinConvertValue2String,    builtinSplitString,    builtinConvertStringToInteger,
    builtinSplitStringAtPos, builtinSplitFileDir,         builtinSplitDirDir,    builtinConcatFileDir,
    builtinConcatDirDir,
};

// Reads the fuzzer's bytes front to back; past the end everything is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::int32_t Int() {
    std::uint32_t x = 0;
    for (int i = 0; i < 4; ++i) x = (x << 8) | Byte();
    // Mostly small numbers, sometimes any.
    if ((x & 0x80000000u) == 0) return static_cast<std::int32_t>(x % 24) - 4;
    return static_cast<std::int32_t>(x);
  }
  // A text up to the next 0 byte.
  std::string Text() {
    std::string text;
    while (at < size && data[at] != 0) text += static_cast<char>(data[at++]);
    if (at < size) ++at;
    return text;
  }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

void SetUp() {
  static AbortAtAssertionSink sink;
  SetMessageSink(&sink);
  static Memory pool(64000000, 64000000, 100, 0.95);
  SetWaveMemory(&pool);
  CreateMainSoundContainer();
  BuildSountoryTemplates();
  BuildSountoryNodeTemplates();
  InstallBuiltinNodeRules();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = [] {
    SetUp();
    return true;
  }();
  (void)ready;
  Bytes bytes(data, size);
  const BuiltinAction action = actions[bytes.Byte() % (sizeof actions / sizeof actions[0])];
  const std::uint8_t shape = bytes.Byte();

  TUnitSountory factory("F", "");
  auto* node = new TSountoryNodeBuiltin("N", action, &factory, {20, 20, 120, 80}, true);
  node->MandatoryIOs = shape & 1;
  // Up to three more instances of the node's first input group.
  for (int i = 0; i < ((shape >> 1) & 3); ++i) node->ExecuteAddInputMenuItem(1);

  // Every input gets a value of its kind from the bytes, or none.
  for (TSountoryNodeInput* input = node->FirstInput(); input != nullptr; input = input->GetNext()) {
    const std::uint8_t how = bytes.Byte();
    if ((how & 7) == 0) continue;
    const int kind = input->GetValueDomType();
    switch (kind) {
      case GHDString:
      case GHDFile:
      case GHDDirectory: input->SetValue(TSountoryValue(bytes.Text(), static_cast<TValueKind>(kind))); break;
      case GHDDirection: input->SetValue(TSountoryValue((how >> 3) % 3 + 0.0, GHDDirection)); break;
      case GHDInteger: input->SetValue(TSountoryValue(bytes.Int(), GHDInteger)); break;
      default: {
        double x = 0;
        const std::int32_t whole = bytes.Int();
        x = (how & 8) != 0 ? whole / 7.0 : whole;
        input->SetValue(TSountoryValue(x, (how & 16) != 0 ? GHDInteger : GHDFactor));
        break;
      }
    }
  }
  for (TSountoryNodeOutput* output = node->FirstOutput(); output != nullptr; output = output->GetNext()) {
    auto* out = new TSountoryOutput(output->GetName(), &factory, 0.5, false, true, GHDAllValue, 0, "", false, -1);
    out->Connect(output);
  }

  auto* runtime = new TSountoryRuntime(&factory);
  factory.SetRuntime(runtime);
  std::string error;
  const bool ok = runtime->RunCustom(7, 100, 0, error);
  Check(ok || !error.empty());
  return 0;
}
