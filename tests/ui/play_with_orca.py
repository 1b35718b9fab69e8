"""Plays the running program with the keyboard alone while Orca listens, and checks Orca's own
speech log: the game menu opened with Alt+G (its name and entries), stage 1's preview (its
idioms and dora), the summary key, the deal (no card read before it), every card the cursor
lands on, a refused pick, a right idiom with the score after it, a give-back, the rest of the stage to its clear; stage 2's preview and the quit button with
the windows that follow; then a game in the advanced class left to its clock. Last, that Orca
was never flooded, as it drops what comes at once. Each step waits until Orca has said what it
should; the accessibility bus is only read to choose where to go and to find the windows.

Run by orca_end_to_end.sh with the system Python (python3-pyatspi).
Usage: play_with_orca.py <program pid> <Orca's debug log>
"""
import re
import subprocess
import sys
import time

import pyatspi

from bus_reader import attach, cards, check, fail, idiom_list, layer, showing, wait_for

attach(int(sys.argv[1]))
LOG = sys.argv[2]

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{[^{}]*\})?\s*$")
SHOWN = re.compile(r"BRAILLE LINE:\s+'(.*)'\s*$")
PAUSE = "　"  # between the lines of one utterance
CARD_READ = re.compile(r"^\S push button\.?$")


class Speech:
    """What Orca has said so far, read from its log as it grows."""

    def __init__(self, path):
        self.path = path
        self.said = []
        self.shown = []  # the braille lines: where Orca's locus is, whether or not it spoke
        self._offset = 0
        self._rest = b""

    def _read(self):
        with open(self.path, "rb") as log:
            log.seek(self._offset)
            data = log.read()
        self._offset += len(data)
        data = self._rest + data
        lines = data.split(b"\n")
        self._rest = lines.pop()
        for line in lines:
            text = line.decode("utf-8", "replace").rstrip("\r")
            found = SPOKEN.search(text)
            if found:
                self.said.append(found.group(1))
            shown = SHOWN.search(text)
            if shown:
                self.shown.append(shown.group(1))

    def mark(self):
        self._read()
        return len(self.said)

    def wait(self, what, test, since, seconds=20):
        """The first thing said from `since` on that passes the test: (index, text)."""
        end = time.monotonic() + seconds
        while True:
            self._read()
            for i in range(since, len(self.said)):
                if test(self.said[i]):
                    return i, self.said[i]
            if time.monotonic() > end:
                fail(f"Orca did not say {what} within {seconds} s; it said last: {self.said[-8:]}")
            time.sleep(0.05)


speech = Speech(LOG)


def key(name):
    subprocess.run(["xdotool", "key", "--delay", "30", name], check=True)


def focus_window(title):
    """Gives a window the keyboard's focus, as a window manager would when it opens."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True).stdout.split()
    check(found, f"no X window named {title}")
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)


def lines_of(text):
    """The lines of one utterance, without the full stop Orca ends it with. A caption that holds
    the pause's blank itself is split too: only for lines that hold none, such as idioms."""
    return text.rstrip(".").split(PAUSE)


def opens_with(*lines):
    """An utterance that says these lines first."""
    said = PAUSE.join(lines)
    return lambda text: text.rstrip(".") == said or text.startswith(said + PAUSE)


def starts(prefix):
    return lambda text: text.startswith(prefix)


def on_board():
    return wait_for("the cards", lambda items: cards(items) or None)


def focused_card(other_than=None, seconds=5):
    """The card that has the focus on the bus, other than the one given."""
    end = time.monotonic() + seconds
    while True:
        for card in cards_now():
            try:
                if card != other_than and card.acc.getState().contains(pyatspi.STATE_FOCUSED):
                    return card
            except Exception:  # a card may go while it is read
                continue
        if time.monotonic() > end:
            fail("no card has the focus")
        time.sleep(0.05)


def cards_now():
    try:
        return cards(showing())
    except Exception:  # an object may go away while it is read
        return []


landings = []  # the cards the cursor landed on, each heard


def centre(card):
    return (card.box[0] + card.box[2] / 2, card.box[1] + card.box[3] / 2)


def go_to(here, target):
    """Moves the cursor to the target with the arrows, hearing each card it lands on."""
    for _ in range(40):
        if here == target:
            return here
        (x, y), (tx, ty) = centre(here), centre(target)
        since = speech.mark()
        key("Up" if ty < y else "Down" if ty > y else "Left" if tx < x else "Right")
        here = focused_card(other_than=here)
        speech.wait(f"the card {here.name} the cursor landed on", lambda t: t == f"{here.name} push button.", since)
        landings.append(here.name)
    fail(f"the cursor did not reach {target.name}")


def free_card(faces_left, face):
    free = [c for c in faces_left if c.name == face and c.acc.description.endswith("取れる")]
    return max(free, key=layer, default=None)


def plan_for(idiom):
    """Four free cards that spell the idiom, or None."""
    spare, chosen = list(on_board()), []
    for face in idiom:
        card = free_card(spare, face)
        if card is None:
            return None
        chosen.append(card)
        spare.remove(card)
    return chosen


def take(here, idiom, plan):
    """Picks the four cards, hearing each pick but the last: where the cursor is then, and how
    much Orca had said before the last pick."""
    for i, card in enumerate(plan):
        here = go_to(here, card)
        since = speech.mark()
        key("Return")
        if i < 3:
            at, said = speech.wait(f"the pick of {idiom[:i + 1]}", opens_with(idiom[:i + 1]), since)
            # Said once: the card the cursor went on to is not read as the focus besides.
            speech.mark()
            again = [t for t in speech.said[since:] if CARD_READ.match(t) or "段目" in t and t != said]
            check(not again, f"the pick of {idiom[:i + 1]} was said more than once: {said} and {again}")
            # The cursor went on to the nearest card; the news ends with it.
            moved = re.search(r"カーソルは (\S)、", said)
            check(moved, f"the pick did not say where the cursor went: {said}")
            here = focused_card(other_than=card)
            check(here.name == moved.group(1), f"the cursor is on {here.name}, Orca said {moved.group(1)}")
            landings.append(here.name)
    return here, since


def window_shows(title, role="dialog"):
    return lambda items: any(it.role == role and it.name == title for it in items)


def answer(title, key_name, since, heard=None):
    """A modal window opened after `since`: given the focus (as a window manager would give it),
    read by Orca, answered with a key. Waits for what the player must hear of it (`heard`, a
    part of its text; by default its title): Orca may fold the title away when the focus
    reaches the button as the window opens. What Orca said of it, and how much it had said
    before the key."""
    wait_for(f"the window {title}", window_shows(title), seconds=15)
    focus_window(title)
    hear = (lambda t: heard in t) if heard else starts(f"{title} dialog")
    _, said = speech.wait(f"the window {title}", hear, since)
    pressed = speech.mark()
    key(key_name)
    return said, pressed


def tab_to(button):
    """Tab until Orca reads the button."""
    for _ in range(8):
        since = speech.mark()
        key("Tab")
        _, said = speech.wait("the next control", lambda t: "push button" in t or "radio button" in t or "canvas" in t, since)
        if said.startswith(f"{button} push button"):
            return
    fail(f"Tab does not reach {button}")


# --- the splash, then the main window and its start button --------------------------------------
# With no window manager here, each window gets the focus from the test, as a window manager
# would give it when it opens.
wait_for("the splash", lambda items: any(it.role == "dialog" and it.name == "ネモカⅢ" for it in items), seconds=20)
focus_window("ネモカⅢ")
key("Return")
wait_for("the main window", lambda items: any(it.role == "frame" and it.name == "ネモカ Ⅲ" for it in items))
since = speech.mark()
focus_window("ネモカ Ⅲ")
speech.wait("the main window", starts("ネモカ Ⅲ frame"), since)

# --- the game menu opened with Alt+G: named with its entries, each heard as the cursor moves ----
GAME_MENU = ["初級 F", "中級 M", "上級 U", "ゲームスタート S", "苦手な熟語を多めに出す P", "やめる"]


def menu_shows():
    try:
        return any(it.role == "popup menu" for it in showing())
    except Exception:  # an object may go away while it is read
        return False


# Without a window manager X may hand the focus back to the main window just as the menu takes
# it, and Qt closes the menu again: it is opened again then.
for _ in range(3):
    since = speech.mark()
    key("alt+g")
    speech.wait("the game menu with its entries",
                lambda t: t.rstrip(".") == "ゲーム G メニュー　" + "、".join(GAME_MENU), since)
    time.sleep(0.5)
    if menu_shows():
        break
else:
    fail("the game menu closes as soon as it opens")
for entry in GAME_MENU[1:]:
    since = speech.mark()
    key("Down")
    speech.wait(f"the entry {entry}", lambda t: t.rstrip(".") == entry, since)
spaced = [t for t in speech.said if any(caption in t for caption in ("ゲ ー ム", "初　級", "中　級", "上　級"))]
check(not spaced, f"an entry was named with its blanks: {spaced}")
# Esc closes the menu and leaves its entry on the bar lit, a second Esc the bar.
since = speech.mark()
key("Escape")
speech.wait("the bar's game entry", lambda t: t.rstrip(".") == "ゲーム G", since)
since = speech.mark()
key("Escape")
speech.wait("the board after the menu", starts("ネモカⅢ canvas"), since)

since = speech.mark()
key("Tab")
speech.wait("the start button", starts("第 1面 開始 push button"), since)

# --- the preview: its idioms and dora, and the summary on demand -------------------------------
start_pressed = speech.mark()
key("Return")
at_preview, preview = speech.wait("the preview", lambda t: "< 今回出るネモカ　>" in t, start_pressed)
words = lines_of(preview)
check(words[0] == "第 1面（初級）", f"the preview begins with {words[0]!r}")
idioms = [w for w in words if len(w) == 4]
doras = [w for w in words if w.startswith("今回のドラ＝")]
check(len(idioms) == 10, f"the preview said {len(idioms)} idioms: {words}")
check(len(doras) == 1 and doras[0][len("今回のドラ＝"):] in idioms, f"the preview's dora: {doras}")
listed = wait_for("the idiom list on the bus", idiom_list)
check(sorted(listed) == sorted(idioms), f"Orca said {idioms}, the window lists {listed}")

since = speech.mark()
key("s")
_, summary = speech.wait("the summary", lambda t: "残りの熟語 10個" in t, since)
check(all(i in summary for i in idioms) and doras[0] in summary and "現在の得点＝ 0点" in summary,
      f"the summary in the preview: {summary}")

# --- the deal: the stage starts, the cursor on its first card ------------------------------------
at_deal, deal = speech.wait("the deal", starts("第 1面 開始。持ち時間 240秒"), at_preview, seconds=25)
check(opens_with("第 1面 開始。持ち時間 240秒", "現在の得点＝ 0点")(deal), f"the deal said {deal}")
first = re.search(r"カーソルは (\S)、", deal)
check(first, f"the deal did not name the card under the cursor: {deal}")
read = [i for i in range(start_pressed, at_deal) if CARD_READ.match(speech.said[i]) or "段目" in speech.said[i]]
check(not read, f"a card was read before the deal: {[speech.said[i] for i in read[:3]]}")
here = focused_card()
check(here.name == first.group(1) and layer(here) == 2, f"the cursor starts on {here.name}, {here.description}")
landings.append(here.name)

# --- a refused pick: a card under another -------------------------------------------------------
covered = [c for c in on_board() if c.acc.description == "1段目、下になっている"]
check(covered, "no covered card shows")
target = min(covered, key=lambda c: abs(centre(c)[0] - centre(here)[0]) + abs(centre(c)[1] - centre(here)[1]))
here = go_to(here, target)
since = speech.mark()
key("Return")
speech.wait("the refusal", opens_with("取れません。"), since)

# --- a right idiom, each pick heard, then the verdict and the score --------------------------------
plans = [(idiom, plan_for(idiom)) for idiom in idioms]
plans = [(idiom, plan) for idiom, plan in plans if plan]
check(plans, f"no idiom of {idioms} lies on free cards")
idiom, chosen = plans[0]
here, since = take(here, idiom, chosen)
speech.wait(f"the verdict on {idiom} and the score after it",
            opens_with(f"正　　解　！！ {idiom} ＋10点", "現在の得点＝ 10点"), since)
here = focused_card(other_than=chosen[-1])

# --- a give-back: one card picked, then Backspace --------------------------------------------------
picks = [c for c in on_board() if c.acc.description.endswith("取れる") and c.name not in idiom]
target = min(picks, key=lambda c: abs(centre(c)[0] - centre(here)[0]) + abs(centre(c)[1] - centre(here)[1]))
here = go_to(here, target)
since = speech.mark()
key("Return")
speech.wait(f"the pick of {target.name}", opens_with(target.name), since)
here = focused_card(other_than=target)
since = speech.mark()
key("BackSpace")
speech.wait("the give-back", opens_with("やり直しです。!! －2点"), since)

since = speech.mark()
key("s")
_, summary = speech.wait("the summary in play", lambda t: "残りの熟語 9個" in t, since)
told = lines_of(summary)
check(told[1] == "現在の得点＝ 8点" and re.fullmatch(r"残り \d+秒", told[2]), f"the summary in play: {summary}")
check(idiom not in summary, f"the summary still lists {idiom}")


# --- the rest of the stage to its clear: the last verdict waits for the commentary window ----------
first_found = idiom
score, left = 8, [i for i in idioms if i != first_found]
dora = doras[0][len("今回のドラ＝"):]
while left:
    plans = [(i, plan_for(i)) for i in left]
    plans = [(i, plan) for i, plan in plans if plan]
    check(plans, f"stuck with {left} left")
    idiom, chosen = plans[0]
    here, since = take(here, idiom, chosen)
    left.remove(idiom)
    score += 10
    if left:
        speech.wait(f"the verdict on {idiom}", opens_with(f"正　　解　！！ {idiom} ＋10点", f"現在の得点＝ {score}点"), since)
        here = focused_card(other_than=chosen[-1])
commentary, _ = answer("情報", "Return", since, heard="1面クリア！")
check("1面クリア！" in commentary, f"Orca read the commentary as {commentary}")
missed_dora = [] if idiom == dora else [f"今回のドラ＝{dora}"]
_, cleared = speech.wait("the clear", opens_with(f"正　　解　！！ {idiom} ＋10点", *missed_dora, f"現在の得点＝ {score}点",
                                                  "第 1面クリア", "この面のボーナス点"), since)
check(cleared.rstrip(".").endswith("　第 2面 開始"), f"the clear said {cleared}")

# --- stage 2's preview and deal, then the quit button; the commentary closed by Esc -------------
focus_window("ネモカ Ⅲ")
tab_to("第 2面 開始")
since = speech.mark()
key("Return")
_, preview2 = speech.wait("stage 2's preview", starts("第 2面（初級）　< 今回出るネモカ　>"), since)
idioms2 = [w for w in lines_of(preview2) if len(w) == 4]
check(len(idioms2) == 10, f"stage 2's preview: {preview2}")
speech.wait("stage 2's deal", starts("第 2面 開始。持ち時間 240秒"), since, seconds=25)
tab_to("中途終了")
since = speech.mark()
key("Return")
commentary, pressed = answer("情報", "Escape", since, heard="中途終了です。")
check("中途終了です。" in commentary, f"Orca read the quit commentary as {commentary}")
speech.wait("what the quit commentary's button does", lambda t: "押すとネモカⅢを終了します" in t, since, seconds=3)
_, pressed = answer("名前入力", "Return", pressed)
answer("成績表", "Escape", pressed)
_, quit_said = speech.wait("the quit", opens_with("中途終了です。", *idioms2), since)
check(quit_said.rstrip(".").endswith("　以上取れなかった熟語　新規スタート"), f"the quit said {quit_said}")

# --- a new game in the advanced class, left to its clock -------------------------------------------
focus_window("ネモカ Ⅲ")
tab_to("新規スタート")
since = speech.mark()
key("Return")
speech.wait("the new game", opens_with("第１面（初級）", "第 1面 開始"), since)
since = speech.mark()
key("ctrl+u")
speech.wait("the advanced class", opens_with("第１面 （上級）"), since)
tab_to("第 1面 開始")
since = speech.mark()
key("Return")
_, preview3 = speech.wait("the preview", starts("第 1面（上級）　< 今回出るネモカ　>"), since)
idioms3 = [w for w in lines_of(preview3) if len(w) == 4]
speech.wait("the deal", starts("第 1面 開始。持ち時間 90秒"), since)
for seconds in (60, 30, 10):
    speech.wait(f"{seconds} seconds left", opens_with(f"残り {seconds}秒"), since, seconds=35)
since_clock = speech.mark()
commentary, pressed = answer("情報", "Return", since_clock, heard="時間切れです。")
check("時間切れです。" in commentary, f"Orca read the time-out's commentary as {commentary}")
_, pressed = answer("名前入力", "Return", pressed)
answer("成績表", "Escape", pressed)
_, timed_out = speech.wait("the time-out", opens_with("時間切れです。", *idioms3), since_clock)
check(timed_out.rstrip(".").endswith("　以上取れなかった熟語　新規スタート"), f"the time-out said {timed_out}")
ticks = [t for t in speech.said[since:] if t.startswith("残り")]
check(len(ticks) == 3, f"the clock was said {len(ticks)} times: {ticks}")

# --- the windows beside the game: the version, the help and the meaning window --------------------
def focus_when_shown(title, seconds=15):
    end = time.monotonic() + seconds
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         capture_output=True).returncode != 0:
        check(time.monotonic() < end, f"the window {title} did not open")
        time.sleep(0.1)
    focus_window(title)


def open_by_shortcut(keys, title, what):
    """Presses keys in the main window until the window titled title is shown (3 tries).

    Without a window manager, X may hand the focus back to the main window as the keys
    arrive; Qt then takes the Alt alone and puts the focus on the menu bar. Esc leaves it."""
    for _ in range(3):
        focus_when_shown("ネモカ Ⅲ")
        key(keys)
        end = time.monotonic() + 8
        while time.monotonic() < end:
            if subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                              capture_output=True).returncode == 0:
                focus_window(title)
                return
            time.sleep(0.1)
        key("Escape")
    fail(f"{keys} did not open {what}")


since = speech.mark()
open_by_shortcut("alt+v", "ネモカⅢ", "the version window")
speech.wait("the version", lambda t: "Ver.1.3.4" in t, since)
key("Escape")

since = speech.mark()
shown_from = len(speech.shown)
open_by_shortcut("alt+h", "ネモカⅢ ヘルプ", "the help")
# Orca takes the help's text as its locus. When the text's caret events reach it before the
# window's focus, it shows the window on the braille line without speaking its title; the
# lines read by the arrows below are what the player must hear.
end = time.monotonic() + 30
while not any("ネモカⅢ ヘルプ" in t for t in speech.said[since:] + speech.shown[shown_from:]):
    check(time.monotonic() < end, f"Orca did not take the help's window; it said last: {speech.said[-8:]}")
    time.sleep(0.1)
    speech.mark()
since = speech.mark()
key("Down")
key("Down")
speech.wait("a line of the help", lambda t: "四字熟語" in t or "目次" in t, since, seconds=60)
since = speech.mark()
key("Escape")
speech.wait("the main window after the help", lambda t: "ネモカ Ⅲ" in t, since)
since = speech.mark()
key("s")
speech.wait("the summary after the help", lambda t: "現在の得点" in t, since)

since = speech.mark()
open_by_shortcut("alt+j", "熟語の意味", "the meaning window")
key("Tab")
key("Down")
_, meant = speech.wait("an idiom's reading and meaning", lambda t: re.search(r"^\S{4}　（.+）", t), since)
check("。" in meant, f"the meaning window said {meant}")

# Nothing was too much at once for Orca, which drops what comes in a flood.
with open(LOG, encoding="utf-8", errors="replace") as log:
    floods = [line.strip() for line in log if "EVENT MANAGER: FLOOD?" in line or "DELUGE!" in line]
check(not floods, f"Orca was flooded: {floods[:2]}")

print(f"orca: ok (heard the preview's {len(idioms)} idioms and dora, {len(landings)} cards landed on,"
      f" the refusal, {first_found} right, the give-back, the summary twice, the clear, stage 2's"
      f" preview and the quit, the clock at 60, 30 and 10 seconds and the time-out)")
