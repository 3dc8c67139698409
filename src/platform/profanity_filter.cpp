/*
 * Decides whether a text holds a listed word or term. parse sorts the list into sets and vectors
 * by section and mark, folding width and case as containsForbidden does for the text, so that both
 * sides compare equal. A text then passes two checks: its runs of Latin letters are looked up as
 * whole words, and afterwards all its letters, joined without separators, are searched for terms.
 * Harmless entries act within their own check only: a harmless word clears a whole word, a
 * harmless term clears a span of the joined letters.
 */
#include "platform/profanity_filter.h"

#include <utf8cpp/utf8.h>

#include <algorithm>

#include "platform/owner_file.h"
#include "platform/text_lines.h"

namespace platform {
namespace {

constexpr std::size_t kMaxListBytes = 1024 * 1024;

// Fullwidth forms and the ideographic space fold to ASCII, so that "ＦＵＣＫ" is "FUCK".
char32_t narrowed(char32_t c) {
  // The fullwidth block mirrors ASCII "!" to "~" at a fixed distance: U+FF21 minus 0xFEE0 is 0x41,
  // "A".
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
  return c == 0x3000 ? U' ' : c;
}

bool isUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }

// Only A to Z change. Accented capitals stay as they are, in the list and in the text alike.
char32_t lowered(char32_t c) { return isUpper(c) ? c + ('a' - 'A') : c; }

bool isLatinLetter(char32_t c) {
  // U+00D7 and U+00F7 are the multiplication and division signs, which lie among the accented
  // letters.
  return (c >= 'a' && c <= 'z') || isUpper(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Blanks, digits, punctuation and symbols: what may stand between the letters of a term without breaking it.
bool isSeparator(char32_t c) {
  if (c < 0x80) return !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z');
  constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x80, 0xBF},        // Latin-1 punctuation and symbols
      {0x2000, 0x2BFF},    // general punctuation, arrows, shapes and other symbols
      {0x3000, 0x303F},    // CJK punctuation
      {0x30FB, 0x30FB},    // katakana middle dot
      {0xFE00, 0xFE6F},    // variation selectors and small forms
      {0xFF5F, 0xFF65},    // halfwidth punctuation
      {0xFFE0, 0xFFFF},    // fullwidth symbols and specials
      {0x1F000, 0x1FAFF},  // emoji and pictographs
  };
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [c](const auto& range) { return c >= range.first && c <= range.second; });
}

std::u32string narrowedText(std::string_view text) {
  // utf8to32 throws on invalid input, so callers check the text with is_valid first.
  std::u32string out = utf8::utf8to32(text);
  std::transform(out.begin(), out.end(), out.begin(), narrowed);
  return out;
}

std::u32string loweredText(std::u32string text) {
  std::transform(text.begin(), text.end(), text.begin(), lowered);
  return text;
}

// A word and, when it is written in camel case ("WhatTheHeck"), each of its parts, all in lower case.
std::vector<std::u32string> wordAndParts(const std::u32string& word) {
  std::vector<std::u32string> out{loweredText(word)};
  std::size_t start = 0;
  for (std::size_t at = 1; at < word.size(); ++at) {
    // A part starts where a capital follows a character that is none, so a row of capitals stays
    // together: "fooBAR" gives "foobar", "foo" and "bar", while "ABCdef" gives only "abcdef".
    if (isUpper(word[at]) && !isUpper(word[at - 1])) {
      out.push_back(loweredText(word.substr(start, at - start)));
      start = at;
    }
  }
  if (start > 0) out.push_back(loweredText(word.substr(start)));
  return out;
}

// The maximal runs of characters that satisfy `inside`.
template <typename Inside>
std::vector<std::u32string> runsOf(const std::u32string& text, Inside inside) {
  // The last run is the one being filled. A new one opens only after a filled one, so several
  // separators in a row add nothing: "ab, cd" gives "ab" and "cd", and an empty text gives no
  // runs.
  std::vector<std::u32string> runs(1);
  for (const char32_t c : text) {
    if (inside(c)) {
      runs.back() += c;
    } else if (!runs.back().empty()) {
      runs.emplace_back();
    }
  }
  if (runs.back().empty()) runs.pop_back();
  return runs;
}

bool contains(const std::u32string& text, const std::u32string& part) {
  return text.find(part) != std::u32string::npos;
}

}  // namespace

ProfanityFilter ProfanityFilter::parse(std::string_view list, std::string_view source) {
  ProfanityFilter filter;
  std::string_view section;
  std::vector<std::pair<std::u32string, int>> harmlessTermLines;
  forEachLine(list, [&](int lineNumber, std::string_view line) {
    const auto fail = [&](std::string_view why) {
      throw ProfanityListError(std::string(source) + " line " + std::to_string(lineNumber) + ": " + std::string(why));
    };
    if (!utf8::is_valid(line.begin(), line.end())) fail("is not valid UTF-8");
    if (line.empty() || line.front() == '#') return;
    if (line.front() == '[') {
      if (line != "[words]" && line != "[terms]") fail("is no section: only [words] and [terms] are");
      section = line;
      return;
    }
    if (section.empty()) fail("stands before [words] or [terms]");
    // "!" marks a harmless entry in either section and "=" a term that must match a whole run;
    // '\0' stands for no mark.
    const char mark = line.front() == '!' || line.front() == '=' ? line.front() : '\0';
    std::string_view entry = mark ? line.substr(1) : line;
    const bool prefix = entry.ends_with('*');
    if (prefix) entry.remove_suffix(1);
    const std::u32string term = loweredText(narrowedText(entry));
    // A lone "!" or "*" ends here. An empty prefix or term would match every word or text.
    if (term.empty()) fail("names no word");
    if (section == "[words]") {
      if (mark == '=') fail("words always match whole: \"=\" belongs to [terms]");
      if (prefix && mark == '!') fail("a harmless word cannot end in \"*\"");
      // forbiddenWord is only given runs of Latin letters, so an entry with any other character
      // could never match.
      if (!std::all_of(term.begin(), term.end(), isLatinLetter)) fail("a word holds Latin letters only");
      if (mark == '!') {
        filter.harmlessWords_.insert(term);
      } else if (prefix) {
        filter.wordPrefixes_.push_back(term);
      } else {
        filter.words_.insert(term);
      }
      return;
    }
    if (prefix) fail("terms match anywhere already: \"*\" belongs to [words]");
    // Separators are taken out of the text before the search, so a term that contains one could
    // never be found.
    if (std::any_of(term.begin(), term.end(), isSeparator)) fail("a term holds no blank, digit or punctuation");
    if (mark == '!') {
      // Held back until the whole list is read, because the term it contains may stand on a later
      // line.
      harmlessTermLines.emplace_back(term, lineNumber);
    } else if (mark == '=') {
      filter.wholeTerms_.insert(term);
    } else {
      filter.terms_.push_back(term);
    }
  });
  // A harmless word that contains no term is a slip of the list's author: it would protect nothing.
  for (const auto& [word, lineNumber] : harmlessTermLines) {
    // Only terms_ counts here, since forbiddenTerm lets harmless spans excuse those and not the
    // whole terms.
    if (std::none_of(filter.terms_.begin(), filter.terms_.end(),
                     [&](const auto& term) { return contains(word, term); })) {
      throw ProfanityListError(std::string(source) + " line " + std::to_string(lineNumber) +
                               ": the harmless word contains no listed term");
    }
    filter.harmlessTerms_.push_back(word);
  }
  return filter;
}

ProfanityFilter ProfanityFilter::load(const std::filesystem::path& file) {
  std::optional<std::string> list;
  try {
    list = readFile(file, kMaxListBytes);
  } catch (const std::exception& error) {
    throw ProfanityListError(error.what());
  }
  if (!list) throw ProfanityListError(file.string() + " is missing");
  return parse(*list, file.string());
}

bool ProfanityFilter::containsForbidden(std::string_view text) const {
  if (text.size() > kMaxCheckedBytes || text.find('\0') != std::string_view::npos ||
      !utf8::is_valid(text.begin(), text.end())) {
    return true;
  }
  const std::u32string narrow = narrowedText(text);
  // The case is still untouched at this point, because wordAndParts needs the capitals to find the
  // parts.
  for (const std::u32string& run : runsOf(narrow, isLatinLetter)) {
    for (const std::u32string& word : wordAndParts(run)) {
      if (forbiddenWord(word)) return true;
    }
  }
  std::u32string letters;
  // Joining the letters finds a term that is spread out: "a-b c" becomes "abc". The runs below
  // keep the separators as borders, and Latin letters end them too, so a whole term matches only
  // when it stands alone between such borders.
  std::copy_if(narrow.begin(), narrow.end(), std::back_inserter(letters), [](char32_t c) { return !isSeparator(c); });
  const auto runs = runsOf(narrow, [](char32_t c) { return !isSeparator(c) && !isLatinLetter(c); });
  return forbiddenTerm(loweredText(letters), runs);
}

bool ProfanityFilter::forbiddenWord(const std::u32string& word) const {
  // Looked up first, so that an exception can be cut out of a prefix: with "ab*" and "!abc", "abc"
  // passes and "abd" is forbidden.
  if (harmlessWords_.contains(word)) return false;
  return words_.contains(word) || std::any_of(wordPrefixes_.begin(), wordPrefixes_.end(),
                                              [&word](const auto& prefix) { return word.starts_with(prefix); });
}

bool ProfanityFilter::forbiddenTerm(const std::u32string& letters, const std::vector<std::u32string>& runs) const {
  if (std::any_of(runs.begin(), runs.end(), [this](const auto& run) { return wholeTerms_.contains(run); })) return true;
  // Where a harmless word stands, the terms inside it do not count.
  std::vector<std::pair<std::size_t, std::size_t>> harmless;  // [begin, end) in `letters`
  for (const std::u32string& word : harmlessTerms_) {
    // Stepping on by one character also finds overlapping places: "aa" stands in "aaa" at 0 and at
    // 1.
    for (std::size_t at = letters.find(word); at != std::u32string::npos; at = letters.find(word, at + 1)) {
      harmless.emplace_back(at, at + word.size());
    }
  }
  for (const std::u32string& term : terms_) {
    for (std::size_t at = letters.find(term); at != std::u32string::npos; at = letters.find(term, at + 1)) {
      // The term must lie wholly inside one harmless span. With harmless "xaby" and term "ab", the
      // letters "xabyab" have the span [0, 4): the "ab" at 1 is excused, but the one at 4 ends at
      // 6 and forbids the text.
      const bool excused = std::any_of(harmless.begin(), harmless.end(), [&](const auto& span) {
        return span.first <= at && at + term.size() <= span.second;
      });
      if (!excused) return true;
    }
  }
  return false;
}

}  // namespace platform
