// The notebook file: its exact bytes, its round trip, damaged lines, and an unreadable file at
// start-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/idiom_notebook.h"
#include "records/records_start.h"
#include "support/temp_dir.h"
#include "words/cp932.h"

namespace nemoka {
namespace {

using testing::TempDir;
using ::testing::HasSubstr;

std::string cp932(const std::string& utf8) { return utf8_to_cp932(utf8).text; }

IdiomNotebook sample() {
  IdiomNotebook n;
  n.practice = true;
  n.entries["一石二鳥"] = {5, 3, 2, "2026/11/01", "2026/12/13", false};
  n.entries["十人十色"] = {1, 0, 1, "2026/12/13", "2026/12/13", true};
  n.entries["温故知新"] = {2, 0, 0, "2025/01/31", "2026/02/28", false};
  return n;
}

TEST(NotebookFile, BytesAreCp932LinesThatReadBackTheSame) {
  const IdiomNotebook n = sample();
  const std::string bytes = format_notebook(n);
  EXPECT_EQ(bytes, cp932("1\r\n"
                         "\"一石二鳥\",5,3,2,\"2026/11/01\",\"2026/12/13\",0\r\n"
                         "\"十人十色\",1,0,1,\"2026/12/13\",\"2026/12/13\",1\r\n"
                         "\"温故知新\",2,0,0,\"2025/01/31\",\"2026/02/28\",0\r\n"));
  EXPECT_EQ(parse_notebook(bytes), n);
  EXPECT_EQ(parse_notebook(format_notebook(IdiomNotebook{})), IdiomNotebook{});
  // Lines ended by a bare LF read the same.
  EXPECT_EQ(parse_notebook(cp932("0\n\"一石二鳥\",5,3,2,\"2026/11/01\",\"2026/12/13\",0\n")).entries,
            (std::map<std::string, NotebookEntry>{{"一石二鳥", n.entries.at("一石二鳥")}}));
}

TEST(NotebookFile, DamagedLineCostsOnlyItsIdiom) {
  const std::string good_before = "\"一石二鳥\",5,3,2,\"2026/11/01\",\"2026/12/13\",0\r\n";
  const std::string good_after = "\"十人十色\",1,0,1,\"2026/12/13\",\"2026/12/13\",1\r\n";
  const std::vector<std::string> damaged{
      "\"温故知新\",2,0,0,\"2025/01/31\",\"2026/02/28\"",        // a field short
      "\"温故知新\",2,0,0,\"2025/01/31\",\"2026/02/28\",0,9",    // a field too many
      "\"温故知新\",2,x,0,\"2025/01/31\",\"2026/02/28\",0",      // not a number
      "\"温故知新\",-2,0,0,\"2025/01/31\",\"2026/02/28\",0",     // negative
      "\"温故知新\",2,2,1,\"2025/01/31\",\"2026/02/28\",0",      // more found and missed than listed
      "\"温故知新\",2,0,0,\"2025-01-31\",\"2026/02/28\",0",      // not a date
      "\"温故知新\",2,0,0,\"2025/01/31\",\"2026/02/28\",2",      // last game neither 0 nor 1
      "\"温故\",2,0,0,\"2025/01/31\",\"2026/02/28\",0",          // not four characters
      "温故知新,2,0,0,\"2025/01/31\",\"2026/02/28\",0",          // idiom not quoted
      "\"温故知新\",99999999999,0,0,\"2025/01/31\",\"2026/02/28\",0",  // past any count
      "",
  };
  for (const std::string& line : damaged) {
    SCOPED_TRACE(line);
    const IdiomNotebook n = parse_notebook(cp932("1\r\n" + good_before + line + "\r\n" + good_after));
    EXPECT_TRUE(n.practice);
    EXPECT_EQ(n.entries.size(), 2u);
    EXPECT_EQ(n.entries.count("一石二鳥"), 1u);
    EXPECT_EQ(n.entries.count("十人十色"), 1u);
  }
  // Without the practice line the first idiom still counts, and the choice is off.
  const IdiomNotebook no_choice = parse_notebook(cp932(good_before));
  EXPECT_FALSE(no_choice.practice);
  EXPECT_EQ(no_choice.entries.size(), 1u);
}

TEST(NotebookFile, IdiomsTheFileCannotCarryAreLeftOutRatherThanSpoilingIt) {
  IdiomNotebook n = sample();
  n.entries["\"引用\"語"] = {1, 1, 0, "2026/12/13", "2026/12/13", false};
  n.entries["😀😀😀😀"] = {1, 1, 0, "2026/12/13", "2026/12/13", false};
  EXPECT_EQ(parse_notebook(format_notebook(n)), sample());
}

TEST(NotebookFile, ToldApartFromTheRecordFiles) {
  EXPECT_TRUE(is_notebook_file(format_notebook(sample())));
  EXPECT_TRUE(is_notebook_file(format_notebook(IdiomNotebook{})));
  EXPECT_FALSE(is_notebook_file(format_play_count(PlayCount{})));
  EXPECT_FALSE(is_notebook_file(format_best_games(BestGames{})));
  EXPECT_FALSE(is_notebook_file(""));
  EXPECT_FALSE(is_notebook_file("1\r\n\"\x82\""));  // not CP932
}

TEST(NotebookFile, SavedBesideTheRecordsAndLoadedBack) {
  TempDir dir;
  EXPECT_EQ(Load_notebook(dir.dir()), IdiomNotebook{});
  ASSERT_TRUE(Save_notebook(dir.dir(), sample()).ok);
  EXPECT_EQ(dir.read(kNotebookFile), format_notebook(sample()));
  EXPECT_EQ(Load_notebook(dir.dir()), sample());
  // Nothing but the notebook (and the folder's lock file) is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path(".")))
    EXPECT_THAT(entry.path().filename().string(),
                ::testing::AnyOf(std::string(kNotebookFile), std::string("nemoka3-save.lock")));
}

TEST(NotebookFile, UnreadableFileIsPutAsideAndNotReplaced) {
  TempDir dir;
  const std::string bad = "\"\x82\"\xff,1\r\n";  // not CP932
  dir.write(kNotebookFile, bad);
  RecordsFolder folder;
  folder.dir = dir.dir();
  RecordsStart start;
  EXPECT_TRUE(prepare_notebook(folder, "20261213", start));
  ASSERT_EQ(start.notices.size(), 1u);
  EXPECT_THAT(start.notices[0], HasSubstr(std::string(kNotebookFile) + ".unreadable-20261213"));
  EXPECT_EQ(dir.read(std::string(kNotebookFile) + ".unreadable-20261213"), bad);
  EXPECT_FALSE(std::filesystem::exists(dir.path(kNotebookFile)));

  // A readable one is left as it is, with no notice; a killed save's leftover goes.
  ASSERT_TRUE(Save_notebook(dir.dir(), sample()).ok);
  dir.write(std::string(kNotebookFile) + ".tmp-4242-0", "half a save");
  RecordsStart again;
  EXPECT_TRUE(prepare_notebook(folder, "20261213", again));
  EXPECT_TRUE(again.notices.empty());
  EXPECT_EQ(Load_notebook(dir.dir()), sample());
  EXPECT_FALSE(std::filesystem::exists(dir.path(std::string(kNotebookFile) + ".tmp-4242-0")));
}

}  // namespace
}  // namespace nemoka
