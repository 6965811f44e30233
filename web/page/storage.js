// The student's answers kept in the browser between visits, one entry per
// quiz. A quiz is known by a hash of its file's bytes, so a renamed copy
// keeps its answers and a new version of a quiz starts afresh. The hash is
// computed here rather than by the browser's crypto, which pages served over
// plain HTTP (a school's web space) don't get.
'use strict';
(function (global) {
  const Prefix = 'quiz-answers:';

  // Two 32-bit FNV-1a hashes with different offsets, and the length. Made
  // part by part, so that a download is hashed as it comes: add(bytes)
  // for each part in turn, then key().
  function keyMaker() {
    let a = 0x811c9dc5, b = 0x01000193 ^ 0x5bd1e995, length = 0;
    const hex = (n) => n.toString(16).padStart(8, '0');
    const maker = {
      add(bytes) {
        // Locals: the loop is as fast as over the whole file at once.
        let x = a, y = b;
        for (let i = 0; i < bytes.length; ++i) {
          x = Math.imul(x ^ bytes[i], 0x01000193) >>> 0;
          y = Math.imul(y ^ bytes[i], 0x01000193) >>> 0;
        }
        a = x;
        b = y;
        length += bytes.length;
        return maker;
      },
      key: () => Prefix + hex(a) + hex(b) + '-' + length,
    };
    return maker;
  }

  function quizKey(bytes) { return keyMaker().add(bytes).key(); }

  // Storage may be missing or refused (private browsing, full): the player
  // then works without keeping answers.
  function load(key) {
    try {
      const stored = global.localStorage.getItem(key);
      const value = stored ? JSON.parse(stored) : null;
      return value && Array.isArray(value.answers) ? value.answers.map(String) : null;
    } catch (error) {
      return null;
    }
  }

  function save(key, answers) {
    try {
      global.localStorage.setItem(key, JSON.stringify({ answers, saved: new Date().toISOString() }));
      return true;
    } catch (error) {
      return false;
    }
  }

  // For a new start: the next visit finds nothing kept for this quiz.
  function remove(key) {
    try {
      global.localStorage.removeItem(key);
    } catch (error) {
      // Storage refused: there is nothing kept to remove.
    }
  }

  global.AnswerStorage = { quizKey, keyMaker, load, save, remove };
})(typeof window !== 'undefined' ? window : self);
