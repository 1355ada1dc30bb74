'use strict';
// What the browser tests share: a plain static server for the build folder
// and its variants, the native program's replays to hold the page to, the
// canvas's pixels, Chromium, and the checks' tally.
//
// The test scripts take: NATIVE_VELMORA WEB_DIR SOURCE_DIR
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Scripts the server hands out under /made/NAME: bytes, or a function that
// writes a streamed response itself.
const madeScripts = {};

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain' };

// A plain static server, as a host with no compression hands files out, of
// `root` (the build folder unless told), and beside it variants of it:
// /nostage/ has no map1.txt, /nosheets/ none of the sheets, /smallsheet/
// the hero sheet cut to its top 48 rows (smallSheetRows), /slow/ hands
// out velmora.wasm after `slowMs`, /stage-NAME/ serves tests/crosscheck/NAME
// as map1.txt; /scripts/ are the cross-check scripts, /made/ those of
// madeScripts. Resolves to { server, base }.
function serve(options = {}) {
  const root = options.root || webDir;
  const crosscheck = path.join(sourceDir, 'tests/crosscheck');
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let from = root;
    let hidden = [];
    let stage = null;
    let delay = 0;
    const made = /^\/made\/(.*)$/.exec(name);
    if (made && made[1] in madeScripts) {
      const script = madeScripts[made[1]];
      if (typeof script === 'function') {
        script(request, response);
      } else {
        response.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': script.length });
        response.end(script);
      }
      return;
    }
    const variant = /^\/(nostage|nosheets|smallsheet|slow|stage-([\w.]+)|scripts)(\/.*)$/.exec(name);
    if (variant) {
      name = variant[3];
      if (variant[1] === 'nostage') hidden = ['/map1.txt'];
      if (variant[1] === 'nosheets') hidden = SHEETS.map((sheet) => '/' + sheet + '.gz');
      if (variant[1] === 'slow' && name === '/velmora.wasm') delay = options.slowMs || 3000;
      if (variant[2]) stage = path.join(crosscheck, variant[2]);
      if (variant[1] === 'scripts') from = crosscheck;
      if (variant[1] === 'smallsheet' && name === '/Tavrin.bmp.gz') {
        const cut = zlib.gzipSync(topRows(sheetBytes('Tavrin.bmp'), smallSheetRows));
        response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': cut.length });
        response.end(cut);
        return;
      }
    }
    if (name === '/') name = '/index.html';
    let file = path.join(from, path.normalize(name));
    if (stage && name === '/map1.txt') file = stage;
    if (hidden.includes(name) || !file.startsWith(sourceDir) && !file.startsWith(root) ||
        !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    setTimeout(() => {
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': fs.statSync(file).size });
      fs.createReadStream(file).pipe(response);
    }, delay);
  });
  return new Promise((resolve) => server.listen(options.port || 0, '127.0.0.1', () =>
    resolve({ server, base: 'http://127.0.0.1:' + server.address().port })));
}

// The sheet as the native program reads it: the build stores it gzipped.
const sheetBytes = (sheet) => zlib.gunzipSync(fs.readFileSync(path.join(webDir, sheet + '.gz')));

// The top `rows` rows of an uncompressed bottom-up BMP: a sheet smaller
// than the game draws from.
const smallSheetRows = 48;
function topRows(bmp, rows) {
  const offset = bmp.readUInt32LE(10), width = bmp.readInt32LE(18), height = bmp.readInt32LE(22);
  const stride = Math.ceil((width * bmp.readUInt16LE(28)) / 32) * 4;
  const cut = Buffer.concat([bmp.subarray(0, offset), bmp.subarray(offset + (height - rows) * stride, offset + height * stride)]);
  cut.writeUInt32LE(cut.length, 2);
  cut.writeInt32LE(rows, 22);
  cut.writeUInt32LE(rows * stride, 34);
  return cut;
}

// A folder to run the native program in: the stage and the sheets of the
// build, but those in `without`.
function nativeFolder(name, without = []) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir, { recursive: true });
  if (!without.includes('map1.txt')) fs.copyFileSync(path.join(webDir, 'map1.txt'), path.join(dir, 'map1.txt'));
  for (const sheet of SHEETS) {
    if (!without.includes(sheet)) fs.writeFileSync(path.join(dir, sheet), sheetBytes(sheet));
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
  else await page.setViewport({ width: 1400, height: 1100, deviceScaleFactor: options.ratio || 1 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  return { page, errors, logs, warnings };
}

async function waitForScene(page, scene, what) {
  try {
    await page.waitForFunction((s) => JSON.parse(window.velmora.state()).scene === s, { timeout: 10000 }, scene);
    return true;
  } catch (e) {
    check(false, what, 'the page never reached scene ' + scene);
    return false;
  }
}

// How many ticks the page runs over `ms`, as its recording counts them.
async function ticksOver(page, ms) {
  const count = async () => (await page.evaluate(() => window.velmora.recording()))
    .split('\n').reduce((n, line) => n + (/^(tick|timer) (\d+)$/.exec(line) || [0, 0, 0])[2] * 1, 0);
  const before = await count();
  await sleep(ms);
  return (await count()) - before;
}

// The files a page of `page` saves land in `dir`.
async function downloadsTo(page, dir) {
  fs.mkdirSync(dir, { recursive: true });
  const session = await page.target().createCDPSession();
  const context = page.browserContext().id;  // none for the default one
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir,
    ...(context ? { browserContextId: context } : {}) });
  return dir;
}

// Runs `tests` (async functions of the browser and the server's base) in
// one headless Chromium, then reports and exits.
async function run(tests) {
  const { server, base } = await serve();
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + path.join(work, 'profile')];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  let crashed = null;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, headless: true });
  try {
    for (const test of tests) await test(browser, base);
  } catch (error) {
    crashed = error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (crashed) {
    console.log('FAIL: ' + (crashed.stack || crashed));
    process.exit(1);
  }
  if (failures > 0) {
    console.log(failures + ' check(s) failed');
    process.exit(1);
  }
  console.log('PASS');
}

module.exports = {
  nativeProgram, webDir, sourceDir, WIDTH, HEIGHT, SHEETS, STAGE_MESSAGE, work, check, sleep, madeScripts, topRows,
  smallSheetRows,
  serve, sheetBytes, nativeFolder, nativeReplay, readBmp, samePixels, grab, snapshot, canvasPixels, openPage,
  waitForScene, ticksOver, downloadsTo, run,
};
