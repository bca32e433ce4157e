/*
 * Answers message boxes so that a run can go on with nobody at the screen. The constructor
 * installs a CBT hook on the calling thread, Windows then calls OnCbt before a window there is
 * activated, and OnCbt reports a dialog's texts and posts an OK to it. The hook belongs to one
 * thread, so the watcher must be made on the thread that shows the boxes.
 */
#include "watch/FatalBoxWatcher.h"

#include "report/Report.h"

#include <string>

namespace sim
{
    namespace
    {
        // OnCbt is a plain callback with no object to ask, so the handle is kept here as well.
        // There is one per thread, hence one watcher at a time on each.
        thread_local HHOOK t_hook = nullptr;

        std::string WindowText(HWND window)
        {
            const int length = GetWindowTextLengthA(window);
            // The extra character is for the terminator GetWindowTextA writes; the resize below
            // drops it again.
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            const int copied = GetWindowTextA(window, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
            return text;
        }

        LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
        {
            if (code == HCBT_ACTIVATE)
            {
                const auto box = reinterpret_cast<HWND>(wParam);
                char className[32] = {};
                GetClassNameA(box, className, sizeof className);
                // This is the window class of every standard dialog, message boxes among them.
                if (std::string(className) == "#32770")
                {
                    const LONG style = GetWindowLongA(box, GWL_STYLE);
                    HWND body = GetDlgItem(box, 0xFFFF);
                    Report("box: caption \"%s\"", Escape(WindowText(box)).c_str());
                    Report("box: text \"%s\"", Escape(body ? WindowText(body) : std::string()).c_str());
                    Report("box: owner %p, window style 0x%08lX", static_cast<void*>(GetWindow(box, GW_OWNER)),
                           static_cast<unsigned long>(style));
                    // Posted and not sent: the box is still being activated, and its own message
                    // loop takes the command afterwards.
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                }
            }
            return CallNextHookEx(t_hook, code, wParam, lParam);
        }
    }

    FatalBoxWatcher::FatalBoxWatcher()
    {
        hook_ = SetWindowsHookExA(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
        t_hook = hook_;
        if (hook_ == nullptr)
            Report("setup: no CBT hook (%lu): a message box would wait for a person", GetLastError());
    }

    FatalBoxWatcher::~FatalBoxWatcher()
    {
        if (hook_ != nullptr)
            UnhookWindowsHookEx(hook_);
        t_hook = nullptr;
    }
}
