#pragma once

// Text in a buffer of a size fixed when the program is built: the plugin's
// texts (the fatal report, its caption, the INI path) have known bounds, and
// the DLL takes no allocation that can fail or throw to build them. Text past
// the capacity is cut off, and the cut is remembered.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Tessaryn
{
    // A zero-terminated text's length, and whether two are the same: here,
    // so that the DLL needs nothing of the C runtime for them.
    constexpr std::size_t TextLength(const char* text) noexcept
    {
        std::size_t length = 0;
        while (text[length] != '\0')
            ++length;
        return length;
    }

    constexpr bool SameText(const char* a, const char* b) noexcept
    {
        for (; *a != '\0' && *a == *b; ++a, ++b)
        {}
        return *a == *b;
    }

    namespace fixed_text
    {
        // What every capacity of FixedText shares, out of the template, so
        // that the DLL holds one copy of each and not one per capacity.

        // Appends what fits of `text` after the `size` characters in `data`,
        // which holds `capacity` of them and a terminating zero. False when
        // some of `text` did not fit.
        [[gnu::noinline]] constexpr bool Append(char* data, std::size_t capacity, std::size_t& size,
                                                std::string_view text) noexcept
        {
            bool whole = true;
            for (const char c : text)
            {
                if (size == capacity)
                {
                    whole = false;
                    break;
                }
                data[size++] = c;
            }
            data[size] = '\0';
            return whole;
        }

        // Room for the decimal digits of any 64-bit value and its sign.
        struct Decimal
        {
            char digits[20];
            std::size_t first;
            constexpr std::string_view view() const noexcept { return std::string_view(digits + first, 20 - first); }
        };

        [[gnu::noinline]] constexpr Decimal FormatDecimal(std::int64_t value) noexcept
        {
            Decimal decimal{};
            std::size_t first = sizeof decimal.digits;
            // In unsigned arithmetic, so that the most negative value has a magnitude.
            std::uint64_t magnitude =
                value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
            do
            {
                decimal.digits[--first] = static_cast<char>('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (value < 0)
                decimal.digits[--first] = '-';
            decimal.first = first;
            return decimal;
        }
    }

    template <std::size_t Capacity> // characters, the terminating zero not counted
    class FixedText
    {
    public:
        constexpr FixedText() noexcept = default;
        constexpr explicit FixedText(std::string_view text) noexcept { Append(text); }
        constexpr explicit FixedText(const char* text) noexcept { Append(text); }

        // A zero-terminated text, measured here rather than by the C runtime.
        constexpr FixedText& Append(const char* text) noexcept
        {
            return Append(std::string_view(text, TextLength(text)));
        }

        constexpr FixedText& Append(std::string_view text) noexcept
        {
            if (!fixed_text::Append(data_, Capacity, size_, text))
                truncated_ = true;
            return *this;
        }

        constexpr FixedText& AppendDecimal(std::int64_t value) noexcept
        {
            return Append(fixed_text::FormatDecimal(value).view());
        }

        constexpr const char* c_str() const noexcept { return data_; }
        constexpr std::string_view view() const noexcept { return std::string_view(data_, size_); }
        constexpr std::size_t size() const noexcept { return size_; }
        constexpr bool Truncated() const noexcept { return truncated_; }

        friend constexpr bool operator==(const FixedText& text, std::string_view other) noexcept
        {
            return text.view() == other;
        }

    private:
        char data_[Capacity + 1] = {};
        std::size_t size_ = 0;
        bool truncated_ = false;
    };

    static_assert(TextLength("") == 0 && TextLength("MainMenu") == 8);
    static_assert(SameText("MainMenu", "MainMenu") && !SameText("MainMenu", "MainMenuX")
                  && !SameText("Main", "MainMenu") && SameText("", ""));
    static_assert(FixedText<8>("v").AppendDecimal(-12).view() == "v-12");
    static_assert(FixedText<24>().AppendDecimal(INT64_MIN).view() == "-9223372036854775808");
    static_assert(FixedText<4>().AppendDecimal(0).view() == "0");
    static_assert(FixedText<3>("abcd").Truncated() && FixedText<3>("abcd").view() == "abc");
}
