// The page's board against the core's table of places, as the native core
// gives it: for every kind, answer count (3 gives no fields) and a few
// question counts, every control of the Windows layout at its place, in the
// player's creation order from the top of the stack down, and the board's
// height. Where two fields overlap (two answers on text rows) the one made
// first is on top, as on Windows; where no control stands, the pointer
// reaches the board itself; a quiz without fields exports the "*" lines the
// Windows player writes.
//   node board_places_test.js WEB_DIR EXAMPLES_DIR ORACLE LONG_TEXTS_QUIZ WORK_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { startServer } = require('./static_server');
const { launch, newPage, openQuiz, checker, exportAnswers } = require('./page_session');

const [webDir, examplesDir, oracle, longTextsQuiz] = process.argv.slice(2);
const workDir = path.resolve(process.argv[6]);   // downloads want a full path
const totals = checker();
const check = totals.check;

const KindNames = ['text', 'picture', 'audio', 'video'];

function ask(lines) {
  return execFileSync(oracle, { input: lines.join('\n') + '\n', maxBuffer: 1 << 26 }).toString('latin1').split('\n');
}

// The page's element for each of the core's roles has the core's name for
// it as its class; the roles numbered from 0, "" past the last.
const RoleClass = ask(Array.from({ length: 32 }, (_, role) => `role ${role}`)).slice(0, 32);
RoleClass.length = RoleClass.indexOf('');
const FieldRoles = ['field', 'verdict'];
const isRowLabel = (name) => name.startsWith('row-label');

// The table as the board makes it: every row label first, then each
// question's controls; [class, number (k for a field or verdict, else 0),
// x, y, width, height].
function expectedControls(kind, answers, count) {
  const lines = [];
  for (let i = 1; i <= count; ++i) lines.push(`places ${kind} ${i} ${answers}`);
  const rows = [], own = [];
  ask(lines).slice(0, count).forEach((line) => {
    for (const item of line.split(';').filter(Boolean)) {
      const [role, number, x, y, width, height] = item.split(' ').map(Number);
      const name = RoleClass[role];
      const control = [name, FieldRoles.includes(name) ? number : 0, x, y, width, height];
      (isRowLabel(name) ? rows : own).push(control);
    }
  });
  return answers === 2 ? [...rows, ...own] : own;
}

// The page's placed board controls from the top of the stack down.
function pageControls(page) {
  return page.evaluate((classes) => {
    const px = (node, name) => parseInt(node.style.getPropertyValue(name), 10);
    return [...document.querySelectorAll('#board .placed')]
      .map((node) => ({ node, z: Number(getComputedStyle(node).zIndex) }))
      .sort((a, b) => b.z - a.z)
      .map(({ node }) => {
        const name = classes.find((c) => node.classList.contains(c)) || node.className;
        const number = Number(node.dataset.field || node.dataset.verdict || 0);
        return [name, number, px(node, '--x'), px(node, '--y'), px(node, '--w'), px(node, '--h')];
      });
  }, [...new Set(RoleClass)]);
}

// A corner of the board that none of these controls covers, or null.
function emptyCorner(controls, height) {
  // Within the first screen of a laptop, where the pointer can be.
  const corners = [[2, 2], [830, 2], [2, Math.min(height, 600) - 4], [830, Math.min(height, 600) - 4]];
  const covers = ([, , x, y, width, height], [px, py]) => px >= x - 1 && px <= x + width && py >= y - 1 && py <= y + height;
  return corners.find((corner) => !controls.some((control) => covers(control, corner))) || null;
}

// What is drawn at a point of the board (board pixels, the board unscrolled).
function controlAt(page, x, y) {
  return page.evaluate((x, y) => {
    window.scrollTo(0, 0);
    const board = document.querySelector('#board');
    const box = board.getBoundingClientRect();
    const scale = box.width / board.offsetWidth;
    const node = document.elementFromPoint(box.left + (board.clientLeft + x + 1) * scale, box.top + (board.clientTop + y + 1) * scale);
    return node && node.dataset.field ? `field ${node.dataset.field}` : node ? node.className || node.id : null;
  }, x, y);
}

async function main() {
  const folder = path.join(workDir, 'board-places');
  fs.mkdirSync(folder, { recursive: true });
  const { server, base } = await startServer(webDir, examplesDir, folder);
  const browser = await launch();
  const page = await newPage(browser, 'laptop');
  const client = await page.target().createCDPSession();
  try {
    for (let kind = 0; kind < 4; ++kind) {
      for (const answers of [1, 2, 3]) {
        for (const count of [1, 4, 22, 90]) {
          const name = `${KindNames[kind]}-${answers}-${count}`;
          execFileSync(longTextsQuiz, [String(kind), String(answers), path.join(folder, `${name}.exe`), String(count)]);
          if (!check(`${name}: opens`, 'ready', await openQuiz(page, base, `bad/${name}.exe`))) continue;
          check(`${name}: the Windows layout`, 'wide', await page.evaluate(() => document.body.dataset.layout));
          check(`${name}: every control at the table's place, the first made on top`, expectedControls(kind, answers, count),
            await pageControls(page));
          const height = Number(ask([`height ${kind} ${count}`])[0]);
          check(`${name}: the board's height`, `${height}px`,
            await page.evaluate(() => document.querySelector('#board').style.getPropertyValue('--h')));
          const corner = emptyCorner(expectedControls(kind, answers, count), height);
          // The cards over the board take no pointer: an empty place is the board's own.
          if (corner) check(`${name}: where no control stands, the board itself`, 'board', await controlAt(page, ...corner));
          if (answers === 3) {
            // No field ever counts: the code reads what the core starts it with, as the Windows header does.
            const starting = Buffer.from(ask(['starting-code'])[0], 'hex').toString('latin1');
            check(`${name}: the code before any count is the core's`, starting,
              await page.evaluate(() => document.querySelector('#code').textContent));
          }
          if (count === 4 || answers === 3) {
            // Every field is empty: a "*" line for each, and for each question and answer without fields.
            const expected = '*\r\n'.repeat(count * answers);
            check(`${name}: the exported answers are the Windows player's`, expected,
              (await exportAnswers(page, client, path.join(workDir, 'board-places-downloads'))).bytes.toString('latin1'));
          }
          if (kind === 0 && answers === 2 && count >= 4) {
            // Question 1's second field (y 30 to 51) reaches over question 2's first (y 35 to 56).
            check(`${name}: where two fields overlap the first made is on top`, 'field 2', await controlAt(page, 620, 40));
          }
        }
      }
    }
  } catch (error) {
    check(`the run ends: ${error.stack || error}`, true, false);
  }
  check('no script error nor failed request', [], page.problems);
  await browser.close();
  server.close();
  console.log(`board places: ${totals.checks} checks, ${totals.failures} failed`);
  process.exit(totals.failures ? 1 : 0);
}

main();
