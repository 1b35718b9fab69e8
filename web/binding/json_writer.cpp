/*
 * Builds JSON text by appending to one string as calls arrive: begin and end calls open and close
 * containers, key writes a quoted name and a colon, and each value writes one item. Commas come
 * from separate(), which every opening and value runs first, so callers never place them.
 */
#include "web/binding/json_writer.h"

#include <cmath>
#include <cstdio>

namespace nemoka::web {

// Writes the comma between siblings, but none straight after a key or before a container's first
// item: begin_object, key a, value 1, key b gives {"a":1,"b".
void JsonWriter::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_) out_ += ',';
  first_ = false;
}

JsonWriter& JsonWriter::begin_object() {
  separate();
  out_ += '{';
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  out_ += '}';
  first_ = false;
  return *this;
}

JsonWriter& JsonWriter::begin_array() {
  separate();
  out_ += '[';
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  out_ += ']';
  first_ = false;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  value(name);
  out_ += ':';
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  out_ += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out_ += escaped;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
  return *this;
}

// Non-finite numbers become 0; whole numbers under 1e15 print with no point (3.0 gives 3); others
// keep six significant digits (1.23456789 gives 1.23457).
JsonWriter& JsonWriter::value(double number) {
  separate();
  if (!std::isfinite(number)) {
    out_ += "0";
  } else if (number == std::floor(number) && std::fabs(number) < 1e15) {
    out_ += std::to_string(static_cast<long long>(number));
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", number);
    out_ += text;
  }
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  out_ += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::value(view::Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return value(std::string_view(text));
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

}  // namespace nemoka::web
