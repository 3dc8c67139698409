#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Only web pages and mail drafts leave the game: an http, https or mailto address without blanks or control
// characters, of at most kMaxLinkBytes.
bool isOpenableLink(std::string_view url);
inline constexpr std::size_t kMaxLinkBytes = 2048;

// An http or https address with a host, within the same limits.
bool isWebAddress(std::string_view url);

// A plain address such as "translate@example.org": letters, digits and ".+_-" before the "@", a dotted domain
// after it. Narrower than mail allows, so that it stands in a mailto address as it is.
bool isMailAddress(std::string_view address);

// Every byte but the unreserved letters, digits and "-._~" as %XX: a space becomes "%20", never "+".
std::string escapeForUrl(std::string_view text);

// "mailto:ADDRESS?subject=...&body=..." with both texts escaped.
std::string mailtoLink(std::string_view address, std::string_view subject, std::string_view body);

// "file:///..." for a page that the game ships, with every byte of the path but "/" and the unreserved ones
// escaped.
std::string fileLink(const std::filesystem::path& absoluteFile);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Hands the link to the system; false when it is not openable or the system cannot be asked.
  virtual bool open(std::string_view url) = 0;
  // Shows a page that the game ships (an absolute path to an existing file) in the system's browser.
  virtual bool openFile(const std::filesystem::path& page) = 0;
};

// Opens links with the desktop's opener program, started directly with the link as its one argument: no shell
// ever reads the link.
class SystemLinkOpener : public LinkOpener {
 public:
  explicit SystemLinkOpener(std::string program = "xdg-open");
  SystemLinkOpener(const SystemLinkOpener&) = delete;
  SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;
  ~SystemLinkOpener() override;

  bool open(std::string_view url) override;
  bool openFile(const std::filesystem::path& page) override;

 private:
  bool start(std::string argument);
  void reapFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace platform
