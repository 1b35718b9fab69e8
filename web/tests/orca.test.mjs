// Stage 1 played in Chromium with the keyboard alone while the screen reader Orca listens, as a
// blind player plays it (orca/run.sh sets the screen, the buses and Orca up; orca/play.mjs plays).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { siteDir } from "./harness.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));

test("Orca reads stage 1 played by keyboard in Chromium: cards by kanji, verdicts, the clear, the records", { timeout: 900000 }, async () => {
  // A folder the run makes its own (run as root, it runs as the user nobody).
  const work = join(tmpdir(), `nemoka-orca-${process.pid}`);
  try {
    const run = spawn("bash", [join(here, "orca/run.sh"), siteDir, work], { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    run.stdout.on("data", (d) => { out += d; });
    run.stderr.on("data", (d) => { out += d; });
    const code = await new Promise((resolve) => run.on("exit", resolve));
    assert.equal(code, 0, out);
    assert.match(out, /orca in chromium: ok/);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
