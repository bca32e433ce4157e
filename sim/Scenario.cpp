/*
 * Reads a scenario, a text file with one step per line, and plays it against a simulated game and
 * plugin host. ReadScenario splits lines into words and refuses a line that no entry of kVerbs
 * matches; RunScenario looks each entry up again and calls its function, while RunState carries
 * results from one step to later ones. A step that cannot be carried out stops the run, but a
 * failed expectation is only counted and the run goes on. If the game ends partway, OnGameEnd
 * takes over through g_run, runs the remaining steps that judge the end and writes the closing
 * report. StepTable prints the same kVerbs as documentation, so the table and the accepted steps
 * stay in line.
 */
#include "Scenario.h"

#include "GameContract.h"
#include "GameImage.h"
#include "GameWorld.h"
#include "Host.h"
#include "HostLog.h"
#include "Measure.h"
#include "PluginImports.h"
#include "Report.h"
#include "Verdicts.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sim
{
    namespace
    {
        // What the steps of one run share. It lives on RunScenario's stack; the step functions get
        // it by reference and OnGameEnd reaches it through g_run.
        struct RunState
        {
            // Borrowed from RunScenario's caller, not owned.
            const std::vector<Step>* steps = nullptr;
            // Index of the step being run. RunScenario uses it as its loop counter, so OnGameEnd
            // can tell which step was under way when the game ended.
            std::size_t current = 0;
            // One of the words that `expect load` accepts, once a load has been made. The initial
            // text is none of them, so `expect load` before any load fails with every word.
            const char* loadOutcome = "not loaded";
            // Set by the last `saveload` step and read by `expect handler-calls`; 0 until a
            // save-game load has been sent.
            std::size_t lastHandlerCalls = 0;
            bool processEnded = false; // the plugin, the host or the player ended the game
            // Means something only once processEnded is true.
            UINT exitCode = 0;
        };
        // The handler given to SetGameEndHandler receives no state argument, so the run is found
        // here. It points at a local of RunScenario and holds only while that function runs.
        RunState* g_run = nullptr;

        using Words = std::vector<std::string>;

        // One kind of step: how it is written, what the documentation says of it and the function
        // that carries it out.
        struct Verb
        {
            // Any capital letter makes a word, or one alternative of it, a placeholder that takes
            // every word. Literal words must therefore be written in lower case.
            const char* pattern; // literal words, PLACEHOLDERS, a|b alternatives; TEXT takes the rest of the line
            const char* does;
            // Gets all the step's words, the literal ones included, so the first argument of
            // `expect sinks N` is w[2]. A failed expectation still returns true. Exceptions are
            // turned into false by RunStep.
            bool (*run)(const Words& w, RunState& state); // false: the step cannot be run as written
            // OnGameEnd runs the remaining steps that have this set and lists the others as not
            // run.
            bool atProcessEnd = false;                    // judges the end of the process the plugin asked for
        };

        // Throws when the text does not start with a number or the number is too large; RunStep
        // catches that and treats the step as one that cannot be run.
        std::size_t Count(const std::string& text)
        {
            return static_cast<std::size_t>(std::stoul(text));
        }

        // Reads the bytes in the order they lie in memory, not as one number: "398EE33F" gives 39,
        // 8E, E3, 3F, which is the little-endian float 0x3FE38E39, or 16/9. On false, bytes may
        // already be partly overwritten.
        bool ParseHexBytes(const std::string& text, std::array<std::uint8_t, 4>& bytes)
        {
            // Exactly four pairs of digits; the check also keeps every substr below within the
            // text.
            if (text.size() != 8)
                return false;
            for (std::size_t i = 0; i < 4; ++i)
            {
                char* end = nullptr;
                const std::string pair = text.substr(2 * i, 2);
                bytes[i] = static_cast<std::uint8_t>(std::strtoul(pair.c_str(), &end, 16));
                // strtoul stops at the first character that is not a hex digit. For the pair "3G"
                // end points at the G, so the text is refused instead of being read as 3.
                if (*end != '\0')
                    return false;
            }
            return true;
        }

        void ReportSites()
        {
            for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
            {
                const auto bytes = GameImage::SiteBytes(i);
                Report("site %zu (+0x%07llX): %s, %s", i, static_cast<unsigned long long>(kAspectSiteOffsets[i]),
                       Hex(bytes.data(), bytes.size()).c_str(), ProtectionName(GameImage::SiteProtection(i)).c_str());
            }
        }

        // Prints each value both as a number and as its bits, since two floats that differ only in
        // their last bits can look the same as numbers.
        void ReportSettings()
        {
            for (const std::string& name : GameWorld::Instance().SettingNames())
            {
                const SettingEntry* entry = GameWorld::Instance().Find(name);
                std::uint32_t bits;
                // Copies the float's bytes as they are; a cast would convert the value, and
                // reading it through a pointer of another type is not allowed.
                std::memcpy(&bits, &entry->object.value, sizeof bits);
                Report("setting %s = %g (bits 0x%08X, type %d)", name.c_str(), static_cast<double>(entry->object.value),
                       bits, entry->typeCode);
            }
        }

        // Closes the report both when the scenario runs to its end and when the game ends early,
        // and serves the `report` step as well.
        void ReportState()
        {
            ReportSites();
            ReportSettings();
            Report("sinks registered: %zu (%zu registrations); listeners: %zu; menu callbacks: %zu; game calls: %zu",
                   GameWorld::Instance().Sinks().size(), GameWorld::Instance().Registrations(),
                   Host::Instance().ListenerCount(), Host::Instance().MenuCallbacks().size(),
                   GameWorld::Instance().CallCount());
        }

        // Replaces whatever is at the path and makes the folders above it. Errors from the two
        // preparing calls are ignored on purpose of the result: the state of the stream decides
        // whether the step worked.
        bool WriteFile(const std::string& path, const std::string& content)
        {
            std::error_code error;
            // A folder may stand here, as after `ini directory`, and a file could not be opened in
            // its place.
            std::filesystem::remove_all(path, error);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
            // Binary, so that line ends and bytes given through escapes reach the disk unchanged.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << content;
            return static_cast<bool>(out);
        }

        bool WriteIni(const std::string& content)
        {
            return WriteFile(kIniPath, content);
        }

        // A path inside the game's folder: relative, and never up and out.
        bool InsideGameFolder(const std::string& path)
        {
            const std::filesystem::path p(path);
            // is_absolute alone is not enough on Windows: "C:x.ini" has a drive but no root
            // folder, and "\x.ini" a root folder but no drive. Neither is absolute, yet both can
            // lead out of the game's folder.
            if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
                return false;
            // Compares whole path parts, so "a/../b" is refused while a file named "a..b" is
            // allowed.
            for (const auto& part : p)
            {
                if (part == "..")
                    return false;
            }
            return true;
        }

        // Widens each character by adding a zero high byte, so "[" becomes 5B 00. That is right
        // for ASCII only, as the parameter's name asks.
        bool WriteUtf16Ini(const std::string& ascii)
        {
            // The byte-order mark of little-endian UTF-16, matching the low byte first order of
            // the loop.
            std::string bytes = "\xFF\xFE";
            for (char c : ascii)
            {
                bytes += c;
                bytes += '\0';
            }
            return WriteIni(bytes);
        }

        // Holds the INI file open with no sharing, so no one else can read it.
        bool LockIni(bool lock)
        {
            // Static, because the lock has to outlast this call and hold through the following
            // steps until `ini unlock` or another `ini lock`.
            static HANDLE held = INVALID_HANDLE_VALUE;
            // Any earlier handle goes first. A second `ini lock` would otherwise be kept out by
            // the first one, and an `ini unlock` with nothing held does nothing.
            if (held != INVALID_HANDLE_VALUE)
            {
                CloseHandle(held);
                held = INVALID_HANDLE_VALUE;
            }
            // Share mode 0 is what shuts out other opens. OPEN_EXISTING means the INI file must
            // already be there, or the lock fails and the step cannot be run.
            if (lock)
                held = CreateFileA(kIniPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            return !lock || held != INVALID_HANDLE_VALUE;
        }

        // Takes the wanted count as the step's own text, so a word that is not a number makes
        // Count throw and the step is reported as one that cannot be run, not as a failed
        // expectation.
        void ExpectCount(const char* what, std::size_t actual, const std::string& wanted)
        {
            if (actual != Count(wanted))
                ExpectationFailed("%s is %zu, expected %s", what, actual, wanted.c_str());
        }

        // The one fatal report, judged when the plugin ends the process.
        bool ExpectBox(const std::string& wanted, bool caption, const RunState& state)
        {
            // Only OnGameEnd sets processEnded. If the normal loop of RunScenario gets as far as
            // this step, the game is still running and the expectation has failed.
            if (!state.processEnded)
            {
                ExpectationFailed("the process did not end: no fatal report");
                return true;
            }
            const auto& boxes = BoxesShown();
            if (boxes.size() != 1)
            {
                ExpectationFailed("%zu message boxes before the end of the process, expected 1", boxes.size());
                return true;
            }
            const std::string& actual = caption ? boxes.front().caption : boxes.front().text;
            // The scenario writes the text with escapes while the box holds real line breaks, so
            // the wanted text is unescaped to compare and both are escaped again to print on one
            // line.
            if (actual != Unescape(wanted))
                ExpectationFailed("the box's %s is \"%s\", expected \"%s\"", caption ? "caption" : "text",
                                  Escape(actual).c_str(), Escape(Unescape(wanted)).c_str());
            return true;
        }

        // The game's own event: 0.2.18 sends no message around it.
        void SendSaveGameLoad(RunState& state)
        {
            Report("game: save-game load");
            // Kept for `expect handler-calls`, which judges the latest load only.
            state.lastHandlerCalls = GameWorld::Instance().SendSaveLoadEvent();
            SummarizeSettings("save-game load");
        }

        // Sends the messages in the order of the list, each one finished before the next is sent.
        void SendMessages(std::initializer_list<std::uint32_t> types)
        {
            for (std::uint32_t type : types)
            {
                Report("host: message type %u", type);
                Host::Instance().SendMessage(type);
                // The settings are summed up right after this message and before the next one goes
                // out, so the summary shows what its handlers left behind.
                if (type == kPostDataLoad)
                    SummarizeSettings("message 2");
            }
        }

        // The words returned are the alternatives of the `expect load` pattern, which compares
        // them as text. A word changed here must be changed there too.
        const char* Describe(const Host::Plugin* plugin)
        {
            // A plugin the host does not know and one it could not read count as the same outcome.
            if (plugin == nullptr)
                return "missing";
            switch (plugin->outcome)
            {
            case Host::Outcome::NotRead: return "missing";
            case Host::Outcome::Refused: return "refused";
            case Host::Outcome::NeverLoaded: return "never-loaded";
            case Host::Outcome::Started: return "true";
            case Host::Outcome::Failed: return "false";
            case Host::Outcome::Faulted: return "fault";
            case Host::Outcome::NotLoadable: return "not-loadable";
            }
            // Reached only by a value outside the listed outcomes.
            return "?";
        }

        // Lets the host scan and load, notes what came of the plugin under test, then sends the
        // first two messages. The `load` step checks Started beforehand, so this runs once at most
        // for each host start.
        void StartGame(RunState& state)
        {
            Host& host = Host::Instance();
            host.StartGame();
            state.loadOutcome = Describe(host.Find(kPluginFile));
            // The handle is added only when it is not 0. The temporary string behind c_str() lives
            // until the end of the whole Report call, so the pointer stays good while it is
            // printed.
            if (const Host::Plugin* plugin = host.Find(kPluginFile))
                Report("summary: %s: %s%s", plugin->file.c_str(), plugin->result.c_str(),
                       plugin->handle != 0 ? (" (handle " + std::to_string(plugin->handle) + ")").c_str() : "");
            else
                Report("summary: %s: not in the plugin folder", kPluginFile);
            // Sent after all plugins have been loaded, so listeners registered during the load
            // receive both.
            SendMessages({kPostLoad, kPostPostLoad});
        }

        bool PlaceAddressLibrary(bool present)
        {
            // A file that is already absent is what the step asks for, so that error counts as
            // success; any other one, such as a file in use, does not.
            if (!present)
                return DeleteFileA(kAddressLibraryPath) || GetLastError() == ERROR_FILE_NOT_FOUND;
            // Does not create the folder: without it the open fails and the step cannot be run.
            std::ofstream out(kAddressLibraryPath, std::ios::binary | std::ios::trunc);
            out << "address library stand-in";
            return static_cast<bool>(out);
        }

        // RUNTIME-COPY: the steps' texts name runtime 1.15.222 and its address library file, written again so that a
        // slip in the plugin's own copy fails here.
        const Verb kVerbs[] = {
            // The game
            {"image matching|sites-0-3|all-sites",
             "lays out the 16/9 sites of 1.15.222, or of a build where sites 0 and 3 (or all five) differ",
             [](const Words& w, RunState&) {
                 ImageVariant variant;
                 // The pattern has already limited the word to its three alternatives, so this
                 // fails only if the parser does not know one of them.
                 if (!ParseImageVariant(w[1], variant))
                     return false;
                 GameImage::LayOutSites(variant);
                 return true;
             }},
            {"setting NAME missing", "neither lookup finds the setting",
             [](const Words& w, RunState&) {
                 SettingEntry* entry = GameWorld::Instance().Find(w[1]);
                 // An unknown name gives a null entry and thus false. Otherwise the comma operator
                 // makes the changes and yields true; the setting steps below are built the same
                 // way.
                 return entry && (entry->inCollection = entry->byEngineString = false, true);
             }},
            {"setting NAME lookup-miss", "only the engine-string lookup finds it",
             [](const Words& w, RunState&) {
                 SettingEntry* entry = GameWorld::Instance().Find(w[1]);
                 // Changes only the one lookup and leaves byEngineString as earlier steps set it.
                 return entry && (entry->inCollection = false, true);
             }},
            {"setting NAME null-engine-string",
             "the game leaves the setting's engine string null (and the lookup by name misses it)",
             [](const Words& w, RunState&) {
                 SettingEntry* entry = GameWorld::Instance().Find(w[1]);
                 return entry && (entry->inCollection = false, entry->nullEngineString = true, true);
             }},
            {"setting NAME type N", "the game reports type code N for it",
             [](const Words& w, RunState&) {
                 SettingEntry* entry = GameWorld::Instance().Find(w[1]);
                 // stoi throws on a word that is not a number, before typeCode is touched.
                 return entry && (entry->typeCode = std::stoi(w[3]), true);
             }},
            {"reset-settings", "settings back to the game's own values and kinds",
             [](const Words&, RunState&) { return GameWorld::Instance().ResetSettings(), true; }},
            {"game move-collection",
             "the game puts a new setting collection in its slot; a lookup in the old one is a crash",
             [](const Words&, RunState&) { return GameWorld::Instance().MoveCollection(), true; }},
            {"game duplicate-sinks keep|drop",
             "a second registration of the same sink is kept as a second entry (the default) or dropped",
             [](const Words& w, RunState&) {
                 return GameWorld::Instance().SetKeepDuplicateSinks(w[2] == "keep"), true;
             }},

            {"game no-module-handle",
             "the plugin's own GetModuleHandleA(null) answers null, as Windows never does (a broken installation)",
             [](const Words&, RunState&) { return SetModuleHandleNull(true), true; }},

            // The host
            {"host withhold-interface N", "the host answers no record for interface id N",
             [](const Words& w, RunState&) {
                 return Host::Instance().Withhold(static_cast<std::uint32_t>(Count(w[2]))), true;
             }},
            {"host failure-box yes|no",
             "how the player answers the host's box of plugins that failed: No (the default) goes on, Yes ends the "
             "game",
             [](const Words& w, RunState&) { return Host::Instance().AnswerFailureBox(w[2] == "yes"), true; }},
            {"host address-library present|absent",
             "puts the address library's file `Data\\SFSE\\Plugins\\versionlib-1-15-222-0.bin` in place, or takes "
             "it away (no game folder has it by default)",
             [](const Words& w, RunState&) { return PlaceAddressLibrary(w[2] == "present"); }},
            {"load",
             "the game starts: the host scans every DLL in `Data\\SFSE\\Plugins` (records read from image-resource "
             "mappings and checked, handles given to the accepted), loads each accepted plugin and calls its "
             "SFSEPlugin_Load in a fault guard (a false result unloads it at once), writes its log, shows its "
             "failure box if any plugin failed, then sends messages 0 and 1",
             [](const Words&, RunState& state) {
                 // The host starts once in a process, so a second `load` cannot be run.
                 if (Host::Instance().Started())
                     return false;
                 return StartGame(state), true;
             }},
            {"data-loaded", "the game's data load returns: messages 2 and 3, each with the data handler, 8 bytes",
             [](const Words&, RunState&) {
                 return SendMessages({kPostDataLoad, kPostPostDataLoad}), true;
             }},
            {"message N", "the host sends one message of type N (0.2.18 never sends 4 to 7)",
             [](const Words& w, RunState&) { return SendMessages({static_cast<std::uint32_t>(Count(w[1]))}), true; }},
            {"menu NAME",
             "a menu movie named NAME loads: one event, with the menu, judged by what the plugin should do on this "
             "screen with this INI file",
             [](const Words& w, RunState&) {
                 Report("host: menu event \"%s\"", w[1].c_str());
                 // The event is handed over as a function instead of being sent here, which leaves
                 // it to the judge when to send it.
                 JudgeMenuEvent(w[1], [&] { Host::Instance().SendMenuEvent(w[1]); });
                 return true;
             }},
            {"menu-null", "a menu event with no menu (the host never sends one; robustness only)",
             [](const Words&, RunState&) { return Host::Instance().SendNullMenuEvent(), true; }},
            {"saveload", "a save-game load: every registered sink's handler through slot 1 (0.2.18 sends no message)",
             [](const Words&, RunState& state) { return SendSaveGameLoad(state), true; }},
            {"save", "a save: messages 4 and 5, for hosts that send them (0.2.18 never does)",
             [](const Words&, RunState&) {
                 return SendMessages({kPreSaveGame, kPostSaveGame}), true;
             }},

            // The INI file
            {"ini write TEXT", "writes `Data\\SFSE\\Plugins\\Tessaryn.ini` (C escapes: `\\n`, `\\r`, `\\t`, `\\xHH`)",
             [](const Words& w, RunState&) { return WriteIni(Unescape(w[2])); }},
            {"file PATH TEXT",
             "writes a file of the game's folder, such as another plugin's INI file (PATH relative, inside the "
             "folder; C escapes in TEXT)",
             [](const Words& w, RunState&) { return InsideGameFolder(w[1]) && WriteFile(w[1], Unescape(w[2])); }},
            {"ini utf16 TEXT", "writes the INI file as UTF-16 with a byte-order mark",
             [](const Words& w, RunState&) { return WriteUtf16Ini(Unescape(w[2])); }},
            {"ini long-value N", "writes `bDisableFOVChange=` with a value of N characters: 1 and then zeros",
             [](const Words& w, RunState&) {
                 // N counts the whole value, the leading 1 included: 4 gives 1000, and 1 gives
                 // just 1. Zero is refused, as length - 1 would wrap round to a huge size.
                 const std::size_t length = Count(w[2]);
                 return length > 0
                        && WriteIni("[Settings]\r\nbDisableFOVChange=1" + std::string(length - 1, '0') + "\r\n");
             }},
            {"ini lock", "holds the INI file open with no sharing",
             [](const Words&, RunState&) { return LockIni(true); }},
            {"ini unlock", "lets it go again", [](const Words&, RunState&) { return LockIni(false); }},
            {"ini remove", "no INI file",
             [](const Words&, RunState&) {
                 // With the error code passed, remove_all does not throw, and a missing file is no
                 // error; the step therefore counts as run whatever it found.
                 std::error_code error;
                 return std::filesystem::remove_all(kIniPath, error), true;
             }},
            {"ini directory", "a folder where the INI file would be",
             [](const Words&, RunState&) {
                 std::error_code error;
                 // Needed first: create_directories returns true only when it makes a new folder,
                 // so a folder or file left there by an earlier step would make this one fail.
                 std::filesystem::remove_all(kIniPath, error);
                 return std::filesystem::create_directories(kIniPath, error);
             }},

            // Figures
            {"bench load", "loads an empty plugin and then Tessaryn, and prints what each load cost",
             [](const Words&, RunState& state) {
                 bool result = false;
                 if (!MeasureLoad(result))
                     return false;
                 // Recorded like a normal load, so `expect load true` or `expect load false` can
                 // follow the measurement. When the measurement itself fails, the earlier outcome
                 // stays.
                 state.loadOutcome = result ? "true" : "false";
                 return true;
             }},
            {"bench menu N NAME", "N menu events named NAME, against N through a callback that does nothing",
             [](const Words& w, RunState&) { return MeasureMenuEvents(Count(w[2]), w[3]), true; }},
            {"bench saveload N", "N save-game loads with the registered sinks, against N with none",
             [](const Words& w, RunState&) { return MeasureSaveLoads(Count(w[2])), true; }},
            {"soak MENU-EVENTS SAVE-LOADS",
             "menu events on this thread while a second thread sends save-game loads and rewrites the INI file; "
             "memory and handles must not grow",
             [](const Words& w, RunState&) { return Soak(Count(w[1]), Count(w[2])), true; }},

            // The report
            {"screen", "prints the screen size",
             [](const Words&, RunState&) {
                 Report("screen: %d x %d", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
                 return true;
             }},
            {"report", "prints the sites, settings and registrations",
             [](const Words&, RunState&) { return ReportState(), true; }},
            {"echo on|off", "whether each game and host call is printed",
             [](const Words& w, RunState&) {
                 GameWorld::Instance().SetCallEcho(w[1] == "on");
                 Host::Instance().SetEcho(w[1] == "on");
                 return true;
             }},

            // Expectations
            {"expect load true|false|fault|refused|never-loaded|not-loadable|missing",
             "what Tessaryn.dll's load came to: SFSEPlugin_Load's result or fault, the host refusing the record, a "
             "record without SFSEPlugin_Load, LoadLibrary refusing it, or no plugin read",
             [](const Words& w, RunState& state) {
                 // Compares the characters, since w[2] is a std::string, and not the two pointers.
                 if (w[2] != state.loadOutcome)
                     ExpectationFailed("the load came to %s, expected %s", state.loadOutcome, w[2].c_str());
                 // Asked only when false was expected, the case in which the host unloads the
                 // plugin at once. GetModuleHandleA finds a module only while it is loaded.
                 if (w[2] == "false" && GetModuleHandleA(kPluginPath) != nullptr)
                     ExpectationFailed("the load returned false, yet the plugin is still in the process");
                 return true;
             }},
            {"expect log TEXT", "the host's log `sfse.txt` has this line",
             [](const Words& w, RunState&) {
                 const std::string log = HostLog::Contents();
                 // With the line end added, the text must run up to the end of a line: "handle 1"
                 // is not satisfied by a line ending in "handle 12". The text is taken as written,
                 // without unescaping.
                 if (log.find(w[2] + "\r\n") == std::string::npos)
                     ExpectationFailed("the host's log has no line \"%s\"; it holds \"%s\"", w[2].c_str(),
                                       Escape(log).c_str());
                 return true;
             }},
            {"expect sites ratio|16:9|HEX8",
             "every site holds what the plugin writes on this screen with this INI file (16/9 where it writes "
             "nothing), 16/9, or the given bytes",
             [](const Words& w, RunState&) {
                 std::array<std::uint8_t, 4> wanted{};
                 // HEX8 has capitals and so lets any word through the pattern. The real check is
                 // here: a word that is neither of the two names must be eight hex digits, or the
                 // step cannot be run.
                 if (w[2] == "ratio")
                     wanted = JudgeScreen().bytes;
                 else if (w[2] == "16:9")
                     wanted = kSixteenByNineBytes;
                 else if (!ParseHexBytes(w[2], wanted))
                     return false;
                 // Goes on after a mismatch, so every wrong site is reported and each counts as
                 // its own failure.
                 for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
                 {
                     const auto bytes = GameImage::SiteBytes(i);
                     if (bytes != wanted)
                         ExpectationFailed("site %zu holds %s, expected %s", i, Hex(bytes.data(), 4).c_str(),
                                           Hex(wanted.data(), 4).c_str());
                 }
                 return true;
             }},
            {"expect protection NAME", "every site's page has that protection (`read-only`, ...)",
             [](const Words& w, RunState&) {
                 for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
                 {
                     const std::string name = ProtectionName(GameImage::SiteProtection(i));
                     if (name != w[2])
                         ExpectationFailed("site %zu is %s, expected %s", i, name.c_str(), w[2].c_str());
                 }
                 return true;
             }},
            {"expect setting NAME VALUE|default", "the setting's value, to the bit",
             [](const Words& w, RunState&) {
                 const SettingEntry* entry = GameWorld::Instance().Find(w[2]);
                 if (entry == nullptr)
                     return false;
                 // defaultValue comes from the entry itself, so `default` needs no number in the
                 // scenario. Any other word goes through stof, which throws if it is no number.
                 const float wanted = w[3] == "default" ? entry->defaultValue : std::stof(w[3]);
                 // Compares bits, stricter than ==: 0 and -0 differ here. %g prints six digits, so
                 // a failure can show the same number twice, such as 70 against the next float
                 // above 70.
                 if (std::memcmp(&entry->object.value, &wanted, sizeof wanted) != 0)
                     ExpectationFailed("%s is %g, expected %g", w[2].c_str(), static_cast<double>(entry->object.value),
                                       static_cast<double>(wanted));
                 return true;
             }},
            {"expect registrations N", "calls of the game's sink registration so far",
             [](const Words& w, RunState&) {
                 return ExpectCount("registrations", GameWorld::Instance().Registrations(), w[2]), true;
             }},
            {"expect sinks N", "sinks the event source holds (duplicates count only when kept)",
             [](const Words& w, RunState&) {
                 return ExpectCount("sinks", GameWorld::Instance().Sinks().size(), w[2]), true;
             }},
            {"expect listeners N", "listeners the host holds",
             [](const Words& w, RunState&) {
                 return ExpectCount("listeners", Host::Instance().ListenerCount(), w[2]), true;
             }},
            {"expect menu-callbacks N", "menu callbacks the host holds",
             [](const Words& w, RunState&) {
                 return ExpectCount("menu callbacks", Host::Instance().MenuCallbacks().size(), w[2]), true;
             }},
            {"expect handler-calls N|each-sink",
             "handler calls in the last save-game load: N, or one for each sink the source holds",
             [](const Words& w, RunState& state) {
                 // The sinks are counted now, not when the load was sent, so a sink registered in
                 // between changes what is expected. The number becomes text because ExpectCount
                 // takes its wanted value that way.
                 const std::string wanted =
                     w[2] == "each-sink" ? std::to_string(GameWorld::Instance().Sinks().size()) : w[2];
                 return ExpectCount("handler calls", state.lastHandlerCalls, wanted), true;
             }},
            {"expect box-caption TEXT", "judged when the game ends: the plugin's one message box had this caption",
             [](const Words& w, RunState& state) { return ExpectBox(w[2], true, state); }, true},
            {"expect box-text TEXT", "judged likewise: the box's text (C escapes)",
             [](const Words& w, RunState& state) { return ExpectBox(w[2], false, state); }, true},
            {"expect exit N", "judged likewise: the exit code the process ends with",
             [](const Words& w, RunState& state) {
                 // As with the box steps, getting here with the process still running is itself
                 // the failure.
                 if (!state.processEnded)
                     ExpectationFailed("the process did not end");
                 else if (state.exitCode != Count(w[2]))
                     ExpectationFailed("exit code %u, expected %s", state.exitCode, w[2].c_str());
                 return true;
             },
             true},
        };

        // Splits at white space only, so alternatives stay together: "expect sinks N" gives three
        // words, and "echo on|off" gives two.
        Words PatternWords(const char* pattern)
        {
            std::istringstream in(pattern);
            Words words;
            for (std::string word; in >> word;)
                words.push_back(word);
            return words;
        }

        // A single capital anywhere is enough, so PATH, N, MENU-EVENTS and HEX8 all count as
        // placeholders.
        bool IsPlaceholder(const std::string& token)
        {
            for (char c : token)
            {
                if (c >= 'A' && c <= 'Z')
                    return true;
            }
            return false;
        }

        // Tries the alternatives from left to right. For "present|absent" and the word "absent",
        // the bar is at 7 and "present" does not match; the search goes on at 8, finds no further
        // bar, and "absent" matches.
        bool WordMatches(const std::string& token, const std::string& word)
        {
            std::size_t start = 0;
            while (true)
            {
                const std::size_t bar = token.find('|', start);
                const std::string choice =
                    token.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                if (IsPlaceholder(choice) || choice == word)
                    return true;
                if (bar == std::string::npos)
                    return false;
                start = bar + 1;
            }
        }

        // Returns the first entry that fits, so when two patterns could take the same words, their
        // order in kVerbs decides. Null means there is no such step.
        const Verb* FindVerb(const Words& words)
        {
            for (const Verb& verb : kVerbs)
            {
                const Words tokens = PatternWords(verb.pattern);
                // The counts must be equal, which works for TEXT because ReadScenario stores the
                // rest of the line as one word. A TEXT step with nothing after its leading words
                // is one word short and is refused.
                if (tokens.size() != words.size())
                    continue;
                bool all = true;
                for (std::size_t i = 0; i < tokens.size() && all; ++i)
                    all = (tokens[i] == "TEXT" && i + 1 == tokens.size()) || WordMatches(tokens[i], words[i]);
                if (all)
                    return &verb;
            }
            return nullptr;
        }

        // How many leading words a step has before a TEXT that takes the
        // rest of its line; 0 when it has none.
        std::size_t WordsBeforeText(const Words& leading)
        {
            for (const Verb& verb : kVerbs)
            {
                const Words tokens = PatternWords(verb.pattern);
                // Too few words cannot have reached the TEXT yet. More words than needed are let
                // through, so the caller must compare the returned number with how many words it
                // has.
                if (tokens.back() != "TEXT" || leading.size() < tokens.size() - 1)
                    continue;
                bool all = true;
                // Leaves out the last token, the TEXT itself. For "file PATH TEXT" the words
                // "file" and "a.ini" match, and the result is 2.
                for (std::size_t i = 0; i + 1 < tokens.size() && all; ++i)
                    all = WordMatches(tokens[i], leading[i]);
                if (all)
                    return tokens.size() - 1;
            }
            return 0;
        }

        // Runs one step and reports by false that it could not be carried out; failed expectations
        // are not visible in the result.
        bool RunStep(const Step& step, RunState& state)
        {
            const Verb* verb = FindVerb(step.words);
            try
            {
                // A null verb gives false without a call. Count, stoi, stof and Unescape all
                // report bad numbers by throwing, so the step functions need no checks of their
                // own.
                return verb != nullptr && verb->run(step.words, state);
            }
            catch (const std::exception&)
            {
                return false; // a number that is not one
            }
        }

        // The game ends before the scenario does: what is left of it is
        // reported, the steps that judge the end are run, and the summary
        // comes before the process ends.
        void OnGameEnd(const char* how, unsigned exitCode)
        {
            // Valid because RunScenario sets g_run before it installs this handler.
            RunState& state = *g_run;
            // Both values must be in place before the loop below, since the steps that judge the
            // end read them and would otherwise report that the process did not end.
            state.processEnded = true;
            state.exitCode = exitCode;
            const auto& steps = *state.steps;
            Report("summary: %s with exit code %u", how, exitCode);
            Report("== %s with exit code %u", how, exitCode);
            // Starts after the current step, which is the one that brought the game to its end.
            for (std::size_t i = state.current + 1; i < steps.size(); ++i)
            {
                const Verb* verb = FindVerb(steps[i].words);
                // Steps that would act on the game are not run any more but are still listed, so
                // the report accounts for the whole scenario.
                if (verb != nullptr && verb->atProcessEnd)
                {
                    Report("-- %s", steps[i].text.c_str());
                    RunStep(steps[i], state);
                }
                else
                {
                    Report("unrun: line %d: %s", steps[i].line, steps[i].text.c_str());
                }
            }
            ReportState();
            Report("== %d expectation(s) failed", FailedExpectations());
            // Comes last, after the closing lines have been written, as it does at the end of
            // RunScenario.
            StopReportingCalls();
        }
    }

    // Turns the escapes of a scenario's text into characters. An unknown escape yields the
    // character after the backslash, so a doubled backslash gives one. Throws when \x is followed
    // by something that is not hex, so callers outside RunStep must be ready for that.
    std::string Unescape(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            // A backslash at the very end has nothing to escape and is kept as it is.
            if (text[i] != '\\' || i + 1 == text.size())
            {
                out += text[i];
                continue;
            }
            const char c = text[++i];
            switch (c)
            {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x':
                // i stands on the x, and both digits must exist. In "\x41" i is 1 and the size 4,
                // so 3 < 4 holds and 0x41 gives "A". In "\x4" the size is 3: the escape adds
                // nothing, and the 4 is then copied as a plain character.
                if (i + 2 < text.size())
                {
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                }
                break;
            default: out += c; break;
            }
        }
        return out;
    }

    // Appends to steps and stops at the first bad line with a message in error; steps read before
    // that line stay in the vector, so use it only when the result is true.
    bool ReadScenario(const std::string& path, std::vector<Step>& steps, std::string& error)
    {
        std::ifstream in(path);
        if (!in)
        {
            error = "cannot open " + path;
            return false;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line))
        {
            ++number;
            // A carriage return left over from the line end would otherwise become part of the
            // last word or of the TEXT.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Step step{number, {}, {}};
            std::size_t at = 0;
            while (true)
            {
                const std::size_t start = line.find_first_not_of(" \t", at);
                if (start == std::string::npos)
                    break;
                // Only a # at the start of a line makes a comment. After the first word it is
                // ordinary text, so an INI text may contain one.
                if (step.words.empty() && line[start] == '#')
                    break;
                // Once the words so far are exactly those before a TEXT, the rest goes in as one
                // word with its inner and trailing spaces kept: `expect log a  b` gives "expect",
                // "log" and "a  b". Spaces in front of the text are dropped.
                if (const std::size_t before = WordsBeforeText(step.words); before != 0 && step.words.size() == before)
                {
                    step.words.push_back(line.substr(start));
                    break;
                }
                const std::size_t end = line.find_first_of(" \t", start);
                step.words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
                at = end == std::string::npos ? line.size() : end;
            }
            // Blank lines and comments make no step, but they have been counted, so the line
            // numbers in the report match the file.
            if (step.words.empty())
                continue;
            // Checked while reading, so a misspelt step stops the scenario before anything has
            // run. Numbers and setting names are looked at only when the step runs.
            if (FindVerb(step.words) == nullptr)
            {
                error = path + ": line " + std::to_string(number) + ": no such step: " + line;
                return false;
            }
            // The text for the report is put together from the words, with one space between them,
            // so indentation and wide gaps disappear except inside a TEXT.
            for (const auto& word : step.words)
                step.text += (step.text.empty() ? "" : " ") + word;
            steps.push_back(std::move(step));
        }
        return true;
    }

    // Runs the steps in order and returns 0 when all expectations held, 1 when some failed and 3
    // when a step could not be run. When the game ends early, OnGameEnd writes the report instead.
    int RunScenario(const std::vector<Step>& steps)
    {
        RunState state;
        state.steps = &steps;
        // Set before the handler is installed, because the handler uses it without a null check.
        g_run = &state;
        SetGameEndHandler(OnGameEnd);
        for (; state.current < steps.size(); ++state.current)
        {
            const Step& step = steps[state.current];
            Report("-- %s", step.text.c_str());
            // False stops the run, since later steps may depend on this one. A failed expectation
            // returns true and does not end up here.
            if (!RunStep(step, state))
            {
                Report("scenario: line %d: cannot run \"%s\"", step.line, step.text.c_str());
                for (std::size_t i = state.current + 1; i < steps.size(); ++i)
                    Report("unrun: line %d: %s", steps[i].line, steps[i].text.c_str());
                return 3;
            }
        }
        Report("== end of scenario");
        ReportState();
        const int failures = FailedExpectations();
        Report("== %d expectation(s) failed", failures);
        StopReportingCalls();
        return failures == 0 ? 0 : 1;
    }

    // Builds a Markdown table from kVerbs, one row for each entry in the order of the array.
    std::string StepTable()
    {
        std::string table = "| step | does |\n|---|---|\n";
        for (const Verb& verb : kVerbs)
        {
            std::string pattern;
            // A bare bar would start a new table column, so "yes|no" is written as "yes\|no".
            for (const char* c = verb.pattern; *c; ++c)
                pattern += *c == '|' ? std::string("\\|") : std::string(1, *c);
            table += "| `" + pattern + "` | " + verb.does + " |\n";
        }
        return table;
    }
}
