// The game's sound in the browser: Web Audio plays only after a gesture of the player, and a
// phone suspends it again for a call or another app. Any later tap or key brings it back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  serveGameForTheseTests, devices, errorsOf, kTrack, openGame, tap, uiPoint, waitForMainScreen,
} from './page_support.mjs';

const served = serveGameForTheseTests();

function soundState(page) {
  return page.evaluate(() => AL.currentCtx.audioCtx.state);
}

async function holdSound(page) {
  await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  assert.equal(await soundState(page), 'suspended');
}

async function waitForSound(page, what) {
  try {
    await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', null, { timeout: 5000 });
  } catch {
    assert.fail(`the sound stayed ${await soundState(page)} after ${what}`);
  }
}

for (const device of devices) {
  describe(device.name, () => {
    test('the sound held by the browser plays again at the next tap or key', async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
        await waitForMainScreen(game, `${device.name}-sound-main`);
        const ground = await uiPoint(game.page, ...kTrack);
        await tap(game, ground, device.touch);
        await waitForSound(game.page, 'the first tap');
        for (let i = 0; i < 2; ++i) {
          await holdSound(game.page);
          await tap(game, ground, device.touch);
          await waitForSound(game.page, `tap ${i + 2}`);
        }
        await holdSound(game.page);
        await game.page.keyboard.press('Shift');
        await waitForSound(game.page, 'a key');
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });
  });
}
