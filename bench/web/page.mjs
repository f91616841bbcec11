// Figures of the page in headless Chromium beside the desktop window (README, "The web build"):
// what a first visit transfers, the time from navigation to the first drawn menu frame, the
// CPU time per frame of all of Chromium's processes (and of each kind of them) on the menu, on
// the planet's lesson at rest and while the planet is dragged round, and their memory; the
// desktop program runs the same scenes in a window under Xvfb, less its start.
//
//   node bench/web/page.mjs PAGE NATIVE PUPPETEER
// PAGE: the page's folder; NATIVE: the desktop program; PUPPETEER: puppeteer-core's folder.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {launch, scene} from '../../tests/web/chromium.mjs';
import {serve} from '../../tests/web/static_server.mjs';

const [page_folder, native, puppeteer] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
const ticks = 100;  // clock ticks per second of /proc/PID/stat
const seconds = 10;

const descendants = (root) => {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {}
  }
  const found = [root];
  for (let i = 0; i < found.length; ++i) {
    for (const [pid, parent] of parents) if (parent === found[i]) found.push(pid);
  }
  return found;
};
const cpu_seconds = (pid) => {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return (Number(fields[11]) + Number(fields[12])) / ticks;
  } catch {
    return 0;
  }
};
// Chromium's processes by their kind: the browser itself, the page's renderer, the GPU process
// (here SwiftShader, which draws on the CPU), utilities.
const kind = (pid) => {
  try {
    return /--type=([\w-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'))?.[1] ?? 'browser';
  } catch {
    return 'gone';
  }
};
const cpu_by_kind = (pids) => {
  const seconds_of = new Map();
  for (const pid of pids) seconds_of.set(kind(pid), (seconds_of.get(kind(pid)) ?? 0) + cpu_seconds(pid));
  return seconds_of;
};
const resident_mb = (pids) => pids.reduce((sum, pid) => {
  try {
    const line = fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/);
    return sum + (line ? Number(line[1]) / 1024 : 0);
  } catch {
    return sum;
  }
}, 0);

const first_visit = ['index.html', 'manifest.webmanifest', 'icon.svg', 'antariksa-data.js', 'antariksa.js',
                     'antariksa.wasm', 'antariksa.data', 'sw.js'];
const compressed = first_visit.reduce((sum, file) =>
  sum + zlib.gzipSync(fs.readFileSync(path.join(page_folder, file)), {level: 9}).length, 0);
console.log(`first visit, compressed (gzip -9): ${(compressed / 1e6).toFixed(2)} MB`);

const server = await serve(page_folder);
const chromium = await launch(puppeteer);
const page = await chromium.browser.newPage();
await page.evaluateOnNewDocument(() => {
  window.antariksaFrames = 0;
  const count = () => {
    ++window.antariksaFrames;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
  // A frame that draws starts by clearing the canvas; one that shows the same picture draws
  // nothing.
  window.antariksaDrawn = 0;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function(...mask) {
    ++window.antariksaDrawn;
    return clear.apply(this, mask);
  };
  window.antariksaScenesAt = {};
  new MutationObserver(() => {
    const name = document.body?.dataset.scene;
    if (name && !(name in window.antariksaScenesAt)) window.antariksaScenesAt[name] = performance.now();
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-scene']});
});
const scene_file = (name) => JSON.parse(fs.readFileSync(path.join(here, `../../scenes/${name}.json`), 'utf8'));
const objects = (list) => list.flatMap((object) => [object, ...objects(object.children ?? [])]);
const loading_wait = Number(objects(scene_file('loading').objects).flatMap((object) => object.components ?? [])
  .find((component) => component.type === 'loading')?.jeda ?? 0);
// Where a button of a scene sits in the 1280x720 view, read from its scene so that the bench
// follows the course's layout: the camera shows 10 units of height, 72 pixels each, around the
// view's centre.
const button = (scene_name, name) => {
  const [x, y] = objects(scene_file(scene_name).objects).find((object) => object.name === name).position;
  return [640 + 72 * x, 360 - 72 * y];
};
// The first visit, with a fresh browser and profile; the second, from the service worker.
for (const visit of ['first visit', 'second visit']) {
  await page.goto(server.url);
  await scene(page, 'main');
  const scenes_at = await page.evaluate(() => window.antariksaScenesAt);
  console.log(`${visit}: navigation to the first frame (the loading scene) ${(scenes_at.loading / 1000).toFixed(2)} s, ` +
              `to the first menu frame ${(scenes_at.main / 1000).toFixed(2)} s ` +
              `(${((scenes_at.main - scenes_at.loading) / 1000).toFixed(2)} s after the first; the loading scene ` +
              `of scenes/ waits ${loading_wait.toFixed(2)} s on purpose)`);
  if (visit === 'first visit') {
    console.log(`served on the first visit (uncompressed, the service worker's copy too): ${(server.bytes() / 1e6).toFixed(2)} MB`);
    await page.evaluate(() => navigator.serviceWorker.ready);
  }
}

const pids = descendants(chromium.browser.process().pid);
// CPU per frame over `seconds` while `act` runs, if given, until it is told to stop.
const measure = async (what, act) => {
  const [frames, drawn_before] = await page.evaluate(() => [window.antariksaFrames, window.antariksaDrawn]);
  const before = cpu_by_kind(pids);
  let acting = true;
  const acted = act ? act(() => acting) : Promise.resolve();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const [frames_after, drawn_after] = await page.evaluate(() => [window.antariksaFrames, window.antariksaDrawn]);
  const shown = frames_after - frames;
  const per_frame = [...cpu_by_kind(pids)].map(([name, cpu]) => [name, 1000 * (cpu - (before.get(name) ?? 0)) / shown]);
  acting = false;
  await acted;
  const total = per_frame.reduce((sum, [, milliseconds]) => sum + milliseconds, 0);
  const shares = per_frame.filter(([, milliseconds]) => milliseconds >= 0.05)
    .map(([name, milliseconds]) => `${name} ${milliseconds.toFixed(2)}`).join(', ');
  console.log(`${what}, page: ${total.toFixed(2)} ms of CPU per frame over ${shown} frames, ` +
              `${drawn_after - drawn_before} of them drawn (${shares}), ` +
              `memory of Chromium's processes ${resident_mb(pids).toFixed(0)} MB`);
};
// The planet held and dragged 200 pixels to and fro in steps of 2, as fast as the pointer's
// events go, so that nearly every frame turns it: where the lesson's own playthrough
// (tests/scripts/turn_planet.play) drags it.
const planet = {x: 424, y: 720 - 382};
const dragged_to = (step) => planet.x + 2 * (step % 200 < 100 ? step % 100 : 100 - step % 100);
const turning = async (going) => {
  await page.mouse.move(planet.x, planet.y);
  await page.mouse.down();
  for (let step = 0; going(); ++step) await page.mouse.move(dragged_to(step), planet.y);
  await page.mouse.up();
};
await new Promise((resolve) => setTimeout(resolve, 1000));
await measure('menu');
await page.mouse.click(...button('main', 'tombol belajar'));
await scene(page, 'belajar');
await page.mouse.click(...button('belajar', 'tombol putar'));
await scene(page, 'putar_planet');
await new Promise((resolve) => setTimeout(resolve, 1000));
await measure('planet at rest');
await measure('planet turning', turning);
// The least a changed frame costs in this browser: a bare page of the same size whose WebGL
// canvas is cleared to a new colour every frame.
await page.goto(`data:text/html,${encodeURIComponent(`<body style="margin:0"><canvas width="1280" height="720"></canvas><script>
  const gl = document.querySelector('canvas').getContext('webgl', {alpha: false, depth: false, antialias: false});
  const frame = (time) => {
    gl.clearColor((time / 1000) % 1, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);</script>`)}`);
await new Promise((resolve) => setTimeout(resolve, 1000));
await measure('a bare canvas cleared every frame');
await chromium.close();
await server.stop();

// The same on the desktop, a frame of the playthrough for each of the page's.
const frames = seconds * 60;
const turning_script = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'antariksa-bench-')), 'turning.play');
fs.writeFileSync(turning_script, ['start putar_planet', `press ${planet.x} ${720 - planet.y}`,
  ...Array.from({length: frames}, (_, step) => `move ${dragged_to(step + 1)} ${720 - planet.y}`),
  'release', ''].join('\n'));
const start_script = path.join(path.dirname(turning_script), 'start.play');
fs.writeFileSync(start_script, 'start putar_planet\n');
const play_in_window = (script) => {
  const {stderr: report} = spawnSync('/usr/bin/time', ['-f', '%U %S %M', 'xvfb-run', '-a', '-s', '-screen 0 1280x720x24',
    native, 'play', script, '--window', '--scenes', path.join(here, '../../scenes')],
    {encoding: 'utf8', stdio: ['ignore', 'ignore', 'pipe'], env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
  const [user, system, kilobytes] = report.trim().split('\n').pop().split(' ').map(Number);
  return {cpu: user + system, kilobytes};
};
const start = play_in_window(start_script).cpu;
for (const [what, script] of [['menu', path.join(here, 'menu.play')], ['planet at rest', path.join(here, 'lesson.play')],
                              ['planet turning', turning_script]]) {
  const {cpu, kilobytes} = play_in_window(script);
  console.log(`${what}, desktop window: ${(1000 * (cpu - start) / frames).toFixed(2)} ms of CPU per frame ` +
              `(${frames} frames, less the start's ${(1000 * start).toFixed(0)} ms), memory ${(kilobytes / 1024).toFixed(0)} MB`);
}
fs.rmSync(path.dirname(turning_script), {recursive: true, force: true});
