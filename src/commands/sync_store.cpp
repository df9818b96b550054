#include "commands/sync_store.h"

#include <cstdint>
#include <utility>

#include "document/text.h"
#include "platform/files/paths.h"

namespace mirquet {
namespace {

// The path as it names a file: Windows names a file in any letter case, so there a path counts
// alike in any, both for the pair's name and for which copy is A.
std::string PathKey(const std::string& path) {
#ifdef _WIN32
    return UpperCase(path);
#else
    return path;
#endif
}

// The pair's name: FNV-1a of both paths' keys in their sorted order, in 16 hexadecimal digits.
std::string PairName(const std::string& first, const std::string& second) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : first + '\n' + second) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string name(16, '0');
    for (std::size_t i = name.size(); i-- > 0; hash >>= 4U) {
        name[i] = kHex[hash & 0xFU];
    }
    return name;
}

// ".ini" or ".bar" as the copy's name ends, else ".ini".
std::string ExtensionOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t separator = path.find_last_of("/\\");
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
        return ".ini";
    }
    std::string extension;
    for (const char c : path.substr(dot)) {
        extension += UpperCaseLetter(c);
    }
    return extension == ".BAR" ? ".bar" : ".ini";
}

}  // namespace

PairFiles PairFilesOf(const std::string& store, const std::string& thisPath,
                      const std::string& otherPath) {
    const std::string thisKey = PathKey(thisPath);
    const std::string otherKey = PathKey(otherPath);
    const bool thisFirst = thisKey <= otherKey;
    const std::string& a = thisFirst ? thisPath : otherPath;
    const std::string& b = thisFirst ? otherPath : thisPath;
    PairFiles pair;
    pair.folder = store + kPathSeparator +
                  (thisFirst ? PairName(thisKey, otherKey) : PairName(otherKey, thisKey));
    pair.pairList = pair.folder + kPathSeparator + "pair.txt";
    pair.base = pair.folder + kPathSeparator + "base";
    pair.pairText = "A: " + a + "\nB: " + b + "\n";
    pair.thisLetter = thisFirst ? 'A' : 'B';
    pair.otherLetter = thisFirst ? 'B' : 'A';
    return pair;
}

std::string PreviousVersionPath(const PairFiles& pair, char letter, int age,
                                const std::string& copyPath) {
    return pair.folder + kPathSeparator + letter + '-' + std::to_string(age) +
           ExtensionOf(copyPath);
}

}  // namespace mirquet
