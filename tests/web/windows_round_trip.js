// The Windows side of windows_round_trip.sh: runs each quiz beside the
// answers file the web page exported, reads the player's verdicts, score
// and code through quizprobe, closes it with quizdrive and compares the file
// it writes back with the page's file.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
require('../../web/page/cp1252.js');

const [folder, quizdrive, quizprobe] = process.argv.slice(2);
const work = path.join(folder, 'windows');
let failures = 0;

function check(what, expected, actual) {
  const same = JSON.stringify(expected) === JSON.stringify(actual);
  console.log(`${same ? 'ok' : 'FAIL'}: ${what}`);
  if (!same) {
    ++failures;
    console.log(`  expected: ${JSON.stringify(expected)}\n  actual:   ${JSON.stringify(actual)}`);
  }
}

function wine(args, options) {
  return execFileSync('wine', args, { cwd: work, stdio: ['ignore', 'pipe', 'ignore'], timeout: 90000, ...options });
}

// quizprobe writes the control's Windows-1252 bytes.
function probe(...args) {
  const bytes = wine([quizprobe, ...args]);
  return globalThis.Cp1252.decode(bytes.filter((b) => b !== 13 && b !== 10));
}

// Waits, 30 s at most, until quizprobe finds the control.
async function untilThere(...args) {
  for (let tries = 0; tries < 30; ++tries) {
    try {
      probe(...args);
      return;
    } catch (error) {
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
  }
}

async function roundTrip(name) {
  const shown = JSON.parse(fs.readFileSync(path.join(folder, `${name}.json`), 'utf8'));
  const exported = fs.readFileSync(path.join(folder, `${name}.txt`));
  fs.copyFileSync(shown.quiz, path.join(work, `${name}.exe`));
  fs.writeFileSync(path.join(work, `${name}.txt`), exported);
  const player = spawn('wine', [`${name}.exe`], { cwd: work, stdio: 'ignore' });
  const ended = new Promise((resolve) => player.on('exit', (code) => resolve(code)));
  try {
    wine([quizdrive, 'wait', '60']);
  } catch (error) {
    check(`${name}: the Windows player's window appears`, true, false);
    player.kill();
    return;
  }
  await new Promise((resolve) => setTimeout(resolve, 1000));
  // The window is found while the board is still being made: on a busy
  // machine its last controls may not be there yet after that second.
  await untilThere('board-text', String(5000 + shown.verdicts.length));
  const values = shown.values.map((_, i) => probe('board-text', String(4001 + i)));
  const verdicts = shown.verdicts.map((_, i) => probe('board-text', String(5001 + i)));
  check(`${name}: the Windows player reads the page's file into the same fields`,
    shown.values.map((value) => globalThis.Cp1252.decode(globalThis.Cp1252.encode(value).slice(0, 259))), values);
  check(`${name}: the same verdicts as the page`, shown.verdicts, verdicts);
  check(`${name}: the same score and code`, [shown.score, shown.code], [probe('text', '150'), probe('text', '157')]);
  wine([quizdrive, 'close']);
  // A player held by a message box would never end: give it a minute.
  let timer;
  const timeout = new Promise((resolve) => { timer = setTimeout(() => resolve('still running after 60 s'), 60000); });
  const code = await Promise.race([ended, timeout]);
  clearTimeout(timer);
  if (code !== 0) player.kill();
  check(`${name}: the player closes normally`, 0, code);
  const written = fs.readFileSync(path.join(work, `${name}.txt`));
  check(`${name}: the file the Windows player writes is the page's, byte for byte`, exported.toString('hex'), written.toString('hex'));
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const names = fs.readdirSync(folder).filter((file) => file.endsWith('.json')).map((file) => file.slice(0, -5)).sort();
  for (const name of names) await roundTrip(name);
  console.log(`windows round trip: ${names.length} quizzes, ${failures} failed`);
  process.exit(failures || !names.length ? 1 : 0);
}

main();
