// The browser game end to end in Debian's Chromium: for a desktop window driven by the mouse and
// a phone driven by touch, the page loads, shows the main screen, starts a round from the start
// button, hops through the round, and keeps the nickname and the level across a reload.
// Screenshots go to build-web/test-shots/.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  colourCount, errorsOf, launchBrowser, openGame, screenshot, serveSite, storedPreferences, storePreferences, tap,
  uiPoint,
  waitForFirstFrame, waitForLine,
} from './page_support.mjs';

const kStartButton = [0, -560];  // the result screen's next button sits there too
const kReviveButton = [0, -150];
const kNickname = [0, 450];
const kTrack = [0, 850];  // no control of any screen there: during a round a tap is a hop

let site;
let browser;

before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  site?.stop();
});

const devices = [
  { name: 'desktop', touch: false, options: { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 } },
  { name: 'phone', touch: true,
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
];

// The orange of the main controls (255, 140, 64), not the sky, a white panel or the yellow pads.
function isStartOrange([r, g, b]) {
  return r > 230 && g > 110 && g < 170 && b > 20 && b < 110;
}

async function pixelAt(game, image, point) {
  const scale = image.width / game.page.viewportSize().width;
  return image.pixel(point.x * scale, point.y * scale);
}

// The main screen is up when its start button is drawn where the layout puts it (after the
// loading screen); returns that screenshot.
async function waitForMainScreen(game, name) {
  const start = await uiPoint(game.page, ...kStartButton);
  for (let i = 0; i < 60; ++i) {
    const image = await screenshot(game.page, name);
    if (isStartOrange(await pixelAt(game, image, start))) return image;
    await game.page.waitForTimeout(250);
  }
  assert.fail('the main screen with its start button never showed');
}

for (const device of devices) {
  describe(device.name, () => {
    test('loads, starts a round from the start button and hops through it', async () => {
      const context = await browser.newContext(device.options);
      try {
        const game = await openGame(context, site.url);
        // How fast is a measurement for the notes, not a pass mark: it depends on the machine's load.
        console.log(`# ${device.name}: first frame ${Math.round(game.firstFrameMs)} ms after the page began loading`);
        // The canvas fills the page's height in portrait, at the screen's own pixel density.
        const canvas = await game.page.evaluate(() => {
          const c = document.getElementById('canvas');
          return { width: c.width, height: c.height, css: c.getBoundingClientRect().height, ratio: devicePixelRatio };
        });
        assert.equal(canvas.css, game.page.viewportSize().height);
        assert.equal(canvas.height, Math.round(canvas.css * canvas.ratio));
        assert.ok(canvas.height > canvas.width);

        const main = await waitForMainScreen(game, `${device.name}-main`);
        assert.ok(colourCount(main) > 6, 'the main screen is not a picture of one or two colours');
        const start = await uiPoint(game.page, ...kStartButton);

        await tap(game, start, device.touch);
        const started = await waitForLine(game, /^event StartLevel 0 \{levelNum: (\d+)\}/);
        assert.equal(started[1], '0');
        // One tap starts one round: an emulated second click would start nothing more, but it
        // would hop; the countdown must still be on when the press is done.
        await game.page.waitForTimeout(1000);
        const countdown = await screenshot(game.page, `${device.name}-countdown`);
        assert.ok(!isStartOrange(await pixelAt(game, countdown, start)), 'the main screen is gone');

        // The countdown takes three seconds; then each tap on the track is a hop. A racer that
        // hops on runs into the obstacles sooner or later.
        await game.page.waitForTimeout(2500);
        const track = await uiPoint(game.page, ...kTrack);
        // The round is decided for the player when it is knocked out (the revive offer), it
        // completes the level, or the round's results come up with their next button.
        const revive = await uiPoint(game.page, ...kReviveButton);
        let decided = null;
        for (let i = 0; i < 160 && !decided; ++i) {
          await tap(game, track, device.touch);
          await game.page.waitForTimeout(350);
          if (i === 8) await screenshot(game.page, `${device.name}-race`);
          decided = game.console.find((l) => /^event (PlayerDeath|CompleteLevel) /.test(l.text));
          if (!decided && i % 4 === 3) {
            const image = await screenshot(game.page, `${device.name}-decided`);
            if (isStartOrange(await pixelAt(game, image, start)) || isStartOrange(await pixelAt(game, image, revive)))
              decided = { text: 'a screen after the round' };
          }
        }
        assert.ok(decided, 'a minute of hopping decided nothing');
        // A racer that stood still would be knocked out in the starting chunk (0), if at all.
        const chunk = /chunkID: (\d+)/.exec(decided.text);
        if (chunk) assert.ok(Number(chunk[1]) >= 1, `knocked out in chunk ${chunk[1]}: the taps never moved the racer`);
        await game.page.waitForTimeout(1500);
        await screenshot(game.page, `${device.name}-decided`);
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });

    test('keeps the nickname and the level across a reload', async () => {
      const context = await browser.newContext(device.options);
      try {
        const game = await openGame(context, site.url);
        await waitForMainScreen(game, `${device.name}-first-visit`);
        await tap(game, await uiPoint(game.page, ...kNickname), device.touch);
        await game.page.waitForTimeout(300);
        for (let i = 0; i < 12; ++i) await game.page.keyboard.press('Backspace');
        await game.page.keyboard.type('Zoë');
        await game.page.keyboard.press('Enter');
        await game.page.waitForTimeout(300);

        // A hidden page pauses the game, and the paused game saves the player's data.
        await game.page.evaluate(() => {
          Object.defineProperty(document, 'hidden', { value: true, configurable: true });
          Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        });
        await game.page.waitForTimeout(300);
        const paused = await storedPreferences(game.page);
        assert.equal(paused?.playerName, 'Zoë');
        assert.equal(typeof paused?.playerLevel, 'number');

        await game.page.reload();
        await waitForFirstFrame(game);
        await waitForMainScreen(game, `${device.name}-reloaded`);
        assert.equal((await storedPreferences(game.page))?.playerName, 'Zoë');

        // Progress made elsewhere (level 2) is what the next visit starts from. The stored file
        // is edited while no game runs, on another page of the site.
        await game.page.goto(new URL('no-game-here', site.url).href);
        const prefs = await storedPreferences(game.page);
        prefs.playerLevel = 2;
        await storePreferences(game.page, prefs);
        game.console.length = 0;
        await game.page.goto(site.url);
        await waitForFirstFrame(game);
        await waitForMainScreen(game, `${device.name}-third-visit`);
        await tap(game, await uiPoint(game.page, ...kStartButton), device.touch);
        await waitForLine(game, /^event StartLevel 0 \{levelNum: 2\}/);
        await game.page.waitForTimeout(600);
        await screenshot(game.page, `${device.name}-level-3`);
        assert.equal((await storedPreferences(game.page))?.playerName, 'Zoë');
        assert.deepEqual(errorsOf(game).filter((e) => !/no-game-here|404/.test(e)), []);
      } finally {
        await context.close();
      }
    });
  });
}
