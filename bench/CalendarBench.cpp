// A month grid with every display item on (holiday names, old-calendar dates, rokuyo, solar terms,
// seasonal days, moon ages and moon pictures), drawn 180 x 150 mm on the screen (96 dots an
// inch) and at the 400 dots an inch of bitmap printing, beside a baseline that fills the same
// cells and writes the same number of texts straight with QPainter.
#include "BenchBaseline.h"
#include "BenchScreen.h"
#include "calendar/Holiday.h"
#include "calendar/VxCalendarParts.h"
#include "platform/base/CodePage.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>

#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

// The calendar's frame in world units (0.1 mm).
constexpr int kWidth = 1800;
constexpr int kHeight = 1500;

void SetFace(CalendarFace& face, const CString& name) {
    std::memset(face, 0, sizeof(CalendarFace));
    std::strncpy(face, name.c_str(), sizeof(CalendarFace) - 1);
}

CVxCalendarParts EveryItem() {
    const auto holidays = std::filesystem::path(VX_SOURCE_DIR) / "data/Holiday.ini";
    LoadHolidayFile(holidays.string().c_str());
    CVxCalendarParts part;
    part.style.year = 2019;
    part.style.month = 5;
    SetFace(part.style.weekdayFace, "ＭＳ ゴシック"_sj);
    SetFace(part.style.dateFace, "ＭＳ ゴシック"_sj);
    for (CalendarFace& face : part.style3.itemFaces) {
        SetFace(face, "ＭＳ ゴシック"_sj);
    }
    SetFace(part.style6.moonAgeFace, "ＭＳ ゴシック"_sj);
    part.style.datePlacement = 5;
    part.style.showOldCalendar = 1;
    part.style.showRokuyo = 1;
    part.style.showSolarTerm = 1;
    part.style2.showHolidayName = 1;
    part.style2.autoLayout = 1;
    part.style3.showZassetsu = 1;
    part.style6.showMoonAge = 1;
    part.style6.showMoonImage = 1;
    for (ItemAlign& a : part.style6.itemAlign) {
        a.autoSize = 1;
    }
    return part;
}

// 42 cells, each filled and framed with six texts in it.
void QPainterGrid(QImage& image) {
    QPainter painter(&image);
    const int w = image.width() / 7;
    const int h = image.height() / 7;
    painter.setFont(QFont("IPAGothic", h / 6));
    for (int k = 0; k < 42; ++k) {
        const QRect cell((k % 7) * w, (k / 7 + 1) * h, w, h);
        painter.fillRect(cell, Qt::white);
        painter.drawRect(cell);
        for (int line = 0; line < 6; ++line) {
            painter.drawText(cell.adjusted(4, 4 + line * h / 7, 0, 0), QString::number(k + line));
        }
    }
}

void MonthGrid(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    BenchScreen canvas(kWidth * dpi / 254, kHeight * dpi / 254, dpi);
    CVxCalendarParts part = EveryItem();
    Baseline baseline;
    for (auto _ : state) {
        baseline.Measure([&] { part.DrawLayout(&canvas.dc, 0, 0, kWidth, kHeight, 3); });
    }
    QImage image(canvas.pixelsX, canvas.pixelsY, QImage::Format_RGB32);
    baseline.Report(state, [&] { QPainterGrid(image); });
}

} // namespace

BENCHMARK(MonthGrid)->Arg(96)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
