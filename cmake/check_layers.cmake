# Refuses an include that goes against the layers' arrows (docs/ARCHITECTURE.md), Qt outside
# src/ui/qt and src/app, the Win32 windows outside src/ui/win32 and src/app, and a platform file
# outside the platform's rooms (text, files, collation).
# Run as a test: cmake -DROOT=<source folder> -P cmake/check_layers.cmake
# Each violation is printed as "file: includes what (reason)"; any makes the run fail.

cmake_minimum_required(VERSION 3.22)

if(NOT DEFINED ROOT)
    message(FATAL_ERROR "check_layers: set ROOT to the source folder")
endif()

# The folders each layer may include from: itself and the layers below it. The platform is three
# rooms: text at the bottom, files and collation each on text alone.
set(below_platform/text platform/text)
set(below_platform/files ${below_platform/text} platform/files)
set(below_platform/collation ${below_platform/text} platform/collation)
set(below_platform platform/text platform/files platform/collation)
set(below_document ${below_platform} document)
set(below_convert ${below_document} convert)
set(below_merge ${below_convert} merge)
set(below_commands ${below_merge} commands)
set(below_ui ${below_commands} ui)
set(below_ui/qt ${below_ui} ui/qt)
set(below_ui/win32 ${below_ui} ui/win32)
set(below_cli ${below_commands} cli)
set(below_app ${below_ui} ui/qt ui/win32 app)
set(below_testing ${below_commands} testing)
set(layers platform/text platform/files platform/collation platform document convert commands merge ui ui/qt ui/win32 cli app testing)

# The layer of a file, by its folder: "ui/qt" and "ui/win32" before "ui".
function(layer_of relative out)
    foreach(candidate src/ui/qt src/ui/win32 src/platform/text src/platform/files
                      src/platform/collation src/platform src/document src/convert src/commands
                      src/merge src/ui src/cli src/app testing)
        if(relative MATCHES "^${candidate}/")
            string(REGEX REPLACE "^src/" "" layer "${candidate}")
            set(${out} "${layer}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# The layer that an included path names, or nothing for a path of no layer.
function(included_layer path out)
    set(${out} "" PARENT_SCOPE)
    foreach(candidate ui/qt ui/win32 platform/text platform/files platform/collation ${layers})
        if(path MATCHES "^${candidate}/")
            set(${out} "${candidate}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
     "${ROOT}/testing/*.h" "${ROOT}/testing/*.cpp")
list(SORT sources)
set(violations 0)
foreach(relative IN LISTS sources)
    layer_of("${relative}" layer)
    if(layer STREQUAL "")
        continue()
    endif()
    file(STRINGS "${ROOT}/${relative}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
        set(reason "")
        included_layer("${path}" target)
        if(path MATCHES "(^|/)\\.\\.(/|$)")
            set(reason "a path through .. hides its layer")
        elseif(target STREQUAL "platform" OR layer STREQUAL "platform")
            set(reason "the platform's files stand in its rooms: text, files, collation")
        elseif(NOT target STREQUAL "" AND NOT target IN_LIST below_${layer})
            set(reason "${layer} may not include ${target}")
        elseif(line MATCHES "<Q" AND NOT layer MATCHES "^(ui/qt|app)$")
            set(reason "Qt only in src/ui/qt and src/app")
        elseif(path MATCHES "^(commdlg|commctrl)\\.h$" AND NOT layer MATCHES "^(ui/win32|app)$")
            set(reason "the Win32 windows only in src/ui/win32 and src/app")
        elseif(path STREQUAL "windows.h" AND NOT layer MATCHES "^(platform/.*|ui/win32|app)$")
            set(reason "windows.h only in src/platform, src/ui/win32 and src/app")
        endif()
        if(NOT reason STREQUAL "")
            message("${relative}: includes ${path} (${reason})")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "check_layers: ${violations} include(s) against the layers")
endif()
message("check_layers: ${ROOT}: every include follows the layers")
