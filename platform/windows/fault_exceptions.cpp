#include "platform/windows/fault_exceptions.h"

#include <windows.h>

namespace vordel::platform {

namespace {

struct FaultHandlers {
    FaultHandler handler { nullptr };
    void* installed { nullptr }; // the vectored handler's handle
};

FaultHandlers& fault_handlers()
{
    static FaultHandlers handlers;
    return handlers;
}

// Runs at the point of the fault, on the faulting thread; the run time's
// handler never returns (it reports and ends the process), so the
// faulting instruction is not run again.
LONG CALLBACK on_exception(EXCEPTION_POINTERS* exception)
{
    const FaultHandler handler = fault_handlers().handler;
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    if (handler != nullptr && code == EXCEPTION_INT_DIVIDE_BY_ZERO) {
        handler(Fault::integer_divide);
    }
    if (handler != nullptr && code == EXCEPTION_INT_OVERFLOW) {
        handler(Fault::integer_overflow);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void install_fault_exceptions(FaultHandler handler)
{
    FaultHandlers& handlers = fault_handlers();
    handlers.handler = handler;
    if (handlers.installed == nullptr) {
        // First in the chain: no other vectored handler sees the fault first.
        handlers.installed = AddVectoredExceptionHandler(1, on_exception);
    }
}

void restore_fault_exceptions()
{
    FaultHandlers& handlers = fault_handlers();
    if (handlers.installed != nullptr) {
        RemoveVectoredExceptionHandler(handlers.installed);
    }
    handlers = FaultHandlers {};
}

} // namespace vordel::platform
