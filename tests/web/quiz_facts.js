// What the native build of the core reads from a quiz executable (through
// the native case runner), as plain values for the browser tests: the
// expected texts, answers and codes, and where the PATCH resources lie.
'use strict';
const { execFileSync } = require('child_process');

const text = (hex) => (hex === '-' ? '' : Buffer.from(hex, 'hex').toString('latin1'));
const bytes = (hex) => (hex === '-' ? Buffer.alloc(0) : Buffer.from(hex, 'hex'));

// Windows-1252 to Unicode for the few bytes 0x80..0x9F the samples may hold;
// the rest is Latin-1.
const high = [0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d, 0x8f,
  0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d, 0x17e, 0x178];
function unicode(raw) {
  return Array.from(Buffer.from(raw, 'latin1'), (b) => String.fromCharCode(b >= 0x80 && b < 0xa0 ? high[b - 0x80] : b)).join('');
}

function parseImageLine(line) {
  const tokens = line.split(' ');
  const facts = { result: Number(tokens[0]), messages: [], questions: [], codes: [], media: {}, patches: {} };
  for (let i = 1; i < tokens.length; ++i) {
    const word = tokens[i];
    if (word === 'message') facts.messages.push(unicode(text(tokens[++i])));
    else if (word === 'questions') facts.questionCount = Number(tokens[++i]);
    else if (['kind', 'answers', 'reveal', 'colour'].includes(word)) facts[word] = Number(tokens[++i]);
    else if (['title', 'author', 'explanation', 'website'].includes(word)) facts[word] = unicode(text(tokens[++i]));
    else if (word === 'labels') { facts.labels = [unicode(text(tokens[i + 1])), unicode(text(tokens[i + 2]))]; i += 2; }
    else if (/^q\d+$/.test(word)) {
      facts.questions.push({ answer1: unicode(text(tokens[i + 1])), answer2: unicode(text(tokens[i + 2])),
        questionText: unicode(text(tokens[i + 3])), revealCaption: unicode(text(tokens[i + 4])) });
      i += 4;
    } else if (/^code\d+$/.test(word)) facts.codes[Number(word.slice(4))] = unicode(text(tokens[++i]));
    else if (/^img\d+$/.test(word)) { facts.media[Number(word.slice(3))] = { offset: Number(tokens[i + 1]), size: Number(tokens[i + 2]) }; i += 2; }
    else if (/^patch\d+$/.test(word)) { facts.patches[Number(word.slice(5))] = { offset: Number(tokens[i + 1]), size: Number(tokens[i + 2]) }; i += 2; }
  }
  return facts;
}

// Runs the native case runner over case lines; its answers, one per line.
function askNative(oracle, lines) {
  return execFileSync(oracle, { input: lines.join('\n') + '\n', maxBuffer: 1 << 28 }).toString('latin1').split('\n');
}

function quizFacts(oracle, file) {
  return parseImageLine(askNative(oracle, [`image ${file}`])[0]);
}

// The native judge's verdict (Unicode) for expected and typed texts given as
// Windows-1252 byte strings.
function nativeVerdicts(oracle, pairs) {
  const lines = pairs.map(([expected, typed]) => `judge ${Buffer.from(expected, 'latin1').toString('hex') || '-'} ${Buffer.from(typed, 'latin1').toString('hex') || '-'}`);
  return askNative(oracle, lines).slice(0, pairs.length).map((hex) => unicode(text(hex)));
}

module.exports = { quizFacts, nativeVerdicts, unicode, bytes };
