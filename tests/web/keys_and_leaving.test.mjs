// The browser game's keyboard and the page's lifetime: a tap on the nickname field focuses the
// page's text box inside the tap itself (a phone opens its keyboard only then); Space and Enter
// are text and submit in the field and hop outside it; the page hidden, kept for the back
// button or left saves the player's data in that very event, since no frame may follow.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  serveGameForTheseTests, devices, errorsOf, hopUntilDecided, kNickname, kStartButton, kTrack, openGame,
  storedPreferences, tap, uiPoint, waitForFirstFrame, waitForLine, waitForMainScreen,
} from './page_support.mjs';

const served = serveGameForTheseTests();

const kEntry = 'hop-text-entry';

// Which element has the focus at the end of each release of the pointer, seen by a listener of
// the document that runs in the same event, after the canvas's own.
async function watchFocusAtRelease(page) {
  await page.evaluate(() => {
    window.focusAtRelease = [];
    for (const type of ['touchend', 'mouseup'])
      document.addEventListener(type, () => window.focusAtRelease.push(`${type} ${document.activeElement?.id}`));
  });
}

async function focusAtRelease(page) {
  return page.evaluate(() => window.focusAtRelease.splice(0));
}

async function activeId(page) {
  return page.evaluate(() => document.activeElement?.id);
}

// The player's stored preferences, read in the same task as `event` is dispatched (no frame
// runs in between), after the stored file was taken away.
async function storedAtOnce(page, event) {
  const text = await page.evaluate((what) => {
    const key = 'hoprace:/user/preferences.json';
    window.localStorage.removeItem(key);
    if (what.visibility) {
      Object.defineProperty(document, 'hidden', { value: what.visibility === 'hidden', configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: what.visibility, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    } else {
      window.dispatchEvent(new PageTransitionEvent(what.type, { persisted: what.persisted }));
    }
    const bytes = window.localStorage.getItem(key);
    return bytes === null ? null : new TextDecoder().decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
  }, event);
  return text === null ? null : JSON.parse(text);
}

// Taps the nickname field and, once the game edits it, replaces its text.
async function editNickname(game, device, text) {
  await tap(game, await uiPoint(game.page, ...kNickname), device.touch);
  await game.page.waitForTimeout(300);
  for (let i = 0; i < 20; ++i) await game.page.keyboard.press('Backspace');
  await game.page.keyboard.type(text);
}

for (const device of devices) {
  describe(device.name, () => {
    test('a tap on the nickname field focuses the text box in the tap; Space is text there and Enter ends the edit',
         async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
        await waitForMainScreen(game, `${device.name}-keys-main`);
        await watchFocusAtRelease(game.page);
        const release = device.touch ? 'touchend' : 'mouseup';

        await tap(game, await uiPoint(game.page, ...kTrack), device.touch);
        assert.deepEqual(await focusAtRelease(game.page), [`${release} canvas`], 'a tap beside the field types nothing');

        await tap(game, await uiPoint(game.page, ...kNickname), device.touch);
        assert.deepEqual(await focusAtRelease(game.page), [`${release} ${kEntry}`]);
        await game.page.waitForTimeout(500);
        assert.equal(await activeId(game.page), kEntry, 'the frames after the tap keep the text box focused');

        // The text box passing the focus to and from the canvas is no focus lost for the game,
        // which would pause and save.
        await game.page.evaluate(() => window.localStorage.removeItem('hoprace:/user/preferences.json'));
        for (let i = 0; i < 20; ++i) await game.page.keyboard.press('Backspace');
        await game.page.keyboard.type('Zo');
        await game.page.keyboard.press('Space');
        await game.page.keyboard.type('ë');
        await game.page.keyboard.press('Enter');
        await game.page.waitForTimeout(500);
        assert.notEqual(await activeId(game.page), kEntry, 'Enter ended the edit');
        assert.equal(await storedPreferences(game.page), null, 'nothing paused the game');

        const saved = await storedAtOnce(game.page, { visibility: 'hidden' });
        assert.equal(saved?.playerName, 'Zo ë');
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });

    test('a tap on the field being edited brings back the keyboard the player put away', async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
        await waitForMainScreen(game, `${device.name}-keyboard-main`);
        await watchFocusAtRelease(game.page);
        const release = device.touch ? 'touchend' : 'mouseup';
        const field = await uiPoint(game.page, ...kNickname);
        await tap(game, field, device.touch);
        await game.page.waitForTimeout(300);
        // The keyboard's own "done" takes the focus from the box; the game goes on editing.
        await game.page.evaluate(() => document.activeElement.blur());
        await game.page.waitForTimeout(300);
        assert.notEqual(await activeId(game.page), kEntry);
        await focusAtRelease(game.page);
        await tap(game, field, device.touch);
        assert.deepEqual(await focusAtRelease(game.page), [`${release} ${kEntry}`]);
        await game.page.keyboard.type('s');
        await game.page.keyboard.press('Enter');
        await game.page.waitForTimeout(300);
        assert.match((await storedAtOnce(game.page, { visibility: 'hidden' }))?.playerName ?? '', /s$/);
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });

    test('leaving the page saves what was typed in that event, and a reload keeps it', async () => {
      const context = await served.browser.newContext(device.options);
      try {
        const game = await openGame(context, served.site.url);
        await waitForMainScreen(game, `${device.name}-leave-main`);
        await editNickname(game, device, 'Ünal 7');
        await game.page.waitForTimeout(300);  // the typing reaches the game; the field is still edited
        const saved = await storedAtOnce(game.page, { type: 'pagehide', persisted: false });
        assert.equal(saved?.playerName, 'Ünal 7');
        assert.equal(typeof saved?.playerLevel, 'number');

        await game.page.reload();
        await waitForFirstFrame(game);
        await waitForMainScreen(game, `${device.name}-leave-reloaded`);
        // The field opens with the stored name, the caret at its end.
        await tap(game, await uiPoint(game.page, ...kNickname), device.touch);
        await game.page.waitForTimeout(300);
        await game.page.keyboard.type('!');
        await game.page.keyboard.press('Enter');
        await game.page.waitForTimeout(300);
        assert.equal((await storedAtOnce(game.page, { visibility: 'hidden' }))?.playerName, 'Ünal 7!');
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });

    test('a page hidden or kept for the back button saves at once and plays on when shown', async () => {
      for (const [hide, show] of [
        [{ visibility: 'hidden' }, { visibility: 'visible' }],
        [{ type: 'pagehide', persisted: true }, { type: 'pageshow', persisted: true }],
      ]) {
        const context = await served.browser.newContext(device.options);
        try {
          const game = await openGame(context, served.site.url);
          await waitForMainScreen(game, `${device.name}-hide-main`);
          const name = JSON.stringify(hide);
          assert.equal(typeof (await storedAtOnce(game.page, hide))?.playerLevel, 'number', `${name} saved`);
          await storedAtOnce(game.page, show);
          await tap(game, await uiPoint(game.page, ...kStartButton), device.touch);
          await waitForLine(game, /^event StartLevel 0 /);
          assert.deepEqual(errorsOf(game), []);
        } finally {
          await context.close();
        }
      }
    });
  });
}

// A keyboard on the desktop: Space and Enter outside any field hop as a tap does.
describe('desktop keyboard', () => {
  for (const key of ['Space', 'Enter']) {
    test(`${key} hops through a round`, async () => {
      const context = await served.browser.newContext(devices[0].options);
      try {
        const game = await openGame(context, served.site.url);
        await waitForMainScreen(game, `keys-${key}-main`);
        await tap(game, await uiPoint(game.page, ...kStartButton), false);
        await waitForLine(game, /^event StartLevel 0 /);
        await game.page.waitForTimeout(3500);  // the countdown
        await hopUntilDecided(game, `keys-${key}`, () => game.page.keyboard.press(key));
        assert.deepEqual(errorsOf(game), []);
      } finally {
        await context.close();
      }
    });
  }
});
