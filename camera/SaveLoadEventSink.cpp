// No system or standard header, like the class it defines: the layout check
// compiles this file on its own.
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
