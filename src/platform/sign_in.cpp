/*
 * Signs in locally with one fixed id; signing out notifies no listener.
 */
#include "platform/sign_in.h"

namespace platform {

LocalSignIn::LocalSignIn(std::string localId) : localId_(std::move(localId)) {}

Subscription LocalSignIn::onAnswer(std::function<void(bool signedIn)> handler) {
  return answers_.subscribe(std::move(handler));
}

void LocalSignIn::signIn() {
  signedIn_ = !localId_.empty();
  // The state is set first, so a handler that calls playerId() sees this answer.
  answers_.notify(signedIn_);
}

void LocalSignIn::signOut() { signedIn_ = false; }

std::string LocalSignIn::playerId() const { return signedIn_ ? localId_ : std::string(); }

}  // namespace platform
