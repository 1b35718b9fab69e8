#include "words/cp932_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nemoka::cp932_table {

namespace {

constexpr std::uint16_t kNoChar = 0xFFFF;  // also "no code" in the encoding table
constexpr std::uint16_t kLead = 0xFFFE;

struct OneWay {
  std::uint32_t code_point;
  std::uint16_t code;
};

struct CodePointRange {
  std::uint32_t first;
  std::uint32_t last;
};

#include "words/cp932_table.inc"

static_assert(kFirstTrail > 0 && kLastTrail < 0x100 && kFirstTrail <= kLastTrail);

// The code each BMP character encodes to (a byte below 0x100, else lead and trail), or kNoChar:
// the decoding tables turned round, less the duplicates encoding passes over, plus the
// characters that encode one way only. Built once, on first use.
const std::vector<std::uint16_t>& encoding_table() {
  static const std::vector<std::uint16_t> table = [] {
    std::vector<std::uint16_t> t(0x10000, kNoChar);
    auto decode_only = [](std::uint16_t code) {
      return std::binary_search(kDecodeOnly.begin(), kDecodeOnly.end(), code);
    };
    for (int b = 0; b < 0x100; ++b)
      if (kSingle[b] < kLead && !decode_only(static_cast<std::uint16_t>(b)))
        t[kSingle[b]] = static_cast<std::uint16_t>(b);
    for (int lead = 0; lead < 0x100; ++lead) {
      if (kLeadRow[lead] < 0) continue;
      for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        std::uint16_t ch = kDouble[kLeadRow[lead]][trail - kFirstTrail];
        auto code = static_cast<std::uint16_t>(lead << 8 | trail);
        if (ch != kNoChar && !decode_only(code)) t[ch] = code;
      }
    }
    for (const OneWay& w : kEncodeOnly) t[w.code_point] = w.code;
    return t;
  }();
  return table;
}

bool dropped(std::uint32_t cp) {
  for (const CodePointRange& r : kDropped)
    if (cp >= r.first && cp <= r.last) return true;
  return false;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {  // the tables hold BMP characters only
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The well-formed UTF-8 sequence at the start of text: its code point and length, or a length of
// 0 when the bytes there are not one (overlong forms, surrogates and code points past U+10FFFF
// included, as glibc refuses them too).
struct Utf8Char {
  std::uint32_t cp = 0;
  std::size_t length = 0;
};

Utf8Char read_utf8(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length;
  std::uint32_t cp;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0Fu;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07u;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char b = byte(i);
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return {};
    cp = cp << 6 | (b & 0x3Fu);
  }
  return {cp, length};
}

}  // namespace

Converted to_utf8(std::string_view cp932_bytes) {
  Converted result;
  std::string out;
  out.reserve(cp932_bytes.size() * 3 / 2 + 16);
  std::size_t i = 0;
  while (i < cp932_bytes.size()) {
    auto b = static_cast<unsigned char>(cp932_bytes[i]);
    std::uint16_t ch = kSingle[b];
    std::size_t length = 1;
    if (ch == kLead) {
      ch = kNoChar;
      length = 2;
      if (i + 1 < cp932_bytes.size()) {
        auto trail = static_cast<unsigned char>(cp932_bytes[i + 1]);
        if (trail >= kFirstTrail && trail <= kLastTrail) ch = kDouble[kLeadRow[b]][trail - kFirstTrail];
      }
    }
    if (ch == kNoChar) {
      result.error_at = i;
      return result;
    }
    append_utf8(out, ch);
    i += length;
  }
  result.ok = true;
  result.text = std::move(out);
  return result;
}

Converted from_utf8(std::string_view utf8_text) {
  Converted result;
  const std::vector<std::uint16_t>& table = encoding_table();
  std::string out;
  out.reserve(utf8_text.size());
  std::size_t i = 0;
  while (i < utf8_text.size()) {
    Utf8Char c = read_utf8(utf8_text.substr(i));
    std::uint16_t code = c.length == 0 || c.cp > 0xFFFF ? kNoChar : table[c.cp];
    if (code == kNoChar && c.length != 0 && dropped(c.cp)) {
      i += c.length;
      continue;
    }
    if (code == kNoChar) {
      result.error_at = i;
      return result;
    }
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    i += c.length;
  }
  result.ok = true;
  result.text = std::move(out);
  return result;
}

}  // namespace nemoka::cp932_table
