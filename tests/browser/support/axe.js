// axe-core run inside a page: every violation it reports, and the ones a published menu must not
// have: all of them, of any impact, less two that are not the menu's to fix.
'use strict';

const fs = require('fs');
const path = require('path');

const source = fs.readFileSync(
  path.join(__dirname, '..', '..', '..', 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');

// Contrast depends on the colours the designer chose (publish warns of them). The collapse
// plug-in, used unchanged, keeps aria-expanded on the list it opens as well as on its button; a
// hand-written Bootstrap navbar has the same.
function excused(violation, collapseSelector) {
  if (violation.id === 'color-contrast') {
    return true;
  }
  return violation.id === 'aria-allowed-attr' &&
    violation.nodes.every((n) => n.target.length === 1 && n.target[0] === collapseSelector &&
      n.all.concat(n.any, n.none).every((check) =>
        (check.data?.values || []).every((v) => v.startsWith('aria-expanded='))));
}

// Resolves to { all, blocking }: `all` lists every violation as "id [impact] xN: targets", for the
// record; `blocking` only those the test fails on.
async function runAxe(session, collapseSelector) {
  await session.evaluate(source);
  const violations = await session.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'], preload: false });
    return result.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      nodes: v.nodes.map((n) => ({ target: n.target, all: n.all, any: n.any, none: n.none })),
    }));
  });
  const line = (v) => `${v.id} [${v.impact}] x${v.nodes.length}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`;
  return {
    all: violations.map(line),
    blocking: violations
      .filter((v) => !excused(v, collapseSelector))
      .map(line),
  };
}

module.exports = { runAxe };
