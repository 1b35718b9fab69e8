#include "records/folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "records/record_files.h"
#include "records/records_start.h"
#include "support/temp_dir.h"
#include "words/word_data.h"

namespace nemoka {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using ::testing::HasSubstr;

mode_t mode_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A program folder laid out like a portable copy (bin/ holds the data) or an installed one
// A well-formed record file of the kind name, told apart from others by n.
std::string record_file(const std::string& name, int n) {
  std::string text = name == kBestGamesFile ? "" : std::to_string(n) + "\r\n";
  const int lines = name == kBestGamesFile ? 12 : 1001;
  for (int i = 0; i < lines; ++i)
    text += name == kBestGamesFile ? std::to_string(n) + ",0,,,\"\"\r\n" : "0\r\n";
  return text;
}
constexpr int kOld = 1, kPlayedSince = 2;

// (bin/ holds only the executable, share/nemoka/ the data), with records from an earlier
// version beside the data.
struct Program {
  TempDir root;
  std::string bin = root.path("bin").string();
  DataFolder data;

  explicit Program(bool installed) {
    const fs::path data_dir = installed ? root.path("share") / "nemoka" : root.path("bin");
    fs::create_directories(root.path("bin"));
    fs::create_directories(data_dir);
    const std::string rel = installed ? "share/nemoka/" : "bin/";
    root.write(rel + kIdiomFile, "word list");
    root.write(rel + kBestGamesFile, record_file(kBestGamesFile, kOld));
    root.write(rel + kPlayCountFile, record_file(kPlayCountFile, kOld));
    data = find_data_folder(bin, "../share/nemoka");
  }
  // Read-only to everyone, root included as far as the records rule is concerned.
  void make_data_read_only() const { fs::permissions(data.dir, fs::perms(0555)); }
  ~Program() { fs::permissions(data.dir, fs::perms(0755)); }  // so the folder can be removed
};

PlayerEnvironment xdg(const TempDir& home) {
  return {home.path("xdg").string(), home.path("home").string()};
}

TEST(DataFolder, BesideTheExecutableFirstThenTheInstalledShareFolder) {
  Program portable(false);
  EXPECT_EQ(portable.data.dir, portable.bin + "/");
  EXPECT_TRUE(portable.data.beside_executable);

  Program installed(true);
  EXPECT_EQ(installed.data.dir, installed.root.path("share").string() + "/nemoka/");
  EXPECT_FALSE(installed.data.beside_executable);
}

TEST(DataFolder, NoDataNamesEveryFolderTried) {
  TempDir root;
  fs::create_directories(root.path("bin"));
  const DataFolder none = find_data_folder(root.path("bin").string(), "../share/nemoka");
  EXPECT_EQ(none.dir, "");
  const std::string message = data_not_found_message(none);
  EXPECT_THAT(message, HasSubstr(root.path("bin").string() + "/"));
  EXPECT_THAT(message, HasSubstr(root.path("share").string() + "/nemoka/"));
}

TEST(RecordsFolder, AWritablePortableCopyKeepsItsRecordsBesideTheData) {
  Program portable(false);
  TempDir player;
  const RecordsFolder records = choose_records_folder(portable.data, xdg(player));
  EXPECT_EQ(records.dir, portable.data.dir);
  EXPECT_EQ(records.problem, "");
  EXPECT_FALSE(fs::exists(player.path("xdg")));  // nothing made in the player's folder
}

TEST(RecordsFolder, AReadOnlyCopyMovesThemToAPrivateFolder) {
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "installed" : "portable, read-only");
    Program program(installed);
    program.make_data_read_only();
    ASSERT_FALSE(player_can_write(program.data.dir));
    TempDir player;
    const RecordsFolder records = choose_records_folder(program.data, xdg(player));
    EXPECT_EQ(records.dir, player.path("xdg").string() + "/nemoka/");
    EXPECT_TRUE(records.kept);
    EXPECT_EQ(records.seed_from, program.data.dir);
    EXPECT_EQ(mode_of(player.path("xdg") / "nemoka"), 0700u);
  }
}

struct FirstRunCase {
  const char* name;
  std::vector<const char*> players;  // the record files already in the player's folder
};

// A first run in the player's folder starts from the record files beside the data, file by
// file: a file the player's folder has is the player's own and stays; one it lacks is copied.
TEST(RecordsFolder, TheFirstRunCopiesEachFileThePlayersFolderLacks) {
  const FirstRunCase cases[] = {
      {"no_files", {}},
      {"best_games_only", {kBestGamesFile}},
      {"play_count_only", {kPlayCountFile}},
      {"both_files", {kBestGamesFile, kPlayCountFile}},
  };
  for (const FirstRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    Program installed(true);
    TempDir player;
    fs::create_directories(player.path("xdg/nemoka"));
    for (const char* name : c.players) player.write("xdg/nemoka/" + std::string(name), record_file(name, kPlayedSince));
    const RecordsFolder records = choose_records_folder(installed.data, xdg(player));
    const RecordsStart start = prepare_records(records, "20261213");
    EXPECT_TRUE(start.notices.empty());
    for (const char* name : {kBestGamesFile, kPlayCountFile}) {
      const bool own = std::find(c.players.begin(), c.players.end(), name) != c.players.end();
      EXPECT_EQ(player.read("xdg/nemoka/" + std::string(name)),
                record_file(name, own ? kPlayedSince : kOld))
          << name;
    }
  }
}

TEST(RecordsFolder, AFileBesideTheDataThatCannotBeDecodedIsNotCopied) {
  Program installed(true);
  installed.root.write("share/nemoka/" + std::string(kBestGamesFile), "\xFF\xFE not CP932");
  TempDir player;
  const RecordsFolder records = choose_records_folder(installed.data, xdg(player));
  const RecordsStart start = prepare_records(records, "20261213");
  EXPECT_TRUE(start.notices.empty());
  EXPECT_FALSE(fs::exists(player.path("xdg/nemoka/nemoka.log")));
  EXPECT_EQ(player.read("xdg/nemoka/Kiroku.log"), record_file(kPlayCountFile, kOld));
  EXPECT_EQ(installed.root.read("share/nemoka/nemoka.log"), "\xFF\xFE not CP932");
}

TEST(RecordsFolder, AnInstalledCopyUsesThePlayersFolderEvenWhenItsDataIsWritable) {
  // Root can write the installed tree; records there would be shared by every player and
  // left behind by the package manager.
  Program installed(true);
  TempDir player;
  EXPECT_EQ(choose_records_folder(installed.data, xdg(player)).dir,
            player.path("xdg").string() + "/nemoka/");
}

TEST(RecordsFolder, WithoutAUsableXdgDataHomeTheHomesLocalShareServes) {
  TempDir player;
  const std::string home = player.path("home").string();
  const std::string fallback = home + "/.local/share/nemoka/";
  struct Case {
    std::optional<std::string> xdg_data_home;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, fallback},
      {"", fallback},
      {"relative/data", fallback},  // only absolute paths count
      {player.path("xdg").string() + "/", player.path("xdg").string() + "/nemoka/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg_data_home.value_or("(unset)"));
    EXPECT_EQ(player_records_folder({c.xdg_data_home, home}), c.expected);
  }
  EXPECT_EQ(player_records_folder({std::nullopt, std::nullopt}), "");

  Program installed(true);
  const RecordsFolder records = choose_records_folder(installed.data, {std::nullopt, home});
  EXPECT_EQ(records.dir, fallback);
  EXPECT_TRUE(fs::is_directory(fallback));
}

struct NotKeptCase {
  const char* name;
  PlayerEnvironment env;
  std::string reads_from;  // where the run's records are read
  std::string tried;       // where the player is told the game tried
  const char* why;
};

// Where the records cannot be kept, the run reads what it can (the records beside the data
// when the player's folder cannot be made), saves nothing, and the start-up message says where
// the game tried, why, and that nothing will be saved.
TEST(RecordsFolder, RecordsThatCannotBeKeptAreReadButNeverSaved) {
  Program installed(true);
  installed.make_data_read_only();
  TempDir player;
  player.write("not-a-folder", "");
  fs::create_directories(player.path("locked/nemoka"));
  player.write("locked/nemoka/nemoka.log", "the player's own");
  fs::permissions(player.path("locked/nemoka"), fs::perms(0500));
  const std::string through_file = player.path("not-a-folder").string() + "/data";
  const NotKeptCase cases[] = {
      // A path through a plain file: no folder can be made there, not even by root.
      {"folder_cannot_be_made", {through_file, std::nullopt}, installed.data.dir,
       through_file + "/nemoka/", "not-a-folder"},
      {"no_home_at_all", {std::nullopt, std::nullopt}, installed.data.dir, "", "HOME"},
      {"folder_read_only", {player.path("locked").string(), std::nullopt},
       player.path("locked").string() + "/nemoka/", player.path("locked").string() + "/nemoka/",
       "書き込めません"},
  };
  for (const NotKeptCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordsFolder records = choose_records_folder(installed.data, c.env);
    EXPECT_FALSE(records.kept);
    EXPECT_EQ(records.dir, c.reads_from);
    EXPECT_EQ(records.tried, c.tried);
    EXPECT_THAT(records.problem, HasSubstr(c.why));
    const std::string message = records_not_kept_message(records);
    EXPECT_THAT(message, HasSubstr(c.tried.empty() ? "（なし）" : c.tried));
    EXPECT_THAT(message, HasSubstr(c.why));
    EXPECT_THAT(message, HasSubstr("今回の成績は保存されません"));
    // The start touches nothing, and quitting writes nothing.
    EXPECT_TRUE(prepare_records(records, "20261213").notices.empty());
  }
  EXPECT_EQ(installed.root.read("share/nemoka/nemoka.log"), record_file(kBestGamesFile, kOld));
  EXPECT_EQ(player.read("locked/nemoka/nemoka.log"), "the player's own");
  fs::permissions(player.path("locked/nemoka"), fs::perms(0700));
}

}  // namespace
}  // namespace nemoka
