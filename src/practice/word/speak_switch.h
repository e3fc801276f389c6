#pragma once
// The word screen's speaker switch: a round button drawn with the screen's own lines (a
// speaker with sound waves when on, crossed out when off, grey when no voice can sound).
#include <QAbstractButton>

class Speak_Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Speak_Switch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool hovered = false;
};
