// Pointers that know when their object has gone. An object that others may
// point at without owning it (a document another document or a window uses,
// an input a node was matched with) holds a TLifeToken; the holders keep a
// TWeakPointer made from it, which reads null once the object is destroyed or
// has ended its life early with End(). A holder that must act at that moment
// (a window that shows the object) keeps a TGuardedPointer instead: it reads
// null as well, and calls the holder back when the life ends.
// Reading is for the thread that may destroy the object (or for a time when
// nobody destroys objects); watching and the calls back are for that thread.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TLifeWatch;

class TLifeToken {
 public:
  TLifeToken() : token(std::make_shared<char>(0)) {}
  // A copied object is another object: it gets a life of its own.
  TLifeToken(const TLifeToken&) : TLifeToken() {}
  TLifeToken& operator=(const TLifeToken&) { return *this; }
  ~TLifeToken() { End(); }

  // From now on every pointer made from this token reads null; then each
  // watch of it is told, once. An object whose parts must still be whole
  // while its holders let go ends its life first thing in its destructor.
  void End();
  bool Ended() const { return token == nullptr; }

 private:
  template <class T>
  friend class TWeakPointer;
  friend class TLifeWatch;
  using TWatches = std::vector<TLifeWatch*>;
  std::shared_ptr<char> token;
  // The watches to tell at the end; made at the first watch.
  mutable std::shared_ptr<TWatches> watches;
};

// Hears once of the end of the life it watches. It watches at most one life
// at a time and stops watching when it goes.
class TLifeWatch {
 public:
  explicit TLifeWatch(std::function<void()> ended) : ended(std::move(ended)) {}
  ~TLifeWatch() { Unwatch(); }
  TLifeWatch(const TLifeWatch&) = delete;
  TLifeWatch& operator=(const TLifeWatch&) = delete;

  // Watches this life instead of the one before (nothing when it has ended).
  void Watch(const TLifeToken& life) {
    Unwatch();
    if (life.Ended()) return;
    if (life.watches == nullptr) life.watches = std::make_shared<TLifeToken::TWatches>();
    life.watches->push_back(this);
    list = life.watches;
  }
  void Unwatch() {
    if (std::shared_ptr<TLifeToken::TWatches> watching = list.lock())
      watching->erase(std::remove(watching->begin(), watching->end(), this), watching->end());
    list.reset();
  }

 private:
  friend class TLifeToken;
  std::function<void()> ended;
  std::weak_ptr<TLifeToken::TWatches> list;
};

inline void TLifeToken::End() {
  token.reset();
  // Kept here while the watches are told: one told may stop another watching.
  const std::shared_ptr<TWatches> told = std::move(watches);
  if (told == nullptr) return;
  while (!told->empty()) {
    TLifeWatch* watch = told->back();
    told->pop_back();
    watch->list.reset();
    if (watch->ended) watch->ended();
  }
}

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

// A holder's pointer to an object with a TLifeToken named Life: it reads
// null once that life has ended, and then calls ended (the pointer already
// reads null there, so the holder lets go of everything it took from the
// object without reaching it). It is the holder's own: it is not copied.
template <class T>
class TGuardedPointer {
 public:
  explicit TGuardedPointer(std::function<void()> ended = {})
      : watch([this, ended = std::move(ended)] {
          pointer.Reset();
          if (ended) ended();
        }) {}
  TGuardedPointer(const TGuardedPointer&) = delete;
  TGuardedPointer& operator=(const TGuardedPointer&) = delete;

  TGuardedPointer& operator=(T* object) {
    Set(object);
    return *this;
  }
  void Set(T* object) {
    if (object == nullptr) {
      pointer.Reset();
      watch.Unwatch();
      return;
    }
    pointer = TWeakPointer<T>(object, object->Life);
    watch.Watch(object->Life);
  }
  T* Get() const { return pointer.Get(); }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }

 private:
  TWeakPointer<T> pointer;
  TLifeWatch watch;
};
