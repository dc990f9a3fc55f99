// The browser game end to end in Debian's Chromium: for a desktop window driven by the mouse and
// a phone driven by touch, the page loads, shows the main screen, starts a round from the start
// button, hops through the round, and keeps the nickname and the level across a reload.
// Screenshots go to build-web/test-shots/.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  serveGameForTheseTests, colourCount, devices, errorsOf, isStartOrange, kNickname, kStartButton, kTrack,
  openGame, pixelAt, screenshot, storedPreferences, storePreferences, tap, uiPoint, waitForFirstFrame,
  waitForLine, waitForMainScreen, hopUntilDecided,
} from './page_support.mjs';

const served = serveGameForTheseTests();

for (const device of devices) {
  describe(device.name, () => {
    test('loads, starts a round from the start button and hops through it', async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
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

        // The countdown takes three seconds; then each tap on the track is a hop.
        await game.page.waitForTimeout(2500);
        const track = await uiPoint(game.page, ...kTrack);
        await hopUntilDecided(game, device.name, () => tap(game, track, device.touch));
        await game.page.waitForTimeout(1500);
        await screenshot(game.page, `${device.name}-decided`);
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });

    test('turned or resized, the canvas keeps the page\'s height at the screen\'s density and the UI follows', async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
        await waitForMainScreen(game, `${device.name}-upright`);
        const upright = game.page.viewportSize();
        for (const size of [{ width: upright.height, height: upright.width }, { width: 300, height: 700 }, upright]) {
          await game.page.setViewportSize(size);
          // The next frame fits the canvas to its new place.
          await game.page.waitForFunction(() => {
            const c = document.getElementById('canvas');
            return c.height === Math.round(c.getBoundingClientRect().height * devicePixelRatio);
          }, null, { timeout: 10000 });
          const canvas = await game.page.evaluate(() => {
            const c = document.getElementById('canvas');
            const box = c.getBoundingClientRect();
            return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height, ratio: devicePixelRatio };
          });
          const name = `${size.width}x${size.height}`;
          assert.equal(canvas.cssHeight, size.height, name);
          assert.equal(canvas.cssWidth, Math.min(size.width, (size.height * 9) / 16), name);
          assert.equal(canvas.height, Math.round(canvas.cssHeight * canvas.ratio), name);
          assert.equal(canvas.width, Math.round(canvas.cssWidth * canvas.ratio), name);
          // The start button is drawn where the layout for the new size puts it.
          await waitForMainScreen(game, `${device.name}-${name}`);
        }
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });

    test('keeps the canvas clear of a phone\'s notch, rounded corners and home bar', async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
        await waitForMainScreen(game, `${device.name}-no-notch`);
        const cdp = await context.newCDPSession(game.page);
        const upright = game.page.viewportSize();
        for (const [size, insets] of [
          [upright, { top: 47, bottom: 34, left: 0, right: 0 }],
          [{ width: upright.height, height: upright.width }, { top: 0, bottom: 21, left: 47, right: 47 }],
        ]) {
          await game.page.setViewportSize(size);
          await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
          const name = `${size.width}x${size.height} inside ${JSON.stringify(insets)}`;
          const safeHeight = size.height - insets.top - insets.bottom;
          await game.page.waitForFunction((height) => {
            const c = document.getElementById('canvas');
            return c.getBoundingClientRect().height === height && c.height === Math.round(height * devicePixelRatio);
          }, safeHeight, { timeout: 10000 });
          const box = await game.page.locator('#canvas').boundingBox();
          assert.equal(box.y, insets.top, name);
          assert.ok(box.x >= insets.left && box.x + box.width <= size.width - insets.right, name);
          assert.equal(box.width, Math.min(size.width - insets.left - insets.right, (safeHeight * 9) / 16), name);
          await waitForMainScreen(game, `${device.name}-notch-${size.width}x${size.height}`);
        }
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });

    test('keeps the nickname and the level across a reload', async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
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
        await game.page.goto(new URL('no-game-here', served.site.url).href);
        const prefs = await storedPreferences(game.page);
        prefs.playerLevel = 2;
        await storePreferences(game.page, prefs);
        game.console.length = 0;
        await game.page.goto(served.site.url);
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
