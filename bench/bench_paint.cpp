// How fast the hamster canvas paints, set against two bounds: a naive port
// that draws every run with QPainter over every cell, and the memory floor of
// simply storing as many pixels as the canvas actually changes.

#include "core/grid.h"
#include "core/species.h"
#include "core/image_canvas.h"
#include "core/paint_sprite.h"
#include "core/sprite.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

using namespace pomrick;

// The largest count the grid takes (it is a std::int16_t), far more cells
// than any screen shows.
constexpr std::int16_t max_count = 32767;

QImage white_image(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Exactly what the canvas window does on each paint.
void paint_ours(QImage &image, std::int16_t count)
{
    ImageCanvas canvas(image);
    paint_grid(canvas, sprite_of(species_table[0]), lay_out_grid(image.width(), count), image.height());
}

// The straightforward port: one QPainter line per run, over every cell of
// the grid whether it lands on the image or not, leaving clipping to Qt.
void paint_naive(QImage &image, std::int16_t count)
{
    const Sprite &sprite = sprite_of(species_table[0]);
    const GridLayout grid = lay_out_grid(image.width(), count);
    if (grid.hamnum_w1 <= 0)
        return;
    QPainter painter(&image);
    for (int k = 0; k < grid.total_ham; ++k) {
        const int cx = grid.sx + grid.ham_step * (k % grid.hamnum_w1);
        const int cy = grid.sy + grid.ham_step * (k / grid.hamnum_w1);
        for (const Stretch &stretch : sprite.stretches) {
            int x = cx + stretch.dx;
            const int y = cy + stretch.dy;
            for (int r = 0; r < stretch.run_count; ++r) {
                const Run &run = sprite.runs[stretch.first_run + r];
                const Rgb c = palette16[run.colour];
                painter.setPen(QColor(c.r, c.g, c.b));
                painter.drawLine(x, y, x + run.length - 1, y);
                x += run.length;
            }
        }
    }
}

// Counts the segments the real path asks for, without painting: the work
// per paint is segments (runs) more than pixels.
struct CountingCanvas {
    long segments = 0;
    long stretches = 0;
    void segment_from(int, int, int, Rgb)
    {
        ++stretches;
        ++segments;
    }
    void segment_on(int, Rgb) { ++segments; }
};

struct Workload {
    long cells = 0;    // sprites paint_grid reaches
    long segments = 0; // runs it hands to the canvas
    long pixels = 0;   // pixels that end up changed
};

// Measured once per case, outside the timed loop. The pixels are found by
// painting over a colour no hamster uses: cells do not overlap, so every
// pixel that changed was painted exactly once.
Workload measure(int width, int height, std::int16_t count)
{
    const Sprite &sprite = sprite_of(species_table[0]);
    CountingCanvas counter;
    paint_grid(counter, sprite, lay_out_grid(width, count), height);

    constexpr QRgb unused = qRgb(1, 2, 3);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(unused);
    paint_ours(image, count);
    long pixels = 0;
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        pixels += width - std::count(row, row + width, unused);
    }
    return {counter.stretches / long(sprite.stretches.size()), counter.segments, pixels};
}

// Rates are of the pixels that reach the image and the runs the painter
// issues, which for the naive port include every off-image cell.
void report(benchmark::State &state, const Workload &work, long runs_issued)
{
    using benchmark::Counter;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["cells"] = Counter(double(work.cells));
    state.counters["pixels"] = Counter(double(work.pixels));
    state.counters["px/s"] = Counter(double(work.pixels) * iterations, Counter::kIsRate);
    state.counters["runs/s"] = Counter(double(runs_issued) * iterations, Counter::kIsRate);
}

void BM_paint_ours(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const Workload work = measure(width, height, max_count);
    QImage image = white_image(width, height);
    for (auto _ : state) {
        paint_ours(image, max_count);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    report(state, work, work.segments);
}

void BM_paint_naive(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const Workload work = measure(width, height, max_count);

    // The comparison only means something if both draw the same picture.
    QImage ours = white_image(width, height);
    paint_ours(ours, max_count);
    QImage image = white_image(width, height);
    paint_naive(image, max_count);
    if (image != ours) {
        state.SkipWithError("the naive port paints a different picture");
        return;
    }

    for (auto _ : state) {
        paint_naive(image, max_count);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    report(state, work, long(max_count) * long(sprite_of(species_table[0]).runs.size()));
}

// The same number of pixels stored in one go, row after row: what painting
// would cost if it were bound by memory alone.
void BM_paint_floor(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const Workload work = measure(width, height, max_count);
    QImage image = white_image(width, height);
    auto *pixels = reinterpret_cast<std::uint32_t *>(image.bits());
    const std::ptrdiff_t stride = image.bytesPerLine() / 4;
    const std::uint32_t colour = UnclippedCanvas::argb(palette16[0]);
    for (auto _ : state) {
        long left = work.pixels;
        for (std::uint32_t *row = pixels; left > 0; row += stride) {
            const long n = std::min<long>(left, width);
            std::fill_n(row, n, colour);
            left -= n;
        }
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    report(state, work, work.segments);
}

// Past a screenful the count must not matter: rows below the image are
// skipped, not walked.
void BM_paint_ours_count(benchmark::State &state)
{
    constexpr int width = 1920, height = 1080;
    const auto count = static_cast<std::int16_t>(state.range(0));
    const Workload work = measure(width, height, count);
    QImage image = white_image(width, height);
    for (auto _ : state) {
        paint_ours(image, count);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    report(state, work, work.segments);
}

void screen_sizes(benchmark::internal::Benchmark *b)
{
    b->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_paint_ours)->Apply(screen_sizes);
BENCHMARK(BM_paint_naive)->Apply(screen_sizes);
BENCHMARK(BM_paint_floor)->Apply(screen_sizes);
BENCHMARK(BM_paint_ours_count)->Arg(100)->Arg(1000)->Arg(max_count)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
