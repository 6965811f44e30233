// The page's side of the WebAssembly module: the player's own core, called
// with Windows-1252 bytes and answering with them.
'use strict';
(function (global) {
  class PlayerCore {
    constructor(module) {
      this.m = module;
    }

    // code: the module's code compiled already (compile), shared by the
    // page and its workers; otherwise the module fetches and compiles it.
    static async start(options, code) {
      const settings = Object.assign({}, options);
      if (code) {
        settings.instantiateWasm = (imports, receive) => {
          WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code));
          return {};
        };
      }
      return new PlayerCore(await global.QuizCore(settings));
    }

    // The module's code, compiled as it arrives where the server names it
    // as WebAssembly, else once it has come.
    static compile() {
      const file = 'quizcore.wasm';
      const whole = () => fetch(file).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
      if (typeof WebAssembly.compileStreaming !== 'function') return whole();
      return WebAssembly.compileStreaming(fetch(file)).catch(whole);
    }

    // Copies bytes into the module's memory with a NUL after them.
    put(bytes) {
      const pointer = this.m._malloc(bytes.length + 1);
      this.m.HEAPU8.set(bytes, pointer);
      this.m.HEAPU8[pointer + bytes.length] = 0;
      return pointer;
    }

    bytesAt(pointer) {
      const heap = this.m.HEAPU8;
      let end = pointer;
      while (heap[end]) ++end;
      return heap.slice(pointer, end);
    }

    textAt(pointer) {
      return global.Cp1252.decode(this.bytesAt(pointer));
    }

    // Calls fn with each byte argument in the module's memory, then frees them.
    withBytes(list, fn) {
      const pointers = list.map((bytes) => this.put(bytes));
      try {
        return fn(...pointers);
      } finally {
        pointers.forEach((pointer) => this.m._free(pointer));
      }
    }

    // The module keeps the file's bytes for the pictures and clips. result
    // is the core's name for what the load gave: "loaded", "not-executable",
    // "truncated", "no-quiz" or "damaged".
    // copy: the file's bytes copied into the module as they came
    // (beginFile), taken instead of a new copy.
    load(fileBytes, copy) {
      let pointer = copy;
      if (!pointer) {
        pointer = this.m._malloc(fileBytes.length || 1);
        this.m.HEAPU8.set(fileBytes, pointer);
      }
      const result = this.m._wq_load(pointer, fileBytes.length);
      this.file = pointer;   // the module owns it from here
      return { result: this.textAt(this.m._wq_loadResultName(result)), messages: this.messages() };
    }

    // The loader's messages of the last load or probe.
    messages() {
      const messages = [];
      for (let i = 0; i < this.m._wq_messageCount(); ++i) messages.push(this.textAt(this.m._wq_message(i)));
      return messages;
    }

    quiz() {
      const m = this.m;
      const header = (which) => this.textAt(m._wq_header(which));
      const count = m._wq_questionCount();
      const questions = [];
      for (let i = 1; i <= count; ++i) {
        const bytes = (which) => this.bytesAt(m._wq_question(i, which));
        questions.push({
          answer1: bytes(0), answer2: bytes(1),
          questionText: global.Cp1252.decode(bytes(2)), revealCaption: global.Cp1252.decode(bytes(3)),
        });
      }
      return {
        kind: m._wq_kind(), questionCount: count, answersPerQuestion: m._wq_answersPerQuestion(),
        revealMode: m._wq_revealMode(), kindName: this.textAt(m._wq_kindName()),
        revealName: this.textAt(m._wq_revealName()), boardColour: m._wq_boardColour() >>> 0,
        title: header(0), author: header(1), explanation: header(2),
        firstAnswerLabel: header(3), secondAnswerLabel: header(4), questions,
        // The core gives only an http or https address, or nothing.
        website: this.textAt(m._wq_website()),
      };
    }

    // Where IMG resource number lies in the loaded file: { offset, size },
    // or null.
    mediaPlace(number) {
      const offset = this.m._wq_mediaOffset(number);
      return offset < 0 ? null : { offset, size: this.m._wq_mediaSize(number) };
    }

    // The bytes of IMG resource number, or null.
    media(number) {
      const view = this.mediaView(number);
      return view && view.slice();
    }

    // The same bytes seen in the module's memory, not copied: for use at
    // once (a Blob copies them), before anything else asks the module.
    mediaView(number) {
      const place = this.mediaPlace(number);
      return place && this.fileView(this.file, place.offset, place.size);
    }

    // A file copied into the module part by part as it comes (a download),
    // so that its media are found before all of it has come: the copy's
    // place (0 when the module can't hold it), which load() takes, else
    // freeFile() frees.
    beginFile(total) { return this.m._malloc(total) || 0; }
    addToFile(copy, at, part) { this.m.HEAPU8.set(part, copy + at); }
    freeFile(copy) { this.m._free(copy); }

    // The question media whose bytes have all come, received of the
    // copy's total bytes: [{ number, offset, size }].
    arrivedMedia(copy, received, total) {
      const m = this.m, list = [];
      const count = m._wq_arrivedMedia(copy, received, total);
      for (let i = 0; i < count; ++i) list.push({ number: m._wq_arrivedMedium(i, 0), offset: m._wq_arrivedMedium(i, 1), size: m._wq_arrivedMedium(i, 2) });
      return list;
    }

    // Bytes of a file in the module's memory (a copy being made, or the
    // loaded one), seen in place, for use at once.
    fileView(copy, offset, size) { return this.m.HEAPU8.subarray(copy + offset, copy + offset + size); }

    // The side of a picture question's square, in CSS pixels.
    pictureSquareSide() { return this.m._wq_pictureSquareSide(); }

    // The verdict word for the expected bytes and the typed bytes.
    judge(expected, typed) {
      return this.withBytes([expected, typed], (e, t) => this.textAt(this.m._wq_judge(e, t)));
    }

    // Typed text as the judge and the saved file see it: Windows-1252, at
    // most the characters a field of the player gives back.
    fieldBytes(text) { return global.Cp1252.encode(text).slice(0, this.m._wq_longestText()); }

    score(solved) { return this.textAt(this.m._wq_score(solved)); }
    code(solved) { return this.textAt(this.m._wq_code(solved)); }
    // What the code reads before the board first counts.
    startingCode() { return this.textAt(this.m._wq_startingCode()); }

    answersFileName(programName) {
      return this.withBytes([global.Cp1252.encode(programName)],
        (name) => this.textAt(this.m._wq_answersFileName(name)));
    }

    // Whether a file offered as answers fits count fields: fit is the core's
    // name ("fits", "empty", "not-text", "too-many-lines", "too-large",
    // "no-answer"); lines and answers tell what it holds, textStart where
    // its lines begin (after a UTF-8 byte order mark).
    checkAnswersFile(fileBytes, count) {
      return this.withBytes([fileBytes], (pointer) => {
        const fit = this.textAt(this.m._wq_checkAnswersFile(pointer, fileBytes.length, count));
        const [lines, answers, textStart] = [0, 1, 2].map((which) => this.m._wq_checkedAnswersFile(which));
        return { fit, lines, answers, textStart };
      });
    }

    // What a file's size alone tells, before it is read: "too-large" or "fits".
    answersFileSizeFit(size) { return this.textAt(this.m._wq_answersFileSizeFit(size)); }

    // What loading these bytes would give, without closing the loaded quiz:
    // { result, messages } as load gives them.
    probe(fileBytes) {
      const result = this.withBytes([fileBytes], (pointer) => this.m._wq_probe(pointer, fileBytes.length));
      return { result: this.textAt(this.m._wq_loadResultName(result)), messages: this.messages() };
    }

    // The judge's verdict words: none ("?"), right, anagram, and all ten.
    verdictWords() {
      const all = [];
      for (let i = 0, word; (word = this.textAt(this.m._wq_verdictWord(i))); ++i) all.push(word);
      return { none: all[0], right: all[1], anagram: all[2], all };
    }

    // count answers (Windows-1252 bytes) read from a saved answers file.
    readSavedAnswers(fileBytes, count) {
      return this.withBytes([fileBytes], (pointer) => {
        const read = this.m._wq_readSavedAnswers(pointer, fileBytes.length, count);
        const answers = [];
        for (let k = 1; k <= read; ++k) answers.push(this.bytesAt(this.m._wq_savedAnswer(k)));
        return answers;
      });
    }

    // Layout of the board, from the player's own geometry.
    textRowY(i) { return this.m._wq_textRowY(i); }
    gridColumnX(i, a) { return this.m._wq_gridColumnX(i, a); }
    pictureRowY(i) { return this.m._wq_pictureRowY(i); }
    audioRowY(i) { return this.m._wq_audioRowY(i); }
    fieldNumber(i, j, a) { return this.m._wq_fieldNumber(i, j, a); }
    // How far a page request scrolls the board, in pixels; the characters
    // of a field selected when it takes the focus.
    scrollPagePixels() { return this.m._wq_scrollPagePixels(); }
    selectedOnFocus() { return this.m._wq_selectedOnFocus(); }
    // The board's controls of question (or, for rowLabelPlaces, the row
    // labels a question starts), in the order the player creates them:
    // { role (its name), number (the question, or the field k of a field
    // or verdict), x, y, width, height }.
    questionPlaces(kind, question, answers) { return this.places(this.m._wq_questionPlaces(kind, question, answers)); }
    rowLabelPlaces(question) { return this.places(this.m._wq_rowLabelPlaces(question)); }
    places(count) {
      const table = new Int32Array(this.m.HEAPU8.buffer, this.m._wq_placeTable(), count * 6), list = [];
      for (let i = 0; i < count * 6; i += 6) {
        list.push({ role: this.roleName(table[i]), number: table[i + 1], x: table[i + 2], y: table[i + 3], width: table[i + 4], height: table[i + 5] });
      }
      return list;
    }

    // A role's name, asked of the module once for each role: a board asks
    // for hundreds of places.
    roleName(role) {
      const names = this.roleNames || (this.roleNames = new Map());
      if (!names.has(role)) names.set(role, this.textAt(this.m._wq_placeRoleName(role)));
      return names.get(role);
    }

    // The IMG numbers of question's picture or clip, and of its reveal picture.
    mediaNumber(question) { return this.m._wq_mediaNumber(question, 0); }
    revealPictureNumber(question) { return this.m._wq_mediaNumber(question, 1); }

    boardHeight(kind, questionCount) { return this.m._wq_boardHeight(kind, questionCount); }

    // The loaded quiz's fields, and the question and answer of field k.
    fieldCount() { return this.m._wq_fieldCount(); }
    fieldQuestion(k) { return { question: this.m._wq_fieldQuestion(k, 0), answer: this.m._wq_fieldQuestion(k, 1) }; }

    // Texts (Windows-1252 bytes) handed over for one call, one after another.
    // A text ends at a NUL, as a field of the player reads back. No part is
    // copied first: a board being laid out hands over every field made so
    // far at each of its checks.
    static joined(list) {
      const lengths = new Array(list.length);
      let size = 0;
      for (let i = 0; i < list.length; ++i) {
        const end = list[i].indexOf(0);
        lengths[i] = end < 0 ? list[i].length : end;
        size += lengths[i] + 1;
      }
      const all = new Uint8Array(size);
      for (let i = 0, at = 0; i < list.length; at += lengths[i] + 1, ++i) {
        if (lengths[i]) all.set(list[i].subarray(0, lengths[i]), at);
      }
      return all;
    }

    // What checking field k gives, fields holding every field's bytes:
    // { verdict, right, reveal, clearCaption }.
    check(k, fields) {
      return this.withBytes([PlayerCore.joined(fields)], (pointer) => {
        const verdict = this.textAt(this.m._wq_check(k, pointer, fields.length));
        const [right, reveal, clearCaption] = [0, 1, 2].map((which) => this.m._wq_checked(which) === 1);
        return { verdict, right, reveal, clearCaption };
      });
    }

    // The colours the player paints with (0x00BBGGRR) by name: each verdict
    // class's, 'question' (a text question's label) and 'header'.
    palette() {
      const colours = {};
      for (let i = 0, name; (name = this.textAt(this.m._wq_paletteName(i))); ++i) colours[name] = this.m._wq_paletteColour(i) >>> 0;
      return colours;
    }

    // The verdict of typed (Windows-1252 bytes) in field k, against every
    // text the field accepts, as check gives it.
    fieldVerdict(k, typed) {
      return this.withBytes([typed], (pointer) => this.textAt(this.m._wq_fieldVerdict(k, pointer)));
    }

    // The colour class of a verdict word: '', 'right', 'anagram' or 'wrong';
    // asked of the module once for each word, which every label repeats.
    verdictClass(word) {
      const classes = this.verdictClasses || (this.verdictClasses = new Map());
      if (!classes.has(word)) {
        classes.set(word, this.withBytes([global.Cp1252.encode(word)], (pointer) => this.textAt(this.m._wq_verdictClass(pointer))));
      }
      return classes.get(word);
    }

    // The questions whose verdict labels (texts, field order) all read right.
    solvedCount(labels) {
      const list = labels.map((text) => global.Cp1252.encode(text));
      return this.withBytes([PlayerCore.joined(list)], (pointer) => this.m._wq_solvedCount(pointer, list.length));
    }

    // The bytes the player's save writes from the fields' bytes.
    answersFile(fields) {
      return this.withBytes([PlayerCore.joined(fields)], (pointer) => {
        const length = this.m._wq_answersFile(pointer, fields.length);
        const start = this.m._wq_answersFileBytes();
        return this.m.HEAPU8.slice(start, start + Math.max(length, 0));
      });
    }

    fitSize(width, height, box) {
      const packed = this.m._wq_fitSize(width, height, box, box);
      return { width: packed >>> 16, height: packed & 0xffff };
    }
  }

  global.PlayerCore = PlayerCore;
})(typeof window !== 'undefined' ? window : globalThis);
