// What the page starts before its modules have come (each module is found
// only once the one that imports it has come): the core's code compiling,
// and the quiz named by ?quiz= downloading in a worker (quiz_fetcher.js),
// its parts kept until the page takes them, so that the network waits
// neither for those round trips nor for the page's thread. player.js takes
// both: EarlyStart.code (startCore) and EarlyStart.takeQuiz (downloadQuiz,
// which says what failed). A plain script after core.js and
// quiz_address.js, before the modules.
'use strict';
(function (global) {
  // The parts of a body as they come, for a reader that comes later:
  // read() answers as a body's own reader does, failing where the body
  // failed once the parts before it are taken. keyFromWorker: the
  // download's worker makes the quiz's key, key once the body has ended.
  function partQueue() {
    const parts = [];
    let ended = false, failed = false, wake = null, next = 0;
    const woken = () => { if (wake) wake(); };
    return {
      keyFromWorker: false,
      key: null,
      push(part) { parts.push(part); woken(); },
      end() { ended = true; woken(); },
      fail() { failed = ended = true; woken(); },
      async read() {
        while (next === parts.length && !ended) await new Promise((resolve) => { wake = resolve; });
        wake = null;
        if (next < parts.length) {
          const value = parts[next];
          parts[next++] = null;   // the reader keeps it from here
          return { done: false, value };
        }
        if (failed) throw new Error('the download broke off');
        return { done: true, value: undefined };
      },
    };
  }

  // In the page's own thread, where no worker starts: the response as
  // fetch gives it, its body read into the queue as it comes.
  function fetchHere(quiz) {
    return fetch(quiz.url).then((response) => {
      if (!response.ok || !response.body) return response;
      const queue = partQueue();
      const source = response.body.getReader();
      quiz.reader = queue;
      (async () => {
        try {
          for (;;) {
            const { done, value } = await source.read();
            if (done) break;
            queue.push(value);
          }
          queue.end();
        } catch (error) {
          queue.fail();
        }
      })();
      return response;
    });
  }

  // In the worker: what the page reads of the response (ok, status,
  // headers). A worker that can't start leaves the download to the page.
  function fetchInWorker(quiz) {
    return new Promise((resolve, reject) => {
      let worker;
      try {
        worker = new Worker('quiz_fetcher.js', { name: quiz.url });
      } catch (error) {
        resolve(fetchHere(quiz));
        return;
      }
      const queue = partQueue();
      queue.keyFromWorker = true;
      let answered = false, left = false;
      const stop = () => worker.terminate();
      worker.addEventListener('error', (event) => {
        event.preventDefault();
        stop();
        if (answered) queue.fail();
        else resolve(fetchHere(quiz));
        answered = left = true;
      });
      worker.addEventListener('message', ({ data }) => {
        if (left) return;   // the page downloads it itself
        if (data.part) queue.push(data.part);
        else if (data.ended) {
          queue.key = data.key || null;
          queue.end();
          stop();
        } else if (data.broken) {
          queue.fail();
          stop();
        } else if (data.unreachable) {
          answered = true;
          stop();
          reject(new Error('no response'));
        } else {
          answered = true;
          if (data.ok) quiz.reader = queue;
          else stop();
          resolve({ ok: data.ok, status: data.status, headers: new Headers(data.headers) });
        }
      });
    });
  }

  let code = null, quiz = null;
  // Opened from the disk, the page starts nothing (opened_from_disk.js).
  if (global.location.protocol !== 'file:') {
    // A failure to compile is startCore's to tell, as when it compiled.
    code = new Promise((resolve) => resolve(global.PlayerCore.compile()));
    code.catch(() => {});
    const address = new URLSearchParams(global.location.search).get('quiz');
    const place = address ? global.QuizAddress.placeOf(address) : null;
    if (place && place.url) {
      quiz = { url: place.url.href, reader: null };
      quiz.response = typeof global.Worker === 'function' ? fetchInWorker(quiz) : fetchHere(quiz);
      // downloadQuiz says what failed, once it takes the download.
      quiz.response.catch(() => {});
    }
  }

  global.EarlyStart = {
    // The core's code compiling (a promise), compiled once.
    code() {
      if (!code) code = global.PlayerCore.compile();
      return code;
    },
    // The download started for address (an absolute URL), given once:
    // { response, reader }, reader the body's parts once the response has
    // come with an ok status; null when none was started.
    takeQuiz(address) {
      if (!quiz || quiz.url !== address) return null;
      const taken = quiz;
      quiz = null;
      return taken;
    },
  };
})(window);
