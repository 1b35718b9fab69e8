// The one-copy guard: nothing left at the lock's name keeps the game from starting; a copy
// that runs is still refused, and while it runs only.
#include "records/run_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace nemoka {
namespace {

namespace fs = std::filesystem;
using testing::run_in_child;
using testing::TempDir;
using ::testing::HasSubstr;

// leave sets up the folder before the lock is taken. told is a text the single notice must
// contain.
struct Leftover {
  const char* name;
  std::function<void(const TempDir&)> leave;
  const char* told;  // nullptr: nothing to tell
};

class LeftoverLock : public ::testing::TestWithParam<Leftover> {};

// Each start goes on; what is not a file is told with its path and left as it is; a second
// copy started meanwhile is still refused.
TEST_P(LeftoverLock, NeverStopsAStart) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  const Leftover& c = GetParam();
  TempDir dir, runtime;
  c.leave(dir);
  const std::string fallback = runtime.dir() + "fallback.lock";
  // The fallback lies in a separate folder, so taking the lock cannot touch the fallback through
  // dir.
  RunLock first = RunLock::take(dir.dir(), fallback);
  EXPECT_FALSE(first.another_copy_runs());
  // When told is set there must be exactly one notice, naming the lock path and the kind of thing
  // found there.
  if (c.told) {
    ASSERT_EQ(first.notices().size(), 1u);
    EXPECT_THAT(first.notices()[0], HasSubstr(dir.dir() + kRunLockFile));
    EXPECT_THAT(first.notices()[0], HasSubstr(c.told));
  } else {
    EXPECT_TRUE(first.notices().empty());
  }
  // Taking the lock must not write through a link or replace anything: the player's file keeps its
  // bytes.
  EXPECT_EQ(dir.read("target"), "the player's own file");
  // While the first lock is held, a second take must report another copy. After release a new take
  // must succeed.
  EXPECT_TRUE(RunLock::take(dir.dir(), fallback).another_copy_runs());
  first.release();
  EXPECT_FALSE(RunLock::take(dir.dir(), fallback).another_copy_runs());
}

void file_with(const TempDir& dir, const std::string& bytes) {
  dir.write("target", "the player's own file");
  dir.write(kRunLockFile, bytes);
}

// Any regular file at the lock's name starts silently, whatever it holds: empty, random bytes,
// dead-copy lines, or read-only. Links, a folder and a named pipe each give a notice instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftoverLock,
    ::testing::Values(
        Leftover{"nothing", [](const TempDir& d) { file_with(d, ""); fs::remove(d.path(kRunLockFile)); },
                 nullptr},
        Leftover{"empty", [](const TempDir& d) { file_with(d, ""); }, nullptr},
        Leftover{"garbage", [](const TempDir& d) { file_with(d, std::string("\xFF\0\x81zz", 5)); },
                 nullptr},
        Leftover{"dead_copy_on_another_host",
                 [](const TempDir& d) { file_with(d, "999999\nnemoka\notherhost\n"); }, nullptr},
        Leftover{"dead_copy_on_this_host",
                 [](const TempDir& d) { file_with(d, "999999\nnemoka\nlocalhost\n"); }, nullptr},
        Leftover{"unwritable_file",
                 [](const TempDir& d) {
                   file_with(d, "1\n");
                   // The lock file is made read-only for its owner, and the start must still go
                   // on.
                   fs::permissions(d.path(kRunLockFile), fs::perms::owner_read);
                 },
                 nullptr},
        Leftover{"link_to_a_file",
                 [](const TempDir& d) {
                   d.write("target", "the player's own file");
                   // The link points at the player's file, so the check at the end shows nothing
                   // was written through it.
                   fs::create_symlink(d.path("target"), d.path(kRunLockFile));
                 },
                 "シンボリックリンク"},
        Leftover{"dangling_link",
                 [](const TempDir& d) {
                   d.write("target", "the player's own file");
                   fs::create_symlink(d.path("gone"), d.path(kRunLockFile));
                 },
                 "シンボリックリンク"},
        Leftover{"folder",
                 [](const TempDir& d) {
                   d.write("target", "the player's own file");
                   fs::create_directory(d.path(kRunLockFile));
                 },
                 "フォルダ"},
        Leftover{"fifo",
                 [](const TempDir& d) {
                   d.write("target", "the player's own file");
                   ASSERT_EQ(::mkfifo(d.path(kRunLockFile).c_str(), 0600), 0);
                 },
                 "名前付きパイプ"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A copy that runs in another process holds the lock until it ends, however it ends.
TEST(RunLock, AnotherProcessIsRefusedWhileTheCopyLivesOnly) {
  // This needs fork, so it is skipped where child processes are unavailable.
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  TempDir dir;
  int ready[2];
  // The pipe lets the parent wait until the child reports whether it got the lock.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t running = ::fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    // With an empty fallback only the folder's lock is used.
    RunLock lock = RunLock::take(dir.dir(), "");
    const char said = lock.another_copy_runs() ? 'n' : 'y';
    // pause waits until the child is killed, so release and destructors never run. The hold must
    // end with the process itself.
    if (::write(ready[1], &said, 1) != 1) ::_exit(1);
    ::pause();  // until killed: no destructor runs
    ::_exit(0);
  }
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(said, 'y');
  // A third process must be refused while the holder lives.
  const testing::ChildRun second = run_in_child([&] {
    return RunLock::take(dir.dir(), "").another_copy_runs() ? "refused" : "started";
  });
  EXPECT_EQ(second.output, "refused");
  ::kill(running, SIGKILL);
  int status = 0;
  ::waitpid(running, &status, 0);
  // After SIGKILL and reaping, the lock is free with no release having been called.
  EXPECT_FALSE(RunLock::take(dir.dir(), "").another_copy_runs());
}

TEST(RunLock, TheMessageNamesTheRecordsFolder) {
  // A folder adds a second line with it in brackets. An empty folder leaves the message unchanged.
  EXPECT_EQ(already_running_text("起動中。", "/media/stick/nemoka/"),
            "起動中。\n（記録のフォルダ: /media/stick/nemoka/）");
  EXPECT_EQ(already_running_text("起動中。", ""), "起動中。");
}

}  // namespace
}  // namespace nemoka
