// The probe's tasks, one-shot and permanent, one of them adding more.
#include "plugins/probe/ProbeState.h"

namespace probe
{
    namespace
    {
        const Tasks* g_tasks = nullptr;

        // The tasks: A and B one-shot, P permanent; B adds C (one-shot, same
        // frame) and Q (permanent, from the next frame); P, at its first run,
        // adds R (permanent, from the next frame too).
        void TaskRun(Task* task);
        void TaskDestroy(Task* task);
        void (*const kTaskTable[2])(Task*) = {TaskRun, TaskDestroy};
        Task g_taskA{kTaskTable, "one-shot A"};
        Task g_taskB{kTaskTable, "one-shot B"};
        Task g_taskC{kTaskTable, "one-shot C, added by B"};
        Task g_taskP{kTaskTable, "permanent P"};
        Task g_taskQ{kTaskTable, "permanent Q, added by B"};
        Task g_taskR{kTaskTable, "permanent R, added by P"};
        int g_runsP = 0, g_runsQ = 0, g_runsR = 0;

        void TaskRun(Task* task)
        {
            const bool main = GetCurrentThreadId() == g_loadThread;
            if (task == &g_taskP)
                Say("task %s runs (%d), on the loading thread: %s", task->name, ++g_runsP, YesNo(main));
            else if (task == &g_taskQ)
                Say("task %s runs (%d), on the loading thread: %s", task->name, ++g_runsQ, YesNo(main));
            else if (task == &g_taskR)
                Say("task %s runs (%d), on the loading thread: %s", task->name, ++g_runsR, YesNo(main));
            else
                Say("task %s runs, on the loading thread: %s", task->name, YesNo(main));
            if (task == &g_taskP && g_runsP == 1 && Asked("PermanentAddsPermanent"))
                g_tasks->AddTaskPermanent(&g_taskR);
            if (task == &g_taskB)
            {
                g_tasks->AddTask(&g_taskC);
                g_tasks->AddTaskPermanent(&g_taskQ);
            }
        }

        void TaskDestroy(Task* task)
        {
            Say("task %s destroyed", task->name);
        }
    }

    namespace
    {
        void HangRun(Task*)
        {
            Say("a task that waits for ever runs");
            for (;;)
                Sleep(50);
        }
        void HangDestroy(Task*) {}
        void (*const kHangTable[2])(Task*) = {HangRun, HangDestroy};
        Task g_hang{kHangTable, "waits for ever"};
    }

    namespace
    {
        // A frame counter (permanent), and a one-shot task that starts a
        // thread which adds a task while the frame's tasks run.
        void FrameRun(Task* task);
        void Nothing(Task*) {}
        void (*const kFrameTable[2])(Task*) = {FrameRun, Nothing};
        Task g_counter{kFrameTable, "frame counter"};
        Task g_starter{kFrameTable, "thread starter"};
        Task g_fromThread{kFrameTable, "added from another thread"};
        int g_frame = 0, g_starterFrame = 0;
        HANDLE g_adding = nullptr, g_added = nullptr;

        DWORD WINAPI AddFromThread(void*)
        {
            SetEvent(g_adding);
            g_tasks->AddTask(&g_fromThread);
            SetEvent(g_added);
            return 0;
        }

        void FrameRun(Task* task)
        {
            if (task == &g_counter)
                ++g_frame;
            else if (task == &g_starter)
            {
                g_starterFrame = g_frame;
                g_adding = CreateEventA(nullptr, TRUE, FALSE, nullptr);
                g_added = CreateEventA(nullptr, TRUE, FALSE, nullptr);
                CloseHandle(CreateThread(nullptr, 0, AddFromThread, nullptr, 0, nullptr));
                WaitForSingleObject(g_adding, INFINITE);
                // Long enough for a thread that is not held to add its task.
                const bool added = WaitForSingleObject(g_added, 500) == WAIT_OBJECT_0;
                Say("the thread's AddTask returned while the frame's tasks ran: %s", YesNo(added));
            }
            else
                Say("the task added from another thread runs %d frame(s) after the frame that started the thread",
                    g_frame - g_starterFrame);
        }
    }

    namespace
    {
        // A permanent task that waits for a thread which adds a task: the
        // thread waits for the frame's end, the frame for the task, the task
        // for the thread.
        DWORD WINAPI AddAndEnd(void*)
        {
            g_tasks->AddTask(&g_fromThread);
            return 0;
        }

        void WaitingRun(Task*)
        {
            Say("a permanent task waits for a thread that adds a task");
            const HANDLE thread = CreateThread(nullptr, 0, AddAndEnd, nullptr, 0, nullptr);
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
            Say("the thread that added a task has ended");
        }
        void (*const kWaitingTable[2])(Task*) = {WaitingRun, Nothing};
        Task g_waiting{kWaitingTable, "waits for a thread"};
    }

    void QueueAPermanentTaskThatWaitsForAThread()
    {
        g_tasks = static_cast<const Tasks*>(g_host->QueryInterface(4));
        g_tasks->AddTaskPermanent(&g_waiting);
    }

    void QueueATaskThatStartsAThread()
    {
        g_tasks = static_cast<const Tasks*>(g_host->QueryInterface(4));
        g_tasks->AddTaskPermanent(&g_counter);
        g_tasks->AddTask(&g_starter);
    }

    void QueueTheHangingTask()
    {
        static_cast<const Tasks*>(g_host->QueryInterface(4))->AddTask(&g_hang);
    }

    void QueueOnePermanentTask()
    {
        g_tasks = static_cast<const Tasks*>(g_host->QueryInterface(4));
        g_tasks->AddTaskPermanent(&g_taskP);
    }

    void QueueTheTasks()
    {
        g_tasks = static_cast<const Tasks*>(g_host->QueryInterface(4));
        g_tasks->AddTask(&g_taskA);
        g_tasks->AddTaskPermanent(&g_taskP);
        g_tasks->AddTask(&g_taskB);
    }
}
