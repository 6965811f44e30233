/*
 * Takes a quiz's resources out of an executable into a list, and builds a new executable from such
 * a list. The file is read whole into one string, and each resource found is cut from it by offset
 * and size, so the list has its own copy of the bytes. A tool reads, changes the list, then
 * writes.
 */
#include "quiz_copy.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "quiz/pe_resources.h"
#include "quiz/quiz.h"
#include "quiz/quiz_resources.h"

namespace {

void copyResource(const PeImage &image, const std::string &file, const char *type, unsigned int number,
                  std::vector<TestResource> *resources)
{
    PeResource found;
    // A missing resource adds nothing and is no error. The language found is kept, so the copy has
    // the same one.
    if (peFindResource(&image, peNamedKey(type), peNumberKey(number), -1, &found))
        resources->push_back({type, 0, number, found.language, file.substr(found.offset, found.size)});
}

} // namespace

int readQuizResources(const char *path, std::vector<TestResource> *resources)
{
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PeImage image;
    // A path that can't be opened leaves the string empty and is refused here too.
    if (peOpenImage(reinterpret_cast<const unsigned char *>(file.data()), file.size(), &image) != PeImageOk) {
        std::cerr << path << ": no resources\n";
        return 0;
    }
    for (unsigned int number : {QuizDataResource, ScoreCodesResource})
        copyResource(image, file, PatchResourceType, number, resources);
    // Questions count from 1, and all possible numbers are tried, since the quiz data is not
    // unpacked to learn how many there are.
    for (unsigned int i = 1; i <= MaxQuestions; ++i) {
        copyResource(image, file, MediaResourceType, MediaResourceBase + i, resources);
        copyResource(image, file, MediaResourceType, RevealPictureResourceBase + i, resources);
    }
    // Success means that the image opened, even if none of the resources looked for was in it.
    return 1;
}

int writeQuizCopy(const char *path, const std::vector<TestResource> &resources)
{
    std::ofstream out(path, std::ios::binary);
    out << buildPeImage(resources);
    return out.good() ? 1 : 0;
}
