// Every Korean text that the game can show has all four translations, with the same placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "core/localization.h"
#include "engine/resources/paths.h"

namespace quelbrine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguages[] = {"English", "Japanese", "ChineseSimplified", "ChineseTraditional"};

// Files whose Korean is no text to translate: the Korean number units are shown as they are.
const std::set<std::string> kUntranslatedSources = {"tolvic_utils.cpp"};

bool hasHangul(const std::string& text) {
  // Hangul syllables U+AC00..U+D7A3 start with the bytes EA B0 .. ED 9E in UTF-8.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
    if ((a == 0xea && b >= 0xb0) || a == 0xeb || a == 0xec || (a == 0xed && b <= 0x9e)) return true;
  }
  return false;
}

std::multiset<std::string> placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{\d+(:[^}]*)?\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string unescaped(const std::string& literal) {
  std::string text;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      text += literal[i];
      continue;
    }
    const char next = literal[++i];
    text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return text;
}

// Korean string literals of the code.
std::set<std::string> koreanInCode() {
  std::set<std::string> texts;
  static const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUELBRINE_SOURCE_DIR) / "src")) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    if (kUntranslatedSources.contains(entry.path().filename().string())) continue;
    const std::string code = readFile(entry.path());
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kLiteral); it != std::sregex_iterator(); ++it)
      if (hasHangul((*it)[1].str())) texts.insert(unescaped((*it)[1].str()));
  }
  return texts;
}

// Korean attribute values of templates, scenes and tables.
std::set<std::string> koreanInContent() {
  std::set<std::string> texts;
  for (const char* folder : {"Prefabs", "Scenes", "Styles", "XmlData"}) {
    const fs::path root = engine::resources::root() / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".xml" || entry.path().filename() == "localization.xml") continue;
      pugi::xml_document document;
      EXPECT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
      for (const pugi::xpath_node& node : document.select_nodes("//@*"))
        if (hasHangul(node.attribute().value())) texts.insert(node.attribute().value());
    }
  }
  return texts;
}

TEST(Translations, EveryEntryHasFourWithItsPlaceholdersUnderAKeyOfItsOwn) {
  pugi::xml_document table;
  ASSERT_TRUE(table.load_file((engine::resources::root() / "XmlData/localization.xml").c_str()));
  std::set<std::string> keys;
  for (const pugi::xml_node& entry : table.document_element().children()) {
    const std::string korean = entry.attribute("Korean").value();
    ASSERT_FALSE(korean.empty()) << "an entry without its Korean source";
    // The first entry of a key wins: a second would never be read, and an edit made to it would not show.
    EXPECT_TRUE(keys.insert(std::string(Localization::keyOf(korean))).second) << korean << " has a second entry";
    for (const char* language : kLanguages) {
      const std::string translated = entry.attribute(language).value();
      EXPECT_FALSE(translated.empty()) << language << " of " << korean;
      EXPECT_EQ(placeholders(translated), placeholders(korean)) << language << " of " << korean;
    }
  }
}

TEST(Translations, EveryKoreanTextOfCodeAndContentIsTranslated) {
  pugi::xml_document table;
  ASSERT_TRUE(table.load_file((engine::resources::root() / "XmlData/localization.xml").c_str()));
  std::set<std::string> keys;
  for (const pugi::xml_node& entry : table.document_element().children())
    keys.insert(std::string(Localization::keyOf(entry.attribute("Korean").value())));
  std::set<std::string> texts = koreanInCode();
  texts.merge(koreanInContent());
  for (const std::string& text : texts)
    EXPECT_TRUE(keys.contains(std::string(Localization::keyOf(text)))) << "no translation of \"" << text << "\"";
}

// A mode keeps the one name its hub button shows in every text that names it, so that a quest or a question reads
// as the button the player knows.
TEST(Translations, EveryTextNamingAModeUsesItsButtonsName) {
  pugi::xml_document table;
  ASSERT_TRUE(table.load_file((engine::resources::root() / "XmlData/localization.xml").c_str()));
  for (const std::string mode : {"디펜스", "탐험", "레이드", "결투"}) {
    const pugi::xml_node button = table.document_element().find_child_by_attribute("Korean", mode.c_str());
    ASSERT_TRUE(button) << mode;
    for (const char* language : {"Japanese", "ChineseSimplified", "ChineseTraditional"}) {
      const std::string name = button.attribute(language).value();
      for (const pugi::xml_node& entry : table.document_element().children()) {
        const std::string korean = entry.attribute("Korean").value();
        if (korean.find(mode) == std::string::npos) continue;
        EXPECT_NE(std::string(entry.attribute(language).value()).find(name), std::string::npos)
            << language << " of \"" << korean << "\" does not say " << name;
      }
    }
  }
}

}  // namespace
}  // namespace quelbrine
