#pragma once
// Record files as the game writes them, for the record tests.
#include <string>

#include "words/cp932.h"

namespace nemoka::testing {

inline std::string cp932(const std::string& utf8) { return utf8_to_cp932(utf8).text; }

// The best-games text (UTF-8): entries 0 and 11 hold values of their own, one entry is all
// blanks, one name holds a comma, some fields have no value.
inline std::string best_games_text() {
  std::string text =
      "999,3,\"上\",\"entry zero  \",\"2026/01/01\"\r\n"
      "1234,5,\"中\",\"山田,太郎ⅢＡ①髙～\",\"2026/12/13\"\r\n"
      "800,9,\"初\",\"            \",\"2026/12/12\"\r\n"
      "-3,0,,,\"\"\r\n";
  for (int i = 4; i <= 10; ++i) text += ",0,,,\"\"\r\n";
  text += "77,2,\"中\",\"eleven      \",\"x\"\r\n";
  return text;
}

inline std::string sample_best_games() { return cp932(best_games_text()); }

inline std::string sample_play_count() {
  std::string text = "57\r\n-1\r\n";  // entry 0 is kept as it is, even when odd
  for (int i = 1; i <= 1000; ++i) text += std::to_string(i <= 3 ? 2000 - i : 0) + "\r\n";
  return text;
}

}  // namespace nemoka::testing
