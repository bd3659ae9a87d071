/*
 * Asks the shell for the pictures folder and converts its wide path to a narrow one.
 */
#include "platform/windows/known_folders.h"

#include <shlobj.h>
#include <windows.h>

namespace vordel::platform {

std::string windows_pictures_folder()
{
    wchar_t* wide = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &wide) == S_OK) {
        // In the process's code page, as every other path it is given.
        const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        // The size counts the closing null, so 1 means an empty path; a path of 10 bytes gives 11,
        // written whole, then cut to 10.
        if (size > 1) {
            folder.resize(static_cast<std::size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, wide, -1, folder.data(), size, nullptr, nullptr);
            folder.resize(static_cast<std::size_t>(size - 1));
        }
    }
    CoTaskMemFree(wide);
    return folder;
}

} // namespace vordel::platform
