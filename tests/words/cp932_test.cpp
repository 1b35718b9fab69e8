#include "words/cp932.h"

#include <gtest/gtest.h>

#include "words/text.h"

namespace nemoka {
namespace {

TEST(Cp932, RoundTripsTheCodePageExtensions) {
  // Characters that plain Shift_JIS tables lose: the NEC and IBM extensions and 〜/～.
  for (const char* text : {"ネモカⅢ", "①", "髙", "～", "一期一会,\"名前\"\r\n", "ｱｲｳ"}) {
    Converted bytes = utf8_to_cp932(text);
    ASSERT_TRUE(bytes.ok) << text;
    Converted back = cp932_to_utf8(bytes.text);
    ASSERT_TRUE(back.ok) << text;
    EXPECT_EQ(back.text, text);
  }
}

// Where CP932 parts from plain Shift_JIS: the single bytes 0x5C and 0x7E, the rows it maps to
// other characters, the NEC row 13, the NEC-selected IBM rows (0xED, 0xEE), the IBM rows
// (0xFA-0xFC) and the user-defined area. Both builds must agree with these, whatever converts.
struct KnownCode {
  const char* bytes;
  const char* utf8;
  enum { kBothWays, kDecodesOnly, kEncodesOnly } way;
};

TEST(Cp932, KnownCodes) {
  const KnownCode cases[] = {
      {"\x88\x9f", "亜", KnownCode::kBothWays},
      {"\x5c", "\\", KnownCode::kBothWays},  // a backslash, not the yen sign
      {"\x7e", "~", KnownCode::kBothWays},    // a tilde, not the overline
      {"\x5c", "¥", KnownCode::kEncodesOnly},
      {"\x7e", "‾", KnownCode::kEncodesOnly},
      {"\xa1", "｡", KnownCode::kBothWays},
      {"\x81\x5c", "―", KnownCode::kBothWays},
      {"\x81\x5c", "—", KnownCode::kEncodesOnly},
      {"\x81\x5f", "＼", KnownCode::kBothWays},
      {"\x81\x60", "～", KnownCode::kBothWays},
      {"\x81\x60", "〜", KnownCode::kEncodesOnly},
      {"\x81\x61", "∥", KnownCode::kBothWays},
      {"\x81\x61", "‖", KnownCode::kEncodesOnly},
      {"\x81\x7c", "－", KnownCode::kBothWays},
      {"\x81\x7c", "−", KnownCode::kEncodesOnly},
      {"\x81\x91", "￠", KnownCode::kBothWays},
      {"\x81\x91", "¢", KnownCode::kEncodesOnly},
      {"\x81\x92", "￡", KnownCode::kBothWays},
      {"\x81\x92", "£", KnownCode::kEncodesOnly},
      {"\x81\xca", "￢", KnownCode::kBothWays},  // also at 0xEEF9 and 0xFA54
      {"\x81\xca", "¬", KnownCode::kEncodesOnly},
      {"\x81\xe0", "≒", KnownCode::kBothWays},
      {"\x87\x90", "≒", KnownCode::kDecodesOnly},  // NEC row 13's copy of 0x81E0
      {"\x81\xe6", "∵", KnownCode::kBothWays},
      {"\x87\x9a", "∵", KnownCode::kDecodesOnly},
      {"\xfa\x5b", "∵", KnownCode::kDecodesOnly},
      {"\x87\x40", "①", KnownCode::kBothWays},
      {"\x87\x54", "Ⅰ", KnownCode::kBothWays},  // NEC row 13 over the IBM copy
      {"\xfa\x4a", "Ⅰ", KnownCode::kDecodesOnly},
      {"\x87\x56", "Ⅲ", KnownCode::kBothWays},
      {"\x87\x5f", "㍉", KnownCode::kBothWays},
      {"\xfa\x40", "ⅰ", KnownCode::kBothWays},  // the IBM row over the NEC-selected copy
      {"\xee\xef", "ⅰ", KnownCode::kDecodesOnly},
      {"\xfa\x5c", "纊", KnownCode::kBothWays},
      {"\xed\x40", "纊", KnownCode::kDecodesOnly},
      {"\xfa\x55", "￤", KnownCode::kBothWays},
      {"\xee\xfa", "￤", KnownCode::kDecodesOnly},
      {"\xfb\xfc", "髙", KnownCode::kBothWays},
      {"\xf0\x40", "\ue000", KnownCode::kBothWays},  // the user-defined area
      {"\xf9\xfc", "\ue757", KnownCode::kBothWays},
  };
  for (const KnownCode& c : cases) {
    if (c.way != KnownCode::kEncodesOnly) {
      Converted decoded = cp932_to_utf8(c.bytes);
      EXPECT_TRUE(decoded.ok && decoded.text == c.utf8) << c.utf8 << " from its bytes";
    }
    if (c.way != KnownCode::kDecodesOnly) {
      Converted encoded = utf8_to_cp932(c.utf8);
      EXPECT_TRUE(encoded.ok && encoded.text == c.bytes) << c.utf8 << " to its bytes";
    }
  }
}

TEST(Cp932, UndecodableBytesAreAnErrorWithTheirOffset) {
  struct Case {
    std::string bytes;
    std::size_t offset;
  } cases[] = {
      {std::string("ab\x88", 3), 2},          // a lead byte cut off at the end
      {std::string("a\x81\x20z", 4), 1},      // a lead byte followed by a bad trail byte
      {std::string("abc\xa0", 4), 3},         // a byte that is no character
      {std::string("\x82\xa0\xfd", 3), 2},     // 0xFD-0xFF too
      {std::string("\x82\xa0\x81\x7f", 4), 2}, // a trail byte in range that completes nothing
  };
  for (const Case& c : cases) {
    Converted r = cp932_to_utf8(c.bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_at, c.offset);
  }
}

TEST(Cp932, UnencodableCharactersAreAnError) {
  Converted r = utf8_to_cp932("漢字¦");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error_at, 6u);
  r = utf8_to_cp932("ab\xe3\x81z");  // not UTF-8
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error_at, 2u);
  EXPECT_FALSE(utf8_to_cp932("abc😀").ok);
  EXPECT_FALSE(cp932_encodable("😀"));
  EXPECT_FALSE(cp932_encodable("한"));
  EXPECT_TRUE(cp932_encodable("漢"));
}

TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(utf8_length("一期一会"), 4u);
  EXPECT_EQ(utf8_char_at("一期一会", 2), "期");
  EXPECT_EQ(utf8_char_at("一期一会", 5), "");
  EXPECT_EQ(utf8_left("山田太郎abc", 5), "山田太郎a");
  EXPECT_EQ(utf8_chars("aあ"), (std::vector<std::string>{"a", "あ"}));
}

TEST(Text, NumbersCarryTheirSignPlace) {
  EXPECT_EQ("第" + number_text(1) + "面 開始", "第 1面 開始");
  EXPECT_EQ(number_text(-5), "-5");
  EXPECT_EQ(printed_number(57), " 57 ");
}

}  // namespace
}  // namespace nemoka
