#pragma once

// A menu as the host hands one to the menu callback: a table whose entry 3
// returns the menu's name.

#include "plugin/HostInterface.h"

#include <atomic>

namespace Tessaryn::testing
{
    struct FakeMenu
    {
        explicit FakeMenu(const char* menuName) : name(menuName) {}

        MenuObject* AsMenu() { return reinterpret_cast<MenuObject*>(this); }

        static const char* Name(const MenuObject* menu)
        {
            nameCalls.fetch_add(1, std::memory_order_relaxed);
            return reinterpret_cast<const FakeMenu*>(menu)->name;
        }

        static inline void* const kTable[4] = {nullptr, nullptr, nullptr, reinterpret_cast<void*>(&Name)};
        static inline std::atomic<int> nameCalls{0};

        void* const* vtable = kTable;
        const char* name;
    };
}
