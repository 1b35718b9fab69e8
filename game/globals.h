#pragma once
// The values that live for the whole run and that several windows read: the class, the word
// data, the play count and score table, the commentary's inputs, the program directory and
// the screen's twips per pixel. One instance, owned by the program and handed to the windows.
#include <cstdint>
#include <string>
#include <vector>

#include "records/idiom_notebook.h"
#include "records/record_files.h"
#include "words/word_data.h"

namespace nemoka {

// Msg_reason: why the commentary window opens.
inline constexpr int kReasonQuit = 1;     // the player quit mid-stage
inline constexpr int kReasonTimeUp = 2;   // the play clock ran out
inline constexpr int kReasonCleared = 3;  // the stage was cleared

// The score table ranks this many scores; Rank_pos is kNotRanked when a score takes none.
inline constexpr int kRankedScores = 1000;
inline constexpr std::int16_t kNotRanked = 1001;

struct Globals {
  std::string App_dir;  // ends in the directory separator once the main window is loaded
  // Where nemoka.log and Kiroku.log are read and written: App_dir unless the program set
  // another folder (an installed copy keeps them in the player's data folder).
  std::string Records_dir;
  // False when this run's records cannot be saved (the player was told at start-up): quitting
  // then writes nothing.
  bool Records_kept = true;
  // Record files a save leaves alone (another player's, say); the player was told at start-up.
  std::vector<std::string> Records_not_saved;
  std::int16_t Twips_per_px_x = 15;
  std::int16_t Twips_per_px_y = 15;

  WordData words;  // Idiom_list, Idiom_total, Meaning_list

  int Class_no = 1;  // 1 beginner, 2 intermediate, 3 advanced: the score multiplier

  // Inputs of the commentary remark.
  int Msg_reason = 0;  // kReasonQuit, kReasonTimeUp or kReasonCleared; 0 before any
  int Msg_stage = 0;   // the stage most recently cleared in this run; 0 until the first clear
  std::int16_t Dora_taken = 0;
  int Msg_time_left = 0;

  PlayCount plays;  // Play_total and Score_table

  // What the player has met of each idiom, and the practice choice; saved with the records.
  IdiomNotebook Notebook;
  // False when the notebook file could not be read nor put aside: quitting leaves it alone.
  bool Notebook_kept = true;

  // Results of the last ranked game.
  std::int16_t Rank_pos = 0;  // 1..1000, kNotRanked when none, 0 before any ranking
  int Rank_row = 0;           // 1..10, 0 when none (no red row)
};

}  // namespace nemoka
