/*
 * A paint device that keeps what is painted on it instead of showing it. A QPainter opened on it
 * gets the Engine from paintEngine(), and the Engine stores texts and polygons in device
 * coordinates for the accessors to hand out. Other shapes are dropped. The lists are not emptied
 * between paintings, so several on one object add up.
 */
#include "tests/support_qt/painted_texts.h"

#include <QPaintEngine>
#include <QPainter>
#include <climits>

// Draws nothing; keeps each text item and each polygon.
class PaintedTexts::Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    // With every feature claimed, the painter hands over what it paints
    // untransformed.
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        // The point given is on the baseline, so the top lies one ascent higher: baseline y 20,
        // ascent 12 and descent 3 give a box from y 8, 15 high.
        const QRectF line(baseline.x(), baseline.y() - item.ascent(), item.width(),
                          item.ascent() + item.descent());
        // For rotated text, mapRect gives the upright box around it.
        texts.push_back({item.text(), painter()->combinedTransform().mapRect(line)});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        polygons.push_back(
            painter()->combinedTransform().map(QPolygonF(QList<QPointF>(points, points + count))));
    }
    // Converts to floating point and forwards, so both overloads fill the same list.
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QList<QPointF> exact(points, points + count);
        drawPolygon(exact.constData(), count, mode);
    }
    // The rest is drawn nowhere.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawPath(const QPainterPath&) override {}
    // The base class draws lines through drawPolygon, so without this empty override they would
    // turn up among the polygons.
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    std::vector<Text> texts;
    std::vector<QPolygonF> polygons;
};

PaintedTexts::PaintedTexts(QSize size) : engine_(std::make_unique<Engine>()), size_(size) {}

PaintedTexts::~PaintedTexts() = default;

QStringList PaintedTexts::texts() const {
    QStringList texts;
    for (const Text& text : engine_->texts)
        texts << text.text;
    return texts;
}

const std::vector<PaintedTexts::Text>& PaintedTexts::placedTexts() const {
    return engine_->texts;
}

const std::vector<QPolygonF>& PaintedTexts::polygons() const {
    return engine_->polygons;
}

QPaintEngine* PaintedTexts::paintEngine() const {
    return engine_.get();
}

int PaintedTexts::metric(PaintDeviceMetric metric) const {
    constexpr int dotsPerInch = 96;
    constexpr double millimetresPerInch = 25.4;
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // A width of 960 pixels gives 960 * 25.4 / 96 = 254 mm; fractions are cut off.
        return static_cast<int>(size_.width() * millimetresPerInch / dotsPerInch);
    case PdmHeightMM:
        return static_cast<int>(size_.height() * millimetresPerInch / dotsPerInch);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dotsPerInch;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The ratio 1 in Qt's fixed-point form: Qt divides the answer by this same scale.
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
