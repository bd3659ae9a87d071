// On Windows the pictures folder is the one the system knows by its own
// name, wherever the user moved it.
#include "app/pictures_folder.h"
#include "platform/windows/known_folders.h"

namespace vordel::app {

std::string pictures_folder()
{
    return platform::windows_pictures_folder();
}

} // namespace vordel::app
