// The one part of the line driver that differs between systems: where the
// port I/O library is looked for and how it is opened (PortLibrary.cpp:
// liblport.so through the dynamic loader; PortLibrary_win.cpp: LPORT.DLL
// from the program's folder).
#pragma once

namespace portlibrary {

// The library's handle, or nullptr when it cannot be found, loaded, or may
// not be loaded from where it would be found.
void* Open();
// The entry of that name, or nullptr.
void* Entry(void* handle, const char* name);
// True when the library was released.
bool Close(void* handle);

} // namespace portlibrary
