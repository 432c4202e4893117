// The published menu in a real browser: narrow header bar and toggle, wide vertical list, the
// slide-in and panel modes, the icon font, and a page that stays inside its own folder.
// Usage: node menu.test.js TESSALINE SCREENSHOT_DIR
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, before, after } = require('node:test');
const { pathToFileURL } = require('url');

const { launchChromium } = require('./support/chromium');
const { serveFolder } = require('./support/static-server');
const { makeRunner, linkIndexes } = require('./support/tessaline');

const root = path.resolve(__dirname, '..', '..');
const playwright = require(path.join(root, 'node_modules', 'playwright-core'));

const [exe, shotDir] = process.argv.slice(2);
if (!exe || !shotDir) {
  console.error('usage: node menu.test.js TESSALINE SCREENSHOT_DIR');
  process.exit(2);
}
const tessaline = makeRunner(exe);

const NARROW = { width: 400, height: 700 };
const WIDE = { width: 1024, height: 768 };
const ID = 'menu1';

// The default menu as a new object makes it; the others switch the mode, give the child entries
// in-page targets and sort the scripts into sub-folders, as a host's rules would.
const CASES = [
  { name: 'default', mode: null, links: false, folders: null },
  // The same page opened from its folder on disk, as a person opens the demo.
  { name: 'default-disk', mode: null, links: false, folders: null, fromDisk: true },
  { name: 'mode0', mode: 0, links: true, folders: 'js|js,css|css' },
  { name: 'mode1', mode: 1, links: true, folders: 'js|scripts' },
  { name: 'mode2', mode: 2, links: true, folders: null },
];

let work;
let server;
let browser;

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaline-browser-'));
  fs.mkdirSync(shotDir, { recursive: true });
  for (const c of CASES) {
    const file = path.join(work, `${c.name}.tsl`);
    tessaline.run('new', file);
    if (c.mode !== null) {
      tessaline.run('set', file, `m_nMode=${c.mode}`);
    }
    if (c.links) {
      const assignments = linkIndexes(tessaline.dump(file).m_items)
        .filter(({ entry, parent }) => parent && entry.m_strText !== '---')
        .map(({ index }) => `${index}=#link-${index}`);
      tessaline.run('link', file, ...assignments);
    }
    const args = ['publish', file, path.join(work, c.name)];
    if (c.folders) {
      args.push('--folders', c.folders);
    }
    tessaline.run(...args);
    c.record = tessaline.dump(file);
  }
  server = await serveFolder(work);
  browser = await launchChromium(playwright);
});

after(async () => {
  if (browser) {
    await browser.close();
  }
  if (server) {
    await server.close();
  }
  fs.rmSync(work, { recursive: true, force: true });
});

// Opens a case's page and watches it: requests that leave the case's folder are refused and
// recorded, as are failed loads, console errors and uncaught exceptions.
async function openPage(c, viewport) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const folder = c.fromDisk
    ? `${pathToFileURL(path.join(work, c.name)).href}/`
    : `${server.origin}/${c.name}/`;
  const problems = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(folder)) {
      return route.continue();
    }
    problems.push(`request outside the folder: ${url}`);
    return route.abort();
  });
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => {
    if (r.status() >= 400) {
      problems.push(`HTTP ${r.status()}: ${r.url()}`);
    }
  });
  page.on('console', (m) => {
    if (m.type() === 'error') {
      problems.push(`console error: ${m.text()}`);
    }
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(`${folder}index.html`, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  // A marker that a reload would lose: links must not navigate away.
  await page.evaluate(() => {
    window.tessalineMarker = 1;
  });
  return { context, page, problems };
}

async function shoot(page, c, what) {
  await page.screenshot({ path: path.join(shotDir, `${c.name}-${what}.png`) });
}

const sel = {
  menu: `#${ID}`,
  wrapper: `#wb_${ID}`,
  title: `#${ID}-navbar-text`,
  toggle: `#${ID} .navbar-toggle`,
  collapse: `#${ID} .${ID}-navbar-collapse`,
  entries: `#${ID} ul.navbar-nav > li`,
  dropdown: `#${ID} ul.navbar-nav > li.dropdown`,
};

async function box(page, selector) {
  const b = await page.locator(selector).first().boundingBox();
  assert.ok(b, `${selector} has no box`);
  return b;
}

// The font that really drew an element's text, as the browser reports it.
async function platformFonts(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root: doc } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: doc.nodeId, selector });
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  await cdp.detach();
  return fonts;
}

async function checkFonts(page) {
  const family = await page.$eval(`#${ID} .fa`, (e) => getComputedStyle(e).fontFamily);
  assert.match(family, /FontAwesome/);
  const faces = await page.evaluate(() =>
    [...document.fonts].map((f) => ({ family: f.family.replace(/["']/g, ''), status: f.status })));
  assert.ok(faces.some((f) => f.family === 'FontAwesome' && f.status === 'loaded'),
    `no loaded FontAwesome face: ${JSON.stringify(faces)}`);
  const iconFonts = await platformFonts(page, `#${ID} .fa`);
  assert.ok(iconFonts.some((f) => f.familyName === 'FontAwesome' && f.isCustomFont),
    `icons drawn with ${JSON.stringify(iconFonts)}`);
  // The menu's font is a system font by name: it must resolve to a real face, not a fallback.
  const textFonts = await platformFonts(page, `${sel.entries} > a`);
  assert.ok(textFonts.some((f) => /^(Arial|Liberation Sans|Arimo)$/.test(f.familyName)),
    `entry text drawn with ${JSON.stringify(textFonts)}`);
}

async function expectNoReload(page) {
  assert.equal(await page.evaluate(() => window.tessalineMarker), 1, 'the page was reloaded');
}

async function narrowCase(c) {
  const { context, page, problems } = await openPage(c, NARROW);
  try {
    assert.ok(await page.isVisible(sel.toggle), 'toggle hidden');
    assert.ok(await page.isVisible(sel.title), 'title hidden');
    assert.equal((await page.textContent(sel.title)).trim(), c.record.m_strTitle);
    assert.equal(await page.isVisible(sel.collapse), false, 'entries shown before the toggle');
    const header = await box(page, `#${ID} .navbar-header`);
    assert.ok(Math.abs(header.width - NARROW.width) < 1, `header bar ${header.width} px wide`);
    await shoot(page, c, 'narrow-closed');

    await page.click(sel.toggle);
    await page.waitForSelector(`${sel.collapse}.in`, { state: 'visible' });
    assert.ok(await page.isVisible(sel.entries), 'entries still hidden after the toggle');

    const dropdown = page.locator(sel.dropdown).first();
    await dropdown.locator('> a.dropdown-toggle').click();
    assert.match(await dropdown.getAttribute('class'), /\bopen\b/);
    assert.ok(await dropdown.locator('.dropdown-menu').isVisible(), 'drop-down stays closed');
    await shoot(page, c, 'narrow-open');
    // The icons are only drawn while the list is open.
    await checkFonts(page);

    // A plain link closes the opened list: a child with a target where there is one, else an
    // entry without children.
    const child = dropdown.locator('.dropdown-menu a[href^="#link-"]').first();
    if (c.links) {
      const href = await child.getAttribute('href');
      await child.click();
      assert.equal(await page.evaluate(() => location.hash), href);
    } else {
      await page.locator(`${sel.entries}:not(.dropdown) > a`).first().click();
    }
    await page.waitForSelector(sel.collapse, { state: 'hidden' });
    assert.equal(await page.isVisible(`${sel.collapse}.in`), false);
    await expectNoReload(page);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
}

async function expectVerticalList(page) {
  const boxes = await page.$$eval(sel.entries, (items) =>
    items.map((e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, h: r.height };
    }));
  assert.ok(boxes.length > 1);
  for (let i = 1; i < boxes.length; i++) {
    assert.ok(Math.abs(boxes[i].x - boxes[0].x) < 1, `entry ${i} not under the first`);
    assert.ok(boxes[i].y >= boxes[i - 1].y + boxes[i - 1].h - 1, `entry ${i} not below ${i - 1}`);
  }
}

const menuLeftIs = (page, x) => page.waitForFunction(([s, want]) =>
  Math.abs(document.querySelector(s).getBoundingClientRect().x - want) < 1,
[sel.menu, x], { timeout: 2000 });

async function wideCase(c) {
  const { context, page, problems } = await openPage(c, WIDE);
  try {
    assert.equal(await page.isVisible(sel.toggle), false, 'toggle shown');
    assert.equal(await page.isVisible(sel.title), false, 'title shown');
    assert.ok(await page.isVisible(sel.collapse), 'entries hidden');
    await expectVerticalList(page);

    const mode = c.record.m_nMode;
    const pinned = mode === 1 || mode === 2;
    const strip = c.record.m_nIconSize + 2 * c.record.m_nPaddingRight;
    const wrapper = await box(page, sel.wrapper);
    const menu = await box(page, sel.menu);
    if (pinned) {
      assert.equal(wrapper.x, 0, 'wrapper not at the left edge');
      if (mode === 2) {
        assert.equal(wrapper.y, 0);
        assert.equal(wrapper.height, WIDE.height, 'panel does not span the window height');
      }
      assert.ok(Math.abs(menu.x + menu.width - strip) < 1, `visible strip ends at ${menu.x + menu.width}`);
      assert.ok(menu.x < 0);
      await shoot(page, c, 'wide-strip');

      const first = await box(page, `${sel.entries} > a`);
      await page.mouse.move(strip / 2, first.y + first.height / 2);
      await menuLeftIs(page, 0);
      await shoot(page, c, 'wide-slid-in');
    } else {
      // Where the page put it: the page's own rules for the wrapper at this width.
      assert.deepEqual({ x: wrapper.x, y: wrapper.y, width: wrapper.width },
        { x: 16, y: 16, width: 240 });
      assert.equal(menu.x, wrapper.x);
    }

    // The pointer stays on the menu, so a slid-in menu stays in while its drop-down opens.
    const dropdown = page.locator(sel.dropdown).first();
    await dropdown.locator('> a.dropdown-toggle').click();
    assert.ok(await dropdown.locator('.dropdown-menu').isVisible(), 'drop-down stays closed');
    await shoot(page, c, 'wide-dropdown');
    await checkFonts(page);

    if (pinned) {
      await page.mouse.move(WIDE.width - 10, WIDE.height - 10);
      await menuLeftIs(page, menu.x);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
}

for (const c of CASES) {
  test(`${c.name} menu below its breakpoint`, () => narrowCase(c));
  test(`${c.name} menu above its breakpoint`, () => wideCase(c));
}
