#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/text/code_pages.h"

namespace mirquet {
namespace {

// The bytes converted from one character set to another by iconv, or nothing when a byte or a
// character has no exact counterpart.
std::optional<std::string> Convert(std::string_view bytes, const std::string& from,
                                   const std::string& to) {
    const iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string in(bytes);
    std::string out(4 * bytes.size() + 16, '\0');
    char* inAt = in.data();
    std::size_t inLeft = in.size();
    char* outAt = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    // A count above zero is of characters converted inexactly.
    if (done != 0 || inLeft != 0) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string NameOf(int codePage) {
    return "CP" + std::to_string(codePage);
}

}  // namespace

std::optional<std::string> DecodeCodePage(std::string_view bytes, int codePage) {
    return Convert(bytes, NameOf(codePage), "UTF-8");
}

std::optional<std::string> EncodeCodePage(std::string_view utf8, int codePage) {
    return Convert(utf8, "UTF-8", NameOf(codePage));
}

int SystemAnsiCodePage() {
    return 0;
}

}  // namespace mirquet
