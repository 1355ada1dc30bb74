'use strict';
// The browser build as a player meets it, in a real headless Chromium:
// the page loads cleanly and plays from the keyboard, and what it shows is
// what the native program computes from the same events; replays run in
// the page; a missing stage and a missing sheet are said in English.
// (app_test.js holds the page as an app: its weight, offline play, the
// keyboard, watching, hostile scripts.)
//
// usage: node browser_test.js NATIVE_VELMORA WEB_DIR SOURCE_DIR
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const {
  nativeProgram, sourceDir, WIDTH, SHEETS, STAGE_MESSAGE, check, sleep, madeScripts, sheetBytes, nativeFolder,
  nativeReplay, readBmp, samePixels, snapshot, canvasPixels, openPage, waitForScene, ticksOver, downloadsTo, work, run,
  topRows, smallSheetRows,
} = require('./lib');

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
  const downloads = await downloadsTo(page, path.join(work, 'saved'));
  await page.click('#save');
  const savedFile = path.join(downloads, 'velmora-session.txt');
  for (let i = 0; i < 50 && !fs.existsSync(savedFile); ++i) await sleep(100);
  const saved = fs.existsSync(savedFile) ? fs.readFileSync(savedFile, 'utf8') : '';
  check(/^down SPACE$/m.test(saved), 'the page offers its recording to save', saved.slice(0, 200));
  // The sheets come gzipped and are unpacked in the page: the program
  // reads the very bytes the native one does.
  const unpacked = await page.evaluate((names) => names.map((name) => {
    const bytes = Module.FS.readFile(name);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(text);
  }), SHEETS);
  const different = SHEETS.filter((sheet, i) => !Buffer.from(unpacked[i], 'base64').equals(sheetBytes(sheet)));
  check(different.length === 0, 'the page unpacks each sheet to the bytes the native program reads', different.join(', '));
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
    const { page, errors, logs } = await openPage(browser, `${base}/${variant}index.html?replay=/scripts/${name}&fast`);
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
  check(/^Cannot open the stage file "map1\.txt": No such file or directory\.\nThe game cannot start/.test(shown),
    'a missing stage is said in English on the page', JSON.stringify(shown));
  check(logs.includes(expected), 'the game\'s own message is on the console', logs.join(' | '));
  const save = await page.evaluate(() => document.getElementById('save').hidden);
  check(save, 'a page with no stage offers no recording to save');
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
  check(ended.exit === '1' && /^Cannot open the stage file/.test(ended.shown), 'a replay without a stage ends with exit code 1 and says why in English',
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

  // The stage gone while the page runs: a script's restart reads it again,
  // and the script ends there as the native one does, said as at the start.
  const restart = await openPage(browser, base + '/index.html');
  const gone = await restart.page.evaluate(async () => {
    window.Module.FS.unlink('/map1.txt');
    const exit = await window.velmora.replay('tick 3\nrestart\ntick\n');
    return { exit, shown: document.getElementById('message').hidden ? null : document.getElementById('message').textContent };
  });
  check(gone.exit === 1 && /^Cannot open the stage file "map1\.txt"/.test(String(gone.shown)),
    'a replay whose restart finds no stage ends with exit code 1 and says why in English', JSON.stringify(gone));
  check(restart.logs.filter((line) => line === expected).length === 1, 'its message is on the console once',
    restart.logs.join(' | '));
  await restart.page.close();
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
  const said = await page.evaluate(() => document.getElementById('notice').textContent);
  check(SHEETS.every((sheet) => said.includes('Cannot load sheet ' + sheet)) && /placeholder pattern/.test(said),
    'the page says in English which sheets are missing', said);
  await page.close();
}

// The hero sheet smaller than the game draws from: the game plays on as
// with the whole sheet, and the page says why parts of it are not drawn.
async function smallSheet(browser, base) {
  const { page, warnings } = await openPage(browser, base + '/smallsheet/index.html');
  const shot = await snapshot(page);
  const dir = nativeFolder('smallsheet');
  fs.writeFileSync(path.join(dir, 'Tavrin.bmp'), topRows(sheetBytes('Tavrin.bmp'), smallSheetRows));
  const native = nativeReplay(dir, shot.recording);
  check(native.state === shot.state, 'with a small sheet the page is in the native state');
  check(samePixels(shot.pixels, native.pixels) === '', 'with a small sheet the canvas shows the native frame');
  const line = 'sheet Tavrin.bmp is 384 x ' + smallSheetRows + ' pixels, smaller than the 384 x 480 the game draws ' +
    'from; what lies outside it is not drawn';
  check(native.stderr === 'velmora: ' + line + '\n', 'natively the small sheet is said', native.stderr);
  const small = warnings.filter((text) => /smaller than/.test(text));
  check(small.length === 1 && small[0] === 'velmora: ' + line, 'the small sheet is said once', warnings.join(' | '));
  const said = await page.evaluate(() => document.getElementById('notice').textContent);
  check(said === 'S' + line.slice(1) + '.', 'the page says in English which sheet is small', said);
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
  // As the desktop's window pauses itself: the first press back resumes,
  // and is no press of the game's.
  const swords = async () => ((await page.evaluate(() => window.velmora.recording())).match(/^down Z$/mg) || []).length;
  const swordsBefore = await swords();
  await pad([0]);
  await pad([]);
  const resumedByPress = await ticksOver(page, 400);
  check(hidden === 0 && shown === 0 && resumedByPress > 0 && (await swords()) === swordsBefore,
    'a hidden page runs no ticks, and shown again waits for a press, which the game does not get',
    `${hidden}, ${shown}, then ${resumedByPress} ticks`);
  const shot = await snapshot(page);
  check(/^down SPACE$/m.test(shot.recording) && /^down LEFT$/m.test(shot.recording) && /^up LEFT$/m.test(shot.recording),
    'the pad reaches the game as key events', shot.recording.slice(-300));
  const native = nativeReplay(nativeFolder('pad'), shot.recording);
  check(native.state === shot.state, 'the pad session replays natively to the page\'s state');
  check(errors.length === 0, 'the pad page runs with no error', errors.join(' | '));
  await page.close();
}

run([livePlay, pageReplays, missingStage, replayFailures, missingSheets, smallSheet, touchButtons, phoneScreens, padAndPause]);
