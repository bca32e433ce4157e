// The task interface: one-shot and permanent tasks, run after each frame of
// the game on its main thread (the scenario's), never before the first.

#include "host/Host.h"
#include "report/Report.h"

namespace sim
{
    namespace
    {
        using TaskEntry = void (*)(TaskDelegate* task);

        void Run(TaskDelegate* task)
        {
            reinterpret_cast<TaskEntry>(task->table[0])(task);
        }

        void Destroy(TaskDelegate* task)
        {
            reinterpret_cast<TaskEntry>(task->table[1])(task);
        }
    }

    void Host::NameHazard(const std::string& plugin, const std::string& hazard)
    {
        uses_[plugin].hazards.push_back(hazard);
        Report("summary: %s: hazard: %s", plugin.c_str(), hazard.c_str());
    }

    void Host::AddTask(TaskDelegate* task, bool permanent, const void* caller)
    {
        ++addersWaiting_;
        Held<RecursiveLock> held(taskLock_);
        --addersWaiting_;
        ++addersIn_;
        const std::string owner = Owner(caller);
        PluginUse& use = uses_[owner];
        if (permanent)
        {
            // The real host appends it to the list it is walking; when that
            // list must grow, the walk reads freed memory. When it grows
            // depends on the host's compiler, so it is named, not played.
            if (runningPermanent_ && permanentHazards_.insert(owner).second)
                NameHazard(owner, "it adds a permanent task from inside a permanent task, which the real host "
                                  "appends to the list it is walking: when that list must grow, the host reads freed "
                                  "memory");
            permanentTasks_.push_back({task, owner});
            ++use.permanentTasks;
        }
        else
        {
            oneShotTasks_.push_back({task, owner});
            ++use.oneShotTasks;
        }
        if (echo_)
            Report("host: %s task added by %s", permanent ? "a permanent" : "a one-shot", owner.c_str());
    }

    void Host::RunFrame()
    {
        {
            Held<RecursiveLock> held(taskLock_);
            RunTasks();
        }
        // The rest of the game's frame: each thread that waited for the lock
        // meanwhile gets it before the next frame's tasks, as the game's frame
        // gives it time to.
        const std::size_t waiting = addersWaiting_, in = addersIn_;
        while (addersIn_ < in + waiting)
            Sleep(1);
    }

    void Host::RunTasks()
    {
        if (permanentTasks_.empty() && oneShotTasks_.empty())
            return;
        // A permanent task added now first runs in the next frame; a one-shot
        // task added now runs in this one.
        const std::size_t permanent = permanentTasks_.size();
        runningPermanent_ = true;
        for (std::size_t i = 0; i < permanent; ++i)
        {
            const Task task = permanentTasks_[i];
            PluginUse& use = uses_[task.owner];
            ++use.permanentRuns;
            use.taskRunning = "permanent";
            CallingScope scope(*this, "a permanent task of " + task.owner, PluginOnly(task.owner));
            Run(task.delegate);
            use.taskRunning.clear();
        }
        runningPermanent_ = false;
        std::size_t oneShot = 0;
        while (!oneShotTasks_.empty())
        {
            const Task task = oneShotTasks_.front();
            oneShotTasks_.pop_front();
            PluginUse& use = uses_[task.owner];
            ++use.oneShotRuns;
            use.taskRunning = "one-shot";
            CallingScope scope(*this, "a one-shot task of " + task.owner, PluginOnly(task.owner));
            Run(task.delegate);
            Destroy(task.delegate);
            use.taskRunning.clear();
            ++oneShot;
        }
        Report("host: the frame ran %zu permanent and %zu one-shot task(s)", permanent, oneShot);
    }
}
