// Reading a data or record file: only a regular file is read, and nothing at a name can make
// the reader wait.
#include "words/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "support/child_process.h"
#include "support/fixture_words.h"
#include "support/temp_dir.h"
#include "words/word_data.h"

namespace nemoka {
namespace {

namespace fs = std::filesystem;
using testing::run_in_child;
using testing::TempDir;

struct ReadCase {
  const char* name;
  std::function<std::string(const TempDir&)> make;  // makes what stands at the name; its path
  ReadStatus status;
  int error;
};

std::string status_text(const FileRead& read) {
  return std::to_string(static_cast<int>(read.status)) + " " + std::to_string(read.error);
}

TEST(ReadFile, OnlyARegularFileIsReadAndNothingBlocks) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  const ReadCase cases[] = {
      {"regular_file", [](const TempDir& d) { d.write("f", "bytes"); return d.path("f").string(); },
       ReadStatus::ok, 0},
      {"link_to_a_file",
       [](const TempDir& d) {
         d.write("f", "bytes");
         fs::create_symlink(d.path("f"), d.path("link"));
         return d.path("link").string();
       },
       ReadStatus::ok, 0},
      {"missing", [](const TempDir& d) { return d.path("none").string(); }, ReadStatus::missing, 0},
      {"through_a_file",
       [](const TempDir& d) { d.write("f", ""); return d.path("f").string() + "/x"; },
       ReadStatus::missing, 0},
      {"fifo",
       [](const TempDir& d) {
         ::mkfifo(d.path("p").c_str(), 0644);
         return d.path("p").string();
       },
       ReadStatus::not_regular, 0},
      {"folder", [](const TempDir& d) { return d.path("").string(); }, ReadStatus::not_regular, 0},
      {"device", [](const TempDir&) { return std::string("/dev/zero"); }, ReadStatus::not_regular, 0},
      {"unreadable_to_the_player",
       [](const TempDir& d) {
         d.write("f", "bytes");
         ::chmod(d.path("f").c_str(), 0);
         return d.path("f").string();
       },
       ReadStatus::failed, EACCES},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = c.make(dir);
    // In a child: a reader that blocks is stopped and fails the case, and the child of a root
    // run reads as a player would.
    const testing::ChildRun run = run_in_child(
        [&] {
          std::string bytes = "untouched";
          const FileRead read = read_regular_file(path, bytes);
          return status_text(read) + " " + bytes;
        },
        /*as_player=*/true);
    ASSERT_TRUE(run.finished) << "the reader blocked";
    EXPECT_EQ(run.output, status_text({c.status, c.error}) + " " +
                              (c.status == ReadStatus::ok ? "bytes" : "untouched"));
  }
}

// A FIFO named like a word file ends the start with a message that names it.
TEST(ReadFile, AFifoAsAWordFileEndsTheStartWithAClearMessage) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  for (const char* name : {kIdiomFile, kMeaningFile}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const auto idioms = testing::fixture_idioms(300);
    dir.write(kIdiomFile, testing::crlf_lines(idioms));
    dir.write(kMeaningFile, testing::meaning_file_for(idioms));
    fs::remove(dir.path(name));
    ASSERT_EQ(::mkfifo(dir.path(name).c_str(), 0644), 0);
    const testing::ChildRun run = run_in_child([&] {
      const WordLoad load = load_word_data(dir.dir());
      return load.ok ? std::string("loaded") : load.error;
    });
    ASSERT_TRUE(run.finished) << "the start hung on the FIFO";
    EXPECT_EQ(run.output, dir.dir() + name + " はふつうのファイルではないため、読めません。");
  }
}

}  // namespace
}  // namespace nemoka
