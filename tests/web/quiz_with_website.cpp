// Writes a copy of a quiz executable that carries the given website as its
// PATCH 106, for the browser tests:
//   quiz_with_website QUIZ.exe OUT.exe ADDRESS
// The copy is a small PE file of its own (the test image writer's) holding
// the quiz's PATCH and IMG resources and the address's bytes as they are,
// which is all the web player reads of a quiz. Exit code 0 on success.
#include <iostream>
#include <vector>

#include "quiz/quiz_resources.h"
#include "quiz_copy.h"

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: quiz_with_website QUIZ.exe OUT.exe ADDRESS\n";
        return 2;
    }
    std::vector<TestResource> resources;
    if (!readQuizResources(argv[1], &resources))
        return 1;
    resources.push_back({PatchResourceType, 0, WebsiteResource, 1036, argv[3]});
    return writeQuizCopy(argv[2], resources) ? 0 : 1;
}
