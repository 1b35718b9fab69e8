#pragma once
// Small word files made for tests: distinct four-kanji idioms, CP932 with CR LF.
#include <string>
#include <vector>

#include "words/cp932.h"
#include "words/text.h"

namespace nemoka::testing {

// n distinct four-character entries built from common kanji.
inline std::vector<std::string> fixture_idioms(int n) {
  static const std::vector<std::string> kanji =
      utf8_chars("一二三四五六七八九十百千万天地山川海空花鳥風月春夏秋冬東西南北心");
  std::vector<std::string> out;
  const int k = static_cast<int>(kanji.size());
  for (int i = 0; static_cast<int>(out.size()) < n; ++i)
    out.push_back(kanji[i % k] + kanji[(i / k) % k] + kanji[(i / k / k) % k] + "語");
  return out;
}

inline std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return utf8_to_cp932(text).text;
}

inline std::string meaning_file_for(const std::vector<std::string>& idioms) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < idioms.size(); ++i)
    lines.push_back(idioms[i] + ",（よみ）意味その" + std::to_string(i) + "。例。");
  return crlf_lines(lines);
}

}  // namespace nemoka::testing
