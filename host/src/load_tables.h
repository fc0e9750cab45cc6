// The dynamic linker reads each library's relocation table once, when it loads the library, and never again; the
// pages stay resident for the life of the process all the same (9 MiB for the GL driver's compiler library, 3.5
// MiB for app.so). They are clean pages of a read-only file mapping, so handing them back is safe: were one ever
// read again, it would come back from the file. Likewise the start-up code the compiler sets apart (static
// constructors, 420 KiB in app.so), which runs once as the library loads.
#pragma once

#include <cstddef>

namespace korvella::host {

// Hands back the whole pages of the relocation tables and of the start-up code of every library loaded since the
// last call; returns the bytes handed back. A library whose table lies in a writable mapping, or that relocates
// its text, is left alone.
// From one thread at a time.
std::size_t releaseLoadTimePages();

}  // namespace korvella::host
