/*
 * Turns a script's text into checked commands, one for each line that holds more than blanks and a
 * comment. parseScript() strips the line, looks up the verb's shape, splits the arguments by it,
 * and then checks their number before their values. The first mistake throws a ScriptError with
 * its line, so a caller gets the whole script or nothing. The argument readers at the end serve
 * both this check and the driver, which converts the same texts again when it runs them.
 */
#include "driver/script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace driver {
namespace {

// How many arguments a command takes, and whether its last one is the rest of the line.
struct Shape {
  int least = 0;
  int most = 0;
  bool restOfLine = false;
};

// A new command needs an entry here as well as a branch in Driver::execute().
const std::map<std::string, Shape, std::less<>>& shapes() {
  static const std::map<std::string, Shape, std::less<>> table{
      {"give", {2, 2, true}}, {"start", {0, 0}}, {"enter", {1, 1}}, {"wait", {1, 1}},       {"until", {2, 2}},
      {"tap", {1, 1}},        {"hold", {2, 2}},  {"drag", {3, 3}},  {"type", {1, 1, true}}, {"key", {1, 2}},
      {"away", {1, 1}},       {"text", {1, 1}},  {"tree", {0, 1}},  {"stored", {1, 1}},     {"shot", {1, 1}},
      {"frames", {1, 1}},     {"never", {1, 2}}, {"late", {2, 2}},  {"check", {0, 0}},      {"background", {0, 0}},
  };
  return table;
}

// The carriage return is included so that scripts with Windows line ends read the same.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The line without its comment. A `#` inside the text of `give` or `type` is part of it only when it does not
// follow a blank, so that JSON and colour codes pass.
std::string_view withoutComment(std::string_view line) {
  // "type a#b" stays whole, while "type a #b" is cut to "type a ".
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

std::vector<std::string> words(std::string_view text, const Shape& shape) {
  std::vector<std::string> found;
  while (!(text = trimmed(text)).empty()) {
    // Once only the last argument is due, the remainder is taken as it stands, with its inner
    // blanks. For give (most = 2) that is after one word; for type (most = 1) it is at once, so
    // "type Ann Lee" has the single argument "Ann Lee".
    if (shape.restOfLine && static_cast<int>(found.size()) == shape.most - 1) {
      found.emplace_back(text);
      break;
    }
    const auto end = text.find_first_of(" \t");
    found.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end);
  }
  return found;
}

// Relies on the number of arguments having been checked, since it indexes them freely. The
// converted values are dropped; the calls matter only for what they throw.
void check(const Command& command) {
  const std::vector<std::string>& a = command.arguments;
  if (command.verb == "until" && a[0] != "scene" && a[0] != "shown" && a[0] != "gone")
    throw CommandFailure("until waits for \"scene NAME\", \"shown PATH\" or \"gone PATH\"");
  if (command.verb == "key" && a[0] != "back" && a[0] != "left" && a[0] != "right")
    throw CommandFailure("a key is back, left or right");
  if (command.verb == "wait" || command.verb == "away") secondsArgument(a[0]);
  if (command.verb == "hold" || (command.verb == "key" && a.size() == 2)) secondsArgument(a[1]);
  if (command.verb == "drag") numberArgument(a[1]), numberArgument(a[2]);
  // Driver::frames() divides by this count, so zero must not get through.
  if (command.verb == "frames" && countArgument(a[0]) < 1) throw CommandFailure("frames needs at least one frame");
}

}  // namespace

std::vector<Command> parseScript(std::string_view script) {
  std::vector<Command> commands;
  std::istringstream lines{std::string(script)};
  std::string line;
  // Blank and comment lines are counted too, so the number matches what an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string_view text = trimmed(withoutComment(line));
    if (text.empty()) continue;
    // The text is copied because the view points into line, which the next getline overwrites.
    Command command{number, std::string(text), {}, {}};
    const auto verbEnd = text.find_first_of(" \t");
    command.verb = std::string(text.substr(0, verbEnd));
    const auto shape = shapes().find(command.verb);
    if (shape == shapes().end())
      throw ScriptError(number, command.text, "there is no command \"" + command.verb + "\"");
    // Any surplus words are kept, so that the count below can refuse them.
    command.arguments = words(verbEnd == std::string_view::npos ? "" : text.substr(verbEnd), shape->second);
    const int count = static_cast<int>(command.arguments.size());
    if (count < shape->second.least || count > shape->second.most) {
      const Shape& s = shape->second;
      throw ScriptError(number, command.text,
                        command.verb + " takes " +
                            (s.least == s.most ? std::to_string(s.least)
                                               : std::to_string(s.least) + " to " + std::to_string(s.most)) +
                            (s.most == 1 ? " argument" : " arguments") + ", not " + std::to_string(count));
    }
    try {
      check(command);
    } catch (const CommandFailure& failure) {
      throw ScriptError(number, command.text, failure.what());
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

double numberArgument(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "5s" fails. from_chars accepts "inf" and "nan", hence the
  // test for a finite value.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw CommandFailure("\"" + text + "\" is not a number");
  return value;
}

double secondsArgument(const std::string& text) {
  const double seconds = numberArgument(text);
  if (seconds < 0) throw CommandFailure("\"" + text + "\" is not a number of seconds (0 or more)");
  return seconds;
}

// Whole numbers only: "2.5" stops at the point and is refused. A minus sign is accepted, so a
// lower limit is set elsewhere, as check() does for frames.
long long countArgument(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) throw CommandFailure("\"" + text + "\" is not a count");
  return value;
}

}  // namespace driver
