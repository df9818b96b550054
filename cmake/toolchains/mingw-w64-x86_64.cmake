# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each program is self-contained: no MinGW runtime DLLs beside it.
# No link time in the programs, so that one commit builds the same bytes each time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# ctest runs the test programs through Wine.
find_program(MIRQUET_WINE NAMES wine64 wine)
if(MIRQUET_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MIRQUET_WINE})
endif()

# The package's programs are stripped with the target's own tool.
set(CMAKE_STRIP x86_64-w64-mingw32-strip)
