// Intrusive reference count: the base of objects that several holders share
// (a Wave is shared by the sounds that hold it). The count is atomic: jobs on
// the worker take and drop references to a document's waves while the main
// thread may share the same waves between documents.
#pragma once

#include <atomic>
#include <cstdint>

class TRef {
 public:
  TRef() : refCount(0) {}
  TRef(const TRef&) : refCount(0) {}  // a copy is a new object: nobody holds it yet
  TRef& operator=(const TRef&) { return *this; }

  // Takes one reference; returns the object itself.
  TRef* AddRef() {
    refCount.fetch_add(1, std::memory_order_relaxed);
    return this;
  }
  // Drops one reference; the last one disposes of the object, which must not
  // be touched afterwards. What other holders did to the object happens
  // before its disposal.
  void Release() {
    if (refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) Dispose();
  }
  std::int32_t GetRefCount() const { return refCount.load(std::memory_order_relaxed); }

  // Destroys the object and frees its storage (derived classes: delete this).
  virtual void Dispose() = 0;

 protected:
  virtual ~TRef() = default;

 private:
  std::atomic<std::int32_t> refCount;
};
