// The shipped word files, read through the program's own loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "words/cp932.h"
#include "words/number_idioms.h"
#include "words/text.h"
#include "words/word_data.h"

namespace nemoka {
namespace {

// The static load runs once for the whole test binary, but the check runs on each call, so every
// test using the data reports a failed load. The data is still returned.
const WordData& shipped() {
  static const WordLoad load = load_word_data(NEMOKA_SOURCE_DIR "/data/");
  if (!load.ok) ADD_FAILURE() << load.error;
  return load.data;
}

// Decodes a three-byte UTF-8 form from the low four bits of the lead byte and the low six of each
// continuation byte: 一 (E4 B8 80) gives 0x4E00. 々 is also three bytes but lies outside the range,
// so it is matched by name first.
bool is_kanji(const std::string& ch) {
  // CJK Unified Ideographs (U+4E00..U+9FFF) and the iteration mark 々 (U+3005).
  if (ch == "々") return true;
  if (ch.size() != 3) return false;
  unsigned cp = ((ch[0] & 0x0Fu) << 12) | ((ch[1] & 0x3Fu) << 6) | (ch[2] & 0x3Fu);
  return cp >= 0x4E00 && cp <= 0x9FFF;
}

// EXPECT rather than ASSERT: a missing file is reported and gives an empty text.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line where two texts part, for a readable failure.
std::string first_difference(const std::string& got, const std::string& want) {
  std::istringstream g(got), w(want);
  std::string gl, wl;
  for (int line = 1;; ++line) {
    // Both lines are read on every pass, so the two texts stay in step line by line.
    bool more_g = static_cast<bool>(std::getline(g, gl)), more_w = static_cast<bool>(std::getline(w, wl));
    if (!more_g && !more_w) return "no line differs";
    // A text that ends early is caught by the differing more flags even when the last lines match.
    if (gl != wl || more_g != more_w)
      return "line " + std::to_string(line) + ": got \"" + gl + "\", want \"" + wl + "\"";
  }
}

// The word files are made from data/src (UTF-8, one "idiom,meaning" a line) by
// tools/make_words.sh, through glibc's CP932. Whichever converter this build has must read them
// back to their sources and write them again byte for byte: the browser build has its own.
TEST(ShippedWords, FilesDecodeToTheirSourcesAndEncodeBackByteForByte) {
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(NEMOKA_SOURCE_DIR "/data/src"))
    if (entry.path().filename().string().rfind("words-", 0) == 0) sources.push_back(entry.path());
  // The order of directory_iterator is unspecified, so sorting joins the sources in file-name
  // order.
  std::sort(sources.begin(), sources.end());
  ASSERT_FALSE(sources.empty());
  std::string meanings, idioms;
  for (const auto& path : sources) {
    std::istringstream lines(read_file(path));
    for (std::string line; std::getline(lines, line);) {
      // Lines end in CRLF because the decoded shipped files are compared with these texts byte for
      // byte.
      meanings += line + "\r\n";
      // Keeps the text before the first comma. A line without one is kept whole, since find then
      // gives npos.
      idioms += line.substr(0, line.find(',')) + "\r\n";
    }
  }
  const struct {
    const char* file;
    const std::string& utf8;
  } files[] = {{kMeaningFile, meanings}, {kIdiomFile, idioms}};
  for (const auto& f : files) {
    const std::string bytes = read_file(std::string(NEMOKA_SOURCE_DIR "/data/") + f.file);
    // An ASSERT stops at the first file that will not convert, and error_at gives the byte where
    // it failed.
    Converted decoded = cp932_to_utf8(bytes);
    ASSERT_TRUE(decoded.ok) << f.file << " fails at byte " << decoded.error_at;
    EXPECT_TRUE(decoded.text == f.utf8) << f.file << ", " << first_difference(decoded.text, f.utf8);
    Converted encoded = utf8_to_cp932(decoded.text);
    ASSERT_TRUE(encoded.ok) << f.file << " fails at byte " << encoded.error_at;
    EXPECT_TRUE(encoded.text == bytes) << f.file << " does not encode back to its own bytes";
  }
  // The sources hold CP932's own ～ (U+FF5E), which plain Shift_JIS would read as 〜 (U+301C).
  EXPECT_NE(meanings.find("～"), std::string::npos);
}

TEST(ShippedWords, ListHoldsBetween340And351DistinctFourKanjiIdioms) {
  const WordData& w = shipped();
  EXPECT_GE(w.Idiom_total, 340);
  EXPECT_LE(w.Idiom_total, 351);
  std::set<std::string> seen;
  // The key is the four kanji sorted, so two idioms with the same kanji in another order land on
  // one key.
  std::map<std::string, std::string> by_letters;  // sorted kanji -> idiom
  for (const std::string& idiom : w.Idiom_list) {
    auto chars = utf8_chars(idiom);
    EXPECT_EQ(chars.size(), 4u) << idiom;
    for (const auto& ch : chars) EXPECT_TRUE(is_kanji(ch)) << idiom << " holds " << ch;
    EXPECT_TRUE(seen.insert(idiom).second) << idiom << " twice";
    std::sort(chars.begin(), chars.end());
    std::string key = chars[0] + chars[1] + chars[2] + chars[3];
    // For a taken key, emplace leaves the earlier idiom in place and fresh is false, so the check
    // fails unless that idiom is this one.
    auto [it, fresh] = by_letters.emplace(key, idiom);
    EXPECT_TRUE(fresh || it->second == idiom) << idiom << " and " << it->second << " are anagrams";
  }
}

TEST(ShippedWords, MeaningFileIsInStepAndEveryMeaningHasItsShape) {
  const WordData& w = shipped();
  // ASSERT first, so the indexing by k below stays within both lists.
  ASSERT_EQ(w.List1_items.size(), w.Idiom_list.size());
  for (int k = 0; k < w.Idiom_total; ++k) {
    EXPECT_EQ(w.List1_items[k], w.Idiom_list[k]) << "record " << k;
    const std::string& m = w.meaning(k);
    // Counted in characters, not bytes.
    std::size_t length = utf8_length(m);
    EXPECT_GE(length, 30u) << w.Idiom_list[k] << ": " << m;
    EXPECT_LE(length, 160u) << w.Idiom_list[k] << ": " << m;
    EXPECT_NE(m.find("。"), std::string::npos) << w.Idiom_list[k] << ": " << m;
    // Opens with the reading in hiragana between full-width brackets.
    EXPECT_EQ(m.rfind("（", 0), 0u) << w.Idiom_list[k] << ": " << m;
    std::size_t close = m.find("）");
    ASSERT_NE(close, std::string::npos) << w.Idiom_list[k];
    // Skips the three UTF-8 bytes of （ and reads up to the closing ）.
    for (const std::string& ch : utf8_chars(m.substr(3, close - 3))) {
      // Lead byte E3 followed by 81, or by 82 with a last byte up to 9F, is the UTF-8 form of
      // U+3040 to U+309F.
      bool hiragana = ch.size() == 3 && static_cast<unsigned char>(ch[0]) == 0xE3 &&
                      ((static_cast<unsigned char>(ch[1]) == 0x81) ||
                       (static_cast<unsigned char>(ch[1]) == 0x82 &&
                        static_cast<unsigned char>(ch[2]) <= 0x9F));
      EXPECT_TRUE(hiragana || ch == "ー") << w.Idiom_list[k] << " reading holds " << ch;
    }
  }
}

TEST(ShippedWords, EveryIdiomTheProgramShowsIsInTheList) {
  const WordData& w = shipped();
  std::set<std::string> list(w.Idiom_list.begin(), w.Idiom_list.end());
  std::vector<std::string> shown = {
      // the commentary remarks
      "一念発起", "大器晩成", "臥薪嘗胆", "初志貫徹", "才気煥発", "意志薄弱", "誇大妄想",
      "一気呵成", "意気消沈", "前人未踏", "電光石火", "心機一転", "四苦八苦", "千載一遇",
      "臨機応変", "悪口雑言", "時期尚早", "被害妄想", "一心不乱", "優柔不断", "悪戦苦闘",
      "暗中模索", "試行錯誤", "一喜一憂", "一刀両断", "得意満面", "温故知新", "順風満帆",
      "百戦錬磨", "快刀乱麻", "外交辞令", "油断大敵", "危機一髪",
      // the ending and the splash logo
      "満願成就", "虎視眈眈"};
  NumberIdioms numbers = make_number_idioms();
  // The loop reads Num_pos[0][n] as the count of number idioms for n, and takes them from
  // Num_words[1..count][n].
  for (int n = 1; n <= 8; ++n)
    for (int k = 1; k <= numbers.Num_pos[0][n]; ++k) shown.push_back(numbers.Num_words[k][n]);
  for (const std::string& idiom : shown) EXPECT_TRUE(list.count(idiom)) << idiom << " is missing";
}

}  // namespace
}  // namespace nemoka
