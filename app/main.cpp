#include "app/picture_program.h"
#include "platform/host_choice.h"
#include "runtime/startup.h"

int main()
{
    const auto host = vordel::platform::choose_host();
    vordel::platform::install_host(*host);
    vordel::runtime::start_program(vordel::app::picture_module());
}
