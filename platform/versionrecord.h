#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

// The fixed file version (major, minor, release, build) from the version note that the build
// embeds in the running program; nothing when the program carries none.
std::optional<std::array<std::uint16_t, 4>> readOwnVersion();

} // namespace platform
