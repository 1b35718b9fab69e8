// The browser build's CP932 tables against the desktop's converter, glibc's iconv: every byte and
// byte pair decodes the same, every code point encodes the same, and malformed UTF-8 fails at the
// same offset. Desktop only: the browser's C library has no CP932 to compare with.
#include "words/cp932_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "words/cp932.h"

namespace nemoka {
namespace {

std::string hex(std::string_view bytes) {
  std::string s;
  char buffer[4];
  for (unsigned char b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X", b);
    s += buffer;
  }
  return s;
}

std::string describe(const Converted& c) {
  return c.ok ? "ok " + hex(c.text) : "error at " + std::to_string(c.error_at);
}

// Runs both converters on every input and gives the first few inputs where they differ.
class Comparison {
 public:
  Comparison(std::function<Converted(std::string_view)> glibc,
             std::function<Converted(std::string_view)> table)
      : glibc_(std::move(glibc)), table_(std::move(table)) {}

  void check(const std::string& in) {
    ++checked_;
    Converted want = glibc_(in);
    Converted got = table_(in);
    if (got.ok == want.ok && got.text == want.text && got.error_at == want.error_at) return;
    if (++differences_ <= 10)
      report_ += hex(in) + ": glibc " + describe(want) + ", table " + describe(got) + "\n";
  }
  long checked() const { return checked_; }
  long differences() const { return differences_; }
  const std::string& report() const { return report_; }

 private:
  std::function<Converted(std::string_view)> glibc_, table_;
  long checked_ = 0;
  long differences_ = 0;
  std::string report_;
};

std::string utf8(std::uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | cp >> 18);
    s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

TEST(Cp932Table, DecodesEveryByteAndBytePairAsGlibc) {
  Comparison decode(cp932_to_utf8, cp932_table::to_utf8);
  // Alone, and between other text: a lone lead byte then takes the next byte as its trail.
  for (int a = 0; a < 0x100; ++a) {
    decode.check(bytes({a}));
    decode.check("A" + bytes({a}) + "\x82\xa0");
    for (int b = 0; b < 0x100; ++b) {
      decode.check(bytes({a, b}));
      decode.check("A" + bytes({a, b}) + "\x82\xa0");
    }
  }
  EXPECT_EQ(decode.checked(), 2 * (256 + 256 * 256));
  EXPECT_EQ(decode.differences(), 0) << decode.report();
}

TEST(Cp932Table, EncodesEveryCodePointAsGlibc) {
  Comparison encode(utf8_to_cp932, cp932_table::from_utf8);
  long encodable = 0;
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    encode.check(utf8(cp));
    encode.check("a" + utf8(cp) + "漢");
    encodable += cp932_encodable(utf8(cp));
  }
  EXPECT_EQ(encode.differences(), 0) << encode.report();
  // A sanity floor, so that two converters refusing everything cannot agree: CP932 holds
  // about 9,500 characters.
  EXPECT_GT(encodable, 9000);
}

TEST(Cp932Table, RefusesMalformedUtf8WhereGlibcDoes) {
  Comparison encode(utf8_to_cp932, cp932_table::from_utf8);
  // Bytes at the edges of UTF-8's ranges, to follow each lead byte.
  const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0,
                       0xBF, 0xC0, 0xC2, 0xE3, 0xF0, 0xF4, 0xFF};
  for (int a = 0; a < 0x100; ++a) {
    for (int b = 0; b < 0x100; ++b) encode.check(bytes({a, b}) + "z");
    if (a < 0x80) continue;
    for (int b : edges) {
      for (int c : edges) {
        encode.check(bytes({a, b, c}));
        for (int d : edges) encode.check(bytes({a, b, c, d}) + "z");
      }
    }
  }
  // Surrogates, whole, and the first code points past U+10FFFF.
  for (int b = 0xA0; b <= 0xBF; ++b) encode.check(bytes({0xED, b, 0x80}));
  encode.check(bytes({0xF4, 0x90, 0x80, 0x80}));
  encode.check(bytes({0xF8, 0x88, 0x80, 0x80, 0x80}));
  EXPECT_EQ(encode.differences(), 0) << encode.report();
}

}  // namespace
}  // namespace nemoka
