// Writes a copy of a quiz executable whose question's clip or picture is the
// given file (or, with "reveal", its reveal picture), for the browser tests
// (a sample video quiz with one AVI question, pictures that don't decode):
//   quiz_with_clip QUIZ.exe OUT.exe QUESTION CLIP [reveal]
// The copy is a small PE file of its own (the test image writer's), as
// quiz_with_website writes. Exit code 0 on success.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "quiz/quiz_resources.h"
#include "quiz_copy.h"

int main(int argc, char **argv)
{
    int reveal = argc == 6 && std::string(argv[5]) == "reveal";
    if (argc != 5 && !reveal) {
        std::cerr << "usage: quiz_with_clip QUIZ.exe OUT.exe QUESTION CLIP [reveal]\n";
        return 2;
    }
    unsigned int base = reveal ? RevealPictureResourceBase : MediaResourceBase;
    unsigned int number = base + static_cast<unsigned int>(atoi(argv[3]));
    std::ifstream in(argv[4], std::ios::binary);
    std::string clip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (clip.empty()) {
        std::cerr << argv[4] << ": no clip\n";
        return 1;
    }
    std::vector<TestResource> resources;
    if (!readQuizResources(argv[1], &resources))
        return 1;
    int replaced = 0;
    for (TestResource &resource : resources)
        if (resource.typeName == MediaResourceType && resource.nameId == number) {
            resource.bytes = clip;
            replaced = 1;
        }
    if (!replaced)
        resources.push_back({MediaResourceType, 0, number, 1036, clip});
    return writeQuizCopy(argv[2], resources) ? 0 : 1;
}
