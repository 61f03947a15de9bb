#include "root/startup_timing.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace brisklane {

namespace {

// Milliseconds since this process was created: its start time in /proc (clock ticks since boot)
// against the boot-time clock.
double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which may hold spaces, are counted from its closing ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int startTimeField = 22 - 3;
    if (fields.size() <= startTimeField)
        return -1;
    const double startSeconds =
        fields[startTimeField].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
            startSeconds) *
           1000.0;
}

class FirstPaintReporter : public QObject {
public:
    FirstPaintReporter(QWidget* widget, const char* label)
        : QObject(widget)
        , m_label(label) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Taken as the paint starts, printed once it is done so printing costs it nothing.
            const double elapsed = msSinceProcessStart();
            QTimer::singleShot(0, this, [this, elapsed] {
                std::fprintf(stderr, "%s: %.0f ms\n", m_label, elapsed);
                deleteLater();
            });
        }
        return false;
    }

private:
    const char* m_label;
};

} // namespace

void reportFirstPaint(QWidget* widget, const char* label) {
    if (qEnvironmentVariableIsEmpty("BRISKLANE_TIMING"))
        return;
    new FirstPaintReporter(widget, label);
}

} // namespace brisklane
