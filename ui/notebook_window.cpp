/*
 * Builds the idiom notebook window: a summary line, a sort box and a filter box, a six-column row
 * list and a read-only meaning box, stacked in one vertical layout above a close button. refresh
 * sets the summary and calls fill_rows. fill_rows asks view::notebook_rows for the rows in the
 * chosen order and filter, rebuilds the list and makes the first row current. The change of
 * current row runs show_meaning, which finds the idiom again through the index stored on that row
 * and shows its text from view::notebook_meaning.
 */
#include "ui/notebook_window.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "ui/design.h"

namespace nemoka::ui {

namespace {

// The first role free for application data; it holds a row's idiom index on its first column for
// show_meaning to read back.
constexpr int kIndexRole = Qt::UserRole;

// Entries are added in the order of names, so a box's current index is a name's position.
// fill_rows casts that index straight to the sort or filter enum, so the names must follow the
// enum's order.
QComboBox* make_choice(QWidget* parent, const std::vector<std::string>& names) {
  auto* box = new QComboBox(parent);
  for (const std::string& name : names) box->addItem(QString::fromStdString(name));
  return box;
}

}  // namespace

NotebookWindow::NotebookWindow(const Globals& g)
    : SideWindow(QStringLiteral("熟語帳"), QSize(660, 600)), g_(g) {
  setModal(false);
  // Set on the window, so child widgets take it unless they set their own, as the summary does.
  // The same font measures the column widths below.
  const QFont font = make_font(FontSpec{Face::PGothic, 11.25, true});
  setFont(font);

  summary_ = new QLabel(this);
  summary_->setFont(make_font(FontSpec{Face::PGothic, 12, true}));

  sort_ = make_choice(this, view::notebook_sort_names());
  filter_ = make_choice(this, view::notebook_filter_names());
  auto* sort_label = new QLabel(QStringLiteral("並べ方(&O)"), this);
  auto* filter_label = new QLabel(QStringLiteral("絞り込み(&F)"), this);
  // The "&" marks the mnemonic letter; with the buddies, Alt+O and Alt+F move the focus to the
  // sort and filter boxes.
  sort_label->setBuddy(sort_);
  filter_label->setBuddy(filter_);

  rows_ = new QTreeWidget(this);
  rows_->setRootIsDecorated(false);
  rows_->setUniformRowHeights(true);  // 348 rows: heights need not be measured one by one
  rows_->setAllColumnsShowFocus(true);
  rows_->setHeaderLabels({QStringLiteral("しるし"), QStringLiteral("熟語"), QStringLiteral("出題"),
                          QStringLiteral("正解"), QStringLiteral("取れず"),
                          QStringLiteral("最後に出た日")});
  rows_->setAccessibleName(QStringLiteral("熟語の一覧"));
  // Fixed widths: fitting the columns to their contents measures every row on each filling.
  const QFontMetrics metrics(font);
  const int em = metrics.horizontalAdvance(QChar(0x5B57));  // one kanji
  // Widths in kanji widths: mark 3, idiom 6, the three counts 3 each, date 7. If a kanji is 15 px
  // wide, the idiom column is 90 px.
  for (const auto& [column, width] : {std::pair{0, 3 * em}, {1, 6 * em}, {2, 3 * em}, {3, 3 * em},
                                       {4, 3 * em}, {5, 7 * em}})
    rows_->header()->resizeSection(column, width);
  // The order comes from the sort box alone, so the header shows no sort arrow.
  rows_->header()->setSortIndicatorShown(false);

  meaning_ = new QPlainTextEdit(this);
  meaning_->setReadOnly(true);
  meaning_->setAccessibleName(QStringLiteral("読みと意味"));
  // A fixed height makes any extra height go to the row list, which has stretch 1.
  meaning_->setFixedHeight(120);

  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  // Not auto-default, so Enter pressed while the list or a box has focus does not press Close.
  close_->setAutoDefault(false);

  auto* choices = new QHBoxLayout;
  choices->addWidget(sort_label);
  choices->addWidget(sort_);
  choices->addSpacing(16);
  choices->addWidget(filter_label);
  choices->addWidget(filter_);
  choices->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addLayout(choices);
  layout->addWidget(rows_, 1);
  layout->addWidget(meaning_);
  layout->addLayout(bottom);

  // Connected after the boxes are filled, so adding their entries does not call fill_rows before
  // rows_ exists.
  connect(sort_, &QComboBox::currentIndexChanged, this, [this] { fill_rows(); });
  connect(filter_, &QComboBox::currentIndexChanged, this, [this] { fill_rows(); });
  connect(rows_, &QTreeWidget::currentItemChanged, this, [this] { show_meaning(); });
  // Close only hides, so the window and its sort and filter choices stay for the next refresh.
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);
}

void NotebookWindow::refresh() {
  summary_->setText(QString::fromStdString(view::notebook_summary(g_.words, g_.Notebook)));
  fill_rows();
}

void NotebookWindow::fill_rows() {
  const auto rows = view::notebook_rows(g_.words, g_.Notebook,
                                        static_cast<view::NotebookSort>(sort_->currentIndex()),
                                        static_cast<view::NotebookFilter>(filter_->currentIndex()));
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const view::NotebookRow& row : rows) {
    // A row with no last-met date shows blank counts instead of zeros. For example, an idiom never
    // asked shows empty cells rather than 0, 0, 0.
    const bool met = !row.last_met.empty();
    auto number = [met](int n) { return met ? QString::number(n) : QString(); };
    auto* item = new QTreeWidgetItem(
        QStringList{QString::fromStdString(row.mark), QString::fromStdString(row.idiom),
                    number(row.listed), number(row.found), number(row.missed),
                    QString::fromStdString(row.last_met)});
    item->setData(0, kIndexRole, row.index);
    const QString spoken = QString::fromStdString(row.spoken);
    // Each cell gives the same spoken sentence, so a screen reader says the whole row whichever
    // cell has focus.
    for (int c = 0; c < 6; ++c) item->setData(c, Qt::AccessibleTextRole, spoken);
    for (int c = 2; c < 5; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    items.push_back(item);
  }
  // The items are built first and then added in one call after the clear, not inserted row by row.
  rows_->clear();
  rows_->addTopLevelItems(items);
  // Making the first row current runs show_meaning. When the filter leaves no rows, nothing
  // becomes current, so the meaning is emptied here.
  if (!items.isEmpty()) rows_->setCurrentItem(items.front());
  else meaning_->clear();
}

void NotebookWindow::show_meaning() {
  const QTreeWidgetItem* item = rows_->currentItem();
  if (!item) {
    meaning_->clear();
    return;
  }
  const int index = item->data(0, kIndexRole).toInt();
  // CR LF pairs become LF, so the text box shows no stray carriage returns.
  meaning_->setPlainText(
      QString::fromStdString(view::notebook_meaning(g_, index)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace nemoka::ui
