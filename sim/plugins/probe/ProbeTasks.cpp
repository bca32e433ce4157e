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

    void QueueTheHangingTask()
    {
        static_cast<const Tasks*>(g_host->QueryInterface(4))->AddTask(&g_hang);
    }

    void QueueTheTasks()
    {
        g_tasks = static_cast<const Tasks*>(g_host->QueryInterface(4));
        g_tasks->AddTask(&g_taskA);
        g_tasks->AddTaskPermanent(&g_taskP);
        g_tasks->AddTask(&g_taskB);
    }
}
