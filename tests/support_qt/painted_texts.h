// A paint device that keeps only what a picture says and where: the texts
// painted on it, in order, each with the rectangle its line takes, and the
// outlines of the polygons painted; where no widget holds the text.
#pragma once

#include <QPaintDevice>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class PaintedTexts : public QPaintDevice {
public:
    explicit PaintedTexts(QSize size);
    ~PaintedTexts() override;

    struct Text {
        QString text;
        // From the baseline's start up by the font's ascent, down by its
        // descent, as wide as the text advances; in device coordinates.
        QRectF rect;
    };

    QStringList texts() const;
    const std::vector<Text>& placedTexts() const;
    const std::vector<QPolygonF>& polygons() const;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    QSize size_;
};
