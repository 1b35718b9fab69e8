#pragma once
// The one random generator of a run, seeded once at start-up. Each front end owns one and
// answers Services::random from it, so both draw numbers the same way.
#include <cstdint>
#include <random>

namespace nemoka {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : generator_(static_cast<std::mt19937::result_type>(seed)) {}

  // Uniform in [0, 1): 53 random bits, so the result is never 1.
  double next() {
    const auto high = static_cast<std::uint64_t>(generator_() >> 5);  // 27 bits
    const auto low = static_cast<std::uint64_t>(generator_() >> 6);   // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
  }

 private:
  std::mt19937 generator_;
};

}  // namespace nemoka
