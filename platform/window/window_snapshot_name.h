#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vordel::platform {

// The names a snapshot taken now may have, in the order they are tried:
// the local time in the folder (the working folder when empty), e.g.
// vordel-20261224-003512.png, then the same with -2, -3, ... for several in
// one second. The snapshot takes the first that no file has; an existing
// file is never touched.
std::vector<std::string> snapshot_names(const std::string& folder = {});

// The name of the raw frame saved beside a snapshot, its size said in it:
// vordel-20261224-003512-320x200.png beside vordel-20261224-003512.png.
std::string frame_snapshot_name(std::string_view snapshot, int width_px, int height_px);

} // namespace vordel::platform
