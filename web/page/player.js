// The web player: opens a quiz .exe (chosen, dropped, or named by
// ?quiz=URL on this site), shows its header and board, keeps the answers in
// the browser and exchanges them with the Windows player's answers file.
// <body data-state> says where it stands: "loading" (the player starting,
// or a quiz coming), "start" (no quiz yet: the file opener), "ready" (a
// quiz is shown) or "error" (the reason in #message). A quiz opened by its
// address then gives <body data-offline>: "kept" once it opens again
// without a network, "not-kept" when the browser would not keep it.
import { Board } from './board.js';
import { showMessages, clearMessages } from './message_box.js';
import { exportAnswers, importAnswers, restart } from './answers_actions.js';
import { isTextFile, unreadable } from './answers_file_reading.js';
import { downloadQuiz, nextTask } from './quiz_download.js';
import { showLoading, showProgress } from './loading_view.js';
import { applyLayout } from './page_layout.js';
import { setUpMenu, focusToolbar } from './toolbar_menu.js';
import { announce } from './announcer.js';
import { startOffline, keepForOffline } from './offline.js';
import { quoted } from './french.js';
import { colourOf } from './media_types.js';
import { startFitters } from './picture_fitting.js';
import { PicturesAhead } from './pictures_ahead.js';

const $ = (id) => document.getElementById(id);
const Storage = globalThis.AnswerStorage;

// The open quiz, as the toolbar's actions see it.
const player = {
  core: null,
  quiz: null,
  board: null,
  quizKey: null,        // where its answers are kept in this browser
  programName: 'quizz.exe',
  replaceAnswers(list) {
    showBoard(list);
    saveAnswers();
  },
  forgetAnswers() {
    Storage.remove(player.quizKey);
    showBoard([]);
  },
};

// The opener shows only when no quiz is coming.
function setState(state) {
  document.body.dataset.state = state;
  $('opener').hidden = state !== 'start' && state !== 'error';
}

function closeBoard() {
  if (player.board) player.board.release();
  player.board = null;
  player.quiz = null;
  player.quizKey = null;
}

function fail(lines) {
  closeBoard();
  $('player').hidden = true;
  showMessages(lines, 'error');
  setState('error');
}

// What the page says for each way a file can fail to be a quiz (the core's
// name for the load's result); the loader's own messages come first, as the
// Windows player shows them.
function failureText(result, messages) {
  switch (result) {
    case 'not-executable':
      return ["Ce fichier n'est pas un quiz : ce n'est pas un programme Windows (.exe). Choisissez le fichier .exe du quiz."];
    case 'truncated':
      return ['Ce fichier de quiz est incomplet : il a été coupé pendant le téléchargement ou la copie. Téléchargez-le à nouveau.'];
    case 'no-quiz':
      return [...messages, 'Ce programme ne contient pas de quiz.'];
    case 'damaged':
      return [...messages, 'Les données de ce quiz sont endommagées : le quiz ne peut pas être affiché.'];
  }
  return ['Ce fichier ne peut pas être ouvert.'];
}

function showHeader(quiz) {
  $('title').textContent = quiz.title;
  $('explanation').textContent = quiz.explanation;
  $('author').textContent = quiz.author;
  document.title = quiz.title || 'Quiz';
  showLink(quiz.website);
}

// The quiz's own website, as the core gives it (an http or https address,
// or nothing): text as text, and no link at all for a quiz without one.
function showLink(address) {
  const link = $('link');
  link.textContent = address;
  if (address) link.href = address;
  else link.removeAttribute('href');
  link.hidden = !address;
}

// Kept after every check rather than on closing, as the Windows player
// does: a closed tab or a flat battery gives no warning. A quiz with no
// answer at all keeps nothing, so that a new start leaves no trace.
function saveAnswers() {
  if (!player.board || !player.quizKey) return;
  const answers = player.board.answers();
  if (answers.every((text) => text === '')) Storage.remove(player.quizKey);
  else Storage.save(player.quizKey, answers);
}

// A new board for the open quiz with these answers (Windows-1252 bytes in
// field order), laid out and judged as the player does when it starts.
// ahead: the pictures fitted while the quiz came, for the board to take.
function showBoard(answers, ahead) {
  if (player.board) player.board.release();
  const quiz = player.quiz;
  $('score').textContent = player.core.score(0);
  $('code').textContent = player.core.startingCode();
  const board = new Board(player.core, quiz, $('board'), {
    audio: $('audio'),
    describedBy: 'hint',
    onScore: (score, code) => {
      $('score').textContent = score;
      $('code').textContent = code;
    },
    onChecked: () => { if (player.board === board) saveAnswers(); },
    onVerdictChanged: (k, word) => announce(`${board.fieldTitle(k)} : ${word}`),
    onMessage: (text) => showMessages([text], 'notice'),
    onLeave: focusToolbar,
  });
  player.board = board;
  board.build(answers, ahead);
  applyLayout();
}

// key: where the quiz's answers are kept, when it was made as the quiz came;
// ahead: its pictures fitted as it came (PicturesAhead), and the copy of
// its bytes made then, opened instead of a new one.
function openQuiz(bytes, name, key, ahead) {
  closeBoard();
  player.programName = name || 'quizz.exe';
  const { result, messages } = player.core.load(bytes, ahead ? ahead.handOver(bytes.length) : 0);
  if (result !== 'loaded') {
    fail(failureText(result, messages));
    return false;
  }
  player.quiz = player.core.quiz();
  player.quizKey = key || Storage.quizKey(bytes);
  const stored = Storage.load(player.quizKey) || [];
  $('player').hidden = false;
  showMessages(messages, 'notice');
  showHeader(player.quiz);
  // The layout first, so that the verdicts are fitted to their boxes.
  applyLayout();
  showBoard(stored.map((text) => player.core.fieldBytes(text)), ahead);
  setState('ready');
  return true;
}

async function readFile(file) {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return null;
  }
}

// A quiz chosen or dropped. With a quiz open, a file that is not a quiz
// leaves it open and says why; a text file dropped on it is taken for its
// answers (answersToo).
async function openFile(file, answersToo) {
  if (!file || !player.core) return;
  if (player.board && answersToo && (await isTextFile(player.core, file))) {
    await importAnswers(player, file);
    return;
  }
  if (!player.board) setState('loading');
  showLoading(`Ouverture de ${quoted(file.name)}…`);
  const bytes = await readFile(file);
  if (player.board) {
    const probe = bytes ? player.core.probe(bytes) : null;
    if (!probe || probe.result !== 'loaded') {
      const why = probe ? failureText(probe.result, probe.messages) : [unreadable(file.name)];
      showMessages([...why, `${quoted(file.name)} n'a pas été ouvert : le quiz affiché reste ouvert.`], 'error');
      return;
    }
    saveAnswers();
  }
  if (!bytes) fail([unreadable(file.name)]);
  else openQuiz(bytes, file.name);
}

// The quiz's file name in its address; a name that is not valid escapes
// (%E9 alone) is shown as it is written.
function fileNameOf(url) {
  const last = url.pathname.split('/').pop() || 'quizz.exe';
  try {
    return decodeURIComponent(last);
  } catch (error) {
    return last;
  }
}

// ?quiz=URL: only a quiz on this page's own site. It downloads while the
// core starts (starting: whether it did).
async function openFromAddress(address, starting) {
  const { url, lines } = globalThis.QuizAddress.placeOf(address);
  if (!url) {
    fail(lines);
    return;
  }
  const name = fileNameOf(url);
  setState('loading');
  showLoading(`Chargement du quiz ${quoted(name)}…`);
  // Its pictures fitted as they come.
  const ahead = new PicturesAhead(starting.then((started) => (started ? player.core : null)));
  try {
    let total = 0;
    const progress = (received, all) => {
      total = all;
      showProgress(received, all);
    };
    const { bytes, key } = await downloadQuiz(url, progress, (part) => ahead.add(part, total));
    if (!(await starting)) return;
    // Opened in a task of its own, after the fitters' answers already
    // come (their pictures then drawn as the board is built): the
    // fitters' messages posted in the task that ended the download reached
    // them only once it had ended, the board built.
    await nextTask();
    // Kept once the board's pictures are shown: storing the quiz's bytes
    // would slow their decoding.
    const opened = openQuiz(bytes, name, key, ahead);
    // What the board did not take, freed before its pictures are awaited.
    ahead.stop();
    if (opened) {
      await player.board.picturesShown;
      startOffline();
      keepForOffline(url.href, bytes).then((kept) => {
        if (kept) document.body.dataset.offline = kept;
      });
    }
  } catch (error) {
    fail(error.lines || ["Le quiz n'a pas pu être ouvert."]);
  } finally {
    // Every other way out (stopping twice changes nothing).
    ahead.stop();
  }
}

// The studio (this site's own page around the player in a frame) hands
// over each quiz it makes, as the file's bytes.
let quizFromStudio = null;
function openQuizFromStudio() {
  if (!quizFromStudio || !player.core) return;
  const { quiz, name } = quizFromStudio;
  quizFromStudio = null;
  saveAnswers();
  clearMessages();
  openQuiz(quiz, name);
}

function listenToStudio() {
  window.addEventListener('message', (event) => {
    if (window.parent === window || event.source !== window.parent || event.origin !== window.location.origin) return;
    const data = event.data;
    if (!data || !(data.quiz instanceof Uint8Array)) return;
    quizFromStudio = { quiz: data.quiz, name: typeof data.name === 'string' ? data.name : 'quizz.exe' };
    openQuizFromStudio();
  });
}

function listen() {
  setUpMenu();
  $('choose-button').addEventListener('click', () => $('choose').click());
  $('drop').addEventListener('click', (event) => { if (event.target === $('drop')) $('choose').click(); });
  $('choose').addEventListener('change', (event) => {
    openFile(event.target.files[0], false);
    event.target.value = '';
  });
  $('import-button').addEventListener('click', () => $('import').click());
  $('import').addEventListener('change', (event) => {
    if (player.board && event.target.files[0]) importAnswers(player, event.target.files[0]);
    event.target.value = '';
  });
  $('export').addEventListener('click', () => { if (player.board) exportAnswers(player); });
  $('restart').addEventListener('click', () => { if (player.board) restart(player); });
  $('other').addEventListener('click', () => {
    saveAnswers();
    $('choose').click();
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    // One question at a time: a file dropped while one is asked waits for nothing.
    if ($('confirm').open) return;
    openFile(event.dataTransfer.files[0], true);
  });
  window.addEventListener('resize', () => {
    if (!player.board) return;
    if (applyLayout()) player.board.refit();
    player.board.redrawPictures();
  });
  window.addEventListener('pagehide', saveAnswers);
}

// Whatever goes wrong shows on the page in French, never in the console
// alone; the browser's own words stay in the console. An open quiz stays.
function unexpected(detail) {
  console.error(detail);
  const lines = ["Le lecteur a rencontré une erreur inattendue. Rechargez la page : les réponses gardées dans ce navigateur ne sont pas perdues."];
  if (player.board) showMessages(lines, 'error');
  else fail(lines);
}
window.addEventListener('error', (event) => unexpected(event.error || event.message));
window.addEventListener('unhandledrejection', (event) => unexpected(event.reason));

async function start() {
  // Opened from the disk: opened_from_disk.js has said why it can't start.
  if (window.location.protocol === 'file:') return;
  listen();
  listenToStudio();
  clearMessages();
  const starting = startCore();
  const address = new URLSearchParams(window.location.search).get('quiz');
  // With a quiz named by the address, the player is kept for offline use
  // once the quiz's board is shown (or it has failed): the service
  // worker's own downloads of the player's files would slow the quiz's.
  if (address) {
    openFromAddress(address, starting).finally(startOffline);
    return;
  }
  startOffline();
  if (await starting) {
    setState('start');
    openQuizFromStudio();
  }
}

// Whether the core started; the page says so when it did not. The style
// sheet paints with the core's colours (--NAME-colour).
async function startCore() {
  try {
    // Its code compiled once, for the picture fitters too; its compiling
    // began with the page.
    const code = globalThis.EarlyStart.code();
    startFitters(code);
    player.core = await globalThis.PlayerCore.start({}, await code);
    for (const [name, colour] of Object.entries(player.core.palette())) {
      document.documentElement.style.setProperty(`--${name}-colour`, colourOf(colour));
    }
    return true;
  } catch (error) {
    console.error(error);
    fail(["Le lecteur n'a pas pu démarrer dans ce navigateur. Essayez avec un navigateur plus récent (Chrome, Edge, Firefox ou Safari à jour)."]);
    return false;
  }
}

start();
