// The tally of a browser test: each check compares what was expected with
// what the page showed, a failure prints both, and the last line counts them.
'use strict';

class Checks {
  constructor(name) {
    this.name = name;
    this.count = 0;
    this.failures = 0;
  }

  check(what, expected, actual) {
    ++this.count;
    const same = JSON.stringify(expected) === JSON.stringify(actual);
    if (!same) {
      ++this.failures;
      console.log(`FAIL: ${what}\n  expected: ${JSON.stringify(expected)}\n  actual:   ${JSON.stringify(actual)}`);
    }
    return same;
  }

  // A step that threw: what was left of it did not run.
  broke(error) {
    ++this.failures;
    console.log(`FAIL: ${error.stack || error}`);
  }

  finish() {
    console.log(`${this.name}: ${this.count} checks, ${this.failures} failed`);
    process.exit(this.failures ? 1 : 0);
  }
}

module.exports = { Checks };
