// Paints the hamster grid onto a real 32-bit QImage for any count and
// window size and checks every pixel: each hamster lies in its own cell,
// none past the count, clipped at the image's edges, every other pixel keeps
// the old picture, and nothing is written outside the image - neither before
// or after it nor into the padding at the end of a scanline. The image wraps
// the middle of a larger buffer whose margins hold a pattern no paint colour
// has (the alpha byte is never 0xff); ASan catches whatever lands beyond the
// buffer. The tile painter then paints the same grid over the same old
// picture, with each of its kernels, and must leave the whole buffer byte
// for byte as the reference did.
//
// Input (little-endian, missing bytes read as 0): count (2 bytes, modulo
// 32768), width and height (2 bytes each, modulo 8001), species (1 byte),
// then bit 0 for ARGB32 instead of RGB32 and bits 1-3 for 0-7 pixels of
// padding per scanline. Four more bytes, if the third of them is not 0, lay
// out a grid of the fuzzer's own instead of the window's: the first cell's
// origin (two signed bytes), the step (1-255) and the cells a row; cells
// then reach every edge, overlap or lie off the image, and only the two
// painters are compared.

#include "core/grid.h"
#include "core/image_canvas.h"
#include "core/species.h"
#include "core/sprite.h"
#include "core/tile_painter.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace pomrick;

namespace {

constexpr int max_side = 8000;
// Larger images find nothing new and only slow each run down: the widest
// rows and the tallest columns are still reached, just not both at once, as
// the height is cut to fit.
constexpr std::int64_t max_pixels = 1'000'000;

constexpr std::uint32_t guard = 0x5a3cc3a5u;
constexpr std::uint32_t unpainted = 0; // in a cell mask

// The loops over every pixel, filling the buffer and checking it, are kept
// out of the instrumentation: traced and checked, they took most of each run
// and tell the fuzzer nothing about the painter, and they only index the
// buffer they allocated. Instrumented functions cannot be inlined into them,
// so they call none per pixel.
#define UNTRACED __attribute__((no_sanitize("coverage", "address", "undefined")))

const GridLayout geometry{}; // cell origin and step; the same for every width

// A palette colour as a 32-bit image holds it: 0xffRRGGBB.
constexpr std::uint32_t opaque(Rgb c)
{
    return 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// One cell as paint_sprite leaves it: the colour of each pixel, or 0.
struct CellMask {
    std::vector<std::uint32_t> pixels; // step * step, row by row
};

// Records a sprite painted at the origin; refuses to leave the cell, since
// the check below gives each pixel to exactly one cell.
struct MaskCanvas {
    CellMask &mask;
    int x = 0, y = 0;
    void segment_from(int from_x, int from_y, int length, Rgb colour)
    {
        x = from_x;
        y = from_y;
        segment_on(length, colour);
    }
    void segment_on(int length, Rgb colour)
    {
        const int step = geometry.ham_step;
        if (y < 0 || y >= step || x < 0 || x + length > step) {
            std::fprintf(stderr, "a sprite reaches outside its %d-pixel cell\n", step);
            std::abort();
        }
        for (int i = 0; i < length; ++i)
            mask.pixels[std::size_t(y) * step + x + i] = opaque(colour);
        x += length;
    }
};

CellMask mask_of(const Sprite &sprite)
{
    CellMask mask{std::vector<std::uint32_t>(std::size_t(geometry.ham_step) * geometry.ham_step, unpainted)};
    MaskCanvas canvas{mask};
    paint_sprite(canvas, sprite, 0, 0);
    return mask;
}

struct Species {
    const Sprite *sprite;
    CellMask mask;
    SpriteTile tile;
    const char *name;
};

const std::array<Species, 3> &all_species()
{
    static const std::array<Species, 3> species = {{
        {&sprite_of(species_table[0]), mask_of(sprite_of(species_table[0])), SpriteTile(sprite_of(species_table[0])), "golden"},
        {&sprite_of(species_table[1]), mask_of(sprite_of(species_table[1])), SpriteTile(sprite_of(species_table[1])), "Djungarian"},
        {&sprite_of(species_table[2]), mask_of(sprite_of(species_table[2])), SpriteTile(sprite_of(species_table[2])), "Roborovski"},
    }};
    return species;
}

// The old picture under the grid: a value that changes from pixel to
// pixel, the alpha byte included, so that a pixel left alone and one
// rewritten from the wrong place look different.
UNTRACED std::uint32_t old_pixel(int x, int y)
{
    const std::uint32_t h = (std::uint32_t(x) * 0x9e3779b1u) ^ (std::uint32_t(y) * 0x85ebca77u);
    return h ^ (h >> 15);
}

int read_u16(const std::uint8_t *data, std::size_t size, std::size_t at)
{
    const int lo = at < size ? data[at] : 0;
    const int hi = at + 1 < size ? data[at + 1] : 0;
    return lo | hi << 8;
}

UNTRACED int floor_div(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Case {
    int count, width, height, padding;
    const Species *species;
    bool argb;
};

[[noreturn]] void fail(const Case &c, const char *why, int x, int y, std::uint32_t found, std::uint32_t wanted)
{
    std::fprintf(stderr,
                 "paint_grid: %s at (%d, %d): 0x%08x instead of 0x%08x\n"
                 "  count %d, %d x %d, %s, %s, %d pixels of padding\n",
                 why, x, y, unsigned(found), unsigned(wanted), c.count, c.width, c.height, c.species->name,
                 c.argb ? "ARGB32" : "RGB32", c.padding);
    std::abort();
}

// A 32-bit image wrapped around the middle of a buffer of guard pixels.
struct GuardedImage {
    int width, height, stride;
    std::size_t margin, size;
    std::unique_ptr<std::uint32_t[]> storage;
    std::uint32_t *buffer, *first;

    GuardedImage(int width, int height, int padding)
        : width(width), height(height), stride(width + padding), margin(2 * std::size_t(stride) + 64),
          size(margin + std::size_t(height) * stride + margin), storage(new std::uint32_t[size]),
          buffer(storage.get()), first(buffer + margin)
    {
        fill();
    }

    UNTRACED void fill()
    {
        for (std::size_t i = 0; i < size; ++i)
            buffer[i] = guard;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                first[std::size_t(y) * stride + x] = old_pixel(x, y);
    }
};

UNTRACED void check(const Case &c, const GuardedImage &g, int *column, int *dx)
{
    // Margin pixels are reported by their offset from the image's first or
    // last pixel, as (offset, -1) and (offset, height).
    const std::size_t after = g.margin + std::size_t(g.height) * g.stride;
    for (std::size_t i = 0; i < g.margin; ++i) {
        if (g.buffer[i] != guard)
            fail(c, "written before the image", -int(g.margin - i), -1, g.buffer[i], guard);
        if (g.buffer[after + i] != guard)
            fail(c, "written after the image", int(i), g.height, g.buffer[after + i], guard);
    }

    // Whole cells only: a cell whose right edge passes the width is not laid
    // out. Cells go row by row, so the one at (row, column) holds hamster
    // row * per_row + column + 1.
    const int step = geometry.ham_step;
    const int per_row = g.width >= geometry.sx ? (g.width - geometry.sx) / step : 0;
    const std::uint32_t *mask = c.species->mask.pixels.data();
    for (int x = 0; x < g.width; ++x) {
        column[x] = floor_div(x - geometry.sx, step);
        dx[x] = x - geometry.sx - column[x] * step;
    }
    for (int y = 0; y < g.height; ++y) {
        const std::uint32_t *line = g.first + std::size_t(y) * g.stride;
        const int row = floor_div(y - geometry.sy, step);
        const std::uint32_t *mask_row = mask + std::size_t(y - geometry.sy - row * step) * step;
        for (int x = 0; x < g.width; ++x) {
            const int j = column[x];
            const bool laid_out =
                row >= 0 && j >= 0 && j < per_row && std::int64_t(row) * per_row + j + 1 <= c.count;
            const std::uint32_t paint = laid_out ? mask_row[dx[x]] : unpainted;
            const std::uint32_t wanted = paint == unpainted ? old_pixel(x, y) : paint;
            if (line[x] != wanted)
                fail(c, laid_out ? "a hamster pixel is wrong" : "painted outside every hamster's cell", x, y,
                     line[x], wanted);
        }
        for (int x = g.width; x < g.stride; ++x)
            if (line[x] != guard)
                fail(c, "written into the scanline padding", x, y, line[x], guard);
    }
}

// The tile painter's buffer against the reference's, every pixel of it:
// margins, image and padding.
UNTRACED void compare(const Case &c, const GridLayout &grid, const GuardedImage &ours, const GuardedImage &reference,
                      const char *kernel)
{
    for (std::size_t i = 0; i < ours.size; ++i) {
        if (ours.buffer[i] == reference.buffer[i])
            continue;
        const std::ptrdiff_t at = std::ptrdiff_t(i) - std::ptrdiff_t(ours.margin);
        const int y = at < 0 ? -1 : int(at / ours.stride);
        const int x = at < 0 ? int(at) : int(at % ours.stride);
        std::fprintf(stderr,
                     "paint_hamsters (%s kernel) differs from paint_grid on the grid from (%d, %d), step %d, "
                     "%d a row:\n",
                     kernel, grid.sx, grid.sy, grid.ham_step, grid.hamnum_w1);
        fail(c, "not as the reference painted it", x, y, ours.buffer[i], reference.buffer[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto &species = all_species();
    Case c;
    c.count = read_u16(data, size, 0) % 32768;
    c.width = read_u16(data, size, 2) % (max_side + 1);
    c.height = read_u16(data, size, 4) % (max_side + 1);
    c.species = &species[(size > 6 ? data[6] : 0) % species.size()];
    const int flags = size > 7 ? data[7] : 0;
    c.argb = flags & 1;
    c.padding = (flags >> 1) & 7;
    if (std::int64_t(c.width) * c.height > max_pixels)
        c.height = int(max_pixels / c.width);

    GridLayout grid = lay_out_grid(c.width, std::int16_t(c.count));
    const bool own_grid = size > 10 && data[10] != 0;
    if (own_grid) {
        grid.sx = std::int8_t(data[8]);
        grid.sy = std::int8_t(data[9]);
        grid.ham_step = data[10];
        grid.hamnum_w1 = size > 11 ? data[11] : 0;
        grid.hamnum_t1 = grid.hamnum_w1 > 0 ? c.count / grid.hamnum_w1 : 0;
    }

    GuardedImage guarded(c.width, c.height, c.padding);
    QImage image(reinterpret_cast<uchar *>(guarded.first), c.width, c.height, qsizetype(guarded.stride) * 4,
                 c.argb ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    ImageCanvas canvas(image);
    paint_grid(canvas, *c.species->sprite, grid, image.height());
    if (!own_grid) {
        // Each pixel's cell column and its offset in the cell, for check().
        std::vector<int> column(std::size_t(c.width)), dx(std::size_t(c.width));
        check(c, guarded, column.data(), dx.data());
    }

    for (TileKernel kernel : {TileKernel::portable, TileKernel::avx2}) {
        if (!tile_kernel_available(kernel))
            continue;
        GuardedImage tiled(c.width, c.height, c.padding);
        QImage tiled_image(reinterpret_cast<uchar *>(tiled.first), c.width, c.height, qsizetype(tiled.stride) * 4,
                           c.argb ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        paint_hamsters(tiled_image, c.species->tile, grid, kernel);
        compare(c, grid, tiled, guarded, kernel == TileKernel::portable ? "portable" : "AVX2");
    }
    return 0;
}
