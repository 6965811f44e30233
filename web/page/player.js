// The web player: opens a quiz .exe (chosen, dropped, or named by
// ?quiz=URL on this site), shows its header and board, keeps the answers in
// the browser and exchanges them with the Windows player's answers file.
// <body data-state> says where it stands: "start" (no quiz yet), "loading",
// "ready" (a quiz is shown) or "error" (the reason in #message).
'use strict';
(function () {
  const Result = { Loaded: 1, NotExecutable: 2, Truncated: 3, NoQuiz: 4, Damaged: 5 };
  const $ = (id) => document.getElementById(id);

  let core = null;
  let board = null;
  let storageKey = null;
  let programName = 'quizz.exe';

  function setState(state) {
    document.body.dataset.state = state;
  }

  // Messages are texts, one paragraph each.
  function showMessages(lines, kind) {
    const box = $('message');
    box.textContent = '';
    box.className = kind || '';
    for (const line of lines) {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      box.appendChild(paragraph);
    }
    box.hidden = lines.length === 0;
  }

  function fail(lines) {
    if (board) board.release();
    board = null;
    $('player').hidden = true;
    $('opener').hidden = false;
    showMessages(lines, 'error');
    setState('error');
  }

  // What the page says for each way a file can fail to be a quiz; the
  // loader's own messages come first, as the Windows player shows them.
  function failureText(result, messages) {
    switch (result) {
      case Result.NotExecutable:
        return ["Ce fichier n'est pas un quiz : ce n'est pas un programme Windows (.exe). Choisissez le fichier .exe du quiz."];
      case Result.Truncated:
        return ['Ce fichier de quiz est incomplet : il a été coupé pendant le téléchargement ou la copie. Téléchargez-le à nouveau.'];
      case Result.NoQuiz:
        return [...messages, 'Ce programme ne contient pas de quiz.'];
      case Result.Damaged:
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
  // does: a closed tab or a flat battery gives no warning.
  function saveAnswers() {
    if (board && storageKey) window.AnswerStorage.save(storageKey, board.answers());
  }

  function openQuiz(bytes, name) {
    if (board) board.release();
    board = null;
    programName = name || 'quizz.exe';
    const { result, messages } = core.load(bytes);
    if (result !== Result.Loaded) {
      fail(failureText(result, messages));
      return;
    }
    const quiz = core.quiz();
    storageKey = window.AnswerStorage.quizKey(bytes);
    const stored = window.AnswerStorage.load(storageKey) || [];
    $('opener').hidden = true;
    $('player').hidden = false;
    showMessages(messages, 'notice');
    showHeader(quiz);
    $('score').textContent = ` 0 / ${quiz.questionCount}`;
    $('code').textContent = ' xxxxxx';
    board = new window.Board(core, quiz, $('board'), {
      audio: $('audio'),
      onScore: (score, code) => {
        $('score').textContent = score;
        $('code').textContent = code;
      },
      onChecked: () => saveAnswers(),
      onMessage: (text) => showMessages([text], 'notice'),
    });
    board.build(stored.map((text) => window.PlayerCore.fieldBytes(text)));
    fitToWidth();
    setState('ready');
  }

  async function openBytes(readBytes, name) {
    setState('loading');
    try {
      openQuiz(new Uint8Array(await readBytes()), name);
    } catch (error) {
      fail([`Le quiz n'a pas pu être ouvert : ${error.message || error}`]);
    }
  }

  function openFile(file) {
    if (file) openBytes(() => file.arrayBuffer(), file.name);
  }

  // ?quiz=URL: only a quiz on this page's own site.
  function openFromAddress(address) {
    let url;
    try {
      url = new URL(address, window.location.href);
    } catch (error) {
      fail([`L'adresse du quiz n'est pas valable : ${address}`]);
      return;
    }
    if (url.origin !== window.location.origin) {
      fail(['Le quiz doit se trouver sur le même site que cette page.']);
      return;
    }
    const name = decodeURIComponent(url.pathname.split('/').pop() || 'quizz.exe');
    openBytes(async () => {
      const response = await fetch(url.href);
      if (!response.ok) throw new Error(`le serveur répond ${response.status} pour ${url.pathname}`);
      return response.arrayBuffer();
    }, name);
  }

  // ---- Answers files ----

  function exportAnswers() {
    if (!board) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(board.answersFile());
    link.download = core.answersFileName(programName);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  async function importAnswers(file) {
    if (!board || !file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    board.setAnswers(core.readSavedAnswers(bytes, board.fieldCount()));
    saveAnswers();
    showMessages([`Réponses importées de « ${file.name} ».`], 'notice');
  }

  // ---- Page ----

  // The board keeps the Windows player's pixel layout and is scaled as a
  // whole to the browser's width (down on small screens, up to 1.5 on wide ones).
  function fitToWidth() {
    const frame = $('frame');
    const scale = Math.max(0.3, Math.min(1.5, (document.documentElement.clientWidth - 16) / 865));
    frame.style.transform = `scale(${scale})`;
    frame.parentElement.style.height = frame.offsetHeight * scale + 'px';
    frame.parentElement.style.width = 865 * scale + 'px';
  }

  function listen() {
    $('choose').addEventListener('change', (event) => openFile(event.target.files[0]));
    $('import').addEventListener('change', (event) => {
      importAnswers(event.target.files[0]);
      event.target.value = '';
    });
    $('export').addEventListener('click', exportAnswers);
    $('other').addEventListener('click', () => {
      saveAnswers();
      $('choose').value = '';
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
      openFile(event.dataTransfer.files[0]);
    });
    window.addEventListener('resize', () => { if (board) fitToWidth(); });
    window.addEventListener('pagehide', saveAnswers);
  }

  // Whatever goes wrong shows on the page, never in the console alone.
  window.addEventListener('error', (event) => fail([`Erreur inattendue du lecteur : ${event.message}`]));
  window.addEventListener('unhandledrejection', (event) =>
    fail([`Erreur inattendue du lecteur : ${(event.reason && event.reason.message) || event.reason}`]));

  async function start() {
    listen();
    try {
      core = await window.PlayerCore.start();
    } catch (error) {
      fail([`Le lecteur n'a pas pu démarrer dans ce navigateur : ${error.message || error}`]);
      return;
    }
    const address = new URLSearchParams(window.location.search).get('quiz');
    if (address) openFromAddress(address);
    else setState('start');
  }

  start();
})();
