/*
 * Appends JSON text to one string as the calls come and keeps nothing of the values themselves. A
 * value passes through BeforeValue, which decides from filled_ and afterKey_ whether a comma is
 * due. The Begin calls push a level onto filled_ and the End calls pop it, so they must pair up.
 * That keys and values alternate inside an object is left to the caller; nothing here checks it.
 */
#include "report/Json.h"

#include <cstdio>

namespace sim
{
    void JsonWriter::BeforeValue()
    {
        // A value right after its key takes no comma: Key has already written the one that was
        // due, before the name.
        if (afterKey_)
        {
            afterKey_ = false;
            return;
        }
        if (!filled_.empty())
        {
            // For 1 and 2 in one array, the 1 finds false and only sets it; the 2 finds true and
            // gets the comma.
            if (filled_.back())
                text_ += ',';
            filled_.back() = true;
        }
    }

    JsonWriter& JsonWriter::BeginObject()
    {
        // Before the push, so that the comma and the mark go to the enclosing level, not to the
        // new object.
        BeforeValue();
        text_ += '{';
        filled_.push_back(false);
        return *this;
    }

    JsonWriter& JsonWriter::EndObject()
    {
        // Needs an open level: pop_back on an empty vector is undefined.
        filled_.pop_back();
        text_ += '}';
        return *this;
    }

    JsonWriter& JsonWriter::BeginArray()
    {
        BeforeValue();
        text_ += '[';
        filled_.push_back(false);
        return *this;
    }

    JsonWriter& JsonWriter::EndArray()
    {
        filled_.pop_back();
        text_ += ']';
        return *this;
    }

    JsonWriter& JsonWriter::Key(const std::string& name)
    {
        // The name gets its comma and escapes from String. afterKey_ is set only afterwards, or
        // String's own BeforeValue would use it up.
        String(name);
        text_ += ':';
        afterKey_ = true;
        return *this;
    }

    namespace
    {
        // The length of the UTF-8 sequence at `at`, or 0 when it is not one.
        std::size_t SequenceAt(const std::string& text, std::size_t at)
        {
            const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
            const unsigned char lead = byte(at);
            const std::size_t length = lead < 0x80                   ? 1
                                       : lead >= 0xC2 && lead < 0xE0 ? 2
                                       : lead >= 0xE0 && lead < 0xF0 ? 3
                                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                     : 0;
            // A sequence cut off by the end of the text counts as none, which also keeps the loop
            // below inside the string.
            if (length == 0 || at + length > text.size())
                return 0;
            for (std::size_t i = 1; i < length; ++i)
            {
                if ((byte(at + i) & 0xC0) != 0x80)
                    return 0;
            }
            return length;
        }
    }

    JsonWriter& JsonWriter::String(const std::string& text)
    {
        BeforeValue();
        text_ += '"';
        for (std::size_t at = 0; at < text.size(); ++at)
        {
            const unsigned char c = static_cast<unsigned char>(text[at]);
            if (c >= 0x80)
            {
                // A plugin's bytes need not be UTF-8: what is not stands as U+FFFD.
                const std::size_t length = SequenceAt(text, at);
                if (length == 0)
                    text_ += "\\ufffd";
                else
                    text_.append(text, at, length);
                // The loop's own ++at takes the last step. A bad lead moves on by one byte only,
                // so E2 82 followed by 'x' gives two U+FFFD and then the 'x'.
                at += length == 0 ? 0 : length - 1;
                continue;
            }
            if (c == '"' || c == '\\')
            {
                text_ += '\\';
                text_ += static_cast<char>(c);
            }
            else if (c == '\n')
                text_ += "\\n";
            else if (c == '\r')
                text_ += "\\r";
            else if (c == '\t')
                text_ += "\\t";
            else if (c < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                text_ += escaped;
            }
            else
                text_ += static_cast<char>(c);
        }
        text_ += '"';
        return *this;
    }

    JsonWriter& JsonWriter::Number(std::int64_t value)
    {
        BeforeValue();
        text_ += std::to_string(value);
        return *this;
    }

    JsonWriter& JsonWriter::Bool(bool value)
    {
        BeforeValue();
        text_ += value ? "true" : "false";
        return *this;
    }

    JsonWriter& JsonWriter::Null()
    {
        BeforeValue();
        text_ += "null";
        return *this;
    }

    JsonWriter& JsonWriter::Strings(const std::vector<std::string>& texts)
    {
        BeginArray();
        for (const std::string& text : texts)
            String(text);
        return EndArray();
    }
}
