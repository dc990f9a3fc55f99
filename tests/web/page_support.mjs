// What the browser tests share: a static server for build-web/site, Debian's Chromium through
// playwright-core, the game's console, canvas coordinates of the UI and screenshot pixels.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const siteDir = path.join(root, 'build-web', 'site');
export const shotDir = path.join(root, 'build-web', 'test-shots');

// python3's static server on a free port of 127.0.0.1; resolves to { url, stop }.
export function serveSite() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', siteDir],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const m = /port (\d+)/.exec(said);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the static server ended (${code}): ${said}`)));
  });
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// The site served and a browser launched before the calling file's tests, both ended after
// them: { site, browser } once the tests run.
export function serveGameForTheseTests() {
  const served = { site: undefined, browser: undefined };
  before(async () => {
    served.site = await serveSite();
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    served.site?.stop();
  });
  return served;
}

// Points of the game's UI, in UI units (see uiPoint).
export const kStartButton = [0, -560];  // the result screen's next button sits there too
export const kStartButtonFace = [-300, -560];  // the start button beside its caption, at any size
export const kReviveButton = [0, -150];
export const kNickname = [0, 450];
export const kTrack = [0, 850];  // no control of any screen there: during a round a tap is a hop

// The viewports every browser test runs on: a desktop window with a mouse, a phone by touch.
export const devices = [
  { name: 'desktop', touch: false, options: { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 } },
  { name: 'phone', touch: true,
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
];

// The orange of the main controls (255, 140, 64), not the sky, a white panel or the yellow pads.
export function isStartOrange([r, g, b]) {
  return r > 230 && g > 110 && g < 170 && b > 20 && b < 110;
}

export async function pixelAt(game, image, point) {
  const scale = image.width / game.page.viewportSize().width;
  return image.pixel(point.x * scale, point.y * scale);
}

// The main screen is up when its start button is drawn where the layout puts it (after the
// loading screen); returns that screenshot.
export async function waitForMainScreen(game, name) {
  const start = await uiPoint(game.page, ...kStartButtonFace);
  for (let i = 0; i < 60; ++i) {
    const image = await screenshot(game.page, name);
    if (isStartOrange(await pixelAt(game, image, start))) return image;
    await game.page.waitForTimeout(250);
  }
  throw new Error('the main screen with its start button never showed');
}

// Hops with `hop` until the round is decided for the player, once the countdown is over: it is
// knocked out past the starting chunk (the revive offer), completes the level, or the round's
// results come up with their next button. A racer that hops on runs into the obstacles sooner
// or later; one that stood still would be knocked out in the starting chunk (0), if at all.
export async function hopUntilDecided(game, name, hop) {
  const start = await uiPoint(game.page, ...kStartButton);
  const revive = await uiPoint(game.page, ...kReviveButton);
  let decided = null;
  for (let i = 0; i < 160 && !decided; ++i) {
    await hop();
    await game.page.waitForTimeout(350);
    if (i === 8) await screenshot(game.page, `${name}-race`);
    decided = game.console.find((l) => /^event (PlayerDeath|CompleteLevel) /.test(l.text));
    if (!decided && i % 4 === 3) {
      const image = await screenshot(game.page, `${name}-decided`);
      if (isStartOrange(await pixelAt(game, image, start)) || isStartOrange(await pixelAt(game, image, revive)))
        decided = { text: 'a screen after the round' };
    }
  }
  if (!decided) throw new Error('a minute of hopping decided nothing');
  const chunk = /chunkID: (\d+)/.exec(decided.text);
  if (chunk && Number(chunk[1]) < 1) throw new Error(`knocked out in chunk ${chunk[1]}: the hops never moved the racer`);
}

// Opens the game in a new page of `context` and waits for its first frame. The console is
// recorded from before the page loads, so no early line is missed.
export async function openGame(context, url) {
  const page = await context.newPage();
  const game = { page, console: [], errors: [] };
  page.on('console', (m) => game.console.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => game.errors.push(String(e)));
  await page.goto(url);
  await waitForFirstFrame(game);
  return game;
}

export async function waitForFirstFrame(game) {
  await game.page.waitForFunction(() => window.hopFirstFrameAt !== undefined, null, { timeout: 30000 });
  game.firstFrameMs = await game.page.evaluate(() => window.hopFirstFrameAt);
}

// Waits until a console line matches `pattern`; returns its match.
export async function waitForLine(game, pattern, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    for (const line of game.console) {
      const m = pattern.exec(line.text);
      if (m) return m;
    }
    if (Date.now() > deadline) throw new Error(`no console line matched ${pattern}; the last lines:\n` +
                                               game.console.slice(-15).map((l) => l.text).join('\n'));
    await game.page.waitForTimeout(100);
  }
}

export function errorsOf(game) {
  return [...game.errors, ...game.console.filter((l) => l.type === 'error').map((l) => l.text)];
}

// A point of the game's UI in page pixels: UI units have their origin at the canvas's centre,
// y up, and the 1080 x 1920 reference area is scaled to fit the canvas.
export async function uiPoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 1080, box.height / 1920);
  return { x: box.x + box.width / 2 + x * scale, y: box.y + box.height / 2 - y * scale };
}

export async function tap(game, point, touch) {
  if (touch) await game.page.touchscreen.tap(point.x, point.y);
  else await game.page.mouse.click(point.x, point.y);
}

// A screenshot of the page, saved under build-web/test-shots/ for people to look at, decoded.
export async function screenshot(page, name) {
  mkdirSync(shotDir, { recursive: true });
  const file = path.join(shotDir, `${name}.png`);
  return decodePng(await page.screenshot({ path: file }));
}

// The player's preferences as the page stored them (null when none). The game keeps a file's
// bytes one per character; the file itself is UTF-8.
export async function storedPreferences(page) {
  const text = await page.evaluate(() => {
    const bytes = window.localStorage.getItem('hoprace:/user/preferences.json');
    if (bytes === null) return null;
    return new TextDecoder().decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
  });
  return text === null ? null : JSON.parse(text);
}

// Replaces the stored preferences, as another visit of the game would have left them.
export async function storePreferences(page, prefs) {
  await page.evaluate((text) => {
    const bytes = new TextEncoder().encode(text);
    window.localStorage.setItem('hoprace:/user/preferences.json', String.fromCharCode(...bytes));
  }, JSON.stringify(prefs));
}

// Decodes the 8-bit RGB or RGBA PNG a screenshot is into { width, height, pixel(x, y) → [r, g, b] }.
export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const v = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      let p = v;
      if (filter === 1) p = v + a;
      else if (filter === 2) p = v + b;
      else if (filter === 3) p = v + ((a + b) >> 1);
      else if (filter === 4) {
        const e = a + b - c;
        const pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      pixels[y * stride + i] = p & 255;
    }
  }
  return {
    width,
    height,
    pixel: (x, y) => {
      const at = Math.round(y) * stride + Math.round(x) * channels;
      return [pixels[at], pixels[at + 1], pixels[at + 2]];
    },
  };
}

// Distinct colours (quantised to 32 levels a channel) on a grid over the picture.
export function colourCount(image) {
  const seen = new Set();
  for (let y = 0; y < image.height; y += 8)
    for (let x = 0; x < image.width; x += 8) seen.add(image.pixel(x, y).map((v) => v >> 3).join(','));
  return seen.size;
}
