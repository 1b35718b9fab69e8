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
  std::string dir;      // ends in "/"; Load_score and Save_score use it
  std::string problem;  // why the player's folder could not be set up; "" when all is well
};

// The records stay beside the data when that lies beside the executable and the player can
// write there. Otherwise they live in the player's folder, made with mode 0700 when missing;
// when it holds neither record file yet, those found beside the data are copied in first.
// When the player's folder cannot be made, it is still the answer (with the problem), so a
// later save reports the failure rather than writing anywhere else.
RecordsFolder choose_records_folder(const DataFolder& data, const PlayerEnvironment& env);

}  // namespace nemoka
