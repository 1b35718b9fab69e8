#pragma once
// The best-games file "nemoka.log" and the play-count file "Kiroku.log" (CP932, CR LF).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nemoka {

inline constexpr const char* kBestGamesFile = "nemoka.log";
inline constexpr const char* kPlayCountFile = "Kiroku.log";

// Entries 0..11; 1..10 are the table, best first. 0 and 11 are kept but never shown.
struct BestGames {
  std::array<std::optional<std::int32_t>, 12> Rec_score{};  // no value compares as 0
  std::array<std::int16_t, 12> Rec_stage{};
  std::array<std::optional<std::string>, 12> Rec_class{};
  std::array<std::optional<std::string>, 12> Rec_name{};
  std::array<std::string, 12> Rec_date{};

  // Copies all five fields of entry from into entry to.
  void copy_entry(int from, int to);
};

struct PlayCount {
  std::int32_t Play_total = 0;
  std::array<std::int16_t, 1002> Score_table{};  // 1..1000 ranked; 0 kept; 1001 unused
};

struct RecordTables {
  BestGames best;
  PlayCount plays;
};

// Reads both files. Never fails: a missing file reads as a first run, a damaged one keeps
// what parses and fills the rest as on a first run.
RecordTables Load_score(const std::string& app_dir);

BestGames parse_best_games(std::string_view cp932_bytes);
PlayCount parse_play_count(std::string_view cp932_bytes);

// The exact bytes (CP932, CR LF) of each file.
std::string format_best_games(const BestGames& best);
std::string format_play_count(const PlayCount& plays);

struct SaveResult {
  bool ok = true;
  std::string error;  // for the player, when !ok
};

// Writes both files, each through a temporary file that is flushed and renamed over the
// old one, so a crash or a full disk never leaves a half-written record file.
SaveResult Save_score(const std::string& app_dir, const RecordTables& tables);

// Writes bytes to path atomically (temporary file, fsync, rename). Exposed for tests.
SaveResult write_file_atomically(const std::string& path, std::string_view bytes);

// A name as typed, made safe for the file: a double quote becomes "”", line breaks and
// other control characters a blank, characters CP932 cannot encode "？".
std::string sanitize_name(std::string_view typed);

}  // namespace nemoka
