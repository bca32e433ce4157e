// The INI file and the other files of the game's folder.

#include "scenario/GameFolderFiles.h"
#include "scenario/Scenario.h"
#include "scenario/Steps.h"

namespace sim
{
    namespace
    {
        bool IniWrite(const Words& w, RunState&)
        {
            // The reader hands over the rest of the line untouched, so the escapes are undone here
            // and not before: `a\r\nb` arrives as six characters and is written as four bytes.
            return WriteIni(Unescape(w[2]));
        }

        bool File(const Words& w, RunState&)
        {
            // The path is checked before the write because WriteGameFile first removes whatever is
            // at the path, a whole folder included.
            return InsideGameFolder(w[1]) && WriteGameFile(w[1], Unescape(w[2]));
        }

        bool IniUtf16(const Words& w, RunState&)
        {
            // Unescaping comes before widening, so that `\n` becomes the two bytes 0A 00.
            return WriteUtf16Ini(Unescape(w[2]));
        }

        bool IniLongValue(const Words& w, RunState&)
        {
            const std::size_t length = Count(w[2]);
            // N counts the whole value, the leading 1 included: for 4 the line reads
            // `bDisableFOVChange=1000`. Zero is refused first, as length - 1 would wrap round to a
            // huge size.
            return length > 0 && WriteIni("[Settings]\r\nbDisableFOVChange=1" + std::string(length - 1, '0') + "\r\n");
        }

        bool IniLock(const Words&, RunState&)
        {
            // While the lock is held `ini write` fails too, since the handle shares nothing even
            // within this process; `ini unlock` must come first.
            return LockIni(true);
        }

        bool IniUnlock(const Words&, RunState&)
        {
            return LockIni(false);
        }

        bool IniRemove(const Words&, RunState&)
        {
            return RemoveIni();
        }

        bool IniDirectory(const Words&, RunState&)
        {
            return MakeIniFolder();
        }

        const Verb kSteps[] = {
            {"ini write TEXT", "writes `Data\\SFSE\\Plugins\\Tessaryn.ini` (C escapes: `\\n`, `\\r`, `\\t`, `\\xHH`)",
             IniWrite},
            {"file PATH TEXT",
             "writes a file of the game's folder, such as another plugin's INI file (PATH relative, inside the "
             "folder; C escapes in TEXT)",
             File},
            {"ini utf16 TEXT", "writes the INI file as UTF-16 with a byte-order mark", IniUtf16},
            {"ini long-value N", "writes `bDisableFOVChange=` with a value of N characters: 1 and then zeros",
             IniLongValue},
            {"ini lock", "holds the INI file open with no sharing", IniLock},
            {"ini unlock", "lets it go again", IniUnlock},
            {"ini remove", "no INI file", IniRemove},
            {"ini directory", "a folder where the INI file would be", IniDirectory},
        };
    }

    std::span<const Verb> IniSteps()
    {
        return kSteps;
    }
}
