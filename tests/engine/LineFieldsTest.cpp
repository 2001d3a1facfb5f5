/*
 * Checks how a line of text is cut into fields, with quotes, double-byte characters and a length
 * limit. Split runs SplitFieldsLine and turns its list into a vector for comparison, and the last
 * test calls ReadLineField directly to follow the position it returns.
 */
#include "engine/LineFields.h"

#include "platform/base/CStringList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& line, const char* separators = ",") {
    CStringList list;
    // The list starts with an entry that no expected result contains, so a call that failed to
    // empty it would show.
    list.AddTail(CString("left over"));
    const int count = SplitFieldsLine(list, line.c_str(), separators);
    std::vector<std::string> fields;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        fields.push_back(list.GetNext(pos).str());
    }
    EXPECT_EQ(count, static_cast<int>(fields.size()));
    return fields;
}

using Fields = std::vector<std::string>;

} // namespace

TEST(LineFields, SplitsAtTheSeparatorWithQuotedFields) {
    struct Case {
        std::string line;
        Fields expected;
    };
    // An empty field between separators counts, but a separator at the very end adds none. A line
    // break ends the line even inside quotes, and a doubled quote stands for one.
    const Case cases[] = {
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {"", {}},
        {"\r\nabc", {}},
        {"\nabc", {}},
        {"a\r\nb", {"a"}},
        {" lead , trail ", {" lead ", " trail "}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"ab\"cd,e", {"abcd", "e"}},
        {"\"open", {"open"}},
        {"\"ab\r\ncd", {"ab"}},
        {"\"\",x", {"", "x"}},
        // 0x83 0x7C is one character although its second byte is '|'.
        {"\x83\x7C|b", {"\x83\x7C", "b"}},
    };
    for (const Case& c : cases) {
        const char* separators = c.line.find('|') != std::string::npos ? "|" : ",";
        EXPECT_EQ(Split(c.line, separators), c.expected) << c.line;
    }
    // Only the first character of the separator string splits, so the comma stays in the second
    // field.
    EXPECT_EQ(Split("a;b,c", ";,"), (Fields{"a", "b,c"}));
}

TEST(LineFields, LongFieldsStopAtTheLimitWithoutSplittingCharacters) {
    struct Case {
        std::string line;
        Fields expected;
    };
    const std::string wide = "\x82\xA0"; // one double-byte character
    // A field holds 254 bytes. After 253 bytes a two-byte character no longer fits and is dropped
    // whole. In the quoted case reading goes on at the closing quote, which then opens a new field
    // holding ",z".
    const Case cases[] = {
        // The 255th byte is dropped and the rest becomes the next field.
        {std::string(300, 'x'), {std::string(254, 'x'), std::string(45, 'x')}},
        {std::string(254, 'x') + ",y", {std::string(254, 'x'), "y"}},
        {std::string(253, 'a') + wide + "b", {std::string(253, 'a'), "b"}},
        {std::string(252, 'a') + wide + "b", {std::string(252, 'a') + wide}},
        {"\"" + std::string(253, 'q') + wide + "\",z", {std::string(253, 'q'), ",z"}},
        {"\"" + std::string(260, 'q') + "\"", {std::string(254, 'q'), std::string(5, 'q') + "\""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.line), c.expected) << c.line.size();
    }
}

TEST(LineFields, ReadLineFieldReportsWhereTheNextFieldStarts) {
    char field[255];
    const char line[] = "ab,cd";
    EXPECT_EQ(ReadLineField(field, line, ','), line + 3);
    EXPECT_STREQ(field, "ab");
    EXPECT_EQ(ReadLineField(field, line + 3, ','), line + 5);
    EXPECT_STREQ(field, "cd");
    // Position 5 is the terminating zero: null means no field was left, which ends a caller's
    // loop.
    EXPECT_EQ(ReadLineField(field, line + 5, ','), nullptr);
    EXPECT_EQ(ReadLineField(field, nullptr, ','), nullptr);
}
