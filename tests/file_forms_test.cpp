#include "document/file_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "document/text_files.h"
#include "support/memory_file_system.h"

namespace mirquet {
namespace {

std::string Utf16(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

struct FormCase {
    std::string name;
    std::string bytes;
    FileForm form;
    std::string text;
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

class Forms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Forms, DecodeAndEncodeBackByteForByte) {
    const FormCase& c = GetParam();
    const DecodedFile decoded = DecodeFile(c.bytes);
    EXPECT_EQ(decoded.form, c.form);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(EncodeFile(decoded.text, decoded.form), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Forms,
    ::testing::Values(FormCase{"plain", "[A]\r\nk=\xE4\r\n", FileForm::Plain, "[A]\r\nk=\xE4\r\n"},
                      FormCase{"utf8bom", "\xEF\xBB\xBF[A]\r\n", FileForm::Utf8Bom, "[A]\r\n"},
                      FormCase{"bomInsideValue", "[A]\r\nk=\xEF\xBB\xBFx", FileForm::Plain,
                               "[A]\r\nk=\xEF\xBB\xBFx"},
                      FormCase{"utf16", Utf16(u"[A]\r\nk=\u00E4\u4E2D\r\n"), FileForm::Utf16Le,
                               "[A]\r\nk=\xC3\xA4\xE4\xB8\xAD\r\n"},
                      FormCase{"utf16pair", Utf16(u"x\U0001F600"), FileForm::Utf16Le,
                               "x\xF0\x9F\x98\x80"},
                      FormCase{"utf16loneSurrogate",
                               Utf16(u"a\xD800"
                                     "b"),
                               FileForm::Utf16Le,
                               "a\xED\xA0\x80"
                               "b"},
                      FormCase{"utf16nul", Utf16(std::u16string(u"a\0b", 3)), FileForm::Utf16Le,
                               std::string("a\0b", 3)},
                      FormCase{"utf16empty", "\xFF\xFE", FileForm::Utf16Le, ""}),
    [](const auto& instance) { return instance.param.name; });

TEST(FileForms, CountsCharactersInTheFilesOwnUnits) {
    EXPECT_EQ(CharacterCount("\xC3\xA4\xE4\xB8\xAD", FileForm::Plain), 5U);
    EXPECT_EQ(CharacterCount("\xC3\xA4\xE4\xB8\xAD", FileForm::Utf16Le), 2U);
    EXPECT_EQ(CharacterCount("\xF0\x9F\x98\x80", FileForm::Utf16Le), 2U);
}

TEST(FileForms, UnicodeFileReadsAsLinesAndWritesBackInKind) {
    testing::MemoryFileSystem fileSystem;
    fileSystem.files["in"] = Utf16(u"[\u00C4]\r\nk=\u4E2D\nx\r\n");
    TextFiles files(fileSystem);
    ASSERT_TRUE(files.openForReading(1, "in"));
    EXPECT_EQ(files.readChar(1), "[");
    EXPECT_EQ(files.readChar(1), "\xC3\x84");
    EXPECT_EQ(files.readLine(1), "]");
    EXPECT_EQ(files.readLine(1), "k=\xE4\xB8\xAD\nx");
    EXPECT_TRUE(files.atEnd(1));

    ASSERT_TRUE(files.openForWriting(2, "out"));
    files.setForm(2, files.form(1));
    files.writeLine(2, "k=\xE4\xB8\xAD");
    ASSERT_TRUE(files.commit(2));
    EXPECT_EQ(fileSystem.files["out"], Utf16(u"k=\u4E2D\r\n"));
}

TEST(FileForms, OddLastByteOfUnicodeFileReadsAsReplacementCharacter) {
    EXPECT_EQ(DecodeFile(std::string("\xFF\xFE"
                                     "a\x00"
                                     "b",
                                     5))
                  .text,
              "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace mirquet
