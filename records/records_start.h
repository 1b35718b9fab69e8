#pragma once
// What start-up does to the records folder before the tables are read, under the folder's save
// lock: the temporary files of a save that was killed are removed; a record file the player's
// folder lacks is copied from beside the data; a record file that cannot be decoded is put
// aside under a new name, and one with lines that do not read is copied aside, so that no save
// ever replaces its bytes; another player's file, which this player may not read or replace,
// is left where it is and not saved over.
#include <ctime>
#include <string>
#include <vector>

#include "records/folders.h"

namespace nemoka {

struct RecordsStart {
  std::vector<std::string> notices;  // for the player: each file put aside, or left in place
  bool can_save = true;  // false when a file that cannot be read could not be put aside either
  // Record files (names in the folder) this run must not save over: another player's, one
  // whose damaged bytes could not be kept aside, something that is not a file.
  std::vector<std::string> not_saved;

  bool refuses(const std::string& name) const {
    for (const std::string& n : not_saved)
      if (n == name) return true;
    return false;
  }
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
