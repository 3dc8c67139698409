#pragma once

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfanityListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Answers whether a text contains a forbidden word of its list (the list's own head says how terms match).
// It does not refuse a harmless word that merely contains a listed one: Latin words match as whole words,
// and a term inside a listed harmless word does not count.
class ProfanityFilter {
 public:
  // Throws ProfanityListError naming `source` and the line.
  static ProfanityFilter parse(std::string_view list, std::string_view source);
  static ProfanityFilter load(const std::filesystem::path& file);

  // A text that is not valid UTF-8 or holds a NUL is refused too: it cannot be checked, or shown. So is one
  // longer than kMaxCheckedBytes, far beyond any name or chat line.
  bool containsForbidden(std::string_view text) const;
  static constexpr std::size_t kMaxCheckedBytes = 64 * 1024;

 private:
  ProfanityFilter() = default;
  bool forbiddenWord(const std::u32string& word) const;
  bool forbiddenTerm(const std::u32string& letters, const std::vector<std::u32string>& runs) const;

  std::set<std::u32string> words_;
  std::vector<std::u32string> wordPrefixes_;
  std::set<std::u32string> harmlessWords_;
  std::vector<std::u32string> terms_;
  std::set<std::u32string> wholeTerms_;
  std::vector<std::u32string> harmlessTerms_;
};

}  // namespace platform
