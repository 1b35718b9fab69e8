#pragma once
// The comma-delimited field reader shared by the word files and the record files.
//  - blanks before a field are skipped;
//  - a field that begins with a double quote runs to the next double quote (commas inside
//    belong to it); the reader then moves past the following comma or line end;
//  - any other field runs to the next comma or line end;
//  - a line end (CR LF or a lone LF) ends a field and otherwise carries no meaning.
#include <cstddef>
#include <string>
#include <string_view>

namespace nemoka {

struct Field {
  std::string text;
  bool quoted = false;  // the field was written between double quotes
  bool empty() const { return text.empty() && !quoted; }
};

// A field that points into the reader's text, for callers that only look at it.
struct FieldView {
  std::string_view text;
  bool quoted = false;
  bool empty() const { return text.empty() && !quoted; }
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ >= text_.size(); }

  // Reads the next field. At the end of the text it returns an empty, unquoted field.
  Field next();
  // The same field without a copy of its text; valid as long as the reader's text.
  FieldView next_view();

 private:
  void skip_past_separator();

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace nemoka
