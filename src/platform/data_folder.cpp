/*
 * Works out the default data folder from the environment and, failing that, from the user
 * database; it only builds the path and creates nothing.
 */
#include "platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace platform {
namespace {

constexpr const char* kFolderName = "quelbrine";

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  // Reached when HOME is unset or empty; the account's own entry may still name a folder.
  const passwd* user = ::getpwuid(::getuid());
  if (user != nullptr && user->pw_dir != nullptr && *user->pw_dir != '\0') return user->pw_dir;
  throw std::runtime_error("no home folder is known: give the data folder with --data DIR");
}

}  // namespace

std::filesystem::path defaultDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The null test must come first, as a path cannot be built from a null pointer.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / kFolderName;
  }
  return homeFolder() / ".local" / "share" / kFolderName;
}

}  // namespace platform
