/*
 * These tests cover reading and writing the best-games and play-count record files. Load_score
 * reads both files from a folder path, given with its trailing slash, into one RecordTables;
 * damaged parts fall back to defaults. Save_score writes the tables back, and the tests check its
 * bytes against both its own input and files the desktop build wrote. Each save goes through
 * temporary files named by temporary_name(path, pid, attempt), tried kTemporaryAttempts times, so
 * a failed or killed save leaves the old file whole. prepare_records clears the leftovers of
 * killed saves at the next start.
 */
#include "records/record_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "record_samples.h"
#include "records/records_start.h"
#include "records/save_lock.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "words/cp932.h"

namespace nemoka {
namespace {

using testing::TempDir;

using testing::cp932;
using testing::sample_best_games;
using testing::sample_play_count;

// Loading the sample and saving it into a fresh folder must give back the exact input bytes, odd
// entries included.
TEST(RecordFiles, SaveAfterLoadReproducesBothFilesByteForByte) {
  TempDir dir;
  dir.write(kBestGamesFile, sample_best_games());
  dir.write(kPlayCountFile, sample_play_count());

  RecordTables tables = Load_score(dir.dir());
  EXPECT_EQ(tables.best.Rec_score[1], 1234);
  EXPECT_EQ(tables.best.Rec_stage[1], 5);
  EXPECT_EQ(tables.best.Rec_name[1], "山田,太郎ⅢＡ①髙～");
  // The all-blank name stays twelve spaces and is not trimmed. Entry 4 (",0,,,\"\"") has no score
  // or class and an empty date. Entry 11 keeps its own values.
  EXPECT_EQ(tables.best.Rec_name[2], "            ");
  EXPECT_EQ(tables.best.Rec_score[4], std::nullopt);
  EXPECT_EQ(tables.best.Rec_class[4], std::nullopt);
  EXPECT_EQ(tables.best.Rec_date[4], "");
  EXPECT_EQ(tables.best.Rec_name[11], "eleven      ");
  EXPECT_EQ(tables.plays.Play_total, 57);
  EXPECT_EQ(tables.plays.Score_table[0], -1);
  EXPECT_EQ(tables.plays.Score_table[1], 1999);

  TempDir out;
  ASSERT_TRUE(Save_score(out.dir(), tables).ok);
  EXPECT_EQ(out.read(kBestGamesFile), sample_best_games());
  EXPECT_EQ(out.read(kPlayCountFile), sample_play_count());
}

// Both files as the desktop build wrote them, names in CP932's own characters (NEC row 13, the
// IBM rows, ～ and the others Shift_JIS maps apart): every build reads the names as the desktop
// does and writes the same bytes again, so records move between the desktop and the browser.
TEST(RecordFiles, FilesTheDesktopWroteReadAndWriteByteForByte) {
  // The path ends in a slash because file names are appended to it, as in desktop + file below.
  const std::string desktop = NEMOKA_SOURCE_DIR "/tests/records/desktop_files/";
  RecordTables tables = Load_score(desktop);
  const char* names[] = {"ネモカⅢ", "①②③④⑤", "髙橋～一郎", "纊ⅰ￤", "＼－∥￢",
                         "山田,太郎", "㍉㌔№℡", "ｶﾀｶﾅ ﾃﾞｽ", "Ⅰ∵≒", "            "};
  // The desktop scores fall by 250 per entry, so entry 1 holds 2750 and entry 10 holds 500.
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(tables.best.Rec_name[i], names[i - 1]) << "entry " << i;
    EXPECT_EQ(tables.best.Rec_score[i], 3000 - 250 * i) << "entry " << i;
  }
  EXPECT_EQ(tables.best.Rec_class[2], "初");
  EXPECT_EQ(tables.best.Rec_date[3], "2026/04/13");
  EXPECT_EQ(tables.plays.Play_total, 41);

  TempDir out;
  ASSERT_TRUE(Save_score(out.dir(), tables).ok);
  for (const char* file : {kBestGamesFile, kPlayCountFile}) {
    std::ifstream in(desktop + file, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(written.empty()) << file;
    EXPECT_TRUE(out.read(file) == written) << file << " is not written as the desktop wrote it";
  }
}

TEST(RecordFiles, AnEntryWithoutValuesIsWrittenAsCommasAndAnEmptyDate) {
  BestGames best;
  std::string bytes = format_best_games(best);
  // A default entry is a missing score, stage 0, empty class and name, and an empty quoted date: 9
  // bytes in all, CRLF included. Parsing it gives no name.
  EXPECT_EQ(bytes.substr(0, 9), ",0,,,\"\"\r\n");
  EXPECT_EQ(parse_best_games(bytes).Rec_name[3], std::nullopt);
}

// With no files at all, all 12 entries (0 to 11) have no score and stage 0, and every play-count
// score is 0.
TEST(RecordFiles, FirstRunGivesEmptyTablesAndNoCount) {
  TempDir dir;
  RecordTables tables = Load_score(dir.dir());
  EXPECT_EQ(tables.plays.Play_total, 0);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(tables.best.Rec_score[i], std::nullopt);
    EXPECT_EQ(tables.best.Rec_stage[i], 0);
  }
  for (std::int16_t s : tables.plays.Score_table) EXPECT_EQ(s, 0);
}

// score1 and play_total are what entry 1 and the total must hold after loading the damaged pair.
struct DamagedCase {
  const char* name;
  std::string best_games;
  std::string play_count;
  std::optional<std::int32_t> score1;  // what entry 1 keeps
  std::int32_t play_total;
};

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

// Only entry 1 and the total are checked. The rest is checked by saving and reloading, then
// comparing the formatted bytes, so whatever defaults were filled in must be stable.
TEST_P(DamagedFiles, KeepWhatParsesAndFillTheRest) {
  const DamagedCase& c = GetParam();
  TempDir dir;
  dir.write(kBestGamesFile, c.best_games);
  dir.write(kPlayCountFile, c.play_count);
  RecordTables tables = Load_score(dir.dir());
  EXPECT_EQ(tables.best.Rec_score[1], c.score1);
  EXPECT_EQ(tables.plays.Play_total, c.play_total);
  // Whatever came in, the tables save again and read back the same.
  TempDir out;
  ASSERT_TRUE(Save_score(out.dir(), tables).ok);
  RecordTables again = Load_score(out.dir());
  EXPECT_EQ(format_best_games(again.best), format_best_games(tables.best));
  EXPECT_EQ(format_play_count(again.plays), format_play_count(tables.plays));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        DamagedCase{"short", ",0,,,\"\"\r\n50,1,\"初\"", "12\r\n3", std::nullopt, 12},
        DamagedCase{"garbage", "\x01\x02zz\xff\xfe,,,", "\x7f\x80\x81", std::nullopt, 0},
        DamagedCase{"cp932_breaks_midway",
                    cp932(",0,,,\"\"\r\n40,1,\"初\",\"名前\",\"d\"\r\n") + "\xa0\xa0",
                    "9\r\n\xa0", 40, 9},
        DamagedCase{"text_where_numbers_belong", ",0,,,\"\"\r\nabc,def,\"初\",\"n\",\"d\"\r\n",
                    "many\r\n", std::nullopt, 0},
        DamagedCase{"numbers_out_of_range", ",0,,,\"\"\r\n99999999999,70000,,,\"\"\r\n",
                    "-5\r\n99999\r\n", std::nullopt, 0},
        // Found by the fuzzer: an unquoted text holding a double quote and a control byte.
        DamagedCase{"quote_inside_unquoted_text",
                    std::string("1234,5,\x1e\x92\x86\",\"\x8eR\x93" "c\x91\xbe\x98Y\"\r\n/13\"\r\n,0,"),
                    "", std::nullopt, 0},
        DamagedCase{"huge", std::string(4 << 20, ','), std::string(4 << 20, '7'),
                    std::nullopt, 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The tables are changed before the save so that a save which got through would be visible in the
// files.
TEST(RecordFiles, AFailedSaveLeavesTheOldFilesWholeAndSaysSo) {
  TempDir dir;
  dir.write(kBestGamesFile, sample_best_games());
  dir.write(kPlayCountFile, sample_play_count());
  RecordTables tables = Load_score(dir.dir());
  tables.best.Rec_score[1] = 5000;
  tables.plays.Play_total = 58;

  // The temporary files cannot be made: a folder stands at every name this save may use.
  for (const char* name : {kBestGamesFile, kPlayCountFile})
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt)
      std::filesystem::create_directory(temporary_name(dir.path(name).string(), ::getpid(), attempt));
  // The save must fail and name each file's path with the creation failure.
  SaveResult result = Save_score(dir.dir(), tables);
  EXPECT_FALSE(result.ok);
  // Both files failed: each is named, with its cause.
  for (const char* name : {kBestGamesFile, kPlayCountFile})
    EXPECT_THAT(result.error, ::testing::HasSubstr(dir.path(name).string() + " に記録を書き込めませんでした（作成: "))
        << result.error;
  // Both old files must still hold the sample bytes.
  EXPECT_EQ(dir.read(kBestGamesFile), sample_best_games());
  EXPECT_EQ(dir.read(kPlayCountFile), sample_play_count());
}

TEST(RecordFiles, AFailedRenameKeepsTheOldFile) {
  TempDir dir;
  // "target" is a folder that is not empty, so the temporary cannot be renamed over it. The write
  // fails, and the folder and the file in it stay as they were.
  std::filesystem::create_directory(dir.path("target"));
  dir.write("target/keep", "old");
  SaveResult result = write_file_atomically(dir.path("target").string(), "new");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(dir.read("target/keep"), "old");
  // No litter left behind.
  EXPECT_FALSE(std::filesystem::exists(temporary_name(dir.path("target").string(), ::getpid(), 0)));
}

TEST(RecordFiles, AnUnwritableDirectoryIsReported) {
  // No folder exists at this path under /proc, so writing fails and a message comes back.
  SaveResult result = Save_score("/proc/nemoka-no-such-dir/", RecordTables{});
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

// This needs fork, so it is skipped where child processes are unavailable.
TEST(RecordFiles, SaveKilledMidwayLeavesTheOldFileWholeAndItsLeftoverGoesAtTheNextStart) {
  NEMOKA_SKIP_WITHOUT_PROCESSES();
  // A child process saves a large file and is killed while it writes; the old file must
  // still be there, whole, and no half-written file in its place.
  TempDir dir;
  dir.write(kBestGamesFile, sample_best_games());
  // Leftovers of earlier killed saves, as this version and earlier ones named them.
  dir.write(std::string(kPlayCountFile) + ".tmp-4242-0", "half a fi");
  dir.write(std::string(kBestGamesFile) + ".tmp", "half");
  dir.write(std::string(kBestGamesFile) + ".tmpfile", "not a save's");
  // 64 MiB makes the write long enough to be cut off by the kill 2 ms later.
  std::string big(64 << 20, 'x');
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    write_file_atomically(dir.path(kBestGamesFile).string(), big);
    _exit(0);
  }
  usleep(2000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // A rename is all or nothing, so the file is either the old sample or the whole 64 MiB.
  std::string now = dir.read(kBestGamesFile);
  EXPECT_TRUE(now == sample_best_games() || now == big);  // old or new, never a mix

  RecordsFolder records;
  records.dir = dir.dir();
  prepare_records(records, "20261213");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  // No play-count file is created by the start, so only the best-games file and ".tmpfile" remain.
  EXPECT_EQ(left, (std::vector<std::string>{kBestGamesFile, std::string(kBestGamesFile) + ".tmpfile"}));
}

struct NameCase {
  const char* typed;
  const char* stored;
};

// sanitize_name turns a double quote into its full-width form and each CR, LF or tab into a space.
// It turns each character outside CP932 into one full-width question mark ("한글" becomes two).
// Commas and CP932 characters stay.
TEST(RecordFiles, NamesAreMadeSafeForTheFile) {
  const NameCase cases[] = {
      {"ab\"cd", "ab”cd"},        {"a\r\nb", "a  b"},   {"tab\there", "tab here"},
      {"😀smile", "？smile"},      {"한글", "？？"},      {"山田,太郎", "山田,太郎"},
      {"髙橋①～", "髙橋①～"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(sanitize_name(c.typed), c.stored) << c.typed;
    BestGames best;
    best.Rec_name[1] = sanitize_name(c.typed);
    // Each stored name must also survive a format and parse unchanged.
    EXPECT_EQ(parse_best_games(format_best_games(best)).Rec_name[1], c.stored);
  }
}

}  // namespace
}  // namespace nemoka
