// The two browsers the published menu is checked in, behind one small interface: Debian's Chromium
// through playwright-core, Debian's Firefox ESR through puppeteer-core over WebDriver BiDi. Only
// installed browsers are used; neither library is ever asked to download one.
'use strict';

const path = require('path');

const { launchChromium } = require('./chromium');

const root = path.resolve(__dirname, '..', '..', '..');
const lib = (name) => require(path.join(root, 'node_modules', name));

const FIREFOX_PREFS = {
  // Offline: nothing beyond the page itself.
  'network.captive-portal-service.enabled': false,
  'browser.safebrowsing.update.enabled': false,
  'extensions.update.enabled': false,
  'app.update.enabled': false,
  // Tab reaches links too, as on every desktop but older macOS defaults.
  'accessibility.tabfocus': 7,
};

function firefoxPath() {
  return process.env.TESSALINE_FIREFOX || '/usr/bin/firefox-esr';
}

// A page in a fresh context, watched: requests that leave ALLOWED_PREFIX are refused, and refusals,
// failed loads, HTTP errors, console errors and uncaught exceptions are recorded in `problems`.
// Every URL answered with success goes into `loaded`.
class Session {
  constructor(allowedPrefix) {
    this.allowedPrefix = allowedPrefix;
    this.problems = [];
    this.loaded = [];
  }

  // Whether a request may go ahead; one that leaves the folder is recorded as a problem. The
  // page's empty icon is a data: URL, which Firefox lets the interception see.
  admits(url) {
    if (url.startsWith(this.allowedPrefix) || url.startsWith('data:')) {
      return true;
    }
    this.problems.push(`request outside the folder: ${url}`);
    return false;
  }

  watch(page) {
    page.on('requestfailed', (r) => this.problems.push(`failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on('response', (r) => {
      if (r.status() >= 400) {
        this.problems.push(`HTTP ${r.status()}: ${r.url()}`);
      } else {
        this.loaded.push(r.url());
      }
    });
    page.on('console', (m) => {
      if (m.type() === 'error') {
        this.problems.push(`console error: ${m.text()}`);
      }
    });
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
  }

  goto(url) {
    return this.page.goto(url, { waitUntil: 'load' });
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  // Clicks the middle of the first element that SELECTOR finds, as the pointer would.
  click(selector) {
    return this.page.click(selector);
  }

  move(x, y) {
    return this.page.mouse.move(x, y);
  }

  screenshot(file) {
    return this.page.screenshot({ path: file });
  }

  close() {
    return this.context.close();
  }
}

class ChromiumSession extends Session {
  static async open(browser, viewport, allowedPrefix, options = {}) {
    const context = await browser.newContext({ viewport, reducedMotion: options.reducedMotion ? 'reduce' : 'no-preference' });
    const page = await context.newPage();
    const s = new ChromiumSession(allowedPrefix);
    await context.route('**/*', (route) => (s.admits(route.request().url()) ? route.continue() : route.abort()));
    s.watch(page);
    Object.assign(s, { context, page });
    return s;
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  waitFor(fn, arg, timeout = 2000) {
    return this.page.waitForFunction(fn, arg, { timeout });
  }

  // How many elements the browser exposes with ROLE and exactly the accessible name NAME.
  countByRole(role, name) {
    return this.page.getByRole(role, { name, exact: true }).count();
  }

  // The faces that really drew an element's text, as the browser reports them.
  async platformFonts(selector) {
    const cdp = await this.context.newCDPSession(this.page);
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root: doc } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: doc.nodeId, selector });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    await cdp.detach();
    return fonts;
  }
}

class FirefoxSession extends Session {
  static async open(browser, viewport, allowedPrefix) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    const s = new FirefoxSession(allowedPrefix);
    await page.setRequestInterception(true);
    page.on('request', (request) => (s.admits(request.url()) ? request.continue() : request.abort()));
    s.watch(page);
    Object.assign(s, { context, page });
    return s;
  }

  async press(key) {
    // Playwright's notation, "Shift+Tab", taken apart for puppeteer.
    const keys = key.split('+');
    const last = keys.pop();
    for (const k of keys) {
      await this.page.keyboard.down(k);
    }
    await this.page.keyboard.press(last);
    for (const k of keys.reverse()) {
      await this.page.keyboard.up(k);
    }
  }

  waitFor(fn, arg, timeout = 2000) {
    return this.page.waitForFunction(fn, { timeout }, arg);
  }

  // Asks Firefox's own accessibility tree, through the BiDi accessibility locator.
  async countByRole(role, name) {
    const quoted = JSON.stringify(name);
    return (await this.page.$$(`::-p-aria([name=${quoted}][role="${role}"])`)).length;
  }

  // Firefox does not say which face drew a text; the loaded face list has to do.
  async platformFonts() {
    return null;
  }
}

function launchFirefox(prefs) {
  return lib('puppeteer-core').launch({
    browser: 'firefox',
    executablePath: firefoxPath(),
    headless: true,
    extraPrefsFirefox: prefs,
  });
}

// open(viewport, prefix, { reducedMotion }) gives a session whose browser says the visitor asks
// for reduced motion, or does not. Chromium sets it per context; Firefox only for the whole
// browser, so a second one is started for it when first asked.
async function launch(name) {
  if (name === 'chromium') {
    const browser = await launchChromium(lib('playwright-core'));
    return {
      name,
      open: (viewport, prefix, options) => ChromiumSession.open(browser, viewport, prefix, options),
      close: () => browser.close(),
    };
  }
  if (name === 'firefox') {
    const browser = await launchFirefox(FIREFOX_PREFS);
    let calm = null;
    return {
      name,
      open: (viewport, prefix, options = {}) => {
        if (!options.reducedMotion) {
          return FirefoxSession.open(browser, viewport, prefix);
        }
        calm ||= launchFirefox({ ...FIREFOX_PREFS, 'ui.prefersReducedMotion': 1 });
        return calm.then((b) => FirefoxSession.open(b, viewport, prefix));
      },
      close: async () => {
        await browser.close();
        if (calm) {
          await (await calm).close();
        }
      },
    };
  }
  throw new Error(`unknown browser "${name}" (chromium or firefox)`);
}

module.exports = { launch };
