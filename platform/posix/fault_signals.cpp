#include "platform/posix/fault_signals.h"

#include <csignal>

namespace vordel::platform {

namespace {

struct FaultHandlers {
    FaultHandler handler { nullptr };
    bool installed { false };
    struct sigaction found { };
};

FaultHandlers& fault_handlers()
{
    static FaultHandlers handlers;
    return handlers;
}

// Runs at the point of the fault, on the program's one thread; the handler
// never returns (it reports and ends the process), so the faulting
// instruction is not run again.
void on_sigfpe(int signal_number, siginfo_t* info, void*)
{
    const FaultHandlers& handlers = fault_handlers();
    if (handlers.handler != nullptr && info->si_code == FPE_INTDIV) {
        handlers.handler(Fault::integer_divide);
    }
    if (handlers.handler != nullptr && info->si_code == FPE_INTOVF) {
        handlers.handler(Fault::integer_overflow);
    }
    // Not one of the run time's faults: it goes on to the handler beneath,
    // which gives the terminal back, or takes its usual course.
    sigaction(signal_number, &handlers.found, nullptr);
    raise(signal_number);
}

} // namespace

void install_fault_signals(FaultHandler handler)
{
    FaultHandlers& handlers = fault_handlers();
    handlers.handler = handler;
    if (handlers.installed) {
        return;
    }
    struct sigaction action { };
    sigemptyset(&action.sa_mask);
    action.sa_sigaction = on_sigfpe;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGFPE, &action, &handlers.found);
    handlers.installed = true;
}

void restore_fault_signals()
{
    FaultHandlers& handlers = fault_handlers();
    if (!handlers.installed) {
        return;
    }
    sigaction(SIGFPE, &handlers.found, nullptr);
    handlers = FaultHandlers {};
}

bool pass_other_faults_on(int signal_number, void (*handler)(int))
{
    FaultHandlers& handlers = fault_handlers();
    if (signal_number != SIGFPE || !handlers.installed) {
        return false;
    }
    if (handlers.found.sa_handler == SIG_IGN) {
        return true;
    }
    // The fault handler must not read it half changed.
    sigset_t fault {};
    sigset_t was {};
    sigemptyset(&fault);
    sigaddset(&fault, SIGFPE);
    sigprocmask(SIG_BLOCK, &fault, &was);
    handlers.found = {};
    sigemptyset(&handlers.found.sa_mask);
    handlers.found.sa_handler = handler;
    sigprocmask(SIG_SETMASK, &was, nullptr);
    return true;
}

} // namespace vordel::platform
