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

TEST(Cp932, KnownBytes) {
  EXPECT_EQ(utf8_to_cp932("Ⅲ").text, "\x87\x56");
  EXPECT_EQ(cp932_to_utf8("\x88\x9f").text, "亜");
}

TEST(Cp932, UndecodableBytesAreAnErrorWithTheirOffset) {
  struct Case {
    std::string bytes;
    std::size_t offset;
  } cases[] = {
      {std::string("ab\x88", 3), 2},          // a lead byte cut off at the end
      {std::string("a\x81\x20z", 4), 1},      // a lead byte followed by a bad trail byte
      {std::string("abc\xa0", 4), 3},         // a byte that is no character
  };
  for (const Case& c : cases) {
    Converted r = cp932_to_utf8(c.bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_at, c.offset);
  }
}

TEST(Cp932, UnencodableCharactersAreAnError) {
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
