// Menu drops and screen transitions on the real clock: each must take its designed time
// (steps × wait) within 10 %, and the window must keep handling events meanwhile: a click
// that arrives during a transition is handled at once (and dropped by the busy guard), the
// state afterwards is the transition's, and the same click afterwards works.
#include "app/activity.h"
#include "app/form_clavora.h"
#include "app/navigation.h"
#include "app/system_parameter.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/picture_library.h"
#include "settings/store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>

namespace {
// Notes when the shell hands over to the activity, on the program's clock.
class Timing_Activity : public Activity {
public:
    void Prepare(int) override { prepared = Get_Tick_Count(); }
    void Start() override { started = Get_Tick_Count(); }
    qint64 prepared = 0;
    qint64 started = 0;
};

struct Figures {
    QList<double> values;
    double Median() const
    {
        QList<double> v = values;
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0 : v[v.size() / 2];
    }
    double Min() const { return values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Max() const { return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

bool Report(const char *what, const Figures &f, double designed)
{
    const bool ok = f.Min() >= designed * 0.9 && f.Max() <= designed * 1.1;
    std::printf("%-34s designed %6.1f ms   median %6.1f   min %6.1f   max %6.1f   %s\n", what, designed, f.Median(),
        f.Min(), f.Max(), ok ? "ok" : "OUT OF 10 %");
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Set_App_Path(dir.path());
    Use_Settings_File(dir.filePath(QStringLiteral("settings.db")));
    const QString built = qEnvironmentVariable("KX_DIR");
    if (!built.isEmpty())
        Open_Picture_Library(QDir(built).filePath(QStringLiteral("Lib/bmpRes.dll")));
    System_Parameter.Sound_Card_Exist = false;

    auto *window = new Form_Clavora;
    Timing_Activity *timing[12];
    for (int i = 0; i < 12; ++i) {
        timing[i] = new Timing_Activity;
        window->Replace_Activity(i, timing[i]);
    }
    window->show();
    QCoreApplication::processEvents();
    bool ok = true;

    // Menu drops: the unrolling itself, and the whole click (which also draws the pressed
    // button and, the first time, the menu's picture), for information.
    Figures drops, clicks;
    for (int run = 0; run < 22; ++run) {
        const int button = run % 2 == 0 ? 0 : 4;
        qint64 start = Get_Tick_Count();
        Function_Button_Click(button);
        if (run >= 2)
            clicks.values.append(double(Get_Tick_Count() - start));
        Close_Pop_Menu();
        QCoreApplication::processEvents();
        Navigation.Current_Menu = qint16(button == 0 ? 0 : 3);
        start = Get_Tick_Count();
        Show_Pop_Menu();
        drops.values.append(double(Get_Tick_Count() - start));
        Close_Pop_Menu();
        QCoreApplication::processEvents();
    }
    ok = Report("menu drop", drops, Slide_Steps * Menu_Drop_Delay) && ok;
    std::printf(
        "%-34s median %6.1f ms   max %6.1f (not checked)\n", "click on a menu button", clicks.Median(), clicks.Max());

    // The first screen only slides in.
    Figures first_in;
    {
        const qint64 start = Get_Tick_Count();
        Enter_Game(0);
        first_in.values.append(double(timing[3]->started - start));
    }
    ok = Report("first screen, slide-in only", first_in, Slide_In_Steps * Screen_Slide_Delay) && ok;

    // Screen changes: the old screen slides out, the new one in.
    Figures outs, ins;
    for (int run = 0; run < 10; ++run) {
        const int game = run % 2 == 0 ? 1 : 0;
        Timing_Activity *t = timing[3 + game];
        const qint64 start = Get_Tick_Count();
        Enter_Game(game);
        outs.values.append(double(t->prepared - start));
        ins.values.append(double(t->started - t->prepared));
    }
    ok = Report("slide-out", outs, Slide_Steps * Screen_Slide_Delay) && ok;
    ok = Report("slide-in", ins, Slide_In_Steps * Screen_Slide_Delay) && ok;

    // A click in the middle of a transition.
    QElapsedTimer clock;
    qint64 click_due = 0, click_handled = -1;
    bool busy_when_clicked = false;
    QTimer::singleShot(150, window, [&] {
        click_due = clock.elapsed();
        busy_when_clicked = Navigation.Screen_Busy;
        QTest::mouseClick(window->Image_Function_Module[5], Qt::LeftButton);
        click_handled = clock.elapsed();
    });
    // The event loop's beat during the transition: the longest gap between 2 ms ticks.
    QTimer beat;
    beat.setInterval(2);
    beat.setTimerType(Qt::PreciseTimer);
    qint64 last_beat = 0, longest_gap = 0;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (last_beat > 0)
            longest_gap = std::max(longest_gap, now - last_beat);
        last_beat = now;
    });
    clock.start();
    beat.start();
    Enter_Game(2);
    beat.stop();
    const bool state_kept = Navigation.Current_Screen == 5 && Navigation.Current_Menu == Nav_None
        && Navigation.Current_Group == 3 && !window->Picture_BG_PopMenu_BG[4]->isVisible() && !Navigation.Screen_Busy;
    QTest::mouseClick(window->Image_Function_Module[5], Qt::LeftButton);
    const bool works_after = Navigation.Current_Menu == 4 && window->Picture_BG_PopMenu_BG[4]->isVisible();
    const bool click_ok
        = busy_when_clicked && click_handled >= 0 && click_handled - click_due <= 5 && state_kept && works_after;
    std::printf("click during a transition: handled %lld ms after it arrived (transition busy: %s), state after the "
                "transition kept: %s, same click afterwards opens the menu: %s   %s\n",
        (long long)(click_handled - click_due), busy_when_clicked ? "yes" : "no", state_kept ? "yes" : "no",
        works_after ? "yes" : "no", click_ok ? "ok" : "FAILED");
    std::printf("longest pause of the event loop during a transition: %lld ms\n", (long long)longest_gap);
    // A stall long enough to feel would show here; the machine may be busy, so only that counts.
    ok = ok && click_ok && longest_gap <= 50;

    delete window;
    return ok ? 0 : 1;
}
