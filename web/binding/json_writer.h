/*
 * Declares a JSON writer whose calls each return the writer, so they chain: a field is
 * key(name).value(v), and the overloads turn C strings, ints, flags and colours into JSON values.
 */
#pragma once
// A small writer of JSON text: what the module hands the page after every event.
#include <optional>
#include <string>
#include <string_view>

#include "view/design.h"

namespace nemoka::web {

class JsonWriter {
 public:
  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  JsonWriter& key(std::string_view name);
  JsonWriter& value(std::string_view text);
  // A null pointer becomes JSON null, not an empty string.
  JsonWriter& value(const char* text) { return text ? value(std::string_view(text)) : null(); }
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(double number);
  // Ints go through the double overload, so they print as whole numbers.
  JsonWriter& value(int number) { return value(static_cast<double>(number)); }
  JsonWriter& value(bool flag);
  JsonWriter& value(view::Rgb colour);  // "#rrggbb"
  JsonWriter& value(std::optional<view::Rgb> colour) { return colour ? value(*colour) : null(); }
  JsonWriter& null();

  template <class T>
  JsonWriter& field(std::string_view name, const T& v) {
    return key(name).value(v);
  }

  const std::string& text() const { return out_; }
  // Empties the text so one writer serves many replies; PageSync clears it before each.
  void clear() {
    out_.clear();
    first_ = true;
  }

 private:
  void separate();
  std::string out_;
  bool first_ = true;
  bool after_key_ = false;
};

}  // namespace nemoka::web
