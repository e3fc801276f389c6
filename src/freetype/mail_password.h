#pragma once
// The mail password: asked when needed and kept in memory for the run, or in the desktop's
// keyring (the Secret Service, through libsecret) when the learner asks to remember it.
// It is never written to the settings store or to a file.
#include <QString>

struct Mail_Account;

namespace Mail_Password {
// Whether a Secret Service is running on the session bus.
bool Keyring_Available();
// The password kept for the account: the run's memory first, then the keyring; "" when none.
QString Remembered(const Mail_Account &account);
// Keeps it in memory, and in the keyring when asked; false when the keyring refused it
// (it is then kept in memory only).
bool Keep(const Mail_Account &account, const QString &password, bool in_keyring);
// Forgets it in memory and in the keyring (after the server refused it, or when asked).
void Forget(const Mail_Account &account);
} // namespace Mail_Password
