// emscripten's C library starts its processes with a umask of 0777, every
// right taken away, which no POSIX system does: a file quizmake makes and
// opens again (its temporary copy of the player) would then refuse it. The
// module starts with the usual 022 instead, before quizmake's main runs.
#include <sys/stat.h>

namespace {

struct UsualUmask {
    UsualUmask()
    {
        umask(022);
    }
};

const UsualUmask usualUmask;

} // namespace
