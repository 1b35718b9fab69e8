/*
 * Reads the idiom file and the meaning file, converts each from CP932 to UTF-8, splits them into
 * fields and fills a WordData inside a WordLoad. load_word_data checks that both files can be
 * read, then passes the bytes to parse_word_files, which checks their contents. On any failure the
 * returned WordLoad keeps ok false and carries a Japanese error message naming the file.
 */
#include "words/word_data.h"

#include "words/cp932.h"
#include "words/field_reader.h"
#include "words/read_file.h"
#include "words/text.h"

namespace nemoka {

namespace {

// A lasting empty string, so idiom() and meaning() can return a reference for an out-of-range
// index without pointing at a temporary.
const std::string kEmpty;

WordLoad failure(std::string message) {
  WordLoad load;
  load.error = std::move(message);
  return load;
}

std::string bad_bytes_message(std::string_view name, std::size_t offset) {
  return std::string(name) + " の " + std::to_string(offset) +
         " バイト目に、Shift_JIS (CP932) として読めない文字があります。";
}

}  // namespace

const std::string& WordData::idiom(int k) const {
  return k >= 0 && k < static_cast<int>(Idiom_list.size()) ? Idiom_list[k] : kEmpty;
}

const std::string& WordData::meaning(int k) const {
  return k >= 0 && k < static_cast<int>(Meaning_list.size()) ? Meaning_list[k] : kEmpty;
}

std::string with_trailing_separator(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

WordLoad parse_word_files(std::string_view idiom_bytes, std::string_view meaning_bytes,
                          std::string_view idiom_name, std::string_view meaning_name) {
  Converted idioms = cp932_to_utf8(idiom_bytes);
  // Both files are converted before any parsing, so an encoding error in either file is reported
  // ahead of any problem with its fields.
  if (!idioms.ok) return failure(bad_bytes_message(idiom_name, idioms.error_at));
  Converted meanings = cp932_to_utf8(meaning_bytes);
  if (!meanings.ok) return failure(bad_bytes_message(meaning_name, meanings.error_at));

  WordLoad load;
  WordData& data = load.data;

  FieldReader idiom_reader(idioms.text);
  while (!idiom_reader.at_end()) {
    Field field = idiom_reader.next();
    // The capacity check comes before the push, so a file with exactly 351 idioms loads and only a
    // 352nd field fails.
    if (static_cast<int>(data.Idiom_list.size()) == kIdiomCapacity)
      return failure(std::string(idiom_name) + " の熟語が多すぎます。読めるのは " +
                     std::to_string(kIdiomCapacity) + " 個までです。");
    if (utf8_length(field.text) != 4)
      return failure(std::string(idiom_name) + " の " + std::to_string(data.Idiom_list.size() + 1) +
                     " 番目の熟語「" + field.text + "」が四文字ではありません。");
    data.Idiom_list.push_back(std::move(field.text));
  }
  data.Idiom_total = static_cast<int>(data.Idiom_list.size());
  // The minimum is checked only after the whole file is read, so a 259-idiom file fails here with
  // its count in the message.
  if (data.Idiom_total < kIdiomMinimum)
    return failure(std::string(idiom_name) + " の熟語が " + std::to_string(data.Idiom_total) +
                   " 個しかありません。少なくとも " + std::to_string(kIdiomMinimum) +
                   " 個が必要です。");

  // The list is presized to full capacity, so meaning(k) for any k in 0..350 reads "" when the
  // meaning file has fewer records.
  data.Meaning_list.assign(kIdiomCapacity, std::string());
  FieldReader meaning_reader(meanings.text);
  int index = 0;
  while (!meaning_reader.at_end()) {
    Field idiom = meaning_reader.next();
    // Each record is an idiom field followed by a meaning field; the Nth meaning goes to slot N-1
    // by position alone, not by matching its idiom against Idiom_list.
    Field meaning = meaning_reader.next();
    if (index == kIdiomCapacity)
      return failure(std::string(meaning_name) + " の記録が多すぎます。読めるのは " +
                     std::to_string(kIdiomCapacity) + " 件までです。");
    data.List1_items.push_back(std::move(idiom.text));
    data.Meaning_list[index] = std::move(meaning.text);
    ++index;
  }

  load.ok = true;
  return load;
}

WordLoad load_word_data(const std::string& app_dir) {
  std::string bytes[2];
  // Plain concatenation, so app_dir must already end in '/', as with_trailing_separator ensures.
  const std::string paths[2] = {app_dir + kIdiomFile, app_dir + kMeaningFile};
  for (int i = 0; i < 2; ++i) {
    // The idiom file is read first, and the first file that fails ends the load.
    switch (read_regular_file(paths[i], bytes[i]).status) {
      case ReadStatus::ok:
        break;
      case ReadStatus::not_regular:
        return failure(paths[i] + " はふつうのファイルではないため、読めません。");
      default:
        return failure(paths[i] + " を開けません。ファイルがないか、読めません。");
    }
  }
  return parse_word_files(bytes[0], bytes[1], paths[0], paths[1]);
}

}  // namespace nemoka
