// An untyped pointer shown as a value: the memory listings name blocks by it.
#pragma once

#include <string>

class unitPointer {
 public:
  explicit unitPointer(const void* pointer = nullptr) : Pointer(pointer) {}
  virtual ~unitPointer() = default;

  // "[" + the pointer as 8 upper-case hexadecimal digits + "]"; a pointer of
  // more than 32 bits shows all its digits.
  std::string ToText() const;

  const void* Pointer;
};
