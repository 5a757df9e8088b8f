/*
 * Replaces fsync and rename for the test program: while the matching counter is nonzero, a call
 * returns -1 with errno set to that value and clears it, so only one call fails; otherwise it
 * calls the next definition found through dlsym(RTLD_NEXT).
 */
#include "support/failingcalls.h"

#include <dlfcn.h>

#include <cerrno>
#include <utility>

namespace kipkip::test {

int failNextFsync = 0;
int failNextRename = 0;

namespace {

template <typename Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace
}  // namespace kipkip::test

extern "C" int fsync(int fd)
{
    if (kipkip::test::failNextFsync != 0) {
        errno = std::exchange(kipkip::test::failNextFsync, 0);
        return -1;
    }
    // The static means the real function is looked up once, on the first call that gets past the
    // failure check.
    static const auto real = kipkip::test::Real<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to)
{
    if (kipkip::test::failNextRename != 0) {
        errno = std::exchange(kipkip::test::failNextRename, 0);
        return -1;
    }
    static const auto real = kipkip::test::Real<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}
