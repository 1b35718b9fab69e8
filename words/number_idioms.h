#pragma once
// The fixed table of idioms that hold a number kanji, drawn in the board's background.
#include <array>
#include <cstdint>
#include <string>

namespace nemoka {

struct NumberIdioms {
  // [slot 0..6][number 0..8]; Num_pos[0][n] is how many idioms number n has.
  std::array<std::array<std::string, 9>, 7> Num_words;  // no "{}": clang 14 crashes on it
  std::array<std::array<std::int16_t, 9>, 7> Num_pos{};
};

NumberIdioms make_number_idioms();

}  // namespace nemoka
