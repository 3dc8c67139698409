#pragma once

#include <stdexcept>
#include <string>

namespace engine::skeleton {

// A skeleton file that cannot be used; the message starts with "file:line: ".
class SkeletonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::skeleton
