#include "camera/CameraFOVOverrides.h"

#include "settings/PluginSettings.h"
#include "game/GameFunctions.h"

#include <atomic>

namespace Tessaryn
{
    namespace
    {
        struct CameraSetting
        {
            const char* name;
            float value;
        };

        constexpr CameraSetting kCameraSettings[] = {
            {"fPaperDollFOV:Camera", 80.0f},
            {"fChargenFOV:Camera", 40.0f},
        };

        // Releases a filled engine string once, however the scope is left.
        class ScopedEngineString
        {
        public:
            explicit ScopedEngineString(const char* text) { CreateEngineString(&string_, text); }
            ~ScopedEngineString()
            {
                if (string_.handle != nullptr)
                    ReleaseEngineString(&string_);
            }
            ScopedEngineString(const ScopedEngineString&) = delete;
            ScopedEngineString& operator=(const ScopedEngineString&) = delete;

            EngineString* get() { return &string_; }

        private:
            EngineString string_;
        };

        GameSetting* FindSetting(const char* name)
        {
            if (GameSetting* setting = LookupSetting(name))
                return setting;
            ScopedEngineString engineName(name);
            return LookupSettingByEngineString(engineName.get());
        }

        bool ApplySetting(const CameraSetting& camera)
        {
            GameSetting* setting = FindSetting(camera.name);
            if (setting == nullptr || QuerySettingType(camera.name) != kFloatSettingType)
                return false;
            // One 32-bit store, so a game thread never sees half a value, and
            // two of ours writing at once are no data race.
            std::atomic_ref<float>(setting->value).store(camera.value, std::memory_order_relaxed);
            return true;
        }

        // What the player's INI file asks of the field-of-view change.
        enum class FOVChangeRequest
        {
            Wanted,     // no file, or bDisableFOVChange is not exactly 1
            TurnedOff,  // bDisableFOVChange=1
            CannotTell, // the file is there, or may be, but cannot be read
        };

        FOVChangeRequest RequestedFOVChange() noexcept
        {
            const IniFileStatus file = PluginIniFileExists(kSettingsFilePath.c_str());
            if (file.error != 0)
                return FOVChangeRequest::CannotTell;
            if (!file.present)
                return FOVChangeRequest::Wanted;
            switch (ReadSwitch(kDisableFOVChangeKey))
            {
            case SwitchState::On: return FOVChangeRequest::TurnedOff;
            case SwitchState::Unreadable: return FOVChangeRequest::CannotTell;
            case SwitchState::Off: break;
            }
            return FOVChangeRequest::Wanted;
        }
    }

    bool ApplyCameraFOVOverrides() noexcept
    {
        switch (RequestedFOVChange())
        {
        // Turned off: nothing to write, and nothing failed.
        case FOVChangeRequest::TurnedOff: return true;
        // An unreadable INI file: we cannot tell what the player wants, so
        // nothing is written.
        case FOVChangeRequest::CannotTell: return false;
        case FOVChangeRequest::Wanted: break;
        }

        bool allDone = true;
        for (const CameraSetting& camera : kCameraSettings)
        {
            // The second setting is applied even when the first was not.
            const bool done = ApplySetting(camera);
            if (!done)
                allDone = false;
        }
        return allDone;
    }
}
