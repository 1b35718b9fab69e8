#include "records/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "records/save_lock.h"
#include "words/cp932.h"
#include "words/field_reader.h"
#include "words/read_file.h"
#include "words/text.h"
#include "words/word_data.h"

namespace nemoka {

namespace {

// A number field: digits with an optional sign, blanks around them allowed. Anything else
// (a damaged file) gives no number, and so does a number that T cannot hold.
template <typename T>
std::optional<T> parse_number(const FieldView& field) {
  if (field.quoted) return std::nullopt;
  const char* p = field.text.data();
  const char* end = p + field.text.size();
  while (end > p && (end[-1] == ' ' || end[-1] == '\t')) --end;
  if (p < end && *p == '+') ++p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  if (p == end) return std::nullopt;
  // Digits beyond what any T holds are still checked, but no longer counted.
  constexpr long long kPastAnyT = 100'000'000'000LL;
  long long value = 0;
  for (; p < end; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    if (value < kPastAnyT) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    return std::nullopt;
  return static_cast<T>(value);
}

std::optional<std::string> text_or_none(const FieldView& field) {
  if (field.empty()) return std::nullopt;
  return std::string(field.text);
}

// Decodes as much of the file as is CP932: a damaged tail is dropped, the rest kept.
std::string decode_leniently(std::string_view bytes) {
  Converted all = cp932_to_utf8(bytes);
  if (all.ok) return all.text;
  Converted head = cp932_to_utf8(bytes.substr(0, all.error_at));
  return head.ok ? head.text : std::string();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string read_file_or_empty(const std::string& path) {
  std::string bytes;
  if (read_regular_file(path, bytes).status != ReadStatus::ok) return {};
  return bytes;
}

bool cp932_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The lines of a record file: each ends at CR LF, a lone LF or a lone CR; a last line without
// an end counts too.
std::vector<std::string_view> record_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const std::size_t skip = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    text.remove_prefix(end + skip);
  }
  return lines;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The fields of one line, by the field reader's rules; false when a double quote is left
// open (the field reader would run on into the next line) or there are more than most.
bool line_fields(std::string_view line, std::size_t most, std::vector<FieldView>& fields) {
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    FieldView field;
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) return false;
      field.quoted = true;
      field.text = line.substr(pos + 1, close - pos - 1);
      pos = line.find(',', close + 1);  // anything between the closing quote and the comma is dropped
    } else {
      const std::size_t comma = line.find(',', pos);
      field.text = line.substr(pos, comma == std::string_view::npos ? comma : comma - pos);
      pos = comma;
    }
    if (fields.size() == most) return false;
    fields.push_back(field);
    if (pos == std::string_view::npos) return true;
    ++pos;
  }
}

// An empty field gives no value; anything else must be a number T holds.
template <typename T>
bool number_or_empty(const FieldView& field, std::optional<T>& value) {
  value = std::nullopt;
  if (field.empty() || (!field.quoted && blank(field.text))) return true;
  value = parse_number<T>(field);
  return value.has_value();
}

void note_damage(std::vector<int>* damaged_lines, std::size_t index) {
  if (damaged_lines) damaged_lines->push_back(static_cast<int>(index) + 1);
}

}  // namespace

void BestGames::copy_entry(int from, int to) {
  Rec_score[to] = Rec_score[from];
  Rec_stage[to] = Rec_stage[from];
  Rec_class[to] = Rec_class[from];
  Rec_name[to] = Rec_name[from];
  Rec_date[to] = Rec_date[from];
}

BestGames parse_best_games(std::string_view cp932_bytes, std::vector<int>* damaged_lines) {
  const std::string text = decode_leniently(cp932_bytes);
  const std::vector<std::string_view> lines = record_lines(text);
  BestGames best;
  std::vector<FieldView> f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= 12) {  // nothing past the table is ever read or saved
      if (!blank(lines[i])) note_damage(damaged_lines, i);
      continue;
    }
    f.clear();
    std::optional<std::int32_t> score;
    std::optional<std::int16_t> stage;
    if (line_fields(lines[i], 5, f) && f.size() == 5 && number_or_empty(f[0], score) &&
        number_or_empty(f[1], stage)) {
      best.Rec_score[i] = score;
      best.Rec_stage[i] = stage.value_or(0);
      best.Rec_class[i] = text_or_none(f[2]);
      best.Rec_name[i] = text_or_none(f[3]);
      best.Rec_date[i] = std::string(f[4].text);
    } else {
      note_damage(damaged_lines, i);  // the row stays as on a first run
    }
  }
  if (!lines.empty())
    for (std::size_t i = lines.size(); i < 12; ++i) note_damage(damaged_lines, i);
  return best;
}

PlayCount parse_play_count(std::string_view cp932_bytes, std::vector<int>* damaged_lines) {
  const std::string text = decode_leniently(cp932_bytes);
  const std::vector<std::string_view> lines = record_lines(text);
  PlayCount plays;
  std::vector<FieldView> f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= 1002) {
      if (!blank(lines[i])) note_damage(damaged_lines, i);
      continue;
    }
    f.clear();
    const bool one_field = line_fields(lines[i], 1, f) && f.size() == 1;
    if (i == 0) {
      const std::optional<std::int32_t> total =
          one_field ? parse_number<std::int32_t>(f[0]) : std::nullopt;
      if (total && *total >= 0)
        plays.Play_total = *total;
      else
        note_damage(damaged_lines, i);
    } else {
      const std::optional<std::int16_t> score =
          one_field ? parse_number<std::int16_t>(f[0]) : std::nullopt;
      if (score)
        plays.Score_table[i - 1] = *score;
      else
        note_damage(damaged_lines, i);
    }
  }
  if (!lines.empty())
    for (std::size_t i = lines.size(); i < 1002; ++i) note_damage(damaged_lines, i);
  return plays;
}

std::vector<int> damaged_record_lines(const std::string& name, std::string_view cp932_bytes) {
  std::vector<int> lines;
  if (name == kBestGamesFile)
    parse_best_games(cp932_bytes, &lines);
  else
    parse_play_count(cp932_bytes, &lines);
  return lines;
}

std::optional<std::string> record_bytes_problem(std::string_view bytes) {
  const Converted decoded = cp932_to_utf8(bytes);
  if (decoded.ok) return std::nullopt;
  const std::size_t at = decoded.error_at;
  if (at + 1 == bytes.size() && cp932_lead_byte(static_cast<unsigned char>(bytes[at])))
    return "ファイルが文字の途中で終わっています";
  return std::to_string(at + 1) + " バイト目が Shift_JIS (CP932) の文字として読めません";
}

RecordTables Load_score(const std::string& app_dir) {
  std::string dir = with_trailing_separator(app_dir);
  RecordTables tables;
  tables.best = parse_best_games(read_file_or_empty(dir + kBestGamesFile));
  tables.plays = parse_play_count(read_file_or_empty(dir + kPlayCountFile));
  return tables;
}

std::string format_best_games(const BestGames& best) {
  // Texts pass through sanitize_name: one read from a damaged file may hold a double quote
  // or a character that the file cannot carry, and must not break the file it is saved to.
  auto text_field = [](const std::string& text) { return quoted(sanitize_name(text)); };
  std::string text;
  for (int i = 0; i < 12; ++i) {
    if (best.Rec_score[i]) text += std::to_string(*best.Rec_score[i]);
    text += ",";
    text += std::to_string(best.Rec_stage[i]);
    text += ",";
    if (best.Rec_class[i]) text += text_field(*best.Rec_class[i]);
    text += ",";
    if (best.Rec_name[i]) text += text_field(*best.Rec_name[i]);
    text += ",";
    text += text_field(best.Rec_date[i]);
    text += "\r\n";
  }
  return utf8_to_cp932(text).text;
}

std::string format_play_count(const PlayCount& plays) {
  // Written straight into the string: 1,002 short lines, and a fuzzer formats them per input.
  std::string text(13 + 1001 * 8, '\0');  // "-2147483648\r\n", then "-32768\r\n" at most
  char* out = text.data();
  char* const end = out + text.size();
  const auto line = [&](long long value) {
    out = std::to_chars(out, end, value).ptr;
    *out++ = '\r';
    *out++ = '\n';
  };
  line(plays.Play_total);
  for (int i = 0; i <= 1000; ++i) line(plays.Score_table[i]);
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;  // digits only: ASCII is CP932
}

std::string temporary_name(const std::string& path, long pid, int attempt) {
  return path + ".tmp-" + std::to_string(pid) + "-" + std::to_string(attempt);
}

bool is_temporary_name(std::string_view entry) {
  for (const std::string_view name : {kBestGamesFile, kPlayCountFile}) {
    if (entry.substr(0, name.size()) != name) continue;
    const std::string_view rest = entry.substr(name.size());
    if (rest == ".tmp" || rest.substr(0, 5) == ".tmp-") return true;  // ".tmp": earlier versions
  }
  return false;
}

SaveResult write_file_atomically(const std::string& path, std::string_view bytes) {
  auto fail = [&](const char* what, int error) {
    SaveResult r;
    r.ok = false;
    r.error = path + " に記録を書き込めませんでした（" + what + ": " + std::strerror(error) + "）。";
    r.cause = error;
    return r;
  };
  // The permission bits carry over from a regular file only; whatever else stands at the
  // name (a link, say) is replaced by the rename, never followed.
  struct stat old {};
  const bool replaces_file = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const mode_t mode = replaces_file ? (old.st_mode & 0777) : 0644;

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
    temp = temporary_name(path, static_cast<long>(::getpid()), attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;  // a taken name (a planted link too) tries the next
  }
  if (fd < 0) return fail("作成", errno);
  const auto give_up = [&](const char* what) {
    SaveResult r = fail(what, errno);
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return r;
  };
  // The umask narrowed the bits at the open; the old file's are restored exactly.
  if (replaces_file && ::fchmod(fd, mode) != 0) return give_up("作成");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return give_up("書き込み");
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return give_up("書き込み");
  const int closing = fd;
  fd = -1;
  if (::close(closing) != 0) return give_up("書き込み");
  if (std::rename(temp.c_str(), path.c_str()) != 0) return give_up("置き換え");
  // The rename lives in the folder: until the folder is on disk too, a power cut can bring
  // back the old file. EINVAL is a file system that has nothing to sync for folders.
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return fail("同期", errno);
  const bool synced = ::fsync(dir_fd) == 0 || errno == EINVAL;
  SaveResult r = synced ? SaveResult{} : fail("同期", errno);
  ::close(dir_fd);
  return r;
}

SaveResult save_files(const std::string& dir, const std::vector<FileToSave>& files) {
  const SaveLock lock = SaveLock::take(dir);
  if (!lock.ok()) return {false, lock.error()};
  SaveResult all;
  for (const FileToSave& file : files) {
    const SaveResult one = write_file_atomically(dir + file.name, file.bytes);
    if (one.ok) continue;
    all.ok = false;
    all.error += (all.error.empty() ? "" : "\n") + one.error;
  }
  return all;
}

SaveResult Save_score(const std::string& app_dir, const RecordTables& tables,
                      const std::vector<std::string>& not_saved, const std::vector<FileToSave>& more) {
  const auto wanted = [&](const char* name) {
    for (const std::string& refused : not_saved)
      if (refused == name) return false;
    return true;
  };
  std::vector<FileToSave> files;
  if (wanted(kBestGamesFile)) files.push_back({kBestGamesFile, format_best_games(tables.best)});
  if (wanted(kPlayCountFile)) files.push_back({kPlayCountFile, format_play_count(tables.plays)});
  files.insert(files.end(), more.begin(), more.end());
  return save_files(with_trailing_separator(app_dir), files);
}

std::string sanitize_name(std::string_view typed) {
  std::string out;
  for (const std::string& ch : utf8_chars(typed)) {
    unsigned char first = static_cast<unsigned char>(ch[0]);
    if (ch == "\"")
      out += "”";
    else if (ch.size() == 1 && (first < 0x20 || first == 0x7F))
      out += " ";
    else if (ch == "\u2028" || ch == "\u2029" || ch == "\u0085")
      out += " ";
    else if (!cp932_encodable(ch))
      out += "？";
    else
      out += ch;
  }
  return out;
}

}  // namespace nemoka
