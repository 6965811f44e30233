// The quiz studio: a quiz source and its media in, the quiz .exe out, made
// by quizmake itself compiled to WebAssembly (quizmake_runner.js). After
// each change the quiz is made again and shown in the web player beside
// (the player's own page in a frame, handed the bytes); quizmake's messages
// are shown as it prints them, one paragraph a line, as text. Nothing is
// sent anywhere: the downloads are made in the page. <body data-makes>
// counts the makes that have ended (the messages shown are the last one's).
import { QuizMaker } from './quizmake_runner.js';
import { MediaList } from './media_list.js';
import { setUpSourceForm } from './source_form.js';
import { zipFiles } from './zip_writer.js';
import { quizmakeBuilt } from './studio_build.js';

const $ = (id) => document.getElementById(id);
const SourceName = 'quiz.toml';
const QuizName = 'quiz.exe';
const ZipName = 'quiz.zip';
// How long the teacher may pause typing before the quiz is made again.
const RemakeDelay = 600;

const studio = {
  maker: null,
  media: null,
  made: null,       // the latest make: { status, lines, quiz }
  pending: null,    // the make under way (a promise)
  again: false,     // a change came during it
  timer: 0,
  refused: [],      // the media refused at the last addition
};

function paragraphs(target, lines, className) {
  for (const line of lines) {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    if (className) paragraph.className = className;
    target.appendChild(paragraph);
  }
}

// quizmake's lines as it printed them; the studio's own notes after them.
function showMessages() {
  const box = $('messages');
  box.textContent = '';
  const made = studio.made;
  if (made) {
    for (const line of made.lines) paragraphs(box, [line.text], line.stream === 'err' ? 'problem' : 'made');
    box.className = made.status === 0 ? 'done' : 'failed';
  }
  paragraphs(box, studio.refused, 'refused');
}

function say(lines, kind) {
  studio.made = null;
  showMessages();
  paragraphs($('messages'), lines, kind);
}

function download(bytes, name, type) {
  const address = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), 1000);
}

function showInPlayer(quiz) {
  const frame = $('preview');
  frame.hidden = false;
  $('preview-empty').hidden = true;
  frame.contentWindow.postMessage({ quiz, name: QuizName }, window.location.origin);
}

// One make at a time; a change during one makes again once it ends.
async function makeNow() {
  if (!studio.maker) return studio.made;
  if (studio.pending) {
    studio.again = true;
    return studio.pending;
  }
  studio.pending = (async () => {
    do {
      studio.again = false;
      try {
        studio.made = await studio.maker.make({
          source: { name: SourceName, text: $('source').value },
          media: studio.media.entries(),
          output: QuizName,
        });
      } catch (error) {
        console.error(error);
        studio.made = { status: -1, quiz: null, lines: [{ stream: 'err', text: "quizmake s'est arrêté sur une erreur inattendue. Copiez la source avant de recharger la page." }] };
      }
    } while (studio.again);
    showMessages();
    if (studio.made.quiz) showInPlayer(studio.made.quiz);
    studio.pending = null;
    document.body.dataset.makes = String(Number(document.body.dataset.makes || 0) + 1);
    return studio.made;
  })();
  return studio.pending;
}

function changed() {
  clearTimeout(studio.timer);
  studio.timer = setTimeout(makeNow, RemakeDelay);
}

async function makeAndDownload() {
  clearTimeout(studio.timer);
  const made = await makeNow();
  if (made && made.quiz) download(made.quiz, QuizName, 'application/octet-stream');
  $('messages').focus();
}

function downloadZip() {
  const entries = [{ name: SourceName, bytes: new TextEncoder().encode($('source').value) }, ...studio.media.entries()];
  const zip = zipFiles(entries);
  if (zip) download(zip, ZipName, 'application/zip');
  else say(["La source et ses fichiers sont trop gros pour un seul fichier .zip : retirez des fichiers."], 'refused');
}

function listen() {
  const inputs = { title: $('field-title'), author: $('field-author'), explanation: $('field-explanation'), kind: $('field-kind') };
  setUpSourceForm(inputs, $('source'), changed);
  $('source').addEventListener('input', changed);
  studio.media = new MediaList($('media-list'), [SourceName, QuizName], (refused) => {
    studio.refused = refused;
    showMessages();
    changed();
  });
  $('media-choose-button').addEventListener('click', () => $('media-choose').click());
  $('media-choose').addEventListener('change', (event) => {
    studio.media.add([...event.target.files]);
    event.target.value = '';
  });
  const drop = $('media-drop');
  drop.addEventListener('click', (event) => { if (event.target === drop) $('media-choose').click(); });
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('dragging');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('dragging'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('dragging');
    studio.media.add([...event.dataTransfer.files]);
  });
  // A file dropped beside the zone is not opened by the browser in the studio's place.
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => event.preventDefault());
  $('make').addEventListener('click', makeAndDownload);
  $('zip').addEventListener('click', downloadZip);
}

async function start() {
  // Opened from the disk: studio_opened_from_disk.js has said why it can't start.
  if (window.location.protocol === 'file:') return;
  $('messages').tabIndex = -1;
  listen();
  if (!quizmakeBuilt) {
    $('make').disabled = true;
    say(["Cette version de l'atelier ne contient pas quizmake : le quiz ne peut pas être fabriqué ici. La source et ses fichiers peuvent être téléchargés en .zip, puis déposés sur quizmake.exe."], 'refused');
    document.body.dataset.state = 'ready';
    return;
  }
  try {
    studio.maker = await QuizMaker.start();
  } catch (error) {
    console.error(error);
    $('make').disabled = true;
    say(["quizmake n'a pas pu démarrer dans ce navigateur. Essayez avec un navigateur plus récent (Chrome, Edge, Firefox ou Safari à jour)."], 'refused');
    document.body.dataset.state = 'ready';
    return;
  }
  await makeNow();
  document.body.dataset.state = 'ready';
}

start();
