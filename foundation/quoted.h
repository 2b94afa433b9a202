// A name as messages show it: between double quotes.
#pragma once

#include <string>
#include <string_view>

inline std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}
