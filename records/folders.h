#pragma once
// Where the program's files are: the folder it reads its data from, and the folder that keeps
// the two record files. A portable copy (or a build folder) keeps everything in one folder; an
// installed copy reads from a folder the player cannot write and keeps the records in the
// player's own data folder.
#include <optional>
#include <string>
#include <vector>

namespace nemoka {

struct DataFolder {
  std::string dir;                  // ends in "/"; "" when no candidate holds the data
  bool beside_executable = false;   // a portable copy or a build folder
  std::vector<std::string> looked_in;  // every candidate, in the order tried
};

// The first folder that holds the idiom list: the executable's own folder, then
// installed_relative (such as "../share/nemoka") taken from the executable's folder.
DataFolder find_data_folder(const std::string& exe_dir, const std::string& installed_relative);

// The message for a program whose data is nowhere: names every folder that was tried.
std::string data_not_found_message(const DataFolder& data);

// True when this player may create and replace files in dir. For root, which the kernel lets
// write anywhere, the folder's permission bits decide, so a tree marked read-only stays so.
bool player_can_write(const std::string& dir);

// The parts of the environment that locate the player's data folder.
struct PlayerEnvironment {
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;  // HOME, else the home folder of the user database

  static PlayerEnvironment current();
};

// $XDG_DATA_HOME/nemoka, or ~/.local/share/nemoka when that is unset, empty or relative.
// "" when the environment names no home at all.
std::string player_records_folder(const PlayerEnvironment& env);

struct RecordsFolder {
  std::string dir;        // ends in "/"; where Load_score reads, and Save_score writes when kept
  bool kept = true;       // false: this run's records cannot be saved anywhere
  std::string tried;      // where the records should have been kept, when !kept ("" for nowhere)
  std::string problem;    // why not, for the player, when !kept
  std::string seed_from;  // the data folder, when a first run here starts from its record files
};

// The records stay beside the data when that lies beside the executable and the player can
// write there. Otherwise they live in the player's folder, made with mode 0700 when missing
// (and its parent synced, so the new folder survives a power cut); a record file that folder
// lacks is then copied from beside the data at start-up (records/records_start.h). When the
// player's folder cannot be made or written, or there is none, the records are read from
// beside the data (or from the player's folder when it exists) and nothing is saved.
RecordsFolder choose_records_folder(const DataFolder& data, const PlayerEnvironment& env);

// The start-up message for records that cannot be kept: where, why, and that this run's
// records will not be saved.
std::string records_not_kept_message(const RecordsFolder& records);

}  // namespace nemoka
