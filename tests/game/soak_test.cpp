// An automated player: whole games of random picks, wrong idioms, give-backs, time-outs,
// quits, clears and endings, with the rules' invariants checked after every event.
// NEMOKA_SOAK_GAMES sets the number of games (200 by default).
#include <cstdlib>
#include <map>
#include <random>
#include <unordered_map>

#include "game_fixture.h"

namespace nemoka::testing {
namespace {

bool is_face(const std::string& cell) { return cell != "0" && cell != "-1" && cell != "-2"; }

// The board as small numbers: 0 where no card lies, else an id of the card's face.
struct FaceBoard {
  std::array<std::array<std::array<int, 10>, 10>, 3> face{};
  std::unordered_map<std::string, int> ids;
  std::vector<std::array<int, 3>> cells;  // every place that holds a card, layer 2 first

  void put(int layer, int row, int col, int id) {
    face[layer][row][col] = id;
    cells.push_back({layer, row, col});
  }

  int id_of(const std::string& text) {
    return ids.try_emplace(text, static_cast<int>(ids.size()) + 1).first->second;
  }
  bool free_at(int layer, int row, int col) const {
    if (layer != 1) return true;
    for (int r = row - 2; r <= row - 1; ++r)
      for (int c = col - 2; c <= col - 1; ++c)
        if (r >= 1 && c >= 1 && face[2][r][c] != 0) return false;
    return true;
  }
};

// Whether every idiom left can still be found from this board, taking free cards greedily.
bool clearable(FaceBoard b, const std::vector<std::string>& idioms) {
  std::vector<std::array<int, 4>> left;
  for (const std::string& idiom : idioms) {
    const auto chars = utf8_chars(idiom);
    std::array<int, 4> ids{};
    for (std::size_t j = 0; j < 4 && j < chars.size(); ++j) ids[j] = b.id_of(chars[j]);
    left.push_back(ids);
  }
  while (!left.empty()) {
    bool progress = false;
    for (std::size_t i = 0; i < left.size();) {
      std::vector<std::array<int, 3>> taken;
      for (int id : left[i]) {
        std::array<int, 3> pick{0, 0, 0};
        for (const auto& cell : b.cells)  // layer 2 first: taking it frees more
          if (b.face[cell[0]][cell[1]][cell[2]] == id && b.free_at(cell[0], cell[1], cell[2])) {
            pick = cell;
            break;
          }
        if (pick[0] == 0) break;
        b.face[pick[0]][pick[1]][pick[2]] = 0;
        taken.push_back(pick);
      }
      if (taken.size() == 4) {
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        progress = true;
      } else {
        for (std::size_t j = 0; j < taken.size(); ++j)
          b.face[taken[j][0]][taken[j][1]][taken[j][2]] = left[i][j];
        ++i;
      }
    }
    if (!progress) return false;
  }
  return true;
}

struct Player {
  Game game;
  std::mt19937 rng;
  std::string where;
  // The greedy clearing test is exact only when every kanji lies on one card. With shared
  // kanji it can call a stage stuck that a wiser choice of copies clears, so those games
  // skip that one check.
  bool check_clearable;

  Player(unsigned seed, bool distinct_faces)
      : game(seed, distinct_faces ? distinct_face_words() : shared_face_words()),
        rng(seed * 7919u + 1),
        check_clearable(distinct_faces) {
    game.svc.inside_commentary = [this] { ticks_inside_modal(); };
    game.svc.inside_record_table = [this] { ticks_inside_modal(); };
    game.svc.inside_input_box = [this] { ticks_inside_modal(); };
  }

  int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // A nested event loop delivers whatever timers are running.
  void ticks_inside_modal() {
    Form1& f = game.form;
    for (int i = roll(4); i > 0; --i) {
      if (f.Timer2.Interval) f.Timer2_Timer();
      if (f.Timer3.Interval) f.Timer3_Timer();
    }
    game.svc.commentary_close = roll(8) == 0 ? ModalClose::Button : ModalClose::CloseBox;
    if (roll(2)) game.svc.commentary_close = ModalClose::Button;
  }

  // The clearing test runs only when the board may have changed: ticks leave it alone.
  std::string invariant_broken(bool board_changed) const {
    const Form1& f = game.form;
    if (f.Score < 0) return "negative score";
    if (f.Time_left < 0 || f.Time_left > f.Time_limit + 4) return "time left out of range";
    if (f.Shape2.width < 0) return "negative bar";
    const bool in_play = f.Pic1.visible && f.Timer1.Interval == 0 && f.Ending_mode == 0;
    if (!in_play) return "";
    FaceBoard board;
    for (int layer = 2; layer >= 1; --layer)
      for (int r = f.Layer_row_first[layer]; r <= f.Layer_row_last[layer]; ++r)
        for (int c = f.Layer_col_first[layer]; c <= f.Layer_col_last[layer]; ++c) {
          const std::string& cell = f.Board[layer][r][c];
          const bool shown = f.Pic2[f.card_number(layer, r, c)].visible;
          if (cell == "-1") return "undealt cell after the reveal";
          if (cell == "0" && shown) return "a taken card still shows";
          if (shown && !is_face(cell)) return "a shown card without a character";
          if (is_face(cell)) board.put(layer, r, c, board.id_of(cell));
        }
    for (int slot = 1; slot < f.Taken_count; ++slot) {  // an attempt can always be given back
      const auto& t = f.Taken_cards[slot];
      board.put(t[0], t[2], t[1], board.id_of(f.Taken_chars[slot]));
    }
    if (f.Play_state != 0 || !board_changed || !check_clearable) return "";
    std::vector<std::string> left;
    for (int k = 1; k <= f.Idiom_count; ++k)
      if (f.Questions[k] != "0") left.push_back(f.Questions[k]);
    if (!clearable(std::move(board), left)) return "the stage can no longer be cleared";
    return "";
  }

  void check(const char* event, bool board_changed = true) {
    const std::string broken = invariant_broken(board_changed);
    if (!broken.empty()) ADD_FAILURE() << where << " after " << event << ": " << broken;
  }

  int random_shown_card(bool want_free) {
    std::vector<int> cards;
    for (const CardCell& cell : game.shown_cards())
      if (game.form.Pic2[cell.card].visible && game.covered(cell) != want_free) cards.push_back(cell.card);
    if (cards.empty()) return -1;
    return cards[static_cast<std::size_t>(roll(static_cast<int>(cards.size())))];
  }

  // One event of play; returns false when the game is over.
  bool play_event(int tick_weight) {
    Form1& f = game.form;
    const int dice = roll(100);
    if (dice < tick_weight) {
      f.Timer2_Timer();
      check("a clock tick", false);
    } else if (dice < tick_weight + 25) {
      for (int k = 1; k <= f.Idiom_count; ++k)
        if (f.Questions[k] != "0" && game.take_idiom(f.Questions[k])) break;
      check("an idiom");
    } else if (dice < tick_weight + 55) {
      int card = random_shown_card(true);
      if (card >= 0) f.Pic2_MouseDown(card, roll(5) == 0 ? kMiddleButton : kLeftButton);
      check("a free pick");
    } else if (dice < tick_weight + 62) {
      int card = random_shown_card(false);
      if (card >= 0) f.Pic2_MouseDown(card, kLeftButton);
      check("a covered pick");
    } else if (dice < tick_weight + 70) {
      int card = random_shown_card(true);
      if (roll(2) && card >= 0)
        f.Pic2_MouseDown(card, kRightButton);
      else
        f.Pic1_MouseDown(kRightButton);
      check("a give-back");
    } else if (dice < tick_weight + 72) {
      f.Pic2_MouseDown(roll(101), kLeftButton);  // also cards that do not show
      check("a press anywhere");
    } else {
      f.Timer3_Timer();
      check("a sprite tick", false);
    }
    return !game.svc.ended();
  }

  // Plays one whole game: true when it ended the program.
  void play_game() {
    Form1& f = game.form;
    const int style = roll(10);  // 0..1 time-out, 2..3 quit, else clear what can be cleared
    if (roll(3) == 0) f.Opt2_Click();
    if (roll(4) == 0) f.mnuJoukyu_Click();
    if (roll(5) == 0) f.mnuRank_Click();
    game.svc.names = {std::string(static_cast<std::size_t>(roll(20)), 'x'), "名\"前\n", ""};
    const int tick_weight = style < 2 ? 70 : 3;
    const int quit_at = style >= 2 && style < 4 ? 5 + roll(60) : -1;
    for (int stage_start = 0; stage_start < 9 && !game.svc.ended(); ++stage_start) {
      where = "stage " + std::to_string(f.Stage_no);
      f.Cmd1_Click();
      check("the start button");
      while (f.Timer1.Interval == 1000 && f.Ending_mode == 0) {
        f.Timer1_Timer();
        check("a countdown tick", game.form.Timer1.Interval == 0);
      }
      const int stage = f.Stage_no;
      for (int event = 0; f.Stage_no == stage && f.Entry_flag == 0; ++event) {
        if (event == quit_at) {
          f.Cmd2_Click();
          check("the quit button");
          break;
        }
        if (!play_event(tick_weight)) return;
        if (event > 5000) {
          ADD_FAILURE() << where << ": the stage never ended";
          return;
        }
      }
      if (game.svc.ended()) return;
      if (f.Entry_flag == 999) {  // timed out or quit: back to the pre-game state
        f.Cmd1_Click();
        check("the start button after a game");
        return;
      }
      if (roll(3) == 0) {
        f.Pic1_MouseDown(kRightButton);
        check("a give-back between stages");
      }
      if (f.Stage_no == 9) {
        play_ending();
        return;
      }
    }
  }

  void play_ending() {
    Form1& f = game.form;
    where = "ending";
    const int stop_at = roll(10) == 0 ? -1 : roll(200);
    for (int tick = 0; f.Ending_mode > 0 && tick < 2000; ++tick) {
      if (tick == stop_at) {
        f.Cmd1_Click();
        check("the stop button");
        break;
      }
      if (roll(50) == 0) f.Pic1_MouseDown(kRightButton);
      f.Timer1_Timer();
      check("an ending tick");
    }
    if (f.Ending_mode != 0 || f.Stage_no != 1) ADD_FAILURE() << "the ending did not finish";
  }
};

int soak_games() {
  const char* env = std::getenv("NEMOKA_SOAK_GAMES");
  return env ? std::max(1, std::atoi(env)) : 200;
}

TEST(Soak, WholeGamesKeepTheRulesInvariants) {
  const int games = soak_games();
  int endings = 0, ended_program = 0, ranked = 0;
  for (int i = 0; i < games && !HasFailure(); ++i) {
    Player player(static_cast<unsigned>(i + 1), i % 2 == 0);
    player.play_game();
    endings += player.game.form.Stage_no == 1 && player.game.g.plays.Play_total > 0 &&
               player.game.form.best.Rec_stage[1] == 9;
    ended_program += player.game.svc.ended();
    ranked += player.game.g.plays.Play_total;
    EXPECT_LE(player.game.g.plays.Play_total, 1) << "game " << i << " ranked twice";
  }
  RecordProperty("endings", endings);
  RecordProperty("ended_program", ended_program);
  std::printf("soak: %d games, %d ranked, %d endings, %d ended by the quit commentary\n", games,
              ranked, endings, ended_program);
  EXPECT_GT(ranked, 0);
}

}  // namespace
}  // namespace nemoka::testing
