// How fast the hamster canvas paints, set against a naive port that draws
// every run with QPainter over every cell, and two floors: storing one colour
// into exactly the pixels the hamsters change (the same-pixel floor), and
// storing as many pixels in one block (the memory floor).

#include "core/grid.h"
#include "core/image_canvas.h"
#include "core/paint_sprite.h"
#include "core/species.h"
#include "core/sprite.h"
#include "core/tile_painter.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// The painter the canvas paints with: the golden hamster's tile is made
// once, as the canvas makes one for its species, and copied on each paint.
void paint_ours(QImage &image, std::int16_t count, TileKernel kernel = TileKernel::best)
{
    static const SpriteTile tile(sprite_of(species_table[0]));
    paint_hamsters(image, tile, lay_out_grid(image.width(), count), kernel);
}

// The painter the tile painter is checked against: run by run onto a
// segment canvas.
void paint_reference(QImage &image, std::int16_t count)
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
    // Each unbroken stretch of changed pixels, row by row, left to right:
    // where it starts (pixels from the first) and how long it is.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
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
    paint_reference(image, count);
    Workload work{counter.stretches / long(sprite.stretches.size()), counter.segments, 0, {}};
    const std::ptrdiff_t stride = image.bytesPerLine() / 4;
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width;) {
            if (row[x] == unused) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x] != unused)
                ++x;
            work.spans.emplace_back(std::uint32_t(y * stride + start), std::uint32_t(x - start));
            work.pixels += x - start;
        }
    }
    return work;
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
    QImage reference = white_image(width, height);
    paint_ours(image, max_count);
    paint_reference(reference, max_count);
    if (image != reference) {
        state.SkipWithError("the tile painter paints a different picture");
        return;
    }
    for (auto _ : state) {
        paint_ours(image, max_count);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    report(state, work, work.segments);
}

// The tile painter with the moves every processor has, for the record of
// what AVX2 adds where it is there.
void BM_paint_ours_portable(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const Workload work = measure(width, height, max_count);
    QImage image = white_image(width, height);
    for (auto _ : state) {
        paint_ours(image, max_count, TileKernel::portable);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    report(state, work, work.segments);
}

// The painter before the tile painter, which still checks it: for the
// record of what the tiles gained.
void BM_paint_reference(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const Workload work = measure(width, height, max_count);
    QImage image = white_image(width, height);
    for (auto _ : state) {
        paint_reference(image, max_count);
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

// One colour stored into exactly the pixels the hamsters change, stretch
// by stretch in the order the image lies in memory: the least any painter
// of this picture can store. The list of stretches is made before timing.
void BM_paint_same_pixels(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const Workload work = measure(width, height, max_count);
    QImage image = white_image(width, height);
    auto *pixels = reinterpret_cast<std::uint32_t *>(image.bits());
    const std::uint32_t colour = UnclippedCanvas::argb(palette16[0]);
    const auto *spans = work.spans.data();
    const std::size_t span_count = work.spans.size();
    for (auto _ : state) {
        for (std::size_t i = 0; i < span_count; ++i)
            std::fill_n(pixels + spans[i].first, spans[i].second, colour);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    report(state, work, long(span_count));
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
BENCHMARK(BM_paint_ours_portable)->Apply(screen_sizes);
BENCHMARK(BM_paint_reference)->Apply(screen_sizes);
BENCHMARK(BM_paint_naive)->Apply(screen_sizes);
BENCHMARK(BM_paint_floor)->Apply(screen_sizes);
BENCHMARK(BM_paint_same_pixels)->Apply(screen_sizes);
// 2000 is past a screenful at 1920x1080 (27 rows of 47, 1269 cells).
BENCHMARK(BM_paint_ours_count)->Arg(100)->Arg(1000)->Arg(2000)->Arg(max_count)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
