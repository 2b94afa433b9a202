// Pointers that know when their object has gone. An object that others may
// point at without owning it (a document another document uses, an input a
// node was matched with) holds a TLifeToken; the holders keep a TWeakPointer
// made from it, which reads null once the object is destroyed or has ended
// its life early with End(). Reading is for the thread that may destroy the
// object (or for a time when nobody destroys objects).
#pragma once

#include <memory>

class TLifeToken {
 public:
  TLifeToken() : token(std::make_shared<char>(0)) {}
  // A copied object is another object: it gets a life of its own.
  TLifeToken(const TLifeToken&) : TLifeToken() {}
  TLifeToken& operator=(const TLifeToken&) { return *this; }

  // From now on every pointer made from this token reads null.
  void End() { token.reset(); }
  bool Ended() const { return token == nullptr; }

 private:
  template <class T>
  friend class TWeakPointer;
  std::shared_ptr<char> token;
};

template <class T>
class TWeakPointer {
 public:
  TWeakPointer() = default;
  // Points at object, which holds life; a null object points nowhere.
  TWeakPointer(T* object, const TLifeToken& life) : object(object), life(object != nullptr ? life.token : nullptr) {}

  // The object, or null when it has gone (or none was given).
  T* Get() const { return life.expired() ? nullptr : object; }
  void Reset() { *this = TWeakPointer(); }

 private:
  T* object = nullptr;
  std::weak_ptr<char> life;
};
