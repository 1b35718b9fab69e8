#pragma once
// UTF-8 text helpers: the game counts characters, never bytes.
#include <string>
#include <string_view>
#include <vector>

namespace nemoka {

// Splits UTF-8 text into its characters (code points), each as its own UTF-8 string.
std::vector<std::string> utf8_chars(std::string_view text);

// Number of characters (code points) in UTF-8 text.
std::size_t utf8_length(std::string_view text);

// Character n (counted from 1) of UTF-8 text, or "" past the end.
std::string utf8_char_at(std::string_view text, std::size_t n);

// The first n characters of UTF-8 text.
std::string utf8_left(std::string_view text, std::size_t n);

// A number joined into a caption: one leading blank in place of the sign ("第" + 1 -> "第 1").
std::string number_text(long long n);

// A number printed on a picture surface: one blank before (the sign place) and one after.
std::string printed_number(long long n);

}  // namespace nemoka
