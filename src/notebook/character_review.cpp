/*
 * Builds the character review courses from the mistake notebook. Review_Characters picks the
 * characters, and Review_Word_List and Words_Holding find real words that hold them. Two line
 * builders then turn these into course lines: plain ones for Wubi and ones with words for Pinyin.
 * Character_Review_Result checks the practised characters against the notebook afterwards, so it
 * only means something once the practice's notes have been written.
 */
#include "notebook/character_review.h"

#include "chinese/wubi_material.h"
#include "notebook/mistake_notebook.h"
#include "platform/text_file.h"

#include <QSet>

QStringList Review_Characters()
{
    QStringList characters;
    // Entries come most recently missed first, so the cap keeps the newest; entries that are not
    // one Han character are passed over and use up no place.
    for (const Mistake_Entry &e : Mistake_Entries(Mistake_Kind::Character)) {
        if (e.Text.size() != 1 || !Is_Notebook_Character(e.Text.at(0)))
            continue;
        characters.append(e.Text);
        if (characters.size() >= Character_Review_Max)
            break;
    }
    return characters;
}

QStringList Review_Word_List()
{
    // The word-group courses' dictionaries: "word code" lines, the word its leading Han run.
    QStringList words;
    for (int course : {4, 5, 6}) {
        Text_File file;
        if (!file.Load(Wubi_Dictionary_Path(course, false)))
            continue;
        for (const Text_Line &line : file.Lines()) {
            int n = 0;
            // A line "明天 mt" gives n = 2 and the word 明天; a single-character line gives n = 1 and
            // is skipped.
            while (n < line.Text.size() && Is_Notebook_Character(line.Text.at(n)))
                ++n;
            if (n >= 2)
                words.append(line.Text.left(n));
        }
    }
    return words;
}

QHash<QString, QStringList> Words_Holding(const QStringList &characters, const QStringList &words)
{
    QHash<QString, QStringList> found;
    const QSet<QString> wanted(characters.cbegin(), characters.cend());
    int complete = 0;
    for (const QString &word : words) {
        // Kept per word, so a character twice in one word (明明) puts that word in its list once.
        QSet<QString> seen;
        for (QChar c : word) {
            const QString key(c);
            if (!wanted.contains(key) || seen.contains(key))
                continue;
            seen.insert(key);
            QStringList &list = found[key];
            if (list.size() >= Pinyin_Review_Words || list.contains(word))
                continue;
            list.append(word);
            // complete counts characters whose list is full; once every distinct wanted character
            // is full, later words change nothing, so it returns early.
            if (list.size() == Pinyin_Review_Words && ++complete == wanted.size())
                return found;
        }
    }
    return found;
}

QStringList Wubi_Review_Lines(const QStringList &characters)
{
    QStringList lines;
    QString line;
    for (const QString &c : characters) {
        line += c;
        // With ten to a line, 23 characters give lines of 10, 10 and 3.
        if (line.size() >= Wubi_Review_Line_Chars) {
            lines.append(line);
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QStringList Pinyin_Review_Lines(const QStringList &characters, const QStringList &words)
{
    const QHash<QString, QStringList> holding = Words_Holding(characters, words);
    QStringList lines;
    for (const QString &c : characters) {
        QStringList parts = {c};
        // value() gives an empty list for a character no word holds, leaving it alone on its line.
        parts += holding.value(c);
        lines.append(parts.join(QLatin1Char(' ')));
    }
    return lines;
}

QString Character_Review_Result(const QStringList &practised)
{
    const QSet<QString> left = Mistake_Texts(Mistake_Kind::Character);
    int learned = 0;
    // A practised character no longer in the notebook counts as learned: 5 practised, 2 gone and 7
    // left gives the first message with 2 and 7.
    for (const QString &c : practised)
        if (!left.contains(c))
            ++learned;
    if (learned > 0)
        return QStringLiteral("学会了 %1 个字；错词本里还剩 %2 个汉字。").arg(learned).arg(left.size());
    return QStringLiteral("错词本里还有 %1 个汉字。").arg(left.size());
}
