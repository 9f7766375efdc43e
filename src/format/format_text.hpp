// A FORMAT as the formatting layer takes it: its text, and for a text of the catalogue the place
// where that text keeps its own parsed form, built at its first use and kept for the run. Any
// other text (a test's, a tool's) is parsed once and found again by its content.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct ParsedFormat;

// A FORMAT text of the catalogue: its characters and its parsed form are this object's own, so
// that the writer and the reader find the parsed form through the object, without a lookup.
template <std::size_t N>
struct CatalogueFormat {
  char text[N];
  mutable const ParsedFormat* parsed = nullptr;  // set at the first use of the text

  consteval CatalogueFormat(const char (&s)[N]) {  // NOLINT: a text of the catalogue as written
    for (std::size_t k = 0; k < N; ++k) text[k] = s[k];
  }
  constexpr operator std::string_view() const { return {text, N - 1}; }  // NOLINT: used as text
};

struct FormatText {
  std::string_view text;
  const ParsedFormat** parsed = nullptr;  // the catalogue text's own place; none for any other

  // Any text is a FORMAT; the catalogue's bring their place with them.
  FormatText(std::string_view t) : text(t) {}    // NOLINT(google-explicit-constructor)
  FormatText(const char* t) : text(t) {}         // NOLINT(google-explicit-constructor)
  FormatText(const std::string& t) : text(t) {}  // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  FormatText(const CatalogueFormat<N>& f)  // NOLINT(google-explicit-constructor)
      : text(f), parsed(&f.parsed) {}
};
