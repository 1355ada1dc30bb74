'use strict';
// The browser build as a player meets it, in a real headless Chromium:
// the page loads cleanly and plays from the keyboard, and what it shows is
// what the native program computes from the same events; replays run in
// the page; a missing stage and a missing sheet look as on the desktop.
//
// usage: node browser_test.js NATIVE_VELMORA WEB_DIR SOURCE_DIR
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync, spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [nativeProgram, webDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const WIDTH = 640;
const HEIGHT = 480;
const SHEETS = ['op.bmp', 'Tavrin.bmp', '\u30c1\u30c3\u30d7\u30bb\u30c3\u30c8\uff08\u30d6\u30ea\u30f3\u30c7\uff09.bmp'];
const STAGE_MESSAGE = Buffer.from('83748340834383' + '8b82cd8a4a82af82dc82b982f1', 'hex');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-browser-'));

let failures = 0;
function check(ok, what, detail) {
  if (ok) {
    console.log('ok: ' + what);
  } else {
    failures += 1;
    console.log('FAIL: ' + what + (detail ? ': ' + detail : ''));
  }
}

// Scripts the server hands out under /made/NAME.
const madeScripts = {};

// The build folder, and beside it variants of it: /nostage/ has no
// map1.txt, /nosheets/ none of the sheets, /stage-NAME/ serves
// tests/crosscheck/NAME as map1.txt; /scripts/ are the cross-check scripts,
// /made/ those of madeScripts.
function serve() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const crosscheck = path.join(sourceDir, 'tests/crosscheck');
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let root = webDir;
    let hidden = [];
    let stage = null;
    const made = /^\/made\/(.*)$/.exec(name);
    if (made && made[1] in madeScripts) {
      response.writeHead(200, { 'Content-Type': 'text/plain' });
      response.end(madeScripts[made[1]]);
      return;
    }
    const variant = /^\/(nostage|nosheets|stage-([\w.]+)|scripts)(\/.*)$/.exec(name);
    if (variant) {
      name = variant[3];
      if (variant[1] === 'nostage') hidden = ['/map1.txt'];
      if (variant[1] === 'nosheets') hidden = SHEETS.map((sheet) => '/' + sheet);
      if (variant[2]) stage = path.join(crosscheck, variant[2]);
      if (variant[1] === 'scripts') root = crosscheck;
    }
    if (name === '/') name = '/index.html';
    let file = path.join(root, path.normalize(name));
    if (stage && name === '/map1.txt') file = stage;
    if (hidden.includes(name) || !file.startsWith(sourceDir) && !file.startsWith(webDir) ||
        !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A folder to run the native program in: the stage and the sheets of the
// build, but those in `without`.
function nativeFolder(name, without = []) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir, { recursive: true });
  for (const file of ['map1.txt', ...SHEETS]) {
    if (!without.includes(file)) fs.copyFileSync(path.join(webDir, file), path.join(dir, file));
  }
  return dir;
}

// Runs `script` natively in `dir`, adding a state line and the frame at the
// end: { status, stdout lines, state (the last line), pixels }.
function nativeReplay(dir, script) {
  fs.writeFileSync(path.join(dir, 'script.txt'), script + '\nstate\nframe end.bmp\n');
  const run = spawnSync(nativeProgram, ['--replay', 'script.txt'], { cwd: dir, encoding: 'utf8' });
  const lines = run.stdout.split('\n').filter((line) => line !== '');
  return { status: run.status, lines, state: lines[lines.length - 1], pixels: readBmp(path.join(dir, 'end.bmp')), stderr: run.stderr };
}

// RGBA of a 640x480 24-bit bottom-up BMP, as the canvas gives it.
function readBmp(file) {
  const bmp = fs.readFileSync(file);
  const offset = bmp.readUInt32LE(10);
  const stride = Math.ceil((WIDTH * 3) / 4) * 4;
  const rgba = Buffer.alloc(WIDTH * HEIGHT * 4);
  for (let y = 0; y < HEIGHT; ++y) {
    const row = offset + (HEIGHT - 1 - y) * stride;
    for (let x = 0; x < WIDTH; ++x) {
      const o = (y * WIDTH + x) * 4;
      rgba[o] = bmp[row + x * 3 + 2];
      rgba[o + 1] = bmp[row + x * 3 + 1];
      rgba[o + 2] = bmp[row + x * 3];
      rgba[o + 3] = 255;
    }
  }
  return rgba;
}

function samePixels(a, b) {
  if (a.length !== b.length) return 'sizes differ';
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) {
      const p = i / 4;
      return `first difference at (${p % WIDTH}, ${Math.floor(p / WIDTH)})`;
    }
  }
  return '';
}

// The canvas's pixels, and with `live` the page's state line and recording
// at the same moment: no tick runs within one evaluate.
async function grab(page, live) {
  const taken = await page.evaluate((withState) => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 8192) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 8192));
    const result = { pixels: btoa(text) };
    if (withState) {
      result.state = window.velmora.state();
      result.recording = window.velmora.recording();
    }
    return result;
  }, live);
  taken.pixels = Buffer.from(taken.pixels, 'base64');
  return taken;
}
const snapshot = (page) => grab(page, true);
const canvasPixels = async (page) => (await grab(page, false)).pixels;

async function openPage(browser, url, options = {}) {
  const page = await browser.newPage();
  const errors = [];
  const logs = [];
  const warnings = [];
  page.on('console', (message) => {
    logs.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
    if (message.type() === 'warn' || message.type() === 'warning') warnings.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  if (options.touch) await page.emulate({ viewport: { width: 900, height: 700, hasTouch: true, isMobile: true }, userAgent: '' });
  else await page.setViewport({ width: 1400, height: 1100 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  return { page, errors, logs, warnings };
}

const field = (state, name) => JSON.parse(state)[name];
async function waitForScene(page, scene, what) {
  try {
    await page.waitForFunction((s) => JSON.parse(window.velmora.state()).scene === s, { timeout: 10000 }, scene);
    return true;
  } catch (e) {
    check(false, what, 'the page never reached scene ' + scene);
    return false;
  }
}

// Space and the arrows take the hero into play and move him; the page's
// recording replayed natively ends in the state and the picture the page
// showed.
async function livePlay(browser, base) {
  const { page, errors } = await openPage(browser, base + '/index.html');
  check((await page.title()) === 'Velmora', 'the title shows', await page.title());
  if (!(await waitForScene(page, 0, 'the opening leads to the title'))) return;
  await page.keyboard.press('Space');
  if (!(await waitForScene(page, 1, 'Space leads through the ready screen into play'))) return;
  const before = JSON.parse(await page.evaluate(() => window.velmora.state())).player;
  await page.keyboard.down('ArrowRight');
  await page.waitForFunction((x) => JSON.parse(window.velmora.state()).player.x >= x + 40, { timeout: 5000 }, before.x)
    .catch(() => {});
  await page.keyboard.up('ArrowRight');
  await page.keyboard.down('ArrowDown');
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.keyboard.up('ArrowDown');
  await page.keyboard.press('KeyZ');
  await new Promise((resolve) => setTimeout(resolve, 200));
  const shot = await snapshot(page);
  const after = JSON.parse(shot.state).player;
  check(after.x > before.x, 'the arrows move the hero',
    `from (${before.x}, ${before.y}) to (${after.x}, ${after.y})`);
  const scrolled = await page.evaluate(() => window.scrollY + window.scrollX);
  check(scrolled === 0, 'the keys do not scroll the page', 'scrolled by ' + scrolled);
  check(/^down SPACE$/m.test(shot.recording) && /^down RIGHT$/m.test(shot.recording) && /^tick \d+$/m.test(shot.recording),
    'the recording holds the session', shot.recording.slice(0, 300));
  const native = nativeReplay(nativeFolder('live'), shot.recording);
  check(native.status === 0, 'the recording replays natively', native.stderr);
  check(native.state === shot.state, 'the native replay of the recording ends in the state the page showed',
    `page ${shot.state.slice(0, 200)} native ${String(native.state).slice(0, 200)}`);
  const difference = samePixels(shot.pixels, native.pixels);
  check(difference === '', 'the canvas shows the frame the native replay composes', difference);

  // Fullscreen on the button and on F11, the picture scaled by whole pixels.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 3000 }).catch(() => {});
  const full = await page.evaluate(() => ({ on: document.fullscreenElement !== null, width: parseFloat(document.getElementById('screen').style.width) }));
  check(full.on && full.width % WIDTH === 0, 'the button makes the page fullscreen at a whole scale', JSON.stringify(full));
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 3000 }).catch(() => {});
  check(await page.evaluate(() => document.fullscreenElement === null), 'F11 leaves fullscreen');
  const style = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering);
  check(style === 'pixelated', 'the canvas is scaled with pixelated rendering', style);
  const saved = await page.evaluate(() => {
    const link = document.getElementById('save');
    link.click();
    return link.getClientRects().length > 0 && link.href.startsWith('blob:') ? fetch(link.href).then((r) => r.text()) : '';
  });
  check(/^down SPACE$/m.test(saved), 'the page offers its recording to save', saved.slice(0, 200));
  check(errors.length === 0, 'the page runs with no console error', errors.join(' | '));
  await page.close();
}

// A replay run in the page prints the native state lines on the console
// and leaves the canvas equal to the native replay's frame: every
// cross-check script but the one that needs cropped sheets.
async function pageReplays(browser, base) {
  const crosscheck = path.join(sourceDir, 'tests/crosscheck');
  for (const name of fs.readdirSync(crosscheck).filter((file) => file.endsWith('.txt')).sort()) {
    const script = fs.readFileSync(path.join(crosscheck, name), 'utf8');
    const stage = /^# crosscheck-stage: *(\S+)/m.exec(script);
    const sheets = /^# crosscheck-sheets: *(\S+)/m.exec(script);
    if (sheets && sheets[1] !== 'none') continue;
    const dir = nativeFolder('replay-' + name, sheets ? SHEETS : []);
    if (stage) fs.copyFileSync(path.join(crosscheck, stage[1]), path.join(dir, 'map1.txt'));
    const variant = stage ? 'stage-' + stage[1] + '/' : sheets ? 'nosheets/' : '';
    const { page, errors, logs } = await openPage(browser, `${base}/${variant}index.html?replay=/scripts/${name}`);
    await page.waitForFunction(() => document.body.dataset.replayExit !== undefined, { timeout: 60000 });
    const exit = await page.evaluate(() => document.body.dataset.replayExit);
    const pixels = await canvasPixels(page);
    fs.writeFileSync(path.join(dir, 'script.txt'), script + '\nframe end.bmp\n');
    const run = spawnSync(nativeProgram, ['--replay', 'script.txt'], { cwd: dir, encoding: 'utf8' });
    const nativeLines = run.stdout.split('\n').filter((line) => line !== '');
    const pageLines = logs.filter((line) => line.startsWith('{'));
    check(exit === '0' && run.status === 0, `${name}: the page replay runs to its end as the native one`,
      `exit ${exit} and ${run.status}: ${run.stderr}`);
    check(JSON.stringify(pageLines) === JSON.stringify(nativeLines), `${name}: the page prints the native state lines`,
      `${pageLines.length} and ${nativeLines.length} lines`);
    const difference = run.status === 0 ? samePixels(pixels, readBmp(path.join(dir, 'end.bmp'))) : 'no native frame';
    check(difference === '', `${name}: the canvas equals the native frame pixel for pixel`, difference);
    // With no sheets the server's 404s are the only errors.
    const unexpected = errors.filter((line) => !(sheets && /404/.test(line)));
    check(unexpected.length === 0, `${name}: no console error`, unexpected.join(' | '));
    await page.close();
  }
}

// No stage: the game's message on the page and the console, nothing runs.
async function missingStage(browser, base) {
  const { page, logs } = await openPage(browser, base + '/nostage/index.html');
  const expected = new TextDecoder('shift_jis').decode(STAGE_MESSAGE);
  const shown = await page.evaluate(() => document.getElementById('message').textContent);
  check(shown === expected, 'a missing stage shows the game\'s message', JSON.stringify(shown));
  check(logs.includes(expected), 'the message is on the console', logs.join(' | '));
  const pixels = await canvasPixels(page);
  check(pixels.every((value, i) => i % 4 === 3 || value === 0), 'nothing is drawn');
  const recorded = (await page.evaluate(() => window.velmora.recording())).split('\n').filter((line) => /^[^#\s]/.test(line));
  check(recorded.length === 0, 'nothing is recorded', recorded.join(' | '));
  await page.close();

  // A script replayed in the page ends there too, with the same message.
  const replay = await openPage(browser, base + '/nostage/index.html?replay=/scripts/clear.txt');
  await replay.page.waitForFunction(() => document.body.dataset.replayExit !== undefined, { timeout: 20000 }).catch(() => {});
  const ended = await replay.page.evaluate(() => ({ exit: document.body.dataset.replayExit,
    shown: document.getElementById('message').hidden ? null : document.getElementById('message').textContent }));
  check(ended.exit === '1' && ended.shown === expected, 'a replay without a stage ends with exit code 1 and the game\'s message',
    JSON.stringify(ended));
  // Its Shift-JIS bytes read as anything else would be a line of odd letters.
  const unusual = replay.logs.filter((line) => /[^\x20-\x7e]/.test(line));
  check(unusual.length === 1 && unusual[0] === expected, 'the replay\'s message is on the console once, and no mangled copy of it',
    unusual.join(' | '));
  await replay.page.close();

  // A script that fails its check says why on the page as well.
  const failing = await openPage(browser, base + '/index.html');
  const code = await failing.page.evaluate(() => window.velmora.replay('tick 3\nexpect scene 3\n'));
  const said = await failing.page.evaluate(() => document.getElementById('message').hidden ? null : document.getElementById('message').textContent);
  check(code === 3 && /:2: expect scene 3 failed/.test(String(said)), 'a failing replay says why on the page',
    `exit ${code}: ${said}`);
  await failing.page.close();
}

// A script from an address that fails says so on the page and the
// console, naming the script by its address (each table row is a message
// made in a different place); a replay has no recording to save.
async function replayFailures(browser, base) {
  const cases = [
    ['expect.txt', 'tick 3\nexpect scene 3\n', 3, 'made/expect.txt:2: expect scene 3 failed'],
    ['command.txt', 'tick\nwalk\n', 2, 'made/command.txt:2: unknown command \'walk\''],
    ['field.txt', 'expect nosuch 1\n', 2, 'made/field.txt:1: no field \'nosuch\' in the state'],
  ];
  for (const [name, script, code, said] of cases) {
    madeScripts[name] = script;
    const { page, warnings } = await openPage(browser, `${base}/index.html?replay=made/${name}`);
    await page.waitForFunction(() => document.body.dataset.replayExit !== undefined, { timeout: 20000 }).catch(() => {});
    const ended = await page.evaluate(() => ({ exit: document.body.dataset.replayExit,
      shown: document.getElementById('message').hidden ? null : document.getElementById('message').textContent,
      save: document.getElementById('save').getClientRects().length > 0 }));
    const named = (line) => String(line).startsWith('velmora: ' + said);
    check(ended.exit === String(code) && named(ended.shown) && warnings.some(named),
      `${name}: a failing replay names the script by its address`, JSON.stringify(ended) + ' ' + warnings.join(' | '));
    check(!ended.save, `${name}: a replay offers no recording to save`);
    await page.close();
  }
}

// No sheets: the placeholder pattern, as natively, and the game plays.
async function missingSheets(browser, base) {
  const { page, warnings } = await openPage(browser, base + '/nosheets/index.html');
  const shot = await snapshot(page);
  const native = nativeReplay(nativeFolder('nosheets', SHEETS), shot.recording);
  check(native.state === shot.state, 'with no sheets the page is in the native state');
  const difference = samePixels(shot.pixels, native.pixels);
  check(difference === '', 'with no sheets the canvas shows the native placeholder', difference);
  check(warnings.filter((line) => /cannot load sheet/.test(line)).length === 3, 'each missing sheet is said once',
    warnings.join(' | '));
  const magenta = shot.pixels.some((v, i) => i % 4 === 0 && v === 255 && shot.pixels[i + 1] === 0 && shot.pixels[i + 2] === 255);
  check(magenta, 'the placeholder pattern is on the canvas');
  await page.close();
}

// On a touch screen the on-screen buttons are the keys they show.
async function touchButtons(browser, base) {
  const { page, errors } = await openPage(browser, base + '/index.html', { touch: true });
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('touch')).display);
  check(shown !== 'none', 'a touch screen shows the on-screen buttons', shown);
  if (!(await waitForScene(page, 0, 'the touch page reaches the title'))) return;
  await page.tap('#btn-start');
  if (!(await waitForScene(page, 1, 'the start button leads into play'))) return;
  const box = await (await page.$('#pad-left')).boundingBox();
  await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.touchscreen.touchEnd();
  await new Promise((resolve) => setTimeout(resolve, 100));
  // A finger sliding over the d-pad: left, up, across the middle to
  // right, and off it, then back on down before it lifts.
  const centre = async (id) => {
    const b = await (await page.$(id)).boundingBox();
    return [b.x + b.width / 2, b.y + b.height / 2];
  };
  const [leftX, leftY] = await centre('#pad-left');
  const [upX, upY] = await centre('#pad-up');
  const [rightX, rightY] = await centre('#pad-right');
  const [downX, downY] = await centre('#pad-down');
  await page.touchscreen.touchStart(leftX, leftY);
  for (const [x, y] of [[upX, upY], [(leftX + rightX) / 2, leftY], [rightX, rightY], [rightX + 200, rightY - 200], [downX, downY]]) {
    await new Promise((resolve) => setTimeout(resolve, 150));
    await page.touchscreen.touchMove(x, y);
  }
  await new Promise((resolve) => setTimeout(resolve, 150));
  await page.touchscreen.touchEnd();
  await new Promise((resolve) => setTimeout(resolve, 100));
  const shot = await snapshot(page);
  const keys = shot.recording.split('\n').filter((line) => /^(down|up) /.test(line));
  const expected = ['down SPACE', 'up SPACE', 'down LEFT', 'up LEFT',
    'down LEFT', 'up LEFT', 'down UP', 'up UP', 'down RIGHT', 'up RIGHT', 'down DOWN', 'up DOWN'];
  check(JSON.stringify(keys) === JSON.stringify(expected),
    'the buttons reach the game as key events, the d-pad following a sliding finger', keys.join(', '));
  const native = nativeReplay(nativeFolder('touch'), shot.recording);
  check(native.state === shot.state, 'the touch session replays natively to the page\'s state');
  check(errors.length === 0, 'the touch page runs with no console error', errors.join(' | '));
  await page.close();
}

// Phones, upright and on their sides: the whole picture is on the screen,
// as large as the room the buttons leave, and no button covers it, another
// button or the edge.
async function phoneScreens(browser, base) {
  for (const [name, width, height] of [['upright', 390, 844], ['on its side', 844, 390],
    ['small, on its side', 667, 375], ['small, upright', 375, 667]]) {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 3 }, userAgent: '' });
    await page.goto(base + '/index.html', { waitUntil: 'load' });
    await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
    const layout = await page.evaluate(() => {
      const rect = (element) => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
      const stage = document.getElementById('stage');
      const style = getComputedStyle(stage);
      const room = [stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
        stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)];
      return { picture: rect(document.getElementById('screen')), room,
               buttons: Array.from(document.querySelectorAll('#touch button'), rect), scroll: document.documentElement.scrollWidth };
    });
    const [left, top, right, bottom] = layout.picture;
    check(left >= 0 && top >= 0 && right <= width + 0.5 && bottom <= height + 0.5 && layout.scroll <= width,
      `a phone ${name}: the whole picture is on the screen`, JSON.stringify(layout.picture));
    const fills = Math.abs(right - left - layout.room[0]) < 1 || Math.abs(bottom - top - layout.room[1]) < 1;
    check(fills && Math.abs((right - left) * 3 - (bottom - top) * 4) < 2,
      `a phone ${name}: the picture fills the room it has, at its own shape`, JSON.stringify(layout));
    const meet = (a, b) => a[0] < b[2] && a[2] > b[0] && a[1] < b[3] && a[3] > b[1];
    const covering = layout.buttons.filter((b) => meet(b, layout.picture));
    check(covering.length === 0, `a phone ${name}: no button covers the picture`,
      JSON.stringify(layout.picture) + ' ' + JSON.stringify(covering));
    const misplaced = layout.buttons.filter((b, i) => b[0] < 0 || b[1] < 0 || b[2] > width || b[3] > height ||
      b[2] - b[0] < 40 || layout.buttons.some((other, j) => j !== i && meet(b, other)));
    check(layout.buttons.length === 8 && misplaced.length === 0,
      `a phone ${name}: every button is on the screen, large enough, clear of the others`, JSON.stringify(misplaced));
    await page.close();
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// How many ticks the page runs over `ms`, as its recording counts them.
async function ticksOver(page, ms) {
  const count = async () => (await page.evaluate(() => window.velmora.recording()))
    .split('\n').reduce((n, line) => n + (/^(tick|timer) (\d+)$/.exec(line) || [0, 0, 0])[2] * 1, 0);
  const before = await count();
  await sleep(ms);
  return (await count()) - before;
}

// A pad in the standard layout (the test's stand-in for the Gamepad API,
// which a headless browser has no device for) plays as the keys do; Start
// with Back held pauses, as does a hidden page.
async function padAndPause(browser, base) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(() => {
    window.testPad = { buttons: new Array(17).fill(false), axes: [0, 0, 0, 0] };
    navigator.getGamepads = () => [{
      connected: true, mapping: 'standard', axes: window.testPad.axes,
      buttons: window.testPad.buttons.map((pressed) => ({ pressed, value: pressed ? 1 : 0 })),
    }];
  });
  await page.goto(base + '/index.html', { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  // The page reads the pad once a frame: each state is held for a few.
  const pad = async (buttons, axes = [0, 0]) => {
    await page.evaluate((b, a) => {
      window.testPad.buttons = window.testPad.buttons.map((_, i) => b.includes(i));
      window.testPad.axes = [a[0], a[1], 0, 0];
    }, buttons, axes);
    await sleep(100);
  };
  if (!(await waitForScene(page, 0, 'the pad page reaches the title'))) return;
  await pad([9]);
  await pad([]);
  if (!(await waitForScene(page, 1, 'Start on the pad leads into play'))) return;
  await pad([], [-1, 0.2]);
  await sleep(300);
  await pad([]);
  await pad([8]);
  await pad([8, 9]);
  const paused = await page.evaluate(() => !document.getElementById('paused').hidden);
  const whilePaused = await ticksOver(page, 400);
  await pad([8]);
  await pad([8, 9]);
  await pad([]);
  const resumed = await ticksOver(page, 400);
  check(paused && whilePaused === 0 && resumed > 0, 'Start with Back held pauses and resumes',
    `shown ${paused}, ${whilePaused} ticks paused, ${resumed} after`);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hidden = await ticksOver(page, 400);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const shown = await ticksOver(page, 400);
  check(hidden === 0 && shown > 0, 'a hidden page runs no ticks and resumes when shown', `${hidden} and ${shown}`);
  const shot = await snapshot(page);
  check(/^down SPACE$/m.test(shot.recording) && /^down LEFT$/m.test(shot.recording) && /^up LEFT$/m.test(shot.recording),
    'the pad reaches the game as key events', shot.recording.slice(-300));
  const native = nativeReplay(nativeFolder('pad'), shot.recording);
  check(native.state === shot.state, 'the pad session replays natively to the page\'s state');
  check(errors.length === 0, 'the pad page runs with no error', errors.join(' | '));
  await page.close();
}

async function main() {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + path.join(work, 'profile')];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, headless: true });
  try {
    await livePlay(browser, base);
    await pageReplays(browser, base);
    await missingStage(browser, base);
    await replayFailures(browser, base);
    await missingSheets(browser, base);
    await touchButtons(browser, base);
    await phoneScreens(browser, base);
    await padAndPause(browser, base);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (failures > 0) {
    console.log(failures + ' check(s) failed');
    process.exit(1);
  }
  console.log('PASS');
}

main().catch((error) => {
  console.log('FAIL: ' + (error && error.stack ? error.stack : error));
  fs.rmSync(work, { recursive: true, force: true });
  process.exit(1);
});
