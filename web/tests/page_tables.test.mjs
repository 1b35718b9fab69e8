// What the page takes from the module's tables rather than keeping its own: the main window's
// controls (the markup is checked against the module's list), the events by number (a name the
// module does not know is an error), and the version the build was given.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { serveSite, launch } from "./harness.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
let site, browser, page;

before(async () => {
  site = await serveSite();
  browser = await launch();
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(site.url);
});

after(async () => {
  await browser?.close();
  site?.close();
});

// A module of the page's own, not started: its design table as JSON.
function moduleDesign() {
  return page.evaluate(async () => {
    const { default: createNemoka } = await import("./nemoka.js");
    const module = await createNemoka({ page: {}, print: () => {}, printErr: () => {} });
    return JSON.parse(module.UTF8ToString(module._nemoka_design()));
  });
}

test("the page's markup holds each control of the module's list, as its kind, and no other", async () => {
  const { controls } = await moduleDesign();
  assert.ok(controls.length > 0);
  const found = await page.evaluate((controls) => {
    const shapeOf = (el) => {
      if (!el) return "missing";
      if (el.matches("div.label")) return "label";
      if (el.matches("button.command")) return "button";
      if (el.matches("fieldset.frame")) return "frame";
      if (el.matches("label.option") && el.querySelector("input[type=radio]")) return "option";
      if (el.matches("div.shape")) return "shape";
      return el.tagName;
    };
    const listed = new Set(controls.map((c) => c.id));
    const unlisted = [...document.querySelectorAll("#client .label, #client .command, #client .frame, #client .option, #client .shape")]
      .map((el) => el.id).filter((id) => !listed.has(id));
    return { kinds: controls.map((c) => [c.id, shapeOf(document.getElementById(c.id))]), unlisted };
  }, controls);
  assert.deepEqual(found.kinds, controls.map((c) => [c.id, c.kind]));
  assert.deepEqual(found.unlisted, []);
});

test("an event the module's table does not hold is an error, by name or by number", async () => {
  const { controls, events } = await moduleDesign();
  for (const { click } of controls.filter((c) => c.click)) assert.ok(Number.isInteger(events[click]), click);
  const outcomes = await page.evaluate(async () => {
    const { Game } = await import("./module.js");
    const game = await Game.load({});
    const outcome = async (name) => {
      try {
        await game.event(name);
        return "sent";
      } catch (e) {
        return e.message;
      }
    };
    const known = await outcome("Timer1_Timer");  // before a game: the handler does nothing
    const unknown = await outcome("Cmd9_Click");
    const inherited = await outcome("toString");
    game.events = { ...game.events, Stale: 999 };  // a number the module never gave
    const stale = await outcome("Stale");
    return { known, unknown, inherited, stale };
  });
  assert.deepEqual(outcomes, {
    known: "sent",
    unknown: "no such event: Cmd9_Click",
    inherited: "no such event: toString",
    stale: "nemoka_event: no event numbered 999",
  });
});

test("the splash shows the version the build was given", async () => {
  const version = readFileSync(join(root, "CMakeLists.txt"), "utf8").match(/project\(\S+ VERSION (\S+)/)[1];
  const shown = await page.evaluate(() => ({
    text: document.querySelector(".splash-version").textContent,
    label: document.getElementById("splash-ok").getAttribute("aria-label"),
  }));
  assert.deepEqual(shown, { text: `Ver.${version}`, label: `ネモカⅢ Ver.${version}` });
});

test("no console error and no page error", () => {
  assert.deepEqual(browser.problems, []);
});
