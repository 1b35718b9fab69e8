/*
 * Reads, checks and writes the idiom notebook, a CP932 text whose first line may be a practice
 * flag "0" or "1", followed by one line per idiom: the quoted four-character idiom, three counts,
 * two quoted dates and a 0/1 flag. A line that fails any check is dropped alone, while a file that
 * does not decode gives an empty notebook. format_notebook writes only entries the parser accepts
 * again. Save_notebook replaces the file under the folder's SaveLock, and prepare_notebook runs at
 * start-up to clear leftover temporaries and move an unreadable file aside.
 */
#include "records/idiom_notebook.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>

#include "records/save_lock.h"
#include "words/cp932.h"
#include "words/field_reader.h"
#include "words/read_file.h"
#include "words/text.h"
#include "words/word_data.h"

namespace nemoka {

namespace {

// A count: digits only, at most what an int holds with room to spare.
std::optional<int> parse_count(const FieldView& field) {
  // Nine digits at most keep from_chars within an int: the largest is 999999999.
  if (field.quoted || field.text.empty() || field.text.size() > 9) return std::nullopt;
  int value = 0;
  const auto [end, error] =
      std::from_chars(field.text.data(), field.text.data() + field.text.size(), value);
  // from_chars takes a leading minus, so "-5" parses and is refused here, and "12a" stops before
  // the end and is refused too.
  if (error != std::errc() || end != field.text.data() + field.text.size() || value < 0)
    return std::nullopt;
  return value;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// YYYY/MM/DD, quoted.
std::optional<std::string> parse_date(const FieldView& field) {
  const std::string_view t = field.text;
  if (!field.quoted || t.size() != 10 || t[4] != '/' || t[7] != '/') return std::nullopt;
  // Only the shape is checked: "2024/13/45" passes.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!digit(t[i])) return std::nullopt;
  return std::string(t);
}

// One idiom's line; nullopt when any field is damaged, or the counts contradict each other.
std::optional<std::pair<std::string, NotebookEntry>> parse_line(std::string_view line) {
  FieldReader reader(line);
  const FieldView idiom = reader.next_view();
  if (!idiom.quoted || utf8_length(idiom.text) != 4) return std::nullopt;
  NotebookEntry e;
  const auto listed = parse_count(reader.next_view());
  const auto found = parse_count(reader.next_view());
  const auto missed = parse_count(reader.next_view());
  const auto first = parse_date(reader.next_view());
  const auto last = parse_date(reader.next_view());
  const auto last_game = parse_count(reader.next_view());
  // The last-game field must be 0 or 1.
  if (!listed || !found || !missed || !first || !last || !last_game || *last_game > 1)
    return std::nullopt;
  // A field past the seventh, or found plus missed above listed, drops the line: listed 3, found
  // 2, missed 2 is refused.
  if (!reader.at_end() || *found + *missed > *listed) return std::nullopt;
  e.listed = *listed;
  e.found = *found;
  e.missed = *missed;
  e.first_met = *first;
  e.last_met = *last;
  e.missed_last_game = *last_game == 1;
  return std::make_pair(std::string(idiom.text), e);
}

}  // namespace

IdiomNotebook parse_notebook(std::string_view cp932_bytes) {
  IdiomNotebook notebook;
  const Converted decoded = cp932_to_utf8(cp932_bytes);
  if (!decoded.ok) return notebook;
  std::string_view text = decoded.text;
  bool first_line = true;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line with no "\n" is still read, and text becomes empty after it.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first_line) {
      first_line = false;
      // When the first line is not "0" or "1" it is parsed as an idiom line, and practice keeps
      // its default.
      if (line == "0" || line == "1") {
        notebook.practice = line == "1";
        continue;
      }
    }
    if (auto parsed = parse_line(line)) notebook.entries.insert(std::move(*parsed));
  }
  return notebook;
}

// Unlike parse_notebook, this requires the flag line and looks at the raw bytes: a file of just
// "1\r\n" counts, and a second line must begin with a quote.
bool is_notebook_file(std::string_view bytes) {
  if (!cp932_to_utf8(bytes).ok) return false;
  const std::size_t end = bytes.find('\n');
  std::string_view first = bytes.substr(0, end);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  if (first != "0" && first != "1") return false;
  if (end == std::string_view::npos) return true;
  const std::string_view rest = bytes.substr(end + 1);
  return rest.empty() || rest.front() == '"';
}

std::string format_notebook(const IdiomNotebook& notebook) {
  std::string text = notebook.practice ? "1\r\n" : "0\r\n";
  for (const auto& [idiom, e] : notebook.entries) {
    // Only what the reader takes back is written: an idiom that CP932 cannot carry, or that is
    // not four characters, would cost the whole file at the next start.
    if (utf8_length(idiom) != 4 || idiom.find('"') != std::string::npos ||
        !utf8_to_cp932(idiom).ok)
      continue;
    text += "\"" + idiom + "\"," + std::to_string(e.listed) + "," + std::to_string(e.found) +
            "," + std::to_string(e.missed) + ",\"" + e.first_met + "\",\"" + e.last_met + "\"," +
            (e.missed_last_game ? "1" : "0") + "\r\n";
  }
  return utf8_to_cp932(text).text;
}

IdiomNotebook Load_notebook(const std::string& dir) {
  std::string bytes;
  // A missing or unreadable file gives an empty notebook, as an undecodable one does.
  if (read_regular_file(with_trailing_separator(dir) + kNotebookFile, bytes).status !=
      ReadStatus::ok)
    return {};
  return parse_notebook(bytes);
}

SaveResult Save_notebook(const std::string& dir, const IdiomNotebook& notebook) {
  const std::string folder = with_trailing_separator(dir);
  // The lock is held until the write returns. When it cannot be taken, nothing is written and its
  // error comes back.
  const SaveLock lock = SaveLock::take(folder);
  if (!lock.ok()) return {false, lock.error()};
  return write_file_atomically(folder + kNotebookFile, format_notebook(notebook));
}

bool prepare_notebook(const RecordsFolder& records, const std::string& stamp,
                      RecordsStart& start) {
  // Records that are not kept are never saved, so nothing is cleared or set aside.
  if (!records.kept) return true;
  const SaveLock lock = SaveLock::take(records.dir);
  // Under the lock a temporary file of the notebook is what a killed save left behind.
  if (lock.ok()) {
    const std::string temporary = std::string(kNotebookFile) + ".tmp-";
    std::error_code error;
    // The error_code overloads make a folder that cannot be listed, or a file that cannot be
    // removed, skipped without failing.
    for (const auto& entry : std::filesystem::directory_iterator(records.dir, error))
      if (entry.path().filename().string().rfind(temporary, 0) == 0 && entry.is_regular_file(error))
        std::filesystem::remove(entry.path(), error);
  }
  const std::string path = records.dir + kNotebookFile;
  std::string bytes;
  const FileRead read = read_regular_file(path, bytes);
  std::optional<std::string> why;
  // Any other status, or bytes with no problem, leaves why empty and the notebook is used as
  // found.
  if (read.status == ReadStatus::failed)
    why = std::strerror(read.error);
  else if (read.status == ReadStatus::ok)
    why = record_bytes_problem(bytes);
  if (!why) return true;

  const std::string head = "熟語帳のファイル " + path + " を読めませんでした（" + *why + "）。\n";
  std::string aside;
  // Without the lock the file is not moved: EAGAIN skips the loop and leads to the message that
  // this run's notebook is not saved.
  int error = lock.ok() ? EEXIST : EAGAIN;
  // The loop goes on only while the chosen name is taken (EEXIST), trying n = 1..1000. Success or
  // any other error ends it.
  for (int n = 1; n <= 1000 && error == EEXIST; ++n) {
    aside = aside_name(kNotebookFile, stamp, n);
    error = rename_no_replace(path, records.dir + aside) ? 0 : errno;
  }
  if (error == 0) {
    start.notices.push_back(head + "このファイルは消さずに、" + aside +
                            " という名前で同じフォルダに残しました。熟語帳は空から始めます。");
    return true;
  }
  start.notices.push_back(head + "別の名前で残すこともできなかったため（" +
                          std::strerror(error) + "）、今回の熟語帳は保存しません。");
  // false: the damaged file still holds the notebook's name, so this run's notebook must not be
  // saved over it.
  return false;
}

}  // namespace nemoka
