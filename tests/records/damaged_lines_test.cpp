// Record files damaged in single lines: each such line costs its own row only, the file's bytes
// are copied aside before any save, and the player is told which lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "record_samples.h"
#include "records/record_files.h"
#include "records/records_start.h"
#include "support/temp_dir.h"

namespace nemoka {
namespace {

using testing::cp932;
using testing::TempDir;
using ::testing::HasSubstr;

// Splits on "\r\n" and keeps no end marks, so "a\r\nb\r\n" gives {"a", "b"} and an empty text
// gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The reverse of lines_of: every line, the last one too, ends with "\r\n".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The sample file with line n (from 1) replaced; an empty list drops it.
std::string best_with(int n, std::vector<std::string> replacement) {
  // Erasing line n and inserting the replacement there lets two replacement lines push every later
  // line one place down, while an empty list shortens the file by one line.
  std::vector<std::string> lines = lines_of(testing::best_games_text());
  lines.erase(lines.begin() + n - 1);
  lines.insert(lines.begin() + n - 1, replacement.begin(), replacement.end());
  return cp932(joined(lines));
}

// The same as best_with for the play-count sample, but the text is not converted to CP932.
std::string plays_with(int n, std::vector<std::string> replacement) {
  std::vector<std::string> lines = lines_of(testing::sample_play_count());
  lines.erase(lines.begin() + n - 1);
  lines.insert(lines.begin() + n - 1, replacement.begin(), replacement.end());
  return joined(lines);
}

struct DamagedLineCase {
  const char* name;
  const char* file;
  std::string bytes;
  // File line numbers from 1, in the order damaged_record_lines returns them.
  std::vector<int> damaged;
  // Always shown in the notice together with the file's path and its aside name.
  const char* told;  // the lines as the player reads them
  std::function<void(const RecordTables&)> check;
};

// The rows of the sample that every best-games case keeps, unless the case damaged them.
void sample_rows_kept(const RecordTables& t, std::vector<int> except) {
  const auto kept = [&](int i) {
    for (int e : except)
      if (e == i) return false;
    return true;
  };
  if (kept(0)) { EXPECT_EQ(t.best.Rec_name[0], "entry zero  "); }
  if (kept(1)) { EXPECT_EQ(t.best.Rec_name[1], "山田,太郎ⅢＡ①髙～"); }
  if (kept(2)) { EXPECT_EQ(t.best.Rec_score[2], 800); }
  if (kept(3)) { EXPECT_EQ(t.best.Rec_score[3], -3); }
  if (kept(11)) { EXPECT_EQ(t.best.Rec_date[11], "x"); }
  for (int e : except) {
    EXPECT_EQ(t.best.Rec_score[e], std::nullopt);
    EXPECT_EQ(t.best.Rec_stage[e], 0);
    EXPECT_EQ(t.best.Rec_name[e], std::nullopt);
  }
}

class DamagedLines : public ::testing::TestWithParam<DamagedLineCase> {};

// One start must give exactly one notice, copy the bytes aside and leave the file alone; after a
// save the file is clean, the copy is unchanged and the next start finds nothing.
TEST_P(DamagedLines, CostTheirRowOnlyAndTheBytesAreKeptAside) {
  const DamagedLineCase& c = GetParam();
  TempDir dir;
  dir.write(c.file, c.bytes);
  EXPECT_EQ(damaged_record_lines(c.file, c.bytes), c.damaged);

  RecordsFolder records;
  records.dir = dir.dir();
  const RecordsStart start = prepare_records(records, "20261213");
  ASSERT_EQ(start.notices.size(), 1u);
  EXPECT_THAT(start.notices[0], HasSubstr(dir.dir() + c.file));
  EXPECT_THAT(start.notices[0], HasSubstr(c.told));
  // The aside copy's name is built from the file, the start date and 1.
  const std::string aside = aside_name(c.file, "20261213", 1);
  EXPECT_THAT(start.notices[0], HasSubstr(aside));
  EXPECT_TRUE(start.not_saved.empty());
  EXPECT_EQ(dir.read(aside), c.bytes);
  EXPECT_EQ(dir.read(c.file), c.bytes);  // nothing is replaced before the save

  RecordTables tables = Load_score(dir.dir());
  c.check(tables);
  // The save rewrites the file from the loaded tables, so the damaged lines go and the copy kept
  // aside stays as it was.
  ASSERT_TRUE(Save_score(dir.dir(), tables).ok);
  EXPECT_EQ(dir.read(aside), c.bytes);
  EXPECT_TRUE(damaged_record_lines(c.file, dir.read(c.file)).empty());
  // The next start finds nothing more to keep.
  EXPECT_TRUE(prepare_records(records, "20261214").notices.empty());
}

// Numbers from "from" onward, one per line: (1, 12) gives "1" to "12".
std::string many_lines(int from, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(from + i));
  return joined(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLines,
    ::testing::Values(
        DamagedLineCase{"missing_field", kBestGamesFile,
                        best_with(3, {"800,9,\"初\",\"2026/12/12\""}), {3}, "3 行目",
                        [](const RecordTables& r) { sample_rows_kept(r, {2}); }},
        DamagedLineCase{"extra_field", kBestGamesFile,
                        best_with(2, {"1234,5,\"中\",\"名前\",\"2026/12/13\",\"余り\""}), {2},
                        "2 行目", [](const RecordTables& r) { sample_rows_kept(r, {1}); }},
        DamagedLineCase{"score_out_of_range", kBestGamesFile,
                        best_with(3, {"99999999999,9,\"初\",\"x\",\"d\""}), {3}, "3 行目",
                        [](const RecordTables& r) { sample_rows_kept(r, {2}); }},
        DamagedLineCase{"stage_out_of_range_and_text_for_a_score", kBestGamesFile,
                        best_with(2, {"1,70000,,,\"\"", "abc,1,,,\"\""}), {2, 3, 13},
                        "2、3、13 行目",
                        // the inserted line pushed the rest one place down, and line 13 over
                        [](const RecordTables& r) { EXPECT_EQ(r.best.Rec_score[1], std::nullopt); }},
        DamagedLineCase{"open_quote", kBestGamesFile, best_with(2, {"1,5,\"中,\"名前\",\"d\""}),
                        {2}, "2 行目", [](const RecordTables& r) { sample_rows_kept(r, {1}); }},
        DamagedLineCase{"eleven_lines", kBestGamesFile, best_with(12, {}), {12}, "12 行目",
                        [](const RecordTables& r) { sample_rows_kept(r, {11}); }},
        DamagedLineCase{"thirteen_lines", kBestGamesFile, best_with(12, {"77,2,,,\"x\"", "1,1,,,\"\""}),
                        {13}, "13 行目", [](const RecordTables& r) { sample_rows_kept(r, {}); }},
        DamagedLineCase{"play_total_out_of_range", kPlayCountFile,
                        plays_with(1, {"99999999999"}), {1}, "1 行目",
                        [](const RecordTables& r) {
                          EXPECT_EQ(r.plays.Play_total, 0);
                          EXPECT_EQ(r.plays.Score_table[0], -1);
                          EXPECT_EQ(r.plays.Score_table[1], 1999);
                        }},
        DamagedLineCase{"score_out_of_range_and_extra_field", kPlayCountFile,
                        plays_with(3, {"70000"}).replace(0, 2, "57,1"), {1, 3}, "1、3 行目",
                        [](const RecordTables& r) {
                          EXPECT_EQ(r.plays.Play_total, 0);
                          EXPECT_EQ(r.plays.Score_table[1], 0);
                          EXPECT_EQ(r.plays.Score_table[2], 1998);
                        }},
        DamagedLineCase{"a_thousand_and_one_lines", kPlayCountFile, plays_with(1002, {}), {1002},
                        "1002 行目",
                        [](const RecordTables& r) {
                          EXPECT_EQ(r.plays.Play_total, 57);
                          EXPECT_EQ(r.plays.Score_table[3], 1997);
                        }},
        DamagedLineCase{"only_twelve_lines_of_a_thousand", kPlayCountFile, many_lines(1, 12),
                        [] {
                          std::vector<int> lines;
                          for (int n = 13; n <= 1002; ++n) lines.push_back(n);
                          return lines;
                        }(),
                        "13、14、15、16、17、18、19、20、21、22 行目ほか 980 行",
                        [](const RecordTables& r) {
                          EXPECT_EQ(r.plays.Play_total, 1);
                          EXPECT_EQ(r.plays.Score_table[10], 12);
                          EXPECT_EQ(r.plays.Score_table[11], 0);
                        }}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A file as the game writes it, one without its last line end, and an empty one need nothing.
TEST(DamagedLines, WellFormedFilesHaveNone) {
  const std::string best = testing::sample_best_games();
  EXPECT_TRUE(damaged_record_lines(kBestGamesFile, best).empty());
  // Drops the final "\r\n".
  EXPECT_TRUE(damaged_record_lines(kBestGamesFile, best.substr(0, best.size() - 2)).empty());
  EXPECT_TRUE(damaged_record_lines(kPlayCountFile, testing::sample_play_count()).empty());
  EXPECT_TRUE(damaged_record_lines(kBestGamesFile, "").empty());
  EXPECT_TRUE(damaged_record_lines(kPlayCountFile, "").empty());
}

}  // namespace
}  // namespace nemoka
