// Any bytes as either record file, from memory: judging and loading them never fails or
// crashes, and what was loaded saves as a file that start-up accepts and that loads back as
// the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/record_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto problem = nemoka::record_bytes_problem(bytes); problem && problem->empty())
    std::abort();  // the player would be told nothing

  nemoka::BestGames best = nemoka::parse_best_games(bytes);
  std::string best_file = nemoka::format_best_games(best);
  if (nemoka::record_bytes_problem(best_file)) std::abort();
  if (nemoka::format_best_games(nemoka::parse_best_games(best_file)) != best_file) std::abort();
  // What the game writes has no line a later start would have to keep aside.
  if (!nemoka::damaged_record_lines(nemoka::kBestGamesFile, best_file).empty()) std::abort();

  // The play-count file is 1,002 lines whatever came in: compared as tables, not formatted twice.
  nemoka::PlayCount plays = nemoka::parse_play_count(bytes);
  std::string play_file = nemoka::format_play_count(plays);
  nemoka::PlayCount again = nemoka::parse_play_count(play_file);
  if (again.Play_total != plays.Play_total || again.Score_table != plays.Score_table) std::abort();
  if (!nemoka::damaged_record_lines(nemoka::kPlayCountFile, play_file).empty()) std::abort();
  return 0;
}
