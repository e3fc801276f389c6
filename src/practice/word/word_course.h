#pragma once
// Word courses: one entry per text line, the word, "#", its explanation. A course is read
// one entry at a time from a 1-based byte offset into the file (the remembered "Begin Pos"),
// so offsets stay right whatever the file's encoding (GBK or UTF-8).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int Word_Course_Count = 8;
// The course names by "Lesson" index; the course file is "English/Word/" + index + ".txt".
extern const QStringList Word_Course_Names;
// The course of the words in the mistake notebook (made from the notebook, not a file).
inline constexpr int Word_Review_Lesson = 8;
// The caption of a course by its "Lesson" index, the review course included.
QString Word_Course_Name(int lesson);

struct Word_Entry {
    QString Word;
    QString Explanation;
};

class Word_Course {
public:
    // Reads the file's bytes and finds its lines. False (and an empty course) when the
    // file cannot be read.
    bool Load(const QString &path);
    bool Load_Bytes(const QByteArray &bytes);
    // Entries: lines with a word before any "#" (blank lines are no entries).
    int Entry_Count() const { return int(entries.size()); }
    bool Is_Empty() const { return entries.isEmpty(); }

    // The entry at the 1-based byte offset begin_pos (an offset inside a line means that
    // line; one beyond the last entry means the first). The line is lower-cased; the word
    // is what precedes the first "#" (the whole line when there is none), the explanation
    // what follows it. begin_pos then holds the offset of the next entry, or 1 when this
    // was the last (last_word true). False when the course is empty.
    bool Read_Entry(qint32 &begin_pos, Word_Entry &entry, bool &last_word) const;

private:
    struct Line_Place {
        qint32 Offset; // 0-based byte offset
        qint32 Length; // bytes without the line end
    };
    int Entry_Index_At(qint32 begin_pos) const;
    QByteArray bytes;
    QList<Line_Place> entries;
    bool utf8 = false;
};
