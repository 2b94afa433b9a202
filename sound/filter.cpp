#include "sound/filter.h"

#include <array>
#include <cmath>
#include <memory>

#include "sound/filterkit.h"

namespace {
double LogFreqFormula(double v) { return 20 * std::pow(10.0, 3 * (v + 32768) / 65535); }

// Every 16-bit sample's frequency, computed once: the envelope filters look
// one up per sample.
const double* LogFreqTable() {
  static const std::unique_ptr<std::array<double, 65536>> table = [] {
    auto t = std::make_unique<std::array<double, 65536>>();
    for (std::int32_t v = -32768; v <= 32767; ++v) (*t)[v + 32768] = LogFreqFormula(v);
    return t;
  }();
  return table->data();
}
}  // namespace

double LogFreqScale(std::int32_t v) {
  if (v >= -32768 && v <= 32767) return LogFreqTable()[v + 32768];
  return LogFreqFormula(v);
}

double LogFreqScaleInverse(double frequency) { return std::log10(frequency / 20) * 21845 - 32768; }

namespace effects {

EnvelopeRun::EnvelopeRun(const Wave& wave, double count) : EnvelopeRun(wave, count, 1.0) {}

EnvelopeRun::EnvelopeRun(const Wave& wave, double count, double stepFactor)
    : samples(wave.data), length(wave.values) {
  // One output sample reads position 0 only.
  if (count > 1 && length > 1) step = stepFactor * (length - 1) / (count - 1);
}

}  // namespace effects
