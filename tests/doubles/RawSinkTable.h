#pragma once

// How the game reaches an event sink: through its raw table of virtual
// functions as the Microsoft ABI lays it out, slot 0 the scalar deleting
// destructor (this, flags), slot 1 the handler (this, event, source).

namespace Tessaryn::testing
{
    inline void* const* RawTableOf(void* sink)
    {
        return *static_cast<void* const* const*>(sink);
    }

    // What the game does for every registered sink on a save-game load.
    inline int CallSlotOne(void* sink, const void* event, void* source)
    {
        using Handler = int (*)(void* self, const void* event, void* source);
        return reinterpret_cast<Handler>(RawTableOf(sink)[1])(sink, event, source);
    }

    inline void* CallSlotZero(void* sink, unsigned int flags)
    {
        using Destructor = void* (*)(void* self, unsigned int flags);
        return reinterpret_cast<Destructor>(RawTableOf(sink)[0])(sink, flags);
    }
}
