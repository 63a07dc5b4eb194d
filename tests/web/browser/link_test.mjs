// Scene links on the page: "Link kopieren" and the copied address opened in a fresh page, the
// refused clipboard, hostile links that change nothing, back and forward keeping the user's
// work, the plain view and the locks with what a screen reader hears.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe } from 'node:test';

import {
  ENGINE, allowClipboard, answerMessage, expectSoon, expectSoonThat, historyStep, inputHandled, lacking,
  logLines, menu, openPage, picturePixels, statusTexts, typeInto, useSiteAndBrowser,
} from './fixture.mjs';
import { test } from './cases.mjs';

const env = useSiteAndBrowser();

const fieldValues = (page) => page.$$eval('#eAnz, #eWinkel, #ePunktX, #ePunktY',
                                          (f) => f.map((e) => e.value));
const announced = (page) => page.$eval('#announce', (r) => r.textContent.trim());

// "Link kopieren" through the menu; the dialog's text and the address it shows, closed by OK.
async function copyLink(page, through = 'menu') {
  if (through === 'menu') {
    await menu(page, 'Datei1', 'LinkKopieren1');
  } else {
    // Alt+D opens "Datei", its underlined letter N chooses "Link kopieren".
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Alt');
    await page.waitForSelector('#LinkKopieren1', { visible: true });
    await page.keyboard.press('KeyN');
  }
  await page.waitForSelector('#dlgLink[open]');
  const shown = await page.$eval('#dlgLink', (d) => ({
    text: d.querySelector('#linkText').textContent,
    notice: d.querySelector('#linkNotice').hidden ? '' : d.querySelector('#linkNotice').textContent,
    address: d.querySelector('#linkAddress').value,
    selected: document.activeElement?.id === 'linkAddress' && document.activeElement.selectionStart === 0 &&
      document.activeElement.selectionEnd === document.activeElement.value.length,
  }));
  await page.click('#linkOk');
  await page.waitForSelector('#dlgLink:not([open])');
  return shown;
}

async function pictureOrigin(page) {
  const box = await (await page.$('#bild')).boundingBox();
  return { x: Math.round(box.x), y: Math.round(box.y) };
}

// A drag with the real mouse from picture pixel `from` to `to`.
async function drag(page, from, to) {
  const o = await pictureOrigin(page);
  await page.mouse.move(o.x + from[0], o.y + from[1]);
  await page.mouse.down();
  await page.mouse.move(o.x + to[0], o.y + to[1], { steps: 4 });
  await page.mouse.up();
}

describe('copying a link', () => {
  test('the copied address opens the same scene in a fresh page', async () => {
    await allowClipboard(env.browser, env.server.url.slice(0, -1));
    const page = await openPage(env.browser, env.server.url);
    const opened = (await logLines(page)).length;
    await typeInto(page, '#eAnz', '3');
    await typeInto(page, '#eWinkel', '37,5');
    await page.click('input[name="strahlengang"][value="1"]');
    await drag(page, [300, 180], [330, 200]);
    await expectSoon(() => page.$$eval('#ePunktX, #ePunktY', (f) => f.map((e) => e.value)), ['330', '200'],
                     'the dragged point in its fields');
    await page.click('#bRight');
    await expectSoon(async () => (await statusTexts(page))[0], 'x0: 50', 'the view panned right');
    const shown = await copyLink(page);
    assert.equal(shown.text, 'Der Link ist in der Zwischenablage.');
    assert.equal(shown.notice, '', 'a short link needs no notice');
    assert.ok(shown.address.startsWith(`${env.server.url}#szene=1.`), shown.address);
    if (!lacking('clipboard')) {
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shown.address);
    }

    const again = await openPage(env.browser, shown.address);
    const own = (await logLines(again)).slice(opened);
    assert.ok(own.length > 0, 'the link\'s run in the log');
    assert.deepEqual((await logLines(page)).slice(-own.length), own, 'the same run as the copied scene\'s last');
    await expectSoon(() => picturePixels(again), await picturePixels(page), 'the copied scene\'s picture');
    await expectSoon(() => statusTexts(again), await statusTexts(page), 'the copied view');
    await expectSoon(() => fieldValues(again), ['3', '37,5', '330', '200'], 'the copied fields');
    assert.equal(await again.$eval('input[name="strahlengang"][value="1"]', (r) => r.checked), true);
    assert.deepEqual([page.errors, again.errors], [[], []]);
    await page.close();
    await again.close();
  });

  const refusals = [
    { what: 'refused', stub: () => { Object.defineProperty(navigator, 'clipboard', { configurable: true,
      value: { writeText: () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError')) } }); },
      text: 'Der Link wurde nicht in die Zwischenablage gelegt: Der Browser erlaubt es hier nicht. '
        + 'Der Link unten ist markiert: Strg+C kopiert ihn.' },
    { what: 'missing', stub: () => { Object.defineProperty(navigator, 'clipboard', { configurable: true, value: undefined }); },
      text: 'Dieser Browser lässt die Seite nicht in die Zwischenablage schreiben. '
        + 'Der Link unten ist markiert: Strg+C kopiert ihn.', through: 'keys' },
  ];
  for (const { what, stub, text, through } of refusals) {
    test(`a clipboard ${what}: the link shown selected for copying by hand`, async () => {
      const page = await openPage(env.browser, env.server.url);
      await page.evaluate(stub);
      const shown = await copyLink(page, through);
      assert.equal(shown.text, text);
      assert.ok(shown.address.startsWith(`${env.server.url}#szene=1.`), shown.address);
      assert.equal(shown.selected, true, 'the address selected in its field');
      await page.close();
    });
  }

  test('a long link gets the notice that a file is safer', async () => {
    const page = await openPage(env.browser, env.server.url);
    const [address, value] = (await copyLink(page)).address.split('#szene=1.');
    await page.close();
    // The same scene with a length typed to 1,600 places: a valid scene, a long link.
    const scene = JSON.parse(Buffer.from(value, 'base64url').toString('utf8'));
    scene.optionen.Laenge = `300,${'0'.repeat(1600)}`;
    const long = await openPage(env.browser, `${address}#szene=1.${Buffer.from(JSON.stringify(scene)).toString('base64url')}`);
    await expectSoon(() => long.$eval('#eLaenge', (f) => f.value.length), 1604, 'the long length in its field');
    const shown = await copyLink(long);
    assert.equal(shown.notice, `Der Link ist ${shown.address.length} Zeichen lang. Manche Programme kürzen so lange `
      + 'Links; sicherer ist es, die Szene als Datei weiterzugeben („Szene speichern unter…“).');
    assert.ok(shown.address.length > 2000);
    await long.close();
  });
});

describe('opening a link', () => {
  test('hostile links are refused with the file\'s messages and change nothing', async () => {
    const page = await openPage(env.browser, env.server.url);
    const good = (await copyLink(page)).address.split('#szene=')[1];
    const opened = (await logLines(page)).length;
    await typeInto(page, '#eWinkel', '44');
    await page.click('#bZeichnen');
    await expectSoon(async () => (await logLines(page)).length, 2 * opened, 'the run with the angle 44');
    const state = async () => [await logLines(page), await picturePixels(page), await statusTexts(page),
                               await page.$$eval('input', (all) => all.map((e) => e.value + e.checked))];
    const before = await state();
    const links = [
      { what: 'cut', value: good.slice(0, -40), reason: 'kein gültiges JSON' },
      { what: 'another version', value: '2.xxx', reason: 'Die Szene hat die Version 2; dieses Programm liest nur die Version 1.' },
      { what: 'garbage', value: '1.%%<>"\'\u00e4', reason: 'kein gültiges JSON' },
      { what: 'huge', value: `1.${'A'.repeat(100000)}`, reason: 'größer als 64 KB' },
    ];
    for (const { what, value, reason } of links) {
      await page.goto(`${env.server.url}#szene=${value}`);
      const message = await answerMessage(page);
      assert.ok(message.startsWith('Der Link wurde nicht geöffnet: ') && message.includes(reason), `${what}: ${message}`);
      await inputHandled(page);
      assert.deepEqual(await state(), before, `${what} changed nothing`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a hostile link at the start leaves the default figure', async () => {
    const plain = await openPage(env.browser, env.server.url);
    const page = await openPage(env.browser, `${env.server.url}#szene=2.xxx&sperre=winkel`);
    assert.equal(await answerMessage(page),
                 'Der Link wurde nicht geöffnet: Die Szene hat die Version 2; dieses Programm liest nur die Version 1.');
    assert.deepEqual(await logLines(page), await logLines(plain));
    assert.equal(await picturePixels(page), await picturePixels(plain));
    assert.equal(await page.$eval('#eWinkel', (f) => f.readOnly), false, 'a refused link locks nothing');
    await plain.close();
    await page.close();
  });

  test('back and forward keep the work done on a link', async () => {
    const maker = await openPage(env.browser, env.server.url);
    const a = (await copyLink(maker)).address;
    await typeInto(maker, '#eAnz', '3');
    await maker.click('#bZeichnen');
    const b = (await copyLink(maker)).address;
    await maker.close();

    const page = await openPage(env.browser, a);
    await expectSoon(() => fieldValues(page), ['1', '30', '300', '180'], 'link A\'s scene');
    await drag(page, [300, 180], [340, 200]);
    await expectSoon(() => fieldValues(page), ['1', '30', '340', '200'], 'the point dragged');
    await page.goto(b);
    await expectSoon(() => fieldValues(page), ['3', '30', '300', '180'], 'link B\'s scene');
    const atB = await picturePixels(page);
    await historyStep(page, 'back');
    await expectSoon(() => fieldValues(page), ['1', '30', '340', '200'], 'the dragged scene back, not A\'s original');
    await historyStep(page, 'forward');
    await expectSoon(() => fieldValues(page), ['3', '30', '300', '180'], 'link B again');
    await expectSoon(() => picturePixels(page), atB, 'link B\'s picture');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('a task', () => {
  // The entry left behind was opened as a link, or as the page's plain address (no link to
  // refuse, but a scene the page would restore from its history).
  for (const first of ['a link', 'the plain address']) {
    test(`back during a task to ${first} opens no scene and says why; the entry keeps its work for after the task`, async () => {
      const maker = await openPage(env.browser, env.server.url);
      // An empty '#' keeps the next address's change within the page in every engine.
      const a = first === 'a link' ? (await copyLink(maker)).address : `${env.server.url}#`;
      await typeInto(maker, '#eAnz', '3');
      await maker.click('#bZeichnen');
      const b = (await copyLink(maker)).address;
      await maker.close();

      const page = await openPage(env.browser, a);
      await drag(page, [300, 180], [340, 200]);
      await expectSoon(() => fieldValues(page), ['1', '30', '340', '200'], 'the point dragged on the first entry');
      await page.goto(b);
      await expectSoon(() => fieldValues(page), ['3', '30', '300', '180'], 'link B\'s scene');
      await menu(page, 'Optionen1', 'Aufgabe1');
      await page.waitForSelector('#Aufgabe:not([hidden])');
      const task = await picturePixels(page);
      await historyStep(page, 'back');
      assert.equal(await answerMessage(page), 'Der Link wurde nicht geöffnet: Während einer Aufgabe öffnet das '
        + 'Programm keine Szene. Beenden Sie zuerst die Aufgabe.');
      assert.equal(await picturePixels(page), task, 'the task\'s picture stays');
      await page.click('#bAufgabeBeenden');
      await page.waitForSelector('#Aufgabe', { hidden: true });
      assert.deepEqual(await fieldValues(page), ['3', '30', '300', '180'], 'the scene of before the task');
      await historyStep(page, 'forward');
      await historyStep(page, 'back');
      await expectSoon(() => fieldValues(page), ['1', '30', '340', '200'], 'the first entry\'s work kept through the task');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe('the plain view and locks', () => {
  test('"ansicht=schlicht&sperre=…": no menu, no log, locked fields and handles, announced', async () => {
    const page = await openPage(env.browser, `${env.server.url}#ansicht=schlicht&sperre=winkel,anzahl,punkt`);
    await expectSoon(() => announced(page), 'Schlichte Ansicht ohne Menü und Protokoll. Gesperrt: Winkel, Anzahl, Punkt.',
                     'the view and the locks announced');
    await page.waitForSelector('#MainMenu1', { hidden: true });
    await page.waitForSelector('#Form2', { hidden: true });
    assert.deepEqual(await page.$$eval('#eWinkel, #eAnz, #ePunktX, #ePunktY, #eAugeX',
                                       (f) => Object.fromEntries(f.map((e) => [e.id, [e.readOnly, e.getAttribute('aria-readonly')]]))),
                     { eWinkel: [true, 'true'], eAnz: [true, 'true'], ePunktX: [true, 'true'], ePunktY: [true, 'true'],
                       eAugeX: [false, null] });
    assert.deepEqual(await page.$$eval('#udAnz button', (b) => b.map((e) => e.getAttribute('aria-disabled'))), ['true', 'true']);

    // The picture fills the page beside the controls, down to the status bar, once the layout
    // has followed the hidden menu and log (the picture's size comes from a resize observer).
    const readLayout = () => page.evaluate(() => {
      const r = (s) => document.querySelector(s).getBoundingClientRect().toJSON();
      return { picture: r('#bild'), controls: r('#Panel2'), status: r('#StatusBar'), width: innerWidth, height: innerHeight };
    });
    const layout = await expectSoonThat(readLayout, (l) => l.picture.height > l.height - 120,
                                        'the picture grown to take the height');
    assert.ok(Math.abs(layout.controls.right - layout.width) <= 2, `controls at the right edge: ${JSON.stringify(layout)}`);
    assert.ok(Math.abs(layout.status.bottom - layout.height) <= 2, `status bar at the bottom: ${JSON.stringify(layout)}`);
    await page.screenshot({ path: path.join(path.dirname(process.env.SPIEGEL_SCREENSHOT), `link-schlicht-${ENGINE}.png`) });

    const log = await logLines(page);
    const picture = await picturePixels(page);
    await typeInto(page, '#eWinkel', '50');
    await page.focus('#eAnz');
    await page.keyboard.press('ArrowUp');
    await drag(page, [300, 180], [340, 200]);  // the locked point
    await inputHandled(page);
    assert.deepEqual(await fieldValues(page), ['1', '30', '300', '180'], 'nothing typed, stepped or dragged');
    assert.deepEqual(await logLines(page), log, 'no run');
    assert.equal(await picturePixels(page), picture);

    await drag(page, [402, 151], [360, 171]);  // the eye is free
    await expectSoon(() => page.$$eval('#eAugeX, #eAugeY', (f) => f.map((e) => e.value)), ['358', '170'], 'the eye dragged');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('an unknown lock name is told, the known ones lock', async () => {
    const page = await openPage(env.browser, `${env.server.url}#sperre=winkle,auge`);
    assert.equal(await answerMessage(page), 'Diese Sperre im Link gibt es nicht: „winkle“. Sperren lassen sich: '
      + 'winkel, anzahl, punkt, auge, scheitel, laenge.');
    assert.deepEqual(await page.$$eval('#eWinkel, #eAugeX', (f) => f.map((e) => e.readOnly)), [false, true]);
    await expectSoonThat(() => announced(page), (t) => t === 'Gesperrt: Auge.', 'the lock announced');
    await page.close();
  });
});
