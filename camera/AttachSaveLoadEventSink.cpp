#include "camera/SaveLoadEventSink.h"

#include "game/GameAddressTable.h"
#include "game/GameBase.h"
#include "game/GameFunctions.h"

namespace Tessaryn
{
    namespace
    {
        RegisterSaveLoadEventSinkFn ResolveRegisterSaveLoadEventSink() noexcept
        {
            // Resolved on first use only; the language makes this one-time
            // initialisation safe when two threads get here at once.
            static const auto registerSink =
                GameFunction<RegisterSaveLoadEventSinkFn>(GameAddressTable::RegisterSaveLoadEventSink);
            return registerSink;
        }
    }

    void AttachSaveLoadEventSink() noexcept
    {
        void* source = GetSaveLoadEventSource();
        ResolveRegisterSaveLoadEventSink()(source, &g_saveLoadEventSink);
    }
}
