// What the mistake notebook and the spoken words cost where the learner waits: noting a
// word when it is taken (one write per word), a Chinese character noted in memory per key
// and the write of a line's notes, making the review course from a full notebook, and
// asking for a word to be said (the GUI thread's part) against the time the engine needs.
#include "app/system_parameter.h"
#include "notebook/mistake_notebook.h"
#include "platform/speech.h"
#include "settings/store.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QString Word(int i)
{
    QString w;
    for (int n = i + 1; n > 0; n /= 26)
        w += QChar('a' + n % 26);
    return w + QStringLiteral("ing");
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    System_Parameter.Sound_Card_Exist = true;

    // A notebook of 2000 words.
    for (int i = 0; i < 2000; ++i)
        Note_Mistake(Mistake_Kind::Word, Word(i), QStringLiteral("v. 第%1个词").arg(i));

    std::vector<double> wrong, right;
    for (int i = 0; i < 300; ++i) {
        auto start = Clock::now();
        Note_Mistake(Mistake_Kind::Word, Word(i * 7 % 2000), QStringLiteral("n. 释义"));
        wrong.push_back(Ms_Since(start));
        start = Clock::now();
        Note_Right(Mistake_Kind::Word, Word(3000 + i));
        right.push_back(Ms_Since(start));
    }

    Mistake_Recorder recorder;
    recorder.Begin();
    const QString line = QStringLiteral("床前明月光疑是地上霜举头望明月低头思故乡");
    std::vector<double> per_key, flush;
    for (int round = 0; round < 200; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < 50; ++i) {
            if (i % 10 == 0)
                recorder.Wrong(line.at(i % line.size()), Character_Context(line, i % line.size()));
            else
                recorder.Right(line.at(i % line.size()));
        }
        per_key.push_back(Ms_Since(start) / 50.0);
        const auto write = Clock::now();
        recorder.Flush();
        flush.push_back(Ms_Since(write));
    }

    std::vector<double> review;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        const QByteArray bytes = Review_Course_Bytes();
        review.push_back(Ms_Since(start));
        if (bytes.isEmpty())
            return 1;
    }

    std::printf("notebook: word noted wrong %.3f ms, word typed right %.3f ms (median, 2000 entries)\n", Median(wrong),
        Median(right));
    std::printf("notebook: Chinese character noted per key %.4f ms; a line's notes written %.3f ms (median)\n",
        Median(per_key), Median(flush));
    std::printf("notebook: review course of 2000 words made in %.2f ms (median)\n", Median(review));

    Word_Speaker &speaker = Word_Speaker::Instance();
    if (!speaker.Engine_Available()) {
        std::printf("speech: engine not available (%s)\n", qPrintable(speaker.Engine_Problem()));
        return 0;
    }
    std::vector<double> ask, made;
    for (int i = 0; i < 30; ++i) {
        QSignalSpy spoken(&speaker, &Word_Speaker::Spoken);
        const auto start = Clock::now();
        speaker.Say(Word(5000 + i));
        ask.push_back(Ms_Since(start));
        if (!spoken.wait(10000))
            return 1;
        made.push_back(Ms_Since(start));
    }
    std::printf("speech: Say on the GUI thread %.3f ms; word synthesised and playing after %.1f ms (median)\n",
        Median(ask), Median(made));
    return 0;
}
