#pragma once

// The game's locks and threads, on Windows' own primitives: the simulator is
// built with the runtime the plugin ships with, which has no std::mutex or
// std::thread.

#include <windows.h>

#include <functional>
#include <utility>

namespace sim
{
    class Lock
    {
    public:
        Lock() = default;
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

        void lock() { AcquireSRWLockExclusive(&lock_); }
        void unlock() { ReleaseSRWLockExclusive(&lock_); }

    private:
        SRWLOCK lock_ = SRWLOCK_INIT;
    };

    // A lock its holder may take again (a critical section), released as
    // often as taken.
    class RecursiveLock
    {
    public:
        RecursiveLock() { InitializeCriticalSection(&section_); }
        ~RecursiveLock() { DeleteCriticalSection(&section_); }
        RecursiveLock(const RecursiveLock&) = delete;
        RecursiveLock& operator=(const RecursiveLock&) = delete;

        void lock() { EnterCriticalSection(&section_); }
        void unlock() { LeaveCriticalSection(&section_); }

    private:
        CRITICAL_SECTION section_;
    };

    template <class L>
    class Held
    {
    public:
        explicit Held(L& lock) : lock_(lock) { lock_.lock(); }
        ~Held() { lock_.unlock(); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        L& lock_;
    };

    class Locked
    {
    public:
        explicit Locked(Lock& lock) : lock_(lock) { lock_.lock(); }
        ~Locked() { lock_.unlock(); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        Lock& lock_;
    };

    // One thread running `body`; joined when it goes out of scope.
    class Thread
    {
    public:
        explicit Thread(std::function<void()> body) : body_(std::move(body))
        {
            handle_ = CreateThread(nullptr, 0, &Thread::Start, this, 0, nullptr);
        }
        ~Thread() { Join(); }
        Thread(const Thread&) = delete;
        Thread& operator=(const Thread&) = delete;

        bool Started() const { return handle_ != nullptr; }
        void Join()
        {
            if (handle_ == nullptr)
                return;
            WaitForSingleObject(handle_, INFINITE);
            CloseHandle(handle_);
            handle_ = nullptr;
        }

    private:
        static DWORD WINAPI Start(void* self)
        {
            static_cast<Thread*>(self)->body_();
            return 0;
        }

        std::function<void()> body_;
        HANDLE handle_ = nullptr;
    };
}
