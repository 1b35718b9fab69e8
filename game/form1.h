#pragma once
// The main window Form1: its controls as plain data, the game's state, and every procedure
// and event handler of the game. The Qt window only forwards events here and shows the
// controls afterwards.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/notebook_counts.h"
#include "game/screen_model.h"
#include "game/services.h"
#include "game/side_windows.h"
#include "records/record_files.h"
#include "words/number_idioms.h"

namespace nemoka {

// The controls of the main window.
struct Form1Controls {
  Control Window;  // the main window itself: left, top, width, height in twips
  Control Lbl1, Lbl2, Lbl3, Lbl4, Lbl5, Lbl6;
  Control Cmd1, Cmd2, Cmd3;
  Control Frm1, Opt1, Opt2, Option3;
  Control Shape1, Shape2;  // the time bar's background and fill
  Surface Pic1;                  // the board, in pixels
  std::array<Surface, 101> Pic2; // the cards, children of Pic1 (left, top in board pixels)
  Control Pic5;                  // the wandering picture, in board pixels
  Timer Timer1, Timer2, Timer3;
  Control mnuGame, mnuSyokyu, mnuChukyu, mnuJoukyu, mnuStart, mnuEnd;
  Control mnuRank, mnuJukugo, mnuHlp, mnuVer;
};

// Board[layer 0..3][row 0..9][column 0..9]: one of the three texts below, or a kanji.
using BoardCells = std::array<std::array<std::array<std::string, 10>, 10>, 4>;
inline constexpr char kOffGrid[] = "-2";   // layer 0, and the rim of rows and columns 0 and 9
inline constexpr char kNoCard[] = "0";     // a grid place with no card: not in the stage, or taken
inline constexpr char kUndealt[] = "-1";   // a card of the stage before its kanji is dealt

// Questions(i) once the idiom has been found.
inline constexpr char kFoundIdiom[] = "0";

// Play_state.
inline constexpr int kPlayOn = 0;         // before a game, and while a stage is set up or played
inline constexpr int kGameOver = 888;     // quit or timed out and ranked: cards take no press
inline constexpr int kGameFinished = 999; // the clock ran out (until ranked) or the ending ran
                                          // to its end: Rank resets the window afterwards
// Entry_flag.
inline constexpr int kNewGameNext = 999;  // the start button ("新規スタート") begins a new game

// A card control's place on the board: layer 0 for a number no card of the stage carries.
struct CardPlace {
  int layer = 0, row = 0, col = 0;
  bool operator==(const CardPlace&) const = default;
};

class Form1 : public Form1Controls {
 public:
  Form1(Globals& g, Services& svc, Form2Model& form2, Form3Model& form3, Form4Model& form4);

  // --- start-up ---------------------------------------------------------------------
  // The window's initialisation: reads the word files and the records, fills the number
  // table, prepares the cards, prints the title, plays the start sound, runs Ini.
  // app_dir is the program directory; twips_x the screen's horizontal twips per pixel.
  // Returns "" on success, else the message naming the bad word file (nothing else ran).
  std::string Form_Load(const std::string& app_dir, float twips_x);
  // The same with word data already read (tests, tools): returns "" or why the data is unusable.
  std::string Form_Load(const std::string& app_dir, float twips_x, WordData words);
  // The main window's part of the start-up layout (sizes and places in twips).
  void Layout_Form1(int screen_width_twips);

  // --- events ------------------------------------------------------------------------
  void Cmd1_Click();
  void Cmd2_Click();
  void Cmd3_Click();
  void Pic2_MouseDown(int index, int button);
  void Pic1_MouseDown(int button);
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  // Whether the next tick of timer 1 or 2 may open a modal window (the time-out's commentary,
  // the ranking at the ending's end). A front end that can wait inside one window only holds
  // such a tick back while another window waits, and runs every other tick at once.
  bool tick_may_wait(int timer) const;
  void Opt1_Click();
  void Opt2_Click();
  void Option3_Click();
  void mnuSyokyu_Click();
  void mnuChukyu_Click();
  void mnuJoukyu_Click();
  void mnuStart_Click();
  void mnuRank_Click();
  void mnuJukugo_Click();
  void mnuEnd_Click();
  void Form_Unload();  // the window is being closed: cannot be refused

  // --- procedures --------------------------------------------------------------------
  void Ini();
  void Hajime();
  void Monsakusei();
  void Derumon();
  void Lgamenint();
  void Haikei();
  void Check();
  void Hantei();
  void Clear();
  void Owari();
  void Chuto();
  void Ending();
  void Rank();
  void Rankgai();
  void CRT();
  void Load_score();
  bool Save_score();  // false when nothing was written (the player is told, or was at start-up)

  // The card numbering (card_numbering.cpp): the card control Pic2(n) of a board place of
  // the current stage, and the place of a card control. card_place(card_number(l, r, c)) is
  // (l, r, c) for every card of the stage.
  int card_number(int layer, int row, int col) const;
  CardPlace card_place(int n) const;
  // Whether card n could be taken now: no card of the layer above lies on it.
  bool card_free(int n) const;

  // --- state -------------------------------------------------------------------------
  int Time_limit = 240;
  int Stage_no = 1;
  int Score = 0;
  std::int16_t Time_left = 0;
  int Play_state = 0;
  std::int16_t Entry_flag = 0;

  std::array<std::string, 36> Questions{};
  std::array<std::int16_t, 351> Used_flags{};
  int Dora_no = 0;
  std::string Dora_word;

  int Pick_layer = 0, Pick_row = 0, Pick_col = 0, Pick_card = 0, Pick_free = 0;
  int Taken_count = 1;
  std::array<std::array<std::int16_t, 4>, 6> Taken_cards{};  // [slot][layer, col, row, card]
  std::array<std::string, 5> Taken_chars{};
  std::string Taken_word;
  int Found_count = 0;
  std::string Found_list;
  int Match_flag = 0, Match_no = 0;

  int Ending_mode = 0, Ending_ticks = 0, Ending_y = 0;
  int Sprite_x = 0, Sprite_y = 0, Sprite_dx = 1, Sprite_dy = -1;
  float Twips_x = 15.0f;

  BoardCells Board;  // no "{}": clang 14 crashes on nested arrays of strings initialised so

  // Stage parameters.
  int Idiom_count = 0, Pool_start = 0, Pool_size = 0;
  std::array<int, 3> Layer_cards{};
  std::array<int, 5> Layer_col_first{}, Layer_col_last{}, Layer_row_first{};
  std::array<std::int16_t, 5> Layer_row_last{};

  // The stage's idioms as drawn (Questions loses them as they are found), for the notebook.
  std::array<std::string, 36> Stage_idioms{};
  // Today as the notebook dates it; tests set their own day.
  std::function<std::string()> notebook_today = [] { return notebook_date(std::time(nullptr)); };

  NumberIdioms numbers;  // Num_words, Num_pos
  BestGames best;        // Rec_score, Rec_stage, Rec_class, Rec_name, Rec_date

  Globals& g;
  Services& svc;
  Form2Model& form2;
  Form3Model& form3;
  Form4Model& form4;

 private:
  // A cell of layer 1 that restricted characters may not take (under the layer-2 cards).
  struct Region {
    int col_first = 0, col_last = -1, row_first = 0, row_last = -1;
    bool contains(int col, int row) const {
      return col >= col_first && col <= col_last && row >= row_first && row <= row_last;
    }
  };

  // class_and_quit.cpp
  void choose_class(int class_no, bool from_menu);
  // Writes the record files and asks for the end of the program; every procedure returns
  // after it.
  void save_and_end();
  // setup_and_dealing.cpp
  double rnd();               // svc.random(), kept inside [0, 1)
  int random_whole(int n);    // 1..n
  int practice_draw(std::vector<double>& weights);  // a pool index, or -1
  void start_stage();
  void deal_characters();
  void place_on_layer1(const std::string& ch, const Region& excluded);
  void place_on_layer2_block(const std::string& ch);
  // board_display.cpp
  void draw_cards();
  std::string score_caption() const;
  // picking_and_judging.cpp
  int free_at(int layer, int row, int col) const;  // the free-card test: 1 free, 0 covered
  void give_back();
  void penalty();
  // stage_end.cpp
  void show_commentary();
  void count_in_notebook(StageEnd how, bool game_over);
  // ending.cpp
  void ending_tick();
  void draw_ending_frame();
  void end_ending(bool ran_to_end);

  bool ending_program_ = false;          // end_program() was asked for: no further step runs
  bool quit_commentary_pending_ = false;  // Chuto was entered from the quit button
};

}  // namespace nemoka
