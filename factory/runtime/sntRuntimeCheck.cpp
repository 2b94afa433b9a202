// Pulling a target and checking what it holds against its declaration.
#include "factory/runtime/sntRuntimeNode.h"
#include "factory/runtime/sntRuntimeSource.h"
#include "foundation/Files/filesalg.h"
#include "foundation/Values/ValueKindRules.h"
#include "foundation/quoted.h"
#include "sound/SoundContainer.h"

namespace {

std::string Named(const char* caption, const std::string& name) { return std::string(caption) + " " + Quoted(name); }

const char* PathKindWord(int kind) { return kind == GHDFile ? "File" : "Directory"; }

}  // namespace

// Works in a fixed order: run the source node, then check the sound of a wave target or the value
// of any other connected target. The value may be read only after the run, since the run is what
// produces it.
bool TSountoryRuntimeTarget::RunAskResultsAndCheck(int maxDepth, int depth, std::string& error, bool& local,
                                                   int declaredType, int valueDomain, bool mandatory,
                                                   const std::string& name, const char* caption) const {
  // Tells the caller where a failure arose: true when this target's own check failed, false when
  // the error came from upstream.
  local = false;
  if (TSountoryRuntimeNodeOutput* output = GetSourceNodeOutput()) {
    // A failure upstream keeps its own text.
    if (!output->RunAskResults(maxDepth, depth, error)) return false;
  }
  if (declaredType == GHDWave) {
    // The lease has to stay in scope while the sound and its handle are looked at.
    const TRuntimeSoundLease lease = GetSound();
    const Sound* sound = lease.GetSound();
    if (sound == nullptr) {
      // An optional wave target may stay without a sound; the channel checks below are then
      // skipped.
      if (!mandatory) return true;
      error = Named(caption, name) + " got no Sound.";
      local = true;
      return false;
    }
    // 1 is mono and 2 is stereo. A domain other than VDMono or VDStereo accepts both.
    const int channels = lease.Handle()->GetMonoStereo();
    if (valueDomain == VDMono && channels == 2) {
      error = Named(caption, name) + " must be Mono, but is Stereo.";
      local = true;
      return false;
    }
    if (valueDomain == VDStereo && channels == 1) {
      error = Named(caption, name) + " must be Stereo, but is Mono.";
      local = true;
      return false;
    }
    return true;
  }
  // Own values were checked when the factory was validated.
  if (!IsConnected()) return true;
  if (CheckConnectedValue(error, declaredType, valueDomain, mandatory, name, caption)) return true;
  local = true;
  return false;
}

// The order of the checks decides which text the user sees: impossible conversions first, then
// path names, then the kind, and last the domain. Each step returns at its first failure.
bool TSountoryRuntimeTarget::CheckConnectedValue(std::string& error, int declaredType, int valueDomain,
                                                 bool mandatory, const std::string& name, const char* caption) const {
  const TSountoryValue& v = GetValueRef();
  const TValueKind kind = v.GetValueKind();
  // Time and frequency are each other's reciprocal, so 0.5 s becomes 2 Hertz but 0 s has no
  // frequency. The next check guards the opposite direction.
  if (kind == GHDTime && declaredType == GHDFrequency && v.Number() == 0.0) {
    error = "Cannot convert " + Named(caption, name) + " from type Time to type Frequency, because time is 0 s.";
    return false;
  }
  if (kind == GHDFrequency && declaredType == GHDTime && v.Number() == 0.0) {
    error = "Cannot convert " + Named(caption, name) +
            " from type Frequency to type Time, because frequency is 0 Hertz.";
    return false;
  }
  // Only a String or a value already of the declared kind is examined as a path; other kinds fall
  // through to FitsKind below.
  if ((declaredType == GHDFile || declaredType == GHDDirectory) && (kind == GHDString || kind == declaredType)) {
    std::string prefix;
    // The prefix stays empty when the value already has the declared kind, as nothing is converted
    // then.
    if (kind == GHDString) {
      prefix = "Cannot convert " + Named(caption, name) + " from type String to type " + PathKindWord(declaredType) +
               ": ";
    }
    TValueDomain found = VDAllValues;
    std::string reason;
    if (!CheckFileName(v.GetText(), static_cast<TValueKind>(declaredType), found, reason)) {
      error = prefix + reason + ".";
      return false;
    }
    if (!DomainFitsDomain(found, valueDomain)) {
      error = prefix + Named(caption, name) + " with Value " + Quoted(v.ToTextBestUnit()) + " with Domain " +
              Quoted(DomainName(found)) + " \" does not fit in Domain " + Quoted(DomainName(valueDomain)) + ".";
      return false;
    }
  }
  // Whether an Empty value is acceptable depends on mandatory, so this has to come before the
  // early return for Empty.
  if (!TSountoryValue::FitsKind(v, declaredType, mandatory)) {
    error = Named(caption, name) + " with Valuetype " + Quoted(ValueKindName(kind)) + " does not fit in " +
            (mandatory ? "mandatory" : "optional") + " Valuetype Domain " + Quoted(ExtValueKindName(declaredType)) +
            ".";
    return false;
  }
  // An Empty value that got this far has no number or text to hold against the domain.
  if (v.IsEmpty()) return true;
  bool fits = true;
  // The declared kind, not the value's own, selects the number or the text for the test. Kinds
  // stored in another way get no domain test here.
  switch (InternalStoreOfValueKind(declaredType)) {
    case internalStoreDouble:
      fits = DoubleFitsDomain(v.Number(), valueDomain);
      break;
    case internalStoreString:
      fits = TextFitsDomain(v.GetText(), valueDomain);
      break;
    default:
      break;
  }
  if (!fits) {
    error = Named(caption, name) + " with Value " + Quoted(v.ToTextBestUnit()) + " does not fit in Domain " +
            Quoted(DomainName(valueDomain)) + ".";
    return false;
  }
  return true;
}
