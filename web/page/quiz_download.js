// Downloads a quiz named by the page's address, telling the bytes received
// (and the total, when the server gives it) as they come. Every failure is
// a DownloadError whose lines are French, whatever the browser said.
export class DownloadError extends Error {
  constructor(lines) {
    super(lines.join(' '));
    this.lines = lines;
  }
}

// The total is known only when the length sent is the length received: a
// compressed response gives the length of the compressed bytes.
function totalOf(response) {
  if (response.headers.get('Content-Encoding')) return 0;
  return Number(response.headers.get('Content-Length')) || 0;
}

// A task's end, after the messages already come: the parts that have
// come are otherwise handled one after another in one task, and the
// page's other tasks (its workers' messages among them) wait for the end
// of the download.
export function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });
}

// onProgress(received, total): total 0 when unknown; onPart(bytes) for
// each part as it comes, in order. Resolves with { bytes, key }: key, where
// the quiz's kept answers are (AnswerStorage), made as it came, by the
// download's worker where it had one. The download that the page started
// early for this address is taken (early_start.js), else one starts.
export async function downloadQuiz(url, onProgress, onPart) {
  const early = globalThis.EarlyStart.takeQuiz(url.href);
  let response;
  try {
    response = await (early ? early.response : fetch(url.href));
  } catch (error) {
    throw new DownloadError(["Le quiz n'a pas pu être téléchargé : l'appareil n'est pas connecté au réseau, ou le site ne répond pas.",
      'Vérifiez la connexion, puis rechargez la page.']);
  }
  if (!response.ok) throw new DownloadError([`Le quiz n'a pas pu être téléchargé : le serveur répond ${response.status} pour ${url.pathname}.`]);
  const total = totalOf(response);
  const parts = [];
  let received = 0;
  // The quiz's key, made here unless the download's worker makes it.
  const key = globalThis.AnswerStorage.keyMaker();
  let made = null;
  try {
    const reader = (early && early.reader) || response.body.getReader();
    const keyHere = !reader.keyFromWorker;
    onProgress(0, total);
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      if (keyHere) key.add(value);
      if (onPart) onPart(value);
      received += value.length;
      onProgress(received, total);
      await nextTask();
    }
    made = keyHere ? key.key() : reader.key;
  } catch (error) {
    throw new DownloadError(['Le téléchargement du quiz a été interrompu avant la fin. Vérifiez la connexion, puis rechargez la page.']);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return { bytes, key: made || globalThis.AnswerStorage.quizKey(bytes) };
}
