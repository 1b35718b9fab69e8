#pragma once
// Windows code page 932 <-> UTF-8: through glibc iconv on the desktop (cp932.cpp), through tables
// generated from it in the browser build (cp932_web.cpp). Undecodable bytes are errors, never
// silently replaced.
#include <cstddef>
#include <string>
#include <string_view>

namespace nemoka {

struct Converted {
  bool ok = false;
  std::string text;          // the converted text when ok
  std::size_t error_at = 0;  // byte offset in the input of the first bad sequence
};

Converted cp932_to_utf8(std::string_view cp932_bytes);
Converted utf8_to_cp932(std::string_view utf8_text);

// True when this one character (UTF-8) has a CP932 encoding.
bool cp932_encodable(std::string_view utf8_char);

}  // namespace nemoka
