// Writes a copy of a quiz executable that carries the given website as its
// PATCH 106, for the browser tests:
//   quiz_with_website QUIZ.exe OUT.exe ADDRESS
// The copy is a small PE file of its own (the test image writer's) holding
// the quiz's PATCH and IMG resources and the address's bytes as they are,
// which is all the web player reads of a quiz. Exit code 0 on success.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "pe_image_builder.h"
#include "quiz/pe_resources.h"
#include "quiz/quiz.h"
#include "quiz/quiz_resources.h"

namespace {

void copyResource(const PeImage &image, const std::string &file, const char *type, unsigned int number,
                  std::vector<TestResource> *resources)
{
    PeResource found;
    if (peFindResource(&image, peNamedKey(type), peNumberKey(number), -1, &found))
        resources->push_back({type, 0, number, found.language, file.substr(found.offset, found.size)});
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: quiz_with_website QUIZ.exe OUT.exe ADDRESS\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PeImage image;
    if (peOpenImage(reinterpret_cast<const unsigned char *>(file.data()), file.size(), &image) != PeImageOk) {
        std::cerr << argv[1] << ": no resources\n";
        return 1;
    }
    std::vector<TestResource> resources;
    for (unsigned int number : {QuizDataResource, ScoreCodesResource})
        copyResource(image, file, PatchResourceType, number, &resources);
    for (unsigned int i = 1; i <= MaxQuestions; ++i) {
        copyResource(image, file, MediaResourceType, MediaResourceBase + i, &resources);
        copyResource(image, file, MediaResourceType, RevealPictureResourceBase + i, &resources);
    }
    resources.push_back({PatchResourceType, 0, WebsiteResource, 1036, argv[3]});
    std::ofstream out(argv[2], std::ios::binary);
    out << buildPeImage(resources);
    return out.good() ? 0 : 1;
}
