#pragma once
// Private temporary copies of the free-typing document, handed to the mail window and to
// other programs. They live in one folder of the user's own (mode 0700) under the system's
// temporary folder; each copy gets a new name ("KX" + time stamp, a counter added when
// that name is taken) and is created exclusively with mode 0600, so two commands in the
// same second never share a file and no other user can read or swap one. Copies are
// removed when the program ends and, should it end abruptly, at its next start.
#include <QByteArray>
#include <QDateTime>
#include <QString>

// Year, month, day, hour, minute and second as plain numbers joined: "2026121395007".
QString Time_Stamp_Text(const QDateTime &when = QDateTime::currentDateTime());

namespace Temp_Documents {
// The private folder (created when missing); "" when no private folder can be had.
QString Folder();
// Writes a new copy with this suffix (".rtf", ".txt"); its path, or "" on failure (a full
// disk leaves no partial file behind).
QString Write(const QString &suffix, const QByteArray &bytes);
// Removes every copy in the folder.
void Remove_All();
} // namespace Temp_Documents
