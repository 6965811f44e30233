// The board of a quiz, laid out and behaving as the Windows player's board:
// the same places (from the player's geometry), the same fields and verdict
// labels, judged by the player's judge on leaving a field, on Enter and on
// Tab, the same reveal, score and code, F1 filling the unsolved fields.
// Every quiz text goes into the page as text, never as markup.
//
// Each question's controls sit in a card of their own: in the Windows
// layout the cards make no box and every control stands at its pixel place
// (--x, --y, --w, --h); in the narrow layout the cards are stacked and the
// controls flow inside them (player.css).
import { pictureType, clipType, colourOf, inkOn } from './media_types.js';
import { fitVerdict } from './verdict_fit.js';

const Kind = { Text: 0, Picture: 1, Audio: 2, Video: 3 };
const Reveal = { SecondPicture: 1, CaptionText: 2 };
const BoxSize = 210;
const SelectedOnFocus = 25;        // characters selected when a field takes the focus
const ScrollStep = 100;            // one page request of the Windows board, in pixels
const MinimumHeight = 550;         // the Windows board in its 870 x 650 window
const LabelRead = 9;               // characters of a verdict label the score reads
// Keys the field handles when released, as the player does; their press
// does nothing (F1 would open the browser's help).
const ReleasedKeys = ['Enter', 'Tab', 'F1', 'PageUp', 'PageDown'];

function setPlace(node, x, y, width, height) {
  node.style.setProperty('--x', x + 'px');
  node.style.setProperty('--y', y + 'px');
  node.style.setProperty('--w', width + 'px');
  node.style.setProperty('--h', height + 'px');
}

function element(tag, className, x, y, width, height, text) {
  const node = document.createElement(tag);
  node.className = className + ' placed';
  setPlace(node, x, y, width, height);
  if (text !== undefined) node.textContent = text;
  return node;
}

function group(className, parent) {
  const node = document.createElement('div');
  node.className = className;
  parent.appendChild(node);
  return node;
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

export class Board {
  // hooks: onScore(score, code) after every count, onChecked(k) after every
  // check but the layout's, onVerdictChanged(k, word) when a check the student made changes a
  // verdict, onMessage(text) for the media messages the player shows in a
  // box, onLeave() when Escape leaves the board, audio: the page's audio
  // element, describedBy: the id of the text that says how a field is judged.
  constructor(core, quiz, root, hooks) {
    this.core = core;
    this.quiz = quiz;
    this.root = root;
    this.hooks = hooks;
    this.words = core.verdictWords();
    this.fields = [];     // index k - 1
    this.verdicts = [];
    this.cards = {};      // question -> its card
    this.captions = {};   // question -> caption label (picture quizzes)
    this.pictures = {};   // question -> picture box
    this.videos = [];
    this.urls = [];
    this.building = false;
  }

  fieldCount() {
    const a = this.quiz.answersPerQuestion;
    return a === 1 || a === 2 ? this.quiz.questionCount * a : 0;
  }

  field(k) { return this.fields[k - 1] || null; }
  verdictText(k) { const label = this.verdicts[k - 1]; return label ? label.textContent : ''; }

  // The question a field belongs to and which of its answers it holds.
  fieldQuestion(k) {
    if (this.quiz.answersPerQuestion === 2) return { question: Math.floor((k + 1) / 2), answer: k % 2 ? 1 : 2 };
    return { question: k, answer: 1 };
  }

  node(question) { return this.quiz.questions[Math.min(question, this.quiz.questions.length) - 1] || null; }

  storedAnswer(node, answer) {
    if (!node) return new Uint8Array(0);
    return answer === 2 ? node.answer2 : node.answer1;
  }

  // A field's text as the player reads it back: Windows-1252, 259 characters.
  fieldBytes(k) {
    const field = this.field(k);
    return globalThis.PlayerCore.fieldBytes(field ? field.value : '');
  }

  // "Question 3" or "Question 3, réponse 2", for what is said of a field.
  fieldTitle(k) {
    const { question, answer } = this.fieldQuestion(k);
    return `Question ${question}` + (this.quiz.answersPerQuestion === 2 ? `, réponse ${answer}` : '');
  }

  // A field's accessible name: its question's number and text, and which
  // answer it holds (with the quiz's label for it).
  fieldName(k) {
    const { question, answer } = this.fieldQuestion(k);
    const node = this.node(question);
    const text = this.quiz.kind === Kind.Text && node ? node.questionText : '';
    const label = this.answerLabel(answer);
    let name = `Question ${question}` + (text ? ` : ${text}` : '');
    if (this.quiz.answersPerQuestion === 2) name += `, réponse ${answer}` + (label ? ` (${label})` : '');
    return name;
  }

  answerLabel(answer) {
    if (this.quiz.answersPerQuestion !== 2) return '';
    return answer === 2 ? this.quiz.secondAnswerLabel : this.quiz.firstAnswerLabel;
  }

  // ---- Layout ----

  place(question) {
    const a = this.quiz.answersPerQuestion, core = this.core;
    const c = core.gridColumnX(question, a), R = core.pictureRowY(question), T = core.audioRowY(question);
    switch (this.quiz.kind) {
      case Kind.Picture: return { fieldX: c + 20, fieldY: R + 10, slot: 210, verdictX: c + 20, verdictY: R + 29, verdictWidth: 210, numberX: c, numberY: R + 12 };
      case Kind.Audio: return { fieldX: c + 50, fieldY: T + 160, slot: 170, verdictX: c + 50, verdictY: T + 179, verdictWidth: 170, numberX: c + 10, numberY: T + 162 };
      case Kind.Video: return { fieldX: c + 35, fieldY: R - 40, slot: 180, verdictX: c + 35, verdictY: R - 21, verdictWidth: 180, numberX: c - 10, numberY: R - 36 };
    }
    const r = core.textRowY(question);
    return { fieldX: 615, fieldY: r, slot: 100, verdictX: 720, verdictY: r - 1, verdictWidth: 90, numberX: 30, numberY: r + 3 };
  }

  // The board's height: below its last row, with the margin the Windows
  // board's scroll range leaves, and at least the Windows board's own
  // height in its window.
  height() {
    const n = Math.max(this.quiz.questionCount, 1), core = this.core;
    let bottom = core.textRowY(n) + 40;
    if (this.quiz.kind === Kind.Picture || this.quiz.kind === Kind.Video) bottom = core.pictureRowY(n) + 110;
    else if (this.quiz.kind === Kind.Audio) bottom = core.audioRowY(n) + 215;
    return Math.max(bottom, MinimumHeight);
  }

  build(savedAnswers) {
    const quiz = this.quiz;
    this.building = true;
    this.root.textContent = '';
    this.root.style.backgroundColor = colourOf(quiz.boardColour);
    this.root.style.setProperty('--board-ink', inkOn(quiz.boardColour));
    this.root.style.setProperty('--h', this.height() + 'px');
    this.root.dataset.kind = quiz.kind;
    if (quiz.answersPerQuestion === 2) this.addRowLabels();
    let saved = 0;
    for (let i = 1; i <= quiz.questionCount; ++i) {
      const card = group('card', this.root);
      card.dataset.question = i;
      this.cards[i] = card;
      const place = this.place(i);
      const head = group('card-head', card);
      head.appendChild(element('div', 'number', place.numberX, place.numberY, 19, 17, `${i}.`));
      this.addKindControls(i, head, group('card-media', card));
      if (quiz.answersPerQuestion === 1 || quiz.answersPerQuestion === 2) {
        for (let j = 1; j <= quiz.answersPerQuestion; ++j) this.addAnswer(i, j, place, savedAnswers[saved++], card);
      }
      if (this.captions[i]) card.appendChild(this.captions[i]);
    }
    this.building = false;
  }

  addRowLabels() {
    for (let i = 1; i <= this.quiz.questionCount; i += 3) {
      const y = this.core.audioRowY(i);
      this.root.appendChild(element('div', 'row-label', 3, y + 162, 45, 20, this.quiz.firstAnswerLabel));
      this.root.appendChild(element('div', 'row-label', 3, y + 182, 52, 20, this.quiz.secondAnswerLabel));
    }
  }

  addKindControls(i, head, media) {
    const a = this.quiz.answersPerQuestion, core = this.core;
    const c = core.gridColumnX(i, a), R = core.pictureRowY(i), T = core.audioRowY(i);
    switch (this.quiz.kind) {
      case Kind.Text:
        head.appendChild(element('div', 'question', 50, core.textRowY(i), 550, 20, this.node(i) ? this.node(i).questionText : ''));
        break;
      case Kind.Picture: {
        const box = element('div', 'picture', c + 20, R - BoxSize, BoxSize, BoxSize);
        box.dataset.picture = i;
        box.square = { x: c + 20, y: R - BoxSize };
        this.pictures[i] = box;
        media.appendChild(box);
        this.showPicture(i, 400 + i, true);
        // Placed after the answers in the card; made here, as the player does.
        const caption = element('div', 'caption', c + 20, R + 56, 210, 35, '');
        caption.dataset.caption = i;
        this.captions[i] = caption;
        break;
      }
      case Kind.Audio:
        this.addButton(media, i, 'play', c + 30, T + 160, 20, 21, () => this.playAudio(i));
        this.addButton(media, i, 'stop', c + 30, T + 181, 20, 20, () => this.stopAudio());
        break;
      case Kind.Video:
        this.addButton(media, i, 'play', c + 15, R - 40, 20, 20, () => this.playVideo(i));
        this.addButton(media, i, 'stop', c + 15, R - 20, 20, 20, () => this.stopAllVideos());
        this.addVideoBox(media, i, c + 15, R - 200);
        break;
    }
  }

  addButton(parent, i, role, x, y, width, height, action) {
    const button = element('button', 'media ' + role, x, y, width, height);
    button.type = 'button';
    button.dataset[role] = i;
    button.setAttribute('aria-label', (role === 'play' ? 'Lire' : 'Arrêter') + ` (question ${i})`);
    button.addEventListener('click', action);
    button.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.hooks.onLeave) this.hooks.onLeave();
    });
    parent.appendChild(button);
  }

  addAnswer(i, j, place, savedBytes, card) {
    const a = this.quiz.answersPerQuestion;
    const k = this.core.fieldNumber(i, j, a);
    let fieldY = place.fieldY, fieldWidth = place.slot, fieldHeight = 20;
    let verdictX = place.verdictX, verdictY = place.verdictY, verdictWidth = place.verdictWidth, verdictHeight = 21;
    if (a === 2) {
      fieldY += 20 * (j - 1);
      fieldWidth -= 25;
      fieldHeight = 21;
      verdictX = place.fieldX + place.slot - 20;
      verdictY = fieldY + 1;
      verdictWidth = 60;
      verdictHeight = 17;
    }
    const row = group('card-answer', card);
    const field = element('input', 'answer', place.fieldX, fieldY, fieldWidth, fieldHeight);
    field.type = 'text';
    field.id = `field-${k}`;
    field.autocomplete = 'off';
    field.spellcheck = false;
    field.enterKeyHint = 'done';
    field.setAttribute('autocapitalize', 'off');
    field.dataset.field = k;
    field.setAttribute('aria-label', this.fieldName(k));
    // Described by its verdict, then by how the verdict comes.
    field.setAttribute('aria-describedby', [`verdict-${k}`, this.hooks.describedBy].filter(Boolean).join(' '));
    field.value = savedBytes ? globalThis.Cp1252.decode(savedBytes) : '';
    if (a === 2) {
      // The row labels' words beside each field, where the cards stand alone.
      const label = document.createElement('label');
      label.className = 'answer-label';
      label.htmlFor = field.id;
      label.textContent = this.answerLabel(j);
      row.appendChild(label);
    }
    this.fields[k - 1] = field;
    row.appendChild(field);
    this.listen(field, k);

    const verdict = element('div', 'verdict' + (a === 2 ? ' small' : ''), verdictX, verdictY, verdictWidth, verdictHeight, this.words.none);
    verdict.dataset.verdict = k;
    verdict.id = `verdict-${k}`;
    this.verdicts[k - 1] = verdict;
    this.paintVerdict(verdict);
    row.appendChild(verdict);
    this.check(k);
  }

  // ---- Behaviour of a field ----

  listen(field, k) {
    // A released key acts only when it was pressed here: the Tab that
    // brought the focus from the toolbar must not also move it on.
    let pressed = null;
    field.addEventListener('focus', () => field.setSelectionRange(0, Math.min(SelectedOnFocus, field.value.length)));
    field.addEventListener('blur', () => { pressed = null; this.check(k); });
    field.addEventListener('keydown', (event) => {
      pressed = event.key;
      if (ReleasedKeys.includes(event.key)) event.preventDefault();
      if (event.key === 'Escape') this.leave(k);
    });
    field.addEventListener('keyup', (event) => {
      if (event.key !== pressed) return;
      pressed = null;
      switch (event.key) {
        case 'Tab': this.tab(k, event.shiftKey ? -1 : 1); break;
        case 'Enter': this.check(k); break;
        case 'PageUp': case 'ArrowUp': globalThis.scrollBy(0, -ScrollStep); break;
        case 'PageDown': case 'ArrowDown': globalThis.scrollBy(0, ScrollStep); break;
        case 'F1': this.fillUnsolved(k); break;
      }
    });
  }

  // Escape leaves the fields, which Tab never does: to the question's own
  // buttons when it has some (the only way to them from the keyboard, Tab
  // going from field to field), else out of the board.
  leave(k) {
    const button = this.cards[this.fieldQuestion(k).question].querySelector('button');
    if (button) button.focus();
    else if (this.hooks.onLeave) this.hooks.onLeave();
  }

  // Judge this field, then go to the next or previous one, wrapping; the
  // first field brings the board back to its top. Solved fields are not
  // skipped: the player's Tab goes to every field in turn.
  tab(k, step) {
    this.check(k);
    const count = this.fieldCount();
    if (count < 1) return;
    let target = k + step;
    if (target < 1) target = count;
    if (target > count) target = 1;
    const field = this.field(target);
    if (!field) return;
    if (target === 1) {
      globalThis.scrollTo(0, 0);
      field.focus({ preventScroll: true });
    } else {
      field.focus();
    }
  }

  // Every field whose label is not "BRAVO" takes this field's text and is
  // judged; the focus comes back here.
  fillUnsolved(k) {
    const text = this.field(k).value;
    for (let m = 1; m <= this.fieldCount(); ++m) {
      if (this.verdictText(m) === this.words.right) continue;
      this.field(m).value = text;
      this.field(m).focus({ preventScroll: true });
      this.check(m);
    }
    this.field(k).focus({ preventScroll: true });
  }

  // ---- The check, as the player's answer check ----

  check(k) {
    const { question, answer } = this.fieldQuestion(k);
    const node = this.node(question);
    const verdict = this.core.judge(this.storedAnswer(node, answer), this.fieldBytes(k));
    const right = verdict === this.words.right;
    const mode = this.quiz.revealMode;
    if (right && (mode === Reveal.SecondPicture || mode === Reveal.CaptionText) && this.allExact(question, node)) this.reveal(question, node);
    if (!right && this.captions[question]) this.captions[question].textContent = '';
    const label = this.verdicts[k - 1];
    if (label) {
      const changed = label.textContent !== verdict;
      label.textContent = verdict;
      this.paintVerdict(label);
      if (changed && !this.building && this.hooks.onVerdictChanged) this.hooks.onVerdictChanged(k, verdict);
    }
    this.updateScore();
    // What the layout judges is what was kept already.
    if (this.hooks.onChecked && !this.building) this.hooks.onChecked(k);
  }

  // Every field of the question holds its stored answer exactly: bytes
  // against bytes, no trimming, no case folding. A field not made yet
  // reads as empty.
  allExact(question, node) {
    const a = this.quiz.answersPerQuestion;
    for (let j = 1; j <= a; ++j) {
      if (!sameBytes(this.fieldBytes(this.core.fieldNumber(question, j, a)), this.storedAnswer(node, j))) return false;
    }
    return true;
  }

  reveal(question, node) {
    if (this.quiz.revealMode === Reveal.SecondPicture) this.showPicture(question, 10400 + question, false);
    else if (this.captions[question]) this.captions[question].textContent = node ? node.revealCaption : '';
  }

  paintVerdict(label) {
    const word = label.textContent;
    label.classList.remove('right', 'anagram', 'wrong');
    if (word === this.words.anagram) label.classList.add('anagram');
    else if (word === this.words.right) label.classList.add('right');
    else if (word !== this.words.none) label.classList.add('wrong');
    fitVerdict(label);
  }

  // The verdicts' fonts again, once the layout has changed their boxes.
  refit() { this.verdicts.forEach(fitVerdict); }

  // Counts the questions whose labels all read "BRAVO".
  solvedCount() {
    const a = this.quiz.answersPerQuestion, right = this.words.right;
    let solved = 0;
    for (let q = 1; q <= this.quiz.questionCount; ++q) {
      let all = true;
      for (let j = 1; j <= a; ++j) if (this.verdictText(this.core.fieldNumber(q, j, a)).slice(0, LabelRead) !== right) all = false;
      if (all) ++solved;
    }
    return solved;
  }

  updateScore() {
    const solved = this.solvedCount();
    this.hooks.onScore(this.core.score(solved), this.core.code(solved));
  }

  // How many of these answers (Windows-1252 bytes, field order) the judge
  // finds right, without putting them in the fields.
  rightCount(list) {
    let right = 0;
    for (let k = 1; k <= this.fieldCount(); ++k) {
      const { question, answer } = this.fieldQuestion(k);
      const typed = list[k - 1] || new Uint8Array(0);
      if (typed.length && this.core.judge(this.storedAnswer(this.node(question), answer), typed) === this.words.right) ++right;
    }
    return right;
  }

  // ---- Pictures ----

  // Shows IMG number in question's box, fitted into its square. The first
  // picture leaves an empty square when there is none; a reveal that finds
  // none changes nothing. A later request wins over an earlier one still
  // decoding.
  showPicture(question, number, first) {
    const box = this.pictures[question];
    if (!box) return;
    const bytes = this.core.media(number);
    const type = pictureType(bytes);
    if (!type) return;
    const ticket = (box.ticket || 0) + 1;
    box.ticket = ticket;
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    this.urls.push(url);
    const image = new Image();
    image.alt = '';
    image.onload = () => {
      if (box.ticket !== ticket) return;
      const size = this.core.fitSize(image.naturalWidth, image.naturalHeight, BoxSize);
      image.width = size.width;
      image.height = size.height;
      setPlace(box, box.square.x + Math.trunc((BoxSize - size.width) / 2), box.square.y + Math.trunc((BoxSize - size.height) / 2),
        size.width, size.height);
      box.textContent = '';
      box.appendChild(image);
      box.dataset.shown = number;
    };
    image.src = url;
    if (first) box.dataset.shown = '';
  }

  // ---- Audio and video ----

  clipUrl(number, type) {
    const bytes = this.core.media(number);
    if (!bytes) return null;
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    this.urls.push(url);
    return url;
  }

  playAudio(i) {
    const audio = this.hooks.audio;
    const url = this.clipUrl(400 + i, 'audio/mpeg');
    if (!url) {
      this.hooks.onMessage('Impossible de localiser le fichier audio.');
      return;
    }
    audio.src = url;
    audio.dataset.question = i;
    audio.play().catch(() => this.hooks.onMessage('Impossible de charger le fichier audio.'));
  }

  stopAudio() {
    const audio = this.hooks.audio;
    audio.pause();
    if (audio.src) audio.currentTime = 0;
  }

  // A video box plays the clip where the browser decodes its format, and
  // otherwise says so: most quiz clips are AVI, which browsers don't play.
  addVideoBox(parent, i, x, y) {
    const box = element('div', 'video', x, y, 200, 150);
    box.dataset.video = i;
    parent.appendChild(box);
    const bytes = this.core.media(400 + i);
    if (!bytes) {
      box.textContent = 'Pas de vidéo pour cette question.';
      return;
    }
    const clip = clipType(bytes);
    const probe = document.createElement('video');
    if (!probe.canPlayType(clip.type)) {
      box.classList.add('unplayable');
      box.textContent = `Cette vidéo (format ${clip.name}) ne peut pas être lue par le navigateur. Ouvrez le quiz sous Windows pour la voir.`;
      return;
    }
    probe.src = this.clipUrl(400 + i, clip.type);
    probe.preload = 'metadata';
    probe.playsInline = true;
    probe.width = 198;
    probe.height = 148;
    box.appendChild(probe);
    this.videos[i] = probe;
  }

  playVideo(i) {
    const video = this.videos[i];
    if (video) video.play().catch(() => this.hooks.onMessage('Impossible de charger le fichier vidéo.'));
  }

  stopAllVideos() {
    for (const video of this.videos) {
      if (!video) continue;
      video.pause();
      video.currentTime = 0;
    }
  }

  // ---- Answers in and out ----

  answers() { return this.fields.map((field) => field.value); }

  // The bytes the player's save writes: each field's text or "*", CR LF.
  answersFile() {
    const parts = [];
    for (let k = 1; k <= this.fieldCount(); ++k) {
      const bytes = this.fieldBytes(k);
      parts.push(bytes.length ? bytes : Uint8Array.of(0x2a), Uint8Array.of(13, 10));
    }
    return new Blob(parts, { type: 'text/plain' });
  }

  release() {
    this.stopAllVideos();
    this.urls.forEach((url) => URL.revokeObjectURL(url));
    this.urls = [];
  }
}
