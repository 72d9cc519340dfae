/*
 * Checks which paths the static folder settings give: defaults taken from the environment,
 * explicit overrides, and temporary roots that last for one scope. Both the environment and the
 * settings are shared by the whole process, so each test first creates a guard that undoes its
 * changes at the end. After changing variables, the tests call ResetToDefaults() before they read
 * the folders.
 */
#include "Platform/Storage/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Platform::Storage::Folders;
using Platform::Storage::TemporaryFolderRoots;

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    void Set(const char* name, const char* value) {
        // Only the first change of a name saves its value. XDG_DATA_HOME is set three times in one
        // test, and saving again would keep the test's own value.
        if (!_saved.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because setenv may invalidate the pointer from getenv. An empty
            // optional means the variable was unset, which differs from being set to "".
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : _saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // Comes after the variables are restored, so that the defaults do not rest on the test's
        // values.
        Folders::ResetToDefaults();
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST(FoldersTest, DefaultsFollowTheXdgVariablesAndFallBackToHome) {
    EnvironmentGuard env;
    env.Set("HOME", "/home/player");
    env.Set("XDG_DATA_HOME", "/xdg/data");
    env.Set("XDG_CACHE_HOME", "/xdg/cache");
    Folders::ResetToDefaults();
    EXPECT_EQ(Folders::Data(), fs::path("/xdg/data/heathmoor"));
    EXPECT_EQ(Folders::Cache(), fs::path("/xdg/cache/heathmoor"));
    EXPECT_EQ(Folders::TemporaryCache(), Folders::Cache());

    // Unset, empty and relative values are all ignored.
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("XDG_CACHE_HOME", "relative/cache");
    Folders::ResetToDefaults();
    EXPECT_EQ(Folders::Data(), fs::path("/home/player/.local/share/heathmoor"));
    EXPECT_EQ(Folders::Cache(), fs::path("/home/player/.cache/heathmoor"));
    env.Set("XDG_DATA_HOME", "");
    Folders::ResetToDefaults();
    EXPECT_EQ(Folders::Data(), fs::path("/home/player/.local/share/heathmoor"));

    EXPECT_EQ(Folders::Resources(), fs::path(HEATHMOOR_SOURCE_DIR) / "data");
}

TEST(FoldersTest, OverridesAreAbsoluteAndTheTemporaryCacheFollowsTheCache) {
    EnvironmentGuard env;
    Folders::SetCache("/run/cache");
    EXPECT_EQ(Folders::TemporaryCache(), fs::path("/run/cache"));
    Folders::SetTemporaryCache("/run/tmp");
    EXPECT_EQ(Folders::TemporaryCache(), fs::path("/run/tmp"));
    EXPECT_EQ(Folders::Cache(), fs::path("/run/cache"));
    // An empty path clears the override, and the temporary cache follows the cache again.
    Folders::SetTemporaryCache({});
    EXPECT_EQ(Folders::TemporaryCache(), fs::path("/run/cache"));

    Folders::SetData("relative/./data");
    // A relative path is resolved against the current folder and its "." step is dropped.
    EXPECT_EQ(Folders::Data(), (fs::current_path() / "relative/data"));
    Folders::SetResources("/pkg/data");
    EXPECT_EQ(Folders::Resources(), fs::path("/pkg/data"));
    Folders::SetResources({});
    EXPECT_EQ(Folders::Resources(), fs::path(HEATHMOOR_SOURCE_DIR) / "data");
}

TEST(FoldersTest, TemporaryRootsAreFreshAndRestoredAfterwards) {
    EnvironmentGuard env;
    Folders::SetData("/before/data");
    fs::path base;
    {
        TemporaryFolderRoots roots;
        base = roots.Base();
        EXPECT_EQ(Folders::Data(), base / "data");
        EXPECT_EQ(Folders::TemporaryCache(), base / "cache");
        EXPECT_TRUE(fs::is_empty(Folders::Data()));
        // Declared second, this object is destroyed first, so the folders are restored in reverse
        // order and end at "/before/data".
        TemporaryFolderRoots other;
        EXPECT_NE(other.Base(), base);
    }
    EXPECT_EQ(Folders::Data(), fs::path("/before/data"));
    EXPECT_FALSE(fs::exists(base));
}

}  // namespace
