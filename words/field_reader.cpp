#include "words/field_reader.h"

namespace nemoka {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

void FieldReader::skip_past_separator() {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + pos_;
  while (p < end) {
    const char c = *p++;
    if (c == ',' || c == '\n') break;
    if (c == '\r') {
      if (p < end && *p == '\n') ++p;
      break;
    }
  }
  pos_ = static_cast<std::size_t>(p - begin);
}

FieldView FieldReader::next_view() {
  // Pointers rather than the view's members: a fuzzer runs this a million times a minute, and
  // a sanitizer build calls each member out of line.
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + pos_;
  while (p < end && is_blank(*p)) ++p;
  pos_ = static_cast<std::size_t>(p - begin);
  FieldView field;
  if (p == end) return field;

  if (*p == '"') {
    field.quoted = true;
    std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string_view::npos) close = text_.size();
    field.text = std::string_view(p + 1, close - pos_ - 1);
    pos_ = close < text_.size() ? close + 1 : close;
    skip_past_separator();  // anything between the closing quote and the comma is dropped
    return field;
  }

  const char* q = p;
  while (q < end && *q != ',' && *q != '\r' && *q != '\n') ++q;
  field.text = std::string_view(p, static_cast<std::size_t>(q - p));
  pos_ = static_cast<std::size_t>(q - begin);
  skip_past_separator();
  return field;
}

Field FieldReader::next() {
  const FieldView view = next_view();
  return Field{std::string(view.text), view.quoted};
}

}  // namespace nemoka
