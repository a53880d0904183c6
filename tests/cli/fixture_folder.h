#pragma once

#include <filesystem>
#include <string>

namespace Kerfmate {

// A folder of files that once broke the program: from the project's shared
// fixtures folder when it is there, otherwise from the copy kept in
// tests/fixtures.
inline std::filesystem::path FixtureFolder(const std::string& name) {
    const std::filesystem::path shared =
        std::filesystem::path(KERFMATE_SHARED_DIR) / "fixtures" / name;
    if (std::filesystem::is_directory(shared)) {
        return shared;
    }
    return std::filesystem::path(KERFMATE_FIXTURES_COPY_DIR) / name;
}

}  // namespace Kerfmate
