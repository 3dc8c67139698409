/*
 * Builds the game's settings in layers: built-in defaults, then the settings file, then the
 * backend from the command line, then the developer secret. One table of rules holds each key's
 * section, default text, help and check; the parser looks keys up in it and the template is
 * printed from it. Checks return the reason for a refusal as text, and the caller turns that into
 * a SettingsError with the place and the key.
 */
#include "platform/settings.h"

#include <spdlog/spdlog.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <system_error>

#include "platform/data_folder.h"
#include "platform/links.h"
#include "platform/owner_file.h"
#include "platform/store_catalog.h"
#include "platform/text_lines.h"

namespace platform {
namespace {

constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;
constexpr std::size_t kMinSecretBytes = 16;
constexpr std::size_t kMaxSecretBytes = 256;
constexpr std::size_t kMaxTitleIdBytes = 64;
// These limits count bytes, not characters: a Hangul syllable takes three in UTF-8, so a 200-byte
// subject holds at most 66 of them.
constexpr std::size_t kMaxSubjectBytes = 200;
constexpr std::size_t kMaxPriceBytes = 64;
constexpr std::string_view kDefaultTitleId = "quelbrine";
constexpr std::string_view kDefaultSubject = "Quelbrine translation";
constexpr std::string_view kEmbedded = "embedded";
constexpr std::string_view kPricesSection = "prices";

// What a rule says of a value it refuses; empty when the value is taken.
using Verdict = std::string;
using Apply = std::function<Verdict(Settings&, std::string_view value, const std::filesystem::path& folder)>;

// The texts are views, so they must point at storage that outlives the table, such as literals.
// defaultText is only printed in the template; the value in force comes from defaults(), so the
// two have to agree.
struct Rule {
  std::string_view section;
  std::string_view name;
  std::string_view defaultText;
  std::string_view help;
  Apply apply;
};

bool hasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would count as
    // below ' ' without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == 0x7f;
  });
}

Verdict plainText(std::string_view value, std::size_t maxBytes) {
  if (value.size() > maxBytes) return "is longer than " + std::to_string(maxBytes) + " bytes";
  if (hasControl(value)) return "holds a control character";
  return {};
}

Verdict secretVerdict(std::string_view value) {
  if (value.size() < kMinSecretBytes || value.size() > kMaxSecretBytes) {
    return "must be " + std::to_string(kMinSecretBytes) + " to " + std::to_string(kMaxSecretBytes) + " characters";
  }
  const bool printable = std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 0x7f; });
  return printable ? Verdict() : "may hold only printable ASCII characters without blanks";
}

// Writes `out` only when it takes the value, and fills either file or url and empties the other;
// resolveSecret tells a hosted service by its url. The word is tried first, then anything with
// "://" as a URL, and the rest is a path. A database file that really is called embedded can be
// given as ./embedded.
Verdict backendVerdict(BackendAddress& out, std::string_view value, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& base) {
  if (value.empty()) return "is empty";
  if (value == kEmbedded) {
    out = {.file = dataFolder / kEmbeddedBackendFile, .url = {}};
    return {};
  }
  if (value.find("://") != std::string_view::npos) {
    if (!isWebAddress(value)) return "is not an http:// or https:// address with a host";
    out = {.file = {}, .url = std::string(value)};
    return {};
  }
  if (hasControl(value)) return "holds a control character";
  std::filesystem::path file(value);
  if (file.is_relative()) file = base / file;
  // A path with nothing at it yet passes; only an existing folder is refused.
  if (std::filesystem::is_directory(file)) return file.string() + " is a folder, not a database file";
  out = {.file = file, .url = {}};
  return {};
}

// Makes the check for one link field, chosen by member pointer. An empty value is taken and leaves
// the link unset.
Apply webLink(std::string OutwardLinks::*field) {
  return [field](Settings& settings, std::string_view value, const std::filesystem::path&) -> Verdict {
    if (!value.empty() && !isWebAddress(value)) return "is not an http:// or https:// address without blanks";
    settings.links.*field = value;
    return {};
  };
}

// Built once, on first use, and not changed afterwards, so iterators into it stay valid. Rules of
// one section must stay next to each other: settingsTemplate starts a new heading whenever the
// section changes.
const std::vector<Rule>& rules() {
  static const std::vector<Rule> kRules = [] {
    std::vector<Rule> list{
        {"backend", "address", kEmbedded,
         "The game service. \"embedded\" runs it inside the game on backend.sqlite in this folder; a file path\n"
         "runs it on that database file (relative paths are inside this folder); an http:// or https:// URL\n"
         "reaches a hosted one.",
         [](Settings& s, std::string_view value, const std::filesystem::path& folder) {
           return backendVerdict(s.backend, value, folder, folder);
         }},
        {"backend", "title", kDefaultTitleId, "The game's title identifier on the service.",
         [](Settings& s, std::string_view value, const std::filesystem::path&) -> Verdict {
           const bool ok = std::all_of(value.begin(), value.end(), [](char c) {
             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
           });
           // all_of is true for an empty text, hence the separate test for one.
           if (value.empty() || value.size() > kMaxTitleIdBytes || !ok) {
             return "must be 1 to 64 letters, digits, \".\", \"_\" or \"-\"";
           }
           s.titleId = value;
           return {};
         }},
        {"backend", "secret", "",
         "The developer secret that the service expects. Empty: the embedded service makes one and keeps it\n"
         "in this folder; a hosted service needs it given. QUELBRINE_SECRET in the environment goes over it.\n"
         "A file that holds a secret should be readable by you only.",
         [](Settings& s, std::string_view value, const std::filesystem::path&) -> Verdict {
           // An empty secret counts as not given, so the 16-byte minimum does not apply;
           // resolveSecret decides later whether that will do.
           if (value.empty()) return {};
           Verdict verdict = secretVerdict(value);
           if (verdict.empty()) s.developerSecret = value;
           return verdict;
         }},
        {"backend", "plain_http", "no",
         "\"yes\" lets the game reach a hosted service at an http:// address on another machine, which sends\n"
         "the session and the secret unencrypted: for a network you trust only. https:// needs no such leave.",
         [](Settings& s, std::string_view value, const std::filesystem::path&) -> Verdict {
           if (value != "yes" && value != "no") return "must be \"yes\" or \"no\"";
           s.plainHttp = value == "yes";
           return {};
         }},
        {"links", "store", "", "The game's page in the store, opened for a review or an update.",
         webLink(&OutwardLinks::storePage)},
        {"links", "community", "", "The community board (shown to Korean players).",
         webLink(&OutwardLinks::communityBoard)},
        {"links", "chat", "", "The players' chat room.", webLink(&OutwardLinks::chatRoom)},
        {"links", "privacy_ko", "", "The privacy page in Korean.", webLink(&OutwardLinks::privacyKorean)},
        {"links", "privacy_en", "", "The privacy page for every other language.",
         webLink(&OutwardLinks::privacyEnglish)},
        {"links", "translators", "", "The mail address of the translation volunteers.",
         [](Settings& s, std::string_view value, const std::filesystem::path&) -> Verdict {
           if (!value.empty() && !isMailAddress(value)) return "is not a plain mail address such as name@example.org";
           s.links.translatorsMail = value;
           return {};
         }},
        {"links", "translators_subject", kDefaultSubject, "The subject of a new mail to the translation volunteers.",
         [](Settings& s, std::string_view value, const std::filesystem::path&) {
           Verdict verdict = plainText(value, kMaxSubjectBytes);
           if (verdict.empty()) s.links.translatorsSubject = value;
           return verdict;
         }},
    };
    for (std::size_t index = 0; index < kStoreCatalog.size(); ++index) {
      // The rule keeps the index because prices[index] is where defaults() put the same catalogue
      // entry. Both loops must run over kStoreCatalog in the same order.
      list.push_back({kPricesSection,
                      kStoreCatalog[index].id,
                      kStoreCatalog[index].defaultPrice,
                      {},
                      [index](Settings& s, std::string_view value, const std::filesystem::path&) {
                        Verdict verdict = value.empty() ? "is empty" : plainText(value, kMaxPriceBytes);
                        if (verdict.empty()) s.prices[index].price = value;
                        return verdict;
                      }});
    }
    return list;
  }();
  return kRules;
}

Settings defaults(const std::filesystem::path& dataFolder) {
  Settings settings{
      .dataFolder = dataFolder,
      .backend = {.file = dataFolder / kEmbeddedBackendFile, .url = {}},
      .titleId = std::string(kDefaultTitleId),
      .developerSecret = {},
      .links = {.translatorsSubject = std::string(kDefaultSubject)},
      .prices = {},
  };
  // One entry per product up front, so a price rule can assign by index, and products the file
  // does not mention keep their default.
  for (const CatalogProduct& product : kStoreCatalog) {
    settings.prices.push_back({std::string(product.id), std::string(product.defaultPrice)});
  }
  return settings;
}

bool knownSection(std::string_view name) {
  return std::any_of(rules().begin(), rules().end(), [name](const Rule& rule) { return rule.section == name; });
}

// Any group or other bit counts: mode 0640 leaves 040 and gives true, 0600 leaves nothing and
// gives false.
bool othersMayRead(const std::filesystem::path& file) {
  using std::filesystem::perms;
  const perms mode = std::filesystem::status(file).permissions();
  return (mode & (perms::group_all | perms::others_all)) != perms::none;
}

// A usable environment value wins over a secret in the file; an unusable one throws and does not
// fall back to the file. Must run once the backend is final, as only a URL makes a missing secret
// an error.
void resolveSecret(Settings& settings, const std::filesystem::path& settingsFile) {
  const char* fromEnvironment = std::getenv(kSecretVariable);
  // A variable that is set but empty counts as not set.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
    if (Verdict verdict = secretVerdict(fromEnvironment); !verdict.empty()) {
      throw SettingsError("the environment", kSecretVariable, verdict);
    }
    settings.developerSecret = fromEnvironment;
    return;
  }
  if (!settings.developerSecret.empty()) {
    if (othersMayRead(settingsFile)) {
      spdlog::warn("{} holds the developer secret and can be read by others", settingsFile.string());
    }
    return;
  }
  // The embedded service makes a secret of its own; a hosted one has the secret that its host chose.
  if (!settings.backend.url.empty()) {
    throw SettingsError(
        settingsFile.string(), "backend.secret",
        "a hosted game service needs its developer secret (or set " + std::string(kSecretVariable) + ")");
  }
}

}  // namespace

// The base class is built before the members, so what() is put together from the arguments before
// they are moved away. With a key it reads "place: key: why"; with an empty key that part and its
// colon drop out.
SettingsError::SettingsError(std::string where, std::string key, std::string why)
    : std::runtime_error(where + ": " + (key.empty() ? "" : key + ": ") + why),
      where_(std::move(where)),
      key_(std::move(key)),
      why_(std::move(why)) {}

// `file` is not opened here and serves only to name the line in errors. The first bad line throws
// out of the loop, so the caller gets complete settings or none.
Settings parseSettings(std::string_view text, const std::filesystem::path& file,
                       const std::filesystem::path& dataFolder) {
  Settings settings = defaults(dataFolder);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // With the mark left on, a first line of "[backend]" would not start with "[" and would be
  // refused.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string section;
  std::set<std::string, std::less<>> seen;
  forEachLine(text, [&](int lineNumber, std::string_view line) {
    const std::string where = file.string() + " line " + std::to_string(lineNumber);
    if (!utf8::is_valid(line.begin(), line.end())) throw SettingsError(where, "", "is not valid UTF-8");
    // Only a whole line can be a comment: in "title = abc # x" the value is "abc # x".
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    if (line.front() == '[') {
      // A lone "[" fails here, since it is its own last character; past this test the line has at
      // least two characters and size() - 2 cannot wrap.
      if (line.back() != ']') throw SettingsError(where, "", "a section name must end with \"]\"");
      section = trimmedBlanks(line.substr(1, line.size() - 2));
      if (!knownSection(section)) throw SettingsError(where, "[" + section + "]", "is no section of the settings");
      return;
    }
    // Splits at the first "=", so a value may hold more: "a = b=c" gives the name a and the value
    // b=c.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw SettingsError(where, "", "is neither \"key = value\" nor [section]");
    const std::string_view name = trimmedBlanks(line.substr(0, equals));
    const std::string_view value = trimmedBlanks(line.substr(equals + 1));
    if (section.empty()) throw SettingsError(where, std::string(name), "stands before any [section]");
    const std::string key = section + "." + std::string(name);
    const auto rule = std::find_if(rules().begin(), rules().end(),
                                   [&](const Rule& r) { return r.section == section && r.name == name; });
    if (rule == rules().end()) throw SettingsError(where, key, "is no setting");
    // The key includes its section, so a repeat is found even when the section was opened again
    // further down.
    if (!seen.insert(key).second) throw SettingsError(where, key, "is set twice");
    if (Verdict verdict = rule->apply(settings, value, dataFolder); !verdict.empty()) {
      throw SettingsError(where, key, verdict);
    }
  });
  return settings;
}

// Section headings are written live and keys commented out, so the text parses to the defaults and
// a key can be uncommented where it stands.
std::string settingsTemplate() {
  std::string text =
      "# Quelbrine's settings for this data folder.\n"
      "# \"key = value\" sets a key of the [section] above it; a line that starts with # is a comment.\n"
      "# Every key is optional: the commented lines show the defaults. A setting that cannot be used stops the\n"
      "# game with the line, the key and the reason.\n";
  std::string_view section;
  for (const Rule& rule : rules()) {
    if (rule.section != section) {
      section = rule.section;
      text += "\n[" + std::string(section) + "]\n";
      if (section == kPricesSection)
        text += "# The price text that the store shows for each product. No money is taken.\n";
    }
    forEachLine(rule.help, [&text](int, std::string_view line) { text += "# " + std::string(line) + "\n"; });
    text += "# " + std::string(rule.name) + " =" + (rule.defaultText.empty() ? "" : " ") +
            std::string(rule.defaultText) + "\n";
  }
  return text;
}

Settings loadSettings(const LaunchOptions& options) {
  std::filesystem::path dataFolder = options.dataFolder.value_or(std::filesystem::path());
  // An empty --data is a mistake, while an absent one means the default folder; value_or above
  // makes both look alike, so the option itself is asked.
  if (options.dataFolder && dataFolder.empty()) throw SettingsError("the command line", "--data", "is empty");
  std::filesystem::path file;
  try {
    if (!options.dataFolder) dataFolder = defaultDataFolder();
    // Made absolute first, so the paths built from it do not depend on the working directory
    // later.
    dataFolder = std::filesystem::absolute(dataFolder);
    makePrivateFolder(dataFolder);
    file = dataFolder / kSettingsFile;
  } catch (const std::exception& error) {
    throw SettingsError(dataFolder.string(), "", error.what());
  }
  std::optional<std::string> text;
  try {
    text = readFile(file, kMaxSettingsBytes);
  } catch (const std::exception& error) {
    throw SettingsError(file.string(), "", error.what());
  }
  if (!text) {
    try {
      // A failed write is only logged: the template holds nothing but defaults, which the empty
      // text below gives as well.
      replaceFile(file, settingsTemplate());
    } catch (const std::system_error& error) {
      spdlog::warn("no settings file was written: {}", error.what());
    }
  }
  Settings settings = parseSettings(text.value_or(""), file, dataFolder);
  // Comes after the file so that it wins over the address given there. A relative path typed on
  // the command line starts at the working directory, not at the data folder.
  if (options.backend) {
    if (Verdict verdict =
            backendVerdict(settings.backend, *options.backend, dataFolder, std::filesystem::current_path());
        !verdict.empty()) {
      throw SettingsError("the command line", "--backend", verdict);
    }
  }
  resolveSecret(settings, file);
  return settings;
}

}  // namespace platform
