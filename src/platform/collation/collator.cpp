/*
 * Turns the environment into a locale name and texts into valid UTF-8, so that a collator never
 * meets raw Latin-1 bytes.
 */
#include "platform/collation/collator.h"

#include <cstdlib>

#include "platform/text/text_codecs.h"

namespace mirquet {

std::string CollationLocaleName() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    const auto codeSet = name.find('.');
    if (codeSet != std::string::npos) {
        // Only the code set goes: "de_DE.UTF-8@euro" becomes "de_DE@euro", and "C.UTF-8" becomes
        // "C", hence empty below.
        const auto modifier = name.find('@', codeSet);
        name.erase(codeSet, modifier == std::string::npos ? std::string::npos : modifier - codeSet);
    }
    return (name == "C" || name == "POSIX") ? std::string{} : name;
}

void CollationTexts::add(std::string_view bytes) {
    if (!IsValidUtf8(bytes)) {
        // The view points into the deque, whose strings stay in place as more are added at the
        // end.
        bytes = decoded_.emplace_back(Latin1ToUtf8(bytes));
    }
    texts_.push_back(bytes);
}

int Compare(const Collator& collator, std::string_view a, std::string_view b) {
    CollationTexts texts;
    texts.add(a);
    texts.add(b);
    return collator.compare(texts[0], texts[1]);
}

}  // namespace mirquet
