// Generated files of every awkward shape through both conversions: no input stops the program,
// and every file that formats comes back to the same separated file after a restore.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/file_forms.h"
#include "testing/test_session.h"

namespace mirquet {
namespace {

// Each piece ends up as a line, except the last, whose own line feed makes two lines of it: "x="
// and "=y". The number in "menu2147483648=z" is one more than a signed 32-bit integer holds, and
// "\xE4\xF6=\xFC" is not valid UTF-8, while the piece after it is.
const std::vector<std::string> kPieces = {"[Configuration]",
                                          "[DirMenu]",
                                          "[user]",
                                          "[Buttonbar]",
                                          "[ User ]",
                                          "[]",
                                          "[x",
                                          "  [y]",
                                          "Buttoncount=3",
                                          " buttoncount=1",
                                          "RedirectSection=r.ini",
                                          "menu1=Home",
                                          "cmd1=cd \\",
                                          "menu-2=x",
                                          "path0=y",
                                          "menu2147483648=z",
                                          "cmd=x",
                                          "a1=x",
                                          "=lead",
                                          "key=value",
                                          "Key=Value ",
                                          "1=one",
                                          "12 =x",
                                          ";comment",
                                          "  ; indented",
                                          "",
                                          " ",
                                          "\t",
                                          "\t;x",
                                          "menu 3 =x",
                                          "k=\xEF\xBB\xBFv",
                                          "\xE4\xF6=\xFC",
                                          "\xC3\xA4=\xE4\xB8\xAD",
                                          "x=\n=y"};
// CR LF stands three times because the draw picks an index evenly: it ends three lines in five,
// and a lone CR or LF one in five each.
const std::vector<std::string> kLineEnds = {"\r\n", "\r\n", "\r\n", "\r", "\n"};

// The engine comes by reference, so each call goes on in the sequence and gives another file; a
// copy would repeat the first one.
std::string RandomFile(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::uniform_int_distribution<std::size_t> end(0, kLineEnds.size() - 1);
    // Zero is a valid draw and leaves a file with just its section header.
    std::uniform_int_distribution<int> lines(0, 40);
    std::string text = "[Configuration]\r\n";
    for (int i = lines(random); i > 0; --i) {
        text += kPieces[piece(random)] + kLineEnds[end(random)];
    }
    const Encoding encodings[] = {Encoding::Plain, Encoding::Utf8Bom, Encoding::Utf16Le};
    // The upper bound 2 is the last index of the array above and has to grow with it.
    return EncodeFile(text, encodings[std::uniform_int_distribution<int>(0, 2)(random)]);
}

TEST(Robustness, GeneratedFilesNeverStopTheProgramAndRoundTrip) {
    std::mt19937 random(7);
    int formatted = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string input = RandomFile(random);
        // A new session for each round keeps an ErrorFlag set by a refused file from reaching the
        // next one.
        testing::TestSession t;
        const std::string separated = t.convert(Command::NumToSep, input);
        // A refusal is a valid outcome here: the conversion came back, which is all that is asked
        // of such a file.
        if (t.state.ErrorFlag != 0) {
            continue;
        }
        ++formatted;
        const std::string restored = t.convert(Command::SepToNum, separated);
        ASSERT_EQ(t.state.ErrorFlag, 0) << ::testing::PrintToString(input);
        // The restored file is compared through a second formatting and not with the input, since
        // a restore may number keys differently from the input.
        ASSERT_EQ(t.convert(Command::NumToSep, restored), separated)
            << ::testing::PrintToString(input);
    }
    // Without this floor, a conversion that refused all 400 files would pass, as the round trip
    // would not be checked once.
    EXPECT_GT(formatted, 40) << "the generator should make enough files that format";
}

}  // namespace
}  // namespace mirquet
