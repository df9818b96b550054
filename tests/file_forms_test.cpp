/*
 * Checks the way from a file's bytes to text in memory and back. DecodeFile finds the encoding by
 * the byte order mark and the kind of line end by the content, and gives UTF-16 as UTF-8 text;
 * EncodeFile needs that encoding to restore the same bytes. TextFiles carries the form along, so a
 * file written with the form of another comes out in the same kind. CharacterCount measures text
 * in the units of the file it came from.
 */
#include "platform/text/file_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/text_files.h"
#include "support/named_cases.h"
#include "testing/memory_file_system.h"

namespace mirquet {

// Builds the bytes by hand instead of with EncodeFile, so the expected values do not depend on the
// code under test. The mark FF FE comes first, then each unit with its low byte in front: U+4E2D
// becomes 2D 4E.
std::string Utf16(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The text is what the program works on: the byte order mark is gone, and the line ends are still
// those of the file.
struct FormCase {
    std::string name;
    std::string bytes;
    FileForm form;
    std::string text;
};

class Forms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Forms, DecodeAndEncodeBackByteForByte) {
    const FormCase& c = GetParam();
    const DecodedFile decoded = DecodeFile(c.bytes);
    EXPECT_EQ(decoded.form.encoding, c.form.encoding);
    EXPECT_EQ(decoded.form.lineEnd, c.form.lineEnd);
    EXPECT_EQ(decoded.text, c.text);
    // The line end is not needed here, because the text still holds its own CRs and LFs; the
    // encoding alone restores the file.
    EXPECT_EQ(EncodeFile(decoded.text, decoded.form.encoding), c.bytes);
}

// CrLf is also the form of files that do not settle the question: an empty one, one without a line
// end, and one with LFs and a single CR.
constexpr FileForm kPlain{Encoding::Plain, LineEnd::CrLf};
constexpr FileForm kPlainLf{Encoding::Plain, LineEnd::Lf};
constexpr FileForm kUtf8Bom{Encoding::Utf8Bom, LineEnd::CrLf};
constexpr FileForm kUtf16{Encoding::Utf16Le, LineEnd::CrLf};
constexpr FileForm kUtf16Lf{Encoding::Utf16Le, LineEnd::Lf};

// A surrogate pair becomes one four-byte sequence, F0 9F 98 80 for U+1F600. A lone surrogate D800
// becomes ED A0 80, which strict UTF-8 forbids, but a replacement character would lose the unit
// and break the way back. Mark bytes inside a value are ordinary data.
INSTANTIATE_TEST_SUITE_P(
    Table, Forms,
    ::testing::Values(
        FormCase{"plain", "[A]\r\nk=\xE4\r\n", kPlain, "[A]\r\nk=\xE4\r\n"},
        FormCase{"utf8bom", "\xEF\xBB\xBF[A]\r\n", kUtf8Bom, "[A]\r\n"},
        FormCase{"bomInsideValue", "[A]\r\nk=\xEF\xBB\xBFx", kPlain, "[A]\r\nk=\xEF\xBB\xBFx"},
        FormCase{"utf16", Utf16(u"[A]\r\nk=\u00E4\u4E2D\r\n"), kUtf16,
                 "[A]\r\nk=\xC3\xA4\xE4\xB8\xAD\r\n"},
        FormCase{"utf16pair", Utf16(u"x\U0001F600"), kUtf16, "x\xF0\x9F\x98\x80"},
        FormCase{"utf16loneSurrogate",
                 Utf16(u"a\xD800"
                       "b"),
                 kUtf16,
                 "a\xED\xA0\x80"
                 "b"},
        FormCase{"utf16nul", Utf16(std::u16string(u"a\0b", 3)), kUtf16, std::string("a\0b", 3)},
        FormCase{"utf16empty", "\xFF\xFE", kUtf16, ""},
        // LF files: no CR at all and at least one LF.
        FormCase{"lfOnly", "[A]\nk=1\n", kPlainLf, "[A]\nk=1\n"},
        FormCase{"lfWithoutFinalLineEnd", "[A]\nk=1", kPlainLf, "[A]\nk=1"},
        FormCase{"oneCrMakesACrFile", "[A]\nk=1\r", kPlain, "[A]\nk=1\r"},
        FormCase{"noLineEndAtAll", "[A]", kPlain, "[A]"}, FormCase{"empty", "", kPlain, ""},
        FormCase{"utf16Lf", Utf16(u"[A]\nk=\u00E4\n"), kUtf16Lf, "[A]\nk=\xC3\xA4\n"}),
    testing::CaseName());

TEST(FileForms, CountsCharactersInTheFilesOwnUnits) {
    // The same five bytes are 5 characters in a plain file, but two characters of one unit each in
    // UTF-16. The single character in the last line counts as 2, being a surrogate pair.
    EXPECT_EQ(CharacterCount("\xC3\xA4\xE4\xB8\xAD", Encoding::Plain), 5U);
    EXPECT_EQ(CharacterCount("\xC3\xA4\xE4\xB8\xAD", Encoding::Utf16Le), 2U);
    EXPECT_EQ(CharacterCount("\xF0\x9F\x98\x80", Encoding::Utf16Le), 2U);
}

TEST(FileForms, UnicodeFileReadsAsLinesAndWritesBackInKind) {
    testing::MemoryFileSystem fileSystem;
    fileSystem.files["in"] = Utf16(u"[\u00C4]\r\nk=\u4E2D\nx\r\n");
    TextFiles files(fileSystem);
    ASSERT_TRUE(files.openForReading(1, "in"));
    EXPECT_EQ(files.readChar(1), "[");
    // One call gives a whole character, here two bytes, never half of one.
    EXPECT_EQ(files.readChar(1), "\xC3\x84");
    EXPECT_EQ(files.readLine(1), "]");
    // The file's lines end in CR LF, so the bare LF stays inside the line as data.
    EXPECT_EQ(files.readLine(1), "k=\xE4\xB8\xAD\nx");
    EXPECT_TRUE(files.atEnd(1));

    ASSERT_TRUE(files.openForWriting(2, "out"));
    // The output takes over the input's form before it is committed; that is what gives it the
    // mark, the two-byte units and the CR LF expected below.
    files.setForm(2, files.form(1));
    files.writeLine(2, "k=\xE4\xB8\xAD");
    ASSERT_EQ(files.commit(2).outcome, CommitOutcome::Done);
    EXPECT_EQ(fileSystem.files["out"], Utf16(u"k=\u4E2D\r\n"));
}

TEST(FileForms, OddLastByteOfUnicodeFileReadsAsReplacementCharacter) {
    // The five bytes are the mark, "a" with its zero byte, and a single "b"; the explicit length
    // keeps the zero. The half unit becomes U+FFFD, in UTF-8 EF BF BD, and the text before it is
    // kept.
    EXPECT_EQ(DecodeFile(std::string("\xFF\xFE"
                                     "a\x00"
                                     "b",
                                     5))
                  .text,
              "a\xEF\xBF\xBD");
}

}  // namespace mirquet
