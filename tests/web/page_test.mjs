// The page in Debian's chromium, served from 127.0.0.1: it loads with no console error, draws
// the main menu as the offscreen renderer draws it, answers real pointer events and a
// two-finger pinch, keeps the preferences in IndexedDB across a reload, starts again when the
// browser gives back a lost WebGL context, fills a phone's screen
// from the first tap (and a desktop's never), asks a phone held upright to be turned, names
// what a browser lacks, opens links in a new tab, opens the course again from its service
// worker with the server stopped, says goodbye when the course is left, and runs on in a
// browser that keeps no preferences.
//
//   node page_test.mjs PAGE REFERENCE PUPPETEER SHOT
// PAGE: the page's folder; REFERENCE: the offscreen picture of the main menu (1280x720, PNG);
// PUPPETEER: the folder of the puppeteer-core package; SHOT: where the page's own picture of
// the menu goes (the README shows it).
import assert from 'node:assert/strict';
import fs from 'node:fs';

import {launch, scene} from './chromium.mjs';
import {serve} from './static_server.mjs';

const [page_folder, reference, puppeteer, shot] = process.argv.slice(2);

// Where the buttons sit in the 1280x720 view: the camera shows 10 units of height, 72 pixels
// each, around the view's centre.
const at = (x, y) => ({x: 640 + 72 * x, y: 360 - 72 * y});
const button = {
  music: at(-7.6, 4), learn: at(-6.15, 1.05), planets: at(-6.15, 0.6), picture: at(6.15, 0.6),
  back: at(-7.6, 4.2), frame: at(0, 0.2), leave: at(7.6, 4), yes: at(-2.2, -0.9),
  parents: at(6.15, -3.55), first_answer: at(-3.2, -1.1), font_site: at(3.7, 1.5),
};
// A phone held upright, and turned.
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const sideways = {...phone, width: phone.height, height: phone.width, isLandscape: true};
// How far the page's menu may differ from the offscreen picture: the share of pixels of which
// some channel differs by more than 48 of 255 (WebGL and the software renderer round edges and
// blended texels differently). Measured: about 1.2 %, along the outlines and icons.
const kMostDifferentPixels = 0.02;

// The preference values as IndexedDB holds them, by key.
const preferences = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/libsdl');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const read = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')
      .get('/libsdl/antariksa/prefs.json');
    read.onerror = () => reject(read.error);
    read.onsuccess = () => resolve(read.result
      ? JSON.parse(new TextDecoder().decode(read.result.contents)).values : null);
  };
}));

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

async function until(what, check, timeout = 10000) {
  for (const start = Date.now(); Date.now() - start < timeout;) {
    if (await check()) return;
    await pause(100);
  }
  assert.fail(`${what}: not within ${timeout} ms`);
}

// The share of pixels that differ between two pictures of the same size, compared in the page.
const different_pixels = (page, first, second) => page.evaluate(async (a, b) => {
  const pixels = async (data) => {
    const picture = await createImageBitmap(await (await fetch(data)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    return context.getImageData(0, 0, picture.width, picture.height);
  };
  const [x, y] = [await pixels(a), await pixels(b)];
  if (x.width !== y.width || x.height !== y.height) return 1;
  let differ = 0;
  for (let i = 0; i < x.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(x.data[i + c] - y.data[i + c]) > 48) {
        ++differ;
        break;
      }
    }
  }
  return differ / (x.width * x.height);
}, first, second);

const picture = async (page) =>
  `data:image/png;base64,${await page.screenshot({encoding: 'base64', type: 'png'})}`;

const fullscreen = (page) => page.evaluate(() => document.fullscreenElement !== null);

// What the browser lacks, taken away before the page's scripts run.
const without = {
  WebGL: () => {
    const context = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...options) {
      return type.includes('webgl') ? null : context.call(this, type, ...options);
    };
  },
  WebAssembly: () => delete globalThis.WebAssembly,
};

const server = await serve(page_folder);
const chromium = await launch(puppeteer);
const problems = [];

// A new tab of the page (not yet loaded) whose console errors count as the test's problems.
async function open_page({viewport, before = []} = {}) {
  const page = await chromium.browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  if (viewport) await page.setViewport(viewport);
  for (const script of before) await page.evaluateOnNewDocument(script);
  return page;
}

try {
  const page = await open_page();
  await page.goto(server.url);
  await scene(page, 'main');

  // The menu as the offscreen renderer draws it, once its entrance has settled.
  await pause(1500);
  const menu = await picture(page);
  fs.writeFileSync(shot, Buffer.from(menu.split(',')[1], 'base64'));
  const offscreen = `data:image/png;base64,${fs.readFileSync(reference).toString('base64')}`;
  const differ = await different_pixels(page, menu, offscreen);
  console.log(`the menu differs from the offscreen picture in ${(100 * differ).toFixed(2)} % of its pixels`);
  assert.ok(differ <= kMostDifferentPixels, `the menu differs in ${(100 * differ).toFixed(2)} % of its pixels`);

  // A click on the music switch turns the music off, and the browser keeps it beside the score.
  // A desktop's mouse leaves the page in its window.
  await page.mouse.click(button.music.x, button.music.y);
  assert.equal(await fullscreen(page), false, 'a click on a desktop went fullscreen');
  await until('the music off in IndexedDB', async () => (await preferences(page))?.bgm_volume?.float === 0);
  const score = (await preferences(page)).skor;
  assert.ok(score, 'no score in IndexedDB');

  // Into a lesson and back: the lesson's own back button, then the browser's back button.
  await page.mouse.click(button.learn.x, button.learn.y);
  await scene(page, 'belajar');
  await page.mouse.click(button.planets.x, button.planets.y);
  await scene(page, 'materi_planet');
  await page.mouse.click(button.back.x, button.back.y);
  await scene(page, 'belajar');
  await page.goBack();
  await scene(page, 'main');

  // A reload starts from what IndexedDB kept: the music stays off (the switch shows it, and the
  // next click turns it on), the score stays.
  await page.reload();
  await scene(page, 'main');
  assert.deepEqual((await preferences(page)).skor, score);
  await pause(1500);
  await page.mouse.click(button.music.x, button.music.y);
  await until('the music on again in IndexedDB', async () => (await preferences(page)).bgm_volume.float === 1);

  // Two fingers spread apart on the picture of the pinch lesson zoom it in.
  await page.mouse.click(button.learn.x, button.learn.y);
  await scene(page, 'belajar');
  await page.mouse.click(button.picture.x, button.picture.y);
  await scene(page, 'perbesar_gambar');
  await pause(500);
  const before = await picture(page);
  const touch = await page.createCDPSession();
  const fingers = (spread) => [{x: button.frame.x - spread, y: button.frame.y, id: 1},
                               {x: button.frame.x + spread, y: button.frame.y, id: 2}];
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(40)});
  for (let spread = 50; spread <= 200; spread += 10) {
    await touch.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(spread)});
    await pause(20);
  }
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await pause(500);
  const zoomed = await different_pixels(page, before, await picture(page));
  console.log(`the pinch changed ${(100 * zoomed).toFixed(2)} % of the pixels`);
  assert.ok(zoomed > 0.05, `a pinch changed only ${(100 * zoomed).toFixed(2)} % of the pixels`);

  // A context that the browser takes away and gives back: the page says so, then the course
  // starts again and draws its menu.
  const started_again = page.waitForNavigation();
  await page.evaluate(() => {
    const context = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    context.loseContext();
    setTimeout(() => context.restoreContext(), 300);
  });
  await until('the message of a lost context', () =>
    page.evaluate(() => !document.getElementById('message').hidden).catch(() => false));
  await started_again;
  await scene(page, 'main');
  await pause(1500);
  const redrawn = await different_pixels(page, await picture(page), menu);
  console.log(`after a lost context the menu differs from its first picture in ${(100 * redrawn).toFixed(2)} % of its pixels`);
  assert.ok(redrawn <= kMostDifferentPixels, `after a lost context the menu differs in ${(100 * redrawn).toFixed(2)} %`);

  // A phone held upright: the hint shows while the screen is portrait, again once it is turned
  // back, and the first tap fills the screen with the course and sends the hint away.
  const upright = await open_page({viewport: phone});
  await upright.goto(server.url);
  await scene(upright, 'main');
  const hint = () => upright.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  for (const [viewport, shown] of [[phone, true], [sideways, false], [phone, true]]) {
    await upright.setViewport(viewport);
    assert.equal(await hint(), shown, `the hint at ${viewport.width}x${viewport.height}`);
  }
  await upright.touchscreen.tap(phone.width / 2, 50);
  await until('the phone fullscreen after a tap', () => fullscreen(upright));
  assert.equal(await hint(), false, 'the hint stays after a tap');
  await upright.close();

  // A browser without what the course needs says what it lacks, and starts nothing.
  for (const [missing, before] of [['WebGL', [without.WebGL]], ['WebAssembly', [without.WebAssembly]],
                                   ['WebAssembly dan WebGL', [without.WebAssembly, without.WebGL]]]) {
    const lacking = await open_page({before});
    await lacking.goto(server.url);
    const {text, started} = await lacking.evaluate(() => ({
      text: document.querySelector('#message:not([hidden])')?.textContent,
      started: 'Module' in window,
    }));
    assert.match(text ?? '', new RegExp(`: ${missing} tidak tersedia\\.`), `without ${missing}`);
    assert.equal(started, false, `the course started without ${missing}`);
    await lacking.close();
  }

  // Past the parent gate, the font's site opens in a new tab that cannot reach back to the
  // course, which stays where it was. The gate asks a product and offers three answers: the
  // first is right one time in three, and a wrong one asks again.
  const parent = await open_page();
  await parent.goto(server.url);
  await scene(parent, 'main');
  await pause(1500);
  await parent.mouse.click(button.parents.x, button.parents.y);
  await scene(parent, 'orang_tua');
  const font_site = (target) => target.url() === 'https://software.sil.org/andika/';
  let link = null;
  for (let tries = 0; !link; ++tries) {
    assert.ok(tries < 40, 'the parent gate stayed shut');
    await parent.mouse.click(button.first_answer.x, button.first_answer.y);
    await pause(300);
    await parent.mouse.click(button.font_site.x, button.font_site.y);
    link = await chromium.browser.waitForTarget(font_site, {timeout: 500}).catch(() => null);
  }
  const link_session = await link.createCDPSession();
  const {targetInfo} = await link_session.send('Target.getTargetInfo');
  assert.equal(targetInfo.canAccessOpener, false, 'the new tab can reach the course');
  await link_session.send('Target.closeTarget', {targetId: targetInfo.targetId});
  assert.equal(parent.url(), server.url);
  assert.equal(await parent.evaluate(() => document.body.dataset.scene), 'orang_tua');
  await parent.close();

  // With the server gone the service worker still opens the course.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await server.stop();
  await page.reload();
  await scene(page, 'main');

  // Leaving the course ends it; the page, which cannot close itself, says how to play again.
  await pause(1500);
  await page.mouse.click(button.leave.x, button.leave.y);
  await pause(500);
  await page.mouse.click(button.yes.x, button.yes.y);
  await page.waitForSelector('#message:not([hidden])', {timeout: 10000});

  // A browser that keeps nothing (here with no IndexedDB at all): one line says so, and the
  // course runs, its preferences in memory. Its screen has two pixels to each of the
  // page's: the canvas has them all.
  const forgetful = await open_page({
    viewport: {width: 800, height: 600, deviceScaleFactor: 2},
    before: [() => Object.defineProperty(window, 'indexedDB', {value: undefined})],
  });
  const warnings = [];
  forgetful.on('console', (message) => {
    if (message.text().startsWith('antariksa:')) warnings.push(message.text());
  });
  await forgetful.goto(server.url);
  await scene(forgetful, 'main');
  assert.deepEqual(await forgetful.evaluate(() => [canvas.width, canvas.height]), [1600, 1200]);
  assert.equal(warnings.length, 1, warnings.join('\n'));
  assert.deepEqual(problems, [], 'the page wrote errors on the console');
  console.log('the page passed');
} finally {
  await chromium.close();
  await server.stop().catch(() => {});
}
