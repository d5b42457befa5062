// The characters of a line typed in the terminal's codeset: where each ends and how many columns
// the screen gives it, so that the line editor moves, erases and places the cursor by whole
// characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

struct Character {
  std::size_t length;  // in bytes, at least one
  int width;           // columns on the screen; -1 when the screen cannot show it as it is (a
                       // control code, an invalid byte)
};

class CharacterMeasure {
 public:
  // How characters are told apart: by the C library under the locale loaded (any codeset it
  // knows, widths by wcwidth), or, where no locale of the terminal's codeset is loaded, as UTF-8
  // with widths from a table of its own, or one byte a character.
  enum class Rule { kLocale, kUtf8, kSingleByte };
  explicit CharacterMeasure(Rule rule) : rule_(rule) {}

  // The first character of bytes, which is not empty; a byte that starts no whole character is a
  // character of its own. Cannot fail.
  Character First(std::string_view bytes) const;

 private:
  Character FirstByLocale(std::string_view bytes) const;
  static Character FirstUtf8(std::string_view bytes);

  Rule rule_;
};

// The columns of a code point as the terminal shows it in UTF-8, for when no locale says so: two
// for the East Asian wide and full-width ranges, none for combining marks, -1 for a control
// code, one otherwise. Cannot fail.
int Utf8Width(char32_t cp);

}  // namespace console
