// The shipped word files through the whole set-up: every stage deals and can be cleared.
#include <filesystem>

#include "game_fixture.h"

namespace nemoka::testing {
namespace {

TEST(ShippedWords, EveryStageDealsAndCanBeCleared) {
  const std::filesystem::path data = std::filesystem::path(NEMOKA_SOURCE_DIR) / "data";
  if (!std::filesystem::exists(data / kIdiomFile)) GTEST_SKIP() << "no word files in data/";
  WordLoad load = load_word_data(data.string() + "/");
  ASSERT_TRUE(load.ok) << load.error;
  for (int stage = 1; stage <= 8; ++stage)
    for (unsigned seed = 1; seed <= 10; ++seed) {
      Game game(seed, load.data);
      game.start(stage);
      EXPECT_TRUE(game.solve_stage()) << "stage " << stage << " seed " << seed;
    }
}

}  // namespace
}  // namespace nemoka::testing
