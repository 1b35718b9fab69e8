// What the benchmarks need to know of the game's page, in one place: where the splash is, how it
// is dismissed, and how a stage is started. Nothing else in bench/web names an element.
export const selectors = {
  splash: '#splash', // the splash window, a <dialog> shown at start
  splashOk: '#splash-ok', // its button: dismisses it (and allows sound)
  start: '#Cmd1', // the main window's start button ("スタート")
};

// From the splash to a stage in play, as bench/startup.sh does on the desktop: the advanced
// class (its short countdown, through the menu's Ctrl+U), then the start button.
export async function startStage(page) {
  await page.click(selectors.splashOk);
  await page.waitForSelector(selectors.start, { state: 'visible' });
  await page.keyboard.press('Control+KeyU');
  await page.click(selectors.start);
}
