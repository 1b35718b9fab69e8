#pragma once
// CP932 <-> UTF-8 through tables generated from glibc's CP932 converter
// (tools/cp932_table/make_cp932_table.sh): the browser build's converter, whose C library has
// no CP932. It gives what glibc's iconv gives, byte for byte, errors and their offsets included;
// the desktop build's words tests hold the two side by side.
#include <string_view>

#include "words/cp932.h"

namespace nemoka::cp932_table {

Converted to_utf8(std::string_view cp932_bytes);
Converted from_utf8(std::string_view utf8_text);

}  // namespace nemoka::cp932_table
