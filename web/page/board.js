// The board of a quiz, laid out and behaving as the Windows player's board:
// the same places (from the player's geometry), the same fields and verdict
// labels, judged by the player's judge on leaving a field, on Enter and on
// Tab, the same reveal, score and code, F1 filling the unsolved fields.
// Every quiz text goes into the page as text, never as markup.
//
// Each question's controls sit in a card of their own: in the Windows
// layout each card is a box over the whole board that draws nothing, and
// every control stands at its pixel place (--x, --y, --w, --h); in the
// narrow layout the cards are stacked and the controls flow inside them
// (player.css).
import { pictureType, clipType, colourOf, inkOn } from './media_types.js';
import { fitVerdict, fitVerdicts } from './verdict_fit.js';
import { drawsBitmaps, fittedPicture, pictureCanvas, pixelDensity, watchResolution, Lost } from './picture_fitting.js';

// How long the window's size stays still before the pictures are drawn
// again for a new scale: not at every step of a resize.
const RedrawDelay = 200;

// Keys the field handles when released, as the player does; their press
// does nothing (F1 would open the browser's help).
const ReleasedKeys = ['Enter', 'Tab', 'F1', 'PageUp', 'PageDown'];
const NoBytes = new Uint8Array(0);

function setPlace(node, x, y, width, height) {
  node.style.setProperty('--x', x + 'px');
  node.style.setProperty('--y', y + 'px');
  node.style.setProperty('--w', width + 'px');
  node.style.setProperty('--h', height + 'px');
}

// A control at its place, and on the board at its stacking (z): its style
// written at once, the properties in the order setPlace writes them one by
// one, --z last; one write costs a fraction of five.
function element(tag, className, x, y, width, height, text, z) {
  const node = document.createElement(tag);
  node.className = className + ' placed';
  node.style.cssText = `--x: ${x}px; --y: ${y}px; --w: ${width}px; --h: ${height}px;` + (z === undefined ? '' : ` --z: ${z};`);
  if (text !== undefined) node.textContent = text;
  return node;
}

function group(className, parent) {
  const node = document.createElement('div');
  node.className = className;
  parent.appendChild(node);
  return node;
}

// After the next frame is painted, or at once where none comes (a page
// not shown paints nothing).
function afterPaint() {
  if (document.visibilityState === 'hidden') return Promise.resolve();
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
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
    this.selectedOnFocus = core.selectedOnFocus();
    this.scrollStep = core.scrollPagePixels();   // one page request of the Windows board
    this.fields = [];     // index k - 1
    this.rows = [];       // each field's row in its card
    this.verdicts = [];
    this.cards = {};      // question -> its card
    this.captions = {};   // question -> caption label (picture quizzes)
    this.pictures = {};   // question -> picture box
    this.videos = [];
    this.unplayable = []; // question number -> the format of a clip the browser can't play
    this.urls = [];
    this.building = false;
    this.released = false;
    this.stopWatching = null;   // stops the watch on the screen's resolution
    this.redrawTimer = 0;
  }

  fieldCount() { return this.core.fieldCount(); }

  field(k) { return this.fields[k - 1] || null; }
  verdictText(k) { const label = this.verdicts[k - 1]; return label ? label.textContent : ''; }

  // The question a field belongs to and which of its answers it holds.
  fieldQuestion(k) { return this.core.fieldQuestion(k); }

  node(question) { return this.quiz.questions[Math.min(question, this.quiz.questions.length) - 1] || null; }

  // A field's text as the player reads it back: Windows-1252, as long as a
  // field of the player holds.
  fieldBytes(k) {
    const field = this.field(k);
    return this.core.fieldBytes(field ? field.value : '');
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
    const text = this.quiz.kindName === 'text' && node ? node.questionText : '';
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

  // Where the core's table puts a control, its class the core's name for its
  // role (more: the page's own classes beside it), at its stacking.
  placed(tag, place, text, more) {
    const className = more ? `${place.role} ${more}` : place.role;
    return element(tag, className, place.x, place.y, place.width, place.height, text, place.z);
  }

  // Every control's stacking (place.z): the first one made stays on top
  // where two overlap, as the player's creation order stacks them, the row
  // labels made first.
  static stack(tables) {
    let z = 100000;     // above nothing outside the board: it stacks on its own
    for (const table of tables) for (const place of table) place.z = --z;
  }

  // ahead: the pictures fitted while the quiz came (PicturesAhead), taken
  // as the board asks for them.
  build(savedAnswers, ahead) {
    const quiz = this.quiz;
    this.building = true;
    this.ahead = ahead || null;
    this.root.textContent = '';
    this.root.style.backgroundColor = colourOf(quiz.boardColour);
    this.root.style.setProperty('--board-ink', inkOn(quiz.boardColour));
    this.root.style.setProperty('--h', this.core.boardHeight(quiz.kind, quiz.questionCount) + 'px');
    this.root.dataset.kind = quiz.kind;
    const rowLabels = [], places = [];
    for (let i = 1; i <= quiz.questionCount; ++i) {
      if (quiz.answersPerQuestion === 2) rowLabels.push(this.core.rowLabelPlaces(i));
      places[i] = this.core.questionPlaces(quiz.kind, i, quiz.answersPerQuestion);
    }
    Board.stack([...rowLabels, ...places.slice(1)]);
    this.addRowLabels(rowLabels);
    this.loading = [];
    this.madeBytes = [];
    this.checkedWhileBuilding = false;
    // The pictures first: they are decoded while the rest is made.
    for (let i = 1; i <= quiz.questionCount; ++i) places[i].filter((place) => place.role === 'picture').forEach((place) => this.addPictureBox(place));
    this.ahead = null;
    let saved = 0;
    for (let i = 1; i <= quiz.questionCount; ++i) {
      const card = group('card', this.root);
      card.dataset.question = i;
      this.cards[i] = card;
      const head = group('card-head', card);
      const media = group('card-media', card);
      const made = {};
      for (const place of places[i]) made[place.role + ':' + place.number] = this.addControl(place, head, media, card, () => savedAnswers[saved++]);
      // The number comes first in the card, before the question's text.
      const number = made['number:' + i];
      if (number) head.insertBefore(number, head.firstChild);
      if (this.captions[i]) card.appendChild(this.captions[i]);
    }
    this.building = false;
    this.madeBytes = [];
    // Counted once, as the last of its checks would have.
    if (this.checkedWhileBuilding) this.updateScore();
    this.refit();
    // Settles once every question's first picture is on the screen, or has
    // failed to load.
    this.picturesShown = Promise.all(this.loading).then(afterPaint);
    if (drawsBitmaps() && this.loading.length) this.stopWatching = watchResolution(() => this.redrawPictures());
  }

  addRowLabels(tables) {
    for (const table of tables) {
      for (const place of table) {
        const text = place.role === 'row-label-first' ? this.quiz.firstAnswerLabel : this.quiz.secondAnswerLabel;
        this.root.appendChild(this.placed('div', place, text));
      }
    }
  }

  // One control of the table, made in the card's part it belongs to.
  addControl(place, head, media, card, nextSaved) {
    const i = place.number;
    switch (place.role) {
      case 'number': {
        const number = this.placed('div', place, `${i}.`);
        head.appendChild(number);
        return number;
      }
      case 'question':
        head.appendChild(this.placed('div', place, this.node(i) ? this.node(i).questionText : ''));
        break;
      case 'picture':
        media.appendChild(this.pictures[i]);
        break;
      case 'caption': {
        // Placed after the answers in the card; made here, as the player does.
        const caption = this.placed('div', place, '');
        caption.dataset.caption = i;
        this.captions[i] = caption;
        break;
      }
      case 'play':
        this.addButton(media, i, place, this.quiz.kindName === 'video' ? () => this.playVideo(i) : () => this.playAudio(i));
        break;
      case 'stop':
        this.addButton(media, i, place, this.quiz.kindName === 'video' ? () => this.stopAllVideos() : () => this.stopAudio());
        break;
      case 'video':
        this.addVideoBox(media, i, place);
        break;
      case 'field':
        this.addField(place, card, nextSaved());
        break;
      case 'verdict':
        this.addVerdict(place);
        break;
    }
    return null;
  }

  // A picture question's box, its first picture asked for; placed in its
  // card, in the table's order, when the card is made.
  addPictureBox(place) {
    const i = place.number;
    const box = element('div', place.role, place.x, place.y, place.width, place.height, undefined, place.z);
    box.dataset.picture = i;
    box.square = place;
    this.pictures[i] = box;
    this.showPicture(i, this.core.mediaNumber(i), true);
  }

  addButton(parent, i, place, action) {
    const role = place.role;
    const button = this.placed('button', place, undefined, 'media');
    button.type = 'button';
    button.dataset[role] = i;
    button.setAttribute('aria-label', (role === 'play' ? 'Lire' : 'Arrêter') + ` (question ${i})`);
    button.addEventListener('click', action);
    button.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.hooks.onLeave) this.hooks.onLeave();
    });
    parent.appendChild(button);
  }

  addField(place, card, savedBytes) {
    const a = this.quiz.answersPerQuestion;
    const k = place.number;
    const row = group('card-answer', card);
    const field = this.placed('input', place);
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
      label.textContent = this.answerLabel(this.fieldQuestion(k).answer);
      row.appendChild(label);
    }
    this.fields[k - 1] = field;
    this.madeBytes[k - 1] = this.fieldBytes(k);
    this.rows[k - 1] = row;
    row.appendChild(field);
    this.listen(field, k);
  }

  // Field k's verdict beside it, then the field judged once.
  addVerdict(place) {
    const k = place.number;
    const verdict = this.placed('div', place, this.words.none, this.quiz.answersPerQuestion === 2 ? 'small' : '');
    verdict.dataset.verdict = k;
    verdict.id = `verdict-${k}`;
    this.verdicts[k - 1] = verdict;
    this.paintVerdict(verdict);
    this.rows[k - 1].appendChild(verdict);
    this.check(k);
  }

  // ---- Behaviour of a field ----

  listen(field, k) {
    // A released key acts only when it was pressed here: the Tab that
    // brought the focus from the toolbar must not also move it on.
    let pressed = null;
    field.addEventListener('focus', () => field.setSelectionRange(0, Math.min(this.selectedOnFocus, field.value.length)));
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
        case 'PageUp': case 'ArrowUp': globalThis.scrollBy(0, -this.scrollStep); break;
        case 'PageDown': case 'ArrowDown': globalThis.scrollBy(0, this.scrollStep); break;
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
    const { question } = this.fieldQuestion(k);
    const node = this.node(question);
    const outcome = this.core.check(k, this.checkedFields());
    const verdict = outcome.verdict;
    if (outcome.reveal) this.reveal(question, node);
    if (outcome.clearCaption && this.captions[question]) this.captions[question].textContent = '';
    const label = this.verdicts[k - 1];
    if (label) {
      const changed = label.textContent !== verdict;
      // A word it reads already is left as it is: every label of a board
      // being laid out reads the first check's word.
      if (changed) label.textContent = verdict;
      this.paintVerdict(label);
      if (changed && !this.building && this.hooks.onVerdictChanged) this.hooks.onVerdictChanged(k, verdict);
    }
    // The board being laid out counts once it is done.
    if (this.building) this.checkedWhileBuilding = true;
    else this.updateScore();
    // What the layout judges is what was kept already.
    if (this.hooks.onChecked && !this.building) this.hooks.onChecked(k);
  }

  // Every field's bytes, as a check reads them. While the board is laid
  // out, the fields made so far, as they were made: the core reads the
  // others as empty, as they are.
  checkedFields() {
    const fields = [];
    if (this.building) {
      for (let m = 1; m <= this.fields.length; ++m) fields.push(this.madeBytes[m - 1] || NoBytes);
      return fields;
    }
    for (let m = 1; m <= this.fieldCount(); ++m) fields.push(this.fieldBytes(m));
    return fields;
  }

  reveal(question, node) {
    if (this.quiz.revealName === 'second-picture') this.showPicture(question, this.core.revealPictureNumber(question), false);
    else if (this.captions[question]) this.captions[question].textContent = node ? node.revealCaption : '';
  }

  paintVerdict(label) {
    const colourClass = this.core.verdictClass(label.textContent);
    if (colourClass !== label.colourClass) {
      if (label.colourClass) label.classList.remove(label.colourClass);
      label.colourClass = colourClass;
      if (colourClass) label.classList.add(colourClass);
    }
    // The board being laid out fits every verdict at once when it is done.
    if (!this.building) fitVerdict(label);
  }

  // The verdicts' fonts again, once the layout has changed their boxes.
  refit() { fitVerdicts(this.verdicts.filter(Boolean)); }

  // Counts the questions whose labels all read right.
  solvedCount() {
    const labels = [];
    for (let k = 1; k <= this.fieldCount(); ++k) labels.push(this.verdictText(k));
    return this.core.solvedCount(labels);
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
      const typed = list[k - 1] || new Uint8Array(0);
      if (typed.length && this.core.fieldVerdict(k, typed) === this.words.right) ++right;
    }
    return right;
  }

  // ---- Pictures ----

  // Shows IMG number in question's box, fitted into its square. The first
  // picture leaves an empty square when there is none, or when it can't be
  // decoded; a reveal that finds none changes nothing. A later request wins
  // over an earlier one still decoding.
  showPicture(question, number, first) {
    const box = this.pictures[question];
    if (!box) return;
    const bytes = this.core.mediaView(number);
    const type = pictureType(bytes);
    if (!type) return;
    const ticket = (box.ticket || 0) + 1;
    box.ticket = ticket;
    box.wanted = number;
    const shown = drawsBitmaps() ? this.drawPicture(box, number, bytes, type, ticket) : this.loadImage(box, number, new Blob([bytes], { type }), ticket);
    if (first) {
      box.dataset.shown = '';
      if (this.building) this.loading.push(shown);
    }
  }

  // The picture's element in its box, the box fitted and centred in its
  // square: the element's CSS size is the box's (player.css).
  showInBox(box, number, element, size) {
    const square = box.square;
    setPlace(box, square.x + Math.trunc((square.width - size.width) / 2), square.y + Math.trunc((square.height - size.height) / 2),
      size.width, size.height);
    box.textContent = '';
    box.appendChild(element);
    box.dataset.shown = number;
  }

  // Settles once the picture is drawn, or could not be.
  async drawPicture(box, number, bytes, type, ticket) {
    const density = pixelDensity();
    const ahead = this.ahead && this.ahead.take(number, this.core.mediaPlace(number), box.square.width, density);
    const picture = await (ahead || fittedPicture(bytes, type, box.square.width, density));
    const current = box.ticket === ticket && !this.released;
    if (picture === Lost) {
      if (current) await this.loadImage(box, number, new Blob([this.core.mediaView(number)], { type }), ticket);
    } else if (picture && current) {
      this.showInBox(box, number, pictureCanvas(picture.bitmap), picture);
      box.density = density;
    } else if (picture) {
      picture.bitmap.close();
    } else if (current) {
      // Nothing new is shown: what is shown stays what a redraw draws.
      box.wanted = box.dataset.shown ? Number(box.dataset.shown) : undefined;
    }
  }

  // Where the browser can't draw bitmaps: an img, which it scales itself.
  loadImage(box, number, blob, ticket) {
    const url = URL.createObjectURL(blob);
    this.urls.push(url);
    const image = new Image();
    image.alt = '';
    image.src = url;
    return new Promise((resolve) => {
      image.onload = () => {
        if (box.ticket === ticket) this.showInBox(box, number, image, this.core.fitSize(image.naturalWidth, image.naturalHeight, box.square.width));
        resolve();
      };
      image.onerror = resolve;
    });
  }

  // Each picture again at the screen's pixels once they have changed (a
  // zoom, another screen, the layout's scale), when the window has settled.
  redrawPictures() {
    if (!drawsBitmaps() || this.released) return;
    clearTimeout(this.redrawTimer);
    this.redrawTimer = setTimeout(() => {
      const density = pixelDensity();
      for (const [question, box] of Object.entries(this.pictures)) {
        if (box.wanted && box.density !== density) this.showPicture(Number(question), box.wanted, false);
      }
    }, RedrawDelay);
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
    const url = this.clipUrl(this.core.mediaNumber(i), 'audio/mpeg');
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

  // A video box plays the clip where the browser decodes its format (MP4,
  // what a phone records, everywhere), and otherwise says so, as its play
  // button does: older quizzes' clips are AVI, which browsers don't play,
  // and only the teacher can convert them.
  addVideoBox(parent, i, place) {
    const box = this.placed('div', place);
    box.dataset.video = i;
    parent.appendChild(box);
    const bytes = this.core.media(this.core.mediaNumber(i));
    if (!bytes) {
      box.textContent = 'Pas de vidéo pour cette question.';
      return;
    }
    const clip = clipType(bytes);
    const probe = document.createElement('video');
    if (!probe.canPlayType(clip.type)) {
      box.classList.add('unplayable');
      box.textContent = `Cette vidéo (format ${clip.name}) ne peut pas être lue par le navigateur. Le professeur peut la convertir en MP4 ; sous Windows, le quiz la lit.`;
      this.unplayable[i] = clip.name;
      return;
    }
    probe.src = this.clipUrl(this.core.mediaNumber(i), clip.type);
    probe.preload = 'metadata';
    probe.playsInline = true;
    probe.width = place.width - 2;    // inside the box's border
    probe.height = place.height - 2;
    box.appendChild(probe);
    this.videos[i] = probe;
  }

  playVideo(i) {
    if (this.unplayable[i]) {
      this.hooks.onMessage(`Cette vidéo (format ${this.unplayable[i]}) ne peut pas être lue par le navigateur : demandez à votre professeur de la convertir en MP4, ou ouvrez le quiz sous Windows.`);
      return;
    }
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
    const fields = [];
    for (let k = 1; k <= this.fieldCount(); ++k) fields.push(this.fieldBytes(k));
    return new Blob([this.core.answersFile(fields)], { type: 'text/plain' });
  }

  release() {
    this.released = true;
    if (this.stopWatching) this.stopWatching();
    clearTimeout(this.redrawTimer);
    this.stopAllVideos();
    this.urls.forEach((url) => URL.revokeObjectURL(url));
    this.urls = [];
  }
}
