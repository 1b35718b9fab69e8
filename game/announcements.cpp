// What a screen reader says, worked out from the main window's model: the lines that appeared
// or changed since the last look, and the summary.
#include "game/announcements.h"

#include <algorithm>

#include "game/form1.h"
#include "words/text.h"

namespace nemoka {

namespace {

constexpr std::size_t kLbl1 = 0, kLbl2 = 1, kLbl3 = 2, kLbl4 = 3, kLbl5 = 4, kLbl6 = 5;

bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
}

// The lines of a multi-line caption, read one entry at a time: the idiom lists put two idioms
// on a line, three blanks apart.
std::vector<std::string> entries(const std::string& caption) {
  std::vector<std::string> found;
  std::string entry;
  for (char c : caption + '\r') {
    if (c == '\r' || c == '\n' || c == ' ') {
      if (!entry.empty()) found.push_back(entry);
      entry.clear();
    } else {
      entry += c;
    }
  }
  return found;
}

// "＋10点", "－2点".
std::string score_change(int change) {
  return (change > 0 ? "＋" : "－") + std::to_string(change > 0 ? change : -change) + "点";
}

std::string score_line(int score) { return "現在の得点＝" + number_text(score) + "点"; }

// The score label shows the score (and not the preview's header) when it ends in it.
bool shows_score(const Control& label, int score) {
  const std::string tail = number_text(score) + "点";
  return label.caption.size() >= tail.size() &&
         label.caption.compare(label.caption.size() - tail.size(), tail.size(), tail) == 0;
}

// The lines printed on the board with the tops a 1-point font gives them at 96 dots per inch
// (20 twips a point, 15 twips a pixel), the faces' line height: enough to follow the ending
// scroll line by line, whatever the real faces' few pixels more or less.
struct NominalLine {
  std::string text;
  double top;
};

std::vector<NominalLine> nominal_lines(const Surface& surface) {
  std::vector<NominalLine> lines;
  double y = 0;
  bool open = false;
  for (const PrintItem& item : surface.printed) {
    if (item.y) {
      if (*item.y != y) open = false;
      y = *item.y;
    }
    if (open)
      lines.back().text += item.text;
    else
      lines.push_back({item.text, y});
    open = !item.line_break;
    if (item.line_break) y += item.size * 4.0 / 3.0;
  }
  return lines;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Announcer::Phase Announcer::phase_of(const Form1& form) {
  if (form.Ending_mode > 0) return Phase::Ending;
  if (form.Timer2.Interval > 0) return Phase::Play;
  if (form.Timer1.Interval > 0) return Phase::Preview;
  return Phase::Idle;
}

Announcer::Seen Announcer::look(const Form1& form) {
  Seen seen;
  seen.phase = phase_of(form);
  seen.labels = {form.Lbl1, form.Lbl2, form.Lbl3, form.Lbl4, form.Lbl5, form.Lbl6};
  seen.start_button = form.Cmd1;
  seen.score = form.Score;
  seen.time_left = form.Time_left;
  seen.questions = form.Questions;
  seen.new_game_next = form.Entry_flag == kNewGameNext;
  return seen;
}

std::vector<std::string> Announcer::news(const Form1& form) {
  const Seen now = look(form);
  if (!seen_) {
    seen_ = now;
    return {};
  }
  const Seen was = *seen_;
  seen_ = now;

  std::vector<std::string> lines;
  auto say = [&lines](const std::string& line) {
    if (!blank(line)) lines.push_back(line);
  };
  const auto& label = now.labels;
  // A label worth saying again: it shows, and its words are new.
  auto changed = [&](std::size_t n) {
    return label[n].visible && (label[n].caption != was.labels[n].caption || !was.labels[n].visible);
  };

  const bool preview_began = now.phase == Phase::Preview && was.phase != Phase::Preview;
  const bool dealt = now.phase == Phase::Play && was.phase == Phase::Preview;
  const bool in_play = was.phase == Phase::Play;  // the event came while the stage was played

  std::string found;  // the idiom found by this event
  for (std::size_t i = 1; i < now.questions.size(); ++i)
    if (now.questions[i] == kFoundIdiom && was.questions[i] != kFoundIdiom) found = was.questions[i];

  if (changed(kLbl6)) say(label[kLbl6].caption);

  if (preview_began) {
    if (label[kLbl1].visible) say(label[kLbl1].caption);
    if (label[kLbl3].visible)
      for (const std::string& idiom : entries(label[kLbl3].caption)) say(idiom);
    if (label[kLbl4].visible) say(label[kLbl4].caption);
  }
  if (dealt)
    say("第" + number_text(form.Stage_no) + "面 開始。持ち時間" + number_text(form.Time_left) + "秒");

  // The line under the board: a pick shows the kanji taken so far; a verdict comes with the
  // idiom it found and what it did to the score, even when its words are the same as the last.
  const Control& verdict = label[kLbl2];
  const bool picking = !form.Taken_word.empty() && verdict.caption == form.Taken_word;
  const bool scored = in_play && now.score != was.score;
  if (verdict.visible && (changed(kLbl2) || (scored && !picking))) {
    std::string line = verdict.caption;
    if (!found.empty()) line += " " + found;
    if (scored) line += " " + score_change(now.score - was.score);
    say(line);
  }

  if (in_play && now.phase != Phase::Play) {
    if (form.g.Msg_reason == kReasonTimeUp) say("時間切れです。");
    if (form.g.Msg_reason == kReasonQuit) say("中途終了です。");
  }

  // Beside the board between stages and at a game's end: the dora not taken, the bonus lines,
  // the idioms not found. After a game the next game's list already shows there, unplayed.
  if (now.phase == Phase::Idle && !now.new_game_next) {
    if (changed(kLbl3)) {
      const std::vector<std::string> before = was.labels[kLbl3].visible ? entries(was.labels[kLbl3].caption)
                                                                        : std::vector<std::string>{};
      const std::vector<std::string> after = entries(label[kLbl3].caption);
      // A list that grew says what it gained; one replaced says all of it.
      const bool grew = after.size() > before.size() && std::equal(before.begin(), before.end(), after.begin());
      for (std::size_t i = grew ? before.size() : 0; i < after.size(); ++i)
        if (after[i] != found) say(after[i]);
    }
    if (changed(kLbl4)) say(label[kLbl4].caption);
    if (changed(kLbl5)) say(label[kLbl5].caption);
  }

  if (changed(kLbl1) && shows_score(label[kLbl1], now.score)) say(label[kLbl1].caption);

  if (in_play && now.phase == Phase::Play) {
    for (auto it = kSpokenSecondsLeft.rbegin(); it != kSpokenSecondsLeft.rend(); ++it)
      if (was.time_left > *it && now.time_left <= *it && now.time_left > 0) {
        say("残り" + number_text(*it) + "秒");
        break;
      }
  }

  if (now.phase == Phase::Ending) {
    // The board's height in its own pixels; a line is said once its top comes into it.
    const double bottom = form.Pic1.height / std::max<int>(1, form.g.Twips_per_px_y);
    const std::vector<NominalLine> scroll = nominal_lines(form.Pic1);
    int in_view = 0;
    while (in_view < static_cast<int>(scroll.size()) && scroll[static_cast<std::size_t>(in_view)].top < bottom)
      ++in_view;
    for (int i = ending_lines_said_; i < in_view; ++i) say(trimmed(scroll[static_cast<std::size_t>(i)].text));
    ending_lines_said_ = std::max(ending_lines_said_, in_view);
  } else {
    ending_lines_said_ = 0;
  }

  // What the start button offers next, when it says something new: shown again with its old
  // words (after a commentary, as the ending begins) it offers nothing yet.
  const Control& start = now.start_button;
  if (start.visible && start.caption != was.start_button.caption) say(start.caption);

  return lines;
}

std::vector<std::string> summary(const Form1& form) {
  std::vector<std::string> lines;
  if (form.Lbl6.visible) lines.push_back(form.Lbl6.caption);
  lines.push_back(score_line(form.Score));
  const bool preview = form.Timer1.Interval > 0 && form.Ending_mode == 0;
  const bool play = form.Timer2.Interval > 0;
  if (preview) lines.push_back("あと" + number_text(form.Time_left) + "秒");
  if (play) lines.push_back("残り" + number_text(form.Time_left) + "秒");
  if (play && !form.Taken_word.empty()) lines.push_back("取った漢字 " + form.Taken_word);
  if (preview || play) {
    std::vector<std::string> left;
    for (int i = 1; i <= form.Idiom_count && i < static_cast<int>(form.Questions.size()); ++i)
      if (form.Questions[static_cast<std::size_t>(i)] != kFoundIdiom) left.push_back(form.Questions[static_cast<std::size_t>(i)]);
    lines.push_back("残りの熟語" + number_text(static_cast<long long>(left.size())) + "個");
    lines.insert(lines.end(), left.begin(), left.end());
    if (preview && form.Lbl4.visible) lines.push_back(form.Lbl4.caption);
  }
  return lines;
}

std::string card_description(const Form1& form, int card) {
  const CardPlace place = form.card_place(card);
  if (place.layer == 0) return {};
  return std::to_string(place.layer) + "段目、" + (form.card_free(card) ? "取れる" : "下になっている");
}

std::string unspaced_caption(const std::string& caption) {
  const std::vector<std::string> chars = utf8_chars(caption);
  if (chars.size() < 3 || chars.size() % 2 == 0) return caption;
  std::string joined;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const bool blank_place = i % 2 == 1;
    if ((chars[i] == " ") != blank_place) return caption;
    if (!blank_place) joined += chars[i];
  }
  return joined;
}

std::string card_kanji(const Form1& form, int card) {
  if (card < 0 || card >= static_cast<int>(form.Pic2.size())) return {};
  std::string text;
  for (const PrintItem& item : form.Pic2[static_cast<std::size_t>(card)].printed) text += item.text;
  return trimmed(text);
}

std::string card_name(const Form1& form, int card) {
  const std::string description = card_description(form, card);
  return description.empty() ? card_kanji(form, card) : card_kanji(form, card) + "、" + description;
}

std::string cursor_line(const Form1& form, int card) { return "カーソルは " + card_name(form, card); }

}  // namespace nemoka
