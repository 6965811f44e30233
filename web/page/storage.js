// The student's answers kept in the browser between visits, one entry per
// quiz. A quiz is known by a hash of its file's bytes, so a renamed copy
// keeps its answers and a new version of a quiz starts afresh. The hash is
// computed here rather than by the browser's crypto, which pages served over
// plain HTTP (a school's web space) don't get.
'use strict';
(function (global) {
  const Prefix = 'quiz-answers:';

  // Two 32-bit FNV-1a hashes with different offsets, and the length.
  function quizKey(bytes) {
    let a = 0x811c9dc5, b = 0x01000193 ^ 0x5bd1e995;
    for (let i = 0; i < bytes.length; ++i) {
      a = Math.imul(a ^ bytes[i], 0x01000193) >>> 0;
      b = Math.imul(b ^ bytes[i], 0x01000193) >>> 0;
    }
    const hex = (n) => n.toString(16).padStart(8, '0');
    return Prefix + hex(a) + hex(b) + '-' + bytes.length;
  }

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

  global.AnswerStorage = { quizKey, load, save, remove };
})(window);
