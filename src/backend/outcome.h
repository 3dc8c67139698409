#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace backend {

// The numbers are part of the contract: the game branches on some of them.
enum class ErrorCode : int {
  InvalidInput = 1000,
  AccountNotFound = 1001,  // no player with that id or display name
  NotAllowed = 1002,
  NameTakenOtherCase = 1009,  // another player holds the name in another letter case
  NameNotAvailable = 1058,    // another player holds the name as given
  NotLoggedIn = 1074,
  InsufficientFunds = 1110,
  AmountOutOfRange = 1111,
  AlreadyFriends = 1183,
  LimitReached = 1185,
  CouponNotFound = 1200,
  CouponAlreadyUsed = 1201,
  StorageFailed = 1300,  // full disk, damaged or newer database: never answered with fresh data
  Unreachable = 1400,    // the transport could not deliver the call
};

struct Error {
  ErrorCode code;
  std::string message;
};

inline int number(ErrorCode code) { return static_cast<int>(code); }

// The answer of a call that has nothing to say but that it worked.
struct Done {
  bool operator==(const Done&) const = default;
};

// A value or the error that stands in its place.
template <class T>
class Outcome {
 public:
  Outcome(T value) : state_(std::move(value)) {}
  Outcome(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const {
    assert(ok());
    return std::get<0>(state_);
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }
  ErrorCode code() const { return error().code; }

 private:
  std::variant<T, Error> state_;
};

inline Error fail(ErrorCode code, std::string message) { return {code, std::move(message)}; }

}  // namespace backend
