// The game and its script-extender host, for proving Tessaryn.dll unchanged,
// under Wine or on Windows.
//
//   tessaryn-sim [--scenario FILE] [--dll FILE.dll] [--plugin FILE.dll]... [--keep DIR] [--json FILE]
//                             a run set up in a fresh game folder (setup/RunSetup.h)
//   tessaryn-sim --game [--json FILE] [--removed-at-end] [--shown-as NAME] SCENARIO
//                             the game, in the game folder set up for it (which goes at the run's end)
//   tessaryn-sim --steps      the scenario language: every step and what it does
//   tessaryn-sim --check SCENARIO...   reads each, and says which do not
//   tessaryn-sim --screen     the primary screen's size, WIDTHxHEIGHT

#include "base/DesktopStart.h"
#include "game/GameImage.h"
#include "game/GameWorld.h"
#include "host/CodePlace.h"
#include "host/Host.h"
#include "host/LoadGuard.h"
#include "judge/FinalReport.h"
#include "report/ProcessOutput.h"
#include "report/Report.h"
#include "scenario/Scenario.h"
#include "scenario/Watchdog.h"
#include "setup/RunSetup.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
    std::wstring Wide(const char* text)
    {
        const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
        wide.resize(wide.size() - 1);
        return wide;
    }

    // Windows' words for an access violation's kind: 8 is an instruction
    // fetch, as a jump into a plugin the host unloaded makes.
    const char* AccessOf(ULONG_PTR kind)
    {
        return kind == EXCEPTION_EXECUTE_FAULT ? "execution" : kind == EXCEPTION_WRITE_FAULT ? "write" : "read";
    }

    // The plugin whose code called into the game, where the game's own
    // function meets what would crash it.
    std::string PluginCallingNow()
    {
        CONTEXT context{};
        RtlCaptureContext(&context);
        return sim::InnermostPluginFrame(context).plugin;
    }

    // A fault in the plugin ends the run with a report, as a crash reporter
    // would, instead of waiting in a debugger's dialog; but the host's guard
    // around SFSEPlugin_Load catches a fault there first.
    LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info)
    {
        sim::ResumeGuardedCall(info);
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        // Whose code faulted: the plugin's frame, or the plugin whose call
        // the host was making (its own assertion, in the host's code).
        const std::string faulting = sim::InnermostPluginFrame(*info->ContextRecord).plugin;
        sim::CrashedIn(!faulting.empty() ? faulting : sim::Host::Instance().CallingPlugin());
        sim::CrashLine("exception 0x%08lX %s", static_cast<unsigned long>(record->ExceptionCode),
                       sim::PlaceOf(record->ExceptionAddress).c_str());
        if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2)
            sim::CrashLine("%s of address 0x%llx", AccessOf(record->ExceptionInformation[0]),
                           static_cast<unsigned long long>(record->ExceptionInformation[1]));
        const std::string step = sim::CurrentStep();
        const std::string calling = sim::Host::Instance().CallingNow();
        if (!step.empty())
            sim::CrashLine("in the step `%s`%s", step.c_str(), calling.empty() ? "" : (", in " + calling).c_str());
        sim::EndRun(sim::kCrashStatus);
    }
}

int main(int argc, char** argv)
{
    sim::StartDesktopWithoutOurStreams();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetUnhandledExceptionFilter(ReportCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc == 2 && std::string(argv[1]) == "--steps")
    {
        std::fputs(sim::StepTable().c_str(), stdout);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--screen")
    {
        std::printf("%dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "--check")
    {
        int unreadable = 0;
        for (int i = 2; i < argc; ++i)
        {
            std::vector<sim::Step> steps;
            std::vector<std::string> errors;
            if (!sim::ReadScenario(argv[i], steps, errors))
                ++unreadable;
            for (const std::string& error : errors)
                std::fprintf(stderr, "tessaryn-sim: %s\n", error.c_str());
        }
        return unreadable == 0 ? 0 : 2;
    }
    // The game itself, in the game folder the run set up.
    const bool game = argc >= 2 && std::string(argv[1]) == "--game";
    if (!game)
    {
        int count = 0;
        wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
        return sim::RunFromSetUp(count, wide);
    }
    const char* jsonPath = nullptr;
    const char* shownAs = nullptr;
    bool removedAtEnd = false;
    int next = 2;
    for (; next < argc - 1; ++next)
    {
        if (std::string(argv[next]) == "--json" && next + 1 < argc - 1 && jsonPath == nullptr)
            jsonPath = argv[++next];
        else if (std::string(argv[next]) == "--shown-as" && next + 1 < argc - 1 && shownAs == nullptr)
            shownAs = argv[++next];
        else if (std::string(argv[next]) == "--removed-at-end" && !removedAtEnd)
            removedAtEnd = true;
        else
            break;
    }
    if (next != argc - 1)
    {
        std::fprintf(stderr,
                     "usage: tessaryn-sim --game [--json FILE] [--removed-at-end] [--shown-as NAME] SCENARIO | --steps "
                     "| --check "
                     "SCENARIO... | --screen\n\n%s",
                     sim::StepTable().c_str());
        return 2;
    }
    const char* scenario = argv[argc - 1];
    std::vector<sim::Step> steps;
    std::vector<std::string> errors;
    if (!sim::ReadScenario(scenario, steps, errors, shownAs != nullptr ? shownAs : ""))
    {
        for (const std::string& error : errors)
            std::fprintf(stderr, "tessaryn-sim: %s\n", error.c_str());
        return 2;
    }
    if (jsonPath != nullptr)
        sim::SetJsonPath(Wide(jsonPath));
    sim::SetRunFolderRemovedAtEnd(removedAtEnd);
    sim::SetFinalReportMaker(sim::MakeFinalReport);
    sim::SetNormalEnd(sim::EndTheGameNormally);
    sim::SetFaultingPluginFinder(PluginCallingNow);
    sim::CaptureProcessOutput();
    int status = 3;
    if (sim::GameImage::Prepare())
    {
        sim::GameImage::LayOutSites(sim::ImageVariant::Matching);
        sim::GameWorld::Instance().Install();
        status = sim::RunScenario(steps);
    }
    else
        sim::StepNotRun();
    // The game's main function returns: its normal end, before the report,
    // and then no second one from Windows.
    sim::RunNormalEnd();
    sim::EndRun(status);
}
