// The page in Debian's chromium, served from 127.0.0.1: it loads with no console error, draws
// the main menu as the offscreen renderer draws it, answers real pointer events and a
// two-finger pinch, keeps the preferences in IndexedDB across a reload, opens the course again
// from its service worker with the server stopped, says goodbye when the course is left, and
// runs on in a browser that keeps no preferences.
//
//   node page_test.mjs PAGE REFERENCE PUPPETEER
// PAGE: the page's folder; REFERENCE: the offscreen picture of the main menu (1280x720, PNG);
// PUPPETEER: the folder of the puppeteer-core package.
import assert from 'node:assert/strict';
import fs from 'node:fs';

import {launch, scene} from './chromium.mjs';
import {serve} from './static_server.mjs';

const [page_folder, reference, puppeteer] = process.argv.slice(2);

// Where the buttons sit in the 1280x720 view: the camera shows 10 units of height, 72 pixels
// each, around the view's centre.
const at = (x, y) => ({x: 640 + 72 * x, y: 360 - 72 * y});
const button = {
  music: at(-7.6, 4), learn: at(-6.15, 1.05), planets: at(-6.15, 0.6), picture: at(6.15, 0.6),
  back: at(-7.6, 4.2), frame: at(0, 0.2), leave: at(7.6, 4), yes: at(-2.2, -0.9),
};
// How far the page's menu may differ from the offscreen picture: the share of pixels of which
// some channel differs by more than 48 of 255 (WebGL and the software renderer round edges and
// blended texels differently). Measured: about 0.5 %.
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

async function until(what, check, timeout = 10000) {
  for (const start = Date.now(); Date.now() - start < timeout;) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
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

const server = await serve(page_folder);
const chromium = await launch(puppeteer);
const problems = [];
try {
  const page = await chromium.browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(server.url);
  await scene(page, 'main');

  // The menu as the offscreen renderer draws it, once its entrance has settled.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const menu = await picture(page);
  const offscreen = `data:image/png;base64,${fs.readFileSync(reference).toString('base64')}`;
  const differ = await different_pixels(page, menu, offscreen);
  console.log(`the menu differs from the offscreen picture in ${(100 * differ).toFixed(2)} % of its pixels`);
  assert.ok(differ <= kMostDifferentPixels, `the menu differs in ${(100 * differ).toFixed(2)} % of its pixels`);

  // A click on the music switch turns the music off, and the browser keeps it beside the score.
  await page.mouse.click(button.music.x, button.music.y);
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
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.mouse.click(button.music.x, button.music.y);
  await until('the music on again in IndexedDB', async () => (await preferences(page)).bgm_volume.float === 1);

  // Two fingers spread apart on the picture of the pinch lesson zoom it in.
  await page.mouse.click(button.learn.x, button.learn.y);
  await scene(page, 'belajar');
  await page.mouse.click(button.picture.x, button.picture.y);
  await scene(page, 'perbesar_gambar');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const before = await picture(page);
  const touch = await page.createCDPSession();
  const fingers = (spread) => [{x: button.frame.x - spread, y: button.frame.y, id: 1},
                               {x: button.frame.x + spread, y: button.frame.y, id: 2}];
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(40)});
  for (let spread = 50; spread <= 200; spread += 10) {
    await touch.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(spread)});
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await new Promise((resolve) => setTimeout(resolve, 500));
  const zoomed = await different_pixels(page, before, await picture(page));
  console.log(`the pinch changed ${(100 * zoomed).toFixed(2)} % of the pixels`);
  assert.ok(zoomed > 0.05, `a pinch changed only ${(100 * zoomed).toFixed(2)} % of the pixels`);

  // With the server gone the service worker still opens the course.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await server.stop();
  await page.reload();
  await scene(page, 'main');

  // Leaving the course ends it; the page, which cannot close itself, says how to play again.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.mouse.click(button.leave.x, button.leave.y);
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.mouse.click(button.yes.x, button.yes.y);
  await page.waitForSelector('#message:not([hidden])', {timeout: 10000});

  // A browser that keeps nothing (here with no IndexedDB at all): one line says so, and the
  // course runs, its preferences in memory. Its screen has two pixels to each of the
  // page's: the canvas has them all.
  const forgetful = await chromium.browser.newPage();
  await forgetful.setViewport({width: 800, height: 600, deviceScaleFactor: 2});
  const warnings = [];
  forgetful.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
    if (message.text().startsWith('antariksa:')) warnings.push(message.text());
  });
  forgetful.on('pageerror', (error) => problems.push(error.message));
  await forgetful.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {value: undefined}));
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
