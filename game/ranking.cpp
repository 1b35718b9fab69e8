// Ranking a finished game and drawing the record table.
#include <algorithm>
#include <cstdio>

#include "game/form1.h"
#include "game/stage_table.h"
#include "words/text.h"

namespace nemoka {

namespace {

// The number with at least `digits` digits, zero-filled; a minus sign comes before them and
// takes none of their places ("-00005" for -5 in five places).
std::string zero_filled(long long n, int digits) {
  char buf[32];
  const unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  std::snprintf(buf, sizeof buf, "%s%0*llu", n < 0 ? "-" : "", digits, magnitude);
  return buf;
}

}  // namespace

void Form1::Rank() {
  g.plays.Play_total += 1;
  const std::string date = svc.today_short_date();
  g.Rank_row = 0;
  for (int i = 1; i <= 10; ++i)
    if (Score >= best.Rec_score[i].value_or(0)) {
      g.Rank_row = i;
      break;
    }
  Rankgai();
  if (g.Rank_row != 0) {
    // The name is asked for before the table moves, so an end of the program while the box
    // is open leaves the best-games table whole.
    const std::string typed = svc.input_box(
        "第" + number_text(g.Rank_row) + "入賞です。名前の入力を", "名前入力");
    if (ending_program_) return;
    const int row = g.Rank_row;
    for (int j = 10; j >= row; --j) best.copy_entry(j - 1, j);
    best.Rec_score[row] = Score;
    best.Rec_stage[row] = static_cast<std::int16_t>(Stage_no);
    best.Rec_name[row] = utf8_left(sanitize_name(typed) + std::string(30, ' '), 12);
    best.Rec_date[row] = date;
    best.Rec_class[row] = class_row(class_of_time_limit(Time_limit)).letter;
  }
  Cmd2.visible = false;
  Cmd3.visible = true;
  if (Play_state == kGameFinished) Ini();
}

void Form1::Rankgai() {
  auto& table = g.plays.Score_table;
  g.Rank_pos = 0;
  for (int i = 1; i <= kRankedScores; ++i)
    if (Score >= table[i]) {
      g.Rank_pos = static_cast<std::int16_t>(i);
      break;
    }
  if (g.Rank_pos == 0) {
    g.Rank_pos = kNotRanked;
    return;
  }
  for (int i = kRankedScores; i >= g.Rank_pos; --i) table[i] = table[i - 1];
  table[g.Rank_pos] = static_cast<std::int16_t>(std::clamp(Score, -32768, 32767));
}

void Form1::CRT() {
  Surface& pic = form2.Pic1;
  pic.Cls();
  pic.FontBold = true;
  pic.FontSize = static_cast<int>(15 * Twips_x / 15.0f);
  pic.ForeColor = 1;
  pic.Print(" 　順位 　得  点　 面 　級　　日　時　名　　前　");
  for (int i = 1; i <= 10; ++i) {
    pic.ForeColor = i == g.Rank_row ? 4 : 1;
    pic.set_CurrentX(10 * Twips_x);
    pic.set_CurrentY((25 * i + 10) * g.Twips_per_px_y);
    const auto& score = best.Rec_score[i];
    std::string row = " " + zero_filled(i, 2) + "位";
    row += score ? " " + zero_filled(*score, 5) : std::string();
    row += "点 " + zero_filled(best.Rec_stage[i], 2) + "面 " + best.Rec_class[i].value_or("") +
           " " + best.Rec_date[i] + " " + best.Rec_name[i].value_or("");
    pic.Print(row);
  }
  if (Play_state != kPlayOn) {
    pic.ForeColor = 0;
    if (g.Rank_pos == kNotRanked)
      pic.Print(" １０００番以内に入れなかった。！！");
    else
      pic.Print("     今回の順位は、" + printed_number(g.plays.Play_total) + "回中　" +
                printed_number(g.Rank_pos) + "位です。");
  }
  form2.visible = true;
  svc.show_record_table_modal();
  form2.visible = false;
}

void Form1::mnuRank_Click() {
  if (ending_program_) return;
  CRT();
}

}  // namespace nemoka
