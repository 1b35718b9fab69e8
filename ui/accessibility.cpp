#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "game/announcements.h"
#include "game/form1.h"
#include "ui/board_widget.h"
#include "ui/main_window.h"
#include "ui/printed_lines.h"
#include "ui/record_table_window.h"
#include "ui/spoken_lines.h"
#include "view/looks.h"

namespace nemoka::ui {

namespace {

// Hangs on the board: which layer each card lies on and whether it can be taken, read from
// the game when asked.
class CardLayers : public QObject {
  Q_OBJECT
 public:
  CardLayers(const Form1& form, QObject* parent) : QObject(parent), form_(form) {}

  // "" for a number that no card of the stage carries.
  QString description(int index) const { return QString::fromStdString(card_description(form_, index)); }

 private:
  const Form1& form_;
};

// A part painted on a widget, read as an object of its own: it has no QObject and no
// children; its owner widget is its parent and keeps it while it lives.
template <typename Owner>
class PaintedPart : public QAccessibleInterface {
 public:
  PaintedPart(Owner* owner, int index) : owner_(owner), index_(index) {}

  bool isValid() const override { return !owner_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<Owner> owner_;
  int index_;
};

// A piece painted on the board: a card (index 0..100) or the wandering picture (index 101).
class PieceAccessible : public PaintedPart<BoardWidget>, public QAccessibleActionInterface {
 public:
  static constexpr int kSprite = BoardWidget::kCards;

  using PaintedPart::PaintedPart;

  // A card reads as its kanji, described by its layer and whether it can be taken now
  // ("1段目、下になっている"), which a sighted player sees from the stacking; the picture
  // carries nothing. A card wholly under others does not show, as it cannot be seen.
  QString text(QAccessible::Text t) const override {
    if (!owner_ || is_sprite()) return {};
    if (t == QAccessible::Name) return owner_->card_text(index_);
    if (t == QAccessible::Description) return description();
    return {};
  }
  QAccessible::Role role() const override {
    return is_sprite() ? QAccessible::Graphic : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!owner_ || !owner_->isVisible() || !shown()) state.invisible = true;
    // The keyboard's cursor makes a card the focus while the board has it.
    if (owner_ && !is_sprite()) {
      state.focusable = true;
      state.focused = owner_->hasFocus() && owner_->cursor() == index_;
    }
    return state;
  }
  QRect rect() const override {
    if (!owner_) return {};
    const QRect place = is_sprite() ? owner_->sprite_rect() : owner_->card_rect(index_);
    return QRect(owner_->mapToGlobal(place.topLeft()), place.size());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface && !is_sprite() ? static_cast<QAccessibleActionInterface*>(this)
                                                                 : nullptr;
  }
  // A card is pressed as by a left click.
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& action) override {
    if (action != pressAction() || !owner_) return;
    // Later, from the event loop: the pick may open a modal window, which must not wait
    // inside the tool's call.
    QMetaObject::invokeMethod(
        owner_.data(),
        [board = owner_, index = index_] {
          if (board && board->isVisible() && board->card_showing(index)) emit board->cardPressed(index, kLeftButton);
        },
        Qt::QueuedConnection);
  }

 private:
  bool is_sprite() const { return index_ == kSprite; }
  bool shown() const { return is_sprite() ? owner_->sprite_visible() : owner_->card_showing(index_); }
  QString description() const {
    const auto* layers = owner_->findChild<const CardLayers*>(QString(), Qt::FindDirectChildrenOnly);
    return layers ? layers->description(index_) : QString();
  }
};

// The board: named by the lines printed on it that lie on it (the title, the number idiom
// behind the cards, the ending scroll's lines in view); its children are the 101 cards, in
// their numbers' order, and the wandering picture.
class BoardAccessible : public QAccessibleWidget {
 public:
  explicit BoardAccessible(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Canvas) {}
  ~BoardAccessible() override {
    for (QAccessible::Id id : piece_ids_) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return shown_text();
    // What the board is and what to do there, whatever is printed on it.
    if (t == QAccessible::Description)
      return QString::fromUtf8(kBoardName) + QStringLiteral("。") + QString::fromUtf8(kBoardKeys);
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return PieceAccessible::kSprite + 1; }
  QAccessibleInterface* focusChild() const override {
    return board()->hasFocus() && board()->cursor() >= 0 && !board()->cursor_owed() ? child(board()->cursor())
                                                                                      : nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // One object per piece, kept while the board lives, so a tool may hold on to it.
    if (piece_ids_.empty()) {
      for (int i = 0; i < childCount(); ++i)
        piece_ids_.push_back(QAccessible::registerAccessibleInterface(new PieceAccessible(board(), i)));
    }
    return QAccessible::accessibleInterface(piece_ids_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < piece_ids_.size(); ++i)
      if (QAccessible::accessibleInterface(piece_ids_[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = board()->mapFromGlobal(QPoint(x, y));
    if (board()->sprite_visible() && board()->sprite_rect().contains(at)) return child(PieceAccessible::kSprite);
    for (int i = PieceAccessible::kSprite - 1; i >= 0; --i)
      if (board()->card_showing(i) && board()->card_rect(i).contains(at)) return child(i);
    return nullptr;
  }

  // Tells the tool when the words in view changed (the ending scroll prints every 100 ms,
  // but its lines enter and leave the board far less often).
  void printed_changed() {
    const QString now = shown_text();
    if (now == announced_) return;
    announced_ = now;
    QAccessibleEvent event(widget(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }

 private:
  BoardWidget* board() const { return static_cast<BoardWidget*>(widget()); }
  QString shown_text() const { return text_inside(board()->lines(), QRectF(board()->rect())); }
  QString announced_;
  mutable std::vector<QAccessible::Id> piece_ids_;
};

// One line of the record table, as static text at its place.
class LineAccessible : public PaintedPart<TablePicture> {
 public:
  using PaintedPart::PaintedPart;

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? line().text : QString();
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (!owner_ || !owner_->isVisible() || line().text.isNull()) state.invisible = true;
    return state;
  }
  QRect rect() const override {
    if (!owner_) return {};
    const QRect place = line().place.toAlignedRect();
    return QRect(owner_->mapToGlobal(place.topLeft()), place.size());
  }

 private:
  PrintedLine line() const {
    if (!owner_) return {};
    const std::vector<PrintedLine> lines = owner_->lines();
    return index_ < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index_)] : PrintedLine{};
  }
};

// The record table's picture: its lines are its children, one static text each.
class TableAccessible : public QAccessibleWidget {
 public:
  explicit TableAccessible(TablePicture* table) : QAccessibleWidget(table, QAccessible::Pane) {}
  ~TableAccessible() override {
    for (QAccessible::Id id : line_ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return static_cast<int>(table()->lines().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // One object per line place, kept while the table lives, so a tool may hold on to it.
    while (static_cast<int>(line_ids_.size()) <= index) {
      auto* line = new LineAccessible(table(), static_cast<int>(line_ids_.size()));
      line_ids_.push_back(QAccessible::registerAccessibleInterface(line));
    }
    return QAccessible::accessibleInterface(line_ids_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < line_ids_.size(); ++i)
      if (QAccessible::accessibleInterface(line_ids_[i]) == child)
        return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* line = child(i); line->rect().contains(x, y)) return line;
    return nullptr;
  }
  // The lines are the table's text; its name and description would say it all again.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Description) return {};
    return QAccessibleWidget::text(t);
  }

 private:
  TablePicture* table() const { return static_cast<TablePicture*>(widget()); }
  mutable std::vector<QAccessible::Id> line_ids_;
};

// One utterance of the spoken line: a notification, shown while it is the latest.
class UtteranceAccessible : public PaintedPart<SpokenLines> {
 public:
  using PaintedPart::PaintedPart;

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && owner_ ? owner_->text(index_) : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (!owner_ || owner_->latest() != index_) state.invisible = true;
    return state;
  }
  QRect rect() const override {
    return owner_ ? QRect(owner_->mapToGlobal(QPoint(0, 0)), QSize(0, 0)) : QRect();
  }
};

// The spoken line: a status bar that holds the utterances. A screen reader speaks a
// notification inside a status bar without naming its role.
class SpokenLinesAccessible : public QAccessibleWidget {
 public:
  explicit SpokenLinesAccessible(SpokenLines* lines) : QAccessibleWidget(lines, QAccessible::StatusBar) {}
  ~SpokenLinesAccessible() override {
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return SpokenLines::kPlaces; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // One object per place, kept while the line lives, so a tool may hold on to it.
    if (ids_.empty())
      for (int i = 0; i < childCount(); ++i)
        ids_.push_back(QAccessible::registerAccessibleInterface(new UtteranceAccessible(lines(), i)));
    return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (QAccessible::accessibleInterface(ids_[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 private:
  SpokenLines* lines() const { return static_cast<SpokenLines*>(widget()); }
  mutable std::vector<QAccessible::Id> ids_;
};

// An entry of the menu bar or of a menu. Qt would name it by its caption as shown, blanks
// and all; a screen reader is given the caption as it is said (view::spoken_caption).
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit MenuEntryAccessible(QAction* action) : action_(action) {}

  // The bar or menu that shows the entry.
  static QWidget* owner_of(QAction* action) {
    for (QObject* object : action->associatedObjects())
      if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object)) return static_cast<QWidget*>(object);
    return nullptr;
  }

  bool isValid() const override { return action_ && owner(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    QWidget* own = owner();
    return own ? own->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
  int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && childCount() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && childCount() && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* menu = child(0);
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    if (t == QAccessible::Name) return QString::fromStdString(view::spoken_caption(action_->text().toStdString()));
    if (t != QAccessible::Accelerator) return {};
    if (!action_->shortcut().isEmpty()) return action_->shortcut().toString(QKeySequence::NativeText);
    const QKeySequence mnemonic = QKeySequence::mnemonic(action_->text());
    return mnemonic.isEmpty() ? QString() : mnemonic.toString(QKeySequence::NativeText);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QWidget* own = owner();
    if (!own) return {};
    QRect place;
    if (auto* bar = qobject_cast<QMenuBar*>(own)) place = bar->actionGeometry(action_);
    else if (auto* menu = qobject_cast<QMenu*>(own)) place = menu->actionGeometry(action_);
    return place.translated(own->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    QWidget* own = owner();
    if (!action_ || !own) {
      state.invisible = true;
      return state;
    }
    if (!own->isVisible() || !action_->isVisible()) state.invisible = true;
    if (auto* bar = qobject_cast<QMenuBar*>(own)) state.focused = bar->activeAction() == action_;
    else if (auto* menu = qobject_cast<QMenu*>(own)) state.focused = menu->activeAction() == action_;
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    state.hasPopup = action_->menu() != nullptr;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    if (!action_ || action_->isSeparator()) return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!action_ || !action_->isEnabled()) return;
    if (name == pressAction()) {
      action_->trigger();
    } else if (name == showMenuAction() && action_->menu()) {
      if (action_->menu()->isVisible()) action_->menu()->hide();
      else if (auto* bar = qobject_cast<QMenuBar*>(owner())) bar->setActiveAction(action_);
      else if (auto* menu = qobject_cast<QMenu*>(owner())) menu->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QWidget* owner() const { return action_ ? owner_of(action_) : nullptr; }
  QPointer<QAction> action_;
};

QAccessibleInterface* make_accessible(const QString&, QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object); action && MenuEntryAccessible::owner_of(action))
    return new MenuEntryAccessible(action);
  if (auto* board = qobject_cast<BoardWidget*>(object)) return new BoardAccessible(board);
  if (auto* table = qobject_cast<TablePicture*>(object)) return new TableAccessible(table);
  if (auto* lines = qobject_cast<SpokenLines*>(object)) return new SpokenLinesAccessible(lines);
  // The time bar's rectangles carry nothing to read.
  if (qobject_cast<FilledRect*>(object))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void install_accessibility() { QAccessible::installFactory(make_accessible); }

void describe_card_layers(BoardWidget* board, const Form1& form) { new CardLayers(form, board); }

void printed_text_changed(QWidget* surface) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(surface);
  if (auto* board = dynamic_cast<BoardAccessible*>(iface)) {
    board->printed_changed();
  } else if (iface) {
    QAccessibleEvent event(surface, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

void utterance_shown(SpokenLines* lines, int hidden, int shown) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(lines);
  if (!iface) return;
  if (QAccessibleInterface* old = iface->child(hidden)) {
    QAccessibleEvent event(old, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
  }
  if (QAccessibleInterface* now = iface->child(shown)) {
    QAccessibleEvent event(now, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
  }
}

QAccessibleInterface* board_piece_accessible(BoardWidget* board, int index) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(board);
  return iface ? iface->child(index) : nullptr;
}

void card_focused(BoardWidget* board, int index) {
  if (!QAccessible::isActive() || !board->hasFocus()) return;
  if (QAccessibleInterface* card = board_piece_accessible(board, index)) {
    QAccessibleEvent event(card, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void cursor_card_described(BoardWidget* board, int index) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* card = board_piece_accessible(board, index)) {
    QAccessibleEvent event(card, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void piece_changed(BoardWidget* board, int index, PieceChange change) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* piece = board_piece_accessible(board, index);
  if (!piece) return;
  const QAccessible::Event type = change == PieceChange::Text    ? QAccessible::NameChanged
                                  : change == PieceChange::Shown ? QAccessible::ObjectShow
                                                                : QAccessible::ObjectHide;
  QAccessibleEvent event(piece, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace nemoka::ui

#include "accessibility.moc"
