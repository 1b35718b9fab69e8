#include "records/folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "records/record_files.h"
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
    root.write(rel + kBestGamesFile, "old best games");
    root.write(rel + kPlayCountFile, "old play count");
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

TEST(RecordsFolder, AReadOnlyCopyMovesThemToAPrivateFolderStartingFromTheOldOnes) {
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "installed" : "portable, read-only");
    Program program(installed);
    program.make_data_read_only();
    ASSERT_FALSE(player_can_write(program.data.dir));
    TempDir player;
    const RecordsFolder records = choose_records_folder(program.data, xdg(player));
    EXPECT_EQ(records.dir, player.path("xdg").string() + "/nemoka/");
    EXPECT_EQ(records.problem, "");
    EXPECT_EQ(mode_of(player.path("xdg") / "nemoka"), 0700u);
    EXPECT_EQ(player.read("xdg/nemoka/nemoka.log"), "old best games");
    EXPECT_EQ(player.read("xdg/nemoka/Kiroku.log"), "old play count");

    // Later runs keep the player's own records, whatever lies beside the data.
    player.write("xdg/nemoka/nemoka.log", "played since");
    fs::remove(player.path("xdg/nemoka/Kiroku.log"));
    choose_records_folder(program.data, xdg(player));
    EXPECT_EQ(player.read("xdg/nemoka/nemoka.log"), "played since");
    EXPECT_FALSE(fs::exists(player.path("xdg/nemoka/Kiroku.log")));
  }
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
  EXPECT_EQ(player.read("home/.local/share/nemoka/nemoka.log"), "old best games");
}

TEST(RecordsFolder, WhenNeitherFolderCanBeWrittenTheSaveSaysSo) {
  // XDG_DATA_HOME names a path through a plain file: no folder can be made there, not even
  // by root, so this case holds whoever runs the tests.
  Program installed(true);
  installed.make_data_read_only();
  TempDir player;
  player.write("not-a-folder", "");
  const PlayerEnvironment env{player.path("not-a-folder").string() + "/data", std::nullopt};
  const RecordsFolder records = choose_records_folder(installed.data, env);
  EXPECT_THAT(records.problem, HasSubstr("not-a-folder"));
  EXPECT_EQ(records.dir, player.path("not-a-folder").string() + "/data/nemoka/");

  const SaveResult saved = Save_score(records.dir, RecordTables{});
  EXPECT_FALSE(saved.ok);
  EXPECT_THAT(saved.error, HasSubstr(kBestGamesFile));
  EXPECT_EQ(installed.root.read("share/nemoka/nemoka.log"), "old best games");
}

}  // namespace
}  // namespace nemoka
