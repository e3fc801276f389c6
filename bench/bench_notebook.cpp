// What the mistake notebook and the spoken words cost where the learner waits: noting a
// word when it is taken (one write per word), a Chinese character noted in memory per key
// and the write of a line's notes, making the review course from a full notebook, and
// asking for a word to be said (the GUI thread's part) against the time the engine needs;
// making the Chinese review ("复习错字") from a notebook of characters and the installed
// word lists, which the learner waits for when the review starts.
#include "app/system_parameter.h"
#include "notebook/character_review.h"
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

    // The Chinese review over the installed word lists (KX_DIR), from a notebook of 430 characters.
    Set_App_Path(qEnvironmentVariable("KX_DIR"));
    const QString common = QStringLiteral(
        "的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可里后小么心多天而"
        "能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样现分将外但身些与"
        "高意进把法此实回二理美点月明其种声全工己话儿者向情部正名定女问力机给等几很业最间新什打便位因重被走电四第门相次"
        "东政海口使教西再平真听世气信北少关并内加化由却代军产入先山五太水万市眼体别处总才场师书比住员九笑性通目华报立马"
        "命张活难神数件安表原车白应路期叫死常提感金何更反合放做系计或司利受光王果亲界及今京务制解各任至清物台象记边共风"
        "战干接它许八特觉望直服毛林题建南度统色字请交爱让认算论百吃义科怎元社术结六功指思非流每青管夫连远资队跟带花快条"
        "院变联言权往展该领传近留红治决周保达办运武半候七必城父强步完革深区即求品士转量空甚众技轻程告江语英基派满式李息"
        "写呢识极令黄德收脸钱党倒未持取设始版双历越史商千片容研像找友孩站广改议形委早房音火际则首单亲");
    Clear_Mistakes();
    for (int i = 0; i < common.size(); ++i)
        Note_Mistake(Mistake_Kind::Character, QString(common.at(i)), QString());
    std::vector<double> pinyin, wubi;
    qsizetype lines = 0;
    for (int i = 0; i < 20; ++i) {
        auto start = Clock::now();
        const QStringList characters = Review_Characters();
        lines = Pinyin_Review_Lines(characters, Review_Word_List()).size();
        pinyin.push_back(Ms_Since(start));
        start = Clock::now();
        lines += Wubi_Review_Lines(Review_Characters()).size();
        wubi.push_back(Ms_Since(start));
    }
    std::printf("review: Pinyin review made (%d characters, word lists read) in %.2f ms; Wubi lines in %.2f ms "
                "(median, %d lines)\n",
        int(Review_Characters().size()), Median(pinyin), Median(wubi), int(lines));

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
