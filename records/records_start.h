#pragma once
// What start-up does to the records folder before the tables are read, under the folder's save
// lock: the temporary files of a save that was killed are removed; a record file the player's
// folder lacks is copied from beside the data; and a record file that exists but cannot be read
// or decoded is put aside under a new name, so that no save ever replaces it and its bytes stay
// for the player (or a tool) to recover.
#include <ctime>
#include <string>
#include <vector>

#include "records/folders.h"

namespace nemoka {

struct RecordsStart {
  std::vector<std::string> notices;  // for the player: each file put aside, or left in place
  bool can_save = true;  // false when a file that cannot be read could not be put aside either
};

// stamp names the day in the names of files put aside (date_stamp). A folder whose records
// are not kept is left exactly as it is.
RecordsStart prepare_records(const RecordsFolder& records, const std::string& stamp);

// Renames from to to, never over a file already at to. false with errno EEXIST when to is
// taken.
bool rename_no_replace(const std::string& from, const std::string& to);

// YYYYMMDD of the local date.
std::string date_stamp(std::time_t now);

// The name a file is put aside under: "<name>.unreadable-<stamp>", then "-2", "-3", ...
std::string aside_name(const std::string& name, const std::string& stamp, int n);

}  // namespace nemoka
