/*
 * Checks the loading of the idiom file and the meaning file, which are CP932 text read with
 * FieldReader, either from a directory with load_word_data or from bytes with parse_word_files.
 * The parameterized bad cases require each refusal message to name the file and the fault. The
 * number idiom table is checked against its counts and kanji positions.
 */
#include "words/word_data.h"

#include <gtest/gtest.h>

#include "support/fixture_words.h"
#include "support/temp_dir.h"
#include "words/number_idioms.h"

namespace nemoka {
namespace {

using testing::crlf_lines;
using testing::fixture_idioms;
using testing::meaning_file_for;
using testing::TempDir;

TEST(WordData, LoadsBothFilesFromTheProgramDirectory) {
  TempDir dir;
  auto idioms = fixture_idioms(300);
  dir.write(kIdiomFile, crlf_lines(idioms));
  dir.write(kMeaningFile, meaning_file_for(idioms));

  WordLoad load = load_word_data(dir.dir());
  ASSERT_TRUE(load.ok) << load.error;
  EXPECT_EQ(load.data.Idiom_total, 300);
  EXPECT_EQ(load.data.Idiom_list, idioms);
  EXPECT_EQ(load.data.List1_items, idioms);
  EXPECT_EQ(load.data.meaning(7), "（よみ）意味その7。例。");
  // Meaning_list has kIdiomCapacity entries even though only 300 idioms are loaded.
  EXPECT_EQ(load.data.Meaning_list.size(), static_cast<std::size_t>(kIdiomCapacity));
  EXPECT_EQ(load.data.idiom(300), "");  // past the list reads as empty text
}

// The first line holds two idioms split by a comma, so 261 lines still give 262 idioms.
// List1_items takes each meaning record's idiom field.
TEST(WordData, TwoIdiomsOnALineAndQuotedMeanings) {
  auto idioms = fixture_idioms(262);
  std::vector<std::string> lines(idioms.begin() + 2, idioms.end());
  lines.insert(lines.begin(), idioms[0] + "," + idioms[1]);
  std::string meanings = crlf_lines({idioms[0] + ",\"（よみ）甲, 乙。\"", idioms[1] + ",甲, 乙"});

  WordLoad load = parse_word_files(crlf_lines(lines), meanings);
  ASSERT_TRUE(load.ok) << load.error;
  EXPECT_EQ(load.data.Idiom_list[1], idioms[1]);
  EXPECT_EQ(load.data.meaning(0), "（よみ）甲, 乙。");
  // Unquoted, the comma splits the meaning: " 乙" becomes the next record's idiom.
  EXPECT_EQ(load.data.meaning(1), "甲");
  EXPECT_EQ(load.data.List1_items.at(2), "乙");  // blanks before a field are skipped
}

// One meaning record for 270 idioms: meaning(1) reads as empty text, and List1_items has one entry
// per record read.
TEST(WordData, ShortMeaningFileLeavesTheRestEmpty) {
  auto idioms = fixture_idioms(270);
  WordLoad load = parse_word_files(crlf_lines(idioms), meaning_file_for({idioms[0]}));
  ASSERT_TRUE(load.ok) << load.error;
  EXPECT_EQ(load.data.meaning(1), "");
  EXPECT_EQ(load.data.List1_items.size(), 1u);
}

TEST(WordData, SameIdiomTwiceIsAllowed) {
  auto idioms = fixture_idioms(270);
  idioms[5] = idioms[4];
  // An empty meaning file is accepted, and duplicate idioms are not checked.
  EXPECT_TRUE(parse_word_files(crlf_lines(idioms), "").ok);
}

struct BadFileCase {
  const char* name;
  std::string idiom_bytes;
  std::string meaning_bytes;
  std::string message_part;  // the message must name the file and say what is wrong
};

class BadWordFiles : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadWordFiles, AreRefusedWithAMessage) {
  const BadFileCase& c = GetParam();
  WordLoad load = parse_word_files(c.idiom_bytes, c.meaning_bytes);
  EXPECT_FALSE(load.ok);
  EXPECT_NE(load.error.find(c.message_part), std::string::npos) << load.error;
}

// Each case alters a valid 300-idiom file. Offsets count from 0: the 0xA0 inserted after 100 bytes
// is reported at byte 100. Idioms count from 1: index 10 is reported as the 11th. 259 idioms are
// too few and 352 are too many; the message gives 351 as the limit. A trailing CRLF adds an empty
// field, which is not four characters. 352 meaning records for 300 idioms are too many records.
std::vector<BadFileCase> bad_cases() {
  auto ok = fixture_idioms(300);
  std::string good = crlf_lines(ok);
  auto five = ok;
  five[10] = "一二三四五";
  auto three = ok;
  three[20] = "一二三";
  std::string meanings_352 = meaning_file_for(fixture_idioms(352));
  return {
      {"not_cp932", good.substr(0, 100) + "\xa0" + good.substr(100), "",
       std::string(kIdiomFile) + " の 100 バイト目"},
      {"meaning_not_cp932", good, "\x81\x20", kMeaningFile},
      {"too_few", crlf_lines(fixture_idioms(259)), "", "259 個しかありません"},
      {"empty", "", "", "0 個しかありません"},
      {"too_many", crlf_lines(fixture_idioms(352)), "", "351 個まで"},
      {"five_characters", crlf_lines(five), "", "11 番目の熟語「一二三四五」"},
      {"three_characters", crlf_lines(three), "", "四文字ではありません"},
      {"blank_line", good + "\r\n", "", "四文字ではありません"},
      {"too_many_meanings", good, meanings_352, std::string(kMeaningFile) + " の記録が多すぎます"},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, BadWordFiles, ::testing::ValuesIn(bad_cases()),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The idiom file is reported first. Once it exists, the missing meaning file is named. Both
// messages join dir.dir() and the file name directly.
TEST(WordData, MissingFileIsNamed) {
  TempDir dir;
  WordLoad load = load_word_data(dir.dir());
  EXPECT_FALSE(load.ok);
  EXPECT_NE(load.error.find(dir.dir() + kIdiomFile), std::string::npos) << load.error;

  dir.write(kIdiomFile, crlf_lines(fixture_idioms(300)));
  load = load_word_data(dir.dir());
  EXPECT_FALSE(load.ok);
  EXPECT_NE(load.error.find(kMeaningFile), std::string::npos) << load.error;
}

// A separator is added only when the text does not already end in one, so "/" stays "/".
TEST(WordData, ProgramDirectoryGetsExactlyOneSeparator) {
  EXPECT_EQ(with_trailing_separator("/"), "/");
  EXPECT_EQ(with_trailing_separator("/opt/nemoka"), "/opt/nemoka/");
  EXPECT_EQ(with_trailing_separator("/opt/nemoka/"), "/opt/nemoka/");
}

// Num_pos[0][n] counts the idioms for the number n; row 0 and column 0 are otherwise unused.
// Num_words[k][n] is the k-th idiom for n, and Num_pos[k][n] is its kanji's 1-based character
// position. For example, 二 is the 3rd character of 一石二鳥.
TEST(NumberIdioms, TableAsDesigned) {
  NumberIdioms t = make_number_idioms();
  const int counts[9] = {0, 6, 2, 6, 5, 3, 1, 1, 3};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(t.Num_pos[0][n], counts[n]) << n;
  EXPECT_EQ(t.Num_words[1][1], "一期一会");
  EXPECT_EQ(t.Num_pos[1][1], 1);
  EXPECT_EQ(t.Num_words[1][2], "一石二鳥");
  EXPECT_EQ(t.Num_pos[1][2], 3);
  EXPECT_EQ(t.Num_words[2][4], "再三再四");
  EXPECT_EQ(t.Num_pos[2][4], 4);
  EXPECT_EQ(t.Num_words[1][6], "五臓六腑");
  EXPECT_EQ(t.Num_words[1][7], "七転八倒");
  EXPECT_EQ(t.Num_words[3][8], "八方美人");
  // Every marked position really holds the number's kanji.
  const char* digits[9] = {"", "一", "二", "三", "四", "五", "六", "七", "八"};
  // The positions are passed to utf8_char_at, which counts from 1, as "一期一会" at 2 giving "期"
  // shows.
  for (int n = 1; n <= 8; ++n)
    for (int k = 1; k <= t.Num_pos[0][n]; ++k)
      EXPECT_EQ(utf8_char_at(t.Num_words[k][n], static_cast<std::size_t>(t.Num_pos[k][n])),
                digits[n])
          << t.Num_words[k][n];
}

}  // namespace
}  // namespace nemoka
