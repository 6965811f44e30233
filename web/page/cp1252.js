// Windows-1252, the quiz's character set: bytes to the Unicode characters a
// browser shows, and typed text back to bytes for the judge. A character the
// set lacks becomes '?', as a Windows text box of the player would give it
// back, so it can only match a '?'.
'use strict';
(function (global) {
  // 0x80..0x9F; the five bytes Windows-1252 leaves undefined map to the C1
  // controls of the same value, as Windows itself converts them.
  const high = [
    0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d, 0x8f,
    0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d, 0x17e, 0x178,
  ];
  const toByte = new Map();
  for (let b = 0; b < 256; ++b) toByte.set(b >= 0x80 && b < 0xa0 ? high[b - 0x80] : b, b);

  function decode(bytes) {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b >= 0x80 && b < 0xa0 ? high[b - 0x80] : b);
    return text;
  }

  function encode(text) {
    const bytes = [];
    for (const character of text) {
      const b = toByte.get(character.codePointAt(0));
      bytes.push(b === undefined || b === 0 ? 0x3f : b);
    }
    return Uint8Array.from(bytes);
  }

  global.Cp1252 = { decode, encode };
})(typeof window !== 'undefined' ? window : globalThis);
