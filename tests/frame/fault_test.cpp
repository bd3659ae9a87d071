/*
 * Checks which error an integer fault turns into, first by calling the fault handlers directly and
 * then, on x86, by a real division by zero in a child process. The error can depend on the kind of
 * call in progress, so enter_call comes before the fault; a divide fault of the foundation ends as
 * a fatal error with status 255 instead.
 */
#include "frame/faults.h"
#include "support/service_test.h"

#include <unistd.h>

namespace vordel::testing {
namespace {

using platform::Fault;
using runtime::CallKind;
using runtime::RunTimeError;

class FaultTest : public ServiceTest {
protected:
    void SetUp() override
    {
        host.output_is_console = false;
        start();
    }
};

TEST_F(FaultTest, ProcessorFaultsBecomeTheirErrors)
{
    struct Case {
        Fault fault;
        CallKind call;
        RunTimeError error;
    } const cases[] = {
        { Fault::integer_divide, CallKind::own_code, RunTimeError::division_by_zero },
        { Fault::integer_divide, CallKind::service, RunTimeError::division_by_zero },
        { Fault::integer_overflow, CallKind::own_code, RunTimeError::overflow },
        { Fault::integer_overflow, CallKind::service, RunTimeError::illegal_function_call },
    };
    // An integer overflow is Overflow in the program's own code but Illegal function call inside a
    // service; a divide fault gives the same error in both.
    for (const Case& c : cases) {
        start();
        runtime::enter_call({ 0x0042, c.call });
        EXPECT_EQ(exit_status_of([&] { runtime::run_time_fault(c.fault); }), 0);
        EXPECT_EQ(runtime::current_error(), c.error);
    }
}

TEST_F(FaultTest, ADivideFaultOfTheFoundationIsFatal)
{
    EXPECT_EQ(exit_status_of([] { runtime::foundation_fault(Fault::integer_divide); }), 255);
    EXPECT_EQ(host.output_text(), "\r\nrun-time error R6003\r\n- integer divide by 0\r\n");
}

// Only an x86 processor traps an integer division by zero; elsewhere the
// division gives a value and the run time divides no integers of its own.
#if defined(__x86_64__) || defined(__i386__)
// A host whose output and exit are real, for a fault in a child process.
class ExitingHost final : public platform::TestHost {
public:
    void stream_write(std::span<const std::uint8_t> bytes) override
    {
        // EXPECT_EXIT matches its pattern against the child's standard error, so the report goes
        // there.
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    }
    // Ends the child at once, with no exit handlers or static destructors run.
    [[noreturn]] void process_exit(std::uint8_t status, std::string_view) override { _exit(status); }
};

// Kept out of line and unchecked by the sanitizer, so that the processor's divide instruction
// meets the zero.
__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) int divide(int dividend, int divisor)
{
    return dividend / divisor;
}

TEST(FaultDeathTest, ARealIntegerDivideFaultIsReportedAsDivisionByZero)
{
    // The volatile operands keep the compiler from working out the division beforehand. The child
    // must end with status 0, as after a run-time error, not by a signal.
    EXPECT_EXIT(
        {
            ExitingHost host;
            host.output_is_console = false;
            platform::install_host(host);
            runtime::start_up(test_module);
            runtime::enter_call({ 0x0077, CallKind::own_code });
            volatile int dividend = 7;
            volatile int zero = 0;
            volatile int quotient = divide(dividend, zero);
            static_cast<void>(quotient);
        },
        ::testing::ExitedWithCode(0), "Division by zero in module TEST     at address 1000:0077");
}
#endif

} // namespace
} // namespace vordel::testing
