// Writes a quiz executable of a given kind and answer count whose answers
// and texts are long, for the browser tests: long answers reach the
// verdict words that short ones never give ("TROP COURT", "pas loin",
// "yade lidée"), and long texts (and a long website address) test what a
// layout does with them.
//   long_texts_quiz KIND ANSWERS OUT.exe [QUESTIONS]
// Six questions unless told (1 to 90), two rows of the three-per-row
// layouts; no pictures or clips (empty boxes). Exit code 0 on success.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "pe_image_builder.h"
#include "quiz/packed_string.h"
#include "quiz/quiz.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"

namespace {

// Windows-1252, as every quiz text.
const char *const Answers[] = {"anticonstitutionnellement", "pomme de terre",     "Saint-Jean-de-Luz",
                               "le petit chaperon rouge",   "Bruxelles-Capitale", "hippopotame",
                               "Aix-en-Provence",           "Noisy-le-Grand",     "vingt-quatre",
                               "la Belle au bois dormant",  "Charles de Gaulle",  "Ch\xe2teauneuf-du-Pape"};

std::string longQuestion(int i)
{
    std::string text = "Question " + std::to_string(i) + " : ";
    while (text.size() < 250)
        text += "un tr\xe8s long \xe9nonc\xe9 ";
    return text.substr(0, 259);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: long_texts_quiz KIND ANSWERS OUT.exe [QUESTIONS]\n";
        return 2;
    }
    Quiz quiz;
    initQuiz(&quiz);
    quiz.kind = atoi(argv[1]);
    quiz.answersPerQuestion = atoi(argv[2]);
    quiz.questionCount = argc == 5 ? atoi(argv[4]) : 6;
    if (quiz.questionCount < 1 || quiz.questionCount > MaxQuestions)
        return 2;
    quiz.revealMode = quiz.kind == Picture ? CaptionText : 0;
    quiz.boardColour = 0x00603020; // a dark blue: the labels on it must still read
    copyText(quiz.title, "Un titre de quiz tr\xe8s long avec un mot "
                         "interminablementinterminablementinterminablement");
    copyText(quiz.author, "Mme Marie-Th\xe9r\xe8se de La Fontaine-Beaumarchais");
    copyText(quiz.explanation, "Une explication longue : r\xe9pondez \xe0 chaque question, puis v\xe9rifiez "
                               "le verdict \xe9"
                               "crit \xe0 c\xf4t\xe9 de chaque case avant de passer \xe0 la suivante.");
    copyText(quiz.firstAnswerLabel, "Premi\xe8re r\xe9ponse");
    copyText(quiz.secondAnswerLabel, "Deuxi\xe8me r\xe9ponse");
    for (int i = 1; i <= quiz.questionCount; ++i) {
        const char *second = quiz.answersPerQuestion == 2 ? Answers[(i + 5) % 12] : "";
        appendQuestion(&quiz, Answers[(i - 1) % 12], second, longQuestion(i).c_str());
        if (quiz.revealMode == CaptionText)
            copyText(questionAt(&quiz, i - 1)->revealCaption,
                     "Bravo : une l\xe9gende assez longue pour tenir sur plusieurs lignes sous l'image.");
        copyText(quiz.codes[i - 1], ("CODE" + std::to_string(i)).c_str());
    }
    const std::vector<TestResource> resources = {
        {PatchResourceType, 0, QuizDataResource, 1036, packedString(serializeQuizData(&quiz))},
        {PatchResourceType, 0, ScoreCodesResource, 1036, packedString(serializeQuizCodes(&quiz))},
        {PatchResourceType, 0, WebsiteResource, 1036,
         "https://www.example.org/une-ecole/une-classe/un-quiz-au-nom-long"},
    };
    freeQuestions(&quiz);
    std::ofstream out(argv[3], std::ios::binary);
    out << buildPeImage(resources);
    return out.good() ? 0 : 1;
}
