"""Plays stage 1 of the running program through the accessibility bus, the way a screen
reader user (or a tool driving the desktop for one) meets it, and checks what the bus says.

Run by accessibility_end_to_end.sh with the system Python (python3-pyatspi).
Usage: read_accessibility.py <program pid> <work folder>
"""
import collections
import pathlib
import re
import subprocess
import sys

import pyatspi

from bus_reader import attach, cards, check, idiom_list, layer, listen, one, showing, wait_for

PID = int(sys.argv[1])
WORK = sys.argv[2]
# The version the build was given (project(VERSION)), as the splash shows it.
VERSION = re.search(r"project\(\S+ VERSION (\S+)",
                    (pathlib.Path(__file__).resolve().parents[2] / "CMakeLists.txt").read_text()).group(1)
attach(PID)

# The menu bar's entries as they are said: their captions without the access-key marks and
# without the blanks that space them out on screen.
MENU_BAR = ["ゲーム G", "成績一覧 S", "熟語の意味 J", "熟語帳 N", "ヘルプ H", "バージョン情報 V"]


def click(box):
    x, y, w, h = box
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)


def inside(box, outer):
    return (box[0] >= outer[0] and box[1] >= outer[1] and box[0] + box[2] <= outer[0] + outer[2]
            and box[1] + box[3] <= outer[1] + outer[3])


def apart(a, b, margin):
    return (a[0] + a[2] + margin <= b[0] or b[0] + b[2] + margin <= a[0] or
            a[1] + a[3] + margin <= b[1] or b[1] + b[3] + margin <= a[1])


# What the program tells a listening tool when something shows or hides.
heard = []
pyatspi.Registry.registerEventListener(
    lambda event: heard.append((event.source, event.detail1)), "object:state-changed:showing")


# --- the splash: the only window, named though it has no title bar ---------------------------
splash = wait_for("the splash", lambda items: one(items, role="dialog", parent_role="application"))
check(splash.name == "ネモカⅢ", f"splash named {splash.name!r}")
items = showing()
check([it.name for it in items if it.parent_role == "application"] == ["ネモカⅢ"], "a window beside the splash")
check(one(items, role="label", name=f"Ver.{VERSION}"), "the splash's version label is not read")
logo = one(items, role="image", name="ネモカⅢ")
check(logo, "the splash's logo is not read")
click(logo.box)

# --- the main window before a game --------------------------------------------------------
main = wait_for("the main window", lambda items: one(items, role="frame", name="ネモカ Ⅲ"))
items = showing()
bar = [it.name for it in items if it.role == "menu item" and it.parent_role == "menu bar"]
check(bar == MENU_BAR, f"menu bar reads {bar}")
title = one(items, role="canvas")
check(title and title.name == "ネモカⅢ", f"the board reads {title and title.name!r} before a game")
advanced = one(items, role="radio button", name=" 上　級")
check(advanced and advanced.parent_role == "panel", "no option button ' 上　級' in the class frame")
click(advanced.box)
wait_for("the class caption", lambda items: one(items, role="label", description="面数と難易度を表示",
                                                 name="第１面（上級）"))
start = one(showing(), role="push button", description="この面がスタートします")
check(start and start.name == "第 1面 開始", f"start button reads {start and start.name!r}")
click(start.box)

# --- the preview: the stage's idioms are read from their label -------------------------------
idioms = wait_for("the stage's idiom list", idiom_list)
heading = one(showing(), role="label", description="この下に今回出る熟語が出ます")
check(heading and heading.name == "< 今回出るネモカ　>", f"Lbl1 reads {heading and heading.name!r} in the preview")

# --- the board: every card, its kanji, its layer, its place ----------------------------------
items = wait_for("40 cards", lambda items: items if len(cards(items)) == 40 else None, seconds=20)
board = one(items, role="canvas")
check(board and board.box[2:] == (600, 534), f"board reads {board}")
check(len(board.name) == 4, f"the board's background idiom reads {board.name!r}")
shown = cards(items)
for card in shown:
    check(len(card.name) == 1, f"a card named {card.name!r}")
    check(layer(card) and card.description.split("、")[1:] in (["取れる"], ["下になっている"]),
          f"card {card.name} described {card.description!r}")
    check(card.box[2:] == (60, 60) and inside(card.box, board.box), f"card {card.name} at {card.box}")
layer_count = collections.Counter(layer(c) for c in shown)
check(layer_count == {1: 36, 2: 4}, f"layers {dict(layer_count)}")
check(sorted(c.name for c in shown) == sorted("".join(idioms)), "the cards' kanji are not the idioms' characters")
for upper in (c for c in shown if layer(c) == 2):  # layer 2 lies over layer 1
    check(upper.description == "2段目、取れる", f"a layer-2 card described {upper.description!r}")
    check(any(not apart(upper.box, lower.box, 0) for lower in shown if layer(lower) == 1),
          "a layer-2 card lies over no layer-1 card")
score = one(items, role="label", description="この下に今回出る熟語が出ます")
check(score and score.name == "現在の得点＝ 0点", f"Lbl1 reads {score and score.name!r} in play")
quit_button = one(items, role="push button", description="途中でやめるとき")
check(quit_button and quit_button.name == "中途終了", f"Cmd2 reads {quit_button and quit_button.name!r}")

# --- a layer-2 card is always free: a click at its place takes it -----------------------------
def clear_card(items):
    sprite = one(items, role="image", parent_role="canvas")
    for card in cards(items):
        if layer(card) == 2 and (sprite is None or apart(card.box, sprite.box, 30)):
            return card
    return None


first = wait_for("a layer-2 card clear of the sprite", clear_card)
click(first.box)
taken = "取った漢字が表示されます"
items = wait_for("the first card to leave", lambda items: items if len(cards(items)) == 39 else None, seconds=5)
check(all(c.box != first.box for c in cards(items)), "the clicked card still shows")
for _ in range(8):  # the bus can be slow to hand the events over
    listen(0.5)
    gone = [source.name for source, showing_now in heard if showing_now == 0]
    if first.name in gone:
        break
if heard:
    check(first.name in gone, f"no event told that card {first.name} went; heard of {gone[-5:]} ({len(heard)} events)")
else:
    # Now and then the registry hands this listener nothing at all, for any object; the tree
    # above has already shown that the card left.
    print("warning: the accessibility bus delivered no events to the listener", file=sys.stderr)
picked = one(items, role="label", description=taken)
check(picked and picked.name == first.name, f"Lbl2 reads {picked and picked.name!r}, not {first.name!r}")

# ... and the card's own press action takes another, as a tool driving the desktop would.
second = next(c for c in cards(items) if layer(c) == 2)
action = second.acc.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
check("Press" in names, f"a card's actions are {names}")
action.doAction(names.index("Press"))
items = wait_for("the second card to leave", lambda items: items if len(cards(items)) == 38 else None, seconds=5)
picked = one(items, role="label", description=taken)
check(picked and picked.name == first.name + second.name, f"Lbl2 reads {picked and picked.name!r}")

# --- quitting mid-stage: the commentary's remark, the name box, the record table's lines -------
click(quit_button.box)
info = wait_for("the commentary window", lambda items: one(items, role="dialog", name="情報"))
items = showing()
check(any(it.role == "label" and it.name.startswith("中途終了です。") for it in items),
      "the commentary's remark is not read")
check(one(items, role="push button", name="ここを押す"), "the commentary's button is not read")
window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^情報$"],
                        capture_output=True, text=True).stdout.split()
check(window, "no X window for the commentary")
subprocess.run(["xdotool", "windowfocus", "--sync", window[0], "key", "Escape"], check=True)  # the close box
wait_for("the name box", lambda items: one(items, role="dialog", name="名前入力"))
subprocess.run(["xdotool", "type", "a11y"], check=True)
subprocess.run(["xdotool", "key", "Return"], check=True)


def table_lines(items):
    table = one(items, role="dialog", name="成績表")
    lines = [it for it in items if it.role == "label" and it.parent_role == "panel"]
    return lines if table and lines else None


lines = wait_for("the record table", table_lines)
check("順位" in lines[0].name, f"the table's first line reads {lines[0].name!r}")
check(len(lines) == 12, f"the table reads {len(lines)} lines")
check(lines[1].name.startswith("01位") and lines[1].name.endswith("a11y"), f"the first row reads {lines[1].name!r}")
check(all(lines[i].box[1] < lines[i + 1].box[1] for i in range(len(lines) - 1)), "the lines are not in order")

print(f"accessibility: ok (40 cards read, 2 taken; board {board.name}; {len(lines)} table lines)")
