#include "platform/windows/pipe_byte_reader.h"

#include <atomic>
#include <windows.h>

namespace vordel::platform {

// What the reading thread and its owner share: the thread keeps it alive
// past the owner when its read cannot be cancelled.
struct PipeByteReader::Shared {
    HANDLE pipe { nullptr };
    HANDLE asked { CreateEventW(nullptr, FALSE, FALSE, nullptr) };
    // Manual: it stays set for the host's waits until the byte is taken.
    HANDLE read { CreateEventW(nullptr, TRUE, FALSE, nullptr) };
    // Written by the thread before it sets `read`, taken by the owner after
    // it saw `read` set: the event orders the two.
    std::optional<std::uint8_t> byte;
    std::atomic<bool> stopping { false };

    ~Shared()
    {
        CloseHandle(asked);
        CloseHandle(read);
    }
};

namespace {

// A read that fails counts as the end: a pipe whose writer went away says
// so.
void read_byte(PipeByteReader::Shared& shared)
{
    std::uint8_t byte = 0;
    DWORD got = 0;
    const bool read = ReadFile(shared.pipe, &byte, 1, &got, nullptr) != 0 && got == 1;
    shared.byte = read ? std::optional { byte } : std::nullopt;
    SetEvent(shared.read);
}

DWORD WINAPI read_when_asked(void* parameter)
{
    const std::unique_ptr<std::shared_ptr<PipeByteReader::Shared>> owned {
        static_cast<std::shared_ptr<PipeByteReader::Shared>*>(parameter)
    };
    PipeByteReader::Shared& shared = **owned;
    for (;;) {
        WaitForSingleObject(shared.asked, INFINITE);
        if (shared.stopping) {
            return 0;
        }
        read_byte(shared);
    }
}

} // namespace

PipeByteReader::PipeByteReader(void* pipe) : shared_ { std::make_shared<Shared>() }
{
    shared_->pipe = pipe;
    auto thread_share = std::make_unique<std::shared_ptr<Shared>>(shared_);
    thread_ = CreateThread(nullptr, 0, read_when_asked, thread_share.get(), 0, nullptr);
    if (thread_ != nullptr) {
        static_cast<void>(thread_share.release());
    }
}

PipeByteReader::~PipeByteReader()
{
    if (thread_ == nullptr) {
        return;
    }
    shared_->stopping = true;
    if (asked_ && !byte_read()) {
        CancelSynchronousIo(thread_);
    }
    SetEvent(shared_->asked);
    CloseHandle(thread_);
}

void PipeByteReader::ask()
{
    if (asked_) {
        return;
    }
    asked_ = true;
    // Without a thread of its own, the read waits here, as any read does.
    if (thread_ == nullptr) {
        read_byte(*shared_);
    } else {
        SetEvent(shared_->asked);
    }
}

void* PipeByteReader::byte_read_event() const
{
    return shared_->read;
}

bool PipeByteReader::byte_read() const
{
    return WaitForSingleObject(shared_->read, 0) == WAIT_OBJECT_0;
}

std::optional<std::uint8_t> PipeByteReader::take()
{
    ResetEvent(shared_->read);
    asked_ = false;
    return shared_->byte;
}

} // namespace vordel::platform
