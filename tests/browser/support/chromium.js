// Debian's Chromium, found through $TESSALINE_CHROMIUM or on PATH; never a downloaded browser.
'use strict';

const fs = require('fs');
const path = require('path');

const ARGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

function findChromium() {
  const setting = process.env.TESSALINE_CHROMIUM;
  if (setting) {
    return setting;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('Chromium not found on PATH (install Debian\'s chromium, or set TESSALINE_CHROMIUM)');
}

async function launchChromium(playwright) {
  return playwright.chromium.launch({ executablePath: findChromium(), args: ARGS });
}

module.exports = { launchChromium };
