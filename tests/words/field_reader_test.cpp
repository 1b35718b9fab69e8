/*
 * Checks how FieldReader splits text into fields at commas and line ends. The parameterized cases
 * read every field until at_end() and compare the texts with the expected list. The single test
 * below checks what that list cannot show: the quoted flag, empty() and reading past the end.
 */
#include "words/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nemoka {
namespace {

struct ReaderCase {
  const char* name;
  std::string input;
  std::vector<std::string> fields;  // every field until the end
};

// Only each field's text is kept, so a quoted "" and a bare empty field look the same here;
// TellsQuotedEmptyFromNoValue tells them apart.
std::vector<std::string> read_all(const std::string& text) {
  FieldReader reader(text);
  std::vector<std::string> out;
  while (!reader.at_end()) out.push_back(reader.next().text);
  return out;
}

class FieldReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(FieldReaderCases, ReadsFieldsAsTheFilesAreWritten) {
  EXPECT_EQ(read_all(GetParam().input), GetParam().fields);
}

// Each case's name becomes its test name. As a worked case, "a,\r\nb" gives "a", then an empty
// field between the comma and the line end, then "b". Blanks are skipped only before a field, so
// "ab  ,c" keeps "ab  ".
INSTANTIATE_TEST_SUITE_P(
    Edges, FieldReaderCases,
    ::testing::Values(
        ReaderCase{"one_per_line_crlf", "一期一会\r\n一石二鳥\r\n", {"一期一会", "一石二鳥"}},
        ReaderCase{"lone_lf_ends_a_line", "一期一会\n一石二鳥", {"一期一会", "一石二鳥"}},
        ReaderCase{"comma_splits_a_line", "一期一会,一石二鳥\r\n", {"一期一会", "一石二鳥"}},
        ReaderCase{"blanks_before_a_field_skipped", "  \t一期一会,  一石二鳥\r\n",
                   {"一期一会", "一石二鳥"}},
        ReaderCase{"blanks_after_an_unquoted_field_kept", "ab  ,c", {"ab  ", "c"}},
        ReaderCase{"quoted_field_keeps_commas", "x,\"a, b, c\"\r\ny\r\n", {"x", "a, b, c", "y"}},
        ReaderCase{"text_after_closing_quote_dropped", "\"ab\"cd,e", {"ab", "e"}},
        ReaderCase{"quoted_field_spans_a_line_end", "\"a\r\nb\",c", {"a\r\nb", "c"}},
        ReaderCase{"unterminated_quote_runs_to_end", "\"abc", {"abc"}},
        ReaderCase{"empty_fields_between_commas", "1,,,\"\"\r\n", {"1", "", "", ""}},
        ReaderCase{"line_end_after_trailing_comma", "a,\r\nb", {"a", "", "b"}},
        ReaderCase{"empty_line_is_an_empty_field", "a\r\n\r\nb", {"a", "", "b"}},
        ReaderCase{"no_final_line_end", "a,b", {"a", "b"}},
        ReaderCase{"empty_text", "", {}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A bare comma yields a field with no value, so empty() is true. A quoted "" yields empty text but
// is not empty(), and it is marked quoted.
TEST(FieldReader, TellsQuotedEmptyFromNoValue) {
  FieldReader reader(",\"\",x");
  Field none = reader.next();
  Field empty_text = reader.next();
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(empty_text.empty());
  EXPECT_TRUE(empty_text.quoted);
  EXPECT_EQ(reader.next().text, "x");
  EXPECT_TRUE(reader.at_end());
  EXPECT_TRUE(reader.next().empty());  // reading past the end gives no value
}

}  // namespace
}  // namespace nemoka
