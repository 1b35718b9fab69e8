// The browser build's CP932: its C library has no CP932 converter, so the converter runs on
// tables generated from glibc's (words/cp932_table.h). words/CMakeLists.txt builds this file in
// place of words/cp932.cpp when it targets WebAssembly.
#include "words/cp932.h"
#include "words/cp932_table.h"

namespace nemoka {

Converted cp932_to_utf8(std::string_view cp932_bytes) { return cp932_table::to_utf8(cp932_bytes); }

Converted utf8_to_cp932(std::string_view utf8_text) { return cp932_table::from_utf8(utf8_text); }

bool cp932_encodable(std::string_view utf8_char) { return utf8_to_cp932(utf8_char).ok; }

}  // namespace nemoka
