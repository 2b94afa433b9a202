// The two ends of a connection inside a runtime. A source (a factory input or
// a node output) holds a value and possibly a sound handle; a target (a
// factory output or a node input) holds nothing and reads its connected
// source, or, unconnected, the own value of its design object. Before a
// consumer reads a target it pulls and checks it (RunAskResultsAndCheck):
// the node behind a connected node output runs first, then the value is
// tested against the target's declared type and domain.
#pragma once

#include <cstdint>
#include <string>

#include "document/WaveFileProps.h"
#include "factory/runtime/sntRuntimeSound.h"
#include "factory/sntTouchable.h"
#include "foundation/Values/SountoryValue.h"

class Sound;
class TSountoryInputSource;
class TSountoryOutputTarget;
class TSountoryRuntime;
class TSountoryRuntimeNodeOutput;
class TSountorySound;

class TSountoryRuntimeSource {
 public:
  // Empty value, no sound, format (1, 1, 1).
  TSountoryRuntimeSource(TSountoryRuntime* owner, TSountoryInputSource* design);
  // Deletes the held handle.
  virtual ~TSountoryRuntimeSource();
  TSountoryRuntimeSource(const TSountoryRuntimeSource&) = delete;
  TSountoryRuntimeSource& operator=(const TSountoryRuntimeSource&) = delete;

  // The hint of the source (a factory input's or a node output's).
  virtual std::string SourceHint() const = 0;
  // The node output this source is; null for a factory input.
  virtual TSountoryRuntimeNodeOutput* AsNodeOutput() { return nullptr; }

  TSountoryRuntime* GetOwnerRuntime() const { return OwnerRuntime; }
  TSountoryInputSource* GetDesignSource() const { return DesignSource; }
  // 2 for a factory input, 6 for a node output.
  sntSountoryObject GetSourceKind() const;

  // A copy of the value becomes the held value; the sound stays.
  void SetValue(const TSountoryValue& value);
  // Nothing when it is the handle held; else the held handle is deleted and
  // this one held (owned from now on), and when it has a sound its length
  // and format are recorded. Null holds none.
  void SetSound(TSountorySound* handle);
  TSountorySound* GetSound() const { return SoundHandle; }
  bool HasSound() const { return SoundHandle != nullptr; }
  TSountoryValue GetValue() const { return Value; }
  const TSountoryValue& GetValueRef() const { return Value; }
  // No handle with a sound is held and the value is Empty.
  bool IsEmpty() const;
  // False without a handle; else the format and length of the last sound set.
  bool GetWaveFormat(TWaveFileProps& format, std::int32_t& length) const;
  // Deletes the held handle (the assertion box when there is none at that
  // point) and asks the factories window to repaint.
  void DeleteSound();
  // Deletes the held handle, if any, without a repaint.
  void DropSound();

 private:
  TSountoryRuntime* OwnerRuntime;
  TSountoryInputSource* DesignSource;
  TSountoryValue Value;
  TSountorySound* SoundHandle = nullptr;
  std::int32_t Length = 1;
  TWaveFileProps Format{1, 1, 1};
};

class TSountoryRuntimeTarget {
 public:
  // Unconnected.
  TSountoryRuntimeTarget(TSountoryRuntime* owner, TSountoryOutputTarget* design);
  virtual ~TSountoryRuntimeTarget() = default;
  TSountoryRuntimeTarget(const TSountoryRuntimeTarget&) = delete;
  TSountoryRuntimeTarget& operator=(const TSountoryRuntimeTarget&) = delete;

  // The hint of the target (a factory output's or a node input's).
  virtual std::string TargetHint() const = 0;

  TSountoryRuntime* GetOwnerRuntime() const { return OwnerRuntime; }
  TSountoryOutputTarget* GetDesignTarget() const { return DesignTarget; }
  TSountoryRuntimeSource* GetSource() const { return Source; }
  // The owner runtime links the target to the twin of its design source.
  void SetSource(TSountoryRuntimeSource* source) { Source = source; }
  bool IsConnected() const { return Source != nullptr; }
  // The connected source when it is a node output, else null.
  TSountoryRuntimeNodeOutput* GetSourceNodeOutput() const;

  // The design object's value; Empty means no own value.
  const TSountoryValue& GetOwnValue() const;
  bool HasOwnValue() const { return !GetOwnValue().IsEmpty(); }
  // For a Wave target: the name of a wave window.
  const std::string& GetOwnValueText() const { return GetOwnValue().GetText(); }
  // The connected source's value, else the own value.
  const TSountoryValue& GetValueRef() const;
  TSountoryValue GetValue() const { return GetValueRef(); }
  // Unconnected: the own value is not Empty; connected: the source is not empty.
  bool HasValue() const;
  // Own value Empty: the connected source's handle, lent (or nothing when
  // unconnected). Otherwise a new handle on the sound of the wave window the
  // own value names, owned by the lease; nothing when no such window is open.
  TRuntimeSoundLease GetSound() const;
  // The connected source holds a handle; deleting it frees the source's.
  bool HasSound() const { return Source != nullptr && Source->HasSound(); }
  void DeleteSound();
  // The connected source's recorded format; false when unconnected.
  bool GetSourceWaveFormat(TWaveFileProps& format, std::int32_t& length) const;
  // Connected, or an own value other than Empty at design time.
  bool IsConnectedOrHasValue() const;

  // One more (one less) consumer of the connected node output.
  void PrepareRunResultUseCounter() const;
  void UnPrepareRunResultUseCounter() const;
  // The value as a sample count against the sound (or unchanged without one,
  // or when Empty): Time by the sound's frequency, a count as it is, any
  // other kind as a share of the samples; a negative value counts back from
  // the end (n becomes samples - 1 - n).
  TSountoryValue GetWavePositionValue(const Sound* sound) const;
  // Time and Frequency by reciprocal; String to File or Directory and back;
  // other pairs unchanged.
  static TSountoryValue ConvertToDeclaredKind(const TSountoryValue& value, int declaredKind);

  // Pulls the target (a connected node output's node runs first) and checks
  // it against the declared type, domain and mandatory flag, in this order:
  // no sound, mono or stereo, Time or Frequency of 0, a path's name, a path's
  // domain, the value's type, the value's domain. local tells whether the
  // failure was found here (the caller names its node) or further upstream.
  bool RunAskResultsAndCheck(int maxDepth, int depth, std::string& error, bool& local, int declaredType,
                             int valueDomain, bool mandatory, const std::string& name, const char* caption) const;

 private:
  bool CheckConnectedValue(std::string& error, int declaredType, int valueDomain, bool mandatory,
                           const std::string& name, const char* caption) const;

  TSountoryRuntime* OwnerRuntime;
  TSountoryOutputTarget* DesignTarget;
  TSountoryRuntimeSource* Source = nullptr;
};

// The hint of a wave target or source: the format and length of its last sound.
std::string WaveHintOfSource(const TSountoryRuntimeSource& source);
