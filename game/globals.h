#pragma once
// The values that live for the whole run and that several windows read: the class, the word
// data, the play count and score table, the commentary's inputs, the program directory and
// the screen's twips per pixel. One instance, owned by the program and handed to the windows.
#include <cstdint>
#include <string>

#include "records/record_files.h"
#include "words/word_data.h"

namespace nemoka {

struct Globals {
  std::string App_dir;  // ends in the directory separator once the main window is loaded
  // Where nemoka.log and Kiroku.log are read and written: App_dir unless the program set
  // another folder (an installed copy keeps them in the player's data folder).
  std::string Records_dir;
  std::int16_t Twips_per_px_x = 15;
  std::int16_t Twips_per_px_y = 15;

  WordData words;  // Idiom_list, Idiom_total, Meaning_list

  int Class_no = 1;  // 1 beginner, 2 intermediate, 3 advanced: the score multiplier

  // Inputs of the commentary remark.
  int Msg_reason = 0;  // 1 quit mid-stage, 2 time-out, 3 stage cleared
  int Msg_stage = 0;   // the stage most recently cleared in this run; 0 until the first clear
  std::int16_t Dora_taken = 0;
  int Msg_time_left = 0;

  PlayCount plays;  // Play_total and Score_table

  // Results of the last ranked game.
  std::int16_t Rank_pos = 0;  // 1..1000, 1001 when none, 0 before any ranking
  int Rank_row = 0;           // 1..10, 0 when none (no red row)
};

}  // namespace nemoka
