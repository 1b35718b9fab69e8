// Timings of the notebook: the rows of the 熟語帳 window and its top line for a list of 348
// idioms, in each sort; and the quit's save without and with the notebook (in a folder under
// $TMPDIR, which decides what a sync costs).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "records/idiom_notebook.h"
#include "records/record_files.h"
#include "view/notebook_rows.h"
#include "words/text.h"

namespace {

using namespace nemoka;

WordData full_list() {
  const std::vector<std::string> kanji =
      utf8_chars("一二三四五六七八九十百千万天地人山川花鳥風月日火水木金土雨雪心手足目口耳春夏秋冬");
  WordData w;
  for (int i = 0; i < 348; ++i) {
    auto k = [&](int d) { return kanji[static_cast<std::size_t>(d % 40)]; };
    w.Idiom_list.push_back(k(i) + k(i / 40) + k(i * 7) + k(i * 11 + 1));
  }
  w.Idiom_total = 348;
  w.Meaning_list.assign(kIdiomCapacity, "（よみ）意味の文。二つ目の文。");
  return w;
}

// Two thirds of the list met, in every mark.
IdiomNotebook well_used(const WordData& w) {
  IdiomNotebook n;
  for (int i = 0; i < w.Idiom_total; ++i) {
    if (i % 3 == 2) continue;
    const int found = i % 5, missed = i % 4;
    n.entries[w.idiom(i)] = {found + missed + 1, found, missed, "2026/01/01",
                             "2026/12/" + std::to_string(10 + i % 18), i % 7 == 0};
  }
  return n;
}

void BM_NotebookRows(benchmark::State& state) {
  const WordData w = full_list();
  const IdiomNotebook n = well_used(w);
  const auto sort = static_cast<view::NotebookSort>(state.range(0));
  for (auto _ : state) {
    auto rows = view::notebook_rows(w, n, sort, view::NotebookFilter::All);
    std::string top = view::notebook_summary(w, n);
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(top.data());
  }
}
BENCHMARK(BM_NotebookRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_QuitSave(benchmark::State& state) {
  const WordData w = full_list();
  const IdiomNotebook n = well_used(w);
  std::string folder = (std::filesystem::temp_directory_path() / "nemoka-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  folder += "/";
  const RecordTables tables;
  for (auto _ : state) {
    bool ok = Save_score(folder, tables).ok;
    if (state.range(0) == 1) ok = ok && Save_notebook(folder, n).ok;
    if (!ok) state.SkipWithError("the save failed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_QuitSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
