#pragma once
// The check of an installation folder behind "kx --check-installation".
#include <QString>
#include <QStringList>

// One line per problem found below the folder; empty when the installation is complete.
QStringList Check_Installation(const QString &folder);
