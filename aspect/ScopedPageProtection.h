#pragma once

#include "os/Win32Api.h"

#include <cstddef>
#include <utility>

namespace Tessaryn
{
    // Changes the protection of the pages under [address, address + size)
    // and puts back what it found, once: on Restore() or, failing that, when
    // it goes out of scope. Move-only.
    class ScopedPageProtection
    {
    public:
        ScopedPageProtection(void* address, std::size_t size, os::DWORD protection) noexcept
            : address_(address), size_(size)
        {
            changed_ = os::VirtualProtect(address_, size_, protection, &previous_) != os::kFalse;
        }

        ~ScopedPageProtection() { (void)Restore(); }

        ScopedPageProtection(ScopedPageProtection&& other) noexcept
            : address_(other.address_), size_(other.size_), previous_(other.previous_),
              changed_(std::exchange(other.changed_, false))
        {}
        ScopedPageProtection& operator=(ScopedPageProtection&&) = delete;
        ScopedPageProtection(const ScopedPageProtection&) = delete;
        ScopedPageProtection& operator=(const ScopedPageProtection&) = delete;

        // Whether the change took effect; when it did not, nothing changed.
        bool Changed() const noexcept { return changed_; }

        // Puts the previous protection back. One attempt only: after a failed
        // restore the pages keep the protection this guard gave them.
        bool Restore() noexcept
        {
            if (!std::exchange(changed_, false))
                return true;
            os::DWORD unused = 0;
            return os::VirtualProtect(address_, size_, previous_, &unused) != os::kFalse;
        }

    private:
        void* address_;
        std::size_t size_;
        os::DWORD previous_ = 0;
        bool changed_ = false;
    };
}
