/*
 * Declares the narrow and wide stat and access imports under prefixed names, then wraps each in a
 * lambda of one common signature and lists them in a table. A caller loops over the table and
 * passes the same file's path in both widths; each entry uses the width its function takes and
 * ignores the other. Results are dropped, because only the act of asking counts.
 */
#pragma once

// Every C runtime status query a plugin may import, each by its own name
// (the import libraries come from JudgeRuntimeMsvcrt.def and
// JudgeRuntimeUcrt.def), for the judge probe to ask one after another.

#include <cwchar>

// The asm label makes judge__stat64 link to the symbol _stat64, so these declarations don't clash
// with those of the runtime's headers. The argument is used only with # and ##, so it isn't
// expanded even where a header defines _stat as a macro; a wrapping macro would lose that.
#define JUDGE_STAT(name) __declspec(dllimport) int judge_##name(const char* path, void* status) __asm__(#name)
#define JUDGE_WSTAT(name) __declspec(dllimport) int judge_##name(const wchar_t* path, void* status) __asm__(#name)
#define JUDGE_ACCESS(name) __declspec(dllimport) int judge_##name(const char* path, int mode) __asm__(#name)
#define JUDGE_WACCESS(name) __declspec(dllimport) int judge_##name(const wchar_t* path, int mode) __asm__(#name)

extern "C"
{
    JUDGE_STAT(_stat);
    JUDGE_STAT(_stati64);
    JUDGE_STAT(_stat64);
    JUDGE_STAT(_stat32);
    JUDGE_STAT(_stat32i64);
    JUDGE_STAT(_stat64i32);
    JUDGE_WSTAT(_wstat);
    JUDGE_WSTAT(_wstati64);
    JUDGE_WSTAT(_wstat64);
    JUDGE_WSTAT(_wstat32);
    JUDGE_WSTAT(_wstat32i64);
    JUDGE_WSTAT(_wstat64i32);
    JUDGE_ACCESS(_access);
    JUDGE_ACCESS(_access_s);
    JUDGE_WACCESS(_waccess);
    JUDGE_WACCESS(_waccess_s);
}

namespace judge
{
    struct RuntimeQuery
    {
        const char* name;
        void (*ask)(const char* path, const wchar_t* widePath);
    };

    // A buffer larger than any of the runtime's stat structures.
    struct StatBuffer
    {
        // Aligned for 64-bit members and left uninitialised, since the lambdas never read it.
        alignas(8) unsigned char bytes[256];
    };

// JUDGE_ASK_STAT(_stat64) becomes {"_stat64", lambda calling judge__stat64}. The lambda must stay
// captureless to convert to the plain pointer in ask.
#define JUDGE_ASK_STAT(name)                                                                                           \
  {                                                                                                                    \
#name, [](const char* p, const wchar_t*) { StatBuffer b; (void)judge_##name(p, &b); }                                  \
  }
#define JUDGE_ASK_WSTAT(name)                                                                                          \
  {                                                                                                                    \
#name, [](const char*, const wchar_t* w) { StatBuffer b; (void)judge_##name(w, &b); }                                  \
  }
// Mode 0 tests existence only, not read or write permission.
#define JUDGE_ASK_ACCESS(name)                                                                                         \
  {                                                                                                                    \
#    name, [](const char* p, const wchar_t*) { (void)judge_##name(p, 0); }                                             \
  }
#define JUDGE_ASK_WACCESS(name)                                                                                        \
  {                                                                                                                    \
#    name, [](const char*, const wchar_t* w) { (void)judge_##name(w, 0); }                                             \
  }

    // A new query needs its declaration above as well as an entry here.
    inline const RuntimeQuery kRuntimeQueries[] = {
        JUDGE_ASK_STAT(_stat),         JUDGE_ASK_STAT(_stati64),     JUDGE_ASK_STAT(_stat64),
        JUDGE_ASK_STAT(_stat32),       JUDGE_ASK_STAT(_stat32i64),   JUDGE_ASK_STAT(_stat64i32),
        JUDGE_ASK_WSTAT(_wstat),       JUDGE_ASK_WSTAT(_wstati64),   JUDGE_ASK_WSTAT(_wstat64),
        JUDGE_ASK_WSTAT(_wstat32),     JUDGE_ASK_WSTAT(_wstat32i64), JUDGE_ASK_WSTAT(_wstat64i32),
        JUDGE_ASK_ACCESS(_access),     JUDGE_ASK_ACCESS(_access_s),  JUDGE_ASK_WACCESS(_waccess),
        JUDGE_ASK_WACCESS(_waccess_s),
    };
}
