/*
 * Checks links, builds them, and hands them to an external opener program. A link from outside
 * passes isOpenableLink before it is started, while openFile checks a path and makes its own file
 * link. Started programs are remembered in running_ and collected without waiting, at the next
 * start and at destruction.
 */
#include "platform/links.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/settings.h"

extern char** environ;

namespace platform {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length test comes first, since equal reads as many characters of text as prefix has.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(a) == lower(b);
         });
}

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool hasBlankOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, the bytes of a non-ASCII character are negative and would count as
    // below a blank without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f;
  });
}

bool isWebLink(std::string_view url) {
  for (const std::string_view scheme : {"https://", "http://"}) {
    if (!startsWithIgnoringCase(url, scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty();
  }
  return false;
}

bool isMailLink(std::string_view url) {
  constexpr std::string_view kScheme = "mailto:";
  if (!startsWithIgnoringCase(url, kScheme)) return false;
  const std::string_view rest = url.substr(kScheme.size());
  return isMailAddress(rest.substr(0, rest.find('?')));
}

// The game's environment for a program it starts, less the developer secret: a browser has no use for it.
std::vector<char*> environmentWithoutSecrets() {
  // The "=" makes the whole name match, so a variable whose name merely begins the same way is
  // passed on.
  const std::string hidden = std::string(kSecretVariable) + "=";
  std::vector<char*> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with(hidden)) out.push_back(*entry);
  }
  // posix_spawnp finds the end of the list by this null. The other pointers still belong to
  // environ and are not copies.
  out.push_back(nullptr);
  return out;
}

// Every byte but the unreserved ones and those `kept` as %XX.
std::string escapedExcept(std::string_view text, std::string_view kept) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || kept.find(c) != std::string_view::npos) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      // High half first, then low: a blank, 0x20, becomes "%20". Characters of several bytes are
      // escaped byte by byte, so é in UTF-8 becomes "%C3%A9".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

}  // namespace

bool isOpenableLink(std::string_view url) {
  return isWebAddress(url) || (url.size() <= kMaxLinkBytes && !hasBlankOrControl(url) && isMailLink(url));
}

bool isWebAddress(std::string_view url) {
  return url.size() <= kMaxLinkBytes && !hasBlankOrControl(url) && utf8::is_valid(url.begin(), url.end()) &&
         isWebLink(url);
}

bool isMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view local = address.substr(0, at);
  const std::string_view domain = address.substr(at + 1);
  const bool localOk = std::all_of(local.begin(), local.end(), [](char c) {
    return isAsciiAlnum(c) || c == '.' || c == '+' || c == '_' || c == '-';
  });
  const bool domainOk =
      std::all_of(domain.begin(), domain.end(), [](char c) { return isAsciiAlnum(c) || c == '.' || c == '-'; });
  const std::size_t dot = domain.find('.');
  return localOk && domainOk && dot != std::string_view::npos && dot > 0 && domain.back() != '.' &&
         domain.find("..") == std::string_view::npos;
}

std::string escapeForUrl(std::string_view text) { return escapedExcept(text, ""); }

std::string fileLink(const std::filesystem::path& absoluteFile) {
  return "file://" + escapedExcept(absoluteFile.string(), "/");
}

std::string mailtoLink(std::string_view address, std::string_view subject, std::string_view body) {
  // Subject and body are escaped so that an "&" in them cannot begin another field; the address is
  // inserted as given.
  return "mailto:" + std::string(address) + "?subject=" + escapeForUrl(subject) + "&body=" + escapeForUrl(body);
}

SystemLinkOpener::SystemLinkOpener(std::string program) : program_(std::move(program)) {}

// Does not wait: an opener still running is left to itself.
SystemLinkOpener::~SystemLinkOpener() { reapFinished(); }

bool SystemLinkOpener::open(std::string_view url) {
  if (!isOpenableLink(url)) {
    spdlog::warn("a link was not opened: only http, https and mailto addresses without blanks are");
    return false;
  }
  return start(std::string(url));
}

bool SystemLinkOpener::openFile(const std::filesystem::path& page) {
  if (!page.is_absolute() || !std::filesystem::is_regular_file(page)) {
    spdlog::warn("{} was not opened: it is no file the game ships", page.string());
    return false;
  }
  // Goes straight to start, because isOpenableLink accepts no file links.
  return start(fileLink(page));
}

bool SystemLinkOpener::start(std::string argument) {
  reapFinished();
  std::string program = program_;
  // The link is an argument of its own and no shell reads it, so its characters have no special
  // meaning on the way. Both strings must outlive the call, as the array only points into them.
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  std::vector<char*> environment = environmentWithoutSecrets();
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environment.data());
  // posix_spawnp returns the error number instead of setting errno.
  if (error != 0) {
    spdlog::error("cannot start {} to open a link: {}", program_, std::strerror(error));
    return false;
  }
  running_.push_back(child);
  return true;
}

void SystemLinkOpener::reapFinished() {
  // The opener usually exits at once, having handed the link on; one still running is collected next time.
  std::erase_if(running_, [](pid_t child) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    // A result of 0 means still running, so the entry stays. ECHILD means there is no such child
    // left to collect, and keeping it would only repeat the failure.
    return done == child || (done < 0 && errno == ECHILD);
  });
}

}  // namespace platform
