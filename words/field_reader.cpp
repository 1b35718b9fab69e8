#include "words/field_reader.h"

namespace nemoka {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

void FieldReader::skip_past_separator() {
  while (pos_ < text_.size()) {
    char c = text_[pos_++];
    if (c == ',' || c == '\n') return;
    if (c == '\r') {
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      return;
    }
  }
}

FieldView FieldReader::next_view() {
  FieldView field;
  while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) return field;

  if (text_[pos_] == '"') {
    field.quoted = true;
    std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string_view::npos) close = text_.size();
    field.text = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close < text_.size() ? close + 1 : close;
    skip_past_separator();  // anything between the closing quote and the comma is dropped
    return field;
  }

  std::size_t end = pos_;
  while (end < text_.size() && text_[end] != ',' && text_[end] != '\r' && text_[end] != '\n')
    ++end;
  field.text = text_.substr(pos_, end - pos_);
  pos_ = end;
  skip_past_separator();
  return field;
}

Field FieldReader::next() {
  const FieldView view = next_view();
  return Field{std::string(view.text), view.quoted};
}

}  // namespace nemoka
