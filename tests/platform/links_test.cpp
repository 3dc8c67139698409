/*
 * Checks which links may leave the game, how mail drafts are escaped, and what the system opener
 * hands to the desktop. The opener tests run a real script in place of the desktop's program. It
 * writes what it received to a file, and the tests wait for that file because the script may
 * finish after open returns.
 */
#include "platform/links.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/settings.h"
#include "temp_folder.h"

namespace platform {
namespace {

// Web links need a host and mail links an address whose domain has a dot, so mailto:a@b is
// refused. Blanks and line breaks are refused, while quotes, backquotes and dollar signs may stay.
TEST(Links, OnlyWebPagesAndMailLeaveTheGame) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org", true},
      {"HTTP://EXAMPLE.ORG/path?q=1#top", true},
      {"https://example.org/a\"b;c`d`$(e)", true},
      {"https://example.org/한국어", true},
      {"mailto:translate@example.org?subject=Hi", true},
      {"mailto:translate@example.org", true},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"--help", false},
      {"-https://example.org", false},
      {"mailto:", false},
      {"mailto:nobody", false},
      {"mailto:a@b", false},
      {"ftp://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isOpenableLink(c.url), c.openable) << c.url;
  }
  // The prefix takes the link past the limit, and its length is the only thing wrong with it.
  EXPECT_FALSE(isOpenableLink("https://example.org/" + std::string(kMaxLinkBytes, 'a')));
}

TEST(Links, MailDraftsEscapeTheirTexts) {
  // A blank becomes %20 and a plus %2B, since a plus in a mailto link stands for itself. Text is
  // escaped byte by byte in UTF-8, so 번 gives %EB%B2%88.
  EXPECT_EQ(mailtoLink("translate@example.org", "Quelbrine 번역 + help & more/~", "a=b?\n"),
            "mailto:translate@example.org?subject=Quelbrine%20%EB%B2%88%EC%97%AD%20%2B%20help%20%26%20more%2F~"
            "&body=a%3Db%3F%0A");
  EXPECT_TRUE(isOpenableLink(mailtoLink("translate@example.org", "a b", "c\nd")));
  for (const char* address : {"a@example.org", "first.last+tag_x-y@mail.example.co.kr"}) {
    EXPECT_TRUE(isMailAddress(address)) << address;
  }
  // The characters ?, & and % are refused in an address because they could add fields to the draft
  // or hide others.
  for (const char* address : {"", "@example.org", "a@", "a@b", "a@.org", "a@b..org", "a@b.org.", "a b@c.org",
                              "a?subject=x@c.org", "a%40@c.org", "a@c.org&body=x"}) {
    EXPECT_FALSE(isMailAddress(address)) << address;
  }
}

// A stand-in for the desktop's opener that writes down the arguments it was given, and whether it saw the
// developer secret.
class RecordingOpener {
 public:
  RecordingOpener() {
    // The script records the number of arguments, each argument and the secret on lines of their
    // own. It writes to a temporary name and then moves the file into place, so that received()
    // cannot read half a record.
    writeText(program(),
              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" \"${QUELBRINE_SECRET:-no secret}\" > \"$0.args.tmp\" && "
              "mv \"$0.args.tmp\" \"$0.args\"\n");
    std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
  }
  std::filesystem::path program() const { return folder / "opener"; }
  std::filesystem::path record() const { return folder / "opener.args"; }

  // What the opener received, once it has run; empty when it did not run within a few seconds.
  std::string received() const {
    // 500 tries of 10 ms make a wait of about five seconds at most.
    for (int tries = 0; tries < 500 && !std::filesystem::exists(record()); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(record()) ? readText(record()) : "";
  }

  TempFolder folder;
};

TEST(SystemLinkOpener, PassesTheLinkAsOneArgumentAndNoShellReadsIt) {
  RecordingOpener opener;
  SystemLinkOpener links(opener.program().string());
  // In a shell, ${IFS} yields a blank without the link containing one. A real blank would have the
  // link refused before the opener ran.
  const std::string url = "https://example.org/?q=\"x\";touch${IFS}" + (opener.folder / "pwned").string() +
                          "`touch${IFS}pwned`$(touch${IFS}pwned)'";
  setenv(kSecretVariable, "not-for-the-browser", 1);
  ASSERT_TRUE(links.open(url));
  unsetenv(kSecretVariable);
  // The secret is set in this process, yet the script must find it unset.
  EXPECT_EQ(opener.received(), "1\n" + url + "\nno secret\n");
  EXPECT_FALSE(std::filesystem::exists(opener.folder / "pwned"));
  // The commands with a relative name would leave their file in the working directory, so that is
  // looked at as well.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(SystemLinkOpener, OpensAShippedPageAsAFileLink) {
  RecordingOpener opener;
  SystemLinkOpener links(opener.program().string());
  const auto page = opener.folder / "privacy \"ko\";.html";
  writeText(page, "<p>privacy</p>");
  ASSERT_TRUE(links.openFile(page));
  const std::string folder = opener.folder.path().string();
  EXPECT_EQ(opener.received(), "1\nfile://" + folder + "/privacy%20%22ko%22%3B.html\nno secret\n");
}

TEST(SystemLinkOpener, RefusesWhatItMustNotOpen) {
  RecordingOpener opener;
  SystemLinkOpener links(opener.program().string());
  EXPECT_FALSE(links.open("javascript:alert(1)"));
  EXPECT_FALSE(links.open("--version"));
  EXPECT_FALSE(links.openFile("relative/page.html"));
  EXPECT_FALSE(links.openFile(opener.folder / "missing.html"));
  // This path is absolute and exists, so the refusal shows that a folder does not pass for a page.
  EXPECT_FALSE(links.openFile(opener.folder.path()));
  SystemLinkOpener missing((opener.folder / "no-such-program").string());
  EXPECT_FALSE(missing.open("https://example.org"));
  // A program started by mistake needs a moment to leave its record. Without the pause the check
  // could pass before it had run.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(opener.record()));
}

}  // namespace
}  // namespace platform
