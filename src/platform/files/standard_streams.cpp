/*
 * Carries the program's traffic with the system, in one set of functions for Windows and another
 * for POSIX systems. Both write standard output in a loop until the bytes are all taken or a call
 * fails, and hand back a failure in the words of SystemReason. Standard error takes another path:
 * its text first goes through CaretNotation, which both sets share, and a failed write there is
 * dropped, with nothing returned to the caller.
 */
#include "platform/files/standard_streams.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/text/windows_text.h"
#else
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include "platform/files/system_reason.h"
#include "platform/text/text_codecs.h"

namespace mirquet {

namespace {

// "\x9B" for a C1 control character, which many terminals take as the start of a command.
std::string C1Escape(char32_t control) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    // For 0x9B the high four bits pick '9' and the low four pick 'B'; two digits are enough
    // because the caller passes 0x80 to 0x9F.
    return {'\\', 'x', kHex[(control >> 4U) & 0xFU], kHex[control & 0xFU]};
}

}  // namespace

std::string CaretNotation(std::string_view text) {
    constexpr char kDelete = 0x7F;
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            const bool control = byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
            if (control || c == kDelete) {
                shown += '^';
                // Flipping bit 0x40 gives the sign after the caret: ESC, 0x1B, becomes 0x5B, '[',
                // and DEL, 0x7F, becomes 0x3F, '?'.
                shown += static_cast<char>(byte ^ 0x40U);
            } else {
                shown += c;
            }
            ++i;
            continue;
        }
        // A character of UTF-8 text, or a byte of other text: either may be a C1 control.
        // A malformed sequence counts byte by byte, as a terminal of another code page reads it.
        const Utf8Character character = DecodeUtf8(text, i);
        // A lone byte 0x9B is malformed, so it stands for the value 0x9B with length 1; the pair
        // C2 9B decodes to U+009B and gives the same escape, but moves on by two bytes.
        const char32_t value = character.wellFormed ? character.codePoint : byte;
        const std::size_t length = character.wellFormed ? character.length : 1;
        if (value >= 0x80 && value <= 0x9F) {
            shown += C1Escape(value);
        } else {
            shown.append(text, i, length);
        }
        i += length;
    }
    return shown;
}

#ifdef _WIN32

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int /*argc*/, char** /*argv*/) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Narrow(words[i]));
    }
    // The words and their pointers lie in one block, so a single call frees them, once the loop
    // has narrowed each word.
    LocalFree(words);
    return arguments;
}

bool StandardInputIsTerminal() {
    return IsConsole(GetStdHandle(STD_INPUT_HANDLE));
}

std::optional<std::string> WriteStandardOutput(std::string_view bytes) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        return SystemReason(ERROR_INVALID_HANDLE);
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        // At most 1 MiB goes out per call, which keeps the size within a DWORD: 2.5 MiB takes
        // three calls when each writes its whole chunk.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20U));
        if (WriteFile(output, bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
            return SystemReason(GetLastError());
        }
        bytes.remove_prefix(written);
    }
    return std::nullopt;
}

void WriteStandardError(std::string_view text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string shown = CaretNotation(text);
    DWORD written = 0;
    if (IsConsole(error)) {
        const std::wstring wide = WidenForDisplay(shown);
        WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(error, shown.data(), static_cast<DWORD>(shown.size()), &written, nullptr);
    }
}

void IgnoreFileSizeLimitSignal() {}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

bool StandardInputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

std::optional<std::string> WriteStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that takes zero bytes sets no errno, so EIO is given as the reason instead
            // of a stale code.
            return SystemReason(written < 0 ? errno : EIO);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

void WriteStandardError(std::string_view text) {
    const std::string shown = CaretNotation(text);
    // The view now points into shown, which must outlive the loop below.
    text = shown;
    while (!text.empty()) {
        const auto written = write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void IgnoreFileSizeLimitSignal() {
    // The signal's default action ends the process; once it is ignored, write fails with EFBIG and
    // WriteStandardOutput can return the reason.
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif

}  // namespace mirquet
