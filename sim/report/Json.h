#pragma once

// A JSON document written in one pass: objects, arrays, strings (UTF-8 in,
// escaped as JSON requires), whole numbers and booleans.

#include <cstdint>
#include <string>
#include <vector>

namespace sim
{
    class JsonWriter
    {
    public:
        JsonWriter& BeginObject();
        JsonWriter& EndObject();
        JsonWriter& BeginArray();
        JsonWriter& EndArray();
        JsonWriter& Key(const std::string& name);
        JsonWriter& String(const std::string& text);
        JsonWriter& Number(std::int64_t value);
        JsonWriter& Bool(bool value);
        JsonWriter& Null();
        JsonWriter& Strings(const std::vector<std::string>& texts);
        const std::string& Text() const { return text_; }

    private:
        void BeforeValue();
        std::string text_;
        // Per open object or array: whether it holds a value yet.
        std::vector<bool> filled_;
        bool afterKey_ = false;
    };
}
