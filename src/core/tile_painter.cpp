#include "core/tile_painter.h"

#include "core/palette.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__GNUC__) || defined(__clang__)
#define POMRICK_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define POMRICK_ALWAYS_INLINE inline
#endif

// On x86 with GCC or clang the kernels are built a second time for AVX2,
// with one more that only pays with 32-byte vectors, and picked at run time;
// everywhere else the portable one is all.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define POMRICK_TILE_AVX2 1
#endif

namespace pomrick {

SpriteTile::SpriteTile(const Sprite &sprite)
{
    // The box of what the runs really paint; empty runs paint nothing.
    int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
    int top = left, bottom = right;
    const auto each_run = [&sprite](auto &&visit) {
        for (const Stretch &stretch : sprite.stretches) {
            int x = stretch.dx;
            for (int k = 0; k < stretch.run_count; ++k) {
                const Run &run = sprite.runs[std::size_t(stretch.first_run) + std::size_t(k)];
                if (run.length > 0)
                    visit(x, int(stretch.dy), int(run.length), run.colour);
                x += run.length;
            }
        }
    };
    each_run([&](int x, int y, int length, int) {
        left = std::min(left, x);
        right = std::max(right, x + length);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
    });
    if (left >= right) {
        row_start_.assign(1, 0);
        return;
    }
    left_ = left;
    top_ = top;
    width_ = right - left;
    height_ = bottom - top;

    // Painted in the sprite's own order, so where runs overlap the later one
    // wins, as it does on a canvas.
    pixels_.assign(std::size_t(width_ + 2 * margin) * std::size_t(height_) + 2 * margin, 0);
    mask_.assign(pixels_.size(), 0);
    each_run([&](int x, int y, int length, int colour) {
        const Rgb c = palette16[std::size_t(colour) % palette16.size()];
        const std::uint32_t value = 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
        const std::size_t at = row_offset(y - top_) + std::size_t(x - left_);
        std::fill_n(pixels_.begin() + std::ptrdiff_t(at), length, value);
        std::fill_n(mask_.begin() + std::ptrdiff_t(at), length, 0xffffffffu);
    });

    row_start_.reserve(std::size_t(height_) + 1);
    for (int r = 0; r < height_; ++r) {
        row_start_.push_back(std::uint32_t(spans_.size()));
        const std::uint32_t *painted = mask(r);
        for (int x = 0; x < width_;) {
            if (!painted[x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width_ && painted[end])
                ++end;
            spans_.push_back({x, end - x});
            x = end;
        }
    }
    row_start_.push_back(std::uint32_t(spans_.size()));
}

namespace {

// A fixed number of bytes in flight between a load and its stores. Held in
// a local, the compiler keeps it in registers across the stores: as a
// vector type, 16 and 32 bytes are one register each where the target has
// registers that wide and are split where it has not.
#if defined(__GNUC__) || defined(__clang__)
template <std::size_t N>
struct Bytes {
    typedef unsigned char type __attribute__((vector_size(N)));
    type v;
};
template <>
struct Bytes<4> {
    std::uint32_t v;
};
template <>
struct Bytes<8> {
    std::uint64_t v;
};
#else
template <std::size_t N>
struct Bytes {
    unsigned char v[N];
};
#endif

template <std::size_t N>
POMRICK_ALWAYS_INLINE Bytes<N> load(const unsigned char *p)
{
    Bytes<N> b;
    std::memcpy(&b.v, p, N);
    return b;
}

template <std::size_t N>
POMRICK_ALWAYS_INLINE void store(unsigned char *p, const Bytes<N> &b)
{
    std::memcpy(p, &b.v, N);
}

// Copies one stretch of the tile into `cells` cells `step` pixels apart.
// Every cell gets the same bytes, so they are loaded once and only the
// stores repeat; two moves that overlap in the middle cover any length from
// one move's size to twice it, so no length needs a loop for its tail.
// `Wide` is the widest move: 32 bytes with AVX2, else 16 (a 32-byte vector
// split in two goes through the stack on each store).
template <std::size_t Wide>
POMRICK_ALWAYS_INLINE void stretch_across(std::uint32_t *to_pixels, const std::uint32_t *from_pixels, int length,
                                          int cells, std::ptrdiff_t step)
{
    auto *to = reinterpret_cast<unsigned char *>(to_pixels);
    const auto *from = reinterpret_cast<const unsigned char *>(from_pixels);
    const std::size_t bytes = std::size_t(length) * 4;
    const std::ptrdiff_t step_bytes = step * 4;
    const unsigned char *const to_end = to + std::ptrdiff_t(cells) * step_bytes;

    if (bytes == 4) {
        const Bytes<4> a = load<4>(from);
        for (; to != to_end; to += step_bytes)
            store(to, a);
    } else if (bytes == 8) {
        const Bytes<8> a = load<8>(from);
        for (; to != to_end; to += step_bytes)
            store(to, a);
    } else if (bytes <= 16) {
        const Bytes<8> a = load<8>(from), b = load<8>(from + bytes - 8);
        for (; to != to_end; to += step_bytes) {
            store(to, a);
            store(to + bytes - 8, b);
        }
    } else if (bytes <= 32) {
        const Bytes<16> a = load<16>(from), b = load<16>(from + bytes - 16);
        for (; to != to_end; to += step_bytes) {
            store(to, a);
            store(to + bytes - 16, b);
        }
    } else if (bytes <= 64) {
        if constexpr (Wide >= 32) {
            const Bytes<32> a = load<32>(from), b = load<32>(from + bytes - 32);
            for (; to != to_end; to += step_bytes) {
                store(to, a);
                store(to + bytes - 32, b);
            }
        } else {
            const Bytes<16> a = load<16>(from), b = load<16>(from + 16);
            const Bytes<16> c = load<16>(from + bytes - 32), d = load<16>(from + bytes - 16);
            for (; to != to_end; to += step_bytes) {
                store(to, a);
                store(to + 16, b);
                store(to + bytes - 32, c);
                store(to + bytes - 16, d);
            }
        }
    } else if (bytes <= 128) {
        // Up to 32 pixels, which holds the widest stretch of every hamster.
        if constexpr (Wide >= 32) {
            const Bytes<32> a = load<32>(from), b = load<32>(from + 32);
            const Bytes<32> c = load<32>(from + bytes - 64), d = load<32>(from + bytes - 32);
            for (; to != to_end; to += step_bytes) {
                store(to, a);
                store(to + 32, b);
                store(to + bytes - 64, c);
                store(to + bytes - 32, d);
            }
        } else {
            const Bytes<16> a = load<16>(from), b = load<16>(from + 16);
            const Bytes<16> c = load<16>(from + 32), d = load<16>(from + 48);
            const Bytes<16> e = load<16>(from + bytes - 64), f = load<16>(from + bytes - 48);
            const Bytes<16> g = load<16>(from + bytes - 32), h = load<16>(from + bytes - 16);
            for (; to != to_end; to += step_bytes) {
                store(to, a);
                store(to + 16, b);
                store(to + 32, c);
                store(to + 48, d);
                store(to + bytes - 64, e);
                store(to + bytes - 48, f);
                store(to + bytes - 32, g);
                store(to + bytes - 16, h);
            }
        }
    } else {
        for (; to != to_end; to += step_bytes)
            std::memcpy(to, from, bytes);
    }
}

// Tile rows [r_begin, r_end) into `cells` whole cells side by side; `at` is
// where the first cell's tile row r_begin begins in the image. Any step and
// any tile width: each stretch with its own moves.
template <std::size_t Wide>
POMRICK_ALWAYS_INLINE void overlapping_band(std::uint32_t *at, std::ptrdiff_t stride, const SpriteTile &tile,
                                            int r_begin, int r_end, int cells, std::ptrdiff_t step)
{
    for (int r = r_begin; r < r_end; ++r, at += stride) {
        const std::uint32_t *source = tile.row(r);
        for (const SpriteTile::Span &span : tile.spans(r))
            stretch_across<Wide>(at + span.offset, source + span.offset, span.length, cells, step);
    }
}

#ifdef POMRICK_TILE_AVX2

// The faster way with AVX2, where the grid allows it: each tile row in
// aligned 32-byte chunks, each blended into the image under the row's mask -
// the sprite's pixels from the tile, the rest as the image holds them.
// Aligned chunks never straddle two cache lines, which the overlapping moves
// do in every other cell, and a row of several stretches takes one pass;
// measured, this comes close to storing the same pixels and nothing else.
// (With 16-byte chunks the extra loads and blends cost more than the split
// stores, so the portable kernel keeps the overlapping moves.) A chunk
// reaches up to 7 pixels beyond the tile on either side and writes back
// what it found there, so the cells painted this way must lie that far
// inside the image. With a step of whole chunks every cell of a row is
// aligned alike.
template <std::size_t W>
struct Lanes {
    typedef std::uint32_t vector __attribute__((vector_size(W)));
    static constexpr int count = int(W / 4);
    // Chunks a tile row may take: at most 128 bytes with the worst
    // alignment, so that its data and masks stay in registers.
    static constexpr int most_chunks = 128 / int(W);
};

// Blends the same `N` chunks into every cell.
template <std::size_t W, int N>
POMRICK_ALWAYS_INLINE void blend_across(unsigned char *cell, std::ptrdiff_t step_bytes, int cells,
                                        const typename Lanes<W>::vector *data,
                                        const typename Lanes<W>::vector *masks, const std::ptrdiff_t *offsets)
{
    using V = typename Lanes<W>::vector;
    V paint[N];
    decltype(masks[0] != 0) painted[N];
    std::ptrdiff_t at[N];
    for (int i = 0; i < N; ++i) {
        paint[i] = data[i];
        painted[i] = masks[i] != 0;
        at[i] = offsets[i];
    }
    for (const unsigned char *end = cell + std::ptrdiff_t(cells) * step_bytes; cell != end; cell += step_bytes) {
        for (int i = 0; i < N; ++i) {
            V old;
            std::memcpy(&old, cell + at[i], W);
            const V merged = painted[i] ? paint[i] : old;
            std::memcpy(cell + at[i], &merged, W);
        }
    }
}

template <std::size_t W, int N = 1>
POMRICK_ALWAYS_INLINE void blend_across_n(int n, unsigned char *cell, std::ptrdiff_t step_bytes, int cells,
                                          const typename Lanes<W>::vector *data,
                                          const typename Lanes<W>::vector *masks, const std::ptrdiff_t *offsets)
{
    if constexpr (N <= Lanes<W>::most_chunks) {
        if (n == N)
            blend_across<W, N>(cell, step_bytes, cells, data, masks, offsets);
        else
            blend_across_n<W, N + 1>(n, cell, step_bytes, cells, data, masks, offsets);
    }
}

template <std::size_t W>
POMRICK_ALWAYS_INLINE void masked_band(std::uint32_t *at, std::ptrdiff_t stride, const SpriteTile &tile, int r_begin,
                                       int r_end, int cells, std::ptrdiff_t step)
{
    using L = Lanes<W>;
    using V = typename L::vector;
    for (int r = r_begin; r < r_end; ++r, at += stride) {
        // The first cell's row, from the aligned address at or before it.
        const int phase = int(reinterpret_cast<std::uintptr_t>(at) % W / 4);
        unsigned char *first = reinterpret_cast<unsigned char *>(at - phase);
        const std::uint32_t *pixels = tile.row(r) - phase;
        const std::uint32_t *mask = tile.mask(r) - phase;
        const int chunks = (phase + tile.width() + L::count - 1) / L::count;

        // Chunks without a pixel of the sprite are left out: they would only
        // move the image's memory for nothing.
        V data[L::most_chunks], masks[L::most_chunks];
        std::ptrdiff_t offsets[L::most_chunks];
        int n = 0;
        for (int k = 0; k < chunks; ++k) {
            const std::uint32_t *lanes = mask + k * L::count;
            if (std::all_of(lanes, lanes + L::count, [](std::uint32_t m) { return m == 0; }))
                continue;
            std::memcpy(&masks[n], lanes, W);
            std::memcpy(&data[n], pixels + k * L::count, W);
            offsets[n] = std::ptrdiff_t(k) * std::ptrdiff_t(W);
            ++n;
        }
        blend_across_n<W>(n, first, step * 4, cells, data, masks, offsets);
    }
}
#endif

using BandKernel = void (*)(std::uint32_t *, std::ptrdiff_t, const SpriteTile &, int, int, int, std::ptrdiff_t);

// A way of painting whole cells, and how far inside the image the cells it
// paints must lie, in pixels, on the left and on the right.
struct CellPainter {
    BandKernel band;
    int margin;
};

void overlapping_portable(std::uint32_t *at, std::ptrdiff_t stride, const SpriteTile &tile, int r_begin, int r_end,
                          int cells, std::ptrdiff_t step)
{
    overlapping_band<16>(at, stride, tile, r_begin, r_end, cells, step);
}

#ifdef POMRICK_TILE_AVX2
__attribute__((target("avx2"))) void overlapping_avx2(std::uint32_t *at, std::ptrdiff_t stride,
                                                      const SpriteTile &tile, int r_begin, int r_end, int cells,
                                                      std::ptrdiff_t step)
{
    overlapping_band<32>(at, stride, tile, r_begin, r_end, cells, step);
}

__attribute__((target("avx2"))) void masked_avx2(std::uint32_t *at, std::ptrdiff_t stride, const SpriteTile &tile,
                                                 int r_begin, int r_end, int cells, std::ptrdiff_t step)
{
    masked_band<32>(at, stride, tile, r_begin, r_end, cells, step);
}

bool has_avx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// Masked chunks suit a grid whose step is a whole number of chunks and a
// tile whose rows, however aligned, fit in the chunks the kernel keeps.
bool masked_fits(const SpriteTile &tile, std::int64_t step)
{
    constexpr int lanes = Lanes<32>::count;
    return step % lanes == 0 && tile.width() + lanes - 1 <= Lanes<32>::most_chunks * lanes;
}
#endif

CellPainter cell_painter([[maybe_unused]] TileKernel kernel, [[maybe_unused]] const SpriteTile &tile,
                         [[maybe_unused]] std::int64_t step)
{
#ifdef POMRICK_TILE_AVX2
    if (kernel != TileKernel::portable && has_avx2()) {
        if (masked_fits(tile, step))
            return {masked_avx2, Lanes<32>::count - 1};
        return {overlapping_avx2, 0};
    }
#endif
    return {overlapping_portable, 0};
}

// A cell anywhere, clipped to the image: tile rows [r_begin, r_end), its
// tile's left edge at x (which may lie outside the image), `row` the image
// row of tile row r_begin.
void clipped_cell(std::uint32_t *row, std::ptrdiff_t stride, int width, const SpriteTile &tile, std::int64_t x,
                  int r_begin, int r_end)
{
    for (int r = r_begin; r < r_end; ++r, row += stride) {
        const std::uint32_t *source = tile.row(r);
        for (const SpriteTile::Span &span : tile.spans(r)) {
            const std::int64_t from = std::max<std::int64_t>(x + span.offset, 0);
            const std::int64_t to = std::min<std::int64_t>(x + span.offset + span.length, width);
            if (from < to)
                std::memcpy(row + from, source + (from - x), std::size_t(to - from) * 4);
        }
    }
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

bool tile_kernel_available(TileKernel kernel)
{
    switch (kernel) {
    case TileKernel::best:
    case TileKernel::portable: return true;
    case TileKernel::avx2:
#ifdef POMRICK_TILE_AVX2
        return has_avx2();
#else
        return false;
#endif
    }
    return false;
}

void paint_hamsters(std::uint32_t *pixels, std::ptrdiff_t stride, int width, int height, const SpriteTile &tile,
                    const GridLayout &grid, TileKernel kernel)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || tile.empty() || grid.hamnum_w1 <= 0 ||
        grid.total_ham <= 0 || grid.hamnum_t1 < 0)
        return;

    // paint_grid's order: hamster k (from 1) in row (k-1) / hamnum_w1, and
    // no further than the last of rows 0 to hamnum_t1.
    const std::int64_t per_row = grid.hamnum_w1;
    const std::int64_t count = std::min<std::int64_t>(grid.total_ham, (std::int64_t(grid.hamnum_t1) + 1) * per_row);
    const std::int64_t step = grid.ham_step;
    const int th = tile.height(), tw = tile.width();
    const std::int64_t first_x = std::int64_t(grid.sx) + tile.left(); // tile left edge of column 0

    // Cells that may overlap one another must be painted one after the
    // other, in order, for the later one to win where they do.
    const bool apart = step >= tw && step >= th;
    const CellPainter whole_cells = cell_painter(kernel, tile, step);

    for (std::int64_t i = 0; i * per_row < count; ++i) {
        const std::int64_t y0 = std::int64_t(grid.sy) + step * i + tile.top();
        // As paint_grid does: the first row that starts at or below the
        // bottom edge ends the picture.
        if (y0 >= height)
            return;
        const int cells = int(std::min(per_row, count - i * per_row));
        if (y0 + th <= 0)
            continue;
        const int r_begin = int(std::max<std::int64_t>(0, -y0));
        const int r_end = int(std::min<std::int64_t>(th, height - y0));
        std::uint32_t *row = pixels + (y0 + r_begin) * stride;

        if (!apart) {
            for (int j = 0; j < cells; ++j)
                clipped_cell(row, stride, width, tile, first_x + step * j, r_begin, r_end);
            continue;
        }

        // Columns [inside_from, inside_to) lie inside the image by the
        // margin the kernel needs; the rest are clipped, near an edge or off
        // the image altogether.
        const std::int64_t margin = whole_cells.margin;
        const std::int64_t inside_from =
            std::clamp<std::int64_t>(floor_div(margin - first_x + step - 1, step), 0, cells);
        const std::int64_t inside_to =
            std::clamp<std::int64_t>(floor_div(width - margin - tw - first_x, step) + 1, inside_from, cells);
        if (inside_to > inside_from)
            whole_cells.band(row + first_x + step * inside_from, stride, tile, r_begin, r_end,
                             int(inside_to - inside_from), std::ptrdiff_t(step));
        for (std::int64_t j = inside_from - 1; j >= 0; --j) {
            const std::int64_t x = first_x + step * j;
            if (x + tw <= 0)
                break;
            clipped_cell(row, stride, width, tile, x, r_begin, r_end);
        }
        for (std::int64_t j = inside_to; j < cells; ++j) {
            const std::int64_t x = first_x + step * j;
            if (x >= width)
                break;
            clipped_cell(row, stride, width, tile, x, r_begin, r_end);
        }
    }
}

void paint_hamsters(QImage &image, const SpriteTile &tile, const GridLayout &grid, TileKernel kernel)
{
    if (image.depth() != 32 || image.isNull())
        return;
    auto *pixels = reinterpret_cast<std::uint32_t *>(image.bits());
    paint_hamsters(pixels, std::ptrdiff_t(image.bytesPerLine() / 4), image.width(), image.height(), tile, grid,
                   kernel);
}

} // namespace pomrick
