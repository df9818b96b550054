# The Windows zip (cmake --build build-win --target package): mirquet.exe and mirquet-cli.exe,
# stripped, with the texts a Windows user reads, each in plain text with CR LF line ends:
# README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt, the licences of the runtime libraries
# that the static link puts into both programs, taken from the Debian packages that supplied
# them. The programs run from any folder.

# The packages whose libraries the static link takes, and the licence texts their copyright
# files refer to.
set(MIRQUET_RUNTIME_NOTICES
    "The GCC runtime library (libgcc) and the C++ standard library (libstdc++)|g++-mingw-w64-x86-64-posix|/usr/share/common-licenses/GPL-3"
    "The MinGW-w64 runtime (C runtime start-up, winpthreads)|mingw-w64-x86-64-dev|"
    CACHE STRING "The statically linked runtimes: what|Debian package|licence text it refers to")

# Writes the text with each line ended by CR LF.
function(mirquet_write_crlf file text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${file}" "${text}")
endfunction()

function(mirquet_read file variable)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "The Windows package needs ${file}: install the package that holds it.")
    endif()
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(READ "${file}" text)
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

set(package_texts "${CMAKE_BINARY_DIR}/package-texts")

configure_file("${PROJECT_SOURCE_DIR}/resources/README-windows.txt" "${package_texts}/README.lf" @ONLY)
file(READ "${package_texts}/README.lf" readme)
mirquet_write_crlf("${package_texts}/README.txt" "${readme}")

mirquet_read("${PROJECT_SOURCE_DIR}/LICENSE" license)
mirquet_write_crlf("${package_texts}/LICENSE.txt" "${license}")

string(CONCAT notices "Third-party notices for Mirquet for Windows\n\n"
    "mirquet.exe and mirquet-cli.exe are linked statically with the runtime libraries of the\n"
    "MinGW-w64 cross compiler that built them. Their copyright and licence notices follow, as\n"
    "the Debian packages of the compiler give them.\n")
foreach(entry IN LISTS MIRQUET_RUNTIME_NOTICES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 what)
    list(GET fields 1 package)
    list(GET fields 2 licence)
    mirquet_read("/usr/share/doc/${package}/copyright" copyright)
    string(APPEND notices "\n\n" "========================================================================\n"
        "${what}\n(from /usr/share/doc/${package}/copyright)\n"
        "========================================================================\n\n" "${copyright}")
    if(licence)
        mirquet_read("${licence}" licence_text)
        string(APPEND notices "\n\n--- ${licence} ---\n\n" "${licence_text}")
    endif()
endforeach()
mirquet_write_crlf("${package_texts}/THIRD-PARTY-NOTICES.txt" "${notices}")

install(FILES "${package_texts}/README.txt" "${package_texts}/LICENSE.txt"
              "${package_texts}/THIRD-PARTY-NOTICES.txt" DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "mirquet-${PROJECT_VERSION}-windows-x64")
set(CPACK_STRIP_FILES ON)
include(CPack)
