// The page in headless Chromium, played the way a person plays it: the first frame is drawn with
// the mouth in its colours, a mouse drag and then a touch drag knock plaque off, a reload keeps
// what the first visit saved, a click on START starts the waiting stage, a script given in the address runs,
// and nothing is logged as an error.
//   node --experimental-websocket --test web/smoke_test.mjs
// SMILE_WEB_PAGE names the built page's folder (build/web/page), SMILE_WEB_SHOTS where the
// screenshots go (build/web/shots).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser } from './devtools.mjs';
import { decodePng, shareOf } from './png.mjs';
import { servePage } from './serve.mjs';

const kPage = process.env.SMILE_WEB_PAGE ?? 'build/web/page';
const kShots = process.env.SMILE_WEB_SHOTS ?? 'build/web/shots';
const kWidth = 540, kHeight = 960;

let server, browser;
const errors = [];
const consoleLines = [];

async function shoot(name) {
  const png = await browser.screenshot();
  writeFileSync(join(kShots, `${name}.png`), png);
  return decodePng(png);
}
const query = (name, args = {}) => browser.evaluate(`Module.smileQuery(${JSON.stringify(name)}, ${JSON.stringify(args)})`);
const plaqueLeft = async () => (await query('cleaning_stage')).plaque_left;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function open(url) {
  await browser.send('Page.navigate', { url });
  return Number(await browser.waitFor('document.documentElement.getAttribute("data-first-frame")', 'the first frame'));
}

// Sweeps the held finger in a zigzag over the teeth, `move` sending each point, until some plaque
// is gone (the screenshot `mid-drag-<label>` is taken then, the finger still down); resolves with
// how much there was before.
async function sweepUntilPlaqueFalls(label, press, move, release) {
  const before = await plaqueLeft();
  assert.ok(before > 0, 'the stage starts with plaque on the teeth');
  await press(kWidth * 0.5, kHeight * 0.62);
  const end = Date.now() + 90000;
  for (let step = 0; (await plaqueLeft()) === before; ++step) {
    assert.ok(Date.now() < end, 'plaque never came off');
    const t = step / 12;
    await move(kWidth * (0.5 + 0.28 * Math.sin(t * 2.3)), kHeight * (0.5 + 0.1 * Math.sin(t * 3.1)));
    await pause(60);
  }
  await shoot(`mid-drag-${label}`);
  await release();
  return before;
}

before(async () => {
  mkdirSync(kShots, { recursive: true });
  server = await servePage(kPage);
  browser = await Browser.launch({ width: kWidth, height: kHeight });
  browser.on('Runtime.consoleAPICalled', ({ type, args }) => {
    consoleLines.push(args.map((a) => a.value ?? a.description).join(' '));
    if (type === 'error') errors.push(args.map((a) => a.value ?? a.description).join(' '));
  });
  browser.on('Runtime.exceptionThrown', ({ exceptionDetails }) =>
    errors.push(exceptionDetails.exception?.description ?? exceptionDetails.text));
  browser.on('Log.entryAdded', ({ entry }) => { if (entry.level === 'error') errors.push(`${entry.text} ${entry.url ?? ''}`); });
  await browser.send('Runtime.enable');
  await browser.send('Log.enable');
  await browser.send('Page.enable');
  await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the first frame is drawn, and the first stage shows the mouth: its inside, teeth and gums', async () => {
  const firstFrame = await open(server.url);
  console.log(`first frame ${firstFrame} ms after navigation`);
  const frame = await shoot('first-frame');
  const colours = new Set();
  for (let i = 0; i < frame.pixels.length; i += 4 * 97) colours.add(frame.pixels.readUInt32BE(i) >> 12);
  assert.ok(colours.size > 20, `the first frame is not blank (${colours.size} colours)`);
  await browser.waitFor('Module.smileQuery("stage").phase === "started" && Module.smileQuery("cleaning_stage").ready_teeth > 0',
    'the first stage to start');
  await pause(1500);  // the camera eases in
  const stage = await shoot('first-stage');
  assert.ok(shareOf(stage, (r, g, b) => r > 140 && r - g > 70 && r - b > 50) > 0.1, 'the red of the mouth');
  assert.ok(shareOf(stage, (r, g, b) => r > 225 && g > 225 && b > 225) > 0.05, 'white teeth');
  assert.ok(shareOf(stage, (r, g, b) => r > 220 && g > 110 && g < 200 && b > 140 && b < 220) > 0.05, 'pink gums');
});

test('a mouse drag knocks plaque off', async () => {
  const mouse = (type) => (x, y) => browser.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  const before = await sweepUntilPlaqueFalls('mouse', mouse('mousePressed'), mouse('mouseMoved'),
    () => mouse('mouseReleased')(kWidth / 2, kHeight / 2));
  assert.ok((await plaqueLeft()) < before);
});

test('a touch drag knocks plaque off', async () => {
  const touch = (type) => (x, y) => browser.send('Input.dispatchTouchEvent', { type, touchPoints: [{ x, y, id: 1 }] });
  const before = await sweepUntilPlaqueFalls('touch', touch('touchStart'), touch('touchMove'),
    () => browser.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }));
  assert.ok((await plaqueLeft()) < before);
});

test('a reload keeps what the first visit saved, and a click on START starts the waiting stage', async () => {
  assert.equal((await query('settings', { key: 'FTUE' })).value, 0, 'the first visit stored its first launch');
  await browser.waitFor('Module.smileSavesSettled()', 'the saves to reach the browser storage');
  await open(server.url);
  const phase = await browser.waitFor('(p => p !== "unknown" && p)(Module.smileQuery("stage").phase)', 'the studio');
  await shoot('after-reload');
  assert.equal((await query('settings', { key: 'FTUE' })).value, 0);
  // Only a first launch plays at once; a returning player is met at the start.
  assert.equal(phase, 'requested');
  // The button's centre in the game's pixels (origin bottom-left) is a page point in CSS pixels.
  await browser.waitFor('Module.smileQuery("element", {name: "StartGameButton"}).interactable', 'the start button');
  const [x, y] = (await query('element', { name: 'StartGameButton' })).center;
  const [px, py] = await browser.evaluate(`(() => { const c = document.querySelector('canvas'), r = c.getBoundingClientRect();
    return [r.left + ${x} * r.width / c.width, r.top + (c.height - ${y}) * r.height / c.height]; })()`);
  for (const type of ['mousePressed', 'mouseReleased'])
    await browser.send('Input.dispatchMouseEvent', { type, x: px, y: py, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
  await browser.waitFor('Module.smileQuery("stage").phase === "started"', 'START to start the stage');
});

test('a script in the address runs through the automation driver and writes its lines to the console', async () => {
  const script = ['{"cmd":"echo","text":"from the address"}', '{"cmd":"wait_frames","n":3}',
    '{"cmd":"query","what":"gold"}'].join('\n');
  consoleLines.length = 0;
  await open(`${server.url}?script=${encodeURIComponent(script)}`);
  assert.equal(await browser.waitFor('document.documentElement.getAttribute("data-script-exit")', 'the script to end'), '0');
  const lines = consoleLines.filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
  assert.deepEqual(lines.map((line) => line.echo ?? line.query), ['from the address', 'gold']);
  assert.deepEqual(lines.map((line) => line.frame), [0, 3]);
});

test('nothing was logged as an error', () => {
  assert.deepEqual(errors, []);
});
