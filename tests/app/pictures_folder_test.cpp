/*
 * Calls pictures_folder with a made-up environment, file store and set of folders, so the choice
 * is checked without touching the real home. A case gives the three lookups and the path that must
 * come out: the one in user-dirs.dirs, else Pictures under the home, else the home itself, and an
 * empty text with no home.
 */
#include "app/pictures_folder.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vordel::app {
namespace {

TEST(PicturesFolder, TheUserDirsFileNamesItElseThePicturesFolderOfTheHome)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> entries;
        std::map<std::string, std::string> files;
        std::set<std::string> folders;
        std::string folder;
    } const cases[] = {
        { "no file", { { "HOME", "/h" } }, {}, { "/h/Pictures" }, "/h/Pictures" },
        { "relative to the home", { { "HOME", "/h" } },
            { { "/h/.config/user-dirs.dirs", "# made\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n" } },
            { "/h/Bilder" }, "/h/Bilder" },
        { "the configuration folder's", { { "HOME", "/h" }, { "XDG_CONFIG_HOME", "/c" } },
            { { "/c/user-dirs.dirs", "XDG_PICTURES_DIR=\"/p\"\n" },
                { "/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/q\"\n" } },
            { "/p", "/q" }, "/p" },
        { "a relative configuration folder", { { "HOME", "/h" }, { "XDG_CONFIG_HOME", "c" } },
            { { "c/user-dirs.dirs", "XDG_PICTURES_DIR=\"/p\"\n" },
                { "/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/q\"\n" } },
            { "/p", "/q" }, "/q" },
        { "a value of neither form", { { "HOME", "/h" } },
            { { "/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"Bilder\"\n" } }, { "/h/Pictures" },
            "/h/Pictures" },
        { "no such folder", { { "HOME", "/h" } }, {}, {}, "/h" },
        { "no home", {}, {}, { "/Pictures" }, "" },
    };
    // The relative "c" is passed over although "c/user-dirs.dirs" exists, and with no home the
    // existing "/Pictures" is not taken, so a path is not built on an empty home.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = pictures_folder(
            [&c](const char* name) -> std::optional<std::string_view> {
                const auto found = c.entries.find(name);
                // A missing variable is nullopt, not an empty text; the view points into the
                // case's map, which outlives the call.
                return found == c.entries.end() ? std::nullopt
                                                : std::optional<std::string_view> { found->second };
            },
            [&c](const std::string& path) -> std::optional<std::string> {
                const auto found = c.files.find(path);
                return found == c.files.end() ? std::nullopt : std::optional<std::string> { found->second };
            },
            [&c](const std::string& path) { return c.folders.contains(path); });
        EXPECT_EQ(folder, c.folder);
    }
}

} // namespace
} // namespace vordel::app
