/*
 * Decides whether imported bytes are a record file exactly as the game writes one, and which of
 * the two. The bytes are decoded from CP932, split strictly at CR LF, and the kind is chosen by
 * line count alone before every line's fields are checked. The first failing step returns a
 * refusal with a Japanese message naming the line (from 1); success returns the kind with an empty
 * problem.
 */
#include "records/record_check.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "words/cp932.h"

namespace nemoka {

namespace {

constexpr std::size_t kBestGamesLines = 12;
// The play total's line plus 1,001 score lines.
constexpr std::size_t kPlayCountLines = 1002;

// Splits at CR LF; a file ends with one. Empty when a line ends otherwise.
bool split_lines(std::string_view text, std::vector<std::string_view>& lines) {
  while (!text.empty()) {
    const auto end = text.find("\r\n");
    // A last line without CR LF refuses the whole text: "12\r\n34" fails at "34".
    if (end == std::string_view::npos) return false;
    const std::string_view line = text.substr(0, end);
    // A lone CR or LF inside a line, as in "1\n2\r\n", refuses the text too.
    if (line.find_first_of("\r\n") != std::string_view::npos) return false;
    lines.push_back(line);
    text.remove_prefix(end + 2);
  }
  return true;
}

template <class Int>
bool whole_number(std::string_view field) {
  if (field.empty()) return false;
  Int value{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Blanks or trailing text fail, and a value the type cannot hold fails by its error: "40000" as
  // int16_t.
  return error == std::errc() && end == field.data() + field.size() && field.front() != '+';
}

// Fields of one line of the best-games file: numbers bare, texts in double quotes.
bool split_fields(std::string_view line, std::vector<std::string_view>& fields) {
  while (true) {
    if (!line.empty() && line.front() == '"') {
      // A quoted field keeps its quotes, and a comma inside them does not split, so "a,b" in
      // quotes is one field.
      const auto close = line.find('"', 1);
      if (close == std::string_view::npos) return false;
      fields.push_back(line.substr(0, close + 1));
      line.remove_prefix(close + 1);
      if (line.empty()) return true;
      if (line.front() != ',') return false;
      line.remove_prefix(1);
    } else {
      const auto comma = line.find(',');
      // A trailing comma yields a last empty field: "1," gives "1" and "".
      fields.push_back(line.substr(0, comma));
      if (comma == std::string_view::npos) return true;
      line.remove_prefix(comma + 1);
    }
  }
}

bool quoted(std::string_view field) { return field.size() >= 2 && field.front() == '"' && field.back() == '"'; }

bool best_games_line(std::string_view line) {
  std::vector<std::string_view> f;
  if (!split_fields(line, f) || f.size() != 5) return false;
  // Score, class and name may be empty; stage and the quoted date may not.
  return (f[0].empty() || whole_number<std::int32_t>(f[0])) && whole_number<std::int16_t>(f[1]) &&
         (f[2].empty() || quoted(f[2])) && (f[3].empty() || quoted(f[3])) && quoted(f[4]);
}

RecordFileCheck refused(std::string problem) { return {false, RecordFileKind::BestGames, std::move(problem)}; }

}  // namespace

RecordFileCheck check_record_file(std::string_view cp932_bytes) {
  const Converted text = cp932_to_utf8(cp932_bytes);
  if (!text.ok)
    return refused("記録ファイルではありません（" + std::to_string(text.error_at) +
                   " バイト目が Shift_JIS の文字ではありません）。");
  std::vector<std::string_view> lines;
  if (!split_lines(text.text, lines) || lines.empty())
    return refused("記録ファイルではありません（行が CR LF で終わっていません）。");

  if (lines.size() == kBestGamesLines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!best_games_line(lines[i]))
        return refused("成績の記録（nemoka.log）の " + std::to_string(i + 1) + " 行目が読めません。");
    return {true, RecordFileKind::BestGames, {}};
  }
  if (lines.size() == kPlayCountLines) {
    if (!whole_number<std::int32_t>(lines[0]))
      return refused("得点の記録（Kiroku.log）の 1 行目が読めません。");
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (!whole_number<std::int16_t>(lines[i]))
        return refused("得点の記録（Kiroku.log）の " + std::to_string(i + 1) + " 行目が読めません。");
    return {true, RecordFileKind::PlayCount, {}};
  }
  return refused("記録ファイルではありません（" + std::to_string(lines.size()) +
                 " 行あります。nemoka.log は 12 行、Kiroku.log は 1002 行です）。");
}

}  // namespace nemoka
