// Writes numbered keys into a settings store without end, printing each key's number once
// its write has completed. The crash test kills it in the middle.
//   child_store_writer STORE_FILE FIRST_NUMBER
#include "settings/store.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: child_store_writer STORE_FILE FIRST_NUMBER\n");
        return 2;
    }
    if (!Use_Settings_File(QString::fromLocal8Bit(argv[1])))
        return 3;
    const QString padding(300, QLatin1Char('p')); // long values make the log grow and checkpoint
    for (long long i = QByteArray(argv[2]).toLongLong();; ++i) {
        const QString number = QString::number(i);
        const QString section = QStringLiteral("Setting\\Crash\\") + QString::number(i % 20);
        if (!Save_Setting(section, QStringLiteral("Key ") + number, number + padding)
            || !Save_Setting(QStringLiteral("Setting\\Crash"), QStringLiteral("Last"), number))
            return 4;
        std::printf("%lld\n", i);
        std::fflush(stdout);
    }
}
