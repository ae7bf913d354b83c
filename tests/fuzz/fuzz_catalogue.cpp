// libFuzzer harness for the catalogue reader: arbitrary bytes as a .mo file, and as the value
// of a Plural-Forms header. Neither may crash or run away (the expression's nesting and the
// height of its tree are bounded, and so is what a catalogue holds); a rule read gives a form
// below its count for every count, and a catalogue read answers lookups without a header text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lang/catalogue.hpp"
#include "lang/plural_rule.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr unsigned long kCounts[] = {0, 1, 2, 3, 5, 11, 12, 21, 22, 101, 1000000, ~0UL};

  dv::PluralRule rule;
  std::string error;
  if (rule.read(bytes, error)) {
    for (unsigned long n : kCounts)
      if (rule.form(n) >= rule.count()) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }

  dv::Catalogue catalogue;
  error.clear();
  if (catalogue.read(bytes, error)) {
    if (catalogue.find("") != nullptr) __builtin_trap();
    for (unsigned long n : kCounts) catalogue.findPlural("", n);
  } else if (error.empty() || !catalogue.empty()) {
    __builtin_trap();
  }
  return 0;
}
