// The host's list of plugins, and what lies in whose image.

#include "host/Host.h"
#include "host/HostText.h"

namespace sim
{
    Host& Host::Instance()
    {
        static Host host;
        return host;
    }

    const Host::Plugin* Host::Find(const std::string& file) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (SameText(plugin.file.c_str(), file.c_str()))
                return &plugin;
        }
        return nullptr;
    }

    const Host::Plugin* Host::ByHandle(std::uint32_t handle) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.handle == handle && handle != kHostHandle)
                return &plugin;
        }
        return nullptr;
    }

    bool Host::IsInPlugin(const std::string& file, const void* address) const
    {
        const Plugin* plugin = Find(file);
        if (plugin == nullptr || plugin->module == nullptr)
            return false;
        const auto base = reinterpret_cast<std::uintptr_t>(plugin->module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        return at >= base && at - base < nt->OptionalHeader.SizeOfImage;
    }

    bool Host::HasMenuCallbackIn(const std::string& file) const
    {
        return MenuCallbacksIn(file) > 0;
    }

    std::size_t Host::MenuCallbacksIn(const std::string& file) const
    {
        std::size_t count = 0;
        for (MenuCallback callback : menuCallbacks_)
            count += IsInPlugin(file, reinterpret_cast<const void*>(callback));
        return count;
    }

    std::size_t Host::ListenersIn(const std::string& file) const
    {
        std::size_t count = 0;
        for (const Listener& listener : listeners_)
            count += IsInPlugin(file, reinterpret_cast<const void*>(listener.callback));
        return count;
    }

    std::string Host::PluginAt(const void* address) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (IsInPlugin(plugin.file, address))
                return plugin.file;
        }
        return "an unloaded plugin";
    }
}
