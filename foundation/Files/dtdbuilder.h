// TDTDBuilder: the helpers a file kind's grammar is built with. Every element
// name is made once, so each place where it occurs shares the one object and
// a DTD file declares it once; sequences, choices and repeats are made as the
// content models are written, which fixes the messages of a failed validation.
#pragma once

#include <map>
#include <string>

#include "foundation/Files/dtditem.h"

class TDTDBuilder {
 protected:
  // A text element that refuses empty text.
  TDTDContentText* Text(const char* name) {
    TDTDElement*& element = elements[name];
    if (!element) element = new TDTDContentText(name, false);
    return static_cast<TDTDContentText*>(element);
  }
  // An element that is only there or not (EMPTY).
  TDTDCompound* Marker(const char* name) {
    TDTDElement*& element = elements[name];
    if (!element) element = new TDTDCompound(name, empty);
    return static_cast<TDTDCompound*>(element);
  }
  TDTDCompound* Compound(const char* name, TDTDItem* content) {
    TDTDElement*& element = elements[name];
    if (!element) element = new TDTDCompound(name, content);
    return static_cast<TDTDCompound*>(element);
  }
  // An element made already, null before.
  TDTDCompound* Made(const char* name) {
    auto it = elements.find(name);
    return it == elements.end() ? nullptr : static_cast<TDTDCompound*>(it->second);
  }
  static TDTDItem* Seq(TDTDItem* a, TDTDItem* b) { return new TDTDConcat(a, b); }
  static TDTDItem* Or(TDTDItem* a, TDTDItem* b) { return new TDTDChoice(a, b); }
  static TDTDItem* Opt(TDTDItem* item) { return new TDTDOptional(item); }
  static TDTDItem* Many(TDTDItem* item) { return new TDTDRepeatMin0(item); }
  static TDTDItem* Some(TDTDItem* item) { return new TDTDRepeatMin1(item); }

 private:
  TDTDEmpty* empty = new TDTDEmpty();
  std::map<std::string, TDTDElement*> elements;
};
