// The save against everything that may stand in its folder: planted links, another copy of the
// game saving at the same moment, a file whose permissions the player chose, a FIFO.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "record_samples.h"
#include "records/record_files.h"
#include "records/records_start.h"
#include "records/save_lock.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace nemoka {
namespace {

namespace fs = std::filesystem;
using testing::run_in_child;
using testing::sample_best_games;
using testing::sample_play_count;
using testing::TempDir;
using ::testing::HasSubstr;

// Every file under a folder with its bytes, links as "-> target".
std::map<std::string, std::string> contents(const fs::path& root) {
  std::map<std::string, std::string> all;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink())
      all[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      all[name] = TempDir::read_file(entry.path());
  }
  return all;
}

RecordTables tables_with(int play_total, const std::string& name) {
  RecordTables tables;
  tables.plays.Play_total = play_total;
  tables.plays.Score_table[1] = static_cast<std::int16_t>(play_total * 10);
  tables.best.Rec_score[1] = play_total * 100;
  tables.best.Rec_name[1] = name;
  return tables;
}

struct LinkCase {
  const char* name;
  std::vector<std::string> planted;  // names in the records folder made links out of it
  bool dangling;                     // the links name files that do not exist yet
  bool saves;                        // the save goes through
};

class PlantedLinks : public ::testing::TestWithParam<LinkCase> {};

// Whatever link stands at a name the save may use, nothing outside the folder is written or
// made; the record files afterwards are the save's own, or, when the save cannot go on, the
// old ones, and the player is told.
TEST_P(PlantedLinks, NothingOutsideTheFolderIsWritten) {
  const LinkCase& c = GetParam();
  TempDir root;
  fs::create_directories(root.path("records"));
  fs::create_directories(root.path("outside"));
  const std::string dir = root.path("records").string() + "/";
  root.write("records/" + std::string(kBestGamesFile), sample_best_games());
  root.write("records/" + std::string(kPlayCountFile), sample_play_count());
  root.write("outside/victim", "precious");
  for (const std::string& name : c.planted) {
    fs::remove(dir + name);
    fs::create_symlink(c.dangling ? root.path("outside") / ("made-" + name)
                                  : root.path("outside") / "victim",
                       dir + name);
  }
  const auto outside_before = contents(root.path("outside"));

  const RecordTables tables = tables_with(3, "linked      ");
  const SaveResult saved = Save_score(dir, tables);

  EXPECT_EQ(contents(root.path("outside")), outside_before);
  EXPECT_EQ(saved.ok, c.saves) << saved.error;
  if (c.saves) {
    EXPECT_FALSE(fs::is_symlink(dir + kBestGamesFile));
    EXPECT_EQ(root.read("records/" + std::string(kBestGamesFile)), format_best_games(tables.best));
    EXPECT_EQ(root.read("records/" + std::string(kPlayCountFile)), format_play_count(tables.plays));
  } else {
    EXPECT_THAT(saved.error, HasSubstr(kBestGamesFile));
    EXPECT_EQ(root.read("records/" + std::string(kBestGamesFile)), sample_best_games());
  }
}

std::vector<std::string> temporary_names(const char* file, int from, int to) {
  std::vector<std::string> names;
  for (int attempt = from; attempt < to; ++attempt)
    names.push_back(fs::path(temporary_name(file, ::getpid(), attempt)).filename().string());
  return names;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLinks,
    ::testing::Values(
        LinkCase{"record_file", {kBestGamesFile}, false, true},
        LinkCase{"earlier_versions_temporary_name", {std::string(kBestGamesFile) + ".tmp"}, false, true},
        LinkCase{"first_temporary_names", temporary_names(kBestGamesFile, 0, 3), false, true},
        LinkCase{"first_temporary_names_dangling", temporary_names(kBestGamesFile, 0, 3), true, true},
        LinkCase{"lock_file", {kSaveLockFile}, false, true},
        LinkCase{"lock_file_dangling", {kSaveLockFile}, true, true},
        LinkCase{"every_name_at_once",
                 joined(joined({kBestGamesFile, kPlayCountFile, kSaveLockFile},
                               temporary_names(kBestGamesFile, 0, 5)),
                        temporary_names(kPlayCountFile, 0, 5)),
                 false, true},
        LinkCase{"every_temporary_name", temporary_names(kBestGamesFile, 0, kTemporaryAttempts),
                 true, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Two copies of the game that share a records folder quit at the same moment, 300 times: each
// save is whole, the two files afterwards come from one save, and both copies are told their
// save went through.
TEST(SaveTogether, TwoProcessesSavingIntoOneFolderNeverMixTheirFiles) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  // On a disk, not in memory: the syncs hold each save open long enough for the two to
  // overlap (in memory, saves without the lock mixed their files in no round of 300).
  TempDir dir;
  const RecordTables a = tables_with(1, "writer A    "), b = tables_with(2, "writer B    ");
  const std::string a_best = format_best_games(a.best), a_plays = format_play_count(a.plays);
  const std::string b_best = format_best_games(b.best), b_plays = format_play_count(b.plays);
  int mixed = 0, torn = 0, failed = 0;
  for (int round = 0; round < 300; ++round) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = ::fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) {
        ::close(go[1]);
        char byte;
        (void)::read(go[0], &byte, 1);  // both wake when the parent closes its end
        ::_exit(Save_score(dir.dir(), w == 0 ? a : b).ok ? 0 : 1);
      }
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t writer : writers) {
      int status = 0;
      ::waitpid(writer, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    const std::string best = dir.read(kBestGamesFile), plays = dir.read(kPlayCountFile);
    if ((best != a_best && best != b_best) || (plays != a_plays && plays != b_plays))
      ++torn;
    else if ((best == a_best) != (plays == a_plays))
      ++mixed;
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(failed, 0);
  for (const auto& entry : fs::directory_iterator(dir.path("")))
    EXPECT_FALSE(is_temporary_name(entry.path().filename().string())) << entry.path();
}

struct ModeCase {
  const char* name;
  int old_mode;  // -1: no file yet
  mode_t umask;
  int saved_mode;
};

TEST(SaveMode, TheOldFilesPermissionsAreKept) {
  const ModeCase cases[] = {
      {"private", 0600, 022, 0600},
      {"group_writable", 0664, 022, 0664},  // wider than the umask allows a new file
      {"read_only", 0444, 022, 0444},
      {"unusual", 0604, 077, 0604},
      {"new_file", -1, 022, 0644},
      {"new_file_narrow_umask", -1, 027, 0640},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef __EMSCRIPTEN__
    if (c.old_mode < 0 && c.umask != 022) continue;  // node's file system applies no umask
#endif
    TempDir dir;
    const std::string path = dir.path(kBestGamesFile).string();
    if (c.old_mode >= 0) {
      dir.write(kBestGamesFile, "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.old_mode)), 0);
    }
    const mode_t kept = ::umask(c.umask);
    const SaveResult saved = write_file_atomically(path, "new");
    ::umask(kept);
    ASSERT_TRUE(saved.ok) << saved.error;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.saved_mode));
    EXPECT_EQ(dir.read(kBestGamesFile), "new");
  }
}

// A FIFO named like a record file reads as a first run, without waiting for a writer that never
// comes; it is told with its path, and the save leaves it where it is.
TEST(SaveFifo, AFifoAsARecordFileNeitherHangsTheStartNorIsSavedOver) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  for (const char* name : {kBestGamesFile, kPlayCountFile}) {
    SCOPED_TRACE(name);
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.path(name).c_str(), 0644), 0);
    const testing::ChildRun start = run_in_child([&] {
      RecordsFolder records;
      records.dir = dir.dir();
      const RecordsStart started = prepare_records(records, "20261213");
      const RecordTables tables = Load_score(dir.dir());
      std::string said = std::to_string(tables.plays.Play_total) + "\n";
      for (const std::string& n : started.not_saved) said += "not saved: " + n + "\n";
      for (const std::string& notice : started.notices) said += notice + "\n";
      return said;
    });
    ASSERT_TRUE(start.finished) << "the start-up hung on the FIFO";
    EXPECT_THAT(start.output, ::testing::StartsWith("0\nnot saved: " + std::string(name) + "\n"));
    EXPECT_THAT(start.output, HasSubstr(dir.path(name).string() + " にあるのはファイルではありません"));
    const RecordTables tables = tables_with(4, "after fifo  ");
    ASSERT_TRUE(Save_score(dir.dir(), tables, {name}).ok);
    EXPECT_TRUE(fs::is_fifo(dir.path(name)));
  }
}

}  // namespace
}  // namespace nemoka
