#include "album/media/image_reduction.h"

#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace lumifolio;

class TestImageReduction : public QObject {
    Q_OBJECT
private slots:
    void aFlatColourStaysFlatAtTheSizeAsked_data();
    void aFlatColourStaysFlatAtTheSizeAsked();
    void aGradientStaysMonotone_data();
    void aGradientStaysMonotone();
    void aSharpEdgeRingsLittle_data();
    void aSharpEdgeRingsLittle();
    void aShapeKeepsItsPlaceAndProportions();
};

namespace {

// The samples of one channel along a row or a column.
QVector<int> samplesAlong(const QImage &image, bool alongRow, int at)
{
    QVector<int> samples;
    const int length = alongRow ? image.width() : image.height();
    for (int i = 0; i < length; ++i)
        samples.append(qGreen(alongRow ? image.pixel(i, at) : image.pixel(at, i)));
    return samples;
}

} // namespace

void TestImageReduction::aFlatColourStaysFlatAtTheSizeAsked_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::newRow("colour, reduced") << QImage::Format_RGB32 << QSize(401, 301) << QSize(97, 73);
    QTest::newRow("colour, by more than the filter is wide") << QImage::Format_RGB32 << QSize(900, 40) << QSize(3, 2);
    QTest::newRow("24-bit") << QImage::Format_RGB888 << QSize(401, 301) << QSize(131, 99);
    QTest::newRow("grey") << QImage::Format_Grayscale8 << QSize(401, 301) << QSize(97, 73);
    QTest::newRow("one side kept") << QImage::Format_RGB32 << QSize(300, 200) << QSize(300, 61);
    QTest::newRow("enlarged") << QImage::Format_RGB32 << QSize(10, 7) << QSize(23, 16);
    QTest::newRow("other formats come as RGB32") << QImage::Format_ARGB32 << QSize(64, 48) << QSize(20, 15);
}

// Weights that sum to exactly one: not a sample off, in any channel, edges included.
void TestImageReduction::aFlatColourStaysFlatAtTheSizeAsked()
{
    QFETCH(QImage::Format, format);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QImage flat(from, format);
    flat.fill(QColor(201, 37, 118));
    const QImage reduced = reducedTo(flat, to);
    QCOMPARE(reduced.size(), to);
    QCOMPARE(reduced.format(), format == QImage::Format_ARGB32 ? QImage::Format_RGB32 : format);
    const QRgb expected = flat.pixel(0, 0);
    for (int y = 0; y < to.height(); ++y)
        for (int x = 0; x < to.width(); ++x)
            QCOMPARE(reduced.pixel(x, y), expected);
}

void TestImageReduction::aGradientStaysMonotone_data()
{
    QTest::addColumn<bool>("acrossRows");
    QTest::newRow("left to right") << true;
    QTest::newRow("top to bottom") << false;
}

// Lanczos' negative lobes must not turn a smooth ramp into steps back and forth.
void TestImageReduction::aGradientStaysMonotone()
{
    QFETCH(bool, acrossRows);
    QImage ramp(acrossRows ? QSize(1021, 9) : QSize(9, 1021), QImage::Format_RGB32);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x) {
            const int v = (acrossRows ? x : y) * 255 / 1020;
            ramp.setPixel(x, y, qRgb(v, v, v));
        }
    const QImage reduced = reducedTo(ramp, acrossRows ? QSize(200, 3) : QSize(3, 200));
    const QVector<int> samples = samplesAlong(reduced, acrossRows, 1);
    QVERIFY(std::is_sorted(samples.begin(), samples.end()));
    QVERIFY2(samples.first() <= 2 && samples.last() >= 253, "the ends of the ramp are kept");
}

void TestImageReduction::aSharpEdgeRingsLittle_data()
{
    QTest::addColumn<int>("dark");
    QTest::addColumn<int>("light");
    QTest::addColumn<int>("factor");
    QTest::newRow("mid greys, by 3") << 60 << 190 << 3;
    QTest::newRow("mid greys, by 2") << 60 << 190 << 2;
    QTest::newRow("black to white: clamped, never wrapped") << 0 << 255 << 3;
}

// A step from dark to light: the overshoot of Lanczos-3 stays within a tenth of the step, and
// where it would pass black or white it stops there.
void TestImageReduction::aSharpEdgeRingsLittle()
{
    QFETCH(int, dark);
    QFETCH(int, light);
    QFETCH(int, factor);
    QImage step(600, 6, QImage::Format_RGB32);
    for (int x = 0; x < step.width(); ++x) {
        const int v = x < 301 ? dark : light; // off the grid of the reduction: the edge falls inside a pixel
        for (int y = 0; y < step.height(); ++y)
            step.setPixel(x, y, qRgb(v, v, v));
    }
    const QVector<int> samples = samplesAlong(reducedTo(step, QSize(600 / factor, 2)), true, 0);
    const int bound = (light - dark) / 10;
    const int middle = (dark + light) / 2;
    const double edge = 300.5 / factor; // in the result's pixels, from its left
    for (int i = 0; i < samples.size(); ++i) {
        const QString seen = QString("sample %1 is %2").arg(i).arg(samples[i]);
        QVERIFY2(samples[i] >= dark - bound && samples[i] <= light + bound, qPrintable(seen));
        // A sum that went past 0 or 255 would wrap to the other end here. The pixel the edge
        // crosses may be either.
        const double fromEdge = i + 0.5 - edge;
        if (std::abs(fromEdge) >= 0.5)
            QVERIFY2(fromEdge < 0 ? samples[i] < middle : samples[i] > middle, qPrintable(seen));
        // Beyond the filter's reach (3 of the result's pixels) the sides are as they were.
        if (std::abs(fromEdge) > 3)
            QCOMPARE(samples[i], fromEdge < 0 ? dark : light);
    }
}

// A dark square a quarter of the way in, in a picture of another shape than the result's:
// it lands at the same proportions, not shifted by half a pixel or stretched.
void TestImageReduction::aShapeKeepsItsPlaceAndProportions()
{
    QImage picture(1200, 900, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 225; y < 450; ++y)
        for (int x = 300; x < 600; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    const QImage reduced = reducedTo(picture, QSize(400, 300));
    // The square now covers x 100-199 and y 75-149: beyond the filter's reach of its border
    // (3 pixels), black inside and white outside.
    for (const QPoint inside : {QPoint(150, 112), QPoint(103, 78), QPoint(196, 146)})
        QCOMPARE(qGreen(reduced.pixel(inside)), 0);
    for (const QPoint outside : {QPoint(96, 112), QPoint(203, 112), QPoint(150, 71), QPoint(150, 153)})
        QCOMPARE(qGreen(reduced.pixel(outside)), 255);
    // Its border alike on opposite sides.
    QVERIFY(std::abs(qGreen(reduced.pixel(100, 112)) - qGreen(reduced.pixel(199, 112))) <= 1);
    QVERIFY(std::abs(qGreen(reduced.pixel(99, 112)) - qGreen(reduced.pixel(200, 112))) <= 1);
    QVERIFY(std::abs(qGreen(reduced.pixel(150, 75)) - qGreen(reduced.pixel(150, 149))) <= 1);
}

QTEST_GUILESS_MAIN(TestImageReduction)
#include "test_image_reduction.moc"
