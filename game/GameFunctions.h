#pragma once

#include "game/GameTypes.h"

namespace Tessaryn
{
    // Thin wrappers over the game's own functions at their fixed offsets.

    // Reads the setting collection afresh, then looks `name` up in it.
    GameSetting* LookupSetting(const char* name);
    void CreateEngineString(EngineString* string, const char* text);
    GameSetting* LookupSettingByEngineString(EngineString* name);
    void ReleaseEngineString(EngineString* string);
    std::int32_t QuerySettingType(const char* name);
    // The source's address is computed at every call.
    void* GetSaveLoadEventSource();
    // The registration's address is computed once, on first use.
    void RegisterSaveLoadEventSink(void* source, void* sink);
}
