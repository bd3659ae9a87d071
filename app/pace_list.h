#pragma once

#include <string>

namespace vordel::app {

// What --pace=list shows: each machine whose pace a run can keep, with its
// clocks and how long the whole picture takes on it by the cost model.
std::string pace_list();

} // namespace vordel::app
