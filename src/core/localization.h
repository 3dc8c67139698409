#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace quelbrine {

// Korean is the source of every text and its own key; other languages are looked up by its first 100 characters.
class Localization {
 public:
  static constexpr std::size_t maxlanguageLength = 100;

  // Replaces the translations with those of one language of the table text ("English", "Japanese",
  // "ChineseSimplified", "ChineseTraditional"); "Korean" or an empty name clears them. False, keeping the
  // entries read so far, when an entry with a translation has no Korean source or the text is no XML.
  bool load(std::string_view languageName, const std::string& tableText);

  // The chosen language's text for a Korean one; the Korean text itself when there is none.
  std::string getString(std::string_view korean) const;

  std::size_t size() const { return translations_.size(); }

  // The key of a text: its first 100 characters (counted as the platform counts them, in UTF-16 units).
  static std::string_view keyOf(std::string_view korean);

 private:
  std::unordered_map<std::string, std::string> translations_;
};

}  // namespace quelbrine
