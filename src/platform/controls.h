#pragma once
// The picture controls the skinned windows are built from. Positions are given in twips
// (15 per logical pixel) like the window layout.
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

constexpr int Twips_Per_Pixel = 15;
inline int Twips_To_Pixels(int twips)
{
    return (twips * 2 + Twips_Per_Pixel) / (2 * Twips_Per_Pixel);
}
inline int Pixels_To_Twips(int pixels)
{
    return pixels * Twips_Per_Pixel;
}
void Move_Twips(QWidget *widget, int left, int top, int width, int height);
// The mouse buttons as the handlers see them: 1 left, 2 right, 4 middle, summed.
int Mouse_Button_Of(Qt::MouseButtons buttons);

// Mouse events of the picture controls: button 1 left, 2 right, 4 middle; shift mask; the
// pointer position in twips relative to the control.
struct Mouse_Handlers {
    std::function<void(int button, int shift, int x, int y)> On_MouseDown;
    std::function<void(int button, int shift, int x, int y)> On_MouseMove;
    std::function<void(int button, int shift, int x, int y)> On_MouseUp;
    std::function<void()> On_Click;
    std::function<void()> On_DblClick;
};

// A box with a persistent drawing surface: what is drawn into Surface() stays until Cls.
// It may hold child controls (the screens and menu panels are picture boxes).
class Picture_Box : public QWidget, public Mouse_Handlers {
    Q_OBJECT
public:
    explicit Picture_Box(QWidget *parent = nullptr);
    // Clears the surface to the back colour.
    void Cls();
    // The drawing surface, sized to the box.
    QPixmap &Surface();
    bool Has_Picture() const { return has_picture; }
    void Set_Has_Picture(bool on) { has_picture = on; }
    void Set_BackColor(const QColor &color);
    QColor BackColor() const { return back_color; }
    QString Tag;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap surface;
    QColor back_color = QColor(255, 255, 255);
    bool has_picture = false;
    bool pressed = false;
};

// An image: shows its picture at its top-left corner; clickable.
class Image_Control : public QWidget, public Mouse_Handlers {
    Q_OBJECT
public:
    explicit Image_Control(QWidget *parent = nullptr);
    void Set_Picture(const QPixmap &picture);
    void Clear_Picture();
    const QPixmap &Picture() const { return picture; }
    bool Has_Picture() const { return !picture.isNull(); }
    void Set_ToolTipText(const QString &text) { setToolTip(text); }
    QString Tag;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap picture;
    bool pressed = false;
};

// Assistive technology sees a picture control that can be clicked as a button named by its
// accessible name or tooltip; pressing it there (or here) runs what a click runs: pointer
// move, button down, button up, click, from the event loop.
bool Is_Button(const QWidget *widget); // has a click handler
bool Is_Pressable(const QWidget *widget); // and is enabled and shown now
void Press_Control(QWidget *widget);

// The hand pointer of the picture buttons.
QCursor Hand_Cursor();
