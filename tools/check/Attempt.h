#pragma once

// What trying to open or read something came to: done, or, in a player's
// words, why it could not be.

#include <string>
#include <utility>

namespace Tessaryn::check
{
    class Attempt
    {
    public:
        static Attempt Done() { return Attempt(); }
        static Attempt Failed(std::string why)
        {
            Attempt attempt;
            attempt.done_ = false;
            attempt.why_ = std::move(why);
            return attempt;
        }

        bool Succeeded() const { return done_; }
        // Why it failed; empty when it succeeded.
        const std::string& Why() const { return why_; }

    private:
        Attempt() = default;
        bool done_ = true;
        std::string why_;
    };
}
