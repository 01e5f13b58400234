// The page in a real browser. Debian's chromium (headless, driven by
// playwright-core) loads the page from a server on 127.0.0.1 and flies with
// key events in the page's stepped run (its clock the headless run's virtual
// one, the game standing at a yield until the next order); at every shot the
// page's picture must be the headless run's of the same keys exactly: the
// display's contents byte for byte (NAME.bin), the picture the page shows
// and its canvas at 1:1 pixel for pixel (NAME.png; the line cursor, which
// only the page draws, aside). Then the page is reloaded and must know the
// pilot; a browser whose storage refuses must say so on the screen while
// the game goes on; last the passes a second and the CPU are measured at the
// default pace and as fast as it goes.
//
//   node page_test.mjs --page DIR --program VORANEX --data DIR --work DIR
//
// Exit status 77 (a skip) only when chromium cannot start.
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { decodePng } from './png.mjs';

const SKIP = 77;
// Generous: only a hang goes past it; nothing waits on time.
const PATIENCE = 120000;
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, word, i, all) =>
  word.startsWith('--') ? [...pairs, [word.slice(2), all[i + 1]]] : pairs, []));
for (const needed of ['page', 'program', 'data', 'work'])
  if (!args[needed]) { console.error(`page_test: --${needed} is missing`); process.exit(2); }
const browserPath = args.browser || '/usr/bin/chromium';

// The flights: each step is a command of the headless script; a key names the
// browser's key that types it (the stick keys by their key codes).
const firstFlight = [
  ['prompt'], ['shot', 'question'],
  ['line', ''], ['prompt'], ['shot', 'name'],
  ['line', 'ACE'], ['prompt'], ['shot', 'skill'],
  ['line', '5'], ['prompt'], ['shot', 'sound'],
  ['line', 'n'], ['wait', 3], ['shot', 'deck'],
  ['key', '9', 41, 'PageUp'], ['wait', 3], ['shot', 'throttle'],
  ['key', 'L', 1, 'L'], ['pass', 20], ['shot', 'launch'],
  ['key', '4', 3, 'ArrowLeft'], ['pass', 3], ['shot', 'bank'],
  ['key', 'C', 1, 'C'], ['pass', 2], ['shot', 'scope'],
  ['key', '6', 2, 'Numpad6'], ['pass', 2], ['shot', 'level'],
  ['key', '8', 60, 'Numpad8'], ['prompt'], ['shot', 'debriefing'],
];
// After the reload: the pilot is known (no name is asked); the engines
// overheat on the deck: the crash, its reason and its debriefing.
const secondFlight = [
  ['prompt'], ['shot', 'again'],
  ['line', ''], ['prompt'], ['shot', 'known'],
  ['line', '5'], ['prompt'], ['line', 'y'], ['wait', 3], ['shot', 'deck-again'],
  ['key', '9', 54, 'Numpad9'], ['wait', 1], ['shot', 'crash'],
  ['prompt'], ['shot', 'reason'],
  ['line', ''], ['prompt'], ['shot', 'crash-debriefing'],
];

function scriptOf(steps) {
  return steps.map(([command, a, b]) => {
    if (command === 'line') return a ? `line ${a}` : 'line';
    if (command === 'key') return `key ${a} ${b}`;
    return a === undefined ? command : `${command} ${a}`;
  }).join('\n') + '\n';
}

function headlessRun(name, steps, home) {
  const out = path.join(args.work, name);
  fs.mkdirSync(out, { recursive: true });
  fs.writeFileSync(path.join(args.work, `${name}.script`), scriptOf(steps));
  const run = spawnSync(args.program, ['--headless', '--script', path.join(args.work, `${name}.script`), '--dir', home,
    '--out', out, '--data', args.data], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`the headless run ${name} ended with ${run.status}: ${run.stderr}`);
  return out;
}

// A static server for the page folder, on the loopback only.
function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (error, bytes) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0;
function check(condition, what) {
  if (!condition) { failures++; console.log(`FAIL ${what}`); }
  return condition;
}

async function standing(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun && Module._vx_page_standing &&
    Module._vx_page_standing() === 1, null, { polling: 5, timeout: PATIENCE });
}
async function order(page, kind, count = 0) {
  await page.evaluate(([k, c]) => Module._vx_page_order(k, c), [kind, count]);
  await standing(page);
}
const Order = { PassEnds: 0, Yields: 1, LinePrompt: 2, KeyRead: 3 };

async function press(page, key) {
  await page.keyboard.press(key);
  await order(page, Order.KeyRead);
}

// The page's picture at the moment it stands at.
async function pageShot(page) {
  return page.evaluate(() => {
    const sizes = Module._malloc(12);
    const at = Module._vx_page_shot(sizes, sizes + 4, sizes + 8);
    const width = HEAP32[sizes >> 2], height = HEAP32[(sizes + 4) >> 2], size = HEAP32[(sizes + 8) >> 2];
    Module._free(sizes);
    const text = (bytes) => { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return btoa(s); };
    const rgb = HEAPU8.slice(at, at + width * height * 3);
    const contents = HEAPU8.slice(at + width * height * 3, at + width * height * 3 + size);
    const canvas = VX.source;
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width, height, rgb: text(rgb), contents: text(contents), canvasWidth: canvas.width,
             canvasHeight: canvas.height, canvas: text(rgba) };
  });
}

// Pixels that differ may only be the line cursor: the two bottom rows of one
// 8 x 8 cell.
function onlyTheCursor(differences) {
  if (differences.length === 0) return true;
  const [x0, y0] = differences[0];
  return differences.every(([x, y]) => x >> 3 === x0 >> 3 && y >> 3 === y0 >> 3 && (y & 7) >= 6);
}

async function compare(page, name, out, lineWait) {
  const shot = await pageShot(page);
  const contents = Buffer.from(shot.contents, 'base64');
  const bin = fs.readFileSync(path.join(out, `${name}.bin`));
  if (!check(contents.equals(bin), `${name}: the display's contents differ from ${name}.bin`)) return;
  const png = decodePng(fs.readFileSync(path.join(out, `${name}.png`)));
  if (!check(shot.width === png.width && shot.height === png.height, `${name}: the picture is ${shot.width} x ` +
    `${shot.height}, the headless one ${png.width} x ${png.height}`)) return;
  const rgb = Buffer.from(shot.rgb, 'base64');
  const rgba = Buffer.from(shot.canvas, 'base64');
  const shown = [], canvas = [];
  for (let y = 0; y < png.height; ++y) {
    for (let x = 0; x < png.width; ++x) {
      const i = (y * png.width + x) * 3;
      if (rgb[i] !== png.rgb[i] || rgb[i + 1] !== png.rgb[i + 1] || rgb[i + 2] !== png.rgb[i + 2]) shown.push([x, y]);
      const j = (y * png.width + x) * 4;
      if (rgba[j] !== rgb[i] || rgba[j + 1] !== rgb[i + 1] || rgba[j + 2] !== rgb[i + 2] || rgba[j + 3] !== 255)
        canvas.push([x, y]);
    }
  }
  check(lineWait ? onlyTheCursor(shown) : shown.length === 0,
    `${name}: ${shown.length} pixels differ from ${name}.png (first at ${shown[0]})`);
  check(shot.canvasWidth === png.width && shot.canvasHeight === png.height && canvas.length === 0,
    `${name}: the canvas at 1:1 differs from the picture shown in ${canvas.length} pixels`);
  console.log(`ok   ${name}: the same picture as the headless run`);
}

async function fly(page, steps, out) {
  let lineWait = true;  // where the game stands: a line wait shows the cursor
  for (const [command, a, b, browserKey] of steps) {
    switch (command) {
      case 'prompt': await order(page, Order.LinePrompt); lineWait = true; break;
      case 'pass': await order(page, Order.PassEnds, a); lineWait = false; break;
      case 'wait': await order(page, Order.Yields, a); lineWait = false; break;
      case 'line':
        await order(page, Order.LinePrompt);
        for (const c of a) await press(page, c);
        await press(page, 'Enter');
        lineWait = false;
        break;
      case 'key':
        for (let i = 0; i < b; ++i) await press(page, browserKey);
        lineWait = false;
        break;
      case 'shot': await compare(page, a, out, lineWait); break;
    }
  }
}

async function figures(page) {
  return page.evaluate(() => ({ ...JSON.parse(UTF8ToString(Module._vx_page_figures())), ...VX.figures }));
}

// The CPU time so far of this program and the browser it started, in seconds.
function browserCpuSeconds(rootPid) {
  const ticks = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout) || 100;
  const parents = new Map(), times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* gone */ }
  }
  let total = 0;
  for (const [pid, time] of times) {
    for (let p = pid; p > 0; p = parents.get(p) ?? 0) if (p === rootPid) { total += time; break; }
  }
  return total / ticks;
}

// Flies in real time for `seconds` at the page's pace and measures.
async function measure(context, base, query, seconds) {
  const page = await context.newPage();
  await page.goto(`${base}/${query}`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: PATIENCE });
  const shows = (text) => page.waitForFunction((t) => new RegExp(t, 'm').test(UTF8ToString(Module._vx_page_text())),
    text, { polling: 50, timeout: PATIENCE });
  // Keys typed once the question shows wait in the type-ahead buffer for the line.
  const answer = async (question, text) => {
    await shows(question);
    for (const c of text) await page.keyboard.press(c);
    await page.keyboard.press('Enter');
  };
  await answer('<ENTER> to play', '');
  await answer('ENTER CHOICE \\(1-9\\): *$', '5');
  await answer('SOUND \\(Y or N\\)\\? *$', 'n');
  // The greeting, then the cockpit on the deck.
  await shows('GOOD LUCK');
  await page.waitForFunction(() => !/GOOD LUCK/.test(UTF8ToString(Module._vx_page_text())), null,
    { polling: 50, timeout: PATIENCE });
  // The deck reads one key a poll, a wait each; the type-ahead buffer holds
  // fifteen: a handful of keys is read once the game has waited as many
  // times and once more since they were typed.
  const waitsAfter = (n) => page.waitForFunction((w) => JSON.parse(UTF8ToString(Module._vx_page_figures())).waits > w,
    n, { polling: 5, timeout: PATIENCE });
  for (let typed = 0; typed < 41;) {
    const handful = Math.min(10, 41 - typed);
    for (let i = 0; i < handful; ++i) await page.keyboard.press('PageUp');
    await waitsAfter((await figures(page)).waits + handful);
    typed += handful;
  }
  await page.keyboard.press('L');
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._vx_page_figures())).passes > 20, null,
    { polling: 100, timeout: PATIENCE });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  const before = await figures(page), beforeMetrics = await metric();
  const cpuBefore = browserCpuSeconds(process.pid) - process.cpuUsage().user / 1e6 - process.cpuUsage().system / 1e6;
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const wall = (Date.now() - start) / 1000;
  const after = await figures(page), afterMetrics = await metric();
  if (query === '') {
    // A hidden tab pauses the game; it goes on when the tab is seen again.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    // The page reads keys and events only while the game waits, and the
    // game goes no further than that wait while hidden: no pass after this.
    await setHidden(true);
    const hidden = await figures(page);
    // Held, the game's wait is answered again and again: ten of them, a
    // second's worth, show that the page has gone on while no pass came.
    const heldOn = await page.waitForFunction((n) => JSON.parse(UTF8ToString(Module._vx_page_figures())).waits >= n,
      hidden.waits + 10, { polling: 10, timeout: PATIENCE }).then(() => true, () => false);
    check(heldOn, 'a hidden tab gave the held game no more waits');
    const hiddenFrom = hidden.passes;
    const hiddenTo = (await figures(page)).passes;
    await setHidden(false);
    const shownAt = Date.now();
    const wentOn = await page.waitForFunction((n) => JSON.parse(UTF8ToString(Module._vx_page_figures())).passes >= n,
      hiddenTo + 5, { polling: 10, timeout: PATIENCE }).then(() => true, () => false);
    const shownTo = (await figures(page)).passes;
    check(hiddenTo === hiddenFrom, `a hidden tab ran ${hiddenTo - hiddenFrom} passes`);
    check(wentOn, `the tab seen again ran ${shownTo - hiddenTo} passes`);
    console.log(`ok   a hidden tab pauses: ${hiddenTo - hiddenFrom} passes hidden, five passes ${Date.now() - shownAt} ms after it is seen again`);
  }
  const cpuAfter = browserCpuSeconds(process.pid) - process.cpuUsage().user / 1e6 - process.cpuUsage().system / 1e6;
  await page.close();
  const waits = after.waits - before.waits;
  const overheadMs = ((after.waitingMs - before.waitingMs) - (after.sleptMs - before.sleptMs)) / Math.max(1, waits);
  return {
    passesPerSecond: (after.passes - before.passes) / wall,
    waitsPerPass: waits / Math.max(1, after.passes - before.passes),
    yieldCostMs: overheadMs,
    mainThreadBusy: (afterMetrics.TaskDuration - beforeMetrics.TaskDuration) / wall,
    scriptBusy: (afterMetrics.ScriptDuration - beforeMetrics.ScriptDuration) / wall,
    browserCpu: (cpuAfter - cpuBefore) / wall,
  };
}

async function main() {
  const home = path.join(args.work, 'home');
  fs.rmSync(args.work, { recursive: true, force: true });
  fs.mkdirSync(home, { recursive: true });
  const out1 = headlessRun('first', firstFlight, home);
  const out2 = headlessRun('second', secondFlight, home);

  let browser;
  try {
    // As root chromium needs --no-sandbox; the page is our own, from the loopback.
    browser = await chromium.launch({ executablePath: browserPath, headless: true,
      args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'] });
  } catch (error) {
    console.log(`SKIP chromium (${browserPath}) cannot start: ${String(error.message || error).split('\n')[0]}`);
    return SKIP;
  }
  const server = await serve(args.page);
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${base}/?stepped`);
    await standing(page);
    await fly(page, firstFlight, out1);
    // Every write has reached the browser's storage before the tab goes.
    await page.waitForFunction(() => VX.storage.syncing === 0 && VX.storage.syncs > 1, null, { timeout: PATIENCE });
    // The volume a step up: kept in the browser's storage like the record.
    const syncs = await page.evaluate(() => VX.storage.syncs);
    await page.keyboard.press('F8');
    await page.waitForFunction((n) => VX.storage.syncing === 0 && VX.storage.syncs > n, syncs, { timeout: PATIENCE });
    await page.reload();
    await standing(page);
    const title = await page.title();
    check(/volume 8\/10/.test(title), `after the reload the volume is not kept: "${title}"`);
    await fly(page, secondFlight, out2);
    check(errors.length === 0, `the page had errors: ${errors.join('; ')}`);
    await page.waitForFunction(() => VX.storage.syncing === 0, null, { timeout: PATIENCE });
    await page.close();

    // A browser without WebAssembly: one line says so.
    const old = await browser.newContext();
    await old.addInitScript(() => { delete window.WebAssembly; });
    const oldPage = await old.newPage();
    await oldPage.goto(`${base}/`);
    const line = await oldPage.textContent('#loading-text');
    check(/needs a browser with WebAssembly/.test(line), `without WebAssembly the page says "${line}"`);
    console.log(`ok   without WebAssembly: "${line}"`);
    await old.close();

    // A browser that refuses its storage: told on the screen, and the game goes on.
    const refusing = await browser.newContext();
    await refusing.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    const denied = await refusing.newPage();
    await denied.goto(`${base}/?stepped`);
    await standing(denied);
    await order(denied, Order.LinePrompt);
    for (const key of ['Enter']) await press(denied, key);
    await order(denied, Order.LinePrompt);
    for (const key of ['A', 'C', 'E', 'Enter']) await press(denied, key);
    // The record's fault stands on the screen while the game waits; then the skill question comes.
    const screenText = await denied.evaluate(() => UTF8ToString(Module._vx_page_text()));
    await order(denied, Order.LinePrompt);
    const nextText = await denied.evaluate(() => UTF8ToString(Module._vx_page_text()));
    check(/ENTER CHOICE/.test(nextText), `a refusing storage: the game did not go on to the skill question:\n${nextText}`);
    const status = await denied.evaluate(() => document.getElementById('status').textContent);
    check(/PLAYER\.DAT cannot be written/.test(screenText.replace(/\s+/g, ' ')),
      `a refusing storage: the screen does not tell the record cannot be written:\n${screenText}`);
    check(/The browser's storage is not there/.test(status), `a refusing storage: the status line says "${status}"`);
    console.log(`ok   a refusing storage: the game says so and asks on: "${status}"`);
    await refusing.close();

    // A storage that fills up: what was written cannot be kept; the page says
    // so, the next write of the record fails on the screen, the game goes on.
    const full = await browser.newContext();
    const filling = await full.newPage();
    await filling.goto(`${base}/?stepped`);
    await standing(filling);
    await filling.evaluate(() => {
      IDBFS.reconcile = (from, to, done) => done(new DOMException('the quota is exceeded', 'QuotaExceededError'));
    });
    await filling.keyboard.press('F8');
    await filling.waitForFunction(() => VX.storage.refused, null, { timeout: PATIENCE });
    await order(filling, Order.LinePrompt);
    await press(filling, 'Enter');
    await order(filling, Order.LinePrompt);
    for (const key of ['A', 'C', 'E', 'Enter']) await press(filling, key);
    const fullText = await filling.evaluate(() => UTF8ToString(Module._vx_page_text()));
    const fullStatus = await filling.title();
    check(/No space left on device/.test(fullText.replace(/\s+/g, ' ')),
      `a full storage: the screen does not tell the record cannot be written:\n${fullText}`);
    check(/cannot keep what was written/.test(fullStatus), `a full storage: the title says "${fullStatus}"`);
    await order(filling, Order.LinePrompt);
    check(/ENTER CHOICE/.test(await filling.evaluate(() => UTF8ToString(Module._vx_page_text()))),
      'a full storage: the game did not go on to the skill question');
    console.log('ok   a full storage: the page and the game say so, and the game goes on');
    await full.close();

    // The pilot of the flights above is known in their context.
    const paced = await measure(context, base, '', 6);
    const fast = await measure(context, base, '?pace=0', 6);
    const size = ['voranex.js', 'voranex.wasm', 'voranex.data']
      .reduce((sum, f) => sum + fs.statSync(path.join(args.page, f)).size, 0);
    console.log(`figures: the page is ${size} bytes (wasm + js + data)`);
    for (const [name, f] of [['default pace', paced], ['full speed', fast]]) {
      console.log(`figures: ${name}: ${f.passesPerSecond.toFixed(1)} passes a second, ${f.waitsPerPass.toFixed(2)} ` +
        `waits a pass, ${(f.yieldCostMs * 1000).toFixed(0)} us a wait beyond its sleep (unwind + rewind), main ` +
        `thread busy ${(100 * f.mainThreadBusy).toFixed(1)}% (script ${(100 * f.scriptBusy).toFixed(1)}%), ` +
        `browser CPU ${(100 * f.browserCpu).toFixed(1)}% of a core`);
    }
    check(paced.passesPerSecond > 8 && paced.passesPerSecond < 12,
      `the default pace gave ${paced.passesPerSecond.toFixed(1)} passes a second, not about 10`);
  } finally {
    server.close();
    await browser.close();
  }
  return failures === 0 ? 0 : 1;
}

main().then((status) => process.exit(status), (error) => { console.error(error); process.exit(1); });
