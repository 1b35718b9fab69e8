#pragma once
// The notebook of idioms "Jukugo.log" (CP932, CR LF), kept beside the two record files: what
// the player has met of each idiom, and whether the practice draw is on.
//
//   first line:      0 or 1, the practice choice ("苦手な熟語を多めに出す")
//   one line each:   "idiom",listed,found,missed,"first met","last met",missed in the last game
//
// Dates are YYYY/MM/DD. Only idioms met at least once have a line.
#include <map>
#include <string>
#include <string_view>

#include "records/record_files.h"
#include "records/records_start.h"

namespace nemoka {

inline constexpr const char* kNotebookFile = "Jukugo.log";

struct NotebookEntry {
  int listed = 0;  // stages whose list held it
  int found = 0;   // of those, the stages in which the player found it
  int missed = 0;  // stages that ended by the clock or a quit with it unfound
  std::string first_met, last_met;  // YYYY/MM/DD
  bool missed_last_game = false;    // left unfound when the last game ended

  bool operator==(const NotebookEntry&) const = default;
};

struct IdiomNotebook {
  std::map<std::string, NotebookEntry> entries;  // by idiom, UTF-8
  bool practice = false;  // the weighted draw is on

  bool operator==(const IdiomNotebook&) const = default;
};

// Reads the file's bytes line by line: a line that does not parse is skipped and costs only
// its idiom. Bytes that are not CP932 read as an empty notebook (start-up puts such a file
// aside before this runs).
IdiomNotebook parse_notebook(std::string_view cp932_bytes);

// True when bytes are a notebook file rather than one of the record files: CP932 whose first
// line is the practice choice and whose second line, if any, is an idiom's (the play-count
// file also begins with a number, but numbers follow it).
bool is_notebook_file(std::string_view bytes);

// The exact bytes of the file, idioms in their text's order.
std::string format_notebook(const IdiomNotebook& notebook);

// Reads dir's notebook; a missing file reads as an empty notebook.
IdiomNotebook Load_notebook(const std::string& dir);

// Writes dir's notebook atomically under the folder's save lock, like the record files.
SaveResult Save_notebook(const std::string& dir, const IdiomNotebook& notebook);

// Start-up, after prepare_records, under the folder's save lock: the temporary files of a
// killed save of the notebook are removed, and a notebook that exists but cannot be read or
// decoded is put aside under a new name. False when it could not be put aside either: the notebook must then
// not be saved in this run. A notice for the player is added for either.
bool prepare_notebook(const RecordsFolder& records, const std::string& stamp,
                      RecordsStart& start);

}  // namespace nemoka
