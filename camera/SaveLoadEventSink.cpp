// Kept free of system and standard headers, like the class it defines.
#include "camera/SaveLoadEventSink.h"

#include "camera/CameraFOVOverrides.h"

namespace Tessaryn
{
    constinit ZuzavurezOvudOdivEradurarUduSaveLoadEventClass g_saveLoadEventSink;

    BSEventNotifyControl ZuzavurezOvudOdivEradurarUduSaveLoadEventClass::ProcessEvent(
        const SaveLoadEvent* event, BSTEventSource<SaveLoadEvent>* source) noexcept
    {
        (void)event;
        (void)source;
        (void)ApplyCameraFOVOverrides();
        return BSEventNotifyControl::kContinue;
    }
}
