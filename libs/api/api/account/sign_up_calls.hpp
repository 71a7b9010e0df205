#pragma once

// Creating an account or a session by other means than the password login, and the small
// account calls below /api/auth/. The calls that answer with a sign-in store it as the
// client's session before they return it. Nothing below /api/auth/ refreshes the token.

#include <string>

#include "api/auth/auth_response.hpp"
#include "api/client/api_client.hpp"

namespace tivak::api::account {

ApiOperation<AuthResponse> register_account(ApiClient client, std::string username,
                                            std::string email, std::string password, bool invite);
ApiOperation<AuthResponse> create_guest_account(ApiClient client, std::string nickname,
                                                bool invite);
ApiOperation<AuthResponse> enroll(ApiClient client, std::string email, std::string password,
                                  std::string username);
ApiOperation<void> forgot_password(ApiClient client, std::string email);
ApiOperation<void> send_verification_email(ApiClient client);
ApiOperation<void> change_email(ApiClient client, std::string email, std::string password);
ApiOperation<AuthResponse> reset_password(ApiClient client, std::string email, std::string token,
                                          std::string new_password);
// Whether the user name is free.
ApiOperation<bool> check_username(ApiClient client, std::string name);
// The hand-off code for a challenge.
ApiOperation<std::string> handoff(ApiClient client, std::string challenge);
ApiOperation<AuthResponse> redeem_handoff(ApiClient client, std::string code, std::string verifier);
ApiOperation<void> change_password(ApiClient client, std::string current, std::string next);

}  // namespace tivak::api::account
