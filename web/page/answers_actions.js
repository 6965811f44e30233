// What the toolbar does with the student's answers: save them as the
// Windows player's answers file, take them back from one (asking first,
// with one undo), and wipe them for the next student.
import { askToConfirm } from './confirm_dialog.js';
import { showMessages, clearMessages } from './message_box.js';
import { readAnswersFile } from './answers_file_reading.js';
import { quoted, count } from './french.js';

// player: { core, board, programName, quizKey, replaceAnswers(list of
// bytes), forgetAnswers() } for the quiz that is open; quizKey tells
// whether it is still the same quiz after a question was asked.
export function exportAnswers(player) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(player.board.answersFile());
  link.download = player.core.answersFileName(player.programName);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

export async function importAnswers(player, file) {
  const board = player.board, quiz = player.quizKey;
  const fieldCount = board.fieldCount();
  clearMessages();   // what was said before is about another file
  const read = await readAnswersFile(player.core, file, fieldCount);
  if (read.refused) {
    showMessages(read.refused, 'error');
    return;
  }
  const before = board.answers();
  const filled = before.filter((text) => text !== '').length;
  const right = board.rightCount(read.answers);
  const lines = [`Ce fichier contient ${count(read.count, 'réponse')} pour les ${count(fieldCount, 'case')} de ce quiz, dont ${count(right, 'juste')}.`];
  if (read.lines !== fieldCount) lines.push(`Il a ${count(read.lines, 'ligne')} pour ${count(fieldCount, 'case')} : il vient peut-être d'un autre quiz, ou d'une autre version de ce quiz.`);
  lines.push(filled ? `Vos ${count(filled, 'réponse')} actuelles seront remplacées (vous pourrez annuler).` : 'Les cases de ce quiz sont vides pour le moment.');
  const replace = await askToConfirm({
    title: `Reprendre les réponses de ${quoted(file.name)} ?`, lines,
    confirm: 'Remplacer mes réponses', cancel: 'Garder mes réponses',
  });
  if (!replace || player.quizKey !== quiz) return;
  player.replaceAnswers(read.answers);
  showMessages([`${count(read.count, 'réponse')} importée${read.count > 1 ? 's' : ''} de ${quoted(file.name)}.`], 'notice', {
    label: 'Annuler',
    run: () => {
      if (player.quizKey !== quiz) return;
      player.replaceAnswers(before.map((text) => player.core.fieldBytes(text)));
      showMessages(["Import annulé : vos réponses d'avant sont revenues."], 'notice');
    },
  });
}

export async function restart(player) {
  const quiz = player.quizKey;
  const wipe = await askToConfirm({
    title: 'Recommencer ce quiz ?',
    lines: ['Toutes les réponses de ce quiz seront effacées de ce navigateur : les cases, les verdicts, le score et le code.',
      `Pour les garder, choisissez d'abord ${quoted('Enregistrer mes réponses')}.`],
    confirm: 'Tout effacer et recommencer', cancel: 'Annuler',
  });
  if (!wipe || player.quizKey !== quiz) return;
  player.forgetAnswers();
  showMessages(['Les réponses ont été effacées : le quiz recommence.'], 'notice');
}
