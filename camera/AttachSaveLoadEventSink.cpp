/*
 * Registers the address of g_saveLoadEventSink with the game's save-load event source.
 */
#include "camera/SaveLoadEventSink.h"

#include "game/GameFunctions.h"

namespace Tessaryn
{
    void AttachSaveLoadEventSink() noexcept
    {
        RegisterSaveLoadEventSink(GetSaveLoadEventSource(), &g_saveLoadEventSink);
    }
}
