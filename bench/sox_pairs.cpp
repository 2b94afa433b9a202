// The counterpart of a sox effect for bench/compare-sox: reads raw 16-bit
// interleaved samples, runs one operation per channel and writes raw samples.
// The operations named doc-... run the wave command on a wave document
// instead, from its start to the installed result (the long ones as jobs on
// the engine's worker thread).
// Usage: bench_sox_pairs OPERATION CHANNELS IN.raw OUT.raw
// Prints the seconds of the operation alone on standard output.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/mman.h>

#include "factory/runtime/sntRuntimeEngine.h"
#include "sound/Memory.h"
#include "sound/filter.h"
#include "sound/sound.h"
#include "tests/jobs/fake_job_host.h"
#include "tests/support/quiet_wave_window.h"
#include "wave/unitwave.h"

namespace {
// Large buffers on transparent huge pages: a one-shot process would otherwise
// spend more time in first-touch page faults than in the operation, which the
// program's long-lived sample pool pays once.
void* HugeAllocate(std::size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  madvise(p, bytes, MADV_HUGEPAGE);
  return p;
}

class HugePageHeap : public MemoryHeap {
 public:
  void* Allocate(std::size_t bytes) override { return HugeAllocate(bytes); }
  void Free(void* base, std::size_t bytes) override { munmap(base, bytes); }
};

constexpr std::int32_t sampleFreq = 44100;

Wave* Apply(const std::string& op, const Wave* w) {
  std::int32_t begin = 0, end = -1;
  if (op == "lowpass") return w->FilterLow(sampleFreq / 1000.0, 0.7071, 1, 1, 0, -1);
  if (op == "highpass") return w->FilterHigh(sampleFreq / 1000.0, 0.7071, 1, 1, 0, -1);
  if (op == "echo") return w->PeriodEcho(0.1 * sampleFreq, 0.5, 3, begin, end);
  if (op == "tempo") return w->TempoPitchHighRange(1.25, 0, 1 / 1.25, 1, 2205, begin, end);
  if (op == "pitch") return w->TempoPitchHighRange(1, 0, 1, 1.4983, 2205, begin, end);
  if (op == "bandreject") return w->FilterNotch(sampleFreq / 1000.0, 0.1, 0, -1);
  return nullptr;
}

// The wave command of a doc-... operation on the whole document; false for an unknown one.
bool ApplyToDocument(const std::string& op, TUnitWave& doc, FakeJobHost& host, TRuntimeEngine& engine) {
  auto runJob = [&] { host.ServeUntil([&] { return !engine.JobPending(); }); };
  if (op == "doc-vol") {
    TVolumeProps p;
    p.VolumeFactor = 0.5;
    doc.ChangeVolume(p);
    runJob();
  } else if (op == "doc-reverse") {
    doc.Reverse();
  } else if (op == "doc-tempo") {
    TTempoPitchProps p;
    p.SelSeconds = doc.GetSelSeconds();
    p.SpeedFactor = 1.25;
    p.LengthFactor = 1 / 1.25;
    p.BlockSize = 0.05;
    p.Quality = 1;
    doc.TempoPitch(p);
    runJob();
  } else if (op == "doc-highpass" || op == "doc-lowpass") {
    THighLowProps p;
    p.FreqConstant = 0.001;
    p.VolumeFactor = 0.7071;
    if (op == "doc-highpass") {
      doc.FilterHigh(p);
    } else {
      doc.FilterLow(p);
    }
    runJob();
  } else if (op == "doc-echo") {
    TPerEchoProps p;
    p.Time = 0.1;
    p.VolumeConstant = 0.5;
    p.Count = 3;
    doc.PeriodEcho(p);
    runJob();
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s OPERATION CHANNELS IN.raw OUT.raw\n", argv[0]);
    return 2;
  }
  const std::string op = argv[1];
  const int channels = std::atoi(argv[2]);
  std::FILE* in = std::fopen(argv[3], "rb");
  if (in == nullptr || channels < 1 || channels > 2) {
    std::fprintf(stderr, "cannot read %s\n", argv[3]);
    return 1;
  }
  std::fseek(in, 0, SEEK_END);
  const long bytes = std::ftell(in);
  std::fseek(in, 0, SEEK_SET);
  const std::size_t count = bytes > 0 ? static_cast<std::size_t>(bytes) / 2 : 0;
  auto* raw = static_cast<std::int16_t*>(HugeAllocate(count * 2 + 1));
  if (std::fread(raw, 2, count, in) != count) {
    std::fprintf(stderr, "cannot read %s\n", argv[3]);
    return 1;
  }
  std::fclose(in);
  const std::int32_t frames = static_cast<std::int32_t>(count / channels);

  HugePageHeap heap;
  SetWaveMemory(new Memory(Memory::defaultMaxTotalSize, Memory::defaultMaxBlockSize, Memory::defaultMinBlockSize,
                           Memory::defaultShrinkFactor, &heap));
  std::vector<Wave*> waves(channels);
  for (int c = 0; c < channels; ++c) {
    waves[c] = NewWave(frames);
    for (std::int32_t i = 0; i < frames; ++i) waves[c]->data[i] = raw[std::size_t(i) * channels + c];
  }
  std::vector<Wave*> results(channels);
  double seconds = 0;
  if (op.rfind("doc-", 0) == 0) {
    // The document adopts the waves; its result's channels are read out below.
    FakeJobHost host;
    TRuntimeEngine engine(&host);
    QuietWaveWindow panes;
    Sound* sound = channels == 1 ? static_cast<Sound*>(new MonoSound(waves[0], sampleFreq, 2))
                                 : new StereoSound(waves[0], waves[1], sampleFreq, 2);
    auto doc = std::make_unique<TUnitWave>(sound, "Wave 1", "");
    doc->SetForm(&panes);
    const auto t0 = std::chrono::steady_clock::now();
    if (!ApplyToDocument(op, *doc, host, engine)) {
      std::fprintf(stderr, "unknown operation %s\n", op.c_str());
      return 2;
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const Sound* result = doc->GetSound();
    for (int c = 0; c < channels; ++c) {
      results[c] = CopyWave(c == 0 ? result->GetLeftWave() : result->GetRightWave());
      waves[c] = nullptr;
    }
  } else {
    const auto t0 = std::chrono::steady_clock::now();
    for (int c = 0; c < channels; ++c) {
      results[c] = Apply(op, waves[c]);
      if (results[c] == nullptr) {
        std::fprintf(stderr, "unknown operation %s\n", op.c_str());
        return 2;
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  std::int32_t outFrames = results[0]->values;
  const std::size_t outCount = std::size_t(outFrames) * channels;
  auto* out = static_cast<std::int16_t*>(HugeAllocate(outCount * 2 + 1));
  for (int c = 0; c < channels; ++c)
    for (std::int32_t i = 0; i < outFrames; ++i)
      out[std::size_t(i) * channels + c] = i < results[c]->values ? results[c]->data[i] : 0;
  std::FILE* o = std::fopen(argv[4], "wb");
  if (o == nullptr || std::fwrite(out, 2, outCount, o) != outCount) {
    std::fprintf(stderr, "cannot write %s\n", argv[4]);
    return 1;
  }
  std::fclose(o);
  for (int c = 0; c < channels; ++c) {
    delete results[c];
    delete waves[c];
  }
  delete SetWaveMemory(nullptr);
  std::printf("%.6f\n", seconds);
  return 0;
}
