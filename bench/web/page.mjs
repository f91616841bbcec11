// Figures of the page in headless Chromium beside the desktop window (README, "The web build"):
// what a first visit transfers, the time from navigation to the first drawn menu frame, the
// CPU time per frame of all of Chromium's processes on the menu and on the turning planet, and
// their memory; the desktop program runs the same scenes in a window under Xvfb.
//
//   node bench/web/page.mjs PAGE NATIVE PUPPETEER
// PAGE: the page's folder; NATIVE: the desktop program; PUPPETEER: puppeteer-core's folder.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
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
const cpu_seconds = (pids) => pids.reduce((sum, pid) => {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return sum + (Number(fields[11]) + Number(fields[12])) / ticks;
  } catch {
    return sum;
  }
}, 0);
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
  window.antariksaScenesAt = {};
  new MutationObserver(() => {
    const name = document.body?.dataset.scene;
    if (name && !(name in window.antariksaScenesAt)) window.antariksaScenesAt[name] = performance.now();
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-scene']});
});
const loading_wait = Number(JSON.parse(fs.readFileSync(path.join(here, '../../scenes/loading.json'), 'utf8'))
  .objects.flatMap((object) => object.components ?? []).find((component) => component.type === 'loading')?.jeda ?? 0);
// The first visit, with a fresh browser and profile; the second, from the service worker.
for (const visit of ['first visit', 'second visit']) {
  await page.goto(server.url);
  await scene(page, 'main');
  const scenes_at = await page.evaluate(() => window.antariksaScenesAt);
  console.log(`${visit}: navigation to the first frame (the loading scene) ${(scenes_at.loading / 1000).toFixed(2)} s, ` +
              `to the first menu frame ${(scenes_at.main / 1000).toFixed(2)} s, of which the loading scene ` +
              `waits ${loading_wait.toFixed(2)} s on purpose`);
  if (visit === 'first visit') {
    console.log(`served on the first visit (uncompressed, the service worker's copy too): ${(server.bytes() / 1e6).toFixed(2)} MB`);
    await page.evaluate(() => navigator.serviceWorker.ready);
  }
}

const pids = descendants(chromium.browser.process().pid);
const measure = async (what) => {
  const frames = await page.evaluate(() => window.antariksaFrames);
  const cpu = cpu_seconds(pids);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const drawn = await page.evaluate(() => window.antariksaFrames) - frames;
  const per_frame = 1000 * (cpu_seconds(pids) - cpu) / drawn;
  console.log(`${what}, page: ${per_frame.toFixed(2)} ms of CPU per frame over ${drawn} frames, ` +
              `memory of Chromium's processes ${resident_mb(pids).toFixed(0)} MB`);
};
const at = (x, y) => [640 + 72 * x, 360 - 72 * y];
await new Promise((resolve) => setTimeout(resolve, 1000));
await measure('menu');
await page.mouse.click(...at(-5.4, 0.2));
await scene(page, 'belajar');
await page.mouse.click(...at(1.8, 0.8));
await scene(page, 'putar_planet');
await measure('turning planet');
await chromium.close();
await server.stop();

for (const [what, script] of [['menu', 'menu.play'], ['turning planet', 'lesson.play']]) {
  const {stderr: report} = spawnSync('/usr/bin/time', ['-f', '%U %S %M', 'xvfb-run', '-a', '-s', '-screen 0 1280x720x24',
    native, 'play', path.join(here, script), '--window', '--scenes', path.join(here, '../../scenes')],
    {encoding: 'utf8', stdio: ['ignore', 'ignore', 'pipe'], env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
  const [user, system, kilobytes] = report.trim().split('\n').pop().split(' ').map(Number);
  const frames = seconds * 60;
  console.log(`${what}, desktop window: ${(1000 * (user + system) / frames).toFixed(2)} ms of CPU per frame ` +
              `(${frames} frames at 60 per second, with the start), memory ${(kilobytes / 1024).toFixed(0)} MB`);
}
