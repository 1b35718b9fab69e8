#pragma once
// A scripted stand-in for the toolkit: it records what the rules ask for, answers the input
// box and the quit question, closes modal windows as told, and can run a callback inside a
// modal call the way a nested event loop delivers timer ticks.
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/services.h"

namespace nemoka::testing {

class FakeServices : public Services {
 public:
  explicit FakeServices(unsigned seed = 1) : rng_(seed) {}

  // --- script -----------------------------------------------------------------------
  std::deque<double> random_script;        // used first, then the seeded generator
  std::deque<std::string> names;           // answers of the input box; "" when empty
  ModalClose commentary_close = ModalClose::Button;
  bool quit_answer = true;
  std::string date = "2026/12/13";
  std::function<void()> inside_commentary;    // runs inside each commentary window
  std::function<void()> inside_record_table;  // runs inside each record table window
  std::function<void()> inside_input_box;     // runs inside each input box

  // --- record -----------------------------------------------------------------------
  std::vector<std::string> sounds;
  std::vector<std::string> windows;  // "commentary", "record table", "input box", "quit?", ...
  std::vector<std::string> prompts;  // prompt and title of each input box, joined by '|'
  std::vector<std::string> errors;
  int end_calls = 0;

  bool ended() const { return end_calls > 0; }
  int count(const std::string& window) const {
    int n = 0;
    for (const auto& w : windows) n += w == window;
    return n;
  }
  void reseed(unsigned seed) { rng_.seed(seed); }

  // --- Services ---------------------------------------------------------------------
  void play_sound(const std::string& name) override { sounds.push_back(name); }

  ModalClose show_commentary_modal() override {
    windows.push_back("commentary");
    if (inside_commentary) inside_commentary();
    return commentary_close;
  }

  void show_record_table_modal() override {
    windows.push_back("record table");
    if (inside_record_table) inside_record_table();
  }

  std::string input_box(const std::string& prompt, const std::string& title) override {
    windows.push_back("input box");
    prompts.push_back(prompt + "|" + title);
    if (inside_input_box) inside_input_box();
    if (names.empty()) return "";
    std::string name = names.front();
    names.pop_front();
    return name;
  }

  bool ask_quit() override {
    windows.push_back("quit?");
    return quit_answer;
  }

  void show_close_message() override { windows.push_back("close message"); }
  void show_error(const std::string& text) override { errors.push_back(text); }
  void end_program() override { ++end_calls; }
  std::string today_short_date() override { return date; }

  double random() override {
    if (!random_script.empty()) {
      double r = random_script.front();
      random_script.pop_front();
      return r;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
  }

 private:
  std::mt19937 rng_;
};

}  // namespace nemoka::testing
