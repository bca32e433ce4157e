// The host's one box after all loads, listing every plugin that failed.

#include "game/GameContract.h"
#include "host/Host.h"
#include "report/Report.h"

namespace sim
{
    bool Host::ShowFailureBox()
    {
        std::string lines;
        bool addressLibrary = false;
        for (const Plugin& plugin : plugins_)
        {
            const bool failed = plugin.outcome == Outcome::Refused || plugin.outcome == Outcome::Failed
                                || plugin.outcome == Outcome::Faulted || plugin.outcome == Outcome::NotLoadable;
            if (!failed)
                continue;
            addressLibrary = addressLibrary || plugin.result == kRefusedAddressLibrary;
            lines += plugin.file + " v" + VersionText(RecordWord(plugin.record, RecordField::kPluginVersion)) + ": "
                     + plugin.result + "\n";
        }
        if (lines.empty())
            return false;
        const char* answer = answerYes_ ? "Yes" : "No";
        if (addressLibrary)
            Report("host: box \"%s\", Yes/No, about updating the address library (its words are not known here); "
                   "the player answers %s",
                   kFailureBoxCaption, answer);
        const std::string text =
            std::string(kFailureBoxHead) + "\n\n" + lines + "\n" + kFailureBoxTail + "\n" + kFailureBoxQuestion;
        Report("host: box \"%s\", Yes/No: \"%s\"", kFailureBoxCaption, Escape(text).c_str());
        Report("host: the player answers %s", answer);
        return answerYes_;
    }
}
