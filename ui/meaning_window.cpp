#include "ui/meaning_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/design.h"
#include "ui/spoken_lines.h"
#include "ui/widget_look.h"

namespace nemoka::ui {

MeaningWindow::MeaningWindow(const Globals& g, Form3Model& model, int twips_x, int twips_y)
    : SideWindow(QString::fromUtf8(view::kMeaning.title),
                 QSize(view::kMeaning.outer_width, view::kMeaning.outer_height)),
      g_(g),
      model_(model),
      twips_x_(twips_x),
      twips_y_(twips_y) {
  setModal(false);
}

void MeaningWindow::build() {
  if (prompt_) return;
  const TwipPlacer place{twips_x_, twips_y_};
  const view::MeaningDesign& design = view::kMeaning;

  prompt_ = make_text_label(this, design.prompt_font, qcolour(design.prompt_background),
                            qcolour(design.prompt_text));
  place(prompt_, design.prompt);

  typed_ = new QLineEdit(this);
  typed_->setMaxLength(design.typed_length);
  typed_->setFont(make_font(design.typed_font));
  place(typed_, design.typed);
  prompt_->setBuddy(typed_);  // the prompt names the box for screen readers

  list_ = new QListWidget(this);
  list_->setFont(make_font(design.list_font));
  place(list_, design.list);

  meaning_ = new QPlainTextEdit(this);
  meaning_->setReadOnly(true);
  meaning_->setFont(make_font(design.meaning_font));
  place(meaning_, design.meaning);

  button_ = make_button(this, QString::fromUtf8(design.button), design.button_font,
                        qcolour(design.button_colour));
  place(button_, design.button_place);
  // Enter in the text box (an input method's commit, say) must not press "終わり".
  button_->setAutoDefault(false);
  button_->setDefault(false);

  connect(typed_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.Text1 = text.toStdString();
    Text1_Change(g_, model_);
    refresh_widgets();
  });
  spoken_ = new SpokenLines(this);

  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    List1_Click(g_, model_, item->text().toStdString());
    refresh_widgets();
  });
  // An idiom reached by the arrow keys is looked up as a clicked one is.
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (!item) return;
    List1_Click(g_, model_, item->text().toStdString());
    refresh_widgets();
  });
  connect(button_, &QPushButton::clicked, this, [this] {
    Form3_Cmd1_Click(g_, model_);
    refresh();
  });
  refresh_widgets();
}

void MeaningWindow::setVisible(bool visible) {
  if (visible) build();
  SideWindow::setVisible(visible);
}

void MeaningWindow::refresh_widgets() {
  prompt_->setText(QString::fromStdString(model_.Lbl1.caption).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  const QString typed = QString::fromStdString(model_.Text1);
  if (typed_->text() != typed) {
    // The rules already ran their change handling when they set the text themselves.
    const QSignalBlocker blocker(typed_);
    typed_->setText(typed);
  }
  if (model_.Text2 != shown_meaning_) {
    shown_meaning_ = model_.Text2;
    QString meaning = QString::fromStdString(model_.Text2);
    meaning.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    meaning_->setPlainText(meaning);
    say_meaning(meaning);
  }
  if (list_->count() != static_cast<int>(model_.List1.size())) {
    list_->clear();
    for (const std::string& item : model_.List1) list_->addItem(QString::fromStdString(item));
  }
}

void MeaningWindow::say_meaning(const QString& meaning) {
  if (!isVisible() || meaning.isEmpty()) return;
  // A meaning found is the idiom's reading and meaning on two lines, then the credits; the
  // answer that none was found is one line. Said: the idiom, its reading and its meaning.
  const QStringList lines = meaning.split(QLatin1Char('\n'));
  QString text = lines.mid(0, 2).join(QString());
  if (lines.size() > 2 && model_.Meaning_no >= 0 && model_.Meaning_no < g_.words.Idiom_total)
    text = QString::fromStdString(g_.words.idiom(model_.Meaning_no)) + QStringLiteral("　") + text;
  // After the events of this change: a screen reader reads the list's new item first.
  QMetaObject::invokeMethod(spoken_, [lines = spoken_, text] { lines->say(text); }, Qt::QueuedConnection);
}

void MeaningWindow::refresh() {
  if (!prompt_ && !model_.visible) return;  // copied in full when it is made
  build();
  refresh_widgets();
  // Opened again while open (behind the main window, say), it comes to the front as well.
  if (model_.visible && (!isVisible() || model_.openings != brought_forward_for_)) {
    brought_forward_for_ = model_.openings;
    show();
    raise();
    activateWindow();
  } else if (!model_.visible && isVisible()) {
    hide();
  }
}

void MeaningWindow::hideEvent(QHideEvent* event) {
  // The close box (or Esc) only hides: the texts stay for the next opening.
  model_.visible = false;
  SideWindow::hideEvent(event);
}

}  // namespace nemoka::ui
