'use strict';
// The page as an app, in a real headless Chromium: what it weighs from a
// plain static host and how soon it shows a frame on slow networks (figures
// printed, not held to a time); installable, and playing offline once
// visited, a new build taken whole; the keyboard reaches every control;
// scripts read as bytes within the program's bound give the native exit
// code and message; a recording watched from the file picker, paused at a
// tick, shows the native frame of that tick; Save saves only a session, and
// the session survives a reload; whole device pixels at a ratio of 1.5; at
// game over Space plays again, recorded as `restart`.
//
// usage: node app_test.js NATIVE_VELMORA WEB_DIR SOURCE_DIR
const fs = require('fs');
const path = require('path');
const { spawnSync, execFileSync } = require('child_process');
const { PredefinedNetworkConditions } = require('puppeteer-core');
const {
  nativeProgram, webDir, sourceDir, WIDTH, HEIGHT, check, sleep, madeScripts, serve, nativeFolder, nativeReplay,
  readBmp, samePixels, snapshot, canvasPixels, openPage, waitForScene, ticksOver, downloadsTo, work, run,
} = require('./lib');

const MIB = 1024 * 1024;

// The whole first visit on a fresh profile: bytes on the wire, the order
// of the requests, and the first frame, on each network.
async function weightAndFirstFrame(browser, base) {
  const figures = [];
  for (const [name, conditions] of [['no throttling', null], ['4G', PredefinedNetworkConditions['Fast 4G']],
    ['Fast 3G', PredefinedNetworkConditions['Fast 3G']]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (conditions) {
      await session.send('Network.emulateNetworkConditions', { offline: false, latency: conditions.latency,
        downloadThroughput: conditions.download, uploadThroughput: conditions.upload });
    }
    const requests = new Map();  // id: { url, sent, finished, bytes }
    session.on('Network.requestWillBeSent', (event) => requests.set(event.requestId, { url: event.request.url, sent: event.timestamp }));
    session.on('Network.loadingFinished', (event) => {
      const request = requests.get(event.requestId);
      if (request) Object.assign(request, { finished: event.timestamp, bytes: event.encodedDataLength });
    });
    await page.setViewport({ width: 1400, height: 1100 });
    await page.goto(base + '/index.html', { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => performance.getEntriesByName('velmora-first-frame').length > 0, { timeout: 120000 });
    const firstFrame = await page.evaluate(() => Math.round(performance.getEntriesByName('velmora-first-frame')[0].startTime));
    await sleep(500);  // the worker's install and the icons come after the first frame
    const all = [...requests.values()].filter((request) => request.url.startsWith('http'));
    const bytes = all.reduce((sum, request) => sum + (request.bytes || 0), 0);
    figures.push(`${name}: ${(bytes / 1024).toFixed(0)} KB in ${all.length} requests, first frame at ${firstFrame} ms`);
    check(bytes <= 400 * 1024, `${name}: the first visit transfers at most 400 KB`, `${bytes} bytes`);
    if (name === 'Fast 3G') {
      // Every file is asked for before the wasm has come in whole (on a
      // slow network: on this machine's own it may be in before the page
      // has asked for the next file).
      const wasm = all.find((request) => request.url.endsWith('/velmora.wasm.gz'));
      const late = all.filter((request) => /(\.gz|map1\.txt)$/.test(request.url) && request !== wasm && wasm && request.sent > wasm.finished);
      check(wasm && late.length === 0, 'the stage, the sheets and the program are fetched while the wasm streams in',
        late.map((request) => request.url).join(', '));
    }
    await context.close();
  }
  console.log('figure: ' + figures.join('; '));

  // Before any script has run the page shows that it is loading.
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(base + '/index.html', { waitUntil: 'domcontentloaded' });
  const loading = await page.evaluate(() => {
    const box = document.getElementById('loading').getBoundingClientRect();
    return box.width > 0 && box.height > 0 && /Loading/.test(document.getElementById('loading').textContent);
  });
  check(loading, 'the loading screen is in the first paint, before any script runs');
  await page.close();
}

// Installable, with our icons; offline once visited; a new build taken
// whole, and a build whose files do not match its list never taken.
async function installAndOffline(browser) {
  const site = path.join(work, 'site');
  fs.cpSync(webDir, site, { recursive: true });
  let { server, base } = await serve({ root: site });
  const port = Number(new URL(base).port);
  // Not a private window: those cannot install.
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  if (process.env.VELMORA_DEBUG) page.on('console', (message) => console.log('console: ' + message.text()));
  await page.setViewport({ width: 1400, height: 1100 });
  await page.goto(base + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  const session = await page.createCDPSession();
  const installability = await session.send('Page.getInstallabilityErrors');
  check(installability.installabilityErrors.length === 0, 'the page is installable',
    JSON.stringify(installability.installabilityErrors));
  const manifest = await session.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  check(parsed.name === 'Velmora' && /standalone|fullscreen/.test(parsed.display) && parsed.icons.some((icon) => icon.sizes === '256x256'),
    'the manifest names the game, its display and our icons', manifest.data && manifest.data.slice(0, 200));
  const favicon = await page.evaluate(() => fetch(document.querySelector('link[rel=icon]').href).then((r) => r.arrayBuffer())
    .then((b) => btoa(String.fromCharCode.apply(null, new Uint8Array(b)))));
  const ourIcon = fs.readFileSync(path.join(webDir, 'icon-32.png'));
  check(Buffer.from(favicon, 'base64').equals(ourIcon) && ourIcon.subarray(1, 4).toString() === 'PNG',
    'the favicon is our 32-pixel icon');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 }).catch(() => {});
  check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'a service worker keeps the page');

  // Offline: the server is gone.
  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections && server.closeAllConnections();
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 }).catch(() => {});
  let offline = await waitForScene(page, 0, 'offline, the page reaches the title');
  if (offline) {
    await page.keyboard.press('Space');
    offline = await waitForScene(page, 3, 'offline, Space starts a game');
  }
  check(offline, 'offline, a reload plays');

  // A new build on the same address: offered, then taken whole.
  fs.appendFileSync(path.join(site, 'index.html'), '<!-- the second build -->\n');
  const zlib = require('zlib');
  const program = path.join(site, 'velmora.js.gz');
  fs.writeFileSync(program, zlib.gzipSync(Buffer.concat([zlib.gunzipSync(fs.readFileSync(program)), Buffer.from('\n// the second build\n')])));
  execFileSync('bash', [path.join(sourceDir, 'scripts/stamp_web.sh'), site]);
  ({ server, base } = await serve({ root: site, port }));
  await page.reload({ waitUntil: 'load' });
  const offered = await page.waitForSelector('#new-build', { timeout: 20000 }).then(() => true, () => false);
  check(offered, 'a new build, once kept whole, is offered');
  if (offered) {
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#new-build')]);
    await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 }).catch(() => {});
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      const text = async (name) => (await (await cache.match(name)).text());
      const js = new Response((await cache.match('velmora.js.gz')).body.pipeThrough(new DecompressionStream('gzip')));
      return { names, html: await text('index.html'), js: (await js.text()).slice(-40),
               page: document.documentElement.outerHTML.includes('the second build') };
    });
    check(kept.names.length === 1 && kept.html.includes('the second build') && kept.js.includes('the second build') && kept.page,
      'the new build is taken whole: one cache, its page and its program, the old one gone', JSON.stringify(kept.names));
  }

  // A build whose files are not the ones its worker lists (a deployment
  // half-way) is never kept.
  fs.appendFileSync(path.join(site, 'index.html'), '<!-- the third build -->\n');
  execFileSync('bash', [path.join(sourceDir, 'scripts/stamp_web.sh'), site]);
  fs.appendFileSync(path.join(site, 'map1.txt'), '0\n');  // a file of a fourth build
  await page.reload({ waitUntil: 'load' });
  await sleep(2000);
  const mixed = await page.evaluate(async () => ({ names: await caches.keys(), offered: !!document.getElementById('new-build') }));
  check(mixed.names.length === 1 && !mixed.offered, 'a build with a file of another is not kept nor offered', JSON.stringify(mixed));
  check(errors.length === 0, 'the installed page runs with no error', errors.join(' | '));
  await page.close();
  server.close();
}

// Tab reaches the controls and Enter or Space presses them; the game's
// keys reach the game from the picture, and take the focus back to it.
async function keyboard(browser, base) {
  const { page, errors } = await openPage(browser, base + '/index.html');
  const downloads = await downloadsTo(page, path.join(work, 'keyboard'));
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  check(await focused() === 'screen', 'the picture has the focus at the start');
  if (!(await waitForScene(page, 0, 'the keyboard page reaches the title'))) return;
  await page.keyboard.press('Space');
  await waitForScene(page, 3, 'Space on the picture starts a game');
  const seen = [];
  for (let i = 0; i < 8; ++i) {
    await page.keyboard.press('Tab');
    seen.push(await focused());
    if (seen[seen.length - 1] === 'save') break;
  }
  check(seen[0] === 'fullscreen' && seen.includes('save'), 'Tab moves the focus from control to control', seen.join(' '));
  await page.keyboard.press('Enter');
  const savedFile = path.join(downloads, 'velmora-session.txt');
  for (let i = 0; i < 50 && !fs.existsSync(savedFile); ++i) await sleep(100);
  const saved = fs.existsSync(savedFile) ? fs.readFileSync(savedFile, 'utf8') : '';
  check(/^down SPACE$/m.test(saved) && !/^(down|up) (09|9)$/m.test(saved), 'Enter presses the focused Save button; Tab is no key of the game\'s',
    saved.slice(-200));
  // Space on a focused control is the control's.
  const spaces = async () => ((await page.evaluate(() => window.velmora.recording())).match(/^down SPACE$/mg) || []).length;
  const before = await spaces();
  await page.keyboard.press('Space');
  await sleep(200);
  check((await spaces()) === before, 'Space on a focused control does not reach the game');
  // A game key takes the focus back to the picture and plays.
  await page.keyboard.down('ArrowLeft');
  await sleep(150);
  await page.keyboard.up('ArrowLeft');
  const recording = await page.evaluate(() => window.velmora.recording());
  check(await focused() === 'screen' && /^down LEFT$/m.test(recording), 'an arrow on a control goes to the game and the picture has the focus again');

  // P pauses and resumes; the pause keys are not the game's.
  await waitForScene(page, 1, 'the game comes into play');
  await page.keyboard.press('KeyP');
  const whilePaused = await ticksOver(page, 300);
  const paused = await page.evaluate(() => !document.getElementById('paused').hidden);
  await page.keyboard.press('KeyP');
  const after = await ticksOver(page, 300);
  check(paused && whilePaused === 0 && after > 0, 'P pauses and resumes', `${paused}, ${whilePaused} ticks paused, ${after} after`);
  // Leaving the window pauses; back, the first press resumes and is not the game's.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  const away = await ticksOver(page, 300);
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  const back = await ticksOver(page, 300);
  const swords = async () => ((await page.evaluate(() => window.velmora.recording())).match(/^down Z$/mg) || []).length;
  const swordsBefore = await swords();
  await page.keyboard.press('KeyZ');
  const resumed = await ticksOver(page, 300);
  check(away === 0 && back === 0 && resumed > 0 && (await swords()) === swordsBefore,
    'a lost focus pauses; back, the first press resumes and is not the game\'s', `${away}, ${back}, ${resumed}`);
  const recorded = await page.evaluate(() => window.velmora.recording());
  check(!/^(down|up) (P|80|09)$/m.test(recorded), 'neither P nor Tab is recorded', recorded.slice(-200));

  // Names for the picture and every control, a live region, zoom allowed.
  const access = await page.evaluate(() => ({
    picture: document.getElementById('screen').getAttribute('aria-label') || '',
    unnamed: Array.from(document.querySelectorAll('button, select, progress'))
      .filter((element) => !(element.getAttribute('aria-label') || element.textContent.trim() || (element.labels && element.labels.length)))
      .map((element) => element.id),
    live: ['message', 'notice'].map((id) => document.getElementById(id).getAttribute('role')),
    viewport: document.querySelector('meta[name=viewport]').content,
  }));
  check(/arrow keys walk/.test(access.picture) && access.unnamed.length === 0, 'the picture and every control have names',
    JSON.stringify(access.unnamed));
  check(access.live.join(' ') === 'alert status' && !/user-scalable=no|maximum-scale/.test(access.viewport),
    'messages are live regions and zooming is allowed', JSON.stringify(access));
  check(errors.length === 0, 'the keyboard page runs with no console error', errors.join(' | '));
  await page.close();
}

// Scripts that would be read differently as text: each gives the native
// program's exit code and message, with the page's address for the file.
async function hostileScripts(browser, base) {
  const line = 'tick\n';
  const repeated = (bytes) => Buffer.from(line.repeat(Math.ceil(bytes / line.length))).subarray(0, bytes);
  const whole = (bytes) => repeated(bytes - bytes % line.length);  // of whole lines
  madeScripts['bom.txt'] = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('tick 3\n')]);
  madeScripts['latin1.txt'] = Buffer.from('tick 2\ndown caf\xe9\n', 'latin1');
  madeScripts['over.txt'] = repeated(16 * MIB + 1);
  madeScripts['exact.txt'] = repeated(16 * MIB);
  // 600 MiB, streamed a block at a time for as long as the page reads.
  let streamed = 0;
  madeScripts['endless.txt'] = (request, response) => {
    const block = whole(64 * 1024);
    const total = 600 * MIB;
    response.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': total });
    let sent = 0;
    const more = () => {
      while (sent < total) {
        sent += block.length;
        streamed = sent;
        if (!response.write(block)) return response.once('drain', more);
      }
      response.end();
    };
    response.on('close', () => { sent = total; });
    more();
  };
  const native = (bytes) => {
    const dir = nativeFolder('hostile-' + bytes.length);
    fs.writeFileSync(path.join(dir, 'script.txt'), bytes);
    const result = spawnSync(nativeProgram, ['--replay', 'script.txt'], { cwd: dir, encoding: 'utf8' });
    return { code: result.status, message: result.stderr.trim().split('\n').pop().replace('script.txt', 'NAME') };
  };
  const cases = [
    ['bom.txt', madeScripts['bom.txt']],
    ['latin1.txt', madeScripts['latin1.txt']],
    ['over.txt', madeScripts['over.txt']],
    ['exact.txt', madeScripts['exact.txt']],
    ['endless.txt', repeated(16 * MIB + 1)],  // natively: what the bound lets it read
  ];
  for (const [name, bytes] of cases) {
    const expected = native(bytes);
    const { page, warnings } = await openPage(browser, `${base}/index.html?replay=made/${name}&fast`);
    await page.waitForFunction(() => document.body.dataset.replayExit !== undefined, { timeout: 120000 }).catch(() => {});
    const exit = await page.evaluate(() => document.body.dataset.replayExit);
    const said = (warnings.filter((text) => text.startsWith('velmora: ')).pop() || '').replace('made/' + name, 'NAME');
    check(exit === String(expected.code) && (expected.code === 0 || said === expected.message),
      `${name}: the page gives the native exit code and message`, `page ${exit} "${said}", native ${expected.code} "${expected.message}"`);
    await page.close();
  }
  check(streamed < 64 * MIB, 'the page stops reading an endless script soon after the bound', `${streamed} bytes sent`);

  // Another site's script is not fetched, even where it would be allowed.
  const other = await serve();
  const { page } = await openPage(browser, `${base}/index.html?replay=${encodeURIComponent(other.base.replace('127.0.0.1', 'localhost') + '/scripts/clear.txt')}`);
  await page.waitForFunction(() => document.body.dataset.replayExit !== undefined, { timeout: 20000 }).catch(() => {});
  const refused = await page.evaluate(() => ({ exit: document.body.dataset.replayExit, said: document.getElementById('message').textContent }));
  check(refused.exit === '2' && /only scripts from this page's own site/.test(refused.said), '?replay= of another site is refused',
    JSON.stringify(refused));
  await page.close();
  other.server.close();
}

// The script up to its Nth tick: the commands a watch has run when it
// stands at tick N.
function upToTick(script, n) {
  const out = [];
  let ticks = 0;
  for (const line of script.split('\n')) {
    const counted = /^\s*(tick|timer)(?:\s+(\d+))?\s*(#.*)?$/.exec(line);
    if (counted) {
      const count = Number(counted[2] || 1);
      if (ticks + count >= n) {
        out.push(`${counted[1]} ${n - ticks}`);
        return out.join('\n');
      }
      ticks += count;
    }
    out.push(line);
  }
  return out.join('\n');
}

// A recording opened with the file picker plays at the game's speed;
// paused and stepped to tick N it shows native's frame N; the demo plays.
async function watchInThePage(browser, base) {
  const demo = path.join(sourceDir, 'data/demos/stage-clear.txt');
  const script = fs.readFileSync(demo, 'utf8');
  const { page, errors } = await openPage(browser, base + '/index.html');
  const chooser = page.waitForFileChooser();
  await page.click('#open');
  await (await chooser).accept([demo]);
  await page.waitForFunction(() => !document.getElementById('watchbar').hidden, { timeout: 10000 });
  await page.focus('#screen');
  await page.keyboard.press('KeyP');
  const at = () => page.evaluate(() => Number(document.getElementById('watch-progress').value));
  const pausedAt = await at();
  await sleep(300);
  check(await at() === pausedAt && pausedAt < 60, 'P pauses the watch at game speed', `at ${pausedAt}, then ${await at()}`);
  const target = pausedAt + 5;
  for (let i = 0; i < 5; ++i) await page.keyboard.press('Period');
  await sleep(100);
  check(await at() === target, 'each full stop steps one tick', `at ${await at()}, wanted ${target}`);
  const pixels = await canvasPixels(page);
  const dir = nativeFolder('watch');
  fs.writeFileSync(path.join(dir, 'script.txt'), upToTick(script, target) + '\nframe end.bmp\n');
  const nativeRun = spawnSync(nativeProgram, ['--replay', 'script.txt'], { cwd: dir, encoding: 'utf8' });
  const difference = nativeRun.status === 0 ? samePixels(pixels, readBmp(path.join(dir, 'end.bmp'))) : nativeRun.stderr;
  check(difference === '', `paused at tick ${target}, the page shows native's frame ${target}`, difference);
  const title = await page.title();
  check(/stage-clear\.txt — \d+ \/ 1577 — paused/.test(title), 'the title says the script, the tick and the pause', title);
  // Right held runs fast; released, the game's speed again.
  await page.keyboard.press('KeyP');
  const slow = await at();
  await sleep(500);
  const atSpeed = (await at()) - slow;
  await page.keyboard.down('ArrowRight');
  const fastFrom = await at();
  await sleep(500);
  const fast = (await at()) - fastFrom;
  await page.keyboard.up('ArrowRight');
  check(atSpeed > 5 && atSpeed < 60 && fast > 3 * atSpeed, 'Right held fast-forwards', `${atSpeed} ticks in 0.5 s, ${fast} held`);
  await page.click('#watch-flat');
  await page.waitForFunction(() => document.body.dataset.replayExit !== undefined, { timeout: 20000 });
  check(await page.evaluate(() => document.body.dataset.replayExit) === '0' && await at() === 1577,
    'Run flat out plays the rest to its end');
  await page.click('#watch-end');
  check(await page.evaluate(() => document.getElementById('watchbar').hidden && JSON.parse(window.velmora.state()).scene >= 0),
    'the game comes back after the watch');
  await page.evaluate(() => { delete document.body.dataset.replayExit; });
  await page.click('#demo');
  await page.waitForFunction(() => !document.getElementById('watchbar').hidden, { timeout: 10000 });
  await sleep(300);
  const demoTitle = await page.title();
  check(/stage-clear\.txt — [1-9]\d* \/ 1577$/.test(demoTitle), 'Watch a demo plays the shipped demo', demoTitle);
  await page.keyboard.press('Escape');
  await sleep(200);
  check(await page.evaluate(() => document.getElementById('watchbar').hidden && document.title === 'Velmora'),
    'Escape stops watching', await page.title());
  // A file dropped on the page is watched too; its failure names it.
  await page.evaluate(() => {
    delete document.body.dataset.replayExit;
    const data = new DataTransfer();
    data.items.add(new File(['tick 3\nexpect scene 1\n'], 'dropped.txt', { type: 'text/plain' }));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => document.body.dataset.replayExit !== undefined, { timeout: 10000 }).catch(() => {});
  const dropped = await page.evaluate(() => ({ exit: document.body.dataset.replayExit, said: document.getElementById('message').textContent }));
  check(dropped.exit === '3' && /dropped\.txt:2: expect scene 1 failed/.test(dropped.said), 'a dropped file is watched, and its failure named',
    JSON.stringify(dropped));
  check(errors.length === 0, 'the watching page runs with no console error', errors.join(' | '));
  await page.close();
}

// Save gives nothing before a session exists; a session survives a reload
// until saved.
async function saveAndReload(browser, base) {
  const context = await browser.createBrowserContext();
  const early = await context.newPage();
  const downloads = await downloadsTo(early, path.join(work, 'early'));
  await early.goto(base + '/slow/index.html', { waitUntil: 'domcontentloaded' });
  const before = await early.evaluate(() => {
    const save = document.getElementById('save');
    save.click();
    return { ready: document.body.dataset.ready === '1', hidden: save.hidden };
  });
  await sleep(1000);
  check(!before.ready && before.hidden && fs.readdirSync(downloads).length === 0, 'Save before the game is ready saves nothing',
    JSON.stringify(before) + ' ' + fs.readdirSync(downloads).join(', '));
  await early.close();

  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 1100 });
  const saved = await downloadsTo(page, path.join(work, 'reload'));
  await page.goto(base + '/index.html', { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  await waitForScene(page, 0, 'the reload page reaches the title');
  await page.keyboard.press('Space');
  await waitForScene(page, 1, 'Space leads into play');
  await page.keyboard.down('ArrowRight');
  await sleep(300);
  await page.keyboard.up('ArrowRight');
  const session = await snapshot(page);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  const label = await page.evaluate(() => document.getElementById('save').textContent);
  await page.click('#save');
  const file = path.join(saved, 'velmora-session.txt');
  for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await sleep(100);
  const kept = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  check(/last visit/.test(label) && kept.length > 0 && session.recording.startsWith(kept.slice(0, kept.lastIndexOf('down RIGHT'))),
    'the last visit\'s session survives the reload and is saved', label + ': ' + kept.slice(-120));
  const replayed = nativeReplay(nativeFolder('reload'), kept);
  check(replayed.status === 0 && JSON.parse(replayed.state).player.x > 320, 'the kept session replays natively', replayed.stderr);
  await page.close();
  await context.close();
}

// At a device pixel ratio of 1.5 the picture's device pixels are a whole
// multiple of 640x480; the scale chosen is kept for the next visit.
async function devicePixels(browser, base) {
  // Layout keeps positions in 64ths of a page pixel: whole device pixels
  // are whole to within one of those.
  const size = (page) => page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    return { width: rect.width * devicePixelRatio, height: rect.height * devicePixelRatio,
             left: rect.left * devicePixelRatio, top: rect.top * devicePixelRatio };
  });
  const near = (value) => Math.abs(value - Math.round(value)) < 1.5 / 64;
  const { page } = await openPage(browser, base + '/index.html', { ratio: 1.5 });
  const largest = await size(page);
  const whole = (s) => near(s.width / WIDTH) && near(s.height / HEIGHT) && Math.round(s.width / WIDTH) === Math.round(s.height / HEIGHT) &&
    near(s.left) && near(s.top);
  check(whole(largest) && Math.round(largest.width) === 1920, 'at a ratio of 1.5 the picture is 3 device pixels to a game pixel, on whole device pixels',
    JSON.stringify(largest));
  await page.select('#scale', '2');
  await sleep(100);
  const chosen = await size(page);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  const kept = await size(page);
  const choice = await page.evaluate(() => document.getElementById('scale').value);
  check(whole(chosen) && Math.round(chosen.width) === 1280 && choice === '2' && Math.round(kept.width) === 1280,
    'the scale chosen holds and is kept for the next visit', JSON.stringify({ chosen, kept, choice }));
  await page.select('#scale', 'auto');
  await page.close();
}

// A key chosen for an action plays it, the key it replaced no longer does,
// the recording holds the action's own key, and the choice is kept.
async function bindings(browser, base) {
  const { page, errors } = await openPage(browser, base + '/index.html');
  await page.click('#keys-open');
  // M is the mute key, as on the desktop: the dialog refuses it.
  await page.click('#key-left');
  await page.keyboard.press('KeyM');
  const refused = await page.evaluate(() => document.getElementById('key-left').textContent);
  check(refused === 'Left', 'the keys dialog refuses M, the mute key', refused);
  await page.click('#key-left');
  await page.keyboard.press('KeyA');
  const shown = await page.evaluate(() => document.getElementById('key-left').textContent);
  await page.click('#keys-close');
  check(shown === 'A', 'the keys dialog takes the new key for an action', shown);
  if (!(await waitForScene(page, 0, 'the bindings page reaches the title'))) return;
  await page.keyboard.press('Space');
  if (!(await waitForScene(page, 1, 'Space leads into play'))) return;
  const lefts = async () => ((await page.evaluate(() => window.velmora.recording())).match(/^down LEFT$/mg) || []).length;
  const before = await lefts();
  await page.keyboard.down('KeyA');
  await sleep(300);
  await page.keyboard.up('KeyA');
  const withA = await lefts();
  await page.keyboard.down('ArrowLeft');
  await sleep(200);
  await page.keyboard.up('ArrowLeft');
  const withArrow = await lefts();
  const shot = await snapshot(page);
  check(withA === before + 1 && withArrow === withA && !/^down A$/m.test(shot.recording),
    'A walks left and is recorded as LEFT; the left arrow no longer does', `${before}, ${withA}, ${withArrow}`);
  const native = nativeReplay(nativeFolder('bindings'), shot.recording);
  check(native.state === shot.state, 'the session with a rebound key replays natively to the page\'s state');
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  await page.click('#keys-open');
  const kept = await page.evaluate(() => document.getElementById('key-left').textContent);
  await page.click('#keys-defaults');
  const reset = await page.evaluate(() => document.getElementById('key-left').textContent);
  await page.click('#keys-close');
  check(kept === 'A' && reset === 'Left', 'the binding is kept for the next visit, and the defaults come back', `${kept}, ${reset}`);
  check(errors.length === 0, 'the bindings page runs with no console error', errors.join(' | '));
  await page.close();
}

// Sound starts with the first press, not before: the mixer's samples go
// to Web Audio, M mutes (and is no key of the game's, unlike Control+M),
// the choice is kept.
async function sound(browser, base) {
  const { page, errors } = await openPage(browser, base + '/index.html');
  const asked = [];
  page.on('request', (request) => asked.push(request.url()));
  await sleep(300);
  const before = await page.evaluate(() => window.velmora.sound());
  check(before.context === 'none' && !asked.some((url) => url.includes('/sound/')), 'no sound is fetched before the first press',
    JSON.stringify(before));
  if (!(await waitForScene(page, 0, 'the sound page reaches the title'))) return;
  await page.keyboard.press('Space');  // the start cue
  await page.waitForFunction(() => window.velmora.sound().heard > 0, { timeout: 10000 }).catch(() => {});
  const playing = await page.evaluate(() => window.velmora.sound());
  check(playing.context === 'running' && playing.loaded && playing.heard > 0 && new Set(asked.filter((url) => url.includes('/sound/'))).size === 16,
    'the first press starts the sound: the 16 sounds fetched, the mixer\'s samples heard',
    JSON.stringify(playing) + ' ' + asked.filter((url) => url.includes('/sound/')).join(' '));
  await page.keyboard.press('KeyM');
  await sleep(200);
  const muted = await page.evaluate(() => ({ sound: window.velmora.sound(), recording: window.velmora.recording(),
    button: document.getElementById('mute').textContent }));
  check(muted.sound.muted && /off/.test(muted.button) && !/^(down|up) M$/m.test(muted.recording), 'M mutes, and is not the game\'s',
    JSON.stringify(muted.sound) + ' ' + muted.button);
  // With Control held, M is the game's, as in every window: the sound stays off.
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyM');
  await page.keyboard.up('Control');
  await sleep(200);
  const withControl = await page.evaluate(() => ({ sound: window.velmora.sound(), recording: window.velmora.recording() }));
  check(withControl.sound.muted && /^down M$/m.test(withControl.recording), 'Control+M is the game\'s M, not the mute',
    JSON.stringify(withControl.sound));
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  const kept = await page.evaluate(() => window.velmora.sound().muted);
  await page.click('#mute');
  check(kept && !(await page.evaluate(() => window.velmora.sound().muted)), 'the mute is kept for the next visit, and the button gives the sound back');
  check(errors.length === 0, 'the sound page runs with no console error', errors.join(' | '));
  await page.close();
}

// VELMORA_ONLY=name runs one of them.
// Play again: the hero stands among the scarabs of the open stage until the
// game is over (about two minutes of play, as the window's test); Space
// then starts a new game through the session's restart, which the
// recording holds as `restart` (the Space itself never reaches the game),
// and the recording up to it replays natively to the very state of a new
// session. That new game also ends "Save last visit's recording".
async function playAgain(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 1100 });
  // A recording kept from a visit before, as a reload leaves one.
  await page.goto(base + '/stage-open.map/index.html', { waitUntil: 'load' });
  await page.evaluate(() => localStorage.setItem('velmora.recording', 'clock 0\ntick 80\ndown SPACE\nup SPACE\ntick 5\n'));
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const label = () => page.evaluate(() => document.getElementById('save').textContent);
  const keptLabel = await label();
  const scene = async () => JSON.parse(await page.evaluate(() => window.velmora.state())).scene;
  if (!(await waitForScene(page, 0, 'the play-again page reaches the title'))) return;
  // Space, Enter and the touch's Start are the game's on the title.
  await page.keyboard.press('Space');
  if (!(await waitForScene(page, 1, 'Space on the title leads into play'))) return;
  await page.keyboard.down('ArrowUp');  // up to the scarabs' row, and stay
  await sleep(400);
  await page.keyboard.up('ArrowUp');
  let over = false;
  for (let i = 0; i < 480 && !over; ++i) {
    await sleep(500);
    over = (await scene()) === 2;
  }
  check(over, 'the hero among the scarabs loses every life and the game is over', 'scene ' + (await scene()));
  if (!over) { await context.close(); return; }
  const before = (await snapshot(page)).recording;
  check(!/^restart$/m.test(before), 'no restart is recorded before the game is over');
  // A label over a recording the page stores is this visit's by now: the
  // new game from the title already ended the kept one. The restart must
  // count as a new game too: the count of games begun goes up.
  const begun = await page.evaluate(() => Module._velmora_games_started());
  await page.keyboard.press('Space');
  await page.waitForFunction(() => /^restart$/m.test(window.velmora.recording()), { timeout: 5000 }).catch(() => {});
  const after = await snapshot(page);
  const lines = after.recording.split('\n');
  const at = lines.indexOf('restart');
  check(at > 0 && lines[at - 1] !== 'down SPACE' && !lines.slice(at + 1).some((line) => /^(down|up) SPACE$/.test(line)),
    'Space at the game over is recorded as restart, and not as a key of the game', lines.slice(Math.max(0, at - 3), at + 3).join(' / '));
  check(JSON.parse(after.state).scene !== 2, 'the page left the game over', after.state.slice(0, 40));
  const begunAfter = await page.evaluate(() => Module._velmora_games_started());
  check(begunAfter === begun + 1, 'playing again counts as a game begun', begun + ' then ' + begunAfter);
  check(/^Save recording$/.test(await label()) && /last visit/.test(keptLabel), 'the last visit\'s recording gave way to this one',
    keptLabel + ' then ' + (await label()));

  const dir = nativeFolder('play-again');
  fs.copyFileSync(path.join(sourceDir, 'tests/crosscheck/open.map'), path.join(dir, 'map1.txt'));
  const again = nativeReplay(dir, lines.slice(0, at + 1).join('\n'));
  const fresh = nativeReplay(dir, '');
  check(again.status === 0 && fresh.status === 0 && again.state === fresh.state,
    'the recording up to restart replays natively to the state of a new session', again.stderr + ' ' + again.state + ' vs ' + fresh.state);
  check(samePixels(again.pixels, fresh.pixels) === '', 'and to a new session\'s first frame');
  const whole = nativeReplay(dir, after.recording);
  check(whole.status === 0 && whole.state === after.state, 'the whole recording replays natively to the page\'s state',
    whole.stderr + ' ' + whole.state.slice(0, 60) + ' vs ' + after.state.slice(0, 60));
  check(errors.length === 0, 'the page plays again with no error', errors.join(' | '));
  await context.close();
}

const tests = [playAgain, sound, bindings, weightAndFirstFrame, keyboard, hostileScripts, watchInThePage, saveAndReload, devicePixels,
  installAndOffline];
run(tests.filter((test) => !process.env.VELMORA_ONLY || test.name === process.env.VELMORA_ONLY));
