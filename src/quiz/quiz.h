// The one quiz record of a run and its doubly linked list of questions.
#pragma once

enum { TextSize = 260 }; // every text: at most 259 characters and a NUL
enum { MaxQuestions = 90 };

enum QuizKind { Text = 0, Picture = 1, Audio = 2, Video = 3 };
enum RevealMode { SecondPicture = 1, CaptionText = 2 };

// The texts a field accepts besides its stored answer (answer1 or answer2):
// the stored one is the first, kept where every player reads it, and up to
// MaxAcceptedAnswers - 1 others follow here (PATCH 107).
enum { MaxAcceptedAnswers = 8 };
struct OtherAnswers {
    int count; // 0..MaxAcceptedAnswers - 1
    char texts[MaxAcceptedAnswers - 1][TextSize];
};

struct QuestionNode {
    char answer1[TextSize];
    char answer2[TextSize]; // empty when the quiz has one answer per question
    char questionText[TextSize];
    char revealCaption[TextSize]; // empty until the loader sets it
    OtherAnswers otherAnswers[2]; // of answer1 and answer2; none unless the quiz has PATCH 107
    QuestionNode *prev;
    QuestionNode *next;
};

struct Quiz {
    int kind; // a QuizKind, stored from the data without a range check
    char title[TextSize];
    char author[TextSize];
    char explanation[TextSize];
    char firstAnswerLabel[TextSize];
    char secondAnswerLabel[TextSize];
    char website[TextSize]; // the quiz's own http(s) address (PATCH 106), empty when it has none
    int questionCount;
    int answersPerQuestion;
    char codes[MaxQuestions][TextSize]; // entry k-1: the code for k solved questions
    int revealMode;                     // a RevealMode, or any other value for no reveal
    unsigned int boardColour;           // COLORREF layout 0x00BBGGRR; the board makes its brush
    QuestionNode *head;
    QuestionNode *tail;
};

// Colour a quiz has until its data says otherwise: a light grey, so that an
// unloaded quiz still shows a readable board.
enum { NeutralBoardColour = 0x00C0C0C0 };

// Empty list and revealMode 2; every other field gets a defined starting value
// (kind Text, empty texts, website and codes, zero counts, NeutralBoardColour)
// so nothing reads uninitialised memory when a load stops early.
void initQuiz(Quiz *quiz);

// Appends a node holding copies of the three texts (each cut to 259 characters).
void appendQuestion(Quiz *quiz, const char *answer1, const char *answer2, const char *questionText);

// Follows next index times from head, stopping at the last node. The index is
// compared unsigned, so a negative index gives the last node; an empty list
// gives none.
QuestionNode *questionAt(const Quiz *quiz, int index);

// Releases every node; head and tail become none.
void freeQuestions(Quiz *quiz);

// Copies at most 259 characters of source into a 260-byte destination.
void copyText(char *destination, const char *source);
