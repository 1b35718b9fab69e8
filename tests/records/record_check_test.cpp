// What an import accepts: only files exactly as the game writes them.
#include <gtest/gtest.h>

#include <string>

#include "records/record_check.h"
#include "records/record_files.h"

namespace nemoka {
namespace {

// Only entry 1 is filled, with a name holding a comma and trailing blanks; every other entry keeps
// its default values.
BestGames sample_best() {
  BestGames best;
  best.Rec_score[1] = 1234;
  best.Rec_stage[1] = 5;
  best.Rec_class[1] = "中";
  best.Rec_name[1] = "髙橋Ⅲ,①～      ";
  best.Rec_date[1] = "2026/12/13";
  return best;
}

// A filled table and an all-default one both pass. The play total of 70000 is past 16 bits and is
// accepted, while the scores sit at the int16 ends, -32768 and 32767.
TEST(RecordCheck, WhatTheGameWritesIsAcceptedAndKnownByItsShape) {
  const RecordFileCheck best = check_record_file(format_best_games(sample_best()));
  EXPECT_TRUE(best.ok) << best.problem;
  EXPECT_EQ(best.kind, RecordFileKind::BestGames);
  EXPECT_TRUE(check_record_file(format_best_games(BestGames{})).ok);

  PlayCount plays;
  plays.Play_total = 70000;
  plays.Score_table[1] = -32768;
  plays.Score_table[2] = 32767;
  const RecordFileCheck count = check_record_file(format_play_count(plays));
  EXPECT_TRUE(count.ok) << count.problem;
  EXPECT_EQ(count.kind, RecordFileKind::PlayCount);
}

TEST(RecordCheck, AnythingElseIsRefusedWithAReason) {
  const std::string best = format_best_games(sample_best());
  std::string plays = format_play_count(PlayCount{});
  std::string score_out_of_range = plays;
  // In a default play-count file every line is 0, so the first match follows the total's line.
  // Adding 2 lands on the first score's digit, which becomes 40000, past the int16 range.
  score_out_of_range.replace(score_out_of_range.find("\r\n0\r\n") + 2, 1, "40000");
  std::string lf_only = best;
  // Each pass erases the '\r' at the found position, so every CRLF becomes a bare LF.
  for (std::size_t at; (at = lf_only.find("\r\n")) != std::string::npos;) lf_only.erase(at, 1);
  std::string stage_missing = best;
  // ",5," is entry 1's stage field; turning it into ",," leaves the stage empty.
  stage_missing.replace(stage_missing.find(",5,"), 3, ",,");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"UTF-8 text", "\xe6\x97\xa5\xe6\x9c\xac\r\n"},
      {"bytes that are no CP932", std::string("\x81\x7f\r\n", 4)},
      {"lines ending in LF alone", lf_only},
      {"no line end at the end", best.substr(0, best.size() - 2)},
      {"eleven lines", best.substr(best.find("\r\n") + 2)},
      {"a stage that is not a number", stage_missing},
      {"an unquoted name", std::string(best).erase(best.find("\",\"", best.find(",5,")) + 2, 1)},
      {"a score beyond 16 bits", score_out_of_range},
      {"a play count with a sign", std::string(plays).insert(0, "+")},
  };
  // Every case must be refused with a problem text that is not empty.
  for (const auto& c : cases) {
    const RecordFileCheck check = check_record_file(c.bytes);
    EXPECT_FALSE(check.ok) << c.what;
    EXPECT_FALSE(check.problem.empty()) << c.what;
  }
}

}  // namespace
}  // namespace nemoka
