#pragma once
// A whole main window on the scripted services, with word lists made up for the tests and
// helpers that play it the way a person would: clicks and timer ticks only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fake_services.h"
#include "game/form1.h"
#include "game/game_run.h"
#include "game/stage_table.h"
#include "words/text.h"

namespace nemoka::testing {

// One code point as UTF-8.
inline std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (cp & 0x3F));
  return s;
}

inline WordData make_words(std::vector<std::string> idioms) {
  WordData w;
  w.Idiom_list = std::move(idioms);
  w.Idiom_total = static_cast<int>(w.Idiom_list.size());
  w.Meaning_list.assign(kIdiomCapacity, "");
  for (int i = 0; i < w.Idiom_total; ++i) {
    w.Meaning_list[i] = "意味" + std::to_string(i) + "の一。二の文";
    w.List1_items.push_back(w.Idiom_list[i]);
  }
  return w;
}

// Idioms built from a small set of kanji, so that many cards share a face, as in the real list.
inline WordData shared_face_words(int total = 300) {
  const std::vector<std::string> kanji =
      utf8_chars("一二三四五六七八九十百千万天地人山川花鳥風月日火水木金土雨雪心手足目口耳春夏秋冬東西");
  std::vector<std::string> idioms;
  for (int i = 0; i < total; ++i) {
    auto k = [&](int d) { return kanji[static_cast<std::size_t>(d)]; };
    idioms.push_back(k(i % 40) + k((i / 40) % 40) + k((i * 7) % 40) + k((i * 11 + 1) % 40));
  }
  return make_words(std::move(idioms));
}

// Idioms whose sixteen hundred kanji are all different: a face names its idiom and position.
inline WordData distinct_face_words(int total = 300) {
  std::vector<std::string> idioms;
  for (int i = 0; i < total; ++i) {
    std::string s;
    for (int j = 0; j < 4; ++j) s += utf8(static_cast<char32_t>(0x4E00 + 4 * i + j));
    idioms.push_back(s);
  }
  return make_words(std::move(idioms));
}

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "nemoka-game-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

struct CardCell {
  int layer, row, col, card;
};

// The main window and the models of its side windows on the scripted services, in an empty
// program folder, before its initialisation has run.
// A run of the rules made as every front end makes it (GameRun); its main window and side
// window models by the short names the tests use.
struct UnloadedWindow : GameRun {
  TempDir dir;
  FakeServices svc;
  Form2Model& form2 = form2_model;
  Form3Model& form3 = form3_model;
  Form4Model& form4 = form4_model;
  Form1& form;  // the run's main window (GameRun::form, which this name hides)

  explicit UnloadedWindow(unsigned seed = 1) : svc(seed), form(make_form(svc)) {}
};

struct Game : UnloadedWindow {
  explicit Game(unsigned seed = 1, WordData words = shared_face_words()) : UnloadedWindow(seed) {
    const std::string error = load_form(
        [&](Form1& loading) { return loading.Form_Load(dir.path.string(), 15.0f, std::move(words)); }, 1024 * 15);
    EXPECT_EQ(error, "");
  }

  // The start button, then the preview countdown to the reveal.
  void start(int stage = 0) {
    if (stage > 0) form.Stage_no = stage;
    form.Cmd1_Click();
    for (int i = 0; i < 20 && form.Timer1.Interval == 1000; ++i) form.Timer1_Timer();
  }

  std::vector<CardCell> shown_cards() const {
    std::vector<CardCell> cells;
    for (int layer = 1; layer <= 2; ++layer)
      for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
          const std::string& cell = form.Board[layer][r][c];
          if (cell == "0" || cell == "-1" || cell == "-2") continue;
          cells.push_back({layer, r, c, form.card_number(layer, r, c)});
        }
    return cells;
  }

  // The covering rule, written out on its own: a card is covered by any card of the layer
  // above one or two rows up and one or two columns left of it.
  bool covered(const CardCell& cell) const {
    if (cell.layer != 1) return false;
    for (int r = cell.row - 2; r <= cell.row - 1; ++r)
      for (int c = cell.col - 2; c <= cell.col - 1; ++c) {
        if (r < 1 || c < 1) continue;
        const std::string& above = form.Board[2][r][c];
        if (above != "0" && above != "-1" && above != "-2") return true;
      }
    return false;
  }

  // A free card with this face, preferring the top layer (taking it frees more).
  int free_card_with(const std::string& face) const {
    int found = -1;
    for (const CardCell& cell : shown_cards())
      if (form.Board[cell.layer][cell.row][cell.col] == face && !covered(cell)) {
        if (cell.layer == 2) return cell.card;
        if (found < 0) found = cell.card;
      }
    return found;
  }

  // Picks the four characters of one of the stage's idioms on free cards; false (and the
  // attempt given back) when one of them lies only under other cards.
  bool take_idiom(const std::string& idiom) {
    for (const std::string& face : utf8_chars(idiom)) {
      int card = free_card_with(face);
      if (card < 0) {
        if (form.Taken_count > 1) form.Pic1_MouseDown(kRightButton);
        return false;
      }
      form.Pic2_MouseDown(card, kLeftButton);
    }
    return true;
  }

  // Plays the stage to its clear by taking idioms whose cards are free. False when stuck.
  bool solve_stage() {
    const int stage = form.Stage_no;
    for (int round = 0; round < 40 && form.Stage_no == stage; ++round) {
      bool progress = false;
      for (int i = 1; i <= form.Idiom_count && form.Stage_no == stage; ++i) {
        if (form.Questions[i] == "0") continue;
        progress |= take_idiom(form.Questions[i]);
      }
      if (!progress) return false;
    }
    return form.Stage_no == stage + 1;
  }
};

}  // namespace nemoka::testing
