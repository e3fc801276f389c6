// Settings store speed: writing one remembered position and reading one key, on stores of
// 100, 10,000 and 100,000 keys. Targets: write median <= 0.2 ms, read median <= 0.05 ms.
#include "settings/store.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
// Each store size passes only if both medians meet these limits, and any failure makes the exit
// status 1.
constexpr double Save_Target_Ms = 0.2;
constexpr double Get_Target_Ms = 0.05;

// The vector is taken by value, so sorting leaves the caller's samples untouched. For 3000 samples
// it returns element 1500, the upper of the two middle values.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The index is size*9/10, so 3000 saves give element 2700 and 9000 reads give element 8100.
double Percentile_90(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() * 9 / 10];
}

// Groups 100 consecutive keys per section, so key 12345 lands in Part123. Fill and the measuring
// loops use the same mapping, so every key measured exists.
QString Section_Of(int i)
{
    return QStringLiteral("Setting\\Bench\\Part%1").arg(i / 100);
}

QString Key_Of(int i)
{
    return QStringLiteral("Key %1").arg(i);
}

// Fills the store file with n keys in one transaction (filling is not what is measured).
bool Fill(const QString &path, int n)
{
    {
        // Opening the store inside its own scope closes it again before the raw SQLite connection
        // writes to the same file.
        Settings_Store store;
        if (!store.Open(path))
            return false;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // All n inserts go into one transaction, so 100,000 rows commit once instead of once per row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO settings(section, name, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (int i = 0; i < n; ++i) {
        const QByteArray s = Section_Of(i).toUtf8(), k = Key_Of(i).toUtf8(), v = QByteArray::number(i);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the QByteArrays are destroyed at
        // the end of each iteration.
        sqlite3_bind_text(insert, 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // Resetting lets the one prepared statement be bound again for the next row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Success is judged by the COMMIT alone.
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

double Ms_Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder, with all three store files, is removed when dir goes out of scope.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_store: no temporary folder\n");
        return 1;
    }
    bool within = true;
    auto *random = QRandomGenerator::global();
    for (const int n : {100, 10000, 100000}) {
        const QString path = dir.filePath(QStringLiteral("store-%1.db").arg(n));
        if (!Fill(path, n)) {
            std::fprintf(stderr, "bench_store: cannot build a store of %d keys\n", n);
            return 1;
        }
        // Opening runs the integrity check, which start-up pays for.
        const auto open_start = std::chrono::steady_clock::now();
        // Use_Settings_File points the global store used by Save_Setting and Get_Setting at this
        // file.
        if (!Use_Settings_File(path)) {
            std::fprintf(stderr, "bench_store: cannot open a store of %d keys\n", n);
            return 1;
        }
        const double open_ms = Ms_Since(open_start);
        // Warm up the statements and the page cache as a running program has them.
        for (int i = 0; i < 200; ++i)
            Get_Setting(Section_Of(i % n), Key_Of(i % n), QString());

        std::vector<double> saves, gets;
        const int rounds = 3000;
        for (int i = 0; i < rounds; ++i) {
            // bounded(n) returns 0..n-1, so measured keys are spread over the whole store rather
            // than a cached few.
            const int k = int(random->bounded(n));
            const QString section = Section_Of(k), key = Key_Of(k), value = QString::number(i);
            auto start = std::chrono::steady_clock::now();
            Save_Setting(section, key, value);
            saves.push_back(Ms_Since(start));
        }
        // Reads run three times as many rounds as saves, giving 9000 samples.
        for (int i = 0; i < rounds * 3; ++i) {
            const int k = int(random->bounded(n));
            const QString section = Section_Of(k), key = Key_Of(k);
            auto start = std::chrono::steady_clock::now();
            const QString value = Get_Setting(section, key, QString());
            gets.push_back(Ms_Since(start));
            // Fill stored the key index as text and saves store round numbers, so an empty result
            // can only mean the key was not found.
            if (value.isEmpty()) {
                std::fprintf(stderr, "bench_store: key %d missing\n", k);
                return 1;
            }
        }
        const double save_median = Median(saves), get_median = Median(gets);
        const bool ok = save_median <= Save_Target_Ms && get_median <= Get_Target_Ms;
        within = within && ok;
        std::printf(
            "store of %6d keys: Save_Setting median %.4f ms (90%% %.4f), Get_Setting median %.4f ms (90%% %.4f)  %s;"
            " opening %.1f ms\n",
            n, save_median, Percentile_90(saves), get_median, Percentile_90(gets), ok ? "ok" : "OVER TARGET", open_ms);
        // Closing the store lets the next size's Use_Settings_File open a fresh file.
        Settings().Close();
    }
    std::printf("targets: Save_Setting <= %.2f ms, Get_Setting <= %.2f ms\n", Save_Target_Ms, Get_Target_Ms);
    return within ? 0 : 1;
}
