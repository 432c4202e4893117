// The tessaline program, run without a shell: every argument is passed as it is.
'use strict';

const { execFileSync } = require('child_process');

function makeRunner(exe) {
  const run = (...args) => execFileSync(exe, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  return {
    run,
    dump: (file) => JSON.parse(run('dump', file)),
  };
}

// The running index of every entry (each entry before its children), as the link commands count.
function linkIndexes(items) {
  const out = [];
  let next = 0;
  const walk = (entries, parent) => {
    for (const entry of entries) {
      out.push({ index: next++, entry, parent });
      walk(entry.m_children || [], entry);
    }
  };
  walk(items, null);
  return out;
}

module.exports = { makeRunner, linkIndexes };
