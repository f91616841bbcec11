// Debian's chromium, headless with WebGL on the CPU, driven by puppeteer-core: a fresh profile
// each time, nothing fetched from the network (no address but 127.0.0.1 resolves, so a link that
// the course opens goes nowhere), the sandbox off only for root, who may not have it.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';

export const viewport = {width: 1280, height: 720, deviceScaleFactor: 1};

// `puppeteer`: the folder of the puppeteer-core package (tools/setup-web installs it).
export async function launch(puppeteer) {
  const {launch: start} = createRequire(import.meta.url)(puppeteer);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'antariksa-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--no-first-run',
                '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
                `--user-data-dir=${profile}`, `--window-size=${viewport.width},${viewport.height}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await start({executablePath: '/usr/bin/chromium', headless: false, args,
                               defaultViewport: viewport});
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Resolves once the page runs `scene` (the program names it on the body).
export function scene(page, name, timeout = 30000) {
  return page.waitForSelector(`body[data-scene="${name}"]`, {timeout});
}
