#pragma once
// What a screen reader says as the game goes on, for every front end alike: the lines a
// sighted player reads as they appear, and a summary on demand. A front end only delivers
// these lines (as a notification, a live region, ...); what is said, and when, is decided here.
//
// Said as it happens:
//   - a change of the stage-and-class line ("第 1面（初級）");
//   - when a stage's preview begins: its header, its idioms one by one, the dora line;
//   - when the cards are dealt: "第 N面 開始。持ち時間 N秒" and the score;
//   - the line under the board as it changes: the kanji picked so far ("一石"), each verdict
//     with the idiom found and the score change ("正　　解　！！ 一石二鳥 ＋10点",
//     "取れません。 －2点"), and the stage's clear ("第 1面クリア");
//   - the score line whenever it changes to show the score;
//   - the time left at 60, 30 and 10 seconds ("残り 30秒"), never at every tick;
//   - the end of play by the clock ("時間切れです。") or by the quit button ("中途終了です。");
//   - between stages and at a game's end, the lines that appear beside the board (the dora
//     not taken, the bonus lines, the idioms not found) and the start button's caption;
//   - the ending's lines, one by one as they scroll into the board.
// Never said: the preview's countdown, the clock's other ticks, the wandering picture, the cards
// (a front end reads the card under its cursor itself, with card_description below).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/screen_model.h"

namespace nemoka {

class Form1;

// The seconds left at which the play clock is spoken.
inline constexpr std::array<int, 3> kSpokenSecondsLeft{60, 30, 10};

// The key that asks for the summary, on the main window, whatever has the focus there.
inline constexpr char kSummaryKey = 'S';

// What the board says of itself to a screen reader: what it is and what to do there.
inline constexpr const char* kBoardName = "盤";
inline constexpr const char* kBoardKeys =
    "矢印キーで札を選び、Enterで取る。Backspaceでやり直し。Sで得点と残り時間と残りの熟語";

class Announcer {
 public:
  // The lines to speak for what changed in the main window since the previous call, in the
  // order to speak them; empty when nothing worth saying changed. Call it every time the
  // front end shows the model: after every event handler, and before a modal window opens
  // (the handler that opens it has changed the window already). The first call only takes the
  // window in and says nothing.
  std::vector<std::string> news(const Form1& form);

 private:
  enum class Phase { Idle, Preview, Play, Ending };
  struct Seen {
    Phase phase = Phase::Idle;
    std::array<Control, 6> labels;  // Lbl1..Lbl6
    Control start_button;           // Cmd1
    int score = 0;
    int time_left = 0;
    std::array<std::string, 36> questions;
    bool new_game_next = false;
  };
  static Phase phase_of(const Form1& form);
  static Seen look(const Form1& form);

  std::optional<Seen> seen_;
  int ending_lines_said_ = 0;  // lines of the ending scroll said so far
};

// What the summary key says: the stage and class, the score, the time left (the preview's
// countdown or the play clock), the kanji picked so far, and the idioms still to find (with the
// dora line while the preview shows it).
std::vector<std::string> summary(const Form1& form);

// How a card describes itself: its layer and whether it can be taken now ("2段目、取れる",
// "1段目、下になっている"); "" for a number that no card of the stage carries.
std::string card_description(const Form1& form, int card);

// A caption spaced out for the eye one character at a time ("や め る") as a screen reader is to
// name it ("やめる"), which would otherwise spell it letter by letter; any other caption as it is.
std::string unspaced_caption(const std::string& caption);

// The kanji on a card as printed, without the blanks around it.
std::string card_kanji(const Form1& form, int card);

// How a card is named to a screen reader: its kanji with its description ("八、2段目、取れる").
std::string card_name(const Form1& form, int card);

// What ends the news when the cursor has moved by itself onto a card, or its card now reads
// otherwise ("カーソルは 八、2段目、取れる"): the screen reader's reading of the focus would be cut
// short by the news.
std::string cursor_line(const Form1& form, int card);

}  // namespace nemoka
