#pragma once

// The game's event-sink classes, declared with the table layout the game calls
// them through: slot 0 its scalar deleting destructor, slot 1 the handler.
//
// This header needs no system or standard header, so that an MSVC-ABI
// compiler can lay it out on its own and the layout can be checked.

struct SaveLoadEvent;

template <class Event>
class BSTEventSource;

enum class BSEventNotifyControl : int
{
    kContinue = 0,
    kStop = 1,
};

namespace BSTEventDetail
{
    class SinkBase
    {
    public:
#if defined(_MSC_VER)
        // Slot 0: the scalar deleting destructor.
        virtual ~SinkBase() {}
#else
        // The Itanium ABI gives a virtual destructor two slots, which would
        // put the handler where the game expects the destructor's neighbour.
        // This slot has the shape of the game's scalar deleting destructor,
        // (this, flags) -> this, and deletes nothing: the sinks we hand the
        // game are static objects. Slot 0.
        virtual void* ScalarDeletingDestructor(unsigned int flags) noexcept
        {
            (void)flags;
            return this;
        }

    protected:
        // Trivial, so that a static sink needs nothing run at exit.
        ~SinkBase() = default;
#endif
    };
}

template <class Event>
class BSTEventSink : public BSTEventDetail::SinkBase
{
public:
#if defined(_MSC_VER)
    ~BSTEventSink() override {}
#endif

    // Slot 1: the handler, (this, event, source); 0 goes on, 1 stops.
    virtual BSEventNotifyControl ProcessEvent(const Event* event, BSTEventSource<Event>* source)
    {
        (void)event;
        (void)source;
        return BSEventNotifyControl::kContinue;
    }

#if !defined(_MSC_VER)
protected:
    ~BSTEventSink() = default;
#endif
};

// A sink is its table pointer and nothing else, as the game lays it out.
static_assert(sizeof(BSTEventSink<SaveLoadEvent>) == sizeof(void*));
