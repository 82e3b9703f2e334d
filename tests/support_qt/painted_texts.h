// A paint device that keeps only the texts painted on it, in order: what a
// picture says, where no widget holds the text.
#pragma once

#include <QPaintDevice>
#include <QSize>
#include <QStringList>
#include <memory>

class PaintedTexts : public QPaintDevice {
public:
    explicit PaintedTexts(QSize size);
    ~PaintedTexts() override;

    QStringList texts() const;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    QSize size_;
};
