// Intrusive reference count: the base of objects that several holders share
// (a Wave is shared by the sounds that hold it). Not thread-safe on purpose:
// one object is only ever changed by one thread at a time.
#pragma once

#include <cstdint>

class TRef {
 public:
  TRef() : refCount(0) {}
  TRef(const TRef&) : refCount(0) {}  // a copy is a new object: nobody holds it yet
  TRef& operator=(const TRef&) { return *this; }

  // Takes one reference; returns the object itself.
  TRef* AddRef() {
    ++refCount;
    return this;
  }
  // Drops one reference; the last one disposes of the object, which must not
  // be touched afterwards.
  void Release() {
    if (refCount-- == 1) Dispose();
  }
  std::int32_t GetRefCount() const { return refCount; }

  // Destroys the object and frees its storage (derived classes: delete this).
  virtual void Dispose() = 0;

 protected:
  virtual ~TRef() = default;

 private:
  std::int32_t refCount;
};
