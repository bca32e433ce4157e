// The host's one box after all loads, listing every plugin that failed.

#include "game/GameContract.h"
#include "host/Host.h"
#include "report/Report.h"

#include <cstdio>

namespace sim
{
    bool Host::ShowFailureBox()
    {
        std::string lines;
        bool addressLibrary = false;
        // In the order they failed: the scan's refusals, then the preloads',
        // then the loads', each phase in the order the host met them.
        const auto phaseOf = [](const Plugin& plugin) {
            if (plugin.outcome == Outcome::Refused || plugin.outcome == Outcome::CannotLoad)
                return 0;
            return plugin.FailedInPreload() ? 1 : 2;
        };
        for (int phase = 0; phase < 3; ++phase)
        {
            for (const Plugin& plugin : plugins_)
            {
                const bool failed = plugin.outcome == Outcome::Refused || plugin.outcome == Outcome::Failed
                                    || plugin.outcome == Outcome::Faulted || plugin.outcome == Outcome::NotLoadable
                                    || plugin.outcome == Outcome::CannotLoad;
                if (!failed || phaseOf(plugin) != phase)
                    continue;
                addressLibrary = addressLibrary || plugin.result == kRefusedAddressLibrary;
                // "name v1: reason", the version only when it is not 0, and the
                // Windows error code when the reason carries one.
                const std::uint32_t version = RecordWord(plugin.record, RecordField::kPluginVersion);
                char code[16] = "";
                if (plugin.errorCode != 0)
                    std::snprintf(code, sizeof code, " (%08lX)", static_cast<unsigned long>(plugin.errorCode));
                lines += plugin.file + (version != 0 ? " v" + BoxVersionText(version) : "") + ": " + plugin.result
                         + code + "\n";
            }
        }
        if (lines.empty())
            return false;
        if (addressLibrary)
        {
            Report("host: box \"%s\", Yes/No: \"%s\"", kAddressLibraryBoxCaption, kAddressLibraryBoxText);
            Report("host: the player answers %s", answerAddressLibraryYes_ ? "Yes" : "No");
            RecordBoxShown({"the host", kAddressLibraryBoxCaption, kAddressLibraryBoxText,
                            answerAddressLibraryYes_ ? "Yes" : "No"});
            if (answerAddressLibraryYes_)
            {
                Report("host: the player's browser opens the address library's web page");
                EndGame("the player answers Yes to the address library's box: the game exits", 0);
            }
        }
        const char* answer = answerYes_ ? "Yes" : "No";
        const std::string text =
            std::string(kFailureBoxHead) + "\n\n" + lines + "\n" + kFailureBoxTail + "\n" + kFailureBoxQuestion;
        Report("host: box \"%s\", Yes/No: \"%s\"", kFailureBoxCaption, Escape(text).c_str());
        Report("host: the player answers %s", answer);
        RecordBoxShown({"the host", kFailureBoxCaption, text, answer});
        return answerYes_;
    }
}
