/*
 * Builds the UI test fixtures: word data, a Game that sets up every window in a temporary program
 * folder, and a ModalScript that answers modal windows. A Game counts requests to end instead of
 * ending, and start_stage is called after construction. A ModalScript polls every 20 ms for a
 * visible active modal window and feeds it the front step.
 */
#include "fixture.h"

#include <QApplication>
#include <QScreen>

namespace nemoka::ui::test {

WordData fixture_words() {
  WordData words;
  const std::vector<std::pair<std::string, std::string>> real = {
      {"一期一会", "一生に一度だけの出会い。その時を大切にせよという教え。"},
      {"四苦八苦", "ひどく苦しむこと"},
      {"八方美人", "誰にでもよく思われようとする人。"},
  };
  for (const auto& [idiom, meaning] : real) words.Idiom_list.push_back(idiom);
  // Filler words take four consecutive code points from 0x5000 + 4i, so ranges never overlap; 257
  // are added after the three real idioms.
  for (char32_t i = 0; words.Idiom_list.size() < 260; ++i) {
    std::u32string word;
    for (char32_t j = 0; j < 4; ++j) word += static_cast<char32_t>(0x5000 + 4 * i + j);
    words.Idiom_list.push_back(QString::fromUcs4(word.data(), 4).toStdString());
  }
  words.Idiom_total = static_cast<int>(words.Idiom_list.size());
  // Meanings are sized to full capacity; only the real idioms get text.
  words.Meaning_list.assign(kIdiomCapacity, std::string());
  for (std::size_t k = 0; k < real.size(); ++k) {
    words.List1_items.push_back(real[k].first);
    words.Meaning_list[k] = real[k].second;
  }
  return words;
}

Game::Game(int twips) {
  app_dir = dir.path() + QLatin1Char('/');
  g.App_dir = app_dir.toStdString();
  g.Twips_per_px_x = static_cast<std::int16_t>(twips);
  g.Twips_per_px_y = static_cast<std::int16_t>(twips);
  make_side_windows([this] { ++ends; });
  const std::string error = make_main_window(
      [&](Form1& f) { return f.Form_Load(g.App_dir, static_cast<float>(twips), fixture_words()); },
      QGuiApplication::primaryScreen()->geometry().width());
  if (!error.empty()) qFatal("fixture words refused: %s", error.c_str());
}

void Game::start_stage() {
  window->run([this] { form->Cmd1_Click(); });
  // At most 12 ticks; stops once the countdown sets Interval to zero.
  for (int tick = 0; tick < 12 && form->Timer1.Interval > 0; ++tick)
    window->run([this] { form->Timer1_Timer(); });
}

ModalScript::ModalScript(std::vector<Step> steps) : steps_(std::move(steps)), timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || steps_.empty() || !modal->isVisible()) return;
    // A step returning false stays in front and is retried next tick.
    if (steps_.front()(modal)) steps_.erase(steps_.begin());
  });
  timer_->start(20);
}

ModalScript::~ModalScript() { delete timer_; }

}  // namespace nemoka::ui::test
