#include "ui/tools/SystemAccelerometer.h"

#include "ui/tools/IioAccelerometerFiles.h"

#include <QAccelerometer>
#include <QTimer>

namespace fb {
namespace {

constexpr double standardGravity = 9.80665;

class QtSensorsAccelerometer : public Accelerometer {
public:
    explicit QtSensorsAccelerometer(const QByteArray& identifier)
    {
        sensor_.setIdentifier(identifier);
        sensor_.setDataRate(1000 / sampleIntervalMs);
        QObject::connect(&sensor_, &QSensor::readingChanged, [this] {
            // Qt reports the push that holds the device up against gravity
            // (+y upright) in m/s^2.
            const QAccelerometerReading* r = sensor_.reading();
            deliver({-r->x() / standardGravity, -r->y() / standardGravity, -r->z() / standardGravity});
        });
    }

    bool isAvailable() const override { return true; }

protected:
    void startSampling() override { sensor_.start(); }
    void stopSampling() override { sensor_.stop(); }

private:
    QAccelerometer sensor_;
};

// The kernel's files have no notice of new samples: they are read on a timer.
class IioAccelerometer : public Accelerometer {
public:
    explicit IioAccelerometer(IioAccelerometerFiles files) : files_(std::move(files))
    {
        timer_.setInterval(sampleIntervalMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (const auto sample = files_.read())
                deliver(*sample);
        });
    }

    bool isAvailable() const override { return true; }

protected:
    void startSampling() override { timer_.start(); }
    void stopSampling() override { timer_.stop(); }

private:
    IioAccelerometerFiles files_;
    QTimer timer_;
};

class NoAccelerometer : public Accelerometer {
public:
    bool isAvailable() const override { return false; }
};

} // namespace

std::unique_ptr<Accelerometer> systemAccelerometer()
{
    for (const QByteArray& identifier : QSensor::sensorsForType(QAccelerometer::sensorType))
        // Qt's stand-in backend answers on every machine, with made-up samples.
        if (!identifier.startsWith("dummy."))
            return std::make_unique<QtSensorsAccelerometer>(identifier);
    if (auto files = IioAccelerometerFiles::find("/sys/bus/iio/devices"))
        return std::make_unique<IioAccelerometer>(std::move(*files));
    return std::make_unique<NoAccelerometer>();
}

} // namespace fb
