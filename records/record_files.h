#pragma once
// The best-games file "nemoka.log" and the play-count file "Kiroku.log" (CP932, CR LF).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nemoka {

inline constexpr const char* kBestGamesFile = "nemoka.log";
inline constexpr const char* kPlayCountFile = "Kiroku.log";

// Entries 0..11; 1..10 are the table, best first. 0 and 11 are kept but never shown.
struct BestGames {
  std::array<std::optional<std::int32_t>, 12> Rec_score{};  // no value compares as 0
  std::array<std::int16_t, 12> Rec_stage{};
  std::array<std::optional<std::string>, 12> Rec_class{};
  std::array<std::optional<std::string>, 12> Rec_name{};
  std::array<std::string, 12> Rec_date{};

  // Copies all five fields of entry from into entry to.
  void copy_entry(int from, int to);
};

struct PlayCount {
  std::int32_t Play_total = 0;
  std::array<std::int16_t, 1002> Score_table{};  // 1..1000 ranked; 0 kept; 1001 unused
};

struct RecordTables {
  BestGames best;
  PlayCount plays;
};

// Reads both files. Never fails: a missing file (or anything at its name that is not a
// regular file) reads as a first run, a damaged one keeps the rows of the lines that parse. Start-up puts aside a file that cannot be read or decoded before this runs
// (records/records_start.h), so that the next save cannot replace it.
RecordTables Load_score(const std::string& app_dir);

// Why bytes cannot be a record file, for the player: they are not CP932 text. nullopt when they
// decode; lines that do not parse are then the parsers' business, which keep what they can.
std::optional<std::string> record_bytes_problem(std::string_view bytes);

// Each line is read on its own: a line with a field too few or too many, or a number that does
// not fit, leaves its row as on a first run and the other rows in their places. The numbers
// (from 1) of such lines, and of lines missing from or added to the file's length, are added to
// damaged_lines when given. An empty file is a first run, with nothing damaged.
BestGames parse_best_games(std::string_view cp932_bytes, std::vector<int>* damaged_lines = nullptr);
PlayCount parse_play_count(std::string_view cp932_bytes, std::vector<int>* damaged_lines = nullptr);

// The lines (from 1) of the record file name whose rows the parsers above leave empty.
std::vector<int> damaged_record_lines(const std::string& name, std::string_view cp932_bytes);

// The exact bytes (CP932, CR LF) of each file.
std::string format_best_games(const BestGames& best);
std::string format_play_count(const PlayCount& plays);

struct SaveResult {
  bool ok = true;
  std::string error;  // for the player, when !ok
  int cause = 0;      // the errno behind the error, when one is known
};

struct FileToSave {
  std::string name;  // in the folder
  std::string bytes;
};

// Writes each file through a temporary file that is flushed and renamed over the old one, so
// a crash or a full disk never leaves a half-written file. The folder's save lock
// (records/save_lock.h) is held throughout: two copies saving into one folder save one after
// the other, and the files afterwards are one save's whole content. dir ends in "/". Every
// file that failed is named in the error with its cause; the others are saved all the same.
SaveResult save_files(const std::string& dir, const std::vector<FileToSave>& files);

// Writes both record files (save_files), leaving out those named in not_saved, and with them
// the files in more (the notebook), under the same lock.
SaveResult Save_score(const std::string& app_dir, const RecordTables& tables,
                      const std::vector<std::string>& not_saved = {},
                      const std::vector<FileToSave>& more = {});

// Writes bytes to path atomically: a temporary file of a new name beside it (made with
// O_EXCL and O_NOFOLLOW, so nothing planted at that name is ever written through), fsync,
// rename over path (which replaces a link at path rather than following it), fsync of the
// folder. The new file keeps the old one's permission bits; a new file gets 0644 less the
// umask. Takes no lock.
SaveResult write_file_atomically(const std::string& path, std::string_view bytes);

// The temporary names a save of path may use: attempt 0, 1, ... of the saving process.
inline constexpr int kTemporaryAttempts = 16;
std::string temporary_name(const std::string& path, long pid, int attempt);

// True when a folder entry is the temporary file of a save of one of the record files, as this
// or an earlier version names them.
bool is_temporary_name(std::string_view entry);

// A name as typed, made safe for the file: a double quote becomes "”", line breaks and
// other control characters a blank, characters CP932 cannot encode "？".
std::string sanitize_name(std::string_view typed);

}  // namespace nemoka
