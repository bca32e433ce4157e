#pragma once

// A list of at most Capacity values, held in place: the plugin's lists (the
// five sites, the ones that failed their check) have fixed bounds, and the
// DLL takes no allocation to hold them. A value past the capacity is not
// kept, and push_back says so.

#include <array>
#include <cstddef>
#include <initializer_list>

namespace Tessaryn
{
    template <typename T, std::size_t Capacity>
    class FixedList
    {
    public:
        using value_type = T;
        using iterator = T*;
        using const_iterator = const T*;

        constexpr FixedList() noexcept = default;
        constexpr FixedList(std::initializer_list<T> values) noexcept
        {
            for (const T& value : values)
                push_back(value);
        }

        constexpr bool push_back(const T& value) noexcept
        {
            if (size_ == Capacity)
                return false;
            values_[size_++] = value;
            return true;
        }
        constexpr void clear() noexcept { size_ = 0; }

        constexpr std::size_t size() const noexcept { return size_; }
        constexpr bool empty() const noexcept { return size_ == 0; }
        constexpr T& operator[](std::size_t i) noexcept { return values_[i]; }
        constexpr const T& operator[](std::size_t i) const noexcept { return values_[i]; }
        constexpr T* begin() noexcept { return values_.data(); }
        constexpr T* end() noexcept { return values_.data() + size_; }
        constexpr const T* begin() const noexcept { return values_.data(); }
        constexpr const T* end() const noexcept { return values_.data() + size_; }
        constexpr T* data() noexcept { return values_.data(); }
        constexpr const T* data() const noexcept { return values_.data(); }

    private:
        // Zeroed, so that a list at namespace scope is constant-initialised
        // (no start-up code of its own in the DLL); only the first size_
        // values are ever read.
        std::array<T, Capacity> values_{};
        std::size_t size_ = 0;
    };
}
