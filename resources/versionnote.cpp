// The version record: an ELF note that the linker places in a PT_NOTE segment of the program,
// so the running program finds its own version in memory (platform::readOwnVersion).
#include <cstdint>

#ifndef TS_VERSION
#error "TS_VERSION must give the version as four comma-separated numbers"
#endif

namespace {

struct VersionNote
{
    // The name size counts the terminating zero, not the padding.
    std::uint32_t nameSize = sizeof("Typoscope");
    std::uint32_t descSize = sizeof(std::uint16_t) * 4;
    std::uint32_t type = 1;
    char name[12] = "Typoscope";
    std::uint16_t version[4] = {TS_VERSION};
};

[[gnu::used, gnu::section(".note.typoscope.version"), gnu::aligned(4)]] const VersionNote versionNote {};

} // namespace
