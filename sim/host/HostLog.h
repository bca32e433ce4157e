#pragma once

#include <string>

namespace sim
{
    // The host's log, Documents\My Games\Starfield\SFSE\Logs\sfse.txt of the
    // Wine prefix's user, where players look: written anew at each game
    // start, line for line as the real host writes it, each line also quoted
    // in the report as a `host:` line at once. It reaches the disk as the
    // real one does, through a buffer of 4 KiB: a whole block when the
    // buffer fills, the rest only at a flush (after "init complete", before
    // the failure box's Yes, at a normal exit). A game that ends otherwise
    // leaves whole blocks only, often an empty file.
    namespace HostLog
    {
        void Begin();
        void Line(const std::string& line);
        void Flush();
        // The Windows path of the log, and what the file holds now.
        std::string Path();
        std::string Contents();
        // What the host has written that has not reached the disk yet.
        std::string Buffered();
    }
}
