/*
 * Splits, counts and cuts UTF-8 text by looking at lead bytes alone; continuation bytes are never
 * checked. It also formats numbers with a blank where a plus sign would go.
 */
#include "words/text.h"

namespace nemoka {

namespace {
// Example: 0xE4 >> 4 == 0xE, so this is a 3-byte sequence. Continuation bytes and 0xF8 and above
// fall through to a length of 1.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte counts as one character of its own
}
}  // namespace

std::vector<std::string> utf8_chars(std::string_view text) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequence_length(static_cast<unsigned char>(text[i]));
    // A sequence cut short at the end of the text is kept as a shorter string rather than read
    // past the end.
    if (i + n > text.size()) n = text.size() - i;
    chars.emplace_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

// Nothing is clipped here, but a truncated last sequence still adds exactly one to the count
// before the loop ends.
std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count)
    i += sequence_length(static_cast<unsigned char>(text[i]));
  return count;
}

std::string utf8_char_at(std::string_view text, std::size_t n) {
  // Counting starts at 1, so n = 0 never matches and returns "".
  std::size_t index = 1;
  for (std::size_t i = 0; i < text.size(); ++index) {
    std::size_t len = sequence_length(static_cast<unsigned char>(text[i]));
    if (i + len > text.size()) len = text.size() - i;
    if (index == n) return std::string(text.substr(i, len));
    i += len;
  }
  return {};
}

std::string utf8_left(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < n; ++count)
    i += sequence_length(static_cast<unsigned char>(text[i]));
  // The last lead byte may claim more bytes than remain, so i is clamped before cutting the text.
  if (i > text.size()) i = text.size();
  return std::string(text.substr(0, i));
}

std::string number_text(long long n) {
  // Example: 5 gives " 5" and -5 gives "-5". Both take the same width.
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

// Example: 5 gives " 5 ".
std::string printed_number(long long n) { return number_text(n) + " "; }

}  // namespace nemoka
