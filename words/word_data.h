#pragma once
// The idiom list ("ネモカ.txt") and the meaning file ("熟語意味.txt").
#include <string>
#include <string_view>
#include <vector>

namespace nemoka {

inline constexpr int kIdiomCapacity = 351;  // Idiom_list and Meaning_list hold 0..350
inline constexpr int kIdiomMinimum = 260;   // stages 6 to 8 draw up to index 259 and beyond

inline constexpr const char* kIdiomFile = "ネモカ.txt";
inline constexpr const char* kMeaningFile = "熟語意味.txt";

struct WordData {
  std::vector<std::string> Idiom_list;    // file order from index 0; size == Idiom_total
  int Idiom_total = 0;
  std::vector<std::string> Meaning_list;  // kIdiomCapacity entries; "" where the file has none
  std::vector<std::string> List1_items;   // the idioms of the meaning file, in file order

  // Idiom_list(k); an entry past the loaded list reads as empty text.
  const std::string& idiom(int k) const;
  const std::string& meaning(int k) const;
};

struct WordLoad {
  bool ok = false;
  WordData data;
  std::string error;  // names the file and what is wrong when !ok
};

// App_dir with exactly one trailing directory separator.
std::string with_trailing_separator(std::string dir);

// Reads both word files from app_dir (which ends in the separator).
WordLoad load_word_data(const std::string& app_dir);

// The same checks on the raw file contents (CP932 bytes); file names only label the errors.
WordLoad parse_word_files(std::string_view idiom_bytes, std::string_view meaning_bytes,
                          std::string_view idiom_name = kIdiomFile,
                          std::string_view meaning_name = kMeaningFile);

}  // namespace nemoka
