/*
 * Reads the version from the program's own ELF image as loaded in memory, not from its file on
 * disk. dl_iterate_phdr() calls inspectProgram(), which passes each PT_NOTE segment to
 * findInSegment() until a matching note fills the caller's optional. That optional is both the
 * result and the stop signal: while it is empty the search goes on, and if it stays empty there is
 * no version.
 */
#include "platform/versionrecord.h"

#include <cstring>
#include <link.h>

namespace platform {

namespace {

constexpr char kNoteName[] = "Typoscope";
constexpr ElfW(Word) kNoteType = 1;
constexpr std::size_t kVersionSize = sizeof(std::uint16_t) * 4;

using Version = std::optional<std::array<std::uint16_t, 4>>;

std::size_t padded(std::size_t size, std::size_t alignment)
{
    // Rounds up to a multiple of the alignment, which must be a power of two for the mask to work:
    // 10 at alignment 4 gives 13 & ~3 = 12.
    return (size + alignment - 1) & ~(alignment - 1);
}

void findInSegment(const unsigned char *p, const unsigned char *end, std::size_t alignment, Version &found)
{
    while (std::size_t(end - p) >= sizeof(ElfW(Nhdr))) {
        ElfW(Nhdr) header;
        // Copied out rather than read through a cast pointer, so p needs no particular alignment.
        std::memcpy(&header, p, sizeof header);
        // Name and description each start on the segment's alignment, counted from the note's start.
        const std::size_t descOffset = padded(sizeof header + header.n_namesz, alignment);
        const std::size_t noteSize = padded(descOffset + header.n_descsz, alignment);
        // A note that claims to reach past the segment ends the walk before its name or
        // description is read.
        if (noteSize > std::size_t(end - p)) return;
        const unsigned char *name = p + sizeof header;
        // Both sizes count the terminating zero, so "Typoscope" must be recorded as 10 bytes.
        if (header.n_type == kNoteType && header.n_namesz == sizeof kNoteName
            && std::memcmp(name, kNoteName, sizeof kNoteName) == 0 && header.n_descsz == kVersionSize) {
            found.emplace();
            std::memcpy(found->data(), p + descOffset, kVersionSize);
            return;
        }
        p += noteSize;
    }
}

int inspectProgram(dl_phdr_info *info, std::size_t, void *data)
{
    Version &found = *static_cast<Version *>(data);
    for (int i = 0; i < info->dlpi_phnum && !found; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        // Segment addresses are relative to where the object was loaded, so the load base is
        // added.
        const auto *start = reinterpret_cast<const unsigned char *>(info->dlpi_addr + segment.p_vaddr);
        // Notes in an 8-aligned segment (.note.gnu.property) are padded to 8.
        const std::size_t alignment = segment.p_align > 4 ? segment.p_align : 4;
        findInSegment(start, start + segment.p_memsz, alignment, found);
    }
    // The first object reported is the program itself; libraries carry no version of ours.
    return 1;
}

} // namespace

std::optional<std::array<std::uint16_t, 4>> readOwnVersion()
{
    Version found;
    dl_iterate_phdr(inspectProgram, &found);
    return found;
}

} // namespace platform
