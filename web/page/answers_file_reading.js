// An answers file offered for the open quiz, read only when it fits: the
// core checks its bytes (text, the player's lines, no more lines than the
// quiz has fields) before anything changes. A UTF-8 file, with or without
// its byte order mark, is read as UTF-8; any other as Windows-1252, the
// player's own character set.
import { quoted, count } from './french.js';

const Unchanged = "Vos réponses n'ont pas changé.";

// A file the browser can no longer read: moved, deleted, or on a stick
// taken out since it was chosen.
export const unreadable = (name) => `${quoted(name)} n'a pas pu être lu : il a peut-être été déplacé ou supprimé. Choisissez-le à nouveau.`;

// Why a file is refused, in the student's words, by the core's name for
// its fit.
function refusal(fit, shape, name, fieldCount) {
  switch (fit) {
    case 'empty':
      return [`${quoted(name)} est vide : il ne contient aucune réponse.`, Unchanged];
    case 'no-answer':
      return [`${quoted(name)} ne contient aucune réponse : toutes ses cases sont vides.`, Unchanged];
    case 'too-many-lines':
      return [`${quoted(name)} a ${count(shape.lines, 'ligne')}, mais ce quiz n'a que ${count(fieldCount, 'case')} : ce sont sans doute les réponses d'un autre quiz.`, Unchanged];
    case 'too-large':
      return [`${quoted(name)} est bien trop gros pour être un fichier de réponses.`, Unchanged];
  }
  return [`${quoted(name)} n'est pas un fichier de réponses (c'est peut-être une image ou un programme). Choisissez le fichier .txt enregistré pour ce quiz.`, Unchanged];
}

// The file's lines in the player's character set.
function windows1252(bytes) {
  try {
    const text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
    return globalThis.Cp1252.encode(text);
  } catch (error) {
    return bytes;
  }
}

// Resolves with { answers, lines, count } (answers: Windows-1252 bytes in
// field order; count: the lines that hold one) or with { refused } (the
// message's lines) when the file can't stand for this quiz's answers. A
// file too large is refused before it is read.
export async function readAnswersFile(core, file, fieldCount) {
  const bySize = core.answersFileSizeFit(file.size);
  if (bySize !== 'fits') return { refused: refusal(bySize, null, file.name, fieldCount) };
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return { refused: [unreadable(file.name), Unchanged] };
  }
  const shape = core.checkAnswersFile(bytes, fieldCount);
  if (shape.fit !== 'fits') return { refused: refusal(shape.fit, shape, file.name, fieldCount) };
  const text = windows1252(bytes.subarray(shape.textStart));
  return { answers: core.readSavedAnswers(text, fieldCount), lines: shape.lines, count: shape.answers };
}

// Whether a file is text as an answers file is, rather than a program: what
// a file dropped on an open quiz is taken for.
export async function isTextFile(core, file) {
  if (core.answersFileSizeFit(file.size) !== 'fits') return false;
  try {
    const fit = core.checkAnswersFile(new Uint8Array(await file.arrayBuffer()), 0).fit;
    return fit !== 'not-text';
  } catch (error) {
    return false;
  }
}
