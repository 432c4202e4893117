// The published menu in a real browser: narrow header bar and toggle, wide vertical list, the
// slide-in and panel modes, the icons drawn from the page's cut-down font, the keyboard, what
// assistive technology is told, a visitor who asks for reduced motion, and a page that stays
// inside its own folder and loads everything the folder holds.
// Usage: node menu.test.js TESSALINE SCREENSHOT_DIR chromium|firefox
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test, before, after } = require('node:test');
const { pathToFileURL } = require('url');

const { runAxe } = require('./support/axe');
const { launch } = require('./support/browsers');
const { serveFolder } = require('./support/static-server');
const { makeRunner, linkIndexes } = require('./support/tessaline');

const [exe, shotDir, browserName] = process.argv.slice(2);
if (!exe || !shotDir || !browserName) {
  console.error('usage: node menu.test.js TESSALINE SCREENSHOT_DIR chromium|firefox');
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
let driver;
// What axe reported, kept beside the screenshots: case, layout and state, then the violations.
const axeRecord = {};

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
  driver = await launch(browserName);
});

after(async () => {
  fs.writeFileSync(path.join(shotDir, `${browserName}-axe.json`), JSON.stringify(axeRecord, null, 2));
  if (driver) {
    await driver.close();
  }
  if (server) {
    await server.close();
  }
  fs.rmSync(work, { recursive: true, force: true });
});

const folderOf = (c) => (c.fromDisk
  ? `${pathToFileURL(path.join(work, c.name)).href}/`
  : `${server.origin}/${c.name}/`);

// Opens a case's page in a watched session (support/browsers.js): requests that leave the case's
// folder are refused and recorded, as are failed loads, console errors and uncaught exceptions.
async function openPage(c, viewport, options = {}) {
  const s = await driver.open(viewport, folderOf(c), options);
  await s.goto(`${folderOf(c)}index.html`);
  await s.evaluate(() => document.fonts.ready.then(() => true));
  // A marker that a reload would lose: links must not navigate away.
  await s.evaluate(() => {
    window.tessalineMarker = 1;
  });
  return s;
}

async function shoot(s, c, what) {
  await s.screenshot(path.join(shotDir, `${browserName}-${c.name}-${what}.png`));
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
// The first drop-down's parts, and the icon of the first entry without children.
const firstDropdown = {
  toggle: `${sel.dropdown} > a.dropdown-toggle`,
  list: `${sel.dropdown} > .dropdown-menu`,
  child: `${sel.dropdown} .dropdown-menu a[href^="#link-"]`,
};
const plainEntry = `${sel.entries}:not(.dropdown) > a`;
const plainEntryIcon = `${plainEntry} > .menu-icon`;

// A box of its own and not hidden: what a person can see (and what playwright calls visible).
const isVisible = (s, selector) => s.evaluate((q) => {
  const e = document.querySelector(q);
  if (!e) {
    return false;
  }
  const r = e.getBoundingClientRect();
  return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden';
}, selector);

const waitVisible = (s, selector, visible = true) => s.waitFor(([q, want]) => {
  const e = document.querySelector(q);
  const r = e ? e.getBoundingClientRect() : { width: 0, height: 0 };
  return (r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden') === want;
}, [selector, visible], 3000).catch(() => assert.fail(`${selector} never ${visible ? 'shown' : 'hidden'}`));

const textOf = (s, selector) => s.evaluate((q) => document.querySelector(q).textContent, selector);
const attrOf = (s, selector, name) =>
  s.evaluate(([q, a]) => document.querySelector(q).getAttribute(a), [selector, name]);

async function box(s, selector) {
  const b = await s.evaluate((q) => {
    const e = document.querySelector(q);
    if (!e) {
      return null;
    }
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  }, selector);
  assert.ok(b, `${selector} has no box`);
  return b;
}

async function checkFonts(s) {
  const family = await s.evaluate((q) => getComputedStyle(document.querySelector(q)).fontFamily, `#${ID} .fa`);
  assert.match(family, /FontAwesome/);
  const faces = await s.evaluate(() =>
    [...document.fonts].map((f) => ({ family: f.family.replace(/["']/g, ''), status: f.status })));
  assert.ok(faces.some((f) => f.family === 'FontAwesome' && f.status === 'loaded'),
    `no loaded FontAwesome face: ${JSON.stringify(faces)}`);
  const iconFonts = await s.platformFonts(`#${ID} .fa`);
  if (iconFonts) {
    assert.ok(iconFonts.some((f) => f.familyName === 'FontAwesome' && f.isCustomFont),
      `icons drawn with ${JSON.stringify(iconFonts)}`);
    // The menu's font is a system font by name: it must resolve to a real face, not a fallback.
    const textFonts = await s.platformFonts(`${sel.entries} > a`);
    assert.ok(textFonts.some((f) => /^(Arial|Liberation Sans|Arimo)$/.test(f.familyName)),
      `entry text drawn with ${JSON.stringify(textFonts)}`);
  }
}

// The whole icon set, for comparison: what the page would draw with all of Font Awesome.
const fullIconFont = fs.readFileSync(
  path.join(__dirname, '..', '..', 'node_modules', 'font-awesome', 'fonts', 'fontawesome-webfont.woff2'));

// Every icon of the menu is drawn from the page's own font, glyph by glyph as wide as in the whole
// set, and a glyph the menu does not use is not in it: the page loads the cut-down font.
async function checkIconGlyphs(s, c) {
  const widths = await s.evaluate(async (bytes) => {
    const full = new FontFace('WholeIconSet', Uint8Array.from(atob(bytes), (ch) => ch.charCodeAt(0)));
    document.fonts.add(await full.load());
    const width = (family, text) => {
      const e = document.createElement('span');
      Object.assign(e.style, { font: `100px ${family}`, position: 'absolute', whiteSpace: 'pre' });
      e.textContent = text;
      document.body.appendChild(e);
      const w = e.getBoundingClientRect().width;
      e.remove();
      return w;
    };
    const icons = [...document.querySelectorAll('.menu-icon')].map((e) => getComputedStyle(e, '::before').content);
    // fa-ellipsis-v: narrow in the whole set, and no icon of the default menus.
    const unused = '\uf142';
    return {
      icons: icons.map((content) => {
        const glyph = content.slice(1, -1);
        return { code: glyph.codePointAt(0).toString(16), page: width('FontAwesome', glyph), full: width('WholeIconSet', glyph) };
      }),
      unused: { page: width('FontAwesome', unused), full: width('WholeIconSet', unused) },
    };
  }, fullIconFont.toString('base64'));
  const shown = c.record.m_items.filter((e) => e.m_strIcon).length;
  assert.ok(widths.icons.length >= shown, `only ${widths.icons.length} icons in the page`);
  for (const icon of widths.icons) {
    assert.ok(icon.full > 10, `U+${icon.code} has no glyph in the whole set`);
    assert.ok(Math.abs(icon.page - icon.full) < 0.5, `U+${icon.code} drawn ${icon.page} px wide, not ${icon.full}`);
  }
  assert.ok(Math.abs(widths.unused.page - widths.unused.full) > 1,
    `a glyph the menu does not use is in the page's font: ${JSON.stringify(widths.unused)}`);
  if (!c.fromDisk) {
    assert.ok(s.loaded.some((url) => /\/fonts\/fontawesome-webfont\.woff2\?v=[0-9A-F]{8}$/.test(url)),
      `the cut-down font was not loaded: ${s.loaded.join(', ')}`);
  }
  assert.ok(fs.statSync(path.join(work, c.name, 'fonts', 'fontawesome-webfont.woff2')).size < 4000);
}

// The menu is a navigation landmark named by its title, and the page's content its main one.
async function expectLandmarks(s, c) {
  assert.equal(await s.countByRole('navigation', c.record.m_strTitle), 1, 'no navigation landmark named by the title');
  assert.equal(await s.evaluate((q) => document.querySelector(q).closest('nav') !== null, sel.entries), true);
  assert.equal(await s.evaluate(() => document.querySelectorAll('main').length), 1, 'no main landmark');
}

async function expectNoReload(s) {
  assert.equal(await s.evaluate(() => window.tessalineMarker), 1, 'the page was reloaded');
}

// Each top-level entry is a link named by its text alone: no icon glyph is read with it.
async function expectLinkNames(s, c) {
  for (const entry of c.record.m_items) {
    assert.equal(await s.countByRole('link', entry.m_strText), 1,
      `no link named exactly "${entry.m_strText}"`);
  }
}

async function expectExpanded(s, value) {
  await s.waitFor(([q, want]) => document.querySelector(q).getAttribute('aria-expanded') === want,
    [sel.toggle, value]).catch(() => {});
  assert.equal(await attrOf(s, sel.toggle, 'aria-expanded'), value, 'the toggle reports the wrong state');
}

async function expectAxeClean(s, c, state) {
  const result = await runAxe(s, `#${ID}-navbar-collapse`);
  axeRecord[`${c.name} ${state}`] = result.all;
  assert.deepEqual(result.blocking, [], `axe, ${state}`);
}

// Presses KEY until the focus is on TARGET, at most LIMIT times.
async function pressUntilFocused(s, key, target, limit = 12) {
  for (let i = 0; i < limit; i++) {
    await s.press(key);
    if (await s.evaluate((q) => document.activeElement === document.querySelector(q), target)) {
      return;
    }
  }
  const at = await s.evaluate(() => document.activeElement.outerHTML.slice(0, 120));
  assert.fail(`${key} never reached ${target}; the focus is on ${at}`);
}

// The focused element lies wholly inside the window, where the user can see it.
async function expectFocusInView(s, viewport) {
  const f = await s.evaluate(() => {
    const r = document.activeElement.getBoundingClientRect();
    return { x: r.x, y: r.y, right: r.right, bottom: r.bottom, html: document.activeElement.outerHTML.slice(0, 80) };
  });
  // A pixel of slack: the slide-in is taken as done within a pixel of its end.
  assert.ok(f.x > -1 && f.right < viewport.width + 1 && f.y > -1 && f.bottom < viewport.height + 1,
    `focus off screen at ${f.x},${f.y} to ${f.right},${f.bottom}: ${f.html}`);
}

const focusInMenu = (s) => s.evaluate((q) => document.querySelector(q).contains(document.activeElement), sel.menu);

async function narrowCase(c) {
  const s = await openPage(c, NARROW);
  try {
    assert.ok(await isVisible(s, sel.toggle), 'toggle hidden');
    assert.ok(await isVisible(s, sel.title), 'title hidden');
    assert.equal((await textOf(s, sel.title)).trim(), c.record.m_strTitle);
    assert.equal(await isVisible(s, sel.collapse), false, 'entries shown before the toggle');
    const header = await box(s, `#${ID} .navbar-header`);
    assert.ok(Math.abs(header.width - NARROW.width) < 1, `header bar ${header.width} px wide`);
    // The toggle is a button named by the title, and says that the list is closed.
    assert.equal(await s.countByRole('button', c.record.m_strTitle), 1, 'no button named by the title');
    await expectExpanded(s, 'false');
    await shoot(s, c, 'narrow-closed');
    await expectLandmarks(s, c);
    await expectAxeClean(s, c, 'narrow closed');

    await s.click(sel.toggle);
    await waitVisible(s, `${sel.collapse}.in`);
    assert.ok(await isVisible(s, sel.entries), 'entries still hidden after the toggle');
    await expectExpanded(s, 'true');

    await s.click(firstDropdown.toggle);
    assert.match(await s.evaluate((q) => document.querySelector(q).className, sel.dropdown), /\bopen\b/);
    assert.ok(await isVisible(s, firstDropdown.list), 'drop-down stays closed');
    await shoot(s, c, 'narrow-open');
    // The icons are only drawn while the list is open.
    await checkFonts(s);
    await expectLinkNames(s, c);
    await expectAxeClean(s, c, 'narrow open');

    // A plain link closes the opened list: a child with a target where there is one, else an
    // entry without children.
    if (c.links) {
      const href = await attrOf(s, firstDropdown.child, 'href');
      await s.click(firstDropdown.child);
      assert.equal(await s.evaluate(() => location.hash), href);
    } else {
      await s.click(plainEntry);
    }
    await waitVisible(s, sel.collapse, false);
    assert.equal(await isVisible(s, `${sel.collapse}.in`), false);
    await expectExpanded(s, 'false');
    await expectNoReload(s);

    // From the title back to the toggle by keyboard, which opens the list again; then a tap on an
    // entry's icon, not on its text, closes it.
    await s.click(sel.title);
    await pressUntilFocused(s, 'Shift+Tab', sel.toggle);
    await s.press('Enter');
    await waitVisible(s, `${sel.collapse}.in`);
    await expectExpanded(s, 'true');
    await s.click(plainEntryIcon);
    await waitVisible(s, sel.collapse, false);
    await expectExpanded(s, 'false');
    await expectNoReload(s);
    assert.deepEqual(s.problems, []);
  } finally {
    await s.close();
  }
}

async function expectVerticalList(s) {
  const boxes = await s.evaluate((q) => [...document.querySelectorAll(q)].map((e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, h: r.height };
  }), sel.entries);
  assert.ok(boxes.length > 1);
  for (let i = 1; i < boxes.length; i++) {
    assert.ok(Math.abs(boxes[i].x - boxes[0].x) < 1, `entry ${i} not under the first`);
    assert.ok(boxes[i].y >= boxes[i - 1].y + boxes[i - 1].h - 1, `entry ${i} not below ${i - 1}`);
  }
}

const menuLeftIs = (s, x) => s.waitFor(([q, want]) =>
  Math.abs(document.querySelector(q).getBoundingClientRect().x - want) < 1, [sel.menu, x])
  .catch(() => assert.fail(`the menu's left edge never reached ${x}`));

// Every file of the published folder was loaded by the page: nothing is shipped for nothing.
async function expectEveryFileLoaded(s, c) {
  const folder = folderOf(c);
  const loaded = new Set(s.loaded
    .filter((url) => url.startsWith(folder))
    .map((url) => decodeURIComponent(new URL(url).pathname.slice(new URL(folder).pathname.length))));
  const files = fs.readdirSync(path.join(work, c.name), { recursive: true })
    .filter((f) => fs.statSync(path.join(work, c.name, f)).isFile())
    .map((f) => f.split(path.sep).join('/'));
  assert.deepEqual(files.filter((f) => !loaded.has(f)), [], `loaded only ${[...loaded].join(', ')}`);
}

// Keyboard: the first Tab lands on the first entry, which the user must see; in the slide-in and
// panel modes the menu slides in for it. Enter opens a drop-down, whose entries Tab reaches in
// view, Escape closes it, and once the focus has left the menu it slides out again.
async function wideKeyboard(s, c, pinned, stripX) {
  await s.move(WIDE.width - 10, WIDE.height - 10);
  await pressUntilFocused(s, 'Tab', `${sel.entries} > a`, 1);
  if (pinned) {
    await menuLeftIs(s, 0);
  }
  await expectFocusInView(s, WIDE);
  await shoot(s, c, 'wide-keyboard');
  await pressUntilFocused(s, 'Tab', firstDropdown.toggle);
  await expectFocusInView(s, WIDE);
  await s.press('Enter');
  assert.ok(await isVisible(s, firstDropdown.list), 'Enter leaves the drop-down closed');
  await s.press('Tab');
  assert.ok(await s.evaluate((q) => document.querySelector(q).contains(document.activeElement),
    firstDropdown.list), 'Tab does not reach the drop-down');
  await expectFocusInView(s, WIDE);
  await s.press('Escape');
  await waitVisible(s, firstDropdown.list, false);
  // Back past the first entry, out of the menu.
  for (let i = 0; i < 12 && await focusInMenu(s); i++) {
    await s.press('Shift+Tab');
  }
  assert.equal(await focusInMenu(s), false, 'the focus never left the menu');
  if (pinned) {
    await menuLeftIs(s, stripX);
  }
}

async function wideCase(c) {
  const s = await openPage(c, WIDE);
  try {
    assert.equal(await isVisible(s, sel.toggle), false, 'toggle shown');
    assert.equal(await isVisible(s, sel.title), false, 'title shown');
    assert.ok(await isVisible(s, sel.collapse), 'entries hidden');
    await expectVerticalList(s);
    await expectLinkNames(s, c);
    await expectLandmarks(s, c);

    const mode = c.record.m_nMode;
    const pinned = mode === 1 || mode === 2;
    const strip = c.record.m_nIconSize + 2 * c.record.m_nPaddingRight;
    const wrapper = await box(s, sel.wrapper);
    const menu = await box(s, sel.menu);
    // Without the visitor asking for less motion, the strip slides.
    assert.equal(await transitionOf(s, sel.menu), pinned ? '0.2s' : '0s');
    if (pinned) {
      assert.equal(wrapper.x, 0, 'wrapper not at the left edge');
      if (mode === 2) {
        assert.equal(wrapper.y, 0);
        assert.equal(wrapper.height, WIDE.height, 'panel does not span the window height');
      }
      assert.ok(Math.abs(menu.x + menu.width - strip) < 1, `visible strip ends at ${menu.x + menu.width}`);
      assert.ok(menu.x < 0);
      await shoot(s, c, 'wide-strip');
    } else {
      // Where the page put it: the page's own rules for the wrapper at this width.
      assert.deepEqual({ x: wrapper.x, y: wrapper.y, width: wrapper.width },
        { x: 16, y: 16, width: 240 });
      assert.equal(menu.x, wrapper.x);
    }
    await expectAxeClean(s, c, 'wide');
    await wideKeyboard(s, c, pinned, menu.x);

    if (pinned) {
      const first = await box(s, `${sel.entries} > a`);
      await s.move(strip / 2, first.y + first.height / 2);
      await menuLeftIs(s, 0);
      await shoot(s, c, 'wide-slid-in');
    }

    // The pointer stays on the menu, so a slid-in menu stays in while its drop-down opens.
    await s.click(firstDropdown.toggle);
    assert.ok(await isVisible(s, firstDropdown.list), 'drop-down stays closed');
    await shoot(s, c, 'wide-dropdown');
    await checkFonts(s);
    await expectAxeClean(s, c, 'wide drop-down open');
    await checkIconGlyphs(s, c);

    // A link clicked keeps the focus, yet the menu slides out when the pointer leaves it.
    if (pinned) {
      await s.move(WIDE.width - 10, WIDE.height - 10);
      await menuLeftIs(s, menu.x);
    }
    if (!c.fromDisk) {
      await expectEveryFileLoaded(s, c);
    }
    assert.deepEqual(s.problems, []);
  } finally {
    await s.close();
  }
}

const transitionOf = (s, selector) => s.evaluate((q) => getComputedStyle(document.querySelector(q)).transitionDuration, selector);

// What is moving in the page, and what of the menu could: a transition or animation declared on
// the menu or any element in it.
const motion = (s) => s.evaluate((q) => ({
  running: document.getAnimations().map((a) => `${a.constructor.name} ${a.transitionProperty || a.animationName || ''}`),
  declared: [document.querySelector(q), ...document.querySelectorAll(`${q} *`)]
    .map((e) => [e, getComputedStyle(e)])
    .filter(([, st]) => st.transitionDuration.split(',').some((d) => parseFloat(d) > 0) ||
      st.animationName.split(',').some((n) => n.trim() !== 'none'))
    .map(([e, st]) => `${e.tagName}.${e.className}: ${st.transition} ${st.animationName}`),
}), sel.menu);

// A visitor who asks for reduced motion: nothing of the menu moves, it is where it goes at once.
async function reducedMotionCase(c) {
  const wide = await openPage(c, WIDE, { reducedMotion: true });
  try {
    assert.equal(await wide.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches), true,
      'the browser does not ask for reduced motion');
    assert.deepEqual(await motion(wide), { running: [], declared: [] });
    const mode = c.record.m_nMode;
    if (mode === 1 || mode === 2) {
      const strip = c.record.m_nIconSize + 2 * c.record.m_nPaddingRight;
      const menu = await box(wide, sel.menu);
      const first = await box(wide, `${sel.entries} > a`);
      await wide.move(strip / 2, first.y + first.height / 2);
      // At once, on the first look after the pointer came: no frame of a slide in between.
      assert.equal((await box(wide, sel.menu)).x, 0, 'the menu is not in at once');
      assert.deepEqual((await motion(wide)).running, []);
      await shoot(wide, c, 'wide-reduced-motion-in');
      await wide.move(WIDE.width - 10, WIDE.height - 10);
      assert.equal((await box(wide, sel.menu)).x, menu.x, 'the menu is not out at once');
      assert.deepEqual((await motion(wide)).running, []);
    }
    await wide.click(firstDropdown.toggle);
    assert.ok(await isVisible(wide, firstDropdown.list), 'drop-down stays closed');
    assert.deepEqual(await motion(wide), { running: [], declared: [] });
    assert.deepEqual(wide.problems, []);
  } finally {
    await wide.close();
  }
  const narrow = await openPage(c, NARROW, { reducedMotion: true });
  try {
    await narrow.click(sel.toggle);
    await waitVisible(narrow, `${sel.collapse}.in`);
    assert.deepEqual(await motion(narrow), { running: [], declared: [] });
    await shoot(narrow, c, 'narrow-reduced-motion-open');
    assert.deepEqual(narrow.problems, []);
  } finally {
    await narrow.close();
  }
}

for (const c of CASES) {
  test(`${browserName}: ${c.name} menu below its breakpoint`, () => narrowCase(c));
  test(`${browserName}: ${c.name} menu above its breakpoint`, () => wideCase(c));
  test(`${browserName}: ${c.name} menu for a visitor who asks for reduced motion`, () => reducedMotionCase(c));
}
