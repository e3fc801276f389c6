#pragma once
// The keyboard drawn as a heatmap: each key of the main keyboard at its place on the
// practice screens' keyboard, coloured by its error rate or by its mean time (green good,
// through yellow, to red), with its caption and its figure; keys never asked stay grey.
#include "stats/key_stats.h"

#include <QHash>
#include <QImage>
#include <QWidget>

enum class Heatmap_Measure { Error_Rate, Average_Time };

class Keyboard_Heatmap : public QWidget {
    Q_OBJECT
public:
    explicit Keyboard_Heatmap(QWidget *parent = nullptr);

    // Counts per key image.
    void Set_Counts(const QHash<int, Key_Count> &by_key);
    void Set_Measure(Heatmap_Measure measure);
    Heatmap_Measure Measure() const { return measure; }

    // The colour a key is filled with (grey without counts).
    QColor Key_Color(int key_image) const;
    // The figure written on a key ("12%", "310ms"; empty without counts).
    QString Key_Figure(int key_image) const;
    // The key image under a point of the widget, or -1.
    int Key_At(const QPoint &point) const;
    // Draws the whole map into an image of the given size (what paintEvent shows).
    void Render(QPainter &painter, const QSize &size) const;

    QSize sizeHint() const override { return {720, 270}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Where a key lies in widget coordinates for a widget of this size.
    QRectF Key_Rect(int key_image, const QSize &size) const;
    // 0 (best) … 1 (worst) for the measure, -1 without counts.
    double Badness(int key_image) const;

    QHash<int, Key_Count> counts;
    Heatmap_Measure measure = Heatmap_Measure::Error_Rate;
    double mean_ms = 0;
};

// Error rate at which a key is fully red; a mean time this many times the learner's mean is
// fully red, the mean itself yellow-green.
inline constexpr double Heatmap_Worst_Error_Rate = 0.20;
