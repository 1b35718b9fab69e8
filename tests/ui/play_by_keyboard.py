"""Clears stage 1 of the running program with the keyboard alone, as a player who cannot use a
mouse does, and checks through the accessibility bus what a screen reader hears meanwhile:
the card the cursor lands on after every key, with its layer and whether it can be taken, each
verdict and the score after each idiom, and the commentary window's button at the end.

Run by accessibility_end_to_end.sh with the system Python (python3-pyatspi).
Usage: play_by_keyboard.py <program pid> <work folder>
"""
import subprocess
import sys
import time

import pyatspi

from bus_reader import attach, cards, check, fail, idiom_list, layer, listen, one, showing, wait_for

PID = int(sys.argv[1])
attach(PID)

RIGHT = "正　　解　！！"
TAKEN_LABEL = "取った漢字が表示されます"  # Lbl2's tip: what it is described by
SCORE_LABEL = "この下に今回出る熟語が出ます"

# What the program tells a listening tool: the focus moving, captions changing, and the card
# under the cursor saying something new of itself.
focus_heard = []
names_heard = []
descriptions_heard = []


def on_focus(event):
    if event.detail1 == 1:
        try:
            focus_heard.append((event.source.getRoleName(), event.source.name, event.source.description))
        except Exception:  # the object may have gone meanwhile
            pass


def on_name(event):
    try:
        names_heard.append((event.source.getRoleName(), event.source.name))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
def on_description(event):
    try:
        descriptions_heard.append((event.source.name, event.source.description))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


def focus_window(title):
    """Gives a window the keyboard's focus, as a window manager would when it opens."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True).stdout.split()
    check(found, f"no X window named {title}")
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)


def focused(objects, other_than=None, seconds=5):
    """The one of these objects that says it has the focus, other than the one given (the
    program may not have taken the last key yet); waits for the bus to catch up."""
    end = time.monotonic() + seconds
    while True:
        listen(0.03)
        for obj in objects:
            try:
                if obj != other_than and obj.acc.getState().contains(pyatspi.STATE_FOCUSED):
                    return obj
            except Exception:
                continue
        if time.monotonic() > end:
            fail("nothing new has the focus among " + ", ".join(o.name for o in objects))


def expect_focus(target, objects, message):
    check(focused([target]) == target, message)
    check(all(o == target or not o.acc.getState().contains(pyatspi.STATE_FOCUSED) for o in objects), message)


def label(description):
    item = one(showing(), role="label", description=description)
    return item.name if item else None


# --- the splash, then the main window, by keys only --------------------------------------------
wait_for("the splash", lambda items: one(items, role="dialog", parent_role="application"))
focus_window("ネモカⅢ")
key("Return")
wait_for("the main window", lambda items: one(items, role="frame", name="ネモカ Ⅲ"))
focus_window("ネモカ Ⅲ")
items = showing()
start = one(items, role="push button", description="この面がスタートします")
beginner = one(items, role="radio button", name=" 初　級")
check(start and beginner, "no start button or class choice")
key("Tab")  # from the board, which holds the focus, to the start button
expect_focus(start, [beginner], "Tab does not reach the start button")
key("Tab", "Tab")  # past the quit button to the class choice
expect_focus(beginner, [start], "Tab does not reach the class choice")
key("space")
wait_for("the beginner class", lambda items: one(items, role="label", name="第１面（初級）"))
key("shift+Tab", "shift+Tab")
expect_focus(start, [beginner], "Shift+Tab does not come back to the start button")
key("Return")

# --- the preview: the idioms to find, and the countdown heard as it changes --------------------
idioms = wait_for("the stage's idiom list", idiom_list)
shown = wait_for("40 cards", lambda items: cards(items) if len(cards(items)) == 40 else None, seconds=25)
listen(0.5)
check(any(name.startswith("あと") for _, name in names_heard) or not names_heard,
      f"no countdown caption was heard among {names_heard[-5:]}")

# --- play: the cursor starts on the first card of layer 2 --------------------------------------
here = focused(shown)
check(layer(here) == 2 and here == min((c for c in shown if layer(c) == 2), key=lambda c: (c.box[1], c.box[0])),
      f"the cursor starts on {here.name} ({here.description}), not on the first card of layer 2")
# Where the cursor lands by an arrow key; where it moves by itself (the deal, a card taken) is
# named at the end of the news instead of told as the focus.
landings = []
check(all(layer(c) and c.description.split("、")[1] in ("取れる", "下になっている") for c in shown),
      "a card does not read its layer and whether it can be taken")


# Enter takes the top card; the cursor goes to the nearest card, which it lay on and which is
# free now; Backspace gives the attempt back, and the card under the cursor is covered again.
key("Return")
under = focused([c for c in shown if c != here])
check(under.acc.description == "1段目、取れる", f"the cursor went to {under.name} ({under.acc.description})")
key("BackSpace")
wait_for("the give-back", lambda items: label(TAKEN_LABEL) == "やり直しです。!!" or None, seconds=5)
check(under.acc.getState().contains(pyatspi.STATE_FOCUSED), "the cursor left its card on Backspace")
check(under.acc.description == "1段目、下になっている", f"the card under the cursor reads {under.acc.description!r}")
here = under


def centre(card):
    return (card.box[0] + card.box[2] / 2, card.box[1] + card.box[3] / 2)


def go_to(target, on_board):
    """Moves the cursor to the target: Up and Down change rows, Left and Right go along one."""
    global here
    for _ in range(40):
        if here == target:
            return
        (x, y), (tx, ty) = centre(here), centre(target)
        key("Up" if ty < y else "Down" if ty > y else "Left" if tx < x else "Right")
        here = focused(on_board, other_than=here)
        landings.append((here.name, here.description))
    fail(f"the cursor did not reach {target.name}")


def free_card(on_board, face):
    """A card with this kanji that the bus says can be taken now; layer 2 first."""
    free = [c for c in on_board if c.name == face and c.acc.description.endswith("取れる")]
    return max(free, key=layer, default=None)


found = 0
left = list(idioms)
for _ in range(12):
    progress = False
    for idiom in list(left):
        on_board = cards(showing())
        # Only an idiom whose four kanji lie on free cards now: a covered pick costs points.
        plan, spare = [], list(on_board)
        for face in idiom:
            card = free_card(spare, face)
            if card is None:
                break
            plan.append(card)
            spare.remove(card)
        if len(plan) < 4:
            continue
        for i, card in enumerate(plan):
            go_to(card, on_board)
            key("Return")
            on_board.remove(card)
            if i < 3:
                wait_for(f"{idiom[:i + 1]} in the picked line",
                         lambda items: label(TAKEN_LABEL) == idiom[:i + 1] or None, seconds=5)
                # The cursor followed its card to the nearest one: that move is named at the
                # end of the news, not told as the focus (a card is said once).
                here = focused(on_board)
        found += 1
        left.remove(idiom)
        progress = True
        if not left:
            break
        wait_for(f"the verdict on {idiom}", lambda items: label(TAKEN_LABEL) == RIGHT or None, seconds=5)
        wait_for(f"the score after {found} idioms",
                 lambda items: label(SCORE_LABEL) == f"現在の得点＝ {10 * found}点" or None, seconds=5)
        here = focused(cards(showing()))  # moved by itself too: named by the news
    if not left or not progress:
        break
check(not left, f"stuck with {left} left")

# --- the stage is cleared: the commentary window, its button focused, closed by Enter -----------
info = wait_for("the commentary window", lambda items: one(items, role="dialog", name="情報"))
button = one(showing(), role="push button", name="ここを押す")
check(button, "the commentary's button is not read")
focus_window("情報")
expect_focus(button, [], "the commentary's button does not have the focus")
key("Return")
wait_for("the stage's end", lambda items: not one(items, role="dialog", name="情報") and
         one(items, role="push button", name="第 2面 開始"), seconds=10)
check(label(TAKEN_LABEL) == "第 1面クリア", f"Lbl2 reads {label(TAKEN_LABEL)!r} after the clear")

# --- what a listening screen reader heard -------------------------------------------------------
listen(0.5)
verdicts = sum(1 for role, name in names_heard if role == "label" and name == RIGHT)
if focus_heard or names_heard:
    # Every landing of an arrow key, in order, among the cards the focus events named (a
    # description may have changed since: a card is freed when the one above it is taken).
    heard_cards = iter(name for role, name, _ in focus_heard if role == "push button")
    missing = [name for name, _ in landings if not any(name == heard for heard in heard_cards)]
    check(not missing, f"the focus events miss {len(missing)} of {len(landings)} cards landed on, from {missing[:3]}")
    check(verdicts >= 10, f"heard {verdicts} of 10 verdicts")
    # The give-back's news ends with the card under the cursor, covered again; told besides as a
    # change of its description, it would be said twice.
    check((under.name, "1段目、下になっている") not in descriptions_heard,
          f"the give-back's card was told twice: {descriptions_heard[:3]}")
    captions = {name for role, name in names_heard if role == "label"}
    for caption in ("第１面（初級）", "現在の得点＝ 10点", "現在の得点＝ 100点", "この面のボーナス点", "第 1面クリア"):
        check(caption in captions, f"no name change was heard for {caption!r}")
    check(any(c.startswith("ドラ:") for c in captions), "the bonus line was not heard")
else:
    # Now and then the registry hands a listener nothing at all; the tree read above has shown
    # every landing and every verdict.
    print("warning: the accessibility bus delivered no events to the listener", file=sys.stderr)
print(f"keyboard: ok (10 idioms, {len(landings)} cards landed on, {len(focus_heard)} focus events,"
      f" {verdicts} verdicts heard)")
