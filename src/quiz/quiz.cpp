/*
 * Keeps a quiz's questions in a doubly linked list of malloc'ed nodes. initQuiz must run first,
 * since appending and freeing read head and tail; freeQuestions leaves an empty list that can be
 * filled again.
 */
#include "quiz.h"

#include <cstdlib>
#include <cstring>

void copyText(char *destination, const char *source)
{
    size_t length = strlen(source);
    // A 300-character source is cut to 259, which puts the NUL at index 259, the last byte.
    if (length > TextSize - 1)
        length = TextSize - 1;
    memcpy(destination, source, length);
    destination[length] = '\0';
}

void initQuiz(Quiz *quiz)
{
    memset(quiz, 0, sizeof *quiz);
    quiz->kind = Text;
    quiz->revealMode = CaptionText;
    quiz->boardColour = NeutralBoardColour;
    quiz->head = nullptr;
    quiz->tail = nullptr;
}

void appendQuestion(Quiz *quiz, const char *answer1, const char *answer2, const char *questionText)
{
    QuestionNode *node = static_cast<QuestionNode *>(malloc(sizeof(QuestionNode)));
    copyText(node->answer1, answer1);
    copyText(node->answer2, answer2);
    copyText(node->questionText, questionText);
    node->revealCaption[0] = '\0';
    // malloc clears nothing, so a count of 0 keeps the undefined texts from being read.
    node->otherAnswers[0].count = 0;
    node->otherAnswers[1].count = 0;
    node->next = nullptr;
    node->prev = quiz->tail;
    if (quiz->tail)
        quiz->tail->next = node;
    if (!quiz->head)
        quiz->head = node;
    quiz->tail = node;
}

// Walks from head on each call: visiting 90 questions by index takes 4005 steps.
QuestionNode *questionAt(const Quiz *quiz, int index)
{
    QuestionNode *node = quiz->head;
    unsigned int steps = static_cast<unsigned int>(index);
    for (unsigned int i = 0; node && node->next && i < steps; ++i)
        node = node->next;
    return node;
}

void freeQuestions(Quiz *quiz)
{
    QuestionNode *node = quiz->head;
    while (node) {
        // Taken before free, after which the node can't be read.
        QuestionNode *next = node->next;
        free(node);
        node = next;
    }
    quiz->head = nullptr;
    quiz->tail = nullptr;
}
