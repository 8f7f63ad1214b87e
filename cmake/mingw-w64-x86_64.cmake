# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers. The
# -posix flavour has std::thread and std::mutex, which the -win32 one lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PAGERPROG_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PAGERPROG_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAGERPROG_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PAGERPROG_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${PAGERPROG_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${PAGERPROG_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the mingw tree and the prefixes handed in
# through CMAKE_PREFIX_PATH/CMAKE_FIND_ROOT_PATH; programs from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PAGERPROG_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
