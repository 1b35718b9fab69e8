// Any bytes as either record file: loading never fails or crashes, and what was loaded saves
// and loads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/record_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nemoka::BestGames best = nemoka::parse_best_games(bytes);
  std::string best_file = nemoka::format_best_games(best);
  if (nemoka::format_best_games(nemoka::parse_best_games(best_file)) != best_file) std::abort();

  nemoka::PlayCount plays = nemoka::parse_play_count(bytes);
  std::string play_file = nemoka::format_play_count(plays);
  if (nemoka::format_play_count(nemoka::parse_play_count(play_file)) != play_file) std::abort();
  return 0;
}
