// The module's entry points: the page calls one for each event, as the desktop window's
// signals call Form1's handlers, and receives what changed through Module.page.apply.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/announcements.h"
#include "game/card_cursor.h"
#include "game/form1.h"
#include "game/game_run.h"
#include "records/idiom_notebook.h"
#include "records/record_check.h"
#include "records/record_files.h"
#include "records/records_start.h"
#include "view/main_controls.h"
#include "view/notebook_rows.h"
#include "web/binding/page_sync.h"
#include "web/binding/web_services.h"
#include "words/cp932.h"

namespace nemoka::web {
namespace {

// Where the page puts the files the game reads, and where the record files live while it runs.
constexpr const char* kDataDir = "/data/";
constexpr const char* kRecordsDir = "/records/";
// The page shows the main window at its designed size: 1024 pixels at 15 twips a pixel.
constexpr int kScreenWidthTwips = 1024 * 15;

EM_JS(void, page_apply, (const char* changes), { Module.page.apply(JSON.parse(UTF8ToString(changes))); });

struct Game : GameRun {
  std::unique_ptr<WebServices> services;
  std::unique_ptr<PageSync> sync;
  bool ended = false;

  // After an event: what changed, with the news to say now.
  void show() { page_apply(sync->changes(news->news()).c_str()); }
  // Before a modal window opens over the page: what changed; its news is held meanwhile.
  void show_before_modal() { page_apply(sync->changes().c_str()); }
};

Game* game = nullptr;
std::string returned;  // the text an export hands back lives here until the next call
std::optional<BestGames> staged_best;
std::optional<PlayCount> staged_plays;
std::optional<IdiomNotebook> staged_notebook;

// The files the page keeps, by the number it names them with: 0, 1 the record files, 2 the
// notebook.
const char* kept_file_name(int which) {
  return which == 0 ? kBestGamesFile : which == 1 ? kPlayCountFile : kNotebookFile;
}

std::string kept_file_path(int which) { return std::string(kRecordsDir) + kept_file_name(which); }

const char* hand_back(std::string text) {
  returned = std::move(text);
  return returned.c_str();
}

bool write_file(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

// Runs one handler of the rules, then shows what it changed.
template <class Handler>
void run(Handler&& handler) {
  if (!game || game->ended) return;
  handler(*game->form);
  if (!game->ended) game->show();
}

// The events the page sends by number: a click, a menu choice or a timer's tick, each the
// handler of its control. The page learns the numbers from nemoka_design, by name.
struct PageEvent {
  const char* name;
  void (Form1::*handler)();
};
const std::vector<PageEvent>& page_events() {
  static const std::vector<PageEvent> table = [] {
    std::vector<PageEvent> events;
    for (const view::MainControl& control : view::kMainControls)
      if (control.click) events.push_back({control.click_name, control.click});
    for (const PageEvent& other : {
             PageEvent{"mnuSyokyu_Click", &Form1::mnuSyokyu_Click}, PageEvent{"mnuChukyu_Click", &Form1::mnuChukyu_Click},
             PageEvent{"mnuJoukyu_Click", &Form1::mnuJoukyu_Click}, PageEvent{"mnuStart_Click", &Form1::mnuStart_Click},
             PageEvent{"mnuRank_Click", &Form1::mnuRank_Click}, PageEvent{"mnuJukugo_Click", &Form1::mnuJukugo_Click},
             PageEvent{"mnuEnd_Click", &Form1::mnuEnd_Click}, PageEvent{"Form_Unload", &Form1::Form_Unload},
             PageEvent{"Timer1_Timer", &Form1::Timer1_Timer}, PageEvent{"Timer2_Timer", &Form1::Timer2_Timer}})
      events.push_back(other);
    return events;
  }();
  return table;
}

}  // namespace
}  // namespace nemoka::web

using namespace nemoka;
using namespace nemoka::web;

extern "C" {

// The record files' text as kept in the page's storage (UTF-8 of the CP932 file), written
// into the module's folder before the game starts. An empty text leaves that file absent. The
// size is given: a NUL inside a stored value is kept, as the desktop keeps it in a file.
EMSCRIPTEN_KEEPALIVE const char* nemoka_put_record(int which, const char* text, int size) {
  const std::string path = kept_file_path(which);
  const std::string_view utf8(text ? text : "", text && size > 0 ? static_cast<std::size_t>(size) : 0);
  const Converted bytes = utf8_to_cp932(utf8);
  if (!bytes.ok) return hand_back("文字コードを変換できません。");
  if (bytes.text.empty()) {
    std::remove(path.c_str());
    return hand_back("");
  }
  return hand_back(write_file(path, bytes.text) ? "" : "記録を書き込めません。");
}

// The name a stored record the game cannot read is kept under: the desktop's rule for files.
EMSCRIPTEN_KEEPALIVE const char* nemoka_aside_name(int which, const char* stamp, int n) {
  return hand_back(aside_name(kept_file_name(which), stamp ? stamp : "", n));
}

// The design of what the page builds itself: the menu entries, the side windows' titles and
// buttons, the second-copy message. JSON.
EMSCRIPTEN_KEEPALIVE const char* nemoka_design() {
  JsonWriter out;
  out.begin_object();
  out.key("menus").begin_array();
  for (const view::MenuEntryDesign& m : view::kMenuEntries) {
    bool submenu = false;
    for (const view::MenuEntryDesign& other : view::kMenuEntries) submenu = submenu || std::string_view(other.menu) == m.name;
    out.begin_object().field("id", m.name).field("menu", m.menu).field("shortcut", m.shortcut);
    out.field("separator", m.separator_before).field("submenu", submenu);
    if (*m.caption) out.field("caption", m.caption);
    out.field("checkable", m.checkable).end_object();
  }
  out.end_array();
  out.key("commentary").begin_object().field("title", view::kCommentary.title).field("button", view::kCommentary.button).end_object();
  out.key("recordTable").begin_object().field("title", view::kRecordTable.title).field("button", view::kRecordTable.button).end_object();
  out.key("meaning").begin_object().field("title", view::kMeaning.title).field("button", view::kMeaning.button);
  out.field("typedLength", view::kMeaning.typed_length).end_object();
  out.key("alreadyRunning").begin_object().field("title", view::kAlreadyRunningTitle);
  out.field("text", view::kAlreadyRunningText).end_object();
  out.field("messageTitle", view::kMessageTitle);
  out.field("summaryKey", std::string(1, kSummaryKey));
  out.key("controls").begin_array();
  for (const view::MainControl& control : view::kMainControls) {
    out.begin_object().field("id", control.id).field("kind", view::kind_name(control.kind));
    if (control.click_name) out.field("click", control.click_name);
    out.end_object();
  }
  out.end_array();
  out.key("events").begin_object();
  for (std::size_t i = 0; i < page_events().size(); ++i) out.field(page_events()[i].name, static_cast<int>(i));
  out.end_object();
  out.key("buttons").begin_object().field("left", kLeftButton).field("right", kRightButton);
  out.field("middle", kMiddleButton).end_object();
  out.key("board").begin_object().field("name", kBoardName).field("keys", kBoardKeys).end_object();
  out.end_object();
  return hand_back(out.text());
}

// Makes the game and runs the main window's initialisation; "" or why it cannot start.
EMSCRIPTEN_KEEPALIVE const char* nemoka_start(double seed) {
  if (game) return hand_back("");
  game = new Game;
  game->g.Records_dir = kRecordsDir;
  game->services = std::make_unique<WebServices>(static_cast<std::uint64_t>(seed));
  game->make_form(*game->services);
  game->news->set_show_model([] { game->show_before_modal(); });
  game->sync = std::make_unique<PageSync>(*game->form, game->form2_model, game->form3_model, game->form4_model);
  std::string error = game->load_form([](Form1& form) { return form.Form_Load(kDataDir, 15.0f); }, kScreenWidthTwips);
  if (!error.empty()) return hand_back(error);
  game->show();
  return hand_back("");
}

// A click, a menu choice or a timer's tick, by its number in page_events(): "" once run, else
// why not. A number the table does not hold is the page's fault, and said so.
EMSCRIPTEN_KEEPALIVE const char* nemoka_event(int event) {
  if (event < 0 || static_cast<std::size_t>(event) >= page_events().size())
    return hand_back("nemoka_event: no event numbered " + std::to_string(event));
  const auto handler = page_events()[static_cast<std::size_t>(event)].handler;
  run([handler](Form1& form) { (form.*handler)(); });
  return hand_back("");
}

// A clock's tick (1 the preview's or ending's, 2 the play clock's) made while another call
// waits inside a modal window: run at once and shown, as a nested event loop would, when it
// cannot open a window itself; otherwise 0, and the page holds it back until that window closes.
EMSCRIPTEN_KEEPALIVE int nemoka_tick_now(int timer) {
  if (!game || game->ended || (timer != 1 && timer != 2)) return 1;
  if (game->form->tick_may_wait(timer)) return 0;
  run([timer](Form1& form) { timer == 1 ? form.Timer1_Timer() : form.Timer2_Timer(); });
  return 1;
}

// The wandering picture's tick moves it and nothing else.
EMSCRIPTEN_KEEPALIVE void nemoka_sprite_tick() {
  if (!game || game->ended) return;
  game->form->Timer3_Timer();
  const std::string& moved = game->sync->sprite_changes();
  if (!moved.empty()) page_apply(moved.c_str());
}

EMSCRIPTEN_KEEPALIVE void nemoka_card_press(int index, int button) {
  run([index, button](Form1& form) { form.Pic2_MouseDown(index, button); });
}

// A mouse press or a tap at a point of the board, in board pixels: the game finds what it hit.
EMSCRIPTEN_KEEPALIVE void nemoka_board_press(double x, double y, int button) {
  run([x, y, button](Form1& form) { press_board(form, x, y, button); });
}

// The meaning window's events.
EMSCRIPTEN_KEEPALIVE void nemoka_meaning_typed(const char* text) {
  run([text](Form1& form) {
    form.form3.Text1 = text ? text : "";
    Text1_Change(form.g, form.form3);
  });
}
EMSCRIPTEN_KEEPALIVE void nemoka_meaning_pick(const char* item) {
  run([item](Form1& form) { List1_Click(form.g, form.form3, item ? item : ""); });
}
EMSCRIPTEN_KEEPALIVE void nemoka_meaning_done() {
  run([](Form1& form) { Form3_Cmd1_Click(form.g, form.form3); });
}
// Closed by its close box or Esc: hidden, its texts kept for the next opening.
EMSCRIPTEN_KEEPALIVE void nemoka_meaning_hidden() { run([](Form1& form) { form.form3.visible = false; }); }

// What the summary key says: the stage, the score, the time left, the idioms still to find.
EMSCRIPTEN_KEEPALIVE const char* nemoka_summary() {
  if (!game) return hand_back("[]");
  JsonWriter out;
  out.begin_array();
  for (const std::string& line : summary(*game->form)) out.value(line);
  out.end_array();
  return hand_back(out.text());
}

// The keyboard's card cursor: the card an arrow (0 left, 1 right, 2 up, 3 down) leads to,
// and where the cursor belongs after the cards changed.
EMSCRIPTEN_KEEPALIVE int nemoka_card_toward(int from, int arrow) {
  if (!game) return from;
  return card_toward(card_spots(*game->form), from, static_cast<Arrow>(arrow));
}
EMSCRIPTEN_KEEPALIVE int nemoka_cursor_after_change(int at) {
  if (!game) return -1;
  return cursor_after_change(card_spots(*game->form), at);
}

// What ends the news when the cursor moved onto a card by itself ("カーソルは 八、2段目、取れる").
EMSCRIPTEN_KEEPALIVE const char* nemoka_cursor_line(int card) {
  if (!game) return hand_back("");
  return hand_back(cursor_line(*game->form, card));
}

// The program was ended by the rules (the quit button): nothing runs any more.
EMSCRIPTEN_KEEPALIVE void nemoka_mark_ended() {
  if (game) game->ended = true;
}

// A record file as the game would write it now: 0 the best games, 1 the play count.
// text != 0: its UTF-8 text, for the page's storage; else its CP932 bytes, for an export.
EMSCRIPTEN_KEEPALIVE const char* nemoka_record(int which, int text) {
  if (!game) return hand_back("");
  const std::string bytes = which == 0   ? format_best_games(game->form->best)
                            : which == 1 ? format_play_count(game->g.plays)
                                         : format_notebook(game->g.Notebook);
  if (!text) return hand_back(bytes);
  return hand_back(cp932_to_utf8(bytes).text);
}
// The notebook window (熟語帳): its top line and rows in the chosen sort and filter, JSON.
EMSCRIPTEN_KEEPALIVE const char* nemoka_notebook_rows(int sort, int filter) {
  if (!game) return hand_back("{}");
  const auto rows = view::notebook_rows(game->g.words, game->g.Notebook,
                                        static_cast<view::NotebookSort>(sort < 0 || sort > 2 ? 0 : sort),
                                        static_cast<view::NotebookFilter>(filter < 0 || filter > 3 ? 0 : filter));
  JsonWriter out;
  out.begin_object().field("summary", view::notebook_summary(game->g.words, game->g.Notebook));
  out.key("sorts").begin_array();
  for (const std::string& name : view::notebook_sort_names()) out.value(name);
  out.end_array().key("filters").begin_array();
  for (const std::string& name : view::notebook_filter_names()) out.value(name);
  out.end_array().key("rows").begin_array();
  for (const view::NotebookRow& r : rows) {
    out.begin_object().field("index", r.index).field("idiom", r.idiom).field("mark", r.mark);
    out.field("listed", r.listed).field("found", r.found).field("missed", r.missed);
    out.field("last", r.last_met).field("spoken", r.spoken).end_object();
  }
  out.end_array().end_object();
  return hand_back(out.text());
}
EMSCRIPTEN_KEEPALIVE const char* nemoka_notebook_meaning(int index) {
  if (!game) return hand_back("");
  return hand_back(view::notebook_meaning(game->g, index));
}
// The practice choice under ゲーム: -1 asks, 0 or 1 sets. Returns the choice.
EMSCRIPTEN_KEEPALIVE int nemoka_practice(int on) {
  if (!game) return 0;
  if (on >= 0) game->g.Notebook.practice = on != 0;
  return game->g.Notebook.practice ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int nemoka_returned_size() { return static_cast<int>(returned.size()); }

// An import: each file is checked and kept aside; only when all are good does commit replace
// the tables. "" or why the file is refused.
EMSCRIPTEN_KEEPALIVE const char* nemoka_import_stage(const char* bytes, int size) {
  const std::string_view file(bytes, static_cast<std::size_t>(size > 0 ? size : 0));
  if (is_notebook_file(file)) {
    staged_notebook = parse_notebook(file);
    return hand_back("");
  }
  const RecordFileCheck check = check_record_file(file);
  if (!check.ok) return hand_back(check.problem);
  if (check.kind == RecordFileKind::BestGames) staged_best = parse_best_games(file);
  else staged_plays = parse_play_count(file);
  return hand_back("");
}
EMSCRIPTEN_KEEPALIVE void nemoka_import_drop() {
  staged_best.reset();
  staged_plays.reset();
  staged_notebook.reset();
}
EMSCRIPTEN_KEEPALIVE void nemoka_import_commit() {
  if (game) {
    if (staged_best) game->form->best = *staged_best;
    if (staged_plays) game->g.plays = *staged_plays;
    if (staged_notebook) game->g.Notebook = *staged_notebook;
  }
  nemoka_import_drop();
}

}  // extern "C"

int main() { return 0; }
