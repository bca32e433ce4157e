// The report's JSON document: whatever a plugin's bytes are, the document
// stays JSON that any reader takes.

#include "report/Json.h"
#include "windows/TableCheck.h"

#include <string>

// Two kinds of check run here: single strings, each through its own writer and compared byte for
// byte with the expected literal, then two documents that test nesting and commas. A failing row
// is counted and the next still runs.
int main()
{
    using sim::JsonWriter;
    using tests::Check;

    struct Case
    {
        const char* what;
        std::string text;
        const char* json;
    };
    const Case cases[] = {
        {"plain text", "Hello World.dll", R"("Hello World.dll")"},
        {"quotes and backslashes", R"(say "C:\Games")", R"("say \"C:\\Games\"")"},
        {"line ends and tabs", "a\r\nb\tc", R"("a\r\nb\tc")"},
        {"other control bytes",
         std::string("a\x01"
                     "b\x1F",
                     4),
         R"("a\u0001b\u001f")"},
        {"UTF-8 as it is", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"a byte that is not UTF-8",
         "a\xFF"
         "b",
         R"("a\ufffdb")"},
        {"a sequence cut short at the end", "a\xE2\x82", R"("a\ufffd\ufffd")"},
        {"a lead byte without its follower",
         "\xC3"
         "A",
         R"("\ufffdA")"},
        {"an overlong lead byte", "\xC0\xAF", R"("\ufffd\ufffd")"},
        // Each edge of what UTF-8 is, on both sides.
        {"a space and the last ASCII byte", " \x7F", "\" \x7F\""},
        {"a follower byte alone", "\x80", R"("\ufffd")"},
        {"the lowest and highest two-byte leads", "\xC2\x80\xDF\xBF", "\"\xC2\x80\xDF\xBF\""},
        {"the lowest and highest three-byte leads", "\xE0\xA0\x80\xEF\xBF\xBD", "\"\xE0\xA0\x80\xEF\xBF\xBD\""},
        {"the highest four-byte lead", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},
        {"a lead byte past the last, with three followers", "\xF5\x80\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        {"a four-byte sequence cut short",
         "\xF0\x9F\x98"
         "A",
         R"("\ufffd\ufffd\ufffdA")"},
    };
    for (const Case& c : cases)
    {
        // The writer gathers its text over successive calls, so a shared one would carry earlier
        // rows into this comparison.
        JsonWriter json;
        json.String(c.text);
        Check(json.Text() == c.json, std::string(c.what) + ": " + json.Text());
    }

    JsonWriter nested;
    nested.BeginObject().Key("a").Number(-1).Key("b").BeginArray().Bool(true).Null().EndArray();
    // The object opened in the statement before is still open, and the writer remembers that: this
    // key needs a comma after the closed array.
    nested.Key("c").BeginObject().EndObject().Key("d").Strings({"x", "y"}).EndObject();
    Check(nested.Text() == R"({"a":-1,"b":[true,null],"c":{},"d":["x","y"]})", "objects and arrays: " + nested.Text());

    // Arrays in arrays, and a value after a closed one.
    JsonWriter inner;
    // A closed array is followed by a comma just as a number is, and an empty string still counts
    // as a value.
    inner.BeginArray().BeginArray().Number(1).EndArray().BeginArray().EndArray().Bool(false).String("").EndArray();
    Check(inner.Text() == R"([[1],[],false,""])", "arrays in arrays: " + inner.Text());
    return tests::Summary();
}
