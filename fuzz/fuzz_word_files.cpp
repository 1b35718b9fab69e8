// Any bytes as the idiom list and the meaning file: the loader accepts or refuses, never
// crashes; what it accepts obeys the limits the game relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "words/text.h"
#include "words/word_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  // The first byte chooses where the idiom file ends and the meaning file begins.
  std::size_t split = size ? (static_cast<std::size_t>(data[0]) * size) / 256 : 0;
  if (split == 0 && size) split = 1;
  std::string_view idioms = size ? all.substr(1, split > 1 ? split - 1 : 0) : all;
  std::string_view meanings = all.substr(split);
  nemoka::WordLoad load = nemoka::parse_word_files(idioms, meanings);
  if (load.ok) {
    const nemoka::WordData& d = load.data;
    if (d.Idiom_total < nemoka::kIdiomMinimum || d.Idiom_total > nemoka::kIdiomCapacity) std::abort();
    for (const auto& idiom : d.Idiom_list)
      if (nemoka::utf8_length(idiom) != 4) std::abort();
    if (d.List1_items.size() > static_cast<std::size_t>(nemoka::kIdiomCapacity)) std::abort();
  } else if (load.error.empty()) {
    std::abort();
  }
  return 0;
}
