#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// One line of a script that does something: its number, its text as written, and its words. The last
// argument of `give` and `type` is the rest of the line, spaces and all.
struct Command {
  int line = 0;
  std::string text;
  std::string verb;
  std::vector<std::string> arguments;
};

// A line that cannot be run, or a command that failed: the script stops there.
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A script with a line that is not a command as the driver knows it.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, std::string text, const std::string& why)
      : std::runtime_error(why), line(line), text(std::move(text)) {}
  int line;
  std::string text;
};

// Every command of the script, checked for its verb and its number and kind of arguments before anything runs.
// `#` starts a comment; blank lines are skipped. Throws ScriptError for the first line at fault.
std::vector<Command> parseScript(std::string_view script);

// A number of seconds, frames or units as a script gives it; throws CommandFailure naming what it is.
double secondsArgument(const std::string& text);
long long countArgument(const std::string& text);
double numberArgument(const std::string& text);

}  // namespace driver
