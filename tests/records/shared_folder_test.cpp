// Players who share a records folder (a portable copy): a file one of them may not read or
// replace is the other's, left where it is and never saved over; each is told; the save lock
// and the one-copy lock serve both.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "record_samples.h"
#include "records/record_files.h"
#include "records/records_start.h"
#include "records/run_lock.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace nemoka {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// A file this player may not read: told with its path, left in place byte for byte, not put
// aside, read as empty, and not saved over.
TEST(SharedFolder, AFileThePlayerMayNotReadIsLeftAlone) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  TempDir dir;
  dir.write(kBestGamesFile, testing::sample_best_games());
  dir.write(kPlayCountFile, testing::sample_play_count());
  ASSERT_EQ(::chmod(dir.path(kBestGamesFile).c_str(), 0000), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path("").c_str(), testing::kNobody, testing::kNobody), 0);
  }
  const testing::ChildRun run = testing::run_in_child(
      [&] {
        RecordsFolder records;
        records.dir = dir.dir();
        const RecordsStart start = prepare_records(records, "20261213");
        RecordTables tables = Load_score(dir.dir());
        tables.plays.Play_total += 1;
        const SaveResult saved = Save_score(dir.dir(), tables, start.not_saved);
        std::string said = saved.ok ? "saved\n" : saved.error + "\n";
        for (const std::string& name : start.not_saved) said += "not saved: " + name + "\n";
        for (const std::string& notice : start.notices) said += notice + "\n";
        return said;
      },
      /*as_player=*/true);
  ASSERT_TRUE(run.finished);
  EXPECT_THAT(run.output, HasSubstr("saved\n"));
  EXPECT_THAT(run.output, HasSubstr(std::string("not saved: ") + kBestGamesFile));
  EXPECT_THAT(run.output, HasSubstr(dir.dir() + kBestGamesFile));
  EXPECT_THAT(run.output, HasSubstr("読む権限がありません"));
  ASSERT_EQ(::chmod(dir.path(kBestGamesFile).c_str(), 0644), 0);
  EXPECT_EQ(dir.read(kBestGamesFile), testing::sample_best_games());
  EXPECT_FALSE(fs::exists(dir.path(aside_name(kBestGamesFile, "20261213", 1))));
  EXPECT_EQ(Load_score(dir.dir()).plays.Play_total, 58);  // the other file is saved
}

// Runs body in a child as uid with the umask; what it returns.
std::string run_as(uid_t uid, mode_t mask, const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(3);
    ::umask(mask);
    const std::string text = body();
    const bool written = ::write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 4);
  }
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

constexpr uid_t kPlayerA = 20001, kPlayerB = 20002;

// One start, game and quit of a player: the rows it saw, then what it was told.
std::string play(const std::string& dir, const std::string& name) {
  RecordsFolder records;
  records.dir = dir;
  RunLock lock = RunLock::take(dir, "");
  if (lock.another_copy_runs()) return "refused\n";
  const RecordsStart start = prepare_records(records, "20261213");
  RecordTables tables = Load_score(dir);
  std::string said;
  for (int i = 1; i <= 10; ++i)
    if (tables.best.Rec_name[i]) said += "row: " + *tables.best.Rec_name[i] + "\n";
  for (const std::string& notice : start.notices) said += "told: " + notice + "\n";
  for (int i = 1; i <= 10; ++i)
    if (!tables.best.Rec_name[i]) {
      tables.best.Rec_score[i] = 100 * i;
      tables.best.Rec_name[i] = name;
      break;
    }
  const SaveResult saved = Save_score(dir, tables, start.not_saved);
  said += saved.ok ? "save ok\n" : "save failed: " + saved.error + "\n";
  return said;
}

struct SharedCase {
  const char* name;
  mode_t folder_mode;
  mode_t umask;
  const char* b_told;  // what B is told about A's files
};

class TwoPlayers : public ::testing::TestWithParam<SharedCase> {};

TEST_P(TwoPlayers, NobodysRowsAreLostAndEachIsTold) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  if (::geteuid() != 0) GTEST_SKIP() << "two players need root to become them";
  const SharedCase& c = GetParam();
  TempDir root;
  const std::string dir = root.dir();
  ASSERT_EQ(::chmod(dir.c_str(), c.folder_mode), 0);

  const std::string a1 = run_as(kPlayerA, c.umask, [&] { return play(dir, "A"); });
  EXPECT_THAT(a1, HasSubstr("save ok"));
  const std::string a_best = root.read(kBestGamesFile);
  ASSERT_THAT(a_best, HasSubstr("\"A\""));

  const std::string b = run_as(kPlayerB, c.umask, [&] { return play(dir, "B"); });
  EXPECT_THAT(b, HasSubstr(std::string("told: 記録のファイル ") + dir + kBestGamesFile));
  EXPECT_THAT(b, HasSubstr(c.b_told));
  EXPECT_THAT(b, HasSubstr("save ok"));  // nothing of A's is saved over; nothing fails
  EXPECT_EQ(root.read(kBestGamesFile), a_best);

  const std::string a2 = run_as(kPlayerA, c.umask, [&] { return play(dir, "A"); });
  EXPECT_THAT(a2, HasSubstr("row: A"));
  EXPECT_THAT(a2, Not(HasSubstr("told:")));
  EXPECT_THAT(a2, HasSubstr("save ok"));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("unreadable")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoPlayers,
    ::testing::Values(SharedCase{"umask_077", 0777, 077, "読む権限がありません"},
                      SharedCase{"sticky_folder", 01777, 022, "置き換えられません"},
                      SharedCase{"sticky_folder_umask_077", 01777, 077, "読む権限がありません"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The one-copy lock a player made is one another player's copy can take and respect.
TEST(TwoPlayers, OneCopyLockServesBoth) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  if (::geteuid() != 0) GTEST_SKIP() << "two players need root to become them";
  TempDir root;
  const std::string dir = root.dir();
  ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t a = ::fork();
  if (a == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kPlayerA) != 0 || ::setuid(kPlayerA) != 0) ::_exit(3);
    ::umask(077);
    RunLock lock = RunLock::take(dir, "");
    const char said = lock.another_copy_runs() ? 'n' : 'y';
    char wait = 0;
    if (::write(ready[1], &said, 1) != 1 || ::read(done[0], &wait, 1) < 0) ::_exit(4);
    ::_exit(0);
  }
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  EXPECT_EQ(said, 'y');
  EXPECT_EQ(run_as(kPlayerB, 077, [&] {
              return RunLock::take(dir, "").another_copy_runs() ? "refused" : "started";
            }),
            "refused");
  const char go = 'x';
  ASSERT_EQ(::write(done[1], &go, 1), 1);
  int status = 0;
  ::waitpid(a, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
  EXPECT_EQ(run_as(kPlayerB, 077, [&] {
              RunLock lock = RunLock::take(dir, "");
              return std::string(lock.another_copy_runs() ? "refused" : "started") +
                     (lock.notices().empty() ? "" : " told");
            }),
            "started");
}

}  // namespace
}  // namespace nemoka
