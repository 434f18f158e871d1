// Prints the version record of this very program: "none" without one.
#include "platform/versionrecord.h"

#include <cstdio>

int main()
{
    const auto version = platform::readOwnVersion();
    if (!version) {
        std::puts("none");
        return 0;
    }
    std::printf("%u.%u.%u.%u\n", unsigned((*version)[0]), unsigned((*version)[1]), unsigned((*version)[2]),
        unsigned((*version)[3]));
    return 0;
}
