#pragma once
// What assistive tools (screen readers, magnifiers, desktop drivers) read of the parts of the
// windows that are painted rather than made of Qt's own widgets: every card of the board is a
// button named by its kanji, the board is named by what is printed on it, the wandering
// picture is a graphic with nothing to read, the record table reads as its lines, the time bar
// is decoration, and the spoken line (ui/spoken_lines) is a status bar of notifications. The
// entries of the menu bar and its menus are named by their captions as said, not as spaced
// out for the eye. Qt's widgets speak for themselves.
//
// The objects are made by Qt only when a tool asks for them; when no tool listens none exist.
class QAccessibleInterface;
class QWidget;

namespace nemoka {
class Form1;
}

namespace nemoka::ui {

class BoardWidget;
class SpokenLines;

// Lets Qt make the objects above. Once, after the application object exists.
void install_accessibility();

// The cards' layers, and whether each can be taken now, read from the game's state when a
// tool asks (card_description).
void describe_card_layers(BoardWidget* board, const Form1& form);

// The pieces painted on the board: the cards by their numbers 0..100, the wandering picture
// as 101.
enum class PieceChange { Text, Shown, Hidden };

// A card's kanji changed, or a piece showed or hid. Tells a listening tool; costs nothing
// when none listens.
void piece_changed(BoardWidget* board, int index, PieceChange change);

// The keyboard's cursor is on card `index` now: while the board has the focus, the card is
// what has it for a tool. Costs nothing when none listens.
void card_focused(BoardWidget* board, int index);

// The card under the cursor reads differently though the cursor stayed on it (a give-back laid
// a card on it again): tells a listening tool.
void cursor_card_described(BoardWidget* board, int index);

// What a tool reads for a piece of the board.
QAccessibleInterface* board_piece_accessible(BoardWidget* board, int index);

// The spoken line's place `shown` holds a new utterance, and the place `hidden` (-1: none) no
// longer shows: a listening screen reader speaks the new one.
void utterance_shown(SpokenLines* lines, int hidden, int shown);

// What the board or the record table shows has changed. Tells a listening tool; costs
// nothing when none listens (Qt's own setAccessibleName would make the object even then).
void printed_text_changed(QWidget* surface);

}  // namespace nemoka::ui
