/*
 * Finds folder entries whose names begin like the release's files and words what each means for
 * the player. LookalikesIn lists the files, then the folders, and hands each to Classify. That
 * settles the form from the name and a file's first bytes, then whether the entry is read where it
 * stands, and last has WhatItIs and MeaningHere write the texts, since the meaning depends on
 * both. ContentProblem uses the same reading of content for a file whose name is already right. No
 * state is kept here between calls.
 */
#include "Lookalikes.h"

#include "Caseless.h"
#include "Files.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace Tessaryn::check
{
    namespace
    {
        // Enough of a file to tell what it holds.
        constexpr std::size_t kHeadRead = 4096;
        constexpr std::uint16_t kMachineAmd64 = 0x8664;
        // Compared with a lowercased name, as are the extensions below, so these must stay in
        // lower case to match.
        constexpr const char* kHiddenExtension = ".mohidden";
        // What browsers add to a file they are still writing.
        constexpr const char* kUnfinishedExtensions[] = {".crdownload", ".part", ".partial", ".download"};

        enum class Content
        {
            Unreadable,
            Empty,
            Image64, // a PE image for 64-bit Windows, the game's own machine
            ImageOther,
            DosProgram, // "MZ" without a PE header: no Windows DLL
            Archive,
            WebPage,
            Text,
            Binary,
        };

        struct Reading
        {
            Content content = Content::Unreadable;
            std::uint16_t machine = 0;
        };

        // Joins `size` bytes from `at`, lowest first: 64 86 gives 0x64 | 0x86 << 8 = 0x8664. The
        // caller must see to it that at + size lies within `bytes` and that size is at most 4, the
        // width of the result. The cast keeps a byte such as 0x86 from being sign-extended over
        // the higher bits.
        std::uint32_t Little(const std::string& bytes, std::size_t at, std::size_t size)
        {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < size; ++i)
                value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
            return value;
        }

        // Judges a file by its first kHeadRead bytes, and the first match wins. The web page must
        // be tested before text: a page usually has no NUL byte either and would pass for text.
        Reading ReadContent(const std::string& path)
        {
            const auto head = files::ReadHead(path, kHeadRead);
            if (!head)
                return {};
            const std::string& bytes = *head;
            if (bytes.empty())
                return {Content::Empty};
            if (bytes.rfind("MZ", 0) == 0)
            {
                // The DOS header is 0x40 bytes long and holds the offset of the PE header at 0x3C.
                // A file too short for that field gets 0, which the next test takes as no PE
                // header.
                const std::uint32_t pe = bytes.size() >= 0x40 ? Little(bytes, 0x3C, 4) : 0;
                // The 6 covers the signature and the two-byte machine field read next: with pe =
                // 0x80 the head must hold 0x86 bytes. The length 4 keeps both NUL bytes in the
                // signature; built from the literal alone, the string would end after "PE".
                if (pe == 0 || pe + 6 > bytes.size() || bytes.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
                    return {Content::DosProgram};
                const auto machine = static_cast<std::uint16_t>(Little(bytes, pe + 4, 2));
                return {machine == kMachineAmd64 ? Content::Image64 : Content::ImageOther, machine};
            }
            for (const std::string_view sign :
                 {std::string_view("PK\3\4"), std::string_view("7z\xBC\xAF\x27\x1C"), std::string_view("Rar!")})
            {
                if (bytes.rfind(sign, 0) == 0)
                    return {Content::Archive};
            }
            std::string start = Lowercase(bytes.substr(0, 256));
            // Drops blanks and the bytes of a UTF-8 byte-order mark, so that the tag is found at
            // position 0. When nothing else is there, find_first_not_of gives npos, which min
            // turns into the whole length, and the string ends up empty.
            start.erase(0, std::min(start.find_first_not_of(" \t\r\n\xEF\xBB\xBF"), start.size()));
            if (start.rfind("<!doctype html", 0) == 0 || start.rfind("<html", 0) == 0)
                return {Content::WebPage};
            // UTF-16 with its byte-order mark is text to the profile reader.
            if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.find('\0') == std::string::npos)
                return {Content::Text};
            return {Content::Binary};
        }

        std::string MachineText(std::uint16_t machine)
        {
            switch (machine)
            {
            case 0x014C: return "32-bit Windows (x86)";
            case 0xAA64: return "Windows on ARM (ARM64)";
            case 0x01C4: return "Windows on 32-bit ARM";
            default: break;
            }
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", machine);
            return std::string("another machine (type ") + hex + ")";
        }

        // The texts are noun phrases, since callers set them after "it is" or "it holds" or in
        // brackets; new wording must fit all of these.
        std::string ContentText(const Reading& reading)
        {
            switch (reading.content)
            {
            case Content::Image64: return "a 64-bit Windows DLL";
            case Content::ImageOther: return "a DLL for " + MachineText(reading.machine);
            case Content::DosProgram: return "an MS-DOS program, no Windows DLL";
            case Content::Archive: return "an archive";
            case Content::WebPage: return "a web page, which the browser saved in place of the file";
            case Content::Text: return "text";
            case Content::Binary: return "binary data, not text";
            case Content::Empty: return "nothing (0 bytes)";
            case Content::Unreadable: break;
            }
            return "what this check cannot read";
        }

        bool IsImage(Content content)
        {
            return content == Content::Image64 || content == Content::ImageOther;
        }

        struct ReleaseFile
        {
            std::string name;  // "Tessaryn.dll"
            std::string lower; // "tessaryn.dll"
            std::string stem;  // "tessaryn"
            std::string ext;   // ".dll"
            bool dll;
        };

        // `name` must contain a dot: without one, rfind gives npos and lower.substr(dot) throws.
        ReleaseFile Release(const std::string& name, bool dll)
        {
            const std::string lower = Lowercase(name);
            const std::size_t dot = lower.rfind('.');
            return {name, lower, lower.substr(0, dot), lower.substr(dot), dll};
        }

        // " (1)", "(1)", " - Copy", " - Copy (2)": what a browser or Explorer
        // puts between a copy's stem and its extension. Its length, or 0.
        std::size_t CopySuffixLength(const std::string& rest)
        {
            std::size_t at = 0;
            if (rest.rfind(" - ", 0) == 0)
            {
                // Whatever stands between the dash and the first dot is accepted, not just "Copy":
                // " - Copy (2).dll" gives 11. A dot at 3 means that no word follows the dash, and
                // the answer is 0.
                at = rest.find('.');
                return at == std::string::npos || at <= 3 ? 0 : at;
            }
            // The blank before the bracket is optional: " (1).dll" gives 4, "(1).dll" gives 3. The
            // brackets must hold digits and nothing else, so "()" and "(old)" give 0.
            if (rest[at] == ' ')
                ++at;
            if (at >= rest.size() || rest[at] != '(')
                return 0;
            const std::size_t close = rest.find(')', at);
            if (close == std::string::npos || close == at + 1)
                return 0;
            for (std::size_t i = at + 1; i < close; ++i)
            {
                if (!std::isdigit(static_cast<unsigned char>(rest[i])))
                    return 0;
            }
            return close + 1;
        }

        // The form `name` (lowercased) takes of the release's `file`, if any;
        // the name exactly as the release has it is none.
        std::optional<LookalikeForm> NameForm(const std::string& lower, const ReleaseFile& file)
        {
            if (lower == file.lower)
                return LookalikeForm::OtherLetterCase;
            // The known endings must be tested before the added extension: "tessaryn.dll.part"
            // also begins with "tessaryn.dll." and would be taken for one.
            if (lower == file.lower + kHiddenExtension)
                return LookalikeForm::HiddenByModOrganizer;
            for (const char* unfinished : kUnfinishedExtensions)
            {
                if (lower == file.lower + unfinished)
                    return LookalikeForm::UnfinishedDownload;
            }
            if (lower.rfind(file.lower + ".", 0) == 0)
                return LookalikeForm::AddedExtension;
            if (lower.rfind(file.stem, 0) != 0)
                return std::nullopt;
            // "tessaryn (1).dll" leaves rest " (1).dll", suffix 4 and after ".dll". A further
            // ending is allowed, so "tessaryn (1).dll.part" counts as a copy, not as an unfinished
            // download.
            const std::string rest = lower.substr(file.stem.size());
            const std::size_t suffix = rest.empty() ? 0 : CopySuffixLength(rest);
            const std::string after = rest.substr(suffix);
            if (suffix > 0 && (after == file.ext || after.rfind(file.ext + ".", 0) == 0))
                return LookalikeForm::CopySuffix;
            return std::nullopt;
        }

        // Counts on `name` being the release's name and more; substr throws on a shorter one. The
        // part comes back as the entry spells it: ".TXT" from "Tessaryn.dll.TXT".
        std::string AddedPart(const std::string& name, const ReleaseFile& file)
        {
            return name.substr(file.name.size());
        }

        std::string WhatItIs(const std::string& name, const ReleaseFile& file, LookalikeForm form,
                             const Reading& reading)
        {
            switch (form)
            {
            case LookalikeForm::OtherLetterCase: return file.name + " in other letter case";
            case LookalikeForm::AddedExtension:
                return file.name + " with " + AddedPart(name, file) + " added to its name";
            case LookalikeForm::HiddenByModOrganizer:
                return file.name + " hidden by Mod Organizer 2, which adds " + kHiddenExtension
                       + " to the name of a file it hides";
            case LookalikeForm::UnfinishedDownload:
                return file.name + " as a browser names a download it has not finished (" + AddedPart(name, file) + ")";
            case LookalikeForm::CopySuffix:
                return "a second download or copy of " + file.name + ", named as a browser or Explorer names a copy";
            case LookalikeForm::OtherExtension:
                return file.name + " under another extension (it holds " + ContentText(reading) + ")";
            case LookalikeForm::FolderInstead: return "a folder, not the file " + file.name;
            case LookalikeForm::ZipNotUnpacked: break;
            }
            return "the release's zip (" + ContentText(reading) + "), not unzipped";
        }

        // What the entry means where the file belongs.
        std::string MeaningHere(const std::string& folder, const std::string& name, const ReleaseFile& file,
                                LookalikeForm form, bool read)
        {
            // Whether the real file stands beside the entry. OtherLetterCase is left out, because
            // a file system that ignores letter case would find the entry itself under the
            // release's name and count it as a second file.
            const bool ownThere = files::KindOf(files::Join(folder, {file.name})) == files::Kind::File
                                  && form != LookalikeForm::OtherLetterCase;
            // Only a name made of the release's and more has a part Explorer may hide;
            // Tessaryn.7z is shorter than Tessaryn.dll.
            const std::string extensions = form == LookalikeForm::AddedExtension
                                               ? " (Windows hides known extensions such as " + AddedPart(name, file)
                                                     + ", so Explorer may show it as " + file.name + " already)"
                                               : std::string();
            // Zip, unfinished download and folder are answered before `read` is looked at: the
            // advice further down, to rename or unhide the entry, would not give the player a
            // working file from any of these.
            if (form == LookalikeForm::ZipNotUnpacked)
                return ownThere ? "the script extender and the plugin read nothing inside a zip, and " + file.name
                                      + " beside it is unzipped already"
                                : "the script extender and the plugin read nothing inside a zip: unzip it into the "
                                  "game folder, so that its Data folder goes onto the game's Data folder";
            if (form == LookalikeForm::UnfinishedDownload)
                return "the file is not whole until the browser finishes it, and nothing reads it under that name: "
                       "download " TESSARYN_PLUGIN_ZIP " again, and unzip it once the download is done";
            if (form == LookalikeForm::FolderInstead)
                return file.dll ? "the script extender loads no folder as a plugin"
                                : "the plugin reads no settings from a folder, so it runs with its defaults: rename "
                                  "the folder, then put "
                                      + file.name + " from " TESSARYN_PLUGIN_ZIP " there";
            // For a DLL, `read` rests on the ending alone, so this covers "Tessaryn (1).dll" and
            // "Tessaryn.dll.dll" as well as "TESSARYN.DLL".
            if (file.dll && read)
            {
                if (form == LookalikeForm::OtherLetterCase)
                    return "the script extender loads every DLL of this folder, whatever its letter case: it loads "
                           "this one";
                const std::string loads = "the script extender loads every DLL of this folder under its own name, "
                                          "so it sees this one and loads it as a plugin";
                if (ownThere)
                    return loads + ", beside " + file.name + ": two copies of Tessaryn";
                return loads + ": rename it to " + file.name + extensions;
            }
            if (file.dll)
                return "the script extender loads only files whose names end in .dll, so it does not load this one"
                       + (ownThere ? ", and loads the " + file.name + " beside it"
                          : form == LookalikeForm::HiddenByModOrganizer
                              ? ": unhide it in Mod Organizer 2, or rename it to " + file.name
                              : ": rename it to " + file.name + extensions);
            // Only the INI file is left from here on. Its `read` is set just when
            // FoundUnderOwnName says yes, so an unread OtherLetterCase below is taken to mean that
            // letter case counts.
            if (read)
                return "this file system does not tell letter case apart, so the plugin reads it as " + file.name;
            const std::string reads = "the plugin reads only " + file.name;
            if (form == LookalikeForm::OtherLetterCase)
                return reads + ", and this file system tells letter case apart: rename it to " + file.name;
            if (ownThere)
                return reads + ", which is there as well: this one it does not read";
            if (form == LookalikeForm::HiddenByModOrganizer)
                return reads + ", so it runs with its defaults: unhide it in Mod Organizer 2";
            return reads + ", so it runs with its defaults: rename it to " + file.name + extensions;
        }

        // The file system finds the entry under the release's own name: it
        // ignores letter case. Asked of the file system, not of a name: a
        // folder may hold both names as two files.
        bool FoundUnderOwnName(const std::string& folder, const std::string& name, const std::string& own)
        {
            // Both lookups must give an identity before they are compared; if either gives none,
            // the answer is no.
            const auto entry = files::IdentityOf(files::Join(folder, {name}));
            const auto owned = files::IdentityOf(files::Join(folder, {own}));
            return entry && owned && *entry == *owned;
        }

        std::optional<Lookalike> Classify(const std::string& folder, const std::string& name, bool isFolder,
                                          bool belongsHere)
        {
            const std::string lower = Lowercase(name);
            const std::string path = files::Join(folder, {name});
            // `file` below points into this array, so it is good only within this call; the
            // Lookalike takes copies of the names. The content tests count on the order: index 0
            // is the DLL, index 1 the INI file.
            const ReleaseFile releases[] = {Release(TESSARYN_DLL_FILE, true), Release(SettingsFileName(), false)};
            // Every form begins with the release's stem: nothing else is read.
            if (lower.rfind(releases[0].stem, 0) != 0)
                return std::nullopt;
            const Reading reading = isFolder ? Reading{} : ReadContent(path);
            std::optional<LookalikeForm> form;
            const ReleaseFile* file = nullptr;
            const auto take = [&](LookalikeForm taken, const ReleaseFile& release) {
                form = taken;
                file = &release;
            };
            for (const ReleaseFile& release : releases)
            {
                // A folder with the exact name goes on: NameForm calls it OtherLetterCase, and the
                // next step turns any form of a folder into FolderInstead.
                if (name == release.name && !isFolder)
                    return std::nullopt; // the file itself, judged by its own check
                if (const auto named = NameForm(lower, release); named && !form)
                    take(isFolder ? LookalikeForm::FolderInstead : *named, release);
            }
            // Content outweighs the name: `form` is not tested here, so an archive saved as
            // "Tessaryn (1).dll" becomes ZipNotUnpacked in place of CopySuffix. It is set down to
            // the DLL, which the texts then name.
            if (!isFolder && reading.content == Content::Archive)
                take(LookalikeForm::ZipNotUnpacked, releases[0]);
            // Tessaryn.txt, Tessaryn.dl_: the stem and another extension, the
            // file it stands for told by what it holds.
            const std::size_t dot = lower.find('.');
            // The sole dot must follow the stem directly, with something after it: for the stem
            // "tessaryn" that is position 8, which "tessaryn.txt" meets and "tessaryn-notes.txt"
            // (14) does not. Content other than an image or text gets no form.
            if (!form && !isFolder && dot == releases[0].stem.size() && lower.find('.', dot + 1) == std::string::npos
                && lower.size() > dot + 1)
            {
                if (IsImage(reading.content))
                    take(LookalikeForm::OtherExtension, releases[0]);
                else if (reading.content == Content::Text)
                    take(LookalikeForm::OtherExtension, releases[1]);
            }
            if (!form)
                return std::nullopt;
            Lookalike lookalike{name, file->name, *form, false, {}, {}};
            // Stays false for a folder and wherever the files do not belong. For a DLL the ending
            // decides: Tessaryn.dll.dll is read, Tessaryn.dll.part is not. An INI file can be read
            // only in another letter case, and then the file system is asked.
            if (belongsHere && !isFolder)
                lookalike.read =
                    file->dll ? lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dll") == 0
                              : *form == LookalikeForm::OtherLetterCase && FoundUnderOwnName(folder, name, file->name);
            // An archive named "Tessaryn (1).dll" has the right ending but is no DLL, so the value
            // just set is taken back.
            if (*form == LookalikeForm::ZipNotUnpacked)
                lookalike.read = false;
            lookalike.what = WhatItIs(name, *file, *form, reading);
            lookalike.meaning = belongsHere ? MeaningHere(folder, name, *file, *form, lookalike.read)
                                            : "nothing reads it here: " + file->name + " belongs in "
                                                  + PluginFolderText() + " of the game folder, under that name";
            return lookalike;
        }
    }

    std::vector<Lookalike> LookalikesIn(const std::string& folder, bool belongsHere)
    {
        std::vector<Lookalike> found;
        // Two passes, because Classify must be told whether it has a file or a folder. The sort
        // afterwards merges both into one order; it compares bytes, so capitals come before small
        // letters.
        for (const bool folders : {false, true})
        {
            for (const std::string& name : folders ? files::FolderNamesIn(folder) : files::FileNamesIn(folder))
            {
                if (auto lookalike = Classify(folder, name, folders, belongsHere))
                    found.push_back(std::move(*lookalike));
            }
        }
        std::sort(found.begin(), found.end(), [](const Lookalike& a, const Lookalike& b) { return a.name < b.name; });
        return found;
    }

    // `file` chooses the rule: the DLL's name, in any letter case, asks for a 64-bit image,
    // another name for text. An empty or unreadable file gives an empty answer as well, so a
    // caller has to look for those itself.
    std::string ContentProblem(const std::string& path, const std::string& file)
    {
        const Reading reading = ReadContent(path);
        const bool dll = SameIgnoringCase(file, TESSARYN_DLL_FILE);
        if (reading.content == Content::Unreadable || reading.content == Content::Empty)
            return {};
        if (dll && reading.content == Content::ImageOther)
            return "it is " + ContentText(reading)
                   + ", and the game is a 64-bit Windows program: Windows loads no "
                     "other DLL into it";
        if (dll && !IsImage(reading.content))
            return "it is not a Windows DLL: it holds " + ContentText(reading);
        if (!dll && reading.content != Content::Text)
            return "it is not text: it holds " + ContentText(reading);
        return {};
    }
}
