#pragma once
// The per-user settings store of application "KX": a tree of sections ("Setting\System"),
// each holding named text values. One SQLite file per user; every write is committed at
// once, so a crash never loses a completed write and never leaves a damaged file.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

using Setting_Pairs = QList<QPair<QString, QString>>;

class Settings_Store {
public:
    Settings_Store() = default;
    ~Settings_Store();
    Settings_Store(const Settings_Store &) = delete;
    Settings_Store &operator=(const Settings_Store &) = delete;

    // Opens (creating as needed) the store file. A file that is not a sound store is moved
    // aside as "<name>.damaged-<time>" and a fresh store is started; that is said once on
    // standard error. Returns false only when no store could be opened at all.
    bool Open(const QString &file_path);
    void Close();
    bool Is_Open() const { return db != nullptr; }
    QString File_Path() const { return path; }
    // The file a damaged store was moved to during Open, or empty.
    QString Damaged_File_Moved_To() const { return moved_to; }
    // The open database, for tables of their own that other parts keep in the same file
    // (nullptr while closed). Valid until the next Open or Close.
    sqlite3 *Handle() const { return db; }

    QString Get(const QString &section, const QString &key, const QString &default_value) const;
    bool Save(const QString &section, const QString &key, const QString &value);
    bool Delete(const QString &section);
    Setting_Pairs Get_All(const QString &section) const;
    // Every section below a section (at any depth) with its keys in stored order, by its
    // path relative to that section ("3", "3\\Sub"). One pass over the store, for tables of
    // many small sections such as the speed-test records.
    QHash<QString, Setting_Pairs> Get_All_Below(const QString &section) const;

    // Groups writes into one transaction: a crash before the commit keeps none of them.
    bool Begin_Transaction();
    bool Commit_Transaction();
    void Rollback_Transaction();

    // "Setting\System\" and "setting\system" name one section.
    static QString Normal_Section(const QString &section);
    // $XDG_CONFIG_HOME/KX/settings.db, or ~/.config/KX/settings.db.
    static QString Default_File_Path();

private:
    bool Open_File(const QString &file_path, QString *error, bool *damaged);
    bool Prepare();
    void Finish_Statements();
    sqlite3 *db = nullptr;
    sqlite3_stmt *get_statement = nullptr;
    sqlite3_stmt *save_statement = nullptr;
    sqlite3_stmt *delete_statement = nullptr;
    sqlite3_stmt *all_statement = nullptr;
    QString path;
    QString moved_to;
};

// The store the program uses. It opens the default file on first use; tests and the
// start-up code may open another file first with Use_Settings_File.
Settings_Store &Settings();
bool Use_Settings_File(const QString &file_path);

// The four operations of the program. Errors are ignored: a failed read gives the default,
// a failed write is lost (and reported by the result, which callers may ignore).
QString Get_Setting(const QString &section, const QString &key, const QString &default_value = QString());
bool Save_Setting(const QString &section, const QString &key, const QString &value);
bool Delete_Setting(const QString &section);
Setting_Pairs Get_All_Settings(const QString &section);
QHash<QString, Setting_Pairs> Get_All_Settings_Below(const QString &section);

// Writes that belong together (a record and the table's counters): stored all at once when
// Commit is called, dropped when the transaction ends without it.
class Settings_Transaction {
public:
    Settings_Transaction() : open(Settings().Begin_Transaction()) { }
    ~Settings_Transaction()
    {
        if (open)
            Settings().Rollback_Transaction();
    }
    Settings_Transaction(const Settings_Transaction &) = delete;
    Settings_Transaction &operator=(const Settings_Transaction &) = delete;
    // False when the store could not start one (busy, not open): write nothing then.
    bool Is_Open() const { return open; }
    bool Commit()
    {
        const bool ok = open && Settings().Commit_Transaction();
        open = false;
        return ok;
    }

private:
    bool open;
};

// Conversions of stored text. A text that does not convert leaves the variable as it was
// and gives false.
bool Text_To_Int16(const QString &text, qint16 &variable);
bool Text_To_Int32(const QString &text, qint32 &variable);
bool Text_To_Float(const QString &text, float &variable);

// Read a key and convert it; the default text is converted the same way when the key is
// missing. The variable keeps its value when the text does not convert.
bool Read_Setting(const QString &section, const QString &key, const QString &default_value, qint16 &variable);
bool Read_Setting(const QString &section, const QString &key, const QString &default_value, qint32 &variable);
bool Read_Setting(const QString &section, const QString &key, const QString &default_value, float &variable);
bool Read_Setting(const QString &section, const QString &key, const QString &default_value, QString &variable);
