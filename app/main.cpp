#include "app/host_choice.h"
#include "app/picture_program.h"
#include "platform/host.h"
#include "runtime/startup.h"

#include <cstdlib>

int main()
{
    const auto host = vordel::app::choose_host();
    vordel::platform::install_host(*host);
    if (const char* snapshot = std::getenv("VORDEL_SNAPSHOT"); snapshot != nullptr) {
        vordel::runtime::snapshot_at_end(snapshot);
    }
    vordel::runtime::start_program(vordel::app::picture_module());
}
