// A quiz's download in a worker of its own (early_start.js): each part of
// the body comes into this thread and is handed to the page whole, so
// that the page's own thread, busy starting the player, never holds the
// network back. The quiz's address is the worker's name: a message from
// the page would reach it only once the page, busy, has seen it start.
//   out: { status, ok, headers } once the response has come, or
//        { unreachable } when none came; after an ok status each part as
//        it comes, { part } (handed over), then { ended, key } (the quiz's
//        key for its kept answers, made here as the parts came, off the
//        page's thread) or { broken }
'use strict';
importScripts('storage.js');
(async () => {
  let response;
  try {
    response = await fetch(self.name);
  } catch (error) {
    self.postMessage({ unreachable: true });
    return;
  }
  self.postMessage({ status: response.status, ok: response.ok, headers: [...response.headers] });
  if (!response.ok) return;
  const key = self.AnswerStorage.keyMaker();
  try {
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      key.add(value);
      const whole = value.byteOffset === 0 && value.byteLength === value.buffer.byteLength;
      self.postMessage({ part: value }, whole ? [value.buffer] : []);
    }
  } catch (error) {
    self.postMessage({ broken: true });
    return;
  }
  self.postMessage({ ended: true, key: key.key() });
})();
