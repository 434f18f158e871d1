// Linked into every program of the sanitized build only.
//
// LeakSanitizer looks for leaks when the process exits. By then Qt's Wayland plugin has unloaded
// the graphics libraries it loaded (libEGL's drivers, libdrm): their memory, which still holds
// pointers to what they allocated, is gone, and so are the names of their frames. Each of their
// allocations then reads as "Direct leak ... (<unknown module>)". A program's own definition of
// dlclose takes the place of the C library's (and of the sanitizer's hook) for every library, so
// keeping them loaded until the exit lets LeakSanitizer see them as at any other moment: what they
// still reach is no leak, and a real leak names its library or our own frames.

extern "C" int dlclose(void *)
{
    return 0;
}
