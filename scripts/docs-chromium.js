// The user guide's Chromium work, in Debian's Chromium through playwright-core:
//   node docs-chromium.js shots TESSALINE MENU OUTDIR   pictures of the published page in each mode
//   node docs-chromium.js pdf HTML PDF                  the guide printed to PDF
// Every wait is for a state of the page (a box's place, the fonts loaded), never a fixed time, so
// the pictures come out the same on a busy machine.
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const root = path.resolve(__dirname, '..');
const { chromium } = require(path.join(root, 'node_modules', 'playwright-core'));
const { launchChromium } = require(path.join(root, 'tests', 'browser', 'support', 'chromium'));
const { serveFolder } = require(path.join(root, 'tests', 'browser', 'support', 'static-server'));

const WIDE = { width: 900, height: 420 };
const NARROW = { width: 380, height: 520 };
const MODES = [
  { name: 'default', value: 0 },
  { name: 'slide', value: 1 },
  { name: 'panel', value: 2 },
];
const MENU = '#menu1';
const DROPDOWN = `${MENU} ul.navbar-nav > li.dropdown > a.dropdown-toggle`;
const TOGGLE = `${MENU} .navbar-toggle`;

// Waits until the menu's left edge stays put between two frames: a slide has ended.
async function settled(page) {
  await page.waitForFunction(() => new Promise((resolve) => {
    const menu = document.querySelector('#wb_menu1');
    const left = () => Math.round(menu.getBoundingClientRect().left);
    const first = left();
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(first === left())));
  }), null, { timeout: 10000 });
}

async function shots(tessaline, menu, out) {
  const work = fs.mkdtempSync(path.join(out, 'pages-'));
  for (const mode of MODES) {
    const file = path.join(work, `${mode.name}.tsl`);
    fs.copyFileSync(menu, file);
    execFileSync(tessaline, ['set', file, `m_nMode=${mode.value}`], { stdio: 'ignore' });
    execFileSync(tessaline, ['publish', file, path.join(work, mode.name)], { stdio: 'ignore' });
  }
  const server = await serveFolder(work);
  const browser = await launchChromium({ chromium });
  try {
    const take = async (mode, viewport, name, act) => {
      const page = await browser.newPage({ viewport });
      await page.goto(`${server.origin}/${mode.name}/index.html`);
      await page.evaluate(() => document.fonts.ready.then(() => true));
      await settled(page);
      if (act) {
        await act(page);
        await settled(page);
      }
      await page.screenshot({ path: path.join(out, `page-${mode.name}-${name}.png`) });
      await page.close();
    };
    const openDropdown = async (page) => {
      await page.hover(`${MENU} ul.navbar-nav`);
      await settled(page);
      await page.click(DROPDOWN);
      await page.waitForSelector(`${MENU} li.dropdown.open .dropdown-menu`, { state: 'visible' });
    };
    const openNarrow = async (page) => {
      await page.click(TOGGLE);
      await page.waitForFunction((q) => {
        const e = document.querySelector(q);
        return e && e.classList.contains('in') && !e.classList.contains('collapsing');
      }, `${MENU} .menu1-navbar-collapse`);
    };
    for (const mode of MODES) {
      await take(mode, WIDE, 'wide', null);
      await take(mode, WIDE, 'wide-open', openDropdown);
      await take(mode, NARROW, 'narrow', null);
      await take(mode, NARROW, 'narrow-open', openNarrow);
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function pdf(html, output) {
  const browser = await launchChromium({ chromium });
  try {
    const page = await browser.newPage();
    await page.goto(`file://${path.resolve(html)}`, { waitUntil: 'load' });
    await page.evaluate(() => document.fonts.ready.then(() => true));
    const done = await page.evaluate(() => [...document.images].every((i) => i.complete && i.naturalWidth > 0));
    if (!done) {
      throw new Error(`${html}: a picture is missing`);
    }
    await page.pdf({
      path: output,
      format: 'A4',
      margin: { top: '18mm', bottom: '18mm', left: '16mm', right: '16mm' },
      printBackground: true,
      displayHeaderFooter: true,
      headerTemplate: '<span></span>',
      footerTemplate: '<div style="font-size:8pt;width:100%;text-align:center;color:#666">'
        + 'Tessaline user guide · <span class="pageNumber"></span></div>',
    });
  } finally {
    await browser.close();
  }
}

async function main() {
  const [what, ...args] = process.argv.slice(2);
  if (what === 'shots' && args.length === 3) {
    await shots(...args);
  } else if (what === 'pdf' && args.length === 2) {
    await pdf(...args);
  } else {
    console.error('usage: docs-chromium.js shots TESSALINE MENU OUTDIR | pdf HTML PDF');
    process.exit(2);
  }
}

main().catch((e) => {
  console.error(`docs: ${e.message.split('\n')[0]}`);
  process.exit(1);
});
