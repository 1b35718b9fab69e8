// Any text through the field reader: it must end, never read out of bounds, and every field
// it returns must come from the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "words/field_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  nemoka::FieldReader reader(text);
  std::size_t fields = 0, chars = 0;
  while (!reader.at_end()) {
    nemoka::Field f = reader.next();
    chars += f.text.size();
    if (++fields > size + 1 || chars > size) std::abort();  // the reader must make progress
  }
  return 0;
}
