// The resource writer on any bytes as the player: it refuses them with a
// result or writes an image in which the resource reader finds every
// resource added, byte for byte, with the checksum the writer names, and
// which the writer takes as a player again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_checks.h"
#include "quiz/pe_resource_writer.h"
#include "quiz/pe_resources.h"
#include "quiz/quiz_resources.h"

namespace {

int sameBytes(const std::vector<unsigned char> &image, const PeResource &found, const PeResourceToAdd &added)
{
    return found.size == added.size
           && (!added.size || memcmp(&image[found.offset], added.bytes, added.size) == 0);
}

void checkWritten(const std::vector<unsigned char> &image, const PeResourceToAdd *added, size_t count)
{
    PeImage opened;
    fuzzRequire(peOpenImage(image.data(), image.size(), &opened) == PeImageOk,
                "a written image does not open");
    for (size_t i = 0; i < count; ++i) {
        PeResource found = {0, 0, 0};
        fuzzRequire(peFindResource(&opened, peNamedKey(added[i].type), peNumberKey(added[i].name), 0, &found)
                        && found.language == 0,
                    "a resource added is not found");
        fuzzRequire(sameBytes(image, found, added[i]), "a resource added has other bytes");
    }
    uint32_t peHeader = 0, checksum = 0;
    memcpy(&peHeader, &image[0x3C], 4);
    size_t field = peHeader + 4 + 20 + 64;
    memcpy(&checksum, &image[field], 4);
    fuzzRequire(checksum == peImageChecksum(image.data(), image.size(), field), "a wrong checksum");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact copy, so the end of the input is the end of a heap block.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
    memcpy(bytes.get(), data, size);
    size_t head = size < 32 ? size : 32, tail = size < 300 ? size : 300;
    const PeResourceToAdd resources[] = {
        {PatchResourceType, QuizDataResource, bytes.get(), head},
        {"img", MediaResourceBase + 1, nullptr, 0},
        {MediaResourceType, RevealPictureResourceBase + 1, bytes.get() + size - tail, tail},
    };
    const size_t count = sizeof resources / sizeof resources[0];
    std::vector<unsigned char> written;
    int result = addPeResources(bytes.get(), size, resources, count, &written);
    fuzzRequire(result == PeWriteOk || result == PeWriteNotAnImage || result == PeWriteNoRoom
                    || result == PeWriteTooLarge,
                "an unknown result");
    if (result != PeWriteOk) {
        fuzzRequire(written.empty(), "a refused image left bytes");
        return 0;
    }
    checkWritten(written, resources, count);
    std::vector<unsigned char> again;
    fuzzRequire(addPeResources(written.data(), written.size(), resources, count, &again) != PeWriteNotAnImage,
                "the writer refuses its own image");
    return 0;
}
