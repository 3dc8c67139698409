#pragma once

#include <functional>
#include <string>

#include "platform/listeners.h"

namespace platform {

// The platform's game-services sign-in, which yields a stable player id.
class SignIn {
 public:
  virtual ~SignIn() = default;

  // Every answer of a sign-in, started by whoever: true when signed in.
  [[nodiscard]] virtual Subscription onAnswer(std::function<void(bool signedIn)> handler) = 0;
  virtual void signIn() = 0;
  virtual void signOut() = 0;
  virtual bool signedIn() const = 0;
  // Empty while signed out.
  virtual std::string playerId() const = 0;
};

// The sign-in of this device alone: it answers at once, always with the id it was given. Given the device id,
// signing in and falling back to the device both reach the same account.
class LocalSignIn final : public SignIn {
 public:
  explicit LocalSignIn(std::string localId);

  Subscription onAnswer(std::function<void(bool signedIn)> handler) override;
  void signIn() override;
  void signOut() override;
  bool signedIn() const override { return signedIn_; }
  std::string playerId() const override;

 private:
  std::string localId_;
  bool signedIn_ = false;
  Listeners<bool> answers_;
};

}  // namespace platform
