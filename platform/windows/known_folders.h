#pragma once

#include <string>

namespace vordel::platform {

// The user's pictures folder (FOLDERID_Pictures); empty when the system
// names none.
std::string windows_pictures_folder();

} // namespace vordel::platform
