/*
 * Makes random tokens, keyed hashes and comparisons with libsodium, and keeps one generated secret
 * in a file. Random bytes and hashes leave as lower-case hex through toHex, and both producers
 * initialise the library first. developerSecretIn draws its secret once and reads it back on later
 * runs.
 */
#include "backend/secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace backend {
namespace {

constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kDeveloperSecretBytes = 32;

// The static runs sodium_init once, even with several threads calling; a result of 1, which means
// already initialised, also counts as ready.
void initialiseSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

std::string toHex(const unsigned char* bytes, std::size_t count) {
  // sodium_bin2hex ends its text with a NUL, so 32 bytes need 65 characters; pop_back then leaves
  // 64.
  std::string hex(count * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, count);
  hex.pop_back();
  return hex;
}

bool isHexSecret(const std::string& text) {
  return text.size() == kDeveloperSecretBytes * 2 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string randomHex(std::size_t bytes) {
  initialiseSodium();
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  return toHex(buffer.data(), buffer.size());
}

std::string hashSecret(std::string_view kind, std::string_view secret) {
  initialiseSodium();
  std::array<unsigned char, kHashBytes> hash{};
  crypto_generichash_state state;
  // The kind is the BLAKE2b key, which libsodium limits to 64 bytes.
  crypto_generichash_init(&state, reinterpret_cast<const unsigned char*>(kind.data()), kind.size(), hash.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  crypto_generichash_final(&state, hash.data(), hash.size());
  return toHex(hash.data(), hash.size());
}

bool sameSecret(std::string_view a, std::string_view b) {
  // Hashing first gives both sides one length, so that the length does not leak either.
  const std::string ha = hashSecret("compare", a), hb = hashSecret("compare", b);
  return sodium_memcmp(ha.data(), hb.data(), ha.size()) == 0;
}

Outcome<std::string> developerSecretIn(const std::filesystem::path& file) {
  if (std::ifstream in{file}; in) {
    std::string kept;
    std::getline(in, kept);
    if (isHexSecret(kept)) return kept;
    return fail(ErrorCode::StorageFailed, "the developer secret file is damaged: " + file.string());
  }
  const std::string secret = randomHex(kDeveloperSecretBytes);
  // O_EXCL keeps an existing file, even one that could not be read above, from being overwritten;
  // the mode makes it private from the start.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return fail(ErrorCode::StorageFailed, "cannot create " + file.string() + ": " + std::strerror(errno));
  const std::string line = secret + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) {
    // A partly written file left here would be refused as damaged on the next run.
    std::filesystem::remove(file);
    return fail(ErrorCode::StorageFailed, "cannot write " + file.string());
  }
  return secret;
}

}  // namespace backend
