// Writes the unpacked quiz data (PATCH 104 bytes) of a 90-question French
// text quiz with two answers and a caption per question, about 65 KB, for the
// codec benchmark. Usage: french_payload OUTPUT_FILE
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "french_texts.h"
#include "quiz/quiz.h"
#include "quiz/quiz_data.h"

namespace {

void fill(char *field, uint32_t *seed, int maxLength)
{
    copyText(field, frenchText(seed, maxLength).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: french_payload OUTPUT_FILE\n");
        return 2;
    }
    static Quiz quiz;
    initQuiz(&quiz);
    quiz.kind = Text;
    quiz.questionCount = MaxQuestions;
    quiz.answersPerQuestion = 2;
    quiz.revealMode = CaptionText;
    copyText(quiz.title, "Culture générale : la France et sa langue");
    copyText(quiz.author, "Classe de CM2 de l'école Jules-Ferry");
    copyText(quiz.explanation, "Répondez à chaque question, puis vérifiez l'orthographe.");
    copyText(quiz.firstAnswerLabel, "Réponse");
    copyText(quiz.secondAnswerLabel, "Détail");
    uint32_t seed = 1789;
    for (int i = 0; i < MaxQuestions; ++i) {
        appendQuestion(&quiz, "", "", "");
        QuestionNode *node = quiz.tail;
        fill(node->questionText, &seed, 259);
        fill(node->answer1, &seed, 160);
        fill(node->answer2, &seed, 160);
        fill(node->revealCaption, &seed, 240);
    }
    std::string bytes = serializeQuizData(&quiz);
    // About 65 KB, below the codec's 65535-byte input limit.
    if (bytes.size() > 65535) {
        fprintf(stderr, "french_payload: %zu bytes, more than the codec takes\n", bytes.size());
        return 1;
    }
    freeQuestions(&quiz);
    FILE *out = fopen(argv[1], "wb");
    if (!out || fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || fclose(out) != 0) {
        fprintf(stderr, "french_payload: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
