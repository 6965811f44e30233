// Holds the web player's WebAssembly module against the native build of the
// same core: the same cases (judge pairs, codec vectors, quiz data tables,
// codes, saved answers and their import check, file names, scores, whole
// quiz executables) go to the native case runner and to the module's case
// runner, and every answer line must be the same bytes.
//   node core_check.js WEB_DIR NATIVE_ORACLE [QUIZ.exe ...]
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const [webDir, oracle, ...quizFiles] = process.argv.slice(2);

// A fixed pseudo-random sequence, so every run checks the same cases.
let seed = 12345;
function random(n) {
  seed = (seed * 1103515245 + 12345) >>> 0;
  return (seed >>> 8) % n;
}
const hex = (bytes) => (bytes.length ? Buffer.from(bytes).toString('hex') : '-');
const latin1 = (text) => Buffer.from(text, 'latin1');
const noise = (length, alphabet) => Array.from({ length }, () => alphabet[random(alphabet.length)]);
// Long repeats: blocks, each one short arithmetic run over and over, so that
// strings grow long and the dictionary still fills and resets.
function repeats(length, block) {
  const bytes = [];
  for (let b = 0; bytes.length < length; ++b) {
    const period = 2 + random(40), step = 1 + 2 * random(64), first = random(256);
    for (let i = 0; i < block; ++i) bytes.push((first + step * (i % period)) & 255);
  }
  return bytes.slice(0, length);
}

function judgeCases() {
  const pairs = [
    ['Paris', '  paris '], ['PARIS', 'PRAIS'], ['ARBRE', 'RBREA'], ['LA MER', 'MER LA'],
    ['PARIS', 'PARI'], ['caf\xe9', 'CAF\xc9'], ['PARIS', 'PAR'], ['PARIS', 'PARIS FRANCE'],
    ['ABAC', 'XXABACXX'], ['ABAC', 'ABABACXX'], ['POMME DE TERRE', 'POMME DE TE'],
    ['POMME DE TERRE', 'POMME DE'], ['POMME DE TERRE', 'DE TERRE'], ['POMME DE TERRE', 'POMME'],
    ['CHATEAU', 'CHAT'], ['ABCDEFGHIJKLMNOP', 'ABCXEFGXIJKLXNOP'], ['ABCDEFGHIJKLMNO', 'ABCXEFGXIJKLXNO'],
    ['ANTICONSTITUTIONNELLEMENT', 'ANTIKONSTITUSIONELLEMENT'], ['CHAT', 'CHIEN'], ['CHAT', '   '],
    ['PARIS FRANCE', 'PARISFRANCE'], ['PARIS ', 'PARIS'], ['', 'a'], ['', 'ab'], ['', 'abc'],
    ['ABCDEFGHIJ', 'ABCDEFG'], ['ABCDEFGHIJ', 'ABCDE'], ['ABCDEFGHI', 'ABCDEFG'],
    ['x'.repeat(259), 'y'.repeat(259)], ['z'.repeat(300), 'z'.repeat(280)],
  ];
  const lines = pairs.map(([e, t]) => `judge ${hex(latin1(e))} ${hex(latin1(t))}`);
  const alphabet = [...latin1('aAbBeE \xe9\xc9\xe8'), 0x80, 0xff, 0x7f];
  for (let i = 0; i < 1500; ++i) {
    const expected = noise(1 + random(i < 1200 ? 14 : 270), alphabet);
    let typed = expected.slice();
    for (let edits = random(5); edits > 0; --edits) {
      const at = random(typed.length + 1);
      const action = random(3);
      if (action === 0) typed.splice(at, 1);
      else if (action === 1) typed.splice(at, 0, alphabet[random(alphabet.length)]);
      else typed[at] = alphabet[random(alphabet.length)];
    }
    if (random(4) === 0) typed = typed.reverse();
    lines.push(`judge ${hex(expected)} ${hex(typed.filter((b) => b !== undefined))}`);
  }
  return lines;
}

function codecCases() {
  const lines = ['unpack 30988c7000', 'unpack 30c0cc3000', 'pack 616263', 'pack 61616161', 'pack 61', 'pack -',
    'unpack 30', 'unpack 30988c', 'unpack 30988c7000ffffff', 'unpack -'];
  for (const length of [10, 300, 5000, 40000, 65535, 65536]) {
    lines.push(`pack ${hex(noise(length, [...latin1('BRAVO pas loin yade lid\xe9e ')]))}`);
    lines.push(`pack ${hex(noise(length, Array.from({ length: 64 }, (_, i) => i)))}`);
  }
  for (const [length, block] of [[3000, 300], [65535, 2048], [65535, 16384]]) lines.push(`pack ${hex(repeats(length, block))}`);
  for (let i = 0; i < 200; ++i) lines.push(`unpack ${hex(noise(1 + random(400), Array.from({ length: 256 }, (_, b) => b)))}`);
  return lines;
}

// Unpacked quiz data as the format lays it out, whole, cut and damaged.
function quizData(kind, questions, answers, reveal, textLength) {
  const text = (stem, i) => latin1((stem + i).padEnd(textLength, 'x'));
  const parts = [Buffer.from([0, kind + 1, questions, answers])];
  for (const field of ['Titre \xe9t\xe9', 'Auteur', 'Explication', 'Premier', 'Second']) parts.push(latin1(field + '|'));
  for (let i = 1; i <= questions; ++i) {
    parts.push(text('r\xe9ponse', i), latin1('|'));
    if (answers === 2) parts.push(text('seconde', i), latin1('|'));
    parts.push(text('Question ', i), latin1('|'));
  }
  parts.push(Buffer.from([reveal]));
  if (reveal === 2) for (let i = 1; i <= questions; ++i) parts.push(text('L\xe9gende ', i), latin1('|'));
  parts.push(Buffer.from([0x10, 0x20, 0x30]));
  return Buffer.concat(parts);
}

function parseCases() {
  const lines = [];
  const shapes = [[0, 3, 1, 2, 0], [1, 5, 2, 1, 0], [2, 4, 1, 0, 0], [3, 2, 2, 2, 0], [0, 90, 2, 2, 0],
    [1, 10, 2, 2, 259], [1, 3, 1, 2, 260], [8, 3, 1, 0, 0], [0, 0, 1, 0, 0], [0, 91, 1, 0, 0]];
  for (const shape of shapes) {
    const data = quizData(...shape);
    lines.push(`parse ${hex(data)}`, `parse ${hex(data.subarray(0, data.length - 2))}`,
      `parse ${hex(data.subarray(0, data.length >> 1))}`);
    const noSeparator = Buffer.from(data);
    noSeparator[noSeparator.indexOf(0x7c)] = 0x41;
    lines.push(`parse ${hex(noSeparator)}`);
  }
  lines.push('parse -', 'parse 000102', 'parse 00010201');
  const codes = latin1('Mot 1\r\nMot 2\r\nSagesse compl\xe8te !\r\n');
  for (const count of [0, 1, 3, 4, 90, 91, -1]) lines.push(`codes ${count} ${hex(codes)}`);
  lines.push(`codes 2 ${hex(latin1('a\rbc\r\n'))}`, `codes 1 ${hex(latin1('x'.repeat(260) + '\r\n'))}`);
  return lines;
}

function otherCases() {
  const lines = [];
  const saved = ['Paris\r\n*\r\nRome\r\nItalie\r\n*\r\n*\r\n', 'one\ntwo\n*\nthree', 'a'.repeat(300) + '\r\nnext\r\n',
    'b'.repeat(259) + '\r\n' + 'c'.repeat(260) + '\n', '', '*\r\n**\r\n \r\n', 'caf\xe9\r\n\x00x\r\n'];
  for (const text of saved) for (const count of [2, 6]) lines.push(`saved ${count} ${hex(latin1(text))}`);
  const offered = [...saved, '\xef\xbb\xbfr\xc3\xa9ponse\r\n*\r\n', '\x89PNG\r\n\x1a\n\x00\x00', 'a\rb\r\n',
    'a\r\nb\r\n\r\n\n', '*\r\n*\r\n', '\r\n\r\n', 'tab\there\x7f\r\n'];
  for (const text of offered) for (const count of [0, 2, 6]) lines.push(`check ${count} ${hex(latin1(text))}`);
  for (const name of ['quizz.exe', 'C:\\Jeux\\cinema.exe', 'quiz.exee', 'ab', '', 'Proverbes fran\xe7ais.exe'])
    lines.push(`name ${hex(latin1(name))}`);
  for (const [solved, count] of [[0, 9], [3, 30], [90, 90], [999, 999], [-1, 5]]) lines.push(`score ${solved} ${count}`);
  // The board's table of places and its height, for every kind (and two outside), answer count and a few questions.
  for (const kind of [-1, 0, 1, 2, 3, 4]) {
    for (const question of [1, 2, 3, 4, 22, 89, 90]) for (const answers of [0, 1, 2, 3]) lines.push(`places ${kind} ${question} ${answers}`);
    for (const count of [0, 1, 4, 22, 90]) lines.push(`height ${kind} ${count}`);
  }
  const addresses = ['https://classe.test/', 'HTTP://classe.test', 'http://', 'javascript:alert(1)', 'ftp://classe.test',
    'https://classe.test/a b', 'https://classe.test/\x00', 'https://\xe9cole.test', '', 'https://' + 'p'.repeat(251),
    'https://' + 'p'.repeat(252)];
  for (const address of addresses) lines.push(`website ${hex(latin1(address))}`);
  return lines;
}

// Whole files: each quiz, and copies cut short or with a damaged byte.
function imageCases(folder) {
  const lines = [];
  quizFiles.forEach((file, index) => {
    lines.push(`image ${file}`);
    const bytes = fs.readFileSync(file);
    const variants = {
      cut: bytes.subarray(0, bytes.length - 1000),
      head: bytes.subarray(0, 300),
      flipped: Buffer.from(bytes).fill(0x5a, bytes.length - 4000, bytes.length - 3990),
    };
    for (const [name, variant] of Object.entries(variants)) {
      const copy = path.join(folder, `${index}-${name}.exe`);
      fs.writeFileSync(copy, variant);
      lines.push(`image ${copy}`);
    }
  });
  return lines;
}

async function main() {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'core-check-'));
  const lines = [...judgeCases(), ...codecCases(), ...parseCases(), ...otherCases(), ...imageCases(folder)];
  const native = execFileSync(oracle, { input: lines.join('\n') + '\n', maxBuffer: 1 << 30 }).toString('latin1').split('\n');

  const QuizCore = require(path.resolve(webDir, 'quizcore.js'));
  // Node's fetch can't read a file path: the module gets its bytes directly.
  const core = await QuizCore({ wasmBinary: fs.readFileSync(path.join(webDir, 'quizcore.wasm')) });
  const cString = (pointer) => {
    const heap = core.HEAPU8;
    let end = pointer;
    while (heap[end]) ++end;
    return Buffer.from(heap.subarray(pointer, end)).toString('latin1');
  };
  const withBytes = (bytes, use) => {
    const pointer = core._malloc(bytes.length + 1);
    core.HEAPU8.set(bytes, pointer);
    core.HEAPU8[pointer + bytes.length] = 0;
    try { return use(pointer); } finally { core._free(pointer); }
  };
  let failures = 0;
  lines.forEach((line, i) => {
    let answer;
    if (line.startsWith('image ')) {
      const bytes = fs.readFileSync(line.slice(6));
      answer = withBytes(bytes, (pointer) => cString(core._wq_runImageCase(pointer, bytes.length)));
    } else {
      answer = withBytes(Buffer.from(line, 'latin1'), (pointer) => cString(core._wq_runCase(pointer)));
    }
    if (answer !== native[i]) {
      if (++failures <= 10) console.log(`DIFFERENT: ${line.slice(0, 120)}\n  native: ${native[i].slice(0, 200)}\n  wasm:   ${answer.slice(0, 200)}`);
    }
  });
  fs.rmSync(folder, { recursive: true, force: true });
  const kinds = {};
  for (const line of lines) kinds[line.split(' ')[0]] = (kinds[line.split(' ')[0]] || 0) + 1;
  console.log(`core check: ${lines.length} cases (${Object.entries(kinds).map(([k, n]) => `${k} ${n}`).join(', ')}), ${failures} different`);
  process.exit(failures ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
