// Start-up and the record files that exist but cannot be read: each is told, put aside byte for
// byte, and never replaced by a save.
#include "records/records_start.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/mount.h>  // the browser build mounts nothing
#endif
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "record_samples.h"
#include "records/record_files.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace nemoka {
namespace {

namespace fs = std::filesystem;
using testing::cp932;
using testing::run_in_child;
using testing::sample_best_games;
using testing::sample_play_count;
using testing::TempDir;
using ::testing::HasSubstr;

std::string random_bytes(std::size_t n) {
  std::mt19937 generator(19);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

struct BytesCase {
  const char* name;
  std::string bytes;
  const char* problem;  // nullptr: readable
};

TEST(RecordBytes, OnlyBytesThatAreNotCp932AreAProblem) {
  const BytesCase cases[] = {
      {"as_the_game_writes_it", sample_best_games(), nullptr},
      {"empty", "", nullptr},
      {"lines_that_do_not_parse", cp932("abc,\"def\r\n,,,\"\"\"\r\n"), nullptr},
      {"saved_as_utf8", testing::best_games_text(), "Shift_JIS"},
      {"garbage", random_bytes(4096), "Shift_JIS"},
      {"cut_mid_character", sample_best_games() + "\x82", "文字の途中で終わって"},
      {"bad_byte_at_the_end", sample_best_games() + "\xFF", "Shift_JIS"},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto problem = record_bytes_problem(c.bytes);
    if (!c.problem) {
      EXPECT_EQ(problem, std::nullopt);
    } else {
      ASSERT_TRUE(problem);
      EXPECT_THAT(*problem, HasSubstr(c.problem));
    }
  }
  // The byte is counted from 1.
  EXPECT_THAT(*record_bytes_problem("12\r\n\xA0"), HasSubstr("5 バイト目"));
}

std::vector<std::string> entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path("")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct UnreadableCase {
  const char* name;
  const char* file;  // the damaged one; the other holds a good file
  std::string bytes;
  mode_t mode;
  const char* why;  // in the player's message
};

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

// The message names the file and why; the file is kept aside byte for byte, under a name of
// the day; the tables start empty for it; the next save writes a fresh file and leaves the
// kept one and the other record file as they were.
TEST_P(UnreadableFile, IsToldKeptAsideAndNeverReplaced) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  const UnreadableCase& c = GetParam();
  const std::string other = c.file == std::string(kBestGamesFile) ? kPlayCountFile : kBestGamesFile;
  const std::string good = other == kBestGamesFile ? sample_best_games() : sample_play_count();
  TempDir dir;
  dir.write(c.file, c.bytes);
  dir.write(other, good);
  ASSERT_EQ(::chmod(dir.path(c.file).c_str(), c.mode), 0);
  // The player, not root, meets a file of mode 000: the start runs as nobody, who owns the
  // folder as the player owns theirs.
  if (::geteuid() == 0) {
    for (const auto& path : {dir.path(""), dir.path(c.file), dir.path(other)})
      ASSERT_EQ(::chown(path.c_str(), testing::kNobody, testing::kNobody), 0);
  }

  const testing::ChildRun start = run_in_child(
      [&] {
        RecordsFolder records;
        records.dir = dir.dir();
        const RecordsStart started = prepare_records(records, "20261213");
        std::string said = started.can_save ? "" : "cannot save\n";
        for (const std::string& notice : started.notices) said += notice + "\n";
        return said;
      },
      /*as_player=*/true);
  ASSERT_TRUE(start.finished);
  ASSERT_EQ(start.exit_code, 0);

  const std::string aside = std::string(c.file) + ".unreadable-20261213";
  EXPECT_THAT(start.output, HasSubstr(dir.dir() + c.file));
  EXPECT_THAT(start.output, HasSubstr(c.why));
  EXPECT_THAT(start.output, HasSubstr(aside));
  EXPECT_THAT(start.output, ::testing::Not(HasSubstr("cannot save")));
  std::vector<std::string> expected{aside, other};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(dir), expected);
  struct stat st {};
  ASSERT_EQ(::stat(dir.path(aside).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, c.mode);
  ASSERT_EQ(::chmod(dir.path(aside).c_str(), 0644), 0);  // so that a non-root run can read it
  EXPECT_EQ(dir.read(aside), c.bytes);

  RecordTables tables = Load_score(dir.dir());
  if (other == kBestGamesFile) {
    EXPECT_EQ(tables.plays.Play_total, 0);
    EXPECT_EQ(tables.best.Rec_score[1], 1234);
  } else {
    EXPECT_EQ(tables.best.Rec_score[1], std::nullopt);
    EXPECT_EQ(tables.plays.Play_total, 57);
  }
  tables.plays.Play_total += 1;
  ASSERT_TRUE(Save_score(dir.dir(), tables).ok);
  EXPECT_EQ(dir.read(aside), c.bytes);
  EXPECT_FALSE(record_bytes_problem(dir.read(c.file)));
  EXPECT_EQ(Load_score(dir.dir()).plays.Play_total, tables.plays.Play_total);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"saved_as_utf8", kBestGamesFile, testing::best_games_text(), 0644,
                       "Shift_JIS"},
        UnreadableCase{"garbage", kPlayCountFile, random_bytes(4096), 0600, "Shift_JIS"},
        UnreadableCase{"cut_mid_character", kBestGamesFile, sample_best_games() + "\x82", 0644,
                       "文字の途中"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(UnreadableFile, AFileKeptAsideIsNeverPutOverAnOlderOne) {
  TempDir dir;
  dir.write(aside_name(kBestGamesFile, "20261213", 1), "first");
  dir.write(aside_name(kBestGamesFile, "20261213", 2), "second");
  dir.write(kBestGamesFile, "\xFF third");
  RecordsFolder records;
  records.dir = dir.dir();
  const RecordsStart started = prepare_records(records, "20261213");
  ASSERT_EQ(started.notices.size(), 1u);
  EXPECT_THAT(started.notices[0], HasSubstr("nemoka.log.unreadable-20261213-3"));
  EXPECT_EQ(dir.read("nemoka.log.unreadable-20261213"), "first");
  EXPECT_EQ(dir.read("nemoka.log.unreadable-20261213-2"), "second");
  EXPECT_EQ(dir.read("nemoka.log.unreadable-20261213-3"), "\xFF third");
  EXPECT_EQ(date_stamp(0).size(), 8u);
}

TEST(UnreadableFile, WhenItCannotBePutAsideNothingIsSavedThisRun) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  // A folder the player may not write: the file cannot be renamed, and must not be replaced.
  TempDir dir;
  dir.write(kBestGamesFile, "\xFF\xFF");
  ASSERT_EQ(::chmod(dir.path(kBestGamesFile).c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.path("").c_str(), 0555), 0);
  const testing::ChildRun start = run_in_child(
      [&] {
        RecordsFolder records;
        records.dir = dir.dir();
        const RecordsStart started = prepare_records(records, "20261213");
        return std::string(started.can_save ? "saves" : "saves nothing") + "\n" +
               (started.notices.empty() ? "" : started.notices[0]);
      },
      /*as_player=*/true);
  ::chmod(dir.path("").c_str(), 0755);
  ASSERT_TRUE(start.finished);
  EXPECT_THAT(start.output, HasSubstr("saves nothing"));
  EXPECT_THAT(start.output, HasSubstr("今回の成績は保存しません"));
  EXPECT_EQ(dir.read(kBestGamesFile), "\xFF\xFF");
}

#ifndef __EMSCRIPTEN__
// A first run on a full disk: said once, in one notice, that this run keeps no records.
TEST(FirstRun, AFullDiskIsToldOnceAndNothingIsSaved) {
  TempDir data, root;
  data.write(kBestGamesFile, sample_best_games());
  data.write(kPlayCountFile, sample_play_count());
  fs::create_directory(root.path("small"));
  const std::string small = root.path("small").string();
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "no small file system can be mounted here";
  {
    std::ofstream fill(small + "/fill", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && fill; ++i) fill.write(block.data(), block.size()), fill.flush();
  }
  RecordsFolder records;
  records.dir = small + "/";
  records.seed_from = data.dir();
  const RecordsStart start = prepare_records(records, "20261213");
  ::umount(small.c_str());
  ASSERT_EQ(start.notices.size(), 1u);
  EXPECT_THAT(start.notices[0], HasSubstr(records.dir));
  EXPECT_THAT(start.notices[0], HasSubstr("今回の成績は保存しません"));
  EXPECT_FALSE(start.can_save);
}
#endif

}  // namespace
}  // namespace nemoka
