// The place and size of every control of the board, in board client pixels
// before scrolling, in the order the board creates them (the order is also
// the stacking: a control made earlier stays above one made later where
// two overlap). One table for the Windows board, which creates its controls
// from it, and for the web page, which places its elements from it.
#pragma once

enum BoardControlRole {
    RowLabelFirstRole = 0,  // the first answer's label of a two-answer row
    RowLabelSecondRole = 1, // the second answer's label
    QuestionLabelRole = 2,  // a text question's text
    PictureSquareRole = 3,  // the square a question's picture is centred in
    CaptionRole = 4,        // a picture question's caption
    PlayButtonRole = 5,
    StopButtonRole = 6,
    VideoBoxRole = 7,
    NumberLabelRole = 8,
    AnswerFieldRole = 9,
    VerdictLabelRole = 10
};

struct BoardPlace {
    int role;   // one of BoardControlRole
    int number; // the question for most roles; the field number k for a field and its verdict
    int x, y, width, height;
};

// The most controls one question has: a picture square and a caption, or a
// video's two buttons and box, a number label, two fields and two verdicts.
enum { MostQuestionPlaces = 8 };

// The controls of question (1..) in creation order, for a quiz kind (a kind
// outside 0..3 gets the text quiz's number label, fields and verdicts
// without a question label) and answer count (fields for one or two answers
// only). Their count.
int questionPlaces(int kind, int question, int answersPerQuestion, BoardPlace places[MostQuestionPlaces]);

// The side of the square a picture question's picture is fitted into (the
// same for every question and answer count).
int pictureSquareSide();

// The row labels of a two-answer board, made before every question: two for
// each row of three questions, the row starting at question (1, 4, 7, …).
// Their count: 2 for a question that starts a row, else 0.
int rowLabelPlaces(int question, BoardPlace places[2]);

// The role's name, for the page's elements: "row-label-first",
// "row-label-second", "question", "picture", "caption", "play", "stop",
// "video", "number", "field", "verdict"; "" for none.
const char *boardPlaceRoleName(int role);
