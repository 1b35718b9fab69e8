#include "ui/meaning_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/design.h"
#include "ui/widget_look.h"

namespace nemoka::ui {

namespace {
const QSize kOuter(640, 440);
}

MeaningWindow::MeaningWindow(const Globals& g, Form3Model& model, int twips_x, int twips_y)
    : SideWindow(QStringLiteral("熟語の意味"), kOuter),
      g_(g),
      model_(model),
      twips_x_(twips_x),
      twips_y_(twips_y) {
  setModal(false);
}

void MeaningWindow::build() {
  if (prompt_) return;
  const TwipPlacer place{twips_x_, twips_y_};

  prompt_ = make_text_label(this, {kPGothic, 12, true}, kPaleYellow, kBlue);
  place(prompt_, 1080, 240, 2652, 852);

  typed_ = new QLineEdit(this);
  typed_->setMaxLength(4);
  typed_->setFont(make_font({kPGothic, 11.25, true}));
  place(typed_, 1440, 1440, 1575, 420);
  prompt_->setBuddy(typed_);  // the prompt names the box for screen readers

  list_ = new QListWidget(this);
  list_->setFont(make_font({kPGothic, 11.25, true}));
  place(list_, 1440, 1920, 1575, 1644);

  meaning_ = new QPlainTextEdit(this);
  meaning_->setReadOnly(true);
  meaning_->setFont(make_font({kPGothic, 14.25, true}));
  place(meaning_, 3480, 1320, 3375, 2775);

  button_ = make_button(this, QStringLiteral("終わり"), {kPGothic, 18, true}, kLightOrange);
  place(button_, 3480, 4140, 1935, 735);
  // Enter in the text box (an input method's commit, say) must not press "終わり".
  button_->setAutoDefault(false);
  button_->setDefault(false);

  connect(typed_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.Text1 = text.toStdString();
    Text1_Change(g_, model_);
    refresh_widgets();
  });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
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
  }
  if (list_->count() != static_cast<int>(model_.List1.size())) {
    list_->clear();
    for (const std::string& item : model_.List1) list_->addItem(QString::fromStdString(item));
  }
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
