// The page in a phone's browser: a 390x844 touch page loads and shows level 1's board (read back
// as pixels), a finger drag on a real matching pair changes the score, leaving the page keeps the
// profile across a reload, a browser without storage says so and still plays, and nothing logs an
// error. Screenshots go to $CHIPFALL_SHOTS (default /tmp/chipfall-web).
// Usage: node play.mjs [SITE_FOLDER]   (default ../../build-web/site)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve, launch} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build-web/site'));
const shots = process.env.CHIPFALL_SHOTS || '/tmp/chipfall-web';
fs.mkdirSync(shots, {recursive: true});
const phone = {viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
               userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile'};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const errors = [];
function watch(page, label) {
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${label}: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`${label}: ${e.message}`));
  page.on('requestfailed', (r) => errors.push(`${label}: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${label}: ${r.url()} answered ${r.status()}`); });
}

async function probe(page, control = '') {
  return JSON.parse(await page.evaluate((name) => {
    const text = allocateUTF8(name), out = UTF8ToString(_chipfall_web_probe(text));
    _free(text);
    return out;
  }, control));
}

// Opens the page and waits for its first frame; milliseconds from navigation to that frame.
async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, {timeout: 60000});
  return page.evaluate(() => Module.firstFrameAt);
}

async function waitFor(page, test, what, seconds = 20, control = '') {
  for (let t = 0; t < seconds * 10; t++) {
    const state = await probe(page, control);
    if (test(state)) return state;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(await probe(page, control))}`);
}

// A finger taps the named control once it is on screen and has stopped moving (pages slide in).
async function tap(page, control) {
  let last = null;
  const state = await waitFor(page, (s) => {
    const still = s.control && last && Math.hypot(s.control[0] - last[0], s.control[1] - last[1]) < 0.5;
    last = s.control;
    return still;
  }, `the control ${control} to stand still`, 20, control);
  await sleep(300);
  const [x, y] = await toCss(page, state.control);
  await page.touchscreen.tap(x, y);
}

// How much of the canvas the board's chips colour: strongly saturated pixels in its middle band.
async function colourfulShare(page) {
  return page.evaluate(() => {
    const c = Module.canvas, copy = document.createElement('canvas');
    copy.width = c.width; copy.height = c.height;
    const ctx = copy.getContext('2d');
    ctx.drawImage(c, 0, 0);
    const y0 = Math.floor(c.height * 0.25), h = Math.floor(c.height * 0.5);
    const d = ctx.getImageData(0, y0, c.width, h).data;
    let colourful = 0;
    for (let i = 0; i < d.length; i += 4) {
      const max = Math.max(d[i], d[i + 1], d[i + 2]), min = Math.min(d[i], d[i + 1], d[i + 2]);
      if (max > 120 && max - min > 80) colourful++;
    }
    return colourful / (d.length / 4);
  });
}

// Canvas pixels (origin bottom-left) to the page's CSS pixels.
async function toCss(page, p) {
  return page.evaluate(([x, y]) => {
    const c = Module.canvas, r = c.getBoundingClientRect();
    return [r.left + x * r.width / c.width, r.top + (c.height - y) * r.height / c.height];
  }, p);
}

async function fingerDrag(page, from, to) {
  const cdp = await page.createCDPSession();
  const point = ([x, y]) => [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let i = 1; i <= 6; i++) {
    const t = i / 6;
    await cdp.send('Input.dispatchTouchEvent',
                   {type: 'touchMove', touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t])});
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const {browser, userDataDir} = await launch();
let failed = false;
try {
  // Level 1 on a phone.
  const page = await browser.newPage();
  watch(page, 'phone');
  await page.emulate(phone);
  const firstFrame = await open(page, url);
  const board = await waitFor(page, (s) => s.page === 'Field' && s.move, 'level 1 with a move on the board');
  const share = await colourfulShare(page);
  assert.ok(share > 0.1, `the board shows too little colour (${(share * 100).toFixed(1)} % of its band)`);
  await page.screenshot({path: path.join(shots, 'level1.png')});

  // A finger drags one chip of a real matching pair onto the other.
  const before = board.score;
  // Past the neighbour's centre: a swipe must travel over 5 % of the screen height, about one cell here.
  const [from, to] = [await toCss(page, board.move.from), await toCss(page, board.move.to)];
  await fingerDrag(page, from, [from[0] + (to[0] - from[0]) * 1.6, from[1] + (to[1] - from[1]) * 1.6]);
  const after = await waitFor(page, (s) => s.score > before, 'the score to change after the swap', 10);
  // The first touch started the sound; the match is heard (the mixer's samples reach the audio node).
  await page.waitForFunction(() => CF.audio && CF.audio.state === 'running' && CF.audioPeak > 0.01, {timeout: 10000})
    .catch(async () => {
      const audio = await page.evaluate(() => ({state: CF.audio && CF.audio.state, peak: CF.audioPeak}));
      throw new Error(`no sound after the swap: ${JSON.stringify(audio)}`);
    });
  await sleep(300);
  await page.screenshot({path: path.join(shots, 'after-swap.png')});

  // Leaving the page saves the profile into the browser's storage; a reload finds it there before
  // the game starts, and the game goes on from it.
  const stored = await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
    return FS.analyzePath('/profile/store.json').exists ? FS.readFile('/profile/store.json', {encoding: 'utf8'}) : null;
  });
  assert.ok(stored, 'no profile written on leaving the page');
  await sleep(1000);  // the storage write is asynchronous
  await page.evaluateOnNewDocument(() => {
    window.profileAtStart = new Promise((resolve) => {
      const r = indexedDB.open('/profile');
      r.onerror = () => resolve(null);
      r.onsuccess = () => {
        const get = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/profile/store.json');
        get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
        get.onerror = () => resolve(null);
      };
    });
  });
  await open(page, url);
  const found = await page.evaluate(() => window.profileAtStart);
  assert.equal(found, stored, 'the browser storage does not hold, at the reload, the profile saved on leaving');
  assert.equal(await page.evaluate(() => Module.chipfallStorage), 'ok');
  await waitFor(page, (s) => s.page === 'Field', 'the game to go on with level 1 after the reload');
  await sleep(1500);
  await page.screenshot({path: path.join(shots, 'after-reload.png')});

  // Pause, then the map: the level list at phone size.
  await tap(page, 'PauseButton');
  await waitFor(page, (s) => s.page === 'Pause', 'the pause page');
  await tap(page, 'QuitButton');
  await waitFor(page, (s) => s.page === 'LevelList', 'the level list');
  await sleep(1500);
  await page.screenshot({path: path.join(shots, 'level-list.png')});
  await page.close();

  // A desktop browser that refuses storage (a private window): a message on the page, and the game
  // plays with the mouse.
  const privatePage = await browser.newPage();
  watch(privatePage, 'no storage');
  await privatePage.setViewport({width: 540, height: 960, deviceScaleFactor: 1});
  await privatePage.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('denied', 'SecurityError'); }});
  });
  await open(privatePage, url);
  const message = await privatePage.$eval('#message', (m) => getComputedStyle(m).display !== 'none' && m.textContent);
  assert.ok(message && /progress/.test(message), `no message about storage (${message})`);
  const fresh = await waitFor(privatePage, (s) => s.page === 'Field' && s.move, 'level 1 without storage');
  const [fx, fy] = await toCss(privatePage, fresh.move.from), [tx, ty] = await toCss(privatePage, fresh.move.to);
  await privatePage.mouse.move(fx, fy);
  await privatePage.mouse.down();
  await privatePage.mouse.move(tx, ty, {steps: 6});
  await privatePage.mouse.up();
  await waitFor(privatePage, (s) => s.score > fresh.score, 'the score to change after a mouse swap', 10);
  await privatePage.screenshot({path: path.join(shots, 'no-storage.png')});
  await privatePage.close();

  assert.deepEqual(errors, [], 'the page logged errors');
  console.log(`web test: passed; first frame ${firstFrame.toFixed(0)} ms after navigation, ` +
              `board colour ${(share * 100).toFixed(1)} %, score ${before} -> ${after.score}; screenshots in ${shots}`);
} catch (e) {
  failed = true;
  console.error(`web test: FAILED: ${e.message}`);
  if (errors.length) console.error(errors.join('\n'));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
